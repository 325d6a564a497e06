// The print batch written into the register by its script, on both engines.

#include "Workplace.h"
#include "core/Cp1250.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"

#include <QtTest>

using namespace vuzuda;
using printing::NumberSeries;
using printing::PrintBatch;

namespace {
// A fixed clock, so the batch is stamped with a known time.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 15));

// Workplace with branch "0", applicant code "CZ1234" and one mixture record with one mixture line;
// recordId is the record the batches print.
struct World : test::Workplace {
    qint64 recordId = 0;

    explicit World(bool online)
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     QStringLiteral("00"), QStringLiteral("pb")}) {
        ini().write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit5_Text"), QStringLiteral("0"));
        db::Db& d = db();
        d.exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'"));
        // sdruh1 is copied into every register row of the batch.
        d.exec(QStringLiteral("insert into nnavesky (typ, druh1, odruda, stredisko, sdruh1) values "
                              "('smes', 'Travní směs', '', '0', 'kostřava červená')"));
        recordId = d.lastInsertId();
        // The double quotes in this text must come through the generated script unchanged.
        d.exec(QStringLiteral(
                   "insert into nnavesky_smes (nnavesky_id, sdruh11) values (?, 'jílek \"vytrvalý\"')"),
               {recordId});
    }
    // First column of every result row, as text.
    QStringList column(const QString& sql) {
        QStringList out;
        for (db::Query q = db().query(sql); !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
};
} // namespace

class TestPrintBatch : public QObject {
    Q_OBJECT

private slots:
    void validate_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // 500 labels is the largest batch allowed.
        QTest::newRow("500 labels") << "612340000001"
                                    << "500" << true << "";
        QTest::newRow("501 labels") << "612340000001"
                                    << "501" << false << "Maximálně 500 návěsek v jednom tisku!";
        // A count that is not a number.
        QTest::newRow("no count") << "612340000001"
                                  << "x" << false << "Chyba počet návěsek!";
        // A first number that reads as 0 is refused.
        QTest::newRow("zero first number") << "0"
                                           << "5" << false << "Chyba číslo návěsky!";
    }
    void validate() {
        QFETCH(QString, first);
        QFETCH(QString, count);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        World w(false);
        NumberSeries series(*w.session, kNow);
        PrintBatch::Input in;
        in.firstNumber = first;
        in.count = count;
        in.ownNumbering = true;
        in.override = true; // the number check has its own tests
        QCOMPARE(PrintBatch::validate(*w.session, series, in), ok);
        QCOMPARE(w.op.texts("message"), message.isEmpty() ? QStringList{} : QStringList{message});
        // On failure the field at fault is cleared.
        if (!ok)
            QVERIFY(in.count.isEmpty() || in.firstNumber.isEmpty());
    }

    void write_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("shared") << true;
        QTest::newRow("local") << false;
    }

    // One register row and one mixture row per label with consecutive numbers; rows of the
    // same numbers are replaced; the script is kept as "predtiskem.sql".
    void write() {
        QFETCH(bool, online);
        World w(online);
        NumberSeries series(*w.session, kNow);
        PrintBatch::Input in;
        in.recordId = w.recordId;
        in.ownNumbering = true;
        in.firstNumber = QStringLiteral("612340000151");
        in.count = QStringLiteral("3");
        // Three labels from 151; the write returns the range as numbers, as twelve-digit texts and
        // as row ids.
        auto r = PrintBatch::write(*w.session, series, in);
        QVERIFY(r);
        QCOMPARE(r->first, 612340000151LL);
        QCOMPARE(r->last, 612340000153LL);
        QCOMPARE(r->firstNumber, QStringLiteral("612340000151"));
        QCOMPARE(r->lastNumber, QStringLiteral("612340000153"));
        // The register row ids of one batch are consecutive.
        QCOMPARE(r->lastId - r->firstId, 2);
        const QStringList numbers{"612340000151", "612340000152", "612340000153"};
        QCOMPARE(w.column("select ccislo from nnavesky_tisk order by ccislo"), numbers);
        QCOMPARE(w.column("select carkod from nnavesky_tisk order by ccislo"), numbers);
        // pocet holds the size of the batch on every row.
        QCOMPARE(w.column("select pocet from nnavesky_tisk"), QStringList(3, QStringLiteral("3")));
        QCOMPARE(w.column("select sdruh1 from nnavesky_tisk"),
                 QStringList(3, QStringLiteral("kostřava červená")));
        QCOMPARE(w.column("select ccislo from nnavesky_smes_tisk order by ccislo"), numbers);
        QCOMPARE(w.column("select sdruh11 from nnavesky_smes_tisk"),
                 QStringList(3, QStringLiteral("jílek \"vytrvalý\"")));
        // The script is saved in CP1250 in the workplace folder and works through the staging
        // table _nnavesky_tisk.
        QVERIFY(core::Cp1250::readFile(w.folder.path(QStringLiteral("predtiskem.sql")))
                    .contains("_nnavesky_tisk"));

        // A number of the range is in the register: nothing is written, the next free number
        // is proposed.
        in.count = QStringLiteral("2");
        // 150-151 overlaps the printed 151, so nothing is written, and the field gets the first
        // free number after 153.
        in.firstNumber = QStringLiteral("612340000150");
        QVERIFY(!PrintBatch::write(*w.session, series, in));
        QCOMPARE(w.op.texts("message"), QStringList{"POZOR - možné číslo již tištěné návěsky!"});
        QCOMPARE(in.firstNumber, QStringLiteral("612340000154"));
        QCOMPARE(w.column("select count(*) from nnavesky_tisk"), QStringList{"3"});

        // Override mode, one label: replaced, not duplicated; no copy lines in the script.
        in.override = true;
        // A short serial is expanded to 612340000152.
        in.count = QStringLiteral("1");
        in.firstNumber = QStringLiteral("152");
        r = PrintBatch::write(*w.session, series, in);
        // The existing row 152 is replaced: still three rows, and only that one has the new count
        // 1.
        QCOMPARE(r->first, 612340000152LL);
        QCOMPARE(w.column("select count(*) from nnavesky_tisk"), QStringList{"3"});
        QCOMPARE(w.column("select count(*) from nnavesky_tisk where pocet = 1"), QStringList{"1"});
        const QString script = core::Cp1250::readFile(w.folder.path(QStringLiteral("predtiskem.sql")));
        QVERIFY(!script.contains(QStringLiteral("insert into _nnavesky_tisk")));
        // No staging table may be left behind; the underscore is escaped because it is a LIKE
        // wildcard.
        QVERIFY(w.column(online ? "show tables like '\\_nnavesky%'"
                                : "select name from sqlite_master where name "
                                  "like '\\_nnav%' escape '\\'")
                    .isEmpty());
    }

    // Without own numbering an empty first number (the check skipped) becomes the register
    // counter: year, branch and a running number.
    void counterWithoutOwnNumbering() {
        // ownNumbering stays false, so the first number comes from the counter.
        World w(false);
        NumberSeries series(*w.session, kNow);
        PrintBatch::Input in;
        in.recordId = w.recordId;
        in.override = true;
        in.count = QStringLiteral("2");
        QVERIFY(PrintBatch::validate(*w.session, series, in));
        // Year 26, branch 0 and running number 00001.
        QCOMPARE(in.firstNumber, QStringLiteral("2600001"));
        PrintBatch::write(*w.session, series, in);
        QCOMPARE(w.column("select ccislo from nnavesky_tisk order by ccislo"),
                 (QStringList{"2600001", "2600002"}));
    }

    // Another workstation holding the series longer than the wait: a clear message, nothing written.
    void busySeries() {
        World w(true);
        // A second connection to the shared server plays the other workstation.
        auto other = w.shared->connect();
        other->exec(QStringLiteral("insert ignore into nnavesky_rada (predcisli) values ('612340')"));
        other->begin();
        // The row lock on the series row is held until the rollback below, so write has to wait
        // for it and gives up.
        other->query(
            QStringLiteral("select predcisli from nnavesky_rada where predcisli = '612340' for update"));
        NumberSeries series(*w.session, kNow);
        PrintBatch::Input in;
        in.recordId = w.recordId;
        in.ownNumbering = true;
        in.firstNumber = QStringLiteral("612340000001");
        in.count = QStringLiteral("2");
        QVERIFY(!PrintBatch::write(*w.session, series, in));
        QCOMPARE(w.op.texts("message"),
                 QStringList{"Číselnou řadu návěsek právě zapisuje jiné pracoviště!\rNic "
                             "nebylo zapsáno, zkuste tisk za chvíli znovu."});
        // Releases the lock; the check after it shows that the failed write left no rows behind.
        other->rollback();
        QCOMPARE(w.column("select count(*) from nnavesky_tisk"), QStringList{"0"});
    }

    // Reprint without override leaves the register as it is.
    void reprintWritesNothing() {
        World w(true);
        NumberSeries series(*w.session, kNow);
        PrintBatch::Input in;
        in.recordId = w.recordId;
        in.ownNumbering = true;
        in.reprint = true;
        in.firstNumber = QStringLiteral("512340000007");
        in.count = QStringLiteral("2");
        const auto r = PrintBatch::write(*w.session, series, in);
        // A reprint still returns the range it prints.
        QCOMPARE(r->first, 512340000007LL);
        // No row is inserted, so no row id is returned.
        QCOMPARE(r->firstId, 0);
        QCOMPARE(w.column("select count(*) from nnavesky_tisk"), QStringList{"0"});
    }
};

QTEST_GUILESS_MAIN(TestPrintBatch)
#include "TestPrintBatch.moc"
