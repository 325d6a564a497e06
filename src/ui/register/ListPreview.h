#pragma once
// The preview window of a list report: its pages, and "tisk" sends them to the
// report's printer.

#include "report/Report.h"

#include <QDialog>

class QPushButton;

namespace vuzuda::ui {
class ReportPreview;
}

namespace vuzuda::ui::reg {

class ListPreview : public QDialog {
    Q_OBJECT
public:
    ListPreview(report::Report& report, QWidget* parent = nullptr);
    QPushButton* printButton() const { return m_print; }
    // Prints on the report's printer; false with the reason in *error.
    bool print(QString* error = nullptr);

private:
    report::Report& m_report;
    ReportPreview* m_view = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace vuzuda::ui::reg
