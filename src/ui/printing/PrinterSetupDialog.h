#pragma once
// The printer setup dialog of the printer choice: a chooser of the installed print queues
// with what each one is (description, place, model, state, paper), the settings the queue
// offers (paper, orientation, copies, colour, both sides, resolution), and a button named
// for what it does. Centred on the screen; it starts on a setup and gives back the confirmed one.

#include "printing/PrinterSetupDialogPort.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace vuzuda::ui {

class PrinterChooser : public QDialog {
    Q_OBJECT
public:
    PrinterChooser(const printing::PrinterSetup& start, QWidget* parent = nullptr);
    printing::PrinterSetup chosen() const;

private:
    void showPrinter(const QString& name);

    printing::PrinterSetup m_start;
    QListWidget* m_queues;
    QLabel* m_about;
    QComboBox* m_paper;
    QComboBox* m_orientation;
    QSpinBox* m_copies;
    QCheckBox* m_color;
    QComboBox* m_duplex;
    QComboBox* m_resolution;
};

class PrinterSetupDialog : public printing::PrinterSetupDialogPort {
public:
    explicit PrinterSetupDialog(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<printing::PrinterSetup> show(const printing::PrinterSetup& start) override;

private:
    QWidget* m_parent;
};

} // namespace vuzuda::ui
