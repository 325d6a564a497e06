/*
 * Shows one prepared report in a dialog, with print and close buttons above a ReportPreview. The
 * preview gets a pointer to the report's own prepared pages, so print() sends exactly what the
 * preview holds, including values edited in it. Printing goes straight to the report's named
 * printer. On failure the printer's error text goes to the operator.
 */
#include "ui/report/PreviewWindow.h"

#include "core/Operator.h"
#include "report/Report.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/ReportPrinter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui {

PreviewWindow::PreviewWindow(report::Report& report, core::Operator& op, const QString& title,
                             QWidget* parent)
    : QDialog(parent), m_report(report), m_op(op) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("tisk"), this);
    printButton->setObjectName(QStringLiteral("tisk"));
    auto* close = new QPushButton(QStringLiteral("zavřít"), this);
    buttons->addWidget(printButton);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_preview = new ReportPreview(this);
    m_preview->setPrepared(&m_report.prepared());
    layout->addWidget(m_preview);
    resize(860, 900);
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool PreviewWindow::print() {
    QString error;
    if (ReportPrinter::print(m_report.prepared(), m_report.printerName(), &error, windowTitle()))
        return true;
    // Only the failure path reaches the operator; a successful print says nothing.
    m_op.message(error, core::Icon::Error);
    return false;
}

} // namespace vuzuda::ui
