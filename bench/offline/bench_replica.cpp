// The copy of 100,000 `cenik` rows from MariaDB into the local SQLite file, three ways,
// in one run:
//   bare     the same rows read with a bare QSqlQuery and written by one prepared insert
//            in one SQLite transaction: the limit;
//   copy     the program's copy (statement trace on, progress and Esc test every tenth row);
//   literal  one statement text per row with the values pasted in, no transaction (the
//            first way of doing it), timed on the first rows only: it is slow.
// Prints the rates and the ratio to the bare rate.
// MariaDB: the server of scripts/start-test-services.sh (VUZUDA_MYSQL_* variables).
//   bench_replica [rows=100000] [literal rows=2000]

#include "core/AppState.h"
#include "core/Operator.h"
#include "db/Db.h"
#include "db/Script.h"
#include "db/Trace.h"
#include "offline/ReplicaCopy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace vuzuda;

namespace {

// Operator with no user: ask always picks the first button (0), input and pick give no value, and
// every showProgress call is counted in shown.
class Silent : public core::Operator {
public:
    void message(const QString&, core::Icon, const QString&) override {}
    int ask(const QString&, const QStringList&, core::Icon, const QString&) override { return 0; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<int> pick(const core::PickRequest&) override { return {}; }
    void error(const QString&) override {}
    void showProgress(const QString&) override { ++shown; }
    void advanceProgress() override {}
    void hideProgress() override {}
    int shown = 0;
};

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Reads a script from under the source directory, splits it into statements by the connection's
// dialect and executes them in order; a file that cannot be opened ends the process.
void run(db::Db& d, const QString& file) {
    QFile f(QStringLiteral(VUZUDA_SOURCE_DIR) + file);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + f.fileName());
    for (const QString& stmt : db::Script::split(QString::fromUtf8(f.readAll()), d.dialect()))
        d.exec(stmt);
}

// An empty sqliteFile selects the MySQL driver with p's server fields; anything else opens that
// SQLite file. A failed open ends the process. Callers discard the returned handle and later fetch
// the connection by name.
QSqlDatabase bareConnection(const QString& name, const db::ConnectParams& p, const QString& sqliteFile) {
    QSqlDatabase b = QSqlDatabase::addDatabase(
        sqliteFile.isEmpty() ? QStringLiteral("QMYSQL") : QStringLiteral("QSQLITE"), name);
    if (sqliteFile.isEmpty()) {
        b.setHostName(p.host);
        b.setPort(p.port);
        b.setUserName(p.user);
        b.setPassword(p.password);
        b.setDatabaseName(p.database);
    } else {
        b.setDatabaseName(sqliteFile);
    }
    if (!b.open())
        fail(b.lastError().text());
    return b;
}

// Counts the local cenik rows through the bare SQLite connection; main compares the count with the
// requested row count after every copy.
int localRows() {
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("bare_lite")));
    q.exec(QStringLiteral("select count(*) from cenik"));
    q.next();
    return q.value(0).toInt();
}

void emptyLocal() {
    QSqlQuery(QSqlDatabase::database(QStringLiteral("bare_lite"))).exec(QStringLiteral("delete from cenik"));
}

// The whole read from MariaDB is inside the timed span, as in the copy. The column list comes from
// the result record, so with eight columns the insert gets eight names and eight ? marks.
double bare() {
    emptyLocal();
    QElapsedTimer t;
    t.start();
    QSqlDatabase lite = QSqlDatabase::database(QStringLiteral("bare_lite"));
    QSqlQuery read(QSqlDatabase::database(QStringLiteral("bare_my")));
    // Forward-only: rows are walked once, so the query need not keep earlier ones for scrolling
    // back.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("select * from cenik where true")))
        fail(read.lastError().text());
    const QSqlRecord rec = read.record();
    QStringList names, marks;
    for (int i = 0; i < rec.count(); ++i) {
        names << rec.fieldName(i);
        marks << QStringLiteral("?");
    }
    // All inserts sit in one SQLite transaction that is committed after the last row; this is the
    // limit the other two ways are measured against.
    lite.transaction();
    QSqlQuery del(lite);
    del.exec(QStringLiteral("delete from cenik"));
    QSqlQuery insert(lite);
    insert.prepare(
        QStringLiteral("insert into cenik (%1) values (%2)").arg(names.join(','), marks.join(',')));
    while (read.next()) {
        for (int i = 0; i < rec.count(); ++i)
            insert.bindValue(i, read.value(i));
        if (!insert.exec())
            fail(insert.lastError().text());
    }
    lite.commit();
    return t.elapsed() / 1000.0;
}

// A fresh AppState and operator are made each round, and the timer also covers building
// ReplicaCopy. The filter text true matches the bare read's where clause, so both copy every row.
double layer(db::Db& shared, db::Db& local) {
    emptyLocal();
    core::AppState state;
    Silent op;
    QElapsedTimer t;
    t.start();
    offline::ReplicaCopy(shared, local, state, op)
        .copy(QStringLiteral("cenik"), {QStringLiteral("true"), {}});
    return t.elapsed() / 1000.0;
}

// Values pasted into the text: text in double quotes with inner ones doubled, numbers with
// two decimals; each statement commits by itself.
double literal(int rows) {
    emptyLocal();
    QSqlDatabase lite = QSqlDatabase::database(QStringLiteral("bare_lite"));
    QElapsedTimer t;
    t.start();
    QSqlQuery read(QSqlDatabase::database(QStringLiteral("bare_my")));
    read.setForwardOnly(true);
    // Limited to the requested count, and the rate in main divides by that same count; the time
    // covers reading as well as writing.
    read.exec(QStringLiteral("select * from cenik where true limit %1").arg(rows));
    const QSqlRecord rec = read.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    const QString head = QStringLiteral("insert into cenik (%1) values (").arg(names.join(','));
    QSqlQuery insert(lite);
    while (read.next()) {
        QStringList values;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = read.value(i);
            // The value's type picks the form. Integer types are written as plain digits, doubles
            // with two decimals (12.5 becomes 12.50), and everything else is quoted with inner
            // quotes doubled (Odrůda "č." 7 becomes "Odrůda ""č."" 7").
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                values << v.toString();
                break;
            case QMetaType::Double:
                values << QString::number(v.toDouble(), 'f', 2);
                break;
            default:
                values << QLatin1Char('"') + v.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
            }
        }
        // Each text is executed unprepared outside any transaction, so SQLite commits every row on
        // its own.
        if (!insert.exec(head + values.join(',') + QLatin1Char(')')))
            fail(insert.lastError().text());
    }
    return t.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Both counts come from the command line through atoi, with defaults of 100,000 and 2,000.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int literalRows = argc > 2 ? std::atoi(argv[2]) : 2000;
    if (qEnvironmentVariable("VUZUDA_MYSQL_PORT").isEmpty())
        fail(QStringLiteral("source scripts/start-test-services.sh first"));
    db::ConnectParams p;
    p.host = qEnvironmentVariable("VUZUDA_MYSQL_HOST");
    p.port = qEnvironmentVariable("VUZUDA_MYSQL_PORT").toInt();
    p.user = qEnvironmentVariable("VUZUDA_MYSQL_USER");
    p.password = qEnvironmentVariable("VUZUDA_MYSQL_PASSWORD");
    p.database.clear();
    // The database name carries the process id, so runs side by side on one server get separate
    // databases.
    const QString name = QStringLiteral("bench_replica_%1").arg(QCoreApplication::applicationPid());

    QTemporaryDir dir;
    db::Trace trace(dir.filePath(QStringLiteral("monitor.log")));
    {
        db::Db admin(QStringLiteral("admin"), db::Dialect::MySql);
        QString error;
        if (!admin.open(p, &error))
            fail(error);
        admin.exec(QStringLiteral("create database %1 character set cp1250").arg(name));
    }
    p.database = name;
    db::Db shared(QStringLiteral("ZConnection1"), db::Dialect::MySql, &trace);
    QString error;
    if (!shared.open(p, &error))
        fail(error);
    shared.exec(QStringLiteral("set sql_mode=\"\""));
    run(shared, QStringLiteral("/data/demo/maker_tables_mysql.sql"));
    // MariaDB's seq_1_to_N sequence table yields one row per number. seq = 1234 gives druh 114,
    // nomenkla 101234, ean 8594123851234 and cena 1234 / 100. The quotes and diacritics in the
    // texts go through the literal run's quoting and the cp1250 database.
    shared.exec(
        QStringLiteral(
            "insert into cenik (druh, odruda, naz_dru, naz_odru, nomenkla, ean, mj, cena) select seq % 140, "
            "seq, concat('Pšenice setá ', seq % 50), concat('Odrůda \"č.\" ', seq), 100000 + seq, "
            "lpad(seq, 13, '8594123'), 'kg', seq / 100 from seq_1_to_%1")
            .arg(rows));

    const QString file = dir.filePath(QStringLiteral("nnav.sqlite"));
    // Opening for writing creates the empty file before the layer's SQLite connection opens it.
    QFile(file).open(QIODevice::WriteOnly);
    db::Db local(QStringLiteral("sqlte"), db::Dialect::Sqlite, &trace);
    if (!local.openSqlite(file, &error))
        fail(error);
    run(local, QStringLiteral("/data/demo/maker_tables_sqlite.sql"));
    // p now names the benchmark database, so bare_my reads the same cenik as shared.
    bareConnection(QStringLiteral("bare_my"), p, {});
    bareConnection(QStringLiteral("bare_lite"), p, file);

    // Three rounds, alternating, best of each: the first warms the caches for both.
    double b = 1e9, l = 1e9;
    // Each copy is checked against the requested count before its time counts; an incomplete copy
    // ends the run.
    for (int round = 0; round < 3; ++round) {
        b = std::min(b, bare());
        if (localRows() != rows)
            fail(QStringLiteral("bare copy incomplete"));
        l = std::min(l, layer(shared, local));
        if (localRows() != rows)
            fail(QStringLiteral("copy incomplete"));
    }
    // Run once after the rounds, on warmed connections. With 2,000 rows in 4 s against a bare
    // 100,000 rows in 2 s, it prints 500 rows/s, 1.0 % of bare.
    const double lit = literal(literalRows);
    const double bareRate = rows / b, copyRate = rows / l, literalRate = literalRows / lit;
    std::printf("cenik rows %d, MariaDB -> SQLite file\n", rows);
    std::printf("bare     %7.3f s  %9.0f rows/s\n", b, bareRate);
    std::printf("copy     %7.3f s  %9.0f rows/s   %5.1f %% of bare\n", l, copyRate,
                100 * copyRate / bareRate);
    std::printf("literal  %7.3f s  %9.0f rows/s   %5.1f %% of bare  (first %d rows, one statement text per "
                "row, no transaction)\n",
                lit, literalRate, 100 * literalRate / bareRate, literalRows);

    // Dropped through shared before the bare connections are removed; the query objects using them
    // are already gone by now.
    shared.exec(QStringLiteral("drop database %1").arg(name));
    QSqlDatabase::removeDatabase(QStringLiteral("bare_my"));
    QSqlDatabase::removeDatabase(QStringLiteral("bare_lite"));
    return 0;
}
