// The register's list query, gap check and the four lists on both engines, through
// the delivered list templates to PDF text.

#include "CupsPrinters.h"
#include "Workplace.h"
#include "core/Cp1250.h"
#include "register/RegisterLists.h"
#include "report/PdfExporter.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace vuzuda;
using reg::ListKind;
using reg::RegisterLists;

namespace {

// The odruda that marks a batch as liquidated: liquidationListToPdf inserts one batch with it and
// expects ListKind::Liquidation to list only that batch.
const QString kLiquidated = QStringLiteral("likvidace návěsky");

// Test world: a Workplace with fake printers and a RegisterLists whose hooks record what would
// have been shown or opened. On request it also turns the shown report into PDF text for content
// checks.
struct World : test::Workplace {
    test::CupsPrinters printers;
    // Must stay after printers: members are built in declaration order, after the Workplace base,
    // so the session and printers passed here already exist.
    RegisterLists lists{*session, printers, {}};
    // Stays 0 when a run shows nothing, as for a gap answered with the number list.
    int shown = 0;
    // Only the last path part of the shown report's file, e.g. seznam.fr3, so checks compare just
    // the template name.
    QString shownTemplate;
    // Filled only while makePdf is set; it is never cleared, so otherwise it keeps the text of the
    // last PDF made.
    QString pdfText;
    // Paths handed to openFile, in call order.
    QStringList opened;
    // Design flag of the last show call; the liquidation test expects it set in service mode.
    bool designed = false;
    bool makePdf = false;

    // Builds the database for either engine; "00" is the workplace whose nnavesky_nast row the
    // update below matches by pc.
    explicit World(bool online)
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     QStringLiteral("00"), QStringLiteral("rg")}) {
        core::IniFile ini(iniPath());
        // The list printer key gets the PDF printer from the environment; liquidationListToPdf
        // expects a printer warning once this key holds another value.
        ini.write("Tiskarna", "Tiskarna", qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        // Value the liquidation test expects in the list's PDF text among the title variables.
        ini.write("TForm2", "suiDBEdit1_Text", "Osiva Žďár");
        // regcislo of this workplace; the liquidation test expects 1234 in the PDF text.
        db().exec("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'");
        RegisterLists::Hooks h;
        // Show hook: records the call, and with makePdf prepares the report, writes list.pdf and
        // reads its text back through pdftotext -layout. A failed QVERIFY here only leaves the
        // lambda, so pdfText keeps its old value and the later contains checks fail.
        h.show = [this](report::Report& rep, bool design) {
            ++shown;
            designed = design;
            shownTemplate = rep.fileName().section(u'/', -1);
            if (makePdf) {
                QVERIFY2(rep.prepare(), qPrintable(rep.prepareError()));
                const QString pdf = folder.path("list.pdf");
                QVERIFY(report::PdfExporter::write(rep.prepared(), pdf));
                QProcess p;
                p.start("pdftotext", {"-layout", pdf, "-"});
                // Waits up to 60 s; stdout is read as UTF-8 so it compares against the tests'
                // UTF-8 literals.
                p.waitForFinished(60000);
                pdfText = QString::fromUtf8(p.readAllStandardOutput());
            }
        };
        // Records the path and reports the file as opened; gapAnswers expects exactly one call
        // when the gap question is answered with the number list.
        h.openFile = [this](const QString& path) {
            opened << path;
            return true;
        };
        lists.setHooks(h);
    }

    // One batch: a row per label number, all with the batch's time and count.
    void batch(qint64 first, int count, const QString& time, const QString& branch = "0",
               const QString& d3 = "1001", const QString& odruda = "Bohemia", bool zeroInFront = false,
               const QString& textJt = {}) {
        // Every row of a batch shares tisk and pocet (the batch size); cislo is always numeric
        // while ccislo is the text form.
        for (int k = 0; k < count; ++k) {
            QString n = QString::number(first + k);
            // Pads the text form to 12 characters, e.g. 12340000001 becomes 012340000001; cislo
            // stays unpadded.
            if (zeroInFront)
                n = n.rightJustified(12, u'0');
            // Values bind in placeholder order; dodavatel1 is derived from d3, e.g. Dodavatel
            // 1001.
            db().exec(
                "insert into nnavesky_tisk (typ, tisk, cislo, ccislo, pocet, druh1, odruda, stredisko, "
                "dodavatel3, dodavatel1, text_jt) values ('osivo', ?, ?, ?, ?, 'pšenice', ?, ?, ?, ?, ?)",
                {time, first + k, n, count, odruda, branch, d3, "Dodavatel " + d3, textJt});
        }
    }
    // Default request: all of March 2024 on branch 0, with currentD3 1001, the applicant batch()
    // uses by default.
    reg::ListRequest request(ListKind kind = ListKind::Whole) const {
        reg::ListRequest r;
        r.kind = kind;
        r.from = QDate(2024, 3, 1);
        r.to = QDate(2024, 3, 31);
        r.branch = "0";
        r.listEmpty = false;
        r.currentD3 = "1001";
        return r;
    }
    // Column of the last run's data as text, row by row, so tests compare order as well as
    // content.
    QStringList column(const QString& name) const {
        QStringList out;
        const core::DataTable& t = lists.lastData();
        for (int i = 0; i < t.rows.size(); ++i)
            out << t.value(i, name).toString();
        return out;
    }
    // Lines of the gap file in the workplace folder, read as CP1250 and split on CRLF; empty parts
    // are skipped, so a final CRLF adds no empty line.
    QStringList gapFile() const {
        return core::Cp1250::readFile(folder.path("chyba_rada.txt")).split("\r\n", Qt::SkipEmptyParts);
    }
};

} // namespace

// Runs the list scenarios; most cases take the engines_data rows and so run once on MariaDB and
// once on SQLite.
class TestRegisterLists : public QObject {
    Q_OBJECT
private slots:
    // Shared data: online true selects MariaDB, false the offline SQLite database; the other _data
    // slots call this.
    void engines_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("MariaDB") << true;
        QTest::newRow("SQLite") << false;
    }

    void listQueryRange_data() { engines_data(); }
    // Edge rows of the range: 23:59:59 on the last day is in, midnight of the next day is out,
    // branch 1 is out and midnight of the first day is in.
    void listQueryRange() {
        QFETCH(bool, online);
        World w(online);
        w.batch(412340000001, 2, "2024-03-31 23:59:59");
        w.batch(412340000003, 2, "2024-04-01 00:00:00");
        w.batch(412340000005, 2, "2024-03-15 10:00:00", "1");
        w.batch(412340000007, 2, "2024-03-01 00:00:00");
        reg::RegisterQuery q;
        q.setFilter(QDate(2024, 3, 1), QDate(2024, 3, 31), "0");
        QCOMPARE(q.lines().size(), 3);
        QStringList minc;
        // One result row per batch with minc as its first number; 0001 comes before 0007 although
        // its batch is later, so the rows are not in tisk order.
        for (db::Query r = w.db().query(q.sql(), q.values()); !r.eof(); r.next())
            minc << r.text("minc");
        QCOMPARE(minc, (QStringList{"412340000001", "412340000007"}));
    }

    // Gaps asked about and written; each answer of the question.
    void gapAnswers_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("minc");
        for (bool online : {true, false}) {
            const char* e = online ? "MariaDB" : "SQLite";
            QTest::addRow("%s včetně chyb", e)
                << online << 0 << 1
                << QStringList{"412340000100", "412340000200", "412340000250", "412340000260"};
            QTest::addRow("%s seznam čísel", e) << online << 1 << 0 << QStringList{};
            QTest::addRow("%s ignorovat", e)
                << online << 2 << 1 << QStringList{"412340000100", "412340000200", "412340000260"};
        }
    }
    void gapAnswers() {
        QFETCH(bool, online);
        QFETCH(int, answer);
        QFETCH(int, shown);
        QFETCH(QStringList, minc);
        World w(online);
        // Batches 100..199, 200..249 and 260..300: after 249 the next expected number is 250 but
        // 260 is found, so there is exactly one gap, 250-259.
        w.batch(412340000100, 100, "2024-03-02 08:00:00");
        w.batch(412340000200, 50, "2024-03-03 08:00:00");
        w.batch(412340000260, 41, "2024-03-04 08:00:00");
        // Queued answer for the gap question; the operator fake consumes it when asked.
        w.op.answers << answer;
        w.lists.run(w.request());
        const QString line = "Nesrovnalost - očekáváno: 412340000250, nalezeno: 412340000260 (rozsah "
                             "nesrovnalosti: 412340000250-412340000259)";
        QCOMPARE(w.gapFile(), QStringList{line});
        // The question joins its lines with \r and ends with the gap count.
        QCOMPARE(w.op.texts("ask").value(0),
                 "Pozor - porušena číselná řada návěsek!\rTisk včetně chyb "
                 "integrity?\r(čísla uložena do chyba_rada.txt)\rNesrovnalostí: 1");
        QCOMPARE(w.shown, shown);
        QCOMPARE(w.opened.size(), answer == 1 ? 1 : 0);
        if (shown) {
            QCOMPARE(w.column("minc"), minc);
            // The template differs by engine.
            QCOMPARE(w.shownTemplate, online ? "seznam.fr3" : "seznam_offline.fr3");
        }
    }

    void applicantListChecksAllApplicants_data() { engines_data(); }
    void applicantListChecksAllApplicants() {
        QFETCH(bool, online);
        World w(online);
        // Numbers 1..30 run on without a hole across both applicants, so no question is asked, yet
        // only the 1001 batches are listed.
        w.batch(412340000001, 10, "2024-03-02 08:00:00", "0", "1001");
        w.batch(412340000011, 10, "2024-03-03 08:00:00", "0", "2002");
        w.batch(412340000021, 10, "2024-03-04 08:00:00", "0", "1001");
        // The rows carry dodavatel1 Dodavatel 1001, but the PDF title is expected to read Semena
        // Třeboň, the name from this nnavesky_dod row.
        w.db().exec("insert into nnavesky_dod (dodavatel1, dodavatel3) values ('Semena Třeboň', '1001')");
        w.makePdf = true;
        w.lists.run(w.request(ListKind::Applicant));
        QCOMPARE(w.op.texts("ask"), QStringList{});
        QCOMPARE(w.column("minc"), (QStringList{"412340000001", "412340000021"}));
        QVERIFY2(w.pdfText.contains("SEZNAM POUŽITÝCH NÁVĚSEK PRO 1001 Semena Třeboň"),
                 qPrintable(w.pdfText));

        // Without the middle batch the applicant's own batches show the gap.
        w.db().exec("delete from nnavesky_tisk where dodavatel3 = '2002'");
        // With 2002 gone, 1001 has 1..10 and 21..30, so the check finds one gap, 11-20; answer 2
        // lets the run go on.
        w.op.answers << 2;
        w.lists.run(w.request(ListKind::Applicant));
        QCOMPARE(w.gapFile().size(), 1);
    }

    void selectionList_data() { engines_data(); }
    void selectionList() {
        QFETCH(bool, online);
        World w(online);
        // Three batches 1-3, 4-6 and 7-9; the selection below names two of them in reverse order,
        // and the list is expected in number order.
        w.batch(412340000001, 3, "2024-03-02 08:00:00");
        w.batch(412340000004, 3, "2024-03-03 08:00:00");
        w.batch(412340000007, 3, "2024-03-04 08:00:00");
        reg::ListRequest r = w.request(ListKind::Selection);
        r.selectedMinc = {"412340000007", "412340000001"};
        // A title of spaces only is refused with a message; inputs are consumed in order.
        w.op.inputs << std::optional<QString>("  ");
        w.lists.run(r);
        QCOMPARE(w.op.texts("message"), QStringList{"Označení musí být vyplněno!"});
        w.op.inputs << std::optional<QString>("kontrola ÚKZÚZ");
        w.makePdf = true;
        w.lists.run(r);
        QCOMPARE(w.column("minc"), (QStringList{"412340000001", "412340000007"}));
        // The entered title is expected in the PDF after the fixed prefix.
        QVERIFY(w.pdfText.contains("Pracovní opis - kontrola ÚKZÚZ"));

        // With a gap the whole list is printed, and the operator is told so.
        w.db().exec("delete from nnavesky_tisk where ccislo = '412340000004'");
        w.op.inputs << std::optional<QString>("x");
        // Answer 2 passes the gap question; the list then holds all three batches, not the two
        // selected.
        w.op.answers << 2;
        w.lists.run(r);
        QCOMPARE(w.op.texts("message").last(),
                 "Bude vytištěn seznam, výběrový seznam pouze po ošetření chybějících záznamů!");
        QCOMPARE(w.column("minc"), (QStringList{"412340000001", "412340000005", "412340000007"}));

        // An empty selection is refused with its own message.
        r.selectedMinc.clear();
        w.lists.run(r);
        QCOMPARE(w.op.texts("message").last(), "Žádné vybrané záznamy k tisku!");
    }

    // The liquidation list, text cleaning, the title variables and the list printer's check.
    void liquidationListToPdf_data() { engines_data(); }
    void liquidationListToPdf() {
        QFETCH(bool, online);
        World w(online);
        // The note holds a CRLF, a double space and a trailing space; the list is expected to turn
        // them into single spaces and trim. Numbers 1..5 and 6..7 join without a gap, so no answer
        // is queued.
        w.batch(412340000001, 5, "2024-03-02 08:00:00", "0", "1001", "Bohemia", false,
                "chraňte\r\npřed  vlhkem ");
        w.batch(412340000006, 2, "2024-03-05 08:00:00", "0", "1001", kLiquidated);
        w.makePdf = true;
        w.lists.run(w.request());
        QCOMPARE(w.column("text_jt").value(0), "chraňte před vlhkem");
        // Dates come out as dd.MM.yyyy; Osiva Žďár and 1234 come from the INI value and the
        // regcislo set in World.
        for (const char* s :
             {"412340000001", "412340000006", "01.03.2024", "31.03.2024", "Osiva Žďár", "1234"})
            QVERIFY2(w.pdfText.contains(QString::fromUtf8(s)),
                     qPrintable(QString::fromUtf8(s) + " missing in\n" + w.pdfText));
        // The liquidation list keeps only the batch whose odruda is kLiquidated.
        w.lists.run(w.request(ListKind::Liquidation));
        QCOMPARE(w.column("minc"), QStringList{"412340000006"});
        QVERIFY(w.pdfText.contains("SEZNAM LIKVIDOVANÝCH NÁVĚSEK"));
        QVERIFY(!w.pdfText.contains("412340000001"));

        // Any other value in the list printer key brings the printer warning.
        core::IniFile(w.iniPath()).write("Tiskarna", "Tiskarna", "není");
        w.lists.run(w.request());
        QCOMPARE(w.op.texts("message").last(),
                 "Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!");
        // In service mode the report is shown for design.
        w.state.serviceMode = true;
        core::IniFile(w.iniPath()).write("Tiskarna", "Tiskarna", qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        w.lists.run(w.request());
        QVERIFY(w.designed);
        reg::ListRequest empty = w.request();
        // listEmpty refuses the run with a message.
        empty.listEmpty = true;
        w.lists.run(empty);
        QCOMPARE(w.op.texts("message").last(), "Prázdný výběr pro tisk!");
    }

    // A year ending in 0: numbers stored with the zero in front, and one batch without it.
    void year2030_data() { engines_data(); }
    void year2030() {
        QFETCH(bool, online);
        World w(online);
        // Eleven-digit numbers: batches 1..100 and 201..220 are stored padded to 12 characters,
        // 101..120 are not.
        w.batch(12340000001, 100, "2024-03-02 08:00:00", "0", "1001", "Bohemia", true);
        w.batch(12340000101, 20, "2024-03-03 08:00:00", "0", "1001", "Bohemia", false);
        w.batch(12340000201, 20, "2024-03-04 08:00:00", "0", "1001", "Bohemia", true);
        w.op.answers << 0;
        w.lists.run(w.request());
        // 100 to 101 is no gap although the padding changes, so numbers are compared by value;
        // after 120 the next batch starts at 201, giving 121-200. The expected number is written
        // unpadded, the found one as stored.
        QCOMPARE(w.gapFile(),
                 QStringList{"Nesrovnalost - očekáváno: 12340000121, nalezeno: 012340000201 (rozsah "
                             "nesrovnalosti: 12340000121-12340000200)"});
        // Answer 0 adds the gap line, whose minc is the unpadded 12340000121.
        QCOMPARE(w.column("minc"),
                 (QStringList{"012340000001", "12340000101", "12340000121", "012340000201"}));
    }

    void manyGaps_data() { engines_data(); }
    void manyGaps() {
        QFETCH(bool, online);
        World w(online);
        // All 151 inserts run in one transaction.
        w.db().begin();
        // 151 one-label batches on odd numbers 1..301, one second apart (minutes n / 60, seconds n
        // % 60); each pair of neighbours leaves one missing number, so 150 gaps.
        for (int n = 0; n <= 150; ++n)
            w.batch(412340000001 + 2 * n, 1,
                    QStringLiteral("2024-03-02 08:%1:%2")
                        .arg(n / 60, 2, 10, QChar('0'))
                        .arg(n % 60, 2, 10, QChar('0')));
        w.db().commit();
        // Answer 1 writes the number list, so nothing is shown and the file holds one line per
        // gap.
        w.op.answers << 1;
        w.lists.run(w.request());
        QCOMPARE(w.gapFile().size(), 150);
        QVERIFY(w.op.texts("ask").value(0).endsWith("Nesrovnalostí: 150"));
    }

    // MariaDB only: with a stored procedure seznam_nnav in the database, the list takes another
    // path.
    void procedure() {
        World w(true);
        w.batch(412340000001, 3, "2024-03-02 08:00:00");
        w.batch(412340000010, 3, "2024-03-03 08:00:00", "0", "2002");
        // The procedure fills the temporary table _vnnavesky_tisk2 with one row per tisk, odcis
        // and docis being first and last numbers. Numbers 1..3 and 10..12 leave the gap 4..9, yet
        // no question is expected.
        w.db().exec(
            "create procedure seznam_nnav(od date, az date, st char(1), n int) begin "
            "drop temporary table if exists _vnnavesky_tisk2; "
            "create temporary table _vnnavesky_tisk2 as select min(ccislo) as odcis, max(ccislo) as docis, "
            "min(ccislo) as minc, max(ccislo) as maxc, stredisko, dodavatel3, dodavatel1, typ, druh1, "
            "odruda, "
            "generace1, partie, hmotnost1, hmotnost2, pocet, tisk, text_jt from nnavesky_tisk "
            "where tisk >= od and tisk < az + interval 1 day and stredisko = st group by tisk; end");
        w.lists.run(w.request());
        QCOMPARE(w.shownTemplate, "seznam_sirka.fr3");
        QCOMPARE(w.op.texts("ask"), QStringList{}); // no gap check on this path
        QCOMPARE(w.column("odcis"), (QStringList{"412340000001", "412340000010"}));
        // Applicant and selection still filter on this path: first only 1001's batch, then only
        // the selected one.
        w.lists.run(w.request(ListKind::Applicant));
        QCOMPARE(w.column("odcis"), QStringList{"412340000001"});
        reg::ListRequest r = w.request(ListKind::Selection);
        r.selectedMinc = {"412340000010"};
        w.op.inputs << std::optional<QString>("výběr");
        w.lists.run(r);
        QCOMPARE(w.column("odcis"), QStringList{"412340000010"});
    }

    // Fallback offline on the SQLite workplace: the warning is given once and the list is still
    // shown.
    void fallbackOfflineWarns() {
        World w(false);
        w.state.connection = core::ConnectionState::FallbackOffline;
        w.batch(412340000001, 3, "2024-03-02 08:00:00");
        w.lists.run(w.request());
        QCOMPARE(w.op.texts("message"),
                 QStringList{"Pozor - nouzový režim OFFLINE!\rPřehled pouze tištěné OFFLINE!"});
        QCOMPARE(w.shown, 1);
    }
};

QTEST_MAIN(TestRegisterLists)
#include "TestRegisterLists.moc"
