#pragma once
// "Nastavení pro aplikaci" (TForm2): this computer's settings (stored in section
// "TForm2" of the local settings file by the window state storage), the
// producer's settings row of this workstation, and the applicant register.
// The shell backs up the local settings file before run() and restarts the
// program when it returns true.

#include "db/Session.h"
#include "settings/ProducerSettings.h"
#include "settings/SettingsEditor.h"

#include <QDialog>
#include <QKeySequence>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vuzuda::ui::settings {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(db::Session& session, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Restores section "TForm2", shows the dialog modally and writes "TForm2" back
    // whatever the outcome. True when the operator saved with "uložit".
    bool run();

    // The keys of section "TForm2".
    static const QStringList& storedKeys();

    // The shell's service hot key, which a modal dialog would otherwise swallow:
    // toggle() is the shell's handler (it refuses in fallback offline mode); the
    // protected fields follow service mode afterwards.
    void setServiceHotKey(const QKeySequence& key, std::function<void()> toggle);
    // The QR content dialog, opened by "Tisk QR kodů ".
    void setQrContentDialog(std::function<void(QWidget*)> open);
    // Opens or closes the producer fields as service mode and centre mode say.
    void applyProtection();

public slots:
    void reject() override;

private:
    void buildForm();
    void showHandler();
    void showRow();
    void saveClicked();
    void saveApplicant();
    void takeApplicant();
    void qrClicked();

    db::Session& m_session;
    vuzuda::settings::SettingsEditor m_editor;
    std::function<void(QWidget*)> m_qrDialog;

    QLineEdit* m_name = nullptr;      // suiDBEdit1
    QLineEdit* m_line2 = nullptr;     // suiDBEdit3
    QLineEdit* m_regNumber = nullptr; // suiEdit1
    QLineEdit* m_branch = nullptr;    // suiDBEdit5
    QCheckBox* m_ownNumbering = nullptr;
    QCheckBox* m_centre = nullptr;
    QLabel* m_centreCaption = nullptr;
    QCheckBox* m_dotMatrix = nullptr;
    QGroupBox* m_codePage = nullptr;
    QRadioButton* m_qr = nullptr;
    struct RowField {
        QLineEdit* edit;
        QString vuzuda::settings::ProducerSettings::*value;
    };
    QList<RowField> m_rowFields;
    QList<QWidget*> m_protected; // producer fields and their captions
};

} // namespace vuzuda::ui::settings
