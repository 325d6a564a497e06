#pragma once
// The printer setup dialog of the printer choice: Qt's print dialog centred on
// the screen, started on the printer and settings of a setup file, giving
// back the printer and settings the operator confirmed.

#include "printing/PrinterSetupDialogPort.h"

class QPrinter;
class QWidget;

namespace vuzuda::ui {

class PrinterSetupDialog : public printing::PrinterSetupDialogPort {
public:
    explicit PrinterSetupDialog(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<printing::PrinterSetup> show(const printing::PrinterSetup& start) override;

    // Settings of a setup onto a printer (the printer name is not changed);
    // withPaper also sets paper size and orientation.
    static void applyTo(QPrinter& printer, const printing::PrinterSetup& setup, bool withPaper);
    static printing::PrinterSetup capture(const QPrinter& printer);

private:
    QWidget* m_parent;
};

} // namespace vuzuda::ui
