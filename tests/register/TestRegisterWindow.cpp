// The register window on its own, in each connection state: which batches it lists, and
// the states of its commands.

#include "CupsPrinters.h"
#include "Workplace.h"
#include "db/Schema.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace vuzuda;
using ui::reg::RegisterWindow;

// Drives RegisterWindow on a Workplace with fake printers and checks its grid model and the
// enabled and visible states of its commands.
class TestRegisterWindow : public QObject {
    Q_OBJECT
private slots:
    // States go in as int and are cast back in the test.
    void statesAndRange_data() {
        QTest::addColumn<int>("connection");
        QTest::newRow("online") << int(core::ConnectionState::Online);
        QTest::newRow("/OFFLINE") << int(core::ConnectionState::Offline);
        QTest::newRow("fallback offline") << int(core::ConnectionState::FallbackOffline);
    }
    void statesAndRange() {
        QFETCH(int, connection);
        const auto state = core::ConnectionState(connection);
        // Only Online uses the MariaDB workplace; both offline states use SQLite, and the fallback
        // state is set on top afterwards.
        test::Workplace w({state == core::ConnectionState::Online ? state : core::ConnectionState::Offline,
                           QStringLiteral("00"), QStringLiteral("rw")});
        w.state.connection = state;
        // Edge rows: the last second of March is in, midnight of April 1 is out and branch 1 is
        // out, so exactly one line, 0001, is expected.
        const struct {
            const char* number;
            const char* time;
            const char* branch;
        } rows[] = {{"412340000001", "2024-03-31 23:59:59", "0"},
                    {"412340000002", "2024-04-01 00:00:00", "0"},
                    {"412340000003", "2024-03-15 10:00:00", "1"}};
        for (const auto& r : rows)
            w.db().exec(
                "insert into nnavesky_tisk (tisk, ccislo, pocet, stredisko, odruda) values (?, ?, 1, ?, '')",
                {QString::fromLatin1(r.time), QString::fromLatin1(r.number), QString::fromLatin1(r.branch)});
        test::CupsPrinters printers;
        RegisterWindow win(*w.session, printers);
        // Registering the two commands makes them available; the bare window below has none and
        // both stay disabled.
        win.setCommand(RegisterWindow::Command::Liquidation, [] {});
        win.setCommand(RegisterWindow::Command::Finalization, [] {});
        win.fromDate()->setDate(QDate(2024, 3, 1));
        win.toDate()->setDate(QDate(2024, 3, 31));
        win.prepare();
        QCOMPARE(win.model()->rowCount(), 1);
        QCOMPARE(win.model()->text(0, "minc"), "412340000001");
        QCOMPARE(win.fromDate()->date(), QDate(2024, 3, 1)); // dates of an earlier use stay

        win.updateMenu();
        const bool fallback = state == core::ConnectionState::FallbackOffline;
        // Liquidation is enabled in every state except fallback offline.
        QCOMPARE(win.button("záznam o likvidaci návěsek")->isEnabled(), !fallback);
        // (A hidden item is disabled as well.)
        QCOMPARE(win.action("Příkaz k finalizaci")->isEnabled(), state == core::ConnectionState::Online);
        // Finalization is enabled only online and visible except in plain offline, so in fallback
        // it shows but cannot be used.
        QCOMPARE(win.action("Příkaz k finalizaci")->isVisible(), state != core::ConnectionState::Offline);

        // A command whose module is not there stays disabled rather than doing nothing.
        RegisterWindow bare(*w.session, printers);
        bare.prepare();
        bare.updateMenu();
        QVERIFY(!bare.button("záznam o likvidaci návěsek")->isEnabled());
        QVERIFY(!bare.action("Příkaz k finalizaci")->isEnabled());
        // Without earlier dates the range defaults to the first of the current month through
        // today.
        QCOMPARE(bare.fromDate()->date(),
                 QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        QCOMPARE(bare.toDate()->date(), QDate::currentDate());
    }

    // A database error of the window's own buttons ends in the error box, not in Qt's event
    // loop; the window stays usable.
    void databaseErrorsEndInTheErrorBox() {
        test::Workplace w({core::ConnectionState::Offline, QStringLiteral("00"), QStringLiteral("re")});
        test::CupsPrinters printers;
        RegisterWindow win(*w.session, printers);
        win.prepare();
        // The table is dropped after prepare, so each of the two clicks fails in the database.
        w.db().exec("drop table nnavesky_tisk");
        win.button("?")->click();
        win.button("kontrola integrity řady a tisk")->click();
        // One operator text per failed click, and the ? button is still enabled afterwards.
        QCOMPARE(w.op.texts().size(), 2);
        QVERIFY(win.button("?")->isEnabled());
    }

    // Lines come from the query as the grid reaches them; a sorting needs them all.
    void readsInChunks() {
        test::Workplace w({core::ConnectionState::Offline, QStringLiteral("00"), QStringLiteral("rc")});
        w.db().begin();
        // 600 one-label rows a minute apart, every fifth (n % 5 == 0) with the liquidation odruda.
        for (int n = 0; n < 600; ++n)
            w.db().exec(
                "insert into nnavesky_tisk (tisk, ccislo, pocet, stredisko, odruda, dodavatel1) values (?, "
                "?, 1, '0', ?, 'Semena Třeboň')",
                {QDateTime(QDate(2024, 3, 1), QTime(0, 0)).addSecs(n * 60).toString("yyyy-MM-dd hh:mm:ss"),
                 QString::number(412340000001 + n), n % 5 ? "Bohemia" : "likvidace návěsky"});
        w.db().commit();
        test::CupsPrinters printers;
        RegisterWindow win(*w.session, printers);
        win.fromDate()->setDate(QDate(2024, 3, 1));
        win.toDate()->setDate(QDate(2024, 3, 31));
        win.prepare();
        // Right after prepare only the first kChunk lines are loaded.
        QCOMPARE(win.model()->loaded(), ui::reg::RegisterModel::kChunk);
        // Two clicks on the first header: sorting loads all 600 lines, and after the second click
        // the highest number, 412340000600, is on top.
        emit win.grid()->horizontalHeader()->sectionClicked(0);
        emit win.grid()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(win.model()->loaded(), 600);
        QCOMPARE(win.model()->text(0, "minc"), "412340000600");
        // Setting VUZUDA_SHOT saves a screenshot of the window to that path.
        if (!qEnvironmentVariableIsEmpty("VUZUDA_SHOT")) {
            win.show();
            win.grab().save(qEnvironmentVariable("VUZUDA_SHOT"));
        }
    }

    void migrationMadeTheRangeIndex_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("MariaDB") << true;
        QTest::newRow("SQLite") << false;
    }
    void migrationMadeTheRangeIndex() {
        QFETCH(bool, online);
        test::Workplace w({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                           QStringLiteral("00"), QStringLiteral("ri")});
        // The index stredisko_tisk must exist on both engines after setup; only the query to find
        // it differs.
        const QString sql = online ? "show index from nnavesky_tisk where key_name = 'stredisko_tisk'"
                                   : "select name from sqlite_master where name = 'stredisko_tisk'";
        QVERIFY(!w.db().query(sql).empty());
        if (!online) {
            // A local database of an older version gets it at start.
            w.db().exec("drop index stredisko_tisk");
            // localChecks recreates the dropped index on the local database.
            db::Schema::localChecks(w.db());
            QVERIFY(!w.db().query(sql).empty());
        }
    }
};

QTEST_MAIN(TestRegisterWindow)
#include "TestRegisterWindow.moc"
