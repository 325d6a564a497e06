/*
 * Maps each shell command to its caption and control name in one table that is built once and then
 * only read. makeTable() lists the entries, Commands::all() keeps them in a function-local static,
 * and Commands::info() finds a command's entry by a linear search over that list. Captions repeat
 * (two commands show "<") and some entries have an empty caption or control name, so the command
 * value is the only key.
 */
#include "shell/Command.h"

#include <stdexcept>

namespace vuzuda::shell {

namespace {

// Each brace sets the command, caption and control name in that order; the entries with two extra
// booleans also set the next two members of CommandInfo, and every other entry keeps that type's
// defaults. A command left out of this list makes info() throw for it, so each new Command value
// needs an entry here. The order of the entries is the order in which all() returns them.
QList<CommandInfo> makeTable() {
    using C = Command;
    // Control names of the stored checks are those of the settings file; the others
    // follow the same pattern (the caption's plain letters and a number).
    return {
        {C::SeedTab, QStringLiteral("Návěska uznané osivo"), QStringLiteral("Nvskauznanosivo1")},
        {C::PotatoTab, QStringLiteral("Návěska brambory"), QStringLiteral("Nvskabrambory1")},
        {C::MixtureTab, QStringLiteral("Návěska směsi"), QStringLiteral("Nvskasmsi1")},
        {C::Register, QStringLiteral("Seznam vydaných návěsek"), QStringLiteral("Seznamvydanchnvsek1")},
        {C::MonthlyList, QStringLiteral("Odeslat měsíční seznam na ÚKZÚZ"),
         QStringLiteral("OdeslatmsnseznamnaKZZ1")},
        {C::MainQuit, QStringLiteral("Konec"), QStringLiteral("Konec1")},
        {C::AppSettings, QStringLiteral("Nastavení pro aplikaci"), QStringLiteral("Nastavenproaplikaci1")},
        {C::TextNoPackaging, QStringLiteral("Obal žádný"), QStringLiteral("Obaldn1")},
        {C::TextDangerousPackaging, QStringLiteral("Obal nebezpečný"), QStringLiteral("Obalnebezpen1")},
        {C::TextSafePackaging, QStringLiteral("Obal bezpečný"), QStringLiteral("Obalbezpen1")},
        {C::TextReturnablePackaging, QStringLiteral("Obal vratný"), QStringLiteral("Obalvratn1")},
        {C::TextGmo, QStringLiteral("Genet.modifikované text"), QStringLiteral("Genetmodifikovantext1")},
        {C::TextOther, QStringLiteral("Jiný text"), QStringLiteral("Jintext1")},
        {C::LabelPrinter, QStringLiteral("Výběr tiskárny návěsek"), QStringLiteral("Vbrtiskrnynvsek1")},
        {C::OtherPrinter, QStringLiteral("Výběr tiskárny ostatní"), QStringLiteral("Vbrtiskrnyostatn1")},
        {C::FilterMyTemplates, QStringLiteral("Filtr na mé vzory aktivní"), QStringLiteral("Filtrna1"), true,
         false},
        {C::ResetTemplatesAndPrinters, QStringLiteral("Reset nastavení vzorů a tiskáren"),
         QStringLiteral("Resetnastavenvzoratiskren1")},
        {C::ReplicaRefresh, QStringLiteral("Aktualizace dat pro OFFLINE režim"),
         QStringLiteral("AktualizacedatproOFFLINEreim1")},
        {C::WarnOldReplica, QStringLiteral("Upozornit na akt.OFFLINE dat"),
         QStringLiteral("KontrolovataktualdatOFFLINE1"), true, true},
        {C::WarnRegNumbers, QStringLiteral("Upozornit na nesouhlas reg.čísel"),
         QStringLiteral("Upozornitnanesouhlasregsel1"), true, true},
        {C::NoPrintWithoutOwnNumbers, QStringLiteral("Neukládat tisk bez vlastních čísel"),
         QStringLiteral("Neukldattiskbezvlastnchsel1"), true, false},
        {C::VersionCheck, QStringLiteral("Kontrola nové verze"), QStringLiteral("Kontrolanovverze1")},
        {C::HelpSummary, QStringLiteral("Stručný popis"), QStringLiteral("Strunpopis1")},
        {C::HelpChanges, QStringLiteral("Poslední změny"), QStringLiteral("Poslednzmny1")},
        {C::Quit, QStringLiteral("Opravdu!"), QStringLiteral("Opravdu1")},
        {C::NewRecord, QStringLiteral("nová návěska"), QStringLiteral("suiButton4")},
        {C::ClearForm, QStringLiteral("vymazat obsah formuláře"), QStringLiteral("vymazatobsahformule1")},
        {C::NewFromLastPrinted, QStringLiteral("nová podle poslední tištěné"),
         QStringLiteral("novpodleposledntitn1")},
        {C::NewFromChosenPrinted, QStringLiteral("nová podle vybrané tištěné"),
         QStringLiteral("novpodlevybrantitn1")},
        {C::Print, QStringLiteral("tisk"), QStringLiteral("suiButton2")},
        {C::PrintNonOfficial, QStringLiteral("tisk neúřední"), QStringLiteral("suiButton26")},
        {C::LookupSeedLotPP, QStringLiteral("?PP"), QStringLiteral("suiButton23")},
        {C::LookupPotatoLot, QStringLiteral("?"), QStringLiteral("suiButton24")},
        {C::LookupSeedLotSK, QStringLiteral("?SK"), QStringLiteral("suiButton27")},
        {C::LookupMixtureLot, QStringLiteral("?MP"), QStringLiteral("suiButton39")},
        {C::SecondTreatment, QStringLiteral("<"), QString()},
        {C::MixtureList, QStringLiteral("<"), QString()},
        {C::Preview, QStringLiteral("náhled"), QStringLiteral("suiButton1")},
        {C::NewTemplate, QStringLiteral("nový vzor"), QStringLiteral("suiButton3")},
        {C::CloneTemplate, QStringLiteral("klonovat aktuální návěsku"),
         QStringLiteral("klonovataktulnnvsku1")},
        {C::ScanTemplate, QStringLiteral("skenovat návěsku"), QStringLiteral("skenovatnvsku1")},
        {C::ChooseTemplate, QStringLiteral("výběr vzoru"), QStringLiteral("suiButton5")},
        {C::ActivateTemplate, QString(), QString()}, // double-click in the template list
        {C::AddToMyTemplates, QStringLiteral("zařadit mezi mé vzory"), QStringLiteral("zaaditmezimvzory1")},
        {C::RemoveFromMyTemplates, QStringLiteral("vyřadit z mých vzorů"), QStringLiteral("vyaditzmchvzor1")},
        {C::RenameTemplate, QStringLiteral("přejmenovat vzor návěsky"),
         QStringLiteral("pejmenovatvzornvsky1")},
        {C::TemplateOrder, QStringLiteral("řazení vzorů návěsek"), QStringLiteral("azenvzornvsek1")},
        {C::ServiceHotKey, QStringLiteral("servisní režim"), QString()},
    };
}

} // namespace

// Returns the same list on every call; references into it stay valid for the whole run, because
// nothing changes the list after it is first built.
const QList<CommandInfo>& Commands::all() {
    // Built on the first call only; C++ runs that first initialisation once, even when several
    // threads call at the same time.
    static const QList<CommandInfo> table = makeTable();
    return table;
}

// Walks the list in order and returns the first entry whose command matches; the returned
// reference points into the static list kept by all().
const CommandInfo& Commands::info(Command command) {
    // A command listed twice would always resolve to its earlier entry.
    for (const CommandInfo& c : all())
        if (c.command == command)
            return c;
    // Reached only when the command has no entry; a logic_error marks this as a programming
    // mistake rather than a runtime condition.
    throw std::logic_error("command missing from the command map");
}

} // namespace vuzuda::shell
