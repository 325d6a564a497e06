#include "ui/report/ReportPrinter.h"

#include "platform/PrintQueue.h"
#include "report/PdfExporter.h"

#include <QDir>
#include <QTemporaryFile>

namespace vuzuda::ui {

namespace {

bool failWith(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// The chosen setup as job options; the paper comes with the pages themselves.
platform::PrintQueue::Options optionsOf(const printing::PrinterSetup* setup) {
    platform::PrintQueue::Options o;
    if (!setup)
        return o;
    if (setup->copies > 1)
        o.append({QStringLiteral("copies"), QString::number(setup->copies)});
    if (setup->resolution > 0)
        o.append({QStringLiteral("printer-resolution"), QStringLiteral("%1dpi").arg(setup->resolution)});
    o.append({QStringLiteral("print-color-mode"),
              setup->color ? QStringLiteral("color") : QStringLiteral("monochrome")});
    o.append({QStringLiteral("sides"), setup->duplex == u"long"    ? QStringLiteral("two-sided-long-edge")
                                       : setup->duplex == u"short" ? QStringLiteral("two-sided-short-edge")
                                                                   : QStringLiteral("one-sided")});
    return o;
}

} // namespace

bool ReportPrinter::print(const report::PreparedReport& prepared, const QString& printerName, QString* error,
                          const QString& documentName, const printing::PrinterSetup* setup) {
    if (prepared.isEmpty())
        return failWith(error, QStringLiteral("Není co tisknout."));
    // The pages go to the scheduler as one PDF job (as Qt's own CUPS printing does), sent
    // by us so that a refused job is known before anyone is asked whether it printed.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("vuzuda-job-XXXXXX.pdf")));
    if (!file.open() || !report::PdfExporter::write(prepared, &file, documentName))
        return failWith(error, QStringLiteral("Tisk na tiskárnu „%1“ nelze zahájit.").arg(printerName));
    file.close();
    return platform::PrintQueue::submitFile(printerName, file.fileName(), documentName, optionsOf(setup),
                                            error) > 0;
}

} // namespace vuzuda::ui
