/*
 * Builds UpdateSettings from the shared INI's "LogOn" section, passing the local file's
 * "Aktualizace" values as the fallback argument for host, user and password.
 */
#include "update/UpdateSettings.h"

#include "core/IniFile.h"

namespace vuzuda::update {

UpdateSettings UpdateSettings::read(const QString& sharedIni, const QString& localIni) {
    const core::IniFile local(localIni);
    const core::IniFile shared(sharedIni);
    const auto own = [&](const char* key) {
        return local.read(QString::fromLatin1(kSection), QString::fromLatin1(key));
    };
    const QString logOn = QStringLiteral("LogOn");
    UpdateSettings s;
    s.host = shared.read(logOn, QStringLiteral("FTP"), own(kServerKey)).trimmed();
    s.user = shared.read(logOn, QStringLiteral("FTPuser"), own(kUserKey));
    s.password = shared.read(logOn, QStringLiteral("FTPpassword"), own(kPasswordKey));
    s.port = shared.read(logOn, QStringLiteral("FTPport"), QStringLiteral("21"));
    // Case-sensitive: only the exact text "True" turns passive mode on, so "true" or "1" select
    // active mode.
    s.passive =
        shared.read(logOn, QStringLiteral("FTPpassive"), QStringLiteral("True")) == QLatin1String("True");
    s.httpFolder = own(kHttpKey).trimmed();
    s.publicKey = own(kPublicKeyKey).trimmed();
    return s;
}

} // namespace vuzuda::update
