/*
 * Works out, once at start, whether the program runs online or offline, and fills the connection
 * parameters used by the main Db. The offline switch returns at once. Otherwise the built-in
 * parameters are combined with the shared INI's LogOn section unless that file is skipped, then
 * one or two connection attempts are made. The state becomes Online only when the connection is
 * open and the usage row has been written. Every other path closes the connection and leaves the
 * default FallbackOffline state with the reason in failure.
 */
#include "ConnectionSetup.h"

#include "DbError.h"
#include "UsageHistory.h"
#include "core/IniFile.h"
#include "core/Settings.h"

namespace vuzuda::db {

ConnectionSetup::Result ConnectionSetup::decide(const core::CommandLine& cmd, const QString& sharedIniPath,
                                                const core::Settings& settings, Db& main) {
    Result r;
    if (cmd.offline) {
        // Offline starts touch neither the INI file nor the database, and they use workstation
        // "00".
        r.state = core::ConnectionState::Offline;
        r.workstation = QStringLiteral("00");
        return r;
    }

    // Built-in settings; with "/l" they are used as they are.
    ConnectParams p;
    // With the shared INI skipped, these built-in parameters are the only attempt, and workstation
    // stays empty.
    p.password = settings.defaultPassword();
    p.connectTimeout = kConnectTimeout;

    if (!cmd.skipSharedIni) {
        const core::IniFile ini(sharedIniPath);
        const QString section = QStringLiteral("LogOn");
        const QString database = ini.read(section, QStringLiteral("Database"));
        if (!database.isEmpty())
            p.database = database;
        const QString ip = ini.read(section, QStringLiteral("IP"));
        if (!ip.isEmpty())
            p.host = ip;
        // The current port, 3306 by default, is passed as the fallback, so a missing SQLPort keeps
        // it.
        p.port = ini.readInt(section, QStringLiteral("SQLPort"), p.port);
        r.workstation = ini.read(section, QStringLiteral("CisloPC"), QStringLiteral("00"));

        // First attempt: the database name is the user.
        p.user = p.database;
        p.password = settings.firstAttemptPassword();
        QString error;
        // A failed first attempt is not final: it only switches p to the INI's credentials, and
        // the open below retries with them because main is still closed.
        if (!main.open(p, &error)) {
            r.failure = error;
            // Second attempt, made below: the INI's user and password.
            p.password = ini.read(section, QStringLiteral("Password"));
            // The INI's User falls back to the database name, so a missing key repeats the first
            // user with the INI password.
            p.user = ini.read(section, QStringLiteral("User"), p.user);
        }
    }
    r.params = p;

    try {
        // Skipped when the first attempt succeeded, so at most two opens are made in total.
        if (!main.isOpen()) {
            QString error;
            if (!main.open(p, &error)) {
                r.failure = error;
                main.close();
                return r;
            }
        }
        UsageHistory::Row row = UsageHistory::thisMachine(r.workstation);
        // The port is passed as text together with the database name; a false result counts as a
        // failure just like a thrown DbError.
        if (!UsageHistory::write(main, QString::number(p.port), p.database, row)) {
            r.failure = QStringLiteral("usage row not written");
            main.close();
            return r;
        }
    } catch (const DbError& e) {
        r.failure = e.text();
        main.close();
        return r;
    }
    r.state = core::ConnectionState::Online;
    // Clears any text left by a failed first attempt that the second attempt then recovered.
    r.failure.clear();
    return r;
}

ConnectParams ConnectionSetup::centralParams(const core::Settings& settings) {
    ConnectParams p;
    p.host = settings.centralHost();
    p.port = settings.centralPort();
    p.database = settings.centralDatabase();
    p.user = settings.centralUser();
    p.password = settings.centralPassword();
    p.connectTimeout = kConnectTimeout;
    return p;
}

} // namespace vuzuda::db
