/*
 * Modal editor around one plain-text memo: edit() loads the text, runs the dialog and returns the
 * trimmed memo text only when the dialog is accepted. A textChanged hook cuts typed text back to
 * the current limit, and setText raises that limit to the loaded text's length.
 */
#include "ui/report/ValueEditDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui {

ValueEditDialog::ValueEditDialog(QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TFormvst"));
    setWindowTitle(QStringLiteral("Zelvor05 - návěsky - úprava hodnoty"));
    setModal(true);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    auto* take = new QPushButton(QStringLiteral("převzít"), this);
    take->setObjectName(QStringLiteral("prevzit"));
    // None of the buttons is default or auto-default, so Enter never closes the dialog through a
    // button.
    take->setDefault(false);
    take->setAutoDefault(false);
    auto* clear = new QPushButton(QStringLiteral("X"), this);
    clear->setObjectName(QStringLiteral("vymazat"));
    clear->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("storno"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(take);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);
    resize(480, 240);

    connect(take, &QPushButton::clicked, this, &QDialog::accept);
    connect(clear, &QPushButton::clicked, m_memo, &QPlainTextEdit::clear);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &ValueEditDialog::limitLength);
}

void ValueEditDialog::limitLength() {
    const QString t = m_memo->toPlainText();
    if (t.size() <= m_limit)
        return;
    // The blocker stops setPlainText from re-entering limitLength through textChanged; the cursor
    // is then moved to the end because replacing the text moves it away.
    QSignalBlocker block(m_memo);
    m_memo->setPlainText(t.left(m_limit));
    m_memo->moveCursor(QTextCursor::End);
}

QString ValueEditDialog::text() const {
    return m_memo->toPlainText().trimmed();
}

void ValueEditDialog::setText(const QString& text) {
    // The limit holds for typing: a stored long mixture text (up to 11000 characters) comes back whole.
    m_limit = qMax(kMaxLength, int(text.size()));
    m_memo->setPlainText(text);
}

std::optional<QString> ValueEditDialog::edit(const QString& text) {
    setText(text);
    m_memo->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return this->text();
}

} // namespace vuzuda::ui
