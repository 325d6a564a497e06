/*
 * Maps commands to offline refusal texts. A Fallback row refuses its command only in the fallback
 * offline state, and an AnyOffline row refuses it in every state but online. message looks the
 * command up in the table, and refuse shows the text it finds with a stop icon. A command that is
 * not in the table is never refused.
 */
#include "shell/Refusals.h"

#include "core/Operator.h"

namespace vuzuda::shell {

namespace {

enum class Where { Fallback, AnyOffline };

struct Refusal {
    Command command;
    Where where;
    const char16_t* text;
};

constexpr const char16_t* kActivate = u"V režimu OFFLINE nelze aktivovat!";
constexpr const char16_t* kFind = u"V režimu OFFLINE nelze zjistit!";

// Each command has one row. The loop returns at the first row that matches, so a second row for
// the same command would never be read.
constexpr Refusal kTable[] = {
    {Command::AppSettings, Where::Fallback, kActivate},
    {Command::TextNoPackaging, Where::Fallback, kActivate},
    {Command::TextDangerousPackaging, Where::Fallback, kActivate},
    {Command::TextSafePackaging, Where::Fallback, kActivate},
    {Command::TextReturnablePackaging, Where::Fallback, kActivate},
    {Command::TextGmo, Where::Fallback, kActivate},
    {Command::ScanTemplate, Where::Fallback, kActivate},
    {Command::NewTemplate, Where::Fallback, kActivate},
    {Command::ServiceHotKey, Where::Fallback, kActivate},
    {Command::CloneTemplate, Where::Fallback, u"V režimu OFFLINE nelze klonovat!"},
    {Command::VersionCheck, Where::AnyOffline, kActivate},
    {Command::LookupSeedLotPP, Where::AnyOffline, kFind},
    {Command::LookupPotatoLot, Where::AnyOffline, kFind},
    {Command::LookupSeedLotSK, Where::AnyOffline, kFind},
    {Command::LookupMixtureLot, Where::AnyOffline, kFind},
    {Command::SecondTreatment, Where::AnyOffline, kFind},
    {Command::PrintNonOfficial, Where::AnyOffline, u"V režimu OFFLINE nelze zajistit!"},
    {Command::MixtureList, Where::AnyOffline, u"V režimu OFFLINE nelze načíst seznam SMĚSÍ!"},
    {Command::ReplicaRefresh, Where::AnyOffline, u"V režimu OFFLINE nelze aktualizovat!"},
};

} // namespace

std::optional<QString> Refusals::message(Command command, core::ConnectionState state) {
    if (state == core::ConnectionState::Online)
        return std::nullopt;
    for (const Refusal& r : kTable) {
        if (r.command != command)
            continue;
        // Example: NewTemplate has a Fallback row, so in an offline state other than
        // FallbackOffline it gets nullopt and runs, while in FallbackOffline it gets the activate
        // text. MixtureList is refused in both states.
        if (r.where == Where::AnyOffline || state == core::ConnectionState::FallbackOffline)
            return QString::fromUtf16(r.text);
        return std::nullopt;
    }
    return std::nullopt;
}

// When the command may run this returns false and shows nothing, so a caller goes on to the
// handler only on false.
bool Refusals::refuse(Command command, core::ConnectionState state, core::Operator& op) {
    const auto text = message(command, state);
    if (!text)
        return false;
    op.message(*text, core::Icon::Stop);
    return true;
}

} // namespace vuzuda::shell
