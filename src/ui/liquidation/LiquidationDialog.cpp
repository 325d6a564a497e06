/*
 * Shows the liquidation-record dialog: the reason and the first and last label numbers. "uložit"
 * accepts only after LiquidationRecord's check passes. run restores the reason from section TForm5
 * of the local settings file before the dialog opens and stores it again when it closes.
 */
#include "LiquidationDialog.h"

#include "core/CommandError.h"

#include "db/Session.h"
#include "liquidation/LiquidationRecord.h"
#include "ui/forms/FormStorage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui::liquidation {

namespace {
QLineEdit* edit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Zero means no limit: the reason field is unbounded while both number fields take at most 12
    // characters.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setStyleSheet(QStringLiteral("border: 1px solid #DDDDDD; background: #DDDDDD;"));
    return e;
}
} // namespace

LiquidationDialog::LiquidationDialog(db::Session& session, QWidget* parent) : QDialog(parent), m_s(session) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Záznam likvidace návěsek"));
    // FormStorage finds this field by its object name, through the key "suiDBEdit1_Text".
    m_reason = edit(this, "suiDBEdit1", 0);
    m_first = edit(this, "suiEdit1", 12);
    m_last = edit(this, "suiEdit2", 12);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Důvod likvidace"), m_reason);
    form->addRow(QStringLiteral("Od čísla návěsky"), m_first);
    form->addRow(QStringLiteral("Do čísla návěsky"), m_last);
    auto* save = new QPushButton(QStringLiteral("uložit"), this);
    save->setObjectName(QStringLiteral("suiButton1"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("suiButton2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    resize(420, sizeHint().height());
    connect(save, &QPushButton::clicked, this, &LiquidationDialog::onSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool LiquidationDialog::run() {
    const FormStorage storage(this, m_s.localIni(), QStringLiteral("TForm5"),
                              {QStringLiteral("suiDBEdit1_Text")});
    storage.restore();
    const bool ok = exec() == QDialog::Accepted;
    // The reason is saved whether the dialog was accepted or cancelled.
    storage.save();
    return ok;
}

void LiquidationDialog::onSave() {
    bool passed = false;
    // A CommandError from the check is reported to the operator and leaves passed false, keeping
    // the dialog open.
    core::runReportingErrors(m_s.op, [&] {
        passed = vuzuda::liquidation::LiquidationRecord(m_s).check(reason(), first(), last());
    });
    if (passed)
        accept();
}

// The accessors read the fields live, so callers read them after run while the dialog still
// exists.
QString LiquidationDialog::reason() const {
    return m_reason->text();
}

QString LiquidationDialog::first() const {
    return m_first->text();
}

QString LiquidationDialog::last() const {
    return m_last->text();
}

} // namespace vuzuda::ui::liquidation
