#pragma once
// Prints prepared report pages on a printer given by name, without a print
// dialog (QPrinter over CUPS). Lives in the UI layer because Qt's printing
// module needs widgets.

#include "printing/PrinterSetup.h"
#include "report/PreparedReport.h"

namespace vuzuda::ui {

class ReportPrinter {
public:
    // One job with every page, each page in the report's paper size. False
    // (error set) when the printer is not installed or the job cannot start.
    // setup adds copies, duplex, colour and resolution chosen for the printer.
    static bool print(const report::PreparedReport& prepared, const QString& printerName,
                      QString* error = nullptr,
                      const QString& documentName = QStringLiteral("Zelvor návěsky"),
                      const printing::PrinterSetup* setup = nullptr);
};

} // namespace vuzuda::ui
