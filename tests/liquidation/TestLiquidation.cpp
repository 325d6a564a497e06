// Liquidation records and generated liquidation rows on both engines, the finalization
// order online, and the monthly list into its PDF and the mail hand-off (a recording
// stand-in for xdg-email first on PATH: the mail client is outside this machine).

#include "Workplace.h"
#include "core/ColumnValue.h"
#include "core/IniFile.h"
#include "liquidation/Finalization.h"
#include "liquidation/LiquidationGeneration.h"
#include "liquidation/LiquidationRecord.h"
#include "liquidation/MonthlyList.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace vuzuda;
using liquidation::LiquidationRecord;

namespace {

// Batches A and B fall on one day, an hour apart, and C on the next day. The liquidation checks
// use these gaps to tell the batches apart.
const QDateTime kBatchA(QDate(2024, 2, 5), QTime(8, 0, 0));
const QDateTime kBatchB(QDate(2024, 2, 5), QTime(9, 0, 0));
const QDateTime kBatchC(QDate(2024, 2, 6), QTime(10, 0, 0));

// The same layout the register reads back in text, so stamps compare directly with query output.
QString stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

struct World : test::Workplace {
    // Online means a MariaDB workplace with the current shared database. Offline means SQLite with
    // no shared database. Both use workstation "00".
    explicit World(bool online)
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     QStringLiteral("00"), QStringLiteral("lq"), online ? Shared::Current : Shared::None}) {
        // Every World starts with own numbering off. suiDBEdit5_Text is set to "0" for every test.
        ownNumbering(false);
        ini().write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit5_Text"), QStringLiteral("0"));
    }
    void ownNumbering(bool on) {
        // The flag is stored as the text "True" or "False".
        ini().write(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox1_Checked"),
                    on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // count register rows from first on, one batch printed at tisk.
    void batch(qint64 first, int count, const QDateTime& tisk, const QString& branch = QStringLiteral("0"),
               const QString& partie = QStringLiteral("24-0123-45678-01"), int width = 0) {
        QStringList tuples;
        QVariantList values;
        for (int i = 0; i < count; ++i) {
            tuples << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const QString number = QStringLiteral("%1").arg(first + i, width, 10, QLatin1Char('0'));
            values << QStringLiteral("osivo") << number << number.toLongLong() << stamp(tisk) << count
                   << QStringLiteral("Pšenice setá ozimá") << QStringLiteral("Bohemia") << partie << branch;
        }
        db().exec(QStringLiteral(
                      "insert into nnavesky_tisk (typ, ccislo, cislo, tisk, pocet, druh1, odruda, partie, "
                      "stredisko) values ") +
                      tuples.join(QStringLiteral(", ")),
                  values);
    }
    // Every field of every row comes back as text, which lets whole tables be compared as string
    // lists.
    QList<QStringList> rows(const QString& sql) {
        QList<QStringList> out;
        for (db::Query q = db().query(sql); !q.eof(); q.next()) {
            QStringList row;
            for (const QString& f : q.fields())
                row << q.text(f);
            out << row;
        }
        return out;
    }
};

// The suffix starts with a space because it is appended directly to the message naming the label.
const QString kCannot = QStringLiteral(" Nelze pokračovat v generaci likvidace!");

// A program on PATH that records its arguments (NUL-separated) and exits with code.
struct MailStandIn {
    // The script writes each argument followed by a NUL to the args file. With a nonzero code it
    // writes two stderr lines and exits with that code. Its directory goes first on PATH, so it is
    // found before any installed xdg-email.
    explicit MailStandIn(int code = 0) {
        const QString script = dir.filePath(QStringLiteral("xdg-email"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // Failing as xdg-email does without a client: the helpers tried, then its reason.
        f.write(QStringLiteral(
                    "#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\n"
                    "[ %2 -eq 0 ] || printf 'lynx: not found\\nxdg-email: no method available\\n' >&2\n"
                    "exit %2\n")
                    .arg(dir.filePath(QStringLiteral("args")))
                    .arg(code)
                    .toUtf8());
        f.close();
        // The execute bit is needed for a PATH lookup to run the script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8() + ':' + oldPath);
    }
    // Restoring PATH keeps later tests from picking up the script after its directory is gone.
    ~MailStandIn() { qputenv("PATH", oldPath); }
    QStringList arguments() const {
        QFile f(dir.filePath(QStringLiteral("args")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each argument ends in a NUL, so the split leaves one empty element after the last, and
        // that element is removed. If the script never ran there is no file, and the result is an
        // empty list.
        QStringList out = QString::fromUtf8(f.readAll()).split(QChar(u'\0'));
        out.removeLast();
        return out;
    }
    QTemporaryDir dir;
    QByteArray oldPath;
};

// Starts the program and waits up to a minute. Only standard output is returned, so a program that
// failed yields an empty or partial text.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestLiquidation : public QObject {
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void reasonStoredAsTyped_data() { engines(); }
    void reasonStoredAsTyped();
    void ownNumbersKeepTheirWidth_data() { engines(); }
    void ownNumbersKeepTheirWidth();
    void generationChecks_data();
    void generationChecks();
    void generationFillsGaps_data() { engines(); }
    void generationFillsGaps();
    void lotKey_data();
    void lotKey();
    void finalizationOrder();
    void period_data();
    void period();
    void monthlyList_data() { engines(); }
    void monthlyList();
    void monthlyListWithoutMail_data();
    void monthlyListWithoutMail();

private:
    // Every _data function that calls this runs its test once on MariaDB and once on SQLite.
    static void engines() {
        QTest::addColumn<bool>("online");
        QTest::newRow("MariaDB") << true;
        QTest::newRow("SQLite") << false;
    }
};

// Batches: A 100001-100600, B 100601-100610, C 100611-100615 with 100613 liquidated.
void TestLiquidation::checks_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // An empty message means check() must return true and show nothing.
    QTest::addColumn<QString>("message"); // empty: passes
    const QString r = QStringLiteral("poškozené");
    for (const bool online : {true, false}) {
        const char* e = online ? "MariaDB: " : "SQLite: ";
        // The helper prefixes each row name with the engine and fills the online column, so both
        // engines get the same cases.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QString::fromLatin1(e) + name)) << online;
        };
        row("no reason") << false << QString() << "100001"
                         << "100002"
                         << "Vyplňte všechny údaje!";
        // Five digits fails the length check while six digits passes. The length is checked before
        // the numbers are parsed.
        row("five digits") << false << r << "10001"
                           << "100002"
                           << "Chyba délky čísla návěsky!";
        row("nine digits") << false << r << "100001"
                           << "100000002"
                           << "Chyba délky čísla návěsky!";
        // With own numbering a ten-digit first number is also rejected.
        row("own numbering, ten digits") << true << r << "1000000001"
                                         << "100000000002"
                                         << "Chyba délky čísla návěsky!";
        // "10000x" has six characters, so it passes the length check and fails as a number.
        row("first not a number") << false << r << "10000x"
                                  << "100002"
                                  << "Chyba číslo návěsky od!";
        // An all-zero first number is rejected as if it were not a number.
        row("first zero") << false << r << "000000"
                          << "100002"
                          << "Chyba číslo návěsky od!";
        // The embedded space makes "1 0002" six characters that are not a number.
        row("last not a number") << false << r << "100001"
                                 << "1 0002"
                                 << "Chyba číslo návěsky do!";
        row("last below first") << false << r << "100005"
                                << "100004"
                                << "Chyba od - do návěsek!";
        // The limit is inclusive: 100001 to 100500 is 500 labels and passes, while 100501 makes
        // 501 and fails.
        row("500 labels") << false << r << "100001"
                          << "100500" << QString();
        row("501 labels") << false << r << "100001"
                          << "100501"
                          << "Maximálně 500 návěsek v jedné likvidaci!";
        row("one label") << false << r << "100007"
                         << "100007" << QString();
        // 100598 to 100603 crosses from batch A into batch B. The message names 100601, the first
        // label of the other batch.
        row("into the next batch") << false << r << "100598"
                                   << "100603"
                                   << "Návěska 100601 v jiné dávce tisku!" + kCannot;
        row("never printed") << false << r << "999990"
                             << "999991"
                             << "Návěska 999990 nenalezena mezi tištěnými!" + kCannot;
        // 100613 is marked liquidated below, so the range 100611 to 100615 is refused at that
        // label.
        row("already liquidated") << false << r << "100611"
                                  << "100615"
                                  << "Návěska 100613 již v likvidaci!" + kCannot;
    }
}

void TestLiquidation::checks() {
    QFETCH(bool, online);
    QFETCH(bool, own);
    QFETCH(QString, reason);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, message);
    World w(online);
    w.ownNumbering(own);
    w.batch(100001, 600, kBatchA);
    w.batch(100601, 10, kBatchB);
    w.batch(100611, 5, kBatchC);
    // Writing kLiquidated into odruda is what marks a label as liquidated.
    w.db().exec(QStringLiteral("update nnavesky_tisk set odruda = ? where ccislo = ?"),
                {LiquidationRecord::kLiquidated, QStringLiteral("100613")});

    // check() returns true exactly when the case expects no message. Otherwise the one message is
    // shown with the stop icon.
    QCOMPARE(LiquidationRecord(*w.session).check(reason, first, last), message.isEmpty());
    QCOMPARE(w.op.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(w.op.shown.first().icon, core::Icon::Stop);
}

// Whatever the reason holds reaches the register as typed, and only the range changes.
void TestLiquidation::reasonStoredAsTyped() {
    QFETCH(bool, online);
    World w(online);
    w.batch(100001, 10, kBatchA);
    w.batch(100011, 5, kBatchB);
    const QString all = QStringLiteral("select * from nnavesky_tisk order by ccislo");
    const QList<QStringList> before = w.rows(all);
    // The reason contains quotes, a semicolon, a backslash, a comment marker, percent signs, CR/LF
    // and non-ASCII letters. It must be stored byte for byte.
    const QString reason =
        QStringLiteral("O'Brien \"roztrženo\"; drop table nnavesky_tisk; \\ -- %posledni%\r\ndruhý řádek\n");

    QVERIFY(LiquidationRecord(*w.session).check(reason, QStringLiteral("100004"), QStringLiteral("100006")));
    // record() returns the number of labels changed, and 100004 to 100006 is 3.
    QCOMPARE(LiquidationRecord(*w.session).record(reason, QStringLiteral("100004"), QStringLiteral("100006")),
             3);

    const QList<QStringList> after = w.rows(all);
    QCOMPARE(after.size(), before.size());
    const QList<QStringList> changed =
        w.rows(QStringLiteral("select ccislo, odruda, text_jt, tisk, pocet from nnavesky_tisk where text_jt "
                              "<> '' order by ccislo"));
    const QString liquidated = LiquidationRecord::kLiquidated;
    // All three rows share one tisk, taken from the first row, and pocet stays at batch A's size
    // of 10.
    QCOMPARE(changed, (QList<QStringList>{{"100004", liquidated, reason, changed.value(0).value(3), "10"},
                                          {"100005", liquidated, reason, changed.value(0).value(3), "10"},
                                          {"100006", liquidated, reason, changed.value(0).value(3), "10"}}));
    // The print time is unchanged, still that of batch A.
    QCOMPARE(core::ColumnValue::dateTime(changed.first().at(3)), kBatchA);
    // In ccislo order, indexes 3 to 5 are 100004 to 100006. Every other row must be identical to
    // before.
    for (int i = 0; i < before.size(); ++i)
        if (i < 3 || i > 5)
            QCOMPARE(after[i], before[i]);
    // Liquidated once, the range is refused the next time.
    QVERIFY(!LiquidationRecord(*w.session)
                 .check(QStringLiteral("znovu"), QStringLiteral("100006"), QStringLiteral("100006")));
    QCOMPARE(w.op.texts().last(), "Návěska 100006 již v likvidaci!" + kCannot);
}

// With own numbering the register holds 12 digits; a number beginning with 0 typed
// without it (11 characters) is found and liquidated.
void TestLiquidation::ownNumbersKeepTheirWidth() {
    QFETCH(bool, online);
    World w(online);
    w.ownNumbering(true);
    // The five labels are stored twelve digits wide with a leading zero, as own numbering keeps
    // them.
    w.batch(12340000001, 5, kBatchA, QStringLiteral("0"), QString(), 12);
    // The first number is typed as 11 characters without the leading zero and the last as 12 with
    // it. Both must find the stored labels.
    const QString first = QStringLiteral("12340000002");
    const QString last = QStringLiteral("012340000003");
    QVERIFY(LiquidationRecord(*w.session).check(QStringLiteral("x"), first, last));
    QCOMPARE(LiquidationRecord(*w.session).record(QStringLiteral("x"), first, last), 2);
    // The liquidated labels keep their twelve-digit form in the register.
    QCOMPARE(w.rows(QStringLiteral("select ccislo from nnavesky_tisk where odruda = 'likvidace návěsky' "
                                   "order by ccislo")),
             (QList<QStringList>{{"012340000002"}, {"012340000003"}}));
}

void TestLiquidation::generationChecks_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("message");
    // Seven digits pass. Five, and twelve, fail the length check.
    QTest::newRow("passes") << "2500100"
                            << "2500112" << QString();
    QTest::newRow("five digits") << "25001"
                                 << "2500112"
                                 << "Chyba délky čísla návěsky!";
    QTest::newRow("twelve digits") << "2500100"
                                   << "612340000001"
                                   << "Chyba délky čísla návěsky!";
    QTest::newRow("first zero") << "0000000"
                                << "2500112"
                                << "Chyba číslo návěsky od!";
    QTest::newRow("last not a number") << "2500100"
                                       << "25001x2"
                                       << "Chyba číslo návěsky do!";
    QTest::newRow("last below first") << "2500112"
                                      << "2500100"
                                      << "Chyba od - do návěsek!";
}

void TestLiquidation::generationChecks() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, message);
    World w(false);
    // Generation checks run offline only, with an empty register, so they test the typed range
    // alone.
    QCOMPARE(liquidation::LiquidationGeneration(*w.session).check(first, last), message.isEmpty());
    QCOMPARE(w.op.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

// 100-112 with 105-107 and 110 never printed: two liquidation batches, a second apart.
void TestLiquidation::generationFillsGaps() {
    QFETCH(bool, online);
    World w(online);
    // Printed labels are 2500100 to 2500104, 2500108 to 2500109 and 2500111 to 2500112. In the
    // range 2500100 to 2500112 that leaves 105, 106, 107 and 110 missing.
    w.batch(2500100, 5, kBatchA);
    w.batch(2500108, 2, kBatchB);
    w.batch(2500111, 2, kBatchC);
    // Another branch's labels with the same numbers do not count as printed here.
    w.batch(2500105, 1, kBatchC, QStringLiteral("1"));
    const QDateTime now(QDate(2024, 3, 1), QTime(12, 0, 59));
    liquidation::LiquidationGeneration g(*w.session);

    // run() returns the number of generated rows, here 4.
    QCOMPARE(g.run(QStringLiteral("2500100"), QStringLiteral("2500112"), now), 4);
    const QString t = stamp(now);
    const QString t1 = stamp(now.addSecs(1));
    QList<QStringList> made;
    for (db::Query q =
             w.db().query(QStringLiteral("select typ, ccislo, druh1, odruda, tisk, pocet, stredisko from "
                                         "nnavesky_tisk where typ = 'odpis' order by ccislo"));
         !q.eof(); q.next())
        made << QStringList{q.text(QStringLiteral("typ")),
                            q.text(QStringLiteral("ccislo")),
                            q.text(QStringLiteral("druh1")),
                            q.text(QStringLiteral("odruda")),
                            stamp(q.dateTime(QStringLiteral("tisk"))),
                            q.text(QStringLiteral("pocet")),
                            q.text(QStringLiteral("stredisko"))};
    const QString l = LiquidationRecord::kLiquidated;
    // Each gap becomes its own batch of odpis rows. The first gap gets now and pocet 3, the second
    // gets now plus one second and pocet 1, and all rows go to branch "0".
    QCOMPARE(made, (QList<QStringList>{{"odpis", "2500105", "chyba tisku", l, t, "3", "0"},
                                       {"odpis", "2500106", "chyba tisku", l, t, "3", "0"},
                                       {"odpis", "2500107", "chyba tisku", l, t, "3", "0"},
                                       {"odpis", "2500110", "chyba tisku", l, t1, "1", "0"}}));
    // A successful run shows no message and leaves the progress display hidden.
    QVERIFY(w.op.texts(QStringLiteral("message")).isEmpty());
    QVERIFY(!w.op.progressVisible);
    // The work table stays until the next generation.
    QVERIFY(w.db().hasTable(QStringLiteral("_occ")));

    // With every gap filled, a second run generates nothing and says so.
    QCOMPARE(g.run(QStringLiteral("2500100"), QStringLiteral("2500112"), now.addSecs(60)), 0);
    QCOMPARE(w.op.texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Žádná chybějící čísla návěsek!")});
    // 14 rows: the 10 printed labels, including the other branch's, plus the 4 generated ones.
    QCOMPARE(w.rows(QStringLiteral("select count(*) from nnavesky_tisk")), (QList<QStringList>{{"14"}}));
}

void TestLiquidation::lotKey_data() {
    QTest::addColumn<QString>("partie");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("enterprise");
    // The key is built from the year, the third group and "00", and the enterprise is the second
    // group. A one-digit year gets a leading 1, and an empty lot gives "100" with an empty
    // enterprise.
    QTest::newRow("whole") << "24-0123-45678-01"
                           << "244567800"
                           << "0123";
    QTest::newRow("one-digit year") << "5-0123-45678-01"
                                    << "154567800"
                                    << "0123";
    QTest::newRow("empty") << ""
                           << "100"
                           << "";
}

void TestLiquidation::lotKey() {
    QFETCH(QString, partie);
    QFETCH(QString, key);
    QFETCH(QString, enterprise);
    const auto k = liquidation::Finalization::lotKey(partie);
    QCOMPARE(k.partie, key);
    QCOMPARE(k.podnik, enterprise);
}

// Two batches at one second in two branches: the order is of this branch's batch, with the
// company of its lot; a lot not in `pp` gives ", ".
void TestLiquidation::finalizationOrder() {
    World w(true);
    // The maker tables supply pp, which receives one company for enterprise 0123 and lot key
    // 244567800.
    w.shared->load(test::sourceDir() + QStringLiteral("/data/demo/maker_tables_mysql.sql"));
    w.db().exec(QStringLiteral("insert into pp (podnik, partie, ico, nazevpodni) values (?, ?, ?, ?)"),
                {QStringLiteral("0123"), QStringLiteral("244567800"), QStringLiteral("12345678"),
                 QStringLiteral("Osiva Žďár, s.r.o.")});
    w.batch(100001, 5, kBatchA, QStringLiteral("0"), QStringLiteral("24-0123-45678-01"));
    // Branch 1 prints a batch at the same second as batch A, under another lot. It must not appear
    // in branch 0's order.
    w.batch(200001, 7, kBatchA, QStringLiteral("1"), QStringLiteral("24-0999-45678-01"));
    w.batch(100006, 3, kBatchB, QStringLiteral("0"), QStringLiteral("24-0999-45678-01"));

    report::Report r;
    liquidation::Finalization f(*w.session);
    QVERIFY(f.prepare(r, kBatchA));
    // icon holds the company number and name in single quotes, looked up through the lot key of
    // batch A's lot.
    QCOMPARE(r.variable(QStringLiteral("icon")), QStringLiteral("'12345678, Osiva Žďár, s.r.o.'"));
    const auto rows = r.boundDataSet(liquidation::Finalization::kDataSet);
    QCOMPARE(rows->rows.size(), 1);
    // One row holding this branch's lowest and highest number. Branch 1's 200001 to 200007 are
    // excluded.
    QCOMPARE(rows->value(0, QStringLiteral("minc")).toString(), QStringLiteral("100001"));
    QCOMPARE(rows->value(0, QStringLiteral("maxc")).toString(), QStringLiteral("100005"));
    QVERIFY(!r.prepared().isEmpty());

    QVERIFY(f.prepare(r, kBatchB));
    // Batch B's lot has no pp row, so icon is the quoted separator alone.
    QCOMPARE(r.variable(QStringLiteral("icon")), QStringLiteral("', '"));

    // Without its template the order says why instead of preparing nothing.
    QVERIFY(QFile::remove(w.session->path(QStringLiteral("finalizace.fr3"))));
    report::Report missing;
    QVERIFY(!f.prepare(missing, kBatchA));
    QVERIFY(!missing.errorText().isEmpty());
}

void TestLiquidation::period_data() {
    // The period is the whole month before today. The file is pdf/yyyy_MM.pdf and the text is
    // MM.yyyy. A leap February ends on the 29th, and January gives December of the previous year.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("month");
    QTest::newRow("1 March of a leap year")
        << QDate(2024, 3, 1) << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "pdf/2024_02.pdf"
        << "02.2024";
    QTest::newRow("January") << QDate(2025, 1, 31) << QDate(2024, 12, 1) << QDate(2024, 12, 31)
                             << "pdf/2024_12.pdf"
                             << "12.2024";
    QTest::newRow("end of May") << QDate(2025, 5, 31) << QDate(2025, 4, 1) << QDate(2025, 4, 30)
                                << "pdf/2025_04.pdf"
                                << "04.2025";
}

void TestLiquidation::period() {
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, file);
    QFETCH(QString, month);
    const auto p = liquidation::MonthlyList::period(today);
    QCOMPARE(p.first, first);
    QCOMPARE(p.last, last);
    QCOMPARE(liquidation::MonthlyList::fileName(p), file);
    QCOMPARE(liquidation::MonthlyList::monthText(p), month);
}

// Run on 1 March 2024: February of every branch into pdf/2024_02.pdf, replacing an older
// file, and the mail with exactly its recipient, subject, body and attachment.
void TestLiquidation::monthlyList() {
    QFETCH(bool, online);
    World w(online);
    // The registration number is stored with its "CZ" prefix. The mail below uses it without that
    // prefix.
    w.db().exec(QStringLiteral("update nnavesky_nast set regcislo = ?, email_ukzuz = ? where pc = ?"),
                {QStringLiteral("CZ0815"), QStringLiteral("navesky@example.cz"), QStringLiteral("00")});
    w.ini().write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit1_Text"), QStringLiteral("Osiva Žďár"));
    // The batches sit at the last second of February, the first second of February in branch 1,
    // the first second of March and the last second of January. Only the first two belong in the
    // list.
    w.batch(700001, 3, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    w.batch(800001, 2, QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0)), QStringLiteral("1"));
    w.batch(900001, 2, QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)));
    w.batch(600001, 2, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    // A stale file of the same name must be overwritten by the run.
    QDir(w.folder.folder()).mkpath(QStringLiteral("pdf"));
    QFile old(w.folder.path(QStringLiteral("pdf/2024_02.pdf")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    MailStandIn mail;
    report::Report r;
    QVERIFY(liquidation::MonthlyList(*w.session).run(r, QDate(2024, 3, 1)));
    // When the mail hand-off works, the operator sees no message.
    QCOMPARE(w.op.texts(), QStringList());

    const QString pdf = QFileInfo(w.folder.path(QStringLiteral("pdf/2024_02.pdf"))).absoluteFilePath();
    // pdftotext with -layout extracts the PDF text, so the test can check which labels and period
    // bounds were printed.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QLatin1String("700001")) && text.contains(QLatin1String("800001")),
             qPrintable(text));
    QVERIFY(text.contains(QLatin1String("29.02.24 23:59")));
    // Both month bounds are inclusive, and the labels just outside them are left out.
    QVERIFY(!text.contains(QLatin1String("900001")) && !text.contains(QLatin1String("600001")));
    QVERIFY(text.contains(QLatin1String("01.02.2024")) && text.contains(QLatin1String("29.02.2024")));
    // pdfinfo shows the Creator and Producer fields written into the PDF.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Doridiz Kobrix\\n"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Doridiz Kobrix\\n"))),
             qPrintable(info));

    // The exact argument list passed to xdg-email: UTF-8 mode, the subject, a body with a double
    // space before the month, the absolute PDF path as attachment, and the named recipient last.
    QCOMPARE(
        mail.arguments(),
        (QStringList{"--utf8", "--subject", "Přehled vydaných návěsek 02.2024 - 0815 Osiva Žďár", "--body",
                     "V příloze pdf Seznam použitých návěsek za období  02.2024\n\n0815 Osiva Žďár",
                     "--attach", pdf, "Doridiz UKZUZ <navesky@example.cz>"}));
}

// No address, or a mail client that cannot take the message: the PDF stays and the
// operator is told where it is.
void TestLiquidation::monthlyListWithoutMail_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // An empty address skips the mail client altogether.
    QTest::newRow("no address")
        << "" << 0
        << "Adresa ÚKZÚZ (Email UKZUZ v nastavení pro aplikaci) není vyplněna, e-mail "
           "nebyl připraven.\rMěsíční seznam je uložen v souboru %1";
    // Exit code 3 makes the script print two stderr lines. The message quotes only the last of
    // them.
    QTest::newRow("client fails")
        << "navesky@example.cz" << 3
        << "Poštovní program nelze spustit (xdg-email: no method available).\rMěsíční seznam je uložen v "
           "souboru %1";
}

void TestLiquidation::monthlyListWithoutMail() {
    QFETCH(QString, address);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    World w(false);
    w.db().exec(QStringLiteral("update nnavesky_nast set email_ukzuz = ?"), {address});
    w.batch(700001, 3, QDateTime(QDate(2024, 2, 10), QTime(10, 0, 0)));
    MailStandIn mail(exitCode);
    report::Report r;
    // run() still returns true when the mail is not sent, because the PDF was written.
    QVERIFY(liquidation::MonthlyList(*w.session).run(r, QDate(2024, 3, 15)));
    const QString pdf = QFileInfo(w.folder.path(QStringLiteral("pdf/2024_02.pdf"))).absoluteFilePath();
    QVERIFY(QFile::exists(pdf));
    // The message uses a CR between its two sentences and ends in the absolute PDF path.
    QCOMPARE(w.op.texts(), QStringList{message.arg(pdf)});
    // The mail client is started exactly when an address is set.
    QCOMPARE(mail.arguments().isEmpty(), address.isEmpty());
}

QTEST_MAIN(TestLiquidation)
#include "TestLiquidation.moc"
