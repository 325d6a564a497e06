/*
 * Shows a settings dialog that holds only a save and a cancel button, with FormStorage restoring
 * the dialog's stored state from the local settings file under "TForm2" when it is built. Save
 * accepts and cancel rejects, and both paths end in done(), which writes the state back before the
 * dialog closes.
 */
#include "ui/main/SettingsPlaceholderDialog.h"

#include "ui/main/FormStorage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui {

SettingsPlaceholderDialog::SettingsPlaceholderDialog(const QString& localIni, QWidget* parent)
    : QDialog(parent), m_localIni(localIni) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Nastavení pro aplikaci"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(360, 160);
    auto* save = new QPushButton(QStringLiteral("uložit"), this);
    save->setObjectName(QStringLiteral("suiButton1"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("suiButton2"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Restoring runs last, once the buttons and the layout exist.
    FormStorage(this, m_localIni, QStringLiteral("TForm2"), {}).restore();
}

void SettingsPlaceholderDialog::done(int result) {
    // The storage writes whatever the outcome.
    FormStorage(this, m_localIni, QStringLiteral("TForm2"), {}).save();
    // The save runs before the base class closes the dialog and sets its result.
    QDialog::done(result);
}

} // namespace vuzuda::ui
