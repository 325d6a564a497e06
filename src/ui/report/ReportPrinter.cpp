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
    return platform::PrintQueue::submitFile(printerName, file.fileName(), documentName,
                                            setup ? setup->jobOptions() : platform::PrintQueue::Options(),
                                            error) > 0;
}

bool ReportPrinter::prepareAndPrint(report::Report& report, QString* error,
                                    const printing::PrinterSetup* setup) {
    if (!report.prepare()) {
        *error = QStringLiteral("Vzor návěsky nelze připravit: ") + report.prepareError();
        return false;
    }
    return print(report.prepared(), report.printerName(), error, QStringLiteral("Zelvor návěsky"), setup);
}

} // namespace vuzuda::ui
