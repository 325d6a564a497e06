#pragma once
// Where the version check looks: the FTP access of the shared INI file (section "LogOn"),
// whose defaults and the HTTP download folder and the maker's public key are settings of
// the local settings file (section "Aktualizace"), all empty unless set.

#include <QString>

namespace vuzuda::update {

struct UpdateSettings {
    QString host;
    QString port = QStringLiteral("21");
    QString user;
    QString password;
    bool passive = true;
    QString httpFolder; // URL of the folder holding "derozuvur.ver" and "derozuvur.exe"
    QString publicKey;  // Ed25519, base64 of the 32 key bytes; empty: no installer is ever started

    static UpdateSettings read(const QString& sharedIni, const QString& localIni);

    bool anyServer() const { return !host.isEmpty() || !httpFolder.isEmpty(); }

    static constexpr const char* kSection = "Aktualizace";
    static constexpr const char* kServerKey = "Server";
    static constexpr const char* kUserKey = "Uzivatel";
    static constexpr const char* kPasswordKey = "Heslo";
    static constexpr const char* kHttpKey = "HttpSlozka";
    static constexpr const char* kPublicKeyKey = "VerejnyKlic";
};

} // namespace vuzuda::update
