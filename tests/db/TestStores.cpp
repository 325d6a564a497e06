// The usage row, the key/value store and the start-up decision of the connection
// state, against the real test server.

#include "Fixtures.h"
#include "core/CommandLine.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "db/ConnectionSetup.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/KeyValueStore.h"
#include "db/UsageHistory.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vuzuda;

namespace {
// The newer usage table is missing poznamka but has mdatumcas and mverze, so a row can only be
// written to it by column name.
const QString kNamedHistory = QStringLiteral(
    "create table historiem (id int auto_increment primary key, modul varchar(20), pc char(2), stredisko "
    "char(2),"
    " datumcas datetime, ipadr varchar(20), computeruser varchar(50), computername varchar(50),"
    " mdatumcas datetime, mverze varchar(20)) default charset=cp1250");
// The nine-column form has poznamka fifth. A row written by position must put an empty value there
// to keep the later columns aligned.
const QString kOldHistory =
    QStringLiteral("create table historiem (id int auto_increment primary key, modul varchar(20), pc "
                   "char(2), stredisko char(2),"
                   " poznamka varchar(20), datumcas datetime, ipadr varchar(20), computeruser varchar(50),"
                   " computername varchar(50)) default charset=cp1250");
} // namespace

class TestStores : public QObject {
    Q_OBJECT

private slots:
    // Each row runs usageRow against one form of the table. named selects which columns are then
    // checked.
    void usageRow_data() {
        QTest::addColumn<QString>("create");
        QTest::addColumn<bool>("named");
        QTest::newRow("named form") << kNamedHistory << true;
        QTest::newRow("nine columns") << kOldHistory << false;
    }

    // The newer table gets the named row, the nine-column one a row by position with an
    // empty fifth value; afterwards the connection runs without strict mode.
    void usageRow() {
        QFETCH(QString, create);
        QFETCH(bool, named);
        test::TempDatabase tdb(QStringLiteral("hist"));
        tdb.exec(create);
        // The connection starts closed under a unique name, so tests never share a connection.
        db::Db d(test::uniqueName(QStringLiteral("m")), db::Dialect::MySql);
        // Closed: the row connects first, with the port given as text and the database named.
        db::ConnectParams p = tdb.params();
        // Opening once with the database cleared and closing again leaves d closed. write must
        // then open the connection itself from the port text and database name it is given.
        p.database.clear();
        QVERIFY(d.open(p));
        d.close();

        db::UsageHistory::Row row;
        row.workstation = QStringLiteral("07");
        row.time = QDateTime(QDate(2026, 12, 13), QTime(8, 30, 0));
        row.address = QStringLiteral("10.0.0.7");
        row.user = QStringLiteral("jiří");
        row.computer = QStringLiteral("sklad-2");
        row.programVersion = QStringLiteral("25.0.2.30");
        // write returns true after the row is stored and the connection is open for the queries
        // below.
        QVERIFY(db::UsageHistory::write(d, QString::number(tdb.params().port), tdb.name(), row));

        db::Query q = d.query(QStringLiteral("select * from historiem"));
        // modul and stredisko are filled by write itself and do not come from the Row.
        QCOMPARE(q.text(QStringLiteral("modul")), QStringLiteral("DIvivura"));
        QCOMPARE(q.text(QStringLiteral("pc")), QStringLiteral("07"));
        QCOMPARE(q.text(QStringLiteral("stredisko")), QStringLiteral("00"));
        // The row's time reads back in yyyy-MM-dd hh:mm:ss form, to the second.
        QCOMPARE(q.text(QStringLiteral("datumcas")), QStringLiteral("2026-12-13 08:30:00"));
        QCOMPARE(q.text(QStringLiteral("computeruser")), QStringLiteral("jiří"));
        if (named) {
            QCOMPARE(q.text(QStringLiteral("mverze")), QStringLiteral("25.0.2.30"));
            // mdatumcas is not the row's time but a fixed constant that write supplies.
            QCOMPARE(q.text(QStringLiteral("mdatumcas")), QStringLiteral("1899-12-30 00:00:00"));
        } else {
            // The fifth positional value is empty, and computername, which follows it, still holds
            // the computer name, so the columns stayed aligned.
            QCOMPARE(q.text(QStringLiteral("poznamka")), QString());
            QCOMPARE(q.text(QStringLiteral("computername")), QStringLiteral("sklad-2"));
        }
        // An empty sql_mode after the write shows that strict mode is off for the rest of the
        // connection.
        QCOMPARE(d.query(QStringLiteral("select @@session.sql_mode as m")).text(QStringLiteral("m")),
                 QString());
    }

    // A missing table is a database error for the caller; a closed connection that cannot
    // be opened is a plain false.
    void usageRowFailures() {
        test::TempDatabase tdb(QStringLiteral("nohist"));
        db::Db d(test::uniqueName(QStringLiteral("m")), db::Dialect::MySql);
        QVERIFY(d.open(tdb.params()));
        // The database has no historiem table, so the insert fails and the DbError reaches the
        // caller instead of becoming a false result.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 db::UsageHistory::write(d, QString::number(tdb.params().port), tdb.name(),
                                                         db::UsageHistory::thisMachine("01")));
        d.close();
        // On the closed connection, port 1 makes the open attempt fail, and write reports that as
        // false without throwing.
        QVERIFY(!db::UsageHistory::write(d, QStringLiteral("1"), tdb.name(),
                                         db::UsageHistory::thisMachine("01")));
    }

    // One row per key; an absent key reads as twelve zeros; of duplicate rows the first counts.
    void keyValueStore() {
        test::ProgramFolder folder;
        auto local = folder.openLocal();
        db::KeyValueStore kv(*local);
        // The key is the fixed prefix followed by the given number.
        const QString key = db::KeyValueStore::lastNumberKey(QStringLiteral("612340"));
        QCOMPARE(key, QStringLiteral("Posledni_cislo_612340"));
        // A key with no row reads as twelve zeros, not as an empty string.
        QCOMPARE(kv.read(key), QStringLiteral("000000000000"));
        kv.write(key, QStringLiteral("612340000101"));
        // The second write updates the first write's row, so the count below stays at 1.
        kv.write(key, QStringLiteral("612340000151"));
        QCOMPARE(kv.read(key), QStringLiteral("612340000151"));
        QCOMPARE(local->query(QStringLiteral("select count(*) as n from nnavesky_kon"))
                     .integer(QStringLiteral("n")),
                 1);

        // A duplicate row for the same key is inserted by hand. Having the higher id, it comes
        // after the original row.
        local->exec(QStringLiteral("insert into nnavesky_kon (udaj, hodnota) values (?, 'druhy')"), {key});
        // The write updates only the first row, and read returns that row's value.
        kv.write(key, QStringLiteral("612340000201"));
        QCOMPARE(kv.read(key), QStringLiteral("612340000201"));
        // The duplicate with the highest id still holds its own value, unchanged by the write.
        QCOMPARE(local->query(QStringLiteral("select hodnota from nnavesky_kon order by id desc"))
                     .text(QStringLiteral("hodnota")),
                 QStringLiteral("druhy"));
    }

    void decide_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("ini");           // LogOn section body; "%DB%", "%PORT%" filled in
        QTest::addColumn<QString>("firstPassword"); // local setting of the first attempt
        QTest::addColumn<bool>("withHistory");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("user"); // user of the connection that was tried last

        // States are stored as int because the data table holds the enum's integer value, and
        // decide() compares int(r.state) against it.
        const int on = int(core::ConnectionState::Online), off = int(core::ConnectionState::Offline),
                  fb = int(core::ConnectionState::FallbackOffline);
        // CisloPC gives workstation "07" whenever the login and usage row succeed.
        const QString ini = QStringLiteral("Database=%DB%\nIP=127.0.0.1\nSQLPort=%PORT%\nCisloPC=07\n");
        // /offline, even in lower case and given as the second switch, gives Offline with
        // workstation "00" without trying the server. user is not compared in the Offline state.
        QTest::newRow("offline switch, lower case, second")
            << QStringList{"/PCN_NE", "/offline"} << ini << "prvni" << true << off << "00"
            << "root";
        // The locally stored first password "prvni" matches the database user's password, so the
        // first attempt connects online as that user.
        QTest::newRow("first attempt") << QStringList{} << ini << "prvni" << true << on << "07"
                                       << "%DB%";
        // The first password is wrong, so the second attempt uses User and Password from the INI
        // file, that is the "_d" user with "druhe".
        QTest::newRow("second attempt with the INI login")
            << QStringList{} << ini + "User=%DB%_d\nPassword=druhe\n"
            << "spatne" << true << on << "07"
            << "%DB%_d";
        // Without User in the INI file, the second attempt logs in as the database user with the
        // INI password.
        QTest::newRow("second attempt defaults to the database user")
            << QStringList{} << ini + "Password=prvni\n"
            << "spatne" << true << on << "07"
            << "%DB%";
        // Both passwords are wrong, which gives FallbackOffline. The expected user is the one from
        // the last attempt.
        QTest::newRow("both attempts fail") << QStringList{} << ini + "Password=x\n"
                                            << "spatne" << true << fb << "07"
                                            << "%DB%";
        // The login succeeds but the usage row cannot be written without historiem, and that alone
        // gives FallbackOffline.
        QTest::newRow("no usage table") << QStringList{} << ini << "prvni" << false << fb << "07"
                                        << "%DB%";
        // No CisloPC and port 1: the server is not reached and the workstation stays "00".
        QTest::newRow("server unreachable")
            << QStringList{} << QStringLiteral("Database=%DB%\nSQLPort=1\n") << "prvni" << true << fb << "00"
            << "%DB%";
        // /l gives FallbackOffline with an empty workstation, and the connection user is "root".
        QTest::newRow("/l uses the built-in settings")
            << QStringList{"/l"} << ini << "prvni" << true << fb << ""
            << "root";
    }

    // The connection state follows from the switches, the shared INI file, the two login
    // attempts and the usage row.
    void decide() {
        QFETCH(QStringList, args);
        QFETCH(QString, ini);
        QFETCH(QString, firstPassword);
        QFETCH(bool, withHistory);
        QFETCH(int, state);
        QFETCH(QString, workstation);
        QFETCH(QString, user);

        test::TempDatabase tdb(QStringLiteral("dec"));
        if (withHistory)
            tdb.exec(kNamedHistory);
        const QString dbUser = tdb.name();
        auto admin = tdb.connect();
        for (const auto& [u, pw] : {std::pair{dbUser, QStringLiteral("prvni")},
                                    std::pair{dbUser + QStringLiteral("_d"), QStringLiteral("druhe")}}) {
            admin->exec(QStringLiteral("create user '%1'@'127.0.0.1' identified by '%2'").arg(u, pw));
            admin->exec(QStringLiteral("grant all on `%1`.* to '%2'@'127.0.0.1'").arg(tdb.name(), u));
        }
        // The guard drops both accounts on any exit, including a failed QCOMPARE that returns
        // early, so the next data row can create them again.
        auto dropUsers = qScopeGuard([&] {
            admin->exec(QStringLiteral("drop user '%1'@'127.0.0.1'").arg(dbUser));
            admin->exec(QStringLiteral("drop user '%1_d'@'127.0.0.1'").arg(dbUser));
        });

        QTemporaryDir dir;
        // The placeholders in the INI body and in the expected user are filled with this run's
        // database name and server port.
        ini.replace(QStringLiteral("%DB%"), tdb.name())
            .replace(QStringLiteral("%PORT%"), QString::number(tdb.params().port));
        user.replace(QStringLiteral("%DB%"), tdb.name());
        QFile f(dir.filePath(QStringLiteral("zelvor05.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The section header ends in CRLF, while the body lines end in plain LF.
        f.write("[LogOn]\r\n" + ini.toUtf8());
        f.close();
        core::IniFile local(dir.filePath(QStringLiteral("vuzuda.ini")));
        // The first attempt's password is read from the local INI file through Settings, not from
        // the shared file.
        local.write(QStringLiteral("Pripojeni"), QStringLiteral("HesloPrvniPokus"), firstPassword);
        core::Settings settings(local.path());

        db::Db main(test::uniqueName(QStringLiteral("main")), db::Dialect::MySql);
        const auto r =
            db::ConnectionSetup::decide(core::CommandLine::parse(args), f.fileName(), settings, main);
        QCOMPARE(int(r.state), state);
        QCOMPARE(r.workstation, workstation);
        // In the Offline state no connection is tried, so params.user is not compared there.
        if (r.state != core::ConnectionState::Offline)
            QCOMPARE(r.params.user, user);
        // The main connection is left open exactly when the result is Online.
        QCOMPARE(main.isOpen(), r.state == core::ConnectionState::Online);
        if (r.state == core::ConnectionState::Online) {
            QCOMPARE(r.params.connectTimeout, 5);
            // Online, the usage row must already be written, carrying the decided workstation.
            QCOMPARE(main.query(QStringLiteral("select pc from historiem")).text(QStringLiteral("pc")),
                     workstation);
        }
    }
};

QTEST_GUILESS_MAIN(TestStores)
#include "TestStores.moc"
