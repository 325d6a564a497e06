/*
 * A modal dialog for editing a list of text lines under a bold heading. setText joins the lines
 * into the editor, lines() splits the edited text back, and the static edit() runs the whole round
 * trip in one call.
 */
#include "ui/records/TextEditDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui::records {

TextEditDialog::TextEditDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Teditext"));
    setWindowTitle(QStringLiteral("Kopie/oprava/kontrola textů"));
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(QStringLiteral("Typ záznamu"), this);
    m_heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    layout->addWidget(m_heading);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("Memo1"));
    m_edit->setMinimumSize(420, 140);
    layout->addWidget(m_edit, 1);
    auto* note = new QLabel(QStringLiteral("(nepoužívejte konce řádků)"), this);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("uložit"), this);
    save->setObjectName(QStringLiteral("suiButton1"));
    // Neither button is a default or auto-default, so Enter in the dialog does not trigger save or
    // cancel.
    save->setDefault(false);
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("suiButton2"));
    cancel->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TextEditDialog::setText(const QString& heading, const QStringList& lines) {
    m_heading->setText(heading);
    // Each list entry becomes one editor line; an empty list gives an empty editor.
    m_edit->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TextEditDialog::lines() const {
    const QString text = m_edit->toPlainText();
    // Without this check, splitting an empty text would return one empty line instead of an empty
    // list.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

// The dialog lives on the stack for the single exec, so the lines are read out before it is
// destroyed.
std::optional<QStringList> TextEditDialog::edit(QWidget* parent, const QString& heading,
                                                const QStringList& lines) {
    TextEditDialog dialog(parent);
    dialog.setText(heading, lines);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.lines();
}

} // namespace vuzuda::ui::records
