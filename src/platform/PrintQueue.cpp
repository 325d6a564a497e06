/*
 * Sends print jobs to CUPS through a libcups loaded at run time: Cups::instance resolves every
 * needed function once and is null when the library or any symbol is missing. Both submit methods
 * first get the queue through usableQueue, which rejects an unknown, stopped or non-accepting
 * queue. submitFile then hands over a file with job options, while submitRaw streams bytes as one
 * raw document. Each failure sets *error and returns 0, so a positive return is always a scheduler
 * job id.
 */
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
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsCancelJob2) cancelJob2 = nullptr;

    static const Cups* instance() {
        // Loaded once, on the first call. A failed load is kept too, so later calls report the
        // missing library without trying again. lastErrorString is set only when every symbol
        // resolved.
        static const Cups loaded = load();
        return loaded.lastErrorString ? &loaded : nullptr;
    }

private:
    static Cups load() {
        // Version 2 makes QLibrary look for libcups.so.2. The library stays loaded after lib goes
        // out of scope, which the resolved pointers rely on.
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
                         get(c.lastErrorString, "cupsLastErrorString") && get(c.createJob, "cupsCreateJob") &&
                         get(c.startDocument, "cupsStartDocument") &&
                         get(c.writeRequestData, "cupsWriteRequestData") &&
                         get(c.finishDocument, "cupsFinishDocument") && get(c.cancelJob2, "cupsCancelJob2");
        // All or nothing: the && chain stops at the first missing symbol, and a partial set is
        // replaced by an empty one so instance() returns null.
        return all ? c : Cups{};
    }
};

int failWith(QString* error, const QString& text) {
    if (error)
        *error = text;
    return 0;
}

// The queue by name (the default queue for an empty name), checked that it takes jobs;
// its name, or empty with *error.
QByteArray usableQueue(const Cups* cups, const QString& queue, QString* error) {
    const QByteArray wanted = queue.toUtf8();
    // A null name asks CUPS for the default destination.
    cups_dest_t* dest =
        cups->getNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!dest) {
        failWith(error, queue.isEmpty() ? QStringLiteral("Není nastavena žádná výchozí tiskárna.")
                                        : QStringLiteral("Tiskárna „%1“ není nainstalována.").arg(queue));
        return {};
    }
    // Copied before freeDests, which frees dest and with it the name string.
    const QByteArray name(dest->name);
    const char* state = cups->getOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Both attributes come as text options; a missing option counts as neither stopped nor
    // refusing.
    const bool stopped = state && QByteArray(state).toInt() == kStateStopped;
    const bool refusing = accepting && qstrcmp(accepting, "false") == 0;
    cups->freeDests(1, dest);
    if (stopped) {
        failWith(error, QStringLiteral("Tiskárna „%1“ je zastavená.").arg(QString::fromUtf8(name)));
        return {};
    }
    if (refusing) {
        failWith(error,
                 QStringLiteral("Tiskárna „%1“ nepřijímá tiskové úlohy.").arg(QString::fromUtf8(name)));
        return {};
    }
    return name;
}
} // namespace

int PrintQueue::submitFile(const QString& queue, const QString& file, const QString& title,
                           const Options& options, QString* error) {
    const Cups* cups = Cups::instance();
    if (!cups)
        return failWith(error, QStringLiteral("Tiskový systém CUPS není nainstalován (knihovna libcups)."));
    // Unlike submitRaw, an empty queue name is refused here rather than taken as the default
    // queue.
    if (queue.isEmpty())
        return failWith(error, QStringLiteral("Tiskárna „%1“ není nainstalována.").arg(queue));
    const QByteArray name = usableQueue(cups, queue, error);
    if (name.isEmpty())
        return 0;

    int count = 0;
    cups_option_t* list = nullptr;
    // cupsAddOption returns the new option count and may reallocate list, so both are carried
    // through the loop. With no options, list stays null and count 0.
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

int PrintQueue::submitRaw(const QString& queue, const QByteArray& bytes, const QString& title,
                          QString* error) {
    const Cups* cups = Cups::instance();
    if (!cups)
        return failWith(error, QStringLiteral("Tiskový systém CUPS není nainstalován (knihovna libcups)."));
    const QByteArray name = usableQueue(cups, queue, error);
    if (name.isEmpty())
        return 0;
    const QString shown = QString::fromUtf8(name);
    const auto failed = [&] {
        return failWith(error, QStringLiteral("Tisk na tiskárnu „%1“ se nepodařil: %2")
                                   .arg(shown, QString::fromUtf8(cups->lastErrorString())));
    };
    // The job is created empty and filled by the document below; a failure of any of the three
    // document steps cancels it.
    const int job =
        cups->createJob(CUPS_HTTP_DEFAULT, name.constData(), title.toUtf8().constData(), 0, nullptr);
    if (job <= 0)
        return failed();
    // The whole stream is one document, so nothing else comes between its bytes.
    if (cups->startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.toUtf8().constData(),
                            CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        cups->writeRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
            HTTP_STATUS_CONTINUE ||
        cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK) {
        // The error text is taken before cancelling the job, so the cancel call cannot change the
        // reason reported.
        const int result = failed();
        cups->cancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return result;
    }
    return job;
}

} // namespace vuzuda::platform
