#include "platform/PrintQueue.h"

#include <QLibrary>
#include <cups/cups.h>
#include <type_traits>

namespace vuzuda::platform {

namespace {
constexpr int kStateStopped = 5; // IPP printer-state "stopped"

// libcups is loaded on the first print, not with the program: it brings some thirty
// libraries (TLS, Kerberos, Avahi) whose loading cost every start a few milliseconds.
struct Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    static const Cups* instance() {
        static const Cups loaded = load();
        return loaded.lastErrorString ? &loaded : nullptr;
    }

private:
    static Cups load() {
        QLibrary lib(QStringLiteral("cups"), 2);
        lib.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        Cups c;
        if (!lib.load())
            return c;
        const auto get = [&lib](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            return fn != nullptr;
        };
        const bool all = get(c.getNamedDest, "cupsGetNamedDest") && get(c.getOption, "cupsGetOption") &&
                         get(c.freeDests, "cupsFreeDests") && get(c.addOption, "cupsAddOption") &&
                         get(c.printFile2, "cupsPrintFile2") && get(c.freeOptions, "cupsFreeOptions") &&
                         get(c.lastErrorString, "cupsLastErrorString");
        return all ? c : Cups{};
    }
};

int failWith(QString* error, const QString& text) {
    if (error)
        *error = text;
    return 0;
}
} // namespace

int PrintQueue::submitFile(const QString& queue, const QString& file, const QString& title,
                           const Options& options, QString* error) {
    const Cups* cups = Cups::instance();
    if (!cups)
        return failWith(error, QStringLiteral("Tiskový systém CUPS není nainstalován (knihovna libcups)."));
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest =
        queue.isEmpty() ? nullptr : cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return failWith(error, QStringLiteral("Tiskárna „%1“ není nainstalována.").arg(queue));
    const char* state = cups->getOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool stopped = state && QByteArray(state).toInt() == kStateStopped;
    const bool refusing = accepting && qstrcmp(accepting, "false") == 0;
    cups->freeDests(1, dest);
    if (stopped)
        return failWith(error, QStringLiteral("Tiskárna „%1“ je zastavená.").arg(queue));
    if (refusing)
        return failWith(error, QStringLiteral("Tiskárna „%1“ nepřijímá tiskové úlohy.").arg(queue));

    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [key, value] : options)
        count = cups->addOption(key.toUtf8().constData(), value.toUtf8().constData(), count, &list);
    const int job = cups->printFile2(CUPS_HTTP_DEFAULT, name.constData(), file.toLocal8Bit().constData(),
                                     title.toUtf8().constData(), count, list);
    cups->freeOptions(count, list);
    if (job <= 0)
        return failWith(error, QStringLiteral("Tisk na tiskárnu „%1“ se nepodařil: %2")
                                   .arg(queue, QString::fromUtf8(cups->lastErrorString())));
    return job;
}

} // namespace vuzuda::platform
