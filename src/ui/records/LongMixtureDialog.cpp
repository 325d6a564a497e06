/*
 * A modal free-text dialog that keeps its memo between openings. "uložit" accepts and leaves the
 * text for text() to read later, while "storno" clears it first.
 */
#include "ui/records/LongMixtureDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui::records {

LongMixtureDialog::LongMixtureDialog(QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Směs více jak 20 komponent"));
    setModal(true);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    auto* save = new QPushButton(QStringLiteral("uložit"), this);
    save->setObjectName(QStringLiteral("ulozit"));
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("storno"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);
    resize(520, 320);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Clearing before reject means a cancelled dialog leaves no text behind, including text saved
    // in an earlier opening.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_memo->clear();
        reject();
    });
}

QString LongMixtureDialog::text() const {
    return m_memo->toPlainText();
}

} // namespace vuzuda::ui::records
