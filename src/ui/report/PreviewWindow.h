#pragma once
// A prepared report in a window of its own, printed from there on the report's printer
// without a print dialog.

#include <QDialog>

namespace vuzuda::core {
class Operator;
}
namespace vuzuda::report {
class Report;
}

namespace vuzuda::ui {

class ReportPreview;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(report::Report& report, core::Operator& op, const QString& title,
                  QWidget* parent = nullptr);

    // Sends the shown pages to the report's printer; false (operator told) when they did not go.
    bool print();

private:
    report::Report& m_report;
    core::Operator& m_op;
    ReportPreview* m_preview = nullptr;
};

} // namespace vuzuda::ui
