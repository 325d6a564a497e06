// The label number series on a real shared register (MariaDB) and a local one (SQLite).

#include "Workplace.h"
#include "core/IniFile.h"
#include "db/KeyValueStore.h"
#include "db/Session.h"
#include "printing/NumberSeries.h"

#include <QtTest>

using namespace vuzuda;
using printing::NumberSeries;

namespace {
// 2026: year digit 6; applicant code "1234" (regcislo "CZ1234"); branch "0".
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 15));
// The same prefix that makePrefix builds from kNow, applicant code "CZ1234" and branch "0", so the
// tests can spell out full twelve-digit numbers as kPrefix plus a six-digit serial.
const QString kPrefix = QStringLiteral("612340");

// Test workplace with applicant code "CZ1234" and branch "0" set up, so every NumberSeries it
// builds works in the series kPrefix; it is Online unless a test asks for another connection
// state.
struct World : test::Workplace {
    explicit World(core::ConnectionState cs = core::ConnectionState::Online)
        : Workplace({cs, QStringLiteral("00"), QStringLiteral("ns")}) {
        // Both databases, whichever the state works on.
        for (db::Db* d : {main.get(), local.get()})
            if (d->isOpen())
                d->exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'"));
        // Writes the branch "0" that kPrefix ends in.
        ini().write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit5_Text"), QStringLiteral("0"));
    }
    // A fresh NumberSeries on each call, always at the fixed time kNow, so settlement stamps
    // ('2026-12-13 09:30:15') and backup-table suffixes (20261213093015) can be checked exactly.
    NumberSeries series() { return NumberSeries(*session, kNow); }
    // Puts labels into the register: cislo, ccislo and carkod all get the same number. Stamped
    // rows get a print time earlier than kNow; unstamped ones leave tisk null.
    void printed(db::Db& d, const QStringList& numbers, bool stamped = true) {
        for (const auto& n : numbers)
            d.exec(QStringLiteral(
                       "insert into nnavesky_tisk (typ, cislo, ccislo, carkod, tisk, stredisko) values "
                       "('osivo', ?, ?, ?, ?, '0')"),
                   {n, n, n, stamped ? QVariant(QStringLiteral("2026-12-01 10:00:00")) : QVariant()});
    }
    // Reads the column aliased "n", so every query passed in must name its count "n".
    qint64 count(db::Db& d, const QString& sql) { return d.query(sql).integer(QStringLiteral("n")); }
};
} // namespace

class TestNumberSeries : public QObject {
    Q_OBJECT

private slots:
    // pad fills to twelve digits with leading zeros; for example 12340000001 has eleven digits and
    // gains one zero, and 123456789 gains three.
    void pureRules_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12 digits") << 612340000152LL << "612340000152";
        QTest::newRow("11 digits gain a zero") << 12340000001LL << "012340000001";
        QTest::newRow("9 digits") << 123456789LL << "000123456789";
    }
    void pureRules() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(NumberSeries::pad(value), text);
        // Year 2026 gives digit 6, "CZ1234" gives 1234 and branch "3" closes it: 612343.
        QCOMPARE(NumberSeries::makePrefix(QDate(2026, 1, 1), QStringLiteral("CZ1234"), QStringLiteral("3")),
                 QStringLiteral("612343"));
        // For year 2030 the year digit is 0; the two-character code "77" stays two characters, so
        // the prefix is only four long.
        QCOMPARE(NumberSeries::makePrefix(QDate(2030, 1, 1), QStringLiteral("77"), QStringLiteral("0")),
                 QStringLiteral("0770"));
        // A string that is not wholly a number reads as 0 rather than as its leading digits.
        QCOMPARE(NumberSeries::toNumber(QStringLiteral("12a")), 0);
    }

    // Next free numbers: an empty register starts the series; the local register wins when ahead.
    void nextFree() {
        World w;
        auto s = w.series();
        QCOMPARE(s.prefix(), kPrefix);
        // With no rows, either register starts the series at serial 000001.
        QCOMPARE(s.nextFree(*w.main, kPrefix), kPrefix + "000001");
        QCOMPARE(s.nextFree(*w.local, kPrefix), kPrefix + "000001");
        // The row 612350000999 belongs to another prefix and must not raise this series.
        w.printed(*w.main, {kPrefix + "000151", kPrefix + "000152", "612350000999"});
        // The highest serial on the server is 152, so the next free one is 153.
        QCOMPARE(s.combinedNextFree(kPrefix), kPrefix + "000153");
        w.printed(*w.local, {kPrefix + "000160"});
        // The local register at 160 is ahead of the server at 152, so the combined answer follows
        // it: 161.
        QCOMPARE(s.combinedNextFree(kPrefix), kPrefix + "000161");
    }

    // The stored next number agrees with the server: no question. It disagrees: the operator
    // picks one; the register keeps every printed row whatever is picked, and a number with
    // printed labels from it on cannot be kept.
    void settlement_data() {
        // In every row the workstation stores 151, while the server's next free number is 156
        // after rows 150 to 155. The answer is the index of the pressed button; when 151-152 are
        // printed, the button that keeps 151 is missing, so the indices shift by one.
        QTest::addColumn<bool>("printedAbove"); // labels 151-152 printed, or not
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("rows");    // rows left in the register
        QTest::addColumn<int>("stamped"); // rows stamped with the settlement time
        QTest::addColumn<int>("saved");   // rows in the backup table
        // Keeping 151 removes the five rows 151-155 from the register and saves them in the
        // deletion backup; taking 156 keeps them and stamps all five with the settlement time.
        QTest::newRow("unprinted above, keep the workstation's")
            << false << 0 << kPrefix + "000151" << 1 << 0 << 5;
        QTest::newRow("unprinted above, take the server's")
            << false << 1 << kPrefix + "000156" << 6 << 5 << 5;
        // saved = -1 means that storno creates no backup table, so none is checked.
        QTest::newRow("unprinted above, storno") << false << 2 << QString() << 6 << 0 << -1;
        // Only 153-155 are unstamped, so only three rows get the settlement stamp and go into the
        // backup.
        QTest::newRow("printed above, take the server's") << true << 0 << kPrefix + "000156" << 6 << 3 << 3;
        QTest::newRow("printed above, storno") << true << 1 << QString() << 6 << 0 << -1;
    }
    void settlement() {
        QFETCH(bool, printedAbove);
        QFETCH(int, answer);
        QFETCH(QString, result);
        QFETCH(int, rows);
        QFETCH(int, stamped);
        QFETCH(int, saved);
        World w;
        const QString key = NumberSeries::storeKey(kPrefix);
        w.printed(*w.main, {kPrefix + "000150"});
        db::KeyValueStore(*w.local).write(key, kPrefix + "000151");
        // The server's next free number is 151, matching the stored one, so no question is shown.
        QCOMPARE(w.series().readStored(key), kPrefix + "000151");
        QVERIFY(w.op.shown.isEmpty());

        // These rows move the server's next free number to 156 and cause the disagreement.
        w.printed(*w.main, {kPrefix + "000151", kPrefix + "000152"}, printedAbove);
        w.printed(*w.main, {kPrefix + "000153", kPrefix + "000154", kPrefix + "000155"}, false);
        w.op.answers.enqueue(answer);
        // The picked number is returned; storno returns an empty string.
        QCOMPARE(w.series().readStored(key), result);
        QCOMPARE(w.op.shown.first().text,
                 printedAbove
                     ? QStringLiteral("POZOR - nesouhlas čísla návěsky!\rServer: 612340000156\rAplikace: "
                                      "612340000151\rČíslo aplikace nelze ponechat: od něj dál jsou již "
                                      "vytištěné návěsky.\rVyberte správné číslo první návěsky!")
                     : QStringLiteral("POZOR - nesouhlas čísla návěsky!\rServer: 612340000156\rAplikace: "
                                      "612340000151\rVyberte správné číslo první návěsky!"));
        // The buttons show each number as "...." followed by its last six digits.
        const QStringList buttons = printedAbove ? QStringList{"....000156", "storno"}
                                                 : QStringList{"....000151", "....000156", "storno"};
        QCOMPARE(w.op.shown.first().buttons, buttons);
        const auto n = [&](const QString& sql) { return w.count(*w.main, sql); };
        QCOMPARE(n("select count(*) as n from nnavesky_tisk"), rows);
        QCOMPARE(n("select count(*) as n from nnavesky_tisk where tisk = '2026-12-13 09:30:15'"), stamped);
        // Rows printed before the settlement keep their own print time: only 150, or 150-152 when
        // printedAbove.
        QCOMPARE(n("select count(*) as n from nnavesky_tisk where tisk is not null and tisk <> "
                   "'2026-12-13 09:30:15'"),
                 printedAbove ? 3 : 1);
        // The backup table is named after the settlement time: oprava_cn_smaz when 151 is kept
        // (the rows are deleted), oprava_cn_davka when the server's number is taken.
        if (saved >= 0) {
            const bool kept = result == kPrefix + "000151";
            QCOMPARE(n(QStringLiteral("select count(*) as n from %1_20261213093015")
                           .arg(kept ? "oprava_cn_smaz" : "oprava_cn_davka")),
                     saved);
            // No mixture rows were written, so the mixture backup exists but is empty.
            if (kept)
                QCOMPARE(n("select count(*) as n from oprava_cn_smaz_smes_20261213093015"), 0);
        }
        // Only taking the server's number rewrites the stored value; keeping it or storno leaves
        // 151.
        QCOMPARE(db::KeyValueStore(*w.local).read(key),
                 result == kPrefix + "000156" ? result : kPrefix + "000151");
        // After a print there is no settlement.
        QCOMPARE(w.series().readStored(key, true), db::KeyValueStore(*w.local).read(key));
    }

    // An empty series on the server shows the server number with its prefix.
    void settlementOfAnEmptySeries() {
        World w;
        const QString key = NumberSeries::storeKey(kPrefix);
        // The server register has no row of this series, so its number is the first serial,
        // 000001, with the prefix in front.
        db::KeyValueStore(*w.local).write(key, kPrefix + "000006");
        w.op.answers.enqueue(0);
        QCOMPARE(w.series().readStored(key), kPrefix + "000006");
        QVERIFY2(w.op.shown.first().text.contains("Server: 612340000001\r"),
                 qPrintable(w.op.shown.first().text));
        // The workstation's number comes first and the server's second, so answer 0 keeps 000006.
        QCOMPARE(w.op.shown.first().buttons, (QStringList{"....000006", "....000001", "storno"}));
    }

    // Initialise only an absent stored number; advance only forwards.
    void storedNumberLifecycle() {
        World w;
        auto s = w.series();
        const QString key = NumberSeries::storeKey(kPrefix);
        w.printed(*w.main, {kPrefix + "000010"});
        // Server highest is 10 and nothing is stored yet, so 11 is written.
        s.initialiseStored(kPrefix);
        QCOMPARE(db::KeyValueStore(*w.local).read(key), kPrefix + "000011");
        w.printed(*w.main, {kPrefix + "000011", kPrefix + "000012"});
        // After 11 and 12 are printed, the stored value moves on to 13.
        s.advanceStored(kPrefix);
        QCOMPARE(db::KeyValueStore(*w.local).read(key), kPrefix + "000013");
        db::KeyValueStore(*w.local).write(key, kPrefix + "000900");
        // The stored 900 is ahead of the server's 13, so advancing leaves it where it is.
        s.advanceStored(kPrefix);
        w.op.answers.enqueue(2); // the disagreement is asked about; "storno" writes nothing
        s.initialiseStored(kPrefix);
        // A stored value is already present, so initialising does not overwrite it.
        QCOMPARE(db::KeyValueStore(*w.local).read(key), kPrefix + "000900");
    }

    void fillOrExpand_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        // Offline with an empty local register: an empty field gets the first serial.
        QTest::newRow("empty, nothing stored") << "" << true << kPrefix + "000001";
        // Up to six digits are taken as a serial: the prefix goes in front and zeros pad it to
        // six.
        QTest::newRow("three-digit serial") << "151" << true << kPrefix + "000151";
        // Surrounding spaces are trimmed before the serial is padded.
        QTest::newRow("padded serial") << " 42 " << true << kPrefix + "000042";
        // Twelve characters are taken as a full number, even with another year digit.
        QTest::newRow("twelve characters kept") << "512340000007" << true << "512340000007";
        // Thirteen characters fail the length check, and the field is cleared.
        QTest::newRow("too long") << "6123400001511" << false << "";
    }
    void fillOrExpand() {
        QFETCH(QString, field);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        // Offline, so only the local register and settings are used.
        World w(core::ConnectionState::Offline);
        QCOMPARE(w.series().fillOrExpand(field), ok);
        QCOMPARE(field, after);
        QCOMPARE(w.op.texts("message"), ok ? QStringList{} : QStringList{"Chyba čísla návěsky - délka!"});
    }

    void checkFirstNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // With 151 and 152 printed, the first free number is 153.
        QTest::newRow("next free") << kPrefix + "000153" << true << -1 << true << "";
        QTest::newRow("empty gets the next free") << "" << true << -1 << true << "";
        // 155 skips 153 and 154; strict numbering refuses it outright, while non-strict asks with
        // continue (0) or storno (1).
        QTest::newRow("two above, strict") << kPrefix + "000155" << true << -1 << false
                                           << "Chyba čísla návěsky, nebo číslo vyšší než první volné!";
        QTest::newRow("two above, /PCN_NE, pokračovat") << kPrefix + "000155" << false << 0 << true << "";
        QTest::newRow("two above, /PCN_NE, storno") << kPrefix + "000155" << false << 1 << false << "";
        QTest::newRow("already printed")
            << kPrefix + "000152" << true << -1 << false << "POZOR - možné číslo již tištěné návěsky!";
        // A six-digit serial is expanded to kPrefix + 000153 before the check.
        QTest::newRow("own serial of six digits") << "000153" << true << -1 << true << "";
        // Eight characters are neither a serial of up to six digits nor a full twelve-digit
        // number.
        QTest::newRow("eight characters") << "61234000" << true << -1 << false << "Chyba čísla návěsky!";
    }
    void checkFirstNumber() {
        QFETCH(QString, field);
        QFETCH(bool, strict);
        QFETCH(int, answer);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        World w;
        w.state.strictNumbering = strict;
        w.printed(*w.main, {kPrefix + "000151", kPrefix + "000152"});
        if (answer >= 0)
            w.op.answers.enqueue(answer);
        QCOMPARE(w.series().checkFirstNumber(field, true), ok);
        QCOMPARE(w.op.texts("message"), message.isEmpty() ? QStringList{} : QStringList{message});
        // Each queued answer must be used up, so a row with an answer expects exactly one
        // question.
        QCOMPARE(w.op.answers.size(), 0);
    }

    // A new series and the fallback offline mode tell the operator and go on.
    void checkFirstNumberNotices() {
        {
            World w;
            // The register is empty and the field holds the first serial, so the operator is told
            // that a new series begins.
            QString field = kPrefix + "000001";
            QVERIFY(w.series().checkFirstNumber(field, true));
            QCOMPARE(w.op.texts("message"),
                     QStringList{"Číslo návěsky: 612340000001 bude první číslo nové řady tisku!"});
        }
        // In fallback offline mode a number is accepted with a warning, since it cannot be checked
        // against the server.
        World w(core::ConnectionState::FallbackOffline);
        QString field = kPrefix + "000009";
        QVERIFY(w.series().checkFirstNumber(field, true));
        QCOMPARE(w.op.texts("message"),
                 QStringList{"POZOR - nouzový režim OFFLINE!\rOvěřte správnost čísla první návěsky!"});
    }

    // Without a 4-character applicant code no label number can be built: refused, not padded.
    void applicantCodeMissing() {
        World w(core::ConnectionState::Offline);
        // Offline reads its settings from the local database, so the code is cleared there.
        w.local->exec(QStringLiteral("update nnavesky_nast set regcislo = '' where pc = '00'"));
        QString field;
        QVERIFY(!w.series().fillOrExpand(field));
        QCOMPARE(w.op.texts("message"),
                 QStringList{"Chybí registrační číslo (CCCC) v nastavení - číslo návěsky nelze sestavit!\r"
                             "Vyplňte \"Reg.číslo (CCCC)\" (nabídka Servis - Nastavení pro aplikaci)."});
        // The field is left empty, not filled with a partial number.
        QVERIFY(field.isEmpty());
    }

    // A register of a large producer: the lookups read a range of an index, on both engines.
    void lookupsUseTheIndex() {
        World w;
        // The MariaDB register has an index named ccislo.
        QVERIFY(!w.main->query("show index from nnavesky_tisk where key_name = 'ccislo'").empty());
        // Enough rows of other series that a scan would cost more than the index.
        w.main->exec("insert into nnavesky_tisk (ccislo, cislo) values ('512340000001', 512340000001)");
        // One row of series 512340, then ten passes that each copy every row with a new serial,
        // doubling the table to 1024 rows, none of them in kPrefix.
        for (int i = 0; i < 10; ++i)
            w.main->exec("insert into nnavesky_tisk (ccislo, cislo) select concat(left(ccislo, 6), "
                         "lpad(id + 1000 * " +
                         QString::number(i + 1) +
                         ", 6, '0')), cislo + id + "
                         "1000 * " +
                         QString::number(i + 1) + " from nnavesky_tisk");
        // Refreshes the statistics so the planner sees the real table size.
        w.main->exec("analyze table nnavesky_tisk");
        db::Db& local = *w.local;
        local.exec("insert into nnavesky_tisk (ccislo, cislo) values ('512340000001', 512340000001)");
        // seriesUsedLookup takes the prefix without its year digit ("12340").
        const NumberSeries::Lookup lookups[] = {NumberSeries::nextFreeLookup(kPrefix),
                                                NumberSeries::seriesUsedLookup(kPrefix.mid(1)),
                                                NumberSeries::serverNumberLookup(kPrefix)};
        for (const auto& l : lookups) {
            // MariaDB reports the chosen index in the column "key" and notes in "Extra".
            db::Query plan = w.main->query("explain " + l.sql, l.values);
            const QString key = plan.text("key");
            // (MIN/MAX read straight from the index reports no key.)
            QVERIFY2(key == "ccislo" || key == "cislo" || plan.text("Extra").contains("min/max"),
                     qPrintable(l.sql + " -> " + plan.text("type") + " " + key + " " + plan.text("Extra")));
            QStringList steps;
            // SQLite reports one row per plan step, and each row's "detail" names the index it
            // uses.
            for (db::Query p = local.query("explain query plan " + l.sql, l.values); !p.eof(); p.next())
                steps << p.text("detail");
            QVERIFY2(steps.join(' ').contains("USING COVERING INDEX") ||
                         steps.join(' ').contains("USING INDEX"),
                     qPrintable(l.sql + " -> " + steps.join(" | ")));
        }
    }

    // Without own numbering the counter is year, branch and a running number.
    void nextCounter() {
        // The same rules hold on the server when online and on the local database when offline.
        for (auto cs : {core::ConnectionState::Online, core::ConnectionState::Offline}) {
            World w(cs);
            db::Db& d = cs == core::ConnectionState::Online ? *w.main : *w.local;
            // Year "26", branch "0" and running number 00001.
            QCOMPARE(w.series().nextCounter(QStringLiteral("0")), 2600001LL);
            // 2500077 is from another year and 2610003 from another branch, so the highest in 26/0
            // is 41.
            w.printed(d, {QStringLiteral("2600041"), QStringLiteral("2500077"), QStringLiteral("2610003")});
            QCOMPARE(w.series().nextCounter(QStringLiteral("0")), 2600042LL);
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberSeries)
#include "TestNumberSeries.moc"
