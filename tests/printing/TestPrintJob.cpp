// The label print job end to end on both engines: checks, the batch, the report of the
// batch with the delivered template, and keeping or withdrawing the batch.

#include "CupsPrinters.h"
#include "Workplace.h"
#include "core/IniFile.h"
#include "db/KeyValueStore.h"
#include "db/Session.h"
#include "printing/InstalledPrinters.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"
#include "printing/PrintJob.h"
#include "report/Report.h"
#include "report/ReportObject.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace vuzuda;
using printing::PrintJob;

namespace {

// A workplace with CUPS queues, one "osivo" record in nnavesky and job hooks that write a real
// batch through the number series. Output only prepares the report, so no paper is printed and the
// page count can be checked. count "3" is the batch size; designation is what the job is told the
// active template is.
struct World : test::Workplace {
    test::CupsPrinters printers;
    PrintJob::Hooks hooks;
    PrintJob::Record record;
    QString count = QStringLiteral("3");
    // Stays -1 until the output hook runs, so a test can tell that printing never started.
    int preparedPages = -1;
    QString designation = QStringLiteral("osivo1");
    QDateTime now; // the clock of the number series (empty: the real one)

    explicit World(bool online)
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     QStringLiteral("00"), QStringLiteral("pj")}) {
        // The printer comes from VUZUDA_PDF_PRINTER; initTestCase fails when it is empty. The
        // TForm2 value "1234" is the one the registration check compares the partie against.
        core::IniFile ini(folder.path(QStringLiteral("vuzuda.ini")));
        ini.write("Tiskarna", "Tiskarna2", qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        ini.write("TForm2", "suiCheckBox1_Checked", "True");
        ini.write("TForm2", "suiEdit1_Text", "1234");
        // The job loads the template from the program folder, so the delivered one is copied
        // there; failedPrintWithdraws truncates this copy.
        QFile::copy(test::sourceDir() + "/data/templates/osivo.fr3", folder.path("osivo.fr3"));
        // "CZ1234" for workstation "00" agrees with the record's partie "CZ-1234-00101-25", so the
        // registration check passes unless a test changes the partie.
        db().exec("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'");
        db().exec(
            "insert into nnavesky (typ, druh1, odruda, partie, stredisko, cislo, ccislo, carkod) values "
            "('osivo', 'pšenice ozimá', 'Bohemia', 'CZ-1234-00101-25', '0', NULL, '', '')");
        record = {db().lastInsertId(), "osivo", "pšenice ozimá", "CZ-1234-00101-25"};
        hooks.previewDone = [] { return true; };
        hooks.templateDesignation = [this] { return designation; };
        // Builds the series on the test clock each time the job asks. It validates and then writes
        // a batch of count numbered rows, returning nullopt if either step refuses. leftOffset 20
        // is carried in the batch.
        hooks.printSettings = [this]() -> std::optional<PrintJob::Batch> {
            printing::NumberSeries series(*session, now);
            printing::PrintBatch::Input in;
            in.recordId = record.id;
            in.ownNumbering = true;
            in.count = count;
            if (!printing::PrintBatch::validate(*session, series, in))
                return std::nullopt;
            const auto r = printing::PrintBatch::write(*session, series, in);
            if (!r)
                return std::nullopt;
            PrintJob::Batch b = PrintJob::Batch::of(*r);
            b.leftOffset = 20;
            return b;
        };
        // Stands in for the printer: prepares the report, keeps its page count (0 on failure) and
        // hands prepareError back through error.
        hooks.output = [this](report::Report& rep, QString* error) {
            const bool ok = rep.prepare();
            preparedPages = ok ? int(rep.prepared().pages().size()) : 0;
            if (!ok)
                *error = rep.prepareError();
            return ok;
        };
    }
    // First column of every row as text; a count(*) query gives a single element such as {"3"}.
    QStringList column(const QString& sql) {
        QStringList out;
        for (db::Query q = db().query(sql); !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
};
} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariable("VUZUDA_PDF_PRINTER").isEmpty(), "CUPS queues not started");
    }

    // answer is the index of the button pressed on the keep question: 0 "uložit" keeps, 1 "zrušit"
    // withdraws. prefix is the six characters before the six-digit counter; rows starting with 0
    // run on a clock set to 2030.
    void keepAndWithdraw_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("shared, uložit") << true << 0 << "612340";
        QTest::newRow("local, uložit") << false << 0 << "612340";
        QTest::newRow("shared, zrušit") << true << 1 << "612340";
        // In the 2030s the numbers start with 0: kept and withdrawn by their range all the same.
        QTest::newRow("2030, shared, uložit") << true << 0 << "012340";
        QTest::newRow("2030, local, zrušit") << false << 1 << "012340";
    }

    // A kept batch stamps the register and the record and advances the stored number; a
    // withdrawn one leaves nothing of its range.
    void keepAndWithdraw() {
        QFETCH(bool, online);
        QFETCH(int, answer);
        QFETCH(QString, prefix);
        World w(online);
        if (prefix.startsWith(u'0'))
            w.now = QDateTime(QDate(2030, 3, 1), QTime(10, 0));
        // Full number for counter k, e.g. n(100) = "612340000100".
        const auto n = [&prefix](int k) {
            return prefix + QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0'));
        };
        // An earlier printed row at n(99), so the series proposes n(100) next. A kept batch of
        // three is then n(100) to n(102).
        w.db().exec("insert into nnavesky_tisk (typ, ccislo, cislo, tisk) values ('osivo', ?, ?, "
                    "'2026-01-01 00:00:00')",
                    {n(99), n(99).toLongLong()});
        bool cleared = false;
        w.hooks.clearForm = [&] { cleared = true; };
        w.op.answers << answer;
        PrintJob job(*w.session, w.printers, w.hooks);
        // run reports success only when the batch is kept.
        QCOMPARE(job.run(w.record), answer == 0);
        // count "3" gives three prepared pages, in both branches.
        QCOMPARE(w.preparedPages, 3);
        QCOMPARE(w.op.shown.last().buttons, (QStringList{"uložit", "zrušit"}));
        if (answer == 0) {
            // Kept rows get a print time and vzor "osivo1" from the designation hook.
            QCOMPARE(
                w.column(
                    "select ccislo from nnavesky_tisk where tisk is not null and vzor = 'osivo1' order by "
                    "ccislo"),
                (QStringList{n(100), n(101), n(102)}));
            // The record itself is stamped with the first number of the batch.
            QCOMPARE(w.column("select ccislo from nnavesky where id = " + QString::number(w.record.id)),
                     QStringList{n(100)});
            // The stored number is one past the last kept, n(103), under a key that includes the
            // prefix.
            QCOMPARE(db::KeyValueStore(*w.local).read("Posledni_cislo_" + prefix), n(103));
            QVERIFY(cleared);
            // Offline the local database keeps a copy of the printed record.
            QCOMPARE(w.column("select count(*) from nnavesky where druh1 = 'pšenice ozimá'"),
                     QStringList{online ? "1" : "2"});
        } else {
            // Withdrawing removes the whole range n(100) to n(102); only the earlier n(99) row
            // remains.
            QCOMPARE(w.column("select ccislo from nnavesky_tisk"), QStringList{n(99)});
            QVERIFY(!cleared);
        }
        // tisk.sql is written whether the batch is kept or withdrawn.
        QVERIFY(QFile::exists(w.folder.path("tisk.sql")));
    }

    // The checks before the batch write nothing.
    void checks_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("last");
        // Each row sets a failing precondition, scripts the operator's answers and names the last
        // message shown.
        QTest::newRow("no species") << "nodruh" << QList<int>{} << "Nevyplněný druh! Nelze pokračovat.";
        QTest::newRow("no preview") << "nopreview" << QList<int>{} << "Zkontrolujte náhled aktivní návěsky!";
        QTest::newRow("registration differs, storno")
            << "reg" << QList<int>{1} << "Nesouhlas regis.čísla dodavatele a partie!";
        // An earlier print of the same species on template "osivo2", while the hook reports
        // "osivo1", raises the three-way question. Answer 2 is storno.
        QTest::newRow("other template, storno")
            << "vzor" << QList<int>{2}
            << "POZOR - poslední tisk se stejným druhem\rbyl tištěn na odlišný vzor "
               "něvěsky!\rPonechat vybraný vzor, načíst vzor\rnebo storno?";
        // Answer 1 tries to load a template; activateTemplate succeeds only for 7, so the search
        // fails and the job stops with this message.
        QTest::newRow("other template, not found")
            << "vzor" << QList<int>{1} << "Požadovaný vzor nenalezen, vyberte!";
    }
    void checks() {
        QFETCH(QString, setup);
        QFETCH(QList<int>, answers);
        QFETCH(QString, last);
        World w(true);
        if (setup == "nodruh")
            w.record.druh1.clear();
        if (setup == "nopreview")
            w.hooks.previewDone = [] { return false; };
        if (setup == "reg")
            w.record.partie = "CZ-9999-00101-25";
        if (setup == "vzor") {
            w.db().exec(
                "insert into nnavesky_tisk (typ, druh1, ccislo, vzor) values ('osivo', 'pšenice ozimá', "
                "'612340000001', 'osivo2')");
            w.hooks.activateTemplate = [](int n) { return n == 7; };
        }
        for (int a : answers)
            w.op.answers << a;
        PrintJob job(*w.session, w.printers, w.hooks);
        QVERIFY(!job.run(w.record));
        QCOMPARE(w.op.shown.last().text, last);
        // The only row allowed is the "osivo2" row the "vzor" setup inserts; any other row would
        // mean a check wrote part of a batch.
        QCOMPARE(w.column("select count(*) from nnavesky_tisk where vzor <> 'osivo2' or vzor is null"),
                 QStringList{"0"});
    }

    // An untracked print keeps its rows without a print time; a printer gone stops before printing.
    void earlyEnds() {
        {
            World w(true);
            // With tracking "N" and the operator choosing not to store, the batch of three stays
            // without a print time and run reports failure.
            w.state.printTracking = "N";
            w.hooks.dontStoreUntracked = [] { return true; };
            QVERIFY(!PrintJob(*w.session, w.printers, w.hooks).run(w.record));
            QCOMPARE(w.op.texts("message").last(),
                     QStringLiteral("Informace o tisku neuloženy, nesledovaný tisk!"));
            QCOMPARE(w.column("select count(*) from nnavesky_tisk where tisk is null"), QStringList{"3"});
        }
        World w(true);
        // A queue name that CUPS does not have stops the job before the report is prepared, hence
        // preparedPages still -1.
        core::IniFile(w.folder.path("vuzuda.ini")).write("Tiskarna", "Tiskarna2", "VUZUDA_NENI");
        QVERIFY(!PrintJob(*w.session, w.printers, w.hooks).run(w.record));
        QCOMPARE(w.op.texts("message").last(),
                 QStringLiteral("Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!"));
        QCOMPARE(w.preparedPages, -1);
        // Nothing was printed: the batch is withdrawn.
        QCOMPARE(w.column("select count(*) from nnavesky_tisk"), QStringList{"0"});
    }

    // Labels that never reached the printer: an error, the batch withdrawn as "zrušit" would,
    // and no keep question.
    void failedPrintWithdraws_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("shared, template unreadable") << true << "load"
                                                     << "Vzor návěsky osivo.fr3 nelze načíst";
        QTest::newRow("local, printer refused") << false << "output"
                                                << "Tiskárna odmítla úlohu";
        QTest::newRow("shared, printer refused") << true << "output"
                                                 << "Tiskárna odmítla úlohu";
    }
    void failedPrintWithdraws() {
        QFETCH(bool, online);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        World w(online);
        // An earlier printed row that must survive the withdrawal of the failed batch.
        w.db().exec("insert into nnavesky_tisk (typ, ccislo, cislo, tisk) values ('osivo', '612340000099', "
                    "612340000099, '2026-01-01 00:00:00')");
        if (failure == "load")
            QFile(w.folder.path("osivo.fr3")).resize(40);
        else
            w.hooks.output = [](report::Report&, QString* error) {
                *error = QStringLiteral("Tiskárna odmítla úlohu");
                return false;
            };
        QVERIFY(!PrintJob(*w.session, w.printers, w.hooks).run(w.record));
        const auto& last = w.op.shown.last();
        QCOMPARE(last.kind, QStringLiteral("message"));
        QCOMPARE(last.icon, core::Icon::Error);
        // The reason follows the fixed sentence after a "\r".
        QVERIFY2(last.text.startsWith("Návěsky nebyly vytištěny, záznam o tisku byl zrušen!\r" + reason),
                 qPrintable(last.text));
        // A failed print never asks whether to keep the batch.
        QVERIFY(!w.op.texts("ask").contains(
            "Uložit záznam o vytištěných návěskách do seznamu vydaných návěsek?"));
        QCOMPARE(w.column("select ccislo from nnavesky_tisk"), QStringList{"612340000099"});
    }

    // Placement moves "Memo…" texts, barcodes, lines and pictures, and nothing else.
    void placement() {
        report::Report rep;
        QVERIFY(rep.load(test::sourceDir() + "/data/templates/osivo.fr3"));
        QMap<QString, QPointF> before;
        for (auto* o : rep.objects())
            before[o->name()] = QPointF(o->left(), o->top());
        // Offsets are scaled by 0.377953 per unit: 10 moves right by 3.77953 and -20 moves up by
        // 7.55906.
        PrintJob::place(rep, 10, -20);
        for (auto* o : rep.objects()) {
            // Text objects move only when their name starts with "Memo"; other kinds move unless
            // they are shapes.
            const bool moves = o->kind() == report::ObjectKind::Text ? o->name().startsWith("Memo")
                                                                     : o->kind() != report::ObjectKind::Shape;
            const QPointF d = QPointF(o->left(), o->top()) - before[o->name()];
            QVERIFY2(moves ? qAbs(d.x() - 3.77953) < 1e-6 && qAbs(d.y() + 7.55906) < 1e-6 : d.isNull(),
                     qPrintable(o->name()));
        }
        // The registration must sit between "CZ-" and the next "-"; without the hyphen after "CZ"
        // it does not match.
        QVERIFY(PrintJob::registrationMatches("CZ-1234-00101-25", "1234"));
        QVERIFY(!PrintJob::registrationMatches("CZ1234-00101-25", "1234"));
    }
};

QTEST_MAIN(TestPrintJob)
#include "TestPrintJob.moc"
