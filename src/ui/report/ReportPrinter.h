#pragma once
// Prints prepared report pages on a printer given by name, without a print
// dialog: the pages as one PDF job to the CUPS queue, whose answer is checked.

#include "printing/PrinterSetup.h"
#include "report/PreparedReport.h"
#include "report/Report.h"

namespace vuzuda::ui {

class ReportPrinter {
public:
    // One job with every page, each page in the report's paper size. False (error set)
    // when the printer is not installed, stopped or refusing jobs, or the job was refused.
    // setup adds copies, duplex, colour and resolution chosen for the printer.
    static bool print(const report::PreparedReport& prepared, const QString& printerName,
                      QString* error = nullptr,
                      const QString& documentName = QStringLiteral("Zelvor návěsky"),
                      const printing::PrinterSetup* setup = nullptr);
    // Prepares the report and prints it on its own printer (with setup when given); false
    // with the reason when nothing reached the printer.
    static bool prepareAndPrint(report::Report& report, QString* error,
                                const printing::PrinterSetup* setup = nullptr);
};

} // namespace vuzuda::ui
