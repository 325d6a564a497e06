/*
 * Builds a modal dialog with the editable text, a count field and, unless backSide, eight
 * first-label radio buttons. run clears any earlier choice and calls exec. Only confirm fills
 * m_choice, from the text, the count and the checked button, and it does so before accepting, so
 * "storno" leaves the choice empty.
 */
#include "NonOfficialDialog.h"

#include "core/Operator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vuzuda::ui::print {

NonOfficialDialog::NonOfficialDialog(core::Operator& op, const QString& text, bool backSide, QWidget* parent)
    : QDialog(parent), m_op(op) {
    setObjectName(QStringLiteral("tiskv"));
    setWindowTitle(QStringLiteral("Nastavení pro tisk"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setPlainText(text);
    m_text->setMinimumSize(560, 320);
    layout->addWidget(m_text);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Počet návěsek"), this));
    m_count = new QLineEdit(QStringLiteral("1"), this);
    m_count->setObjectName(QStringLiteral("pocet"));
    // Four characters hold at most 9999, or -999 with a sign.
    m_count->setMaxLength(4);
    row->addWidget(m_count);
    row->addStretch();
    layout->addLayout(row);

    // Eight labels of a sheet in two columns: 1 to 4 left, 5 to 8 right.
    m_firstBox = new QGroupBox(QStringLiteral("První etiketa"), this);
    auto* grid = new QGridLayout(m_firstBox);
    m_first = new QButtonGroup(this);
    for (int n = 1; n <= 8; ++n) {
        auto* b = new QRadioButton(QString::number(n), m_firstBox);
        m_first->addButton(b, n);
        // Example: n 6 goes to row 1, column 1, the second place of the right column.
        grid->addWidget(b, (n - 1) % 4, (n - 1) / 4);
    }
    // A button is always checked, so checkedId gives 1 even when the box is hidden for the back
    // side.
    m_first->button(1)->setChecked(true);
    m_firstBox->setVisible(!backSide);
    layout->addWidget(m_firstBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* print = new QPushButton(QStringLiteral("tisknout"), this);
    print->setObjectName(QStringLiteral("tisknout"));
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    print->setDefault(true);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &NonOfficialDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NonOfficialDialog::confirm() {
    bool ok = false;
    const int count = m_count->text().trimmed().toInt(&ok);
    // Text that is not a number clears the field and 0 keeps it; both show the error and leave the
    // dialog open.
    if (!ok || count == 0) {
        if (!ok)
            m_count->clear();
        m_op.message(QStringLiteral("Chybný počet!"), core::Icon::Error);
        return;
    }
    m_choice = printing::NonOfficialPart::Choice{m_text->toPlainText(), count, m_first->checkedId()};
    accept();
}

std::optional<printing::NonOfficialPart::Choice> NonOfficialDialog::run() {
    m_choice.reset();
    exec();
    return m_choice;
}

} // namespace vuzuda::ui::print
