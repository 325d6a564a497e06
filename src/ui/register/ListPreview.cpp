/*
 * A preview dialog that shows the pages of a prepared report and prints them on the report's
 * printer. The view and the printer both read the same m_report.prepared() object. A failed print
 * shows its reason in a message box.
 */
#include "ListPreview.h"

#include "ui/report/ReportPreview.h"
#include "ui/report/ReportPrinter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vuzuda::ui::reg {

ListPreview::ListPreview(report::Report& report, QWidget* parent) : QDialog(parent), m_report(report) {
    setWindowTitle(QStringLiteral("Náhled"));
    setObjectName(QStringLiteral("ListPreview"));
    auto* layout = new QVBoxLayout(this);
    m_view = new ReportPreview(this);
    // The view holds a pointer to the report's prepared pages, so the report must outlive this
    // dialog.
    m_view->setPrepared(&m_report.prepared());
    layout->addWidget(m_view, 1);
    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("tisk"), this);
    m_print->setObjectName(QStringLiteral("print"));
    auto* close = new QPushButton(QStringLiteral("zavřít"), this);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // On failure print() fills error, and that text becomes the message box text.
    connect(m_print, &QPushButton::clicked, this, [this] {
        QString error;
        if (!print(&error))
            QMessageBox::critical(this, windowTitle(), error);
    });
    // Sized to 80 percent of the primary screen's available area when a primary screen exists.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        resize(s->availableGeometry().size() * 0.8);
}

bool ListPreview::print(QString* error) {
    return ReportPrinter::print(m_report.prepared(), m_report.printerName(), error,
                                QStringLiteral("Seznam návěsek"));
}

} // namespace vuzuda::ui::reg
