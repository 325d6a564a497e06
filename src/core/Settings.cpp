/*
 * Reads every setting from the local settings file whose path the constructor stores, opening an
 * IniFile for each call so that no value is cached between calls. Form settings come from the
 * kForm section, the built-in passwords from kConnection and the central catalogue connection from
 * kCentral. A key that is missing yields the default passed to the read, or an empty text where
 * none is given.
 */
#include "core/Settings.h"

#include "core/IniFile.h"

namespace vuzuda::core {

namespace {

// Section names are used exactly as written in the settings file; renaming one here makes every
// read from that section fall back to its default.
const QString kForm = QStringLiteral("TForm2");
const QString kConnection = QStringLiteral("Pripojeni");
const QString kCentral = QStringLiteral("Kobrix");

} // namespace

// Only the path is kept; the file is not opened or checked here, so a missing file simply makes
// every accessor return its default.
Settings::Settings(QString localIniPath) : m_path(std::move(localIniPath)) {}

// Each accessor opens the file anew: the settings dialog may have changed it.

QString Settings::applicantName() const {
    return IniFile(m_path).read(kForm, QStringLiteral("suiDBEdit1_Text"));
}

QString Settings::applicantLine2() const {
    return IniFile(m_path).read(kForm, QStringLiteral("suiDBEdit3_Text"));
}

QString Settings::applicantRegNumber() const {
    return IniFile(m_path).read(kForm, QStringLiteral("suiEdit1_Text"));
}

QString Settings::branchDigit() const {
    // The default is the text "0", not an empty text, so callers always get one character when the
    // key is absent.
    return IniFile(m_path).read(kForm, QStringLiteral("suiDBEdit5_Text"), QStringLiteral("0"));
}

bool Settings::ownNumbering() const {
    return IniFile(m_path).readBool(kForm, QStringLiteral("suiCheckBox1_Checked"), false);
}

bool Settings::centreMode() const {
    return IniFile(m_path).readBool(kForm, QStringLiteral("suiCheckBox2_Checked"), false);
}

bool Settings::dotMatrix() const {
    return IniFile(m_path).readBool(kForm, QStringLiteral("suiDBCheckBox1_Checked"), false);
}

// The stored index is clamped into 0..3, so a hand-edited 7 reads as 3 and -1 reads as 0; callers
// can index a four-entry table with it directly.
int Settings::codePage() const {
    return qBound(0, IniFile(m_path).readInt(kForm, QStringLiteral("suiRadioGroup1_ItemIndex"), 0), 3);
}

bool Settings::backSide() const {
    return IniFile(m_path).readBool(kForm, QStringLiteral("suiCheckBox3_Checked"), false);
}

bool Settings::latinName() const {
    return IniFile(m_path).readBool(kForm, QStringLiteral("suiCheckBox4_Checked"), false);
}

bool Settings::printQr() const {
    return IniFile(m_path).readBool(kForm, QStringLiteral("tiskqr_Checked"), false);
}

QString Settings::defaultPassword() const {
    return IniFile(m_path).read(kConnection, QStringLiteral("HesloVychozi"));
}

QString Settings::firstAttemptPassword() const {
    return IniFile(m_path).read(kConnection, QStringLiteral("HesloPrvniPokus"));
}

QString Settings::centralHost() const {
    return IniFile(m_path).read(kCentral, QStringLiteral("Server"));
}

int Settings::centralPort() const {
    // The port falls back to 3306, the same default that ConnectParams uses for the main
    // connection.
    return IniFile(m_path).readInt(kCentral, QStringLiteral("Port"), 3306);
}

QString Settings::centralDatabase() const {
    return IniFile(m_path).read(kCentral, QStringLiteral("Databaze"), QStringLiteral("kobrix"));
}

QString Settings::centralUser() const {
    return IniFile(m_path).read(kCentral, QStringLiteral("Uzivatel"), QStringLiteral("kobrixlinux"));
}

QString Settings::centralPassword() const {
    return IniFile(m_path).read(kCentral, QStringLiteral("Heslo"));
}

} // namespace vuzuda::core
