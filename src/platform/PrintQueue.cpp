#include "platform/PrintQueue.h"

#include <cups/cups.h>

namespace vuzuda::platform {

namespace {
constexpr int kStateStopped = 5; // IPP printer-state "stopped"

int failWith(QString* error, const QString& text) {
    if (error)
        *error = text;
    return 0;
}
} // namespace

int PrintQueue::submitFile(const QString& queue, const QString& file, const QString& title,
                           const Options& options, QString* error) {
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest =
        queue.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return failWith(error, QStringLiteral("Tiskárna „%1“ není nainstalována.").arg(queue));
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool stopped = state && QByteArray(state).toInt() == kStateStopped;
    const bool refusing = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (stopped)
        return failWith(error, QStringLiteral("Tiskárna „%1“ je zastavená.").arg(queue));
    if (refusing)
        return failWith(error, QStringLiteral("Tiskárna „%1“ nepřijímá tiskové úlohy.").arg(queue));

    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [key, value] : options)
        count = cupsAddOption(key.toUtf8().constData(), value.toUtf8().constData(), count, &list);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.toLocal8Bit().constData(),
                                   title.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    if (job <= 0)
        return failWith(error, QStringLiteral("Tisk na tiskárnu „%1“ se nepodařil: %2")
                                   .arg(queue, QString::fromUtf8(cupsLastErrorString())));
    return job;
}

} // namespace vuzuda::platform
