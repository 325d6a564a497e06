#include "ui/printing/PrinterSetupDialog.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace vuzuda::ui {

void PrinterSetupDialog::applyTo(QPrinter& printer, const printing::PrinterSetup& setup, bool withPaper) {
    if (setup.copies > 0)
        printer.setCopyCount(setup.copies);
    if (setup.resolution > 0)
        printer.setResolution(setup.resolution);
    printer.setColorMode(setup.color ? QPrinter::Color : QPrinter::GrayScale);
    if (setup.duplex == u"long")
        printer.setDuplex(QPrinter::DuplexLongSide);
    else if (setup.duplex == u"short")
        printer.setDuplex(QPrinter::DuplexShortSide);
    else
        printer.setDuplex(QPrinter::DuplexNone);
    if (withPaper && !setup.paperSizeMm.isEmpty()) {
        printer.setPageSize(QPageSize(setup.paperSizeMm, QPageSize::Millimeter, setup.paperName));
        printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

printing::PrinterSetup PrinterSetupDialog::capture(const QPrinter& printer) {
    printing::PrinterSetup s;
    s.printerName = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    s.paperName = layout.pageSize().name();
    s.paperSizeMm = layout.pageSize().size(QPageSize::Millimeter);
    s.landscape = layout.orientation() == QPageLayout::Landscape;
    s.copies = printer.copyCount();
    s.resolution = printer.resolution();
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        s.duplex = QStringLiteral("long");
        break;
    case QPrinter::DuplexShortSide:
        s.duplex = QStringLiteral("short");
        break;
    default:
        s.duplex = QStringLiteral("none");
    }
    s.color = printer.colorMode() == QPrinter::Color;
    return s;
}

std::optional<printing::PrinterSetup> PrinterSetupDialog::show(const printing::PrinterSetup& start) {
    QPrinter printer(QPrinter::HighResolution);
    if (!start.printerName.isEmpty() && !QPrinterInfo::printerInfo(start.printerName).isNull())
        printer.setPrinterName(start.printerName);
    applyTo(printer, start, true);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return capture(printer);
}

} // namespace vuzuda::ui
