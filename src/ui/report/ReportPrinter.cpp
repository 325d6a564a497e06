#include "ui/report/ReportPrinter.h"

#include "report/ReportPainter.h"
#include "ui/printing/PrinterSetupDialog.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vuzuda::ui {

namespace {

QPageLayout layoutFor(const report::PreparedPage& page) {
    return QPageLayout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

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
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (printerName.isEmpty() || info.isNull())
        return failWith(error, QStringLiteral("Tiskárna „%1“ není nainstalována.").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    if (setup)
        PrinterSetupDialog::applyTo(printer, *setup, false);
    printer.setPageLayout(layoutFor(prepared.pages().front()));
    QPainter painter;
    if (!painter.begin(&printer))
        return failWith(error, QStringLiteral("Tisk na tiskárnu „%1“ nelze zahájit.").arg(printerName));
    bool first = true;
    for (const report::PreparedPage& page : prepared.pages()) {
        if (!first) {
            printer.setPageLayout(layoutFor(page));
            printer.newPage();
        }
        first = false;
        painter.save();
        report::ReportPainter::useReportUnits(painter, printer);
        report::ReportPainter::drawPage(painter, page);
        painter.restore();
    }
    if (!painter.end())
        return failWith(error, QStringLiteral("Tisk na tiskárnu „%1“ se nepodařil.").arg(printerName));
    return true;
}

} // namespace vuzuda::ui
