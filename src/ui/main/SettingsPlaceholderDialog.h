#pragma once
// Stand-in for the settings dialog (TForm2) until its module exists: no fields, the
// buttons "uložit" and "storno", and its window state storage writing section
// "TForm2" on closing as the real dialog does, so the settings round trip of the
// main window (backup, restore on "storno", restart on "uložit") runs for real.

#include <QDialog>

namespace vuzuda::ui {

class SettingsPlaceholderDialog : public QDialog {
    Q_OBJECT

public:
    SettingsPlaceholderDialog(const QString& localIni, QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    QString m_localIni;
};

} // namespace vuzuda::ui
