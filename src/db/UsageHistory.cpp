/*
 * Builds the usage row from this machine's process details and inserts it into historiem on the
 * main connection, opening the connection first when it is closed. The insert form is chosen by
 * the table's column count. A successful write leaves the connection in non-strict mode.
 */
#include "UsageHistory.h"

#include "Db.h"
#include "core/Process.h"

namespace vuzuda::db {

namespace {
QString stamp(const QDateTime& t) {
    // The zero date-time of the original platform stands for "unknown".
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                       : QStringLiteral("1899-12-30 00:00:00");
}
} // namespace

// module and branch keep their Row defaults; time is the local current time.
UsageHistory::Row UsageHistory::thisMachine(const QString& workstation) {
    Row r;
    r.workstation = workstation;
    r.time = QDateTime::currentDateTime();
    r.address = core::Process::localAddress();
    r.user = core::Process::userName();
    r.computer = core::Process::computerName();
    r.programTime = core::Process::programFileTime();
    r.programVersion = core::Process::programVersionText();
    return r;
}

bool UsageHistory::write(Db& main, const QString& port, const QString& database, const Row& row) {
    if (!main.isOpen()) {
        ConnectParams p = main.params();
        p.port = port.toInt();
        p.database = database;
        // This is the only false return; once the connection is open, statement failures are
        // thrown, not returned.
        if (!main.open(p))
            return false;
    }
    // Each row of SHOW COLUMNS is one column. A table with exactly 9 columns takes the positional
    // insert; any other count takes the named form, which needs the mdatumcas and mverze columns.
    int columns = 0;
    for (Query q = main.query(QStringLiteral("SHOW COLUMNS FROM historiem")); !q.eof(); q.next())
        ++columns;
    if (columns == 9) {
        // The older form is filled by position; its fifth value stays empty.
        main.exec(
            QStringLiteral("insert into historiem values\n"
                           "(null, ?,?,?,\"\",?,\n"
                           "?,?,?)"),
            {row.module, row.workstation, row.branch, stamp(row.time), row.address, row.user, row.computer});
    } else {
        // Only this form stores programTime and programVersion; the older form drops them.
        main.exec(QStringLiteral("insert into historiem \n"
                                 "set modul = ?, pc = ?, stredisko = ?,\n"
                                 "datumcas = ?,\n"
                                 "ipadr = ?, computeruser = ?, computername = ?,\n"
                                 "mdatumcas = ?, mverze=?"),
                  {row.module, row.workstation, row.branch, stamp(row.time), row.address, row.user,
                   row.computer, stamp(row.programTime), row.programVersion});
    }
    // Everything the main connection runs from now on relies on the non-strict mode.
    main.exec(QStringLiteral("set sql_mode=\"\""));
    return true;
}

} // namespace vuzuda::db
