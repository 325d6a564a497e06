#pragma once
// Read side of this computer's settings (section "TForm2" of the local settings
// file) and of the connection settings that replaced built-in secrets. Every call
// reads the file, so a change by another window is seen at once.

#include <QString>

namespace vuzuda::core {

class Settings {
public:
    explicit Settings(QString localIniPath);

    const QString& path() const { return m_path; }

    QString applicantName() const;      // suiDBEdit1_Text
    QString applicantLine2() const;     // suiDBEdit3_Text
    QString applicantRegNumber() const; // suiEdit1_Text
    QString branchDigit() const;        // suiDBEdit5_Text, default "0"
    bool ownNumbering() const;          // suiCheckBox1_Checked
    bool centreMode() const;            // suiCheckBox2_Checked
    bool dotMatrix() const;             // suiDBCheckBox1_Checked
    int codePage() const;               // suiRadioGroup1_ItemIndex, 0..3
    bool backSide() const;              // suiCheckBox3_Checked
    bool latinName() const;             // suiCheckBox4_Checked
    bool printQr() const;               // tiskqr_Checked

    // Password of the built-in "root" login (used with "/l").
    QString defaultPassword() const; // [Pripojeni] HesloVychozi, default ""
    // Password of the first connection attempt (user = database name).
    QString firstAttemptPassword() const; // [Pripojeni] HesloPrvniPokus, default ""
    // The maker's central catalogue database.
    QString centralHost() const;     // [Kobrix] Server, default ""
    int centralPort() const;         // [Kobrix] Port, default 3306
    QString centralDatabase() const; // [Kobrix] Databaze, default "kobrix"
    QString centralUser() const;     // [Kobrix] Uzivatel, default "kobrixlinux"
    QString centralPassword() const; // [Kobrix] Heslo, default ""

private:
    QString m_path;
};

} // namespace vuzuda::core
