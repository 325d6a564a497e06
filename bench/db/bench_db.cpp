// 10,000 single-row inserts with bound values through the program's SQL layer
// (statement trace on) against the same inserts through a bare QSqlQuery, on SQLite
// and on MariaDB, in one run. Prints the times and the ratio layer/bare.
// MariaDB: the server of scripts/start-test-services.sh (VUZUDA_MYSQL_* variables).

#include "db/Db.h"
#include "db/Trace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace vuzuda;

namespace {

// Rows inserted per side in each round; report divides by it, so 0.5 s over 10,000 rows prints
// 50.0 us/row.
constexpr int kRows = 10000;
// Both sides use this one statement text, so the measured difference is the layer's own work; id
// is left out and is filled by the table's primary key.
const QString kInsert = QStringLiteral("insert into bench (udaj, hodnota) values (?, ?)");

// Prepares once and only rebinds per row. The first failed exec ends the process, so a time is
// reported only when all rows were written. Returns seconds from the millisecond timer.
double bare(QSqlDatabase& db) {
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.prepare(kInsert);
    for (int i = 0; i < kRows; ++i) {
        q.bindValue(0, QStringLiteral("Posledni_cislo_%1").arg(i));
        // Pads i to five digits after the fixed seven: i = 42 gives 612340000042, and every value
        // up to 9999 stays twelve characters long.
        q.bindValue(1, QStringLiteral("6123400%1").arg(i, 5, 10, QLatin1Char('0')));
        if (!q.exec()) {
            std::fprintf(stderr, "bare insert failed: %s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
    }
    return t.elapsed() / 1000.0;
}

// Every row goes through Db::exec with the text and a fresh value list, so the layer's
// per-statement work, trace included, falls inside the timed loop.
double layer(db::Db& db) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRows; ++i)
        db.exec(kInsert, {QStringLiteral("Posledni_cislo_%1").arg(i),
                          QStringLiteral("6123400%1").arg(i, 5, 10, QLatin1Char('0'))});
    return t.elapsed() / 1000.0;
}

void report(const char* what, double bareS, double layerS) {
    // A ratio above 1 means the layer is slower: bare 0.400 s and layer 0.500 s print 40.0 and
    // 50.0 us/row and ratio 1.250.
    std::printf("%-8s bare %7.3f s (%6.1f us/row)   layer %7.3f s (%6.1f us/row)   ratio %.3f\n", what, bareS,
                bareS * 1e6 / kRows, layerS, layerS * 1e6 / kRows, layerS / bareS);
}

// Two rounds, alternating, best of each: the first round warms caches for both.
void run(const char* what, QSqlDatabase bareDb, db::Db& layerDb) {
    // Start high so the first round's times replace them.
    double b = 1e9, l = 1e9;
    // The table is not emptied between calls, so both sides insert into the same table, which
    // grows by two times kRows per round.
    for (int round = 0; round < 2; ++round) {
        b = std::min(b, bare(bareDb));
        l = std::min(l, layer(layerDb));
    }
    report(what, b, l);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The trace file lives in the temporary directory and goes with it; only the layer connections
    // are given it.
    db::Trace trace(dir.filePath(QStringLiteral("monitor.log")));

    // SQLite: one file, both sides on their own connection; no fsync per row so the
    // figure shows the layer, not the disk.
    const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
    {
        // The own connection name keeps it apart from the layer's. The enclosing block destroys b
        // before removeDatabase runs, which Qt needs to drop the connection while it is not in
        // use.
        QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare_lite"));
        b.setDatabaseName(file);
        b.open();
        QSqlQuery(b).exec(
            QStringLiteral("create table bench (id integer primary key, udaj text, hodnota text)"));
        QSqlQuery(b).exec(QStringLiteral("PRAGMA synchronous=OFF"));
        db::Db l(QStringLiteral("layer_lite"), db::Dialect::Sqlite, &trace);
        l.openSqlite(file);
        l.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        run("SQLite", b, l);
        std::fflush(stdout);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare_lite"));

    const QString port = qEnvironmentVariable("VUZUDA_MYSQL_PORT");
    if (port.isEmpty()) {
        std::printf("MariaDB  skipped: source scripts/start-test-services.sh first\n");
        return 0;
    }
    db::ConnectParams p;
    p.host = qEnvironmentVariable("VUZUDA_MYSQL_HOST");
    p.port = port.toInt();
    p.user = qEnvironmentVariable("VUZUDA_MYSQL_USER");
    p.password = qEnvironmentVariable("VUZUDA_MYSQL_PASSWORD");
    // No database is selected, because bench_db may not exist yet when admin connects.
    p.database.clear();
    {
        db::Db admin(QStringLiteral("admin"), db::Dialect::MySql);
        QString error;
        if (!admin.open(p, &error)) {
            std::fprintf(stderr, "MariaDB: %s\n", qPrintable(error));
            return 1;
        }
        // Dropped first, so the create that follows succeeds even when bench_db already exists on
        // the server.
        admin.exec(QStringLiteral("drop database if exists bench_db"));
        admin.exec(QStringLiteral("create database bench_db character set cp1250"));
        admin.exec(QStringLiteral(
            "create table bench_db.bench (id int auto_increment primary key, udaj varchar(100),"
            " hodnota varchar(255)) engine=InnoDB"));
    }
    p.database = QStringLiteral("bench_db");
    {
        QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bare_my"));
        b.setHostName(p.host);
        b.setPort(p.port);
        b.setUserName(p.user);
        b.setPassword(p.password);
        b.setDatabaseName(p.database);
        if (!b.open()) {
            std::fprintf(stderr, "MariaDB: %s\n", qPrintable(b.lastError().text()));
            return 1;
        }
        db::Db l(QStringLiteral("layer_my"), db::Dialect::MySql, &trace);
        l.open(p);
        run("MariaDB", b, l);
        // Dropped through the layer connection, which is still open here; bare_my is removed only
        // after b leaves scope.
        l.exec(QStringLiteral("drop database bench_db"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare_my"));
    return 0;
}
