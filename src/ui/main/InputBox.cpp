/*
 * Builds a modal one-line text prompt whose "uložit" button accepts and "storno" rejects; the
 * caller reads value after exec.
 */
#include "ui/main/InputBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui {

InputBox::InputBox(const QString& caption, const QString& prompt, const QString& initial, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("InputBox"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* label = new QLabel(prompt, this);
    m_field = new QLineEdit(initial, this);
    m_field->setMinimumWidth(320);
    auto* box = new QDialogButtonBox(this);
    // "uložit" is the default button, so Enter in the field accepts the dialog.
    box->addButton(QStringLiteral("uložit"), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(QStringLiteral("storno"), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addWidget(box);
}

// Returns the field's current text even when the dialog was rejected, so callers check exec's
// result first.
QString InputBox::value() const {
    return m_field->text();
}

} // namespace vuzuda::ui
