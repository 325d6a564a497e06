// Start-up schema work on real databases: an old shared database reaches the
// current form, a current one is only read, and the local checks and offline fixes.

#include "Fixtures.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Trace.h"

#include <QtTest>

using namespace vuzuda;

namespace {

// The offset 1 with a row count of 0 returns no rows, so only the result's field list is read.
// That gives the column names in table order, and comparing two such lists checks both the names
// and their order.
QStringList columns(db::Db& d, const QString& table) {
    return d.query(QStringLiteral("select * from %1 limit 1,0").arg(table)).fields();
}

// Walks the SHOW COLUMNS rows until the field name matches. An absent column gives an empty
// string, so a comparison against an expected type fails instead of throwing.
QString columnType(db::Db& d, const QString& table, const QString& column) {
    for (db::Query q = d.query(QStringLiteral("show columns from %1").arg(table)); !q.eof(); q.next())
        if (q.text(QStringLiteral("field")) == column)
            return q.text(QStringLiteral("type"));
    return {};
}

// The tables compared by name and order in the migration test. The loop there adds three more
// tables to these.
const QStringList kProgramTables = {"nnavesky_vzory_ver", "nnavesky_smes",        "nnavesky_smes_tisk",
                                    "nnavesky_dod",       "nnavesky_smes_dlouha", "nnavesky_vzory"};

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    // The oldest form of the shared database is brought to exactly the form of a new one.
    void oldSharedReachesCurrentForm() {
        // The old database is loaded from a dump, and the fresh one gets the current shared form
        // built directly. The fresh one is the reference for every column comparison below.
        test::TempDatabase old(QStringLiteral("old"));
        old.load(test::sourceDir() + QStringLiteral("/tests/data/old_shared.sql"));
        test::TempDatabase fresh(QStringLiteral("fresh"));
        fresh.loadCurrentShared();

        auto d = old.connect();
        QStringList calls;
        // Each hook appends its name to calls when it is invoked. The comparison after the
        // migration then checks that each hook ran exactly once and that import came before cache.
        db::Schema::Hooks hooks{[&] { calls << QStringLiteral("import"); },
                                [&] { calls << QStringLiteral("cache"); }};
        // The data directory is passed with its trailing separator, and "05" is the starting
        // workstation. That workstation gets its own settings row further down.
        db::Schema::migrateShared(*d, test::dataDir() + QLatin1Char('/'), QStringLiteral("05"), hooks);
        QCOMPARE(calls, (QStringList{"import", "cache"}));

        auto f = fresh.connect();
        // Both databases are compared through columns(), so a table that gained a column in a
        // different position also fails.
        for (const QString& t : kProgramTables + QStringList{"nnavesky", "nnavesky_tisk", "nnavesky_nast"})
            QCOMPARE(columns(*d, t), columns(*f, t));
        // The types are checked separately because columns() compares names only. A column that
        // was renamed but not widened would still pass the loop above.
        QCOMPARE(columnType(*d, QStringLiteral("nnavesky"), QStringLiteral("hmotnost1")),
                 QStringLiteral("varchar(30)"));
        QCOMPARE(columnType(*d, QStringLiteral("nnavesky_tisk"), QStringLiteral("hmotnost1")),
                 QStringLiteral("varchar(30)"));
        QCOMPARE(columnType(*d, QStringLiteral("nnavesky_nast"), QStringLiteral("regcislo")),
                 QStringLiteral("varchar(8)"));
        // The existing record keeps its data; the old settings row became workstation "00".
        QCOMPARE(d->query(QStringLiteral("select odruda from nnavesky")).text(QStringLiteral("odruda")),
                 QStringLiteral("Bohemia"));

        // Workstation 05 got an exact copy of the "00" row under a new id.
        db::Query rows = d->query(QStringLiteral("select * from nnavesky_nast order by id"));
        // Each entry holds one settings row without id and pc, with pc appended last. Everything
        // except the final element is therefore the row's data.
        QVector<QVariantList> got;
        QStringList names = rows.fields();
        for (; !rows.eof(); rows.next()) {
            QVariantList r;
            for (const auto& n : names)
                if (n != QLatin1String("id") && n != QLatin1String("pc"))
                    r << rows.value(n);
            // pc goes at the end so it can be split off with last() and mid() below.
            r << rows.text(QStringLiteral("pc"));
            got << r;
        }
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].last().toString(), QStringLiteral("00"));
        QCOMPARE(got[1].last().toString(), QStringLiteral("05"));
        // Dropping the trailing pc leaves only the data columns. Equal lists mean workstation 05
        // received a field-by-field copy of the "00" row.
        QCOMPARE(got[0].mid(0, got[0].size() - 1), got[1].mid(0, got[1].size() - 1));
        // The position in r is the field's index in names minus the skipped columns ahead of it.
        // The -1 accounts for the one skipped column (id or pc) that precedes zemevyroby in field
        // order. The check shows that non-ASCII text survived the copy.
        QCOMPARE(got[1].at(names.indexOf(QStringLiteral("zemevyroby")) - 1).toString(),
                 QStringLiteral("Česká republika"));

        // A second workstation start does not add another row.
        db::Schema::migrateShared(*d, test::dataDir() + QLatin1Char('/'), QStringLiteral("05"));
        QCOMPARE(
            d->query(QStringLiteral("select count(*) as n from nnavesky_nast")).integer(QStringLiteral("n")),
            2);
    }

    // The demo database of the online demo loads, migrates for a new workstation and reads back
    // its Czech catalogue intact.
    void demoDatabase() {
        // The demo loads and then migrates for workstation "01". That workstation's row joins the
        // "00" row, which is why the count below is 2.
        test::TempDatabase db(QStringLiteral("demo"));
        db.loadDemoShared(QStringLiteral("01"));
        auto d = db.connect();
        QCOMPARE(
            d->query(QStringLiteral("select count(*) as n from nnavesky_nast")).integer(QStringLiteral("n")),
            2);
        QCOMPARE(d->query(QStringLiteral("select druhy_brambory from nnavesky_nast where pc = '01'"))
                     .text(QStringLiteral("druhy_brambory")),
                 QStringLiteral("60-69"));
        // The variety name is bound through the ? placeholder rather than spliced into the SQL
        // text.
        QCOMPARE(d->query(QStringLiteral("select naz_dru from cenik where naz_odru = ?"),
                          {QStringLiteral("Bohemia")})
                     .text(QStringLiteral("naz_dru")),
                 QStringLiteral("pšenice ozimá"));
        // This checks the raw stored bytes rather than the decoded text. A catalogue stored in a
        // different encoding would fail here even if it read back equal through the connection.
        QCOMPARE(d->query(QStringLiteral("select hex(naz_dru) as h from cenik where naz_odru = 'Bohemia'"))
                     .text(QStringLiteral("h")),
                 QStringLiteral("709A656E696365206F7A696DE1"));
    }

    // A database that has everything is only read: the trace shows selects and nothing else.
    void completeDatabaseIsOnlyRead() {
        test::TempDatabase db(QStringLiteral("full"));
        db.loadCurrentShared();
        db::Trace trace;
        // The trace records every statement sent on this connection. mark() and since() then limit
        // the check to what the migration itself sent.
        auto d = db.connect(&trace);
        int rebuilds = 0;
        const qint64 mark = trace.mark();
        // The import hook is null, so only the rebuild hook is counted. It still runs once on a
        // database that needs no change.
        db::Schema::migrateShared(*d, test::dataDir() + QLatin1Char('/'), QStringLiteral("00"),
                                  {nullptr, [&] { ++rebuilds; }});
        QCOMPARE(rebuilds, 1);
        const QStringList run = trace.since(mark);
        // More than twenty entries shows that the migration really inspected the schema, so an
        // empty run cannot pass the loop vacuously.
        QVERIFY(run.size() > 20);
        for (const QString& entry : run) {
            // A trace entry has a bracketed prefix. The text after the first "] " is the statement
            // itself, trimmed and lower-cased before its first keyword is checked.
            const QString sql = entry.section(QStringLiteral("] "), 1).trimmed().toLower();
            QVERIFY2(sql.startsWith(QLatin1String("select")) || sql.startsWith(QLatin1String("show")),
                     qPrintable(entry));
        }
    }

    // The species-number columns are tested on nnavesky only: when nnavesky_tisk has them
    // already, the step fails at its first statement on nnavesky_tisk.
    void csdruhOnlyInRegisterFails() {
        test::TempDatabase db(QStringLiteral("cs"));
        db.load(test::sourceDir() + QStringLiteral("/tests/data/old_shared.sql"));
        // nnavesky_tisk gets csdruh1 ahead of the migration, while nnavesky stays in the old form.
        // The step decides from nnavesky and so still tries to add the column to nnavesky_tisk.
        db.exec(QStringLiteral("alter table nnavesky_tisk add csdruh1 int(5) default 0"));
        auto d = db.connect();
        try {
            db::Schema::migrateShared(*d, test::dataDir() + QLatin1Char('/'), QStringLiteral("00"));
            QFAIL("the migration should have failed");
        } catch (const db::DbError& e) {
            // The error text must name the duplicate column, which shows that the failure came
            // from that statement.
            QVERIFY2(e.text().contains(QStringLiteral("csdruh1")), qPrintable(e.text()));
        }
        const QStringList nn = columns(*d, QStringLiteral("nnavesky"));
        // csdruh10 on nnavesky shows that all nnavesky statements ran before the step moved on to
        // nnavesky_tisk.
        QVERIFY(nn.contains(QStringLiteral("csdruh10")));
        // No csdruh2 on nnavesky_tisk shows that the step stopped at its first statement there.
        QVERIFY(!columns(*d, QStringLiteral("nnavesky_tisk")).contains(QStringLiteral("csdruh2")));
        QVERIFY(!nn.contains(QStringLiteral("dodavatel1"))); // later steps did not run
    }

    // A missing delivered script ends the migration with an error.
    void missingScriptIsAnError() {
        test::TempDatabase db(QStringLiteral("ms"));
        db.load(test::sourceDir() + QStringLiteral("/tests/data/old_shared.sql"));
        auto d = db.connect();
        // An empty temporary directory stands as the data directory, so no delivered script can be
        // found in it.
        QTemporaryDir empty;
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Schema::migrateShared(*d, empty.path() + QLatin1Char('/'),
                                                                        QStringLiteral("00")));
    }

    // The local checks add what an older local database lacks and replace a unique
    // species index by a plain one; a current local database stays as it is.
    void localChecks() {
        test::ProgramFolder folder;
        db::Trace trace;
        // The program folder holds a local database in its current form. Any ALTER traced after
        // the mark would mean the checks changed it.
        auto d = folder.openLocal(&trace);
        const qint64 mark = trace.mark();
        db::Schema::localChecks(*d);
        for (const QString& e : trace.since(mark))
            QVERIFY2(!e.contains(QStringLiteral("alter")), qPrintable(e));

        // An older local database: rebuild two tables without the later columns.
        d->exec(QStringLiteral("drop table nnavesky_nast"));
        d->exec(QStringLiteral(
            "create table nnavesky_nast (id integer primary key, pc char(2), regcislo varchar(8))"));
        d->exec(QStringLiteral("drop table nnavesky"));
        d->exec(QStringLiteral("create table nnavesky (id integer primary key, typ varchar(10))"));
        d->exec(QStringLiteral("drop table nnavesky_tisk"));
        d->exec(QStringLiteral("create table nnavesky_tisk (id integer primary key, typ varchar(10))"));
        db::Schema::localChecks(*d);
        QVERIFY(d->hasColumn(QStringLiteral("nnavesky_nast"), QStringLiteral("druhy_rlp")));
        QVERIFY(d->hasColumn(QStringLiteral("nnavesky_nast"), QStringLiteral("obsahqr")));
        QVERIFY(d->hasColumn(QStringLiteral("nnavesky"), QStringLiteral("vzor")));
        QVERIFY(d->hasColumn(QStringLiteral("nnavesky_tisk"), QStringLiteral("vzor")));
        // A second run over the already fixed tables must neither alter nor throw, since every
        // column now exists.
        db::Schema::localChecks(*d); // a second start changes nothing and does not fail

        auto indexes = [&] {
            QStringList out;
            for (db::Query q = d->query(QStringLiteral("PRAGMA index_list(cenikcj)")); !q.eof(); q.next())
                out << q.text(QStringLiteral("name")) + QLatin1Char(':') + q.text(QStringLiteral("unique"));
            return out;
        };
        // With the index missing, ensureCenikcjIndex creates it as a plain index.
        d->exec(QStringLiteral("drop index if exists idruh"));
        db::Schema::ensureCenikcjIndex(*d);
        QCOMPARE(indexes(), QStringList{QStringLiteral("idruh:0")});
        d->exec(QStringLiteral("drop index idruh"));
        // A unique index under the same name must be replaced by a plain one, not left alone
        // because the name already exists.
        d->exec(QStringLiteral("create unique index idruh on cenikcj (druh)"));
        db::Schema::ensureCenikcjIndex(*d);
        QCOMPARE(indexes(), QStringList{QStringLiteral("idruh:0")});
    }

    // In offline mode the local data become those of workstation "00".
    void offlineLocalFixes() {
        test::ProgramFolder folder;
        auto d = folder.openLocal();
        d->exec(QStringLiteral("delete from nnavesky_nast"));
        // Three workstation rows with distinct registration numbers (R03, R04, R07) make it
        // visible which row survives the fix.
        for (const char* pc : {"03", "04", "07"})
            d->exec(QStringLiteral("insert into nnavesky_nast (pc, regcislo) values (?, ?)"),
                    {QString::fromLatin1(pc), QStringLiteral("R") + QString::fromLatin1(pc)});
        // The templates cover three cases: osivo1 is shared by two workstations, osivo2 belongs to
        // 03 alone and has a NULL fr3, and osivo3 has an empty workstation list.
        d->exec(QStringLiteral(
            "insert into nnavesky_vzory (popis, oznaceni, fr3, pc_vzory) values ('a', 'osivo1', "
            "'<x/>', '03;07;'), ('b', 'osivo2', NULL, '03;'), ('c', 'osivo3', '<y/>', '')"));
        d->exec(QStringLiteral("insert into nnavesky_dod (dodavatel1, pc) values ('Osiva a.s.', '03')"));
        int rebuilds = 0;
        // The import hook is null. The rebuild hook must run exactly once.
        db::Schema::offlineLocalFixes(*d, {nullptr, [&] { ++rebuilds; }});
        QCOMPARE(rebuilds, 1);
        db::Query nast = d->query(QStringLiteral("select * from nnavesky_nast"));
        QCOMPARE(nast.text(QStringLiteral("pc")), QStringLiteral("00"));
        // Only the row that was workstation 03 remains, now renumbered to "00", and the rows of 04
        // and 07 are gone.
        QCOMPARE(nast.text(QStringLiteral("regcislo")), QStringLiteral("R03"));
        nast.next();
        QVERIFY(nast.eof());
        QStringList vz;
        for (db::Query q =
                 d->query(QStringLiteral("select oznaceni, pc_vzory from nnavesky_vzory order by id"));
             !q.eof(); q.next())
            vz << q.text(QStringLiteral("oznaceni")) + QLatin1Char('=') + q.text(QStringLiteral("pc_vzory"));
        // osivo1's list is reduced to "00;", osivo2 is removed, and osivo3 keeps its empty list.
        QCOMPARE(vz, (QStringList{"osivo1=00;", "osivo3="}));
        QCOMPARE(d->query(QStringLiteral("select pc from nnavesky_dod")).text(QStringLiteral("pc")),
                 QStringLiteral("00"));

        // With no settings row at all, the fix must create a "00" row rather than leave the table
        // empty.
        d->exec(QStringLiteral("delete from nnavesky_nast"));
        db::Schema::offlineLocalFixes(*d);
        QCOMPARE(d->query(QStringLiteral("select pc from nnavesky_nast")).text(QStringLiteral("pc")),
                 QStringLiteral("00"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "TestSchema.moc"
