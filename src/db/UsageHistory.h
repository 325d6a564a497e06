#pragma once
// The usage row that every start reaching the shared database adds to
// `historiem`; writing it is also the test that the program works online.

#include <QDateTime>
#include <QString>

namespace vuzuda::db {

class Db;

class UsageHistory {
public:
    struct Row {
        QString module = QStringLiteral("DIvivura");
        QString workstation;
        QString branch = QStringLiteral("00");
        QDateTime time;
        QString address;
        QString user;
        QString computer;
        QDateTime programTime; // invalid: written as the zero date-time
        QString programVersion;
    };

    // This machine's values for a row (address, user, computer, program time and version, now).
    static Row thisMachine(const QString& workstation);

    // Connects first when the connection is closed (port and database as given); false when that
    // fails. Statement errors (for example a missing table) are thrown as DbError.
    static bool write(Db& main, const QString& port, const QString& database, const Row& row);
};

} // namespace vuzuda::db
