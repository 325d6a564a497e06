/*
 * Builds a dialog that asks for a first and a last label number under a bold caption line. It
 * accepts only when the caller's check, if any, approves the two numbers. Callers read first and
 * last after exec returns Accepted.
 */
#include "RangeDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui::liquidation {

RangeDialog::RangeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Kopie/oprava/kontrola záznamů"));
    // The default caption is replaced by setKind; an empty text leaves the bold line blank.
    m_kind = new QLabel(QStringLiteral("Typ záznamu"), this);
    m_kind->setObjectName(QStringLiteral("suiLabel1"));
    QFont bold = m_kind->font();
    bold.setBold(true);
    m_kind->setFont(bold);
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("suiEdit1"));
    m_last = new QLineEdit(this);
    m_last->setObjectName(QStringLiteral("suiEdit2"));
    auto* form = new QFormLayout;
    for (QLineEdit* e : {m_first, m_last}) {
        // Both numbers are limited to 12 characters.
        e->setMaxLength(12);
        e->setStyleSheet(QStringLiteral("border: 1px solid #DDDDDD; background: #DDDDDD;"));
    }
    form->addRow(QStringLiteral("Od čísla návěsky"), m_first);
    form->addRow(QStringLiteral("Do čísla návěsky"), m_last);
    auto* go = new QPushButton(QStringLiteral("pokračovat"), this);
    go->setObjectName(QStringLiteral("suiButton1"));
    go->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("suiButton2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(m_kind);
    root->addLayout(form);
    root->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, [this] {
        // With no check set, "pokračovat" always accepts; a check returning false keeps the dialog
        // open with the numbers as typed.
        if (!m_check || m_check(first(), last()))
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RangeDialog::setKind(const QString& text) {
    m_kind->setText(text);
}

QString RangeDialog::first() const {
    return m_first->text();
}

QString RangeDialog::last() const {
    return m_last->text();
}

} // namespace vuzuda::ui::liquidation
