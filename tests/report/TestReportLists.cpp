// The delivered list templates (register lists, finalization order, the
// non-official part) with demo data, and the command-line renderer. Texts are
// read back from the PDF with pdftotext.

#include "Fixtures.h"
#include "RegisterRows.h"
#include "report/CsvData.h"
#include "report/MemoObject.h"
#include "report/PdfExporter.h"
#include "report/Report.h"
#include "report/TextLayout.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vuzuda;
using report::DataTable;
using report::Report;

namespace {

// Joins the source tree's template directory with the given file name, which must carry its
// extension, as in "seznam.fr3".
QString templatePath(const QString& name) {
    return test::sourceDir() + QStringLiteral("/data/templates/") + name;
}

// Result of one child process; exitCode stays -1 unless the process ended normally, so a crash
// never compares equal to 0, 1 or 2.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Starts the program, waits up to 120 s for it to end, then reads everything it wrote to stdout
// and stderr and decodes both as UTF-8.
Run run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Pages of the PDF as text, one string a page.
QStringList pdfPages(const QString& pdf) {
    // With -layout, pdftotext keeps each table row on one line, which the per-batch regular
    // expression below relies on; "-" sends the text to stdout, and pages are separated by form
    // feeds.
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .out.split(u'\f');
    // The text ends with a form feed after the last page, so splitting leaves an empty last piece;
    // for two pages, "a\fb\f" splits into three pieces and dropping the blank one gives two.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Texts that lose lines for want of height (lines are the font's full height).
QStringList cutTexts(const report::PreparedPage& page) {
    // Collects every text object on the page whose laid-out lines do not all fit its height,
    // formatted as name and text, for use as a failure message.
    QStringList cut;
    for (const auto& band : page.bands) {
        for (const auto& o : band.objects) {
            // Pictures and empty texts lay out no lines, so they cannot be cut.
            if (o.kind() != report::ObjectKind::Text || o.text.isEmpty())
                continue;
            // The cast assumes that every prepared object of kind Text was produced by a
            // MemoObject.
            const auto& memo = static_cast<const report::MemoObject&>(*o.source);
            // Lays out the text at the object's own width, so wrapping matches the PDF output.
            const report::MemoLayout layout = report::TextLayout::layout(memo, o.text, o.rect.width());
            // The gap is taken off twice, once above and once below the text: a rect 20 high with
            // gapY 2 leaves 16 for lines, and a text is cut when fewer lines fit than the layout
            // produced.
            if (layout.fitting(o.rect.height() - 2 * memo.gapY()) < layout.lines.size())
                cut << o.name() + u' ' + o.text;
        }
    }
    return cut;
}

} // namespace

class TestReportLists : public QObject {
    Q_OBJECT

private slots:
    void registerListsFlowOverPages_data();
    void registerListsFlowOverPages();
    void finalizationOrder();
    void nonOfficialPartEightOnASheet();
    void nonOfficialPartOnTheBackOfLabels();
    void commandLineRenderer();
};

// Each row gives a template, the name of the register rows' first column, the tiskpro variable
// (empty means it is not set), and the heading expected on the first page.
void TestReportLists::registerListsFlowOverPages_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("firstColumn");
    QTest::addColumn<QString>("tiskpro");
    QTest::addColumn<QString>("heading");
    QTest::newRow("seznam") << QStringLiteral("seznam.fr3") << QStringLiteral("minc") << QString()
                            << QStringLiteral("SEZNAM POUŽITÝCH NÁVĚSEK");
    QTest::newRow("seznam_offline, liquidation list")
        << QStringLiteral("seznam_offline.fr3") << QStringLiteral("minc")
        << QStringLiteral("SEZNAM LIKVIDOVANÝCH NÁVĚSEK") << QStringLiteral("Přehled pouze tištěné OFFLINE");
    // With odcis as the first column, the rows get docis as their second column (see the row
    // construction below), matching what this template reads.
    QTest::newRow("seznam_sirka from the procedure")
        << QStringLiteral("seznam_sirka.fr3") << QStringLiteral("odcis")
        << QStringLiteral("Pracovní opis - výběr") << QStringLiteral("Pracovní opis - výběr");
}

// 2,000 batches: page header on every page, page numbers of the two passes,
// every batch printed once, the total at the end.
void TestReportLists::registerListsFlowOverPages() {
    QFETCH(QString, file);
    QFETCH(QString, firstColumn);
    QFETCH(QString, tiskpro);
    QFETCH(QString, heading);
    // Enough batches to run over more than 20 pages, which is checked after rendering.
    const int count = 2000;
    Report report;
    QVERIFY2(report.load(templatePath(file)), qPrintable(report.errorText()));
    // Every object in the template must be one the engine prints, so nothing is silently left out
    // of the pages.
    QVERIFY(report.unsupported().isEmpty());
    // The second column's name is paired with the first: odcis goes with docis, and any other
    // first column goes with maxc.
    const auto rows = std::make_shared<DataTable>(test::registerRows(
        count, firstColumn, firstColumn == u"odcis" ? QStringLiteral("docis") : QStringLiteral("maxc")));
    // The name must be the dataset the template's bands read from, or the list prints no rows.
    report.bindDataSet(QStringLiteral("frxDBDatasetq1"), rows);
    report.setTextVariable(QStringLiteral("oddata"), QStringLiteral("01.03.2024"));
    report.setTextVariable(QStringLiteral("dodata"), QStringLiteral("31.03.2024"));
    report.setTextVariable(QStringLiteral("nazev"), QStringLiteral("Osiva Žďár, s.r.o."));
    report.setTextVariable(QStringLiteral("regc"), QStringLiteral("0815"));
    report.setTextVariable(QStringLiteral("filialka"), QStringLiteral("3"));
    // Set only when the row gives a value, so the plain list is also rendered without the
    // variable.
    if (!tiskpro.isEmpty())
        report.setTextVariable(QStringLiteral("tiskpro"), tiskpro);

    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("seznam.pdf"));
    // PdfStream takes pages one at a time, so the 2000-row list is written without keeping all
    // pages in memory.
    report::PdfStream pdf;
    QVERIFY(pdf.open(pdfPath));
    int streamed = 0;
    QStringList cut;
    // prepareTo hands each finished page to the callback; the callback counts it, collects its cut
    // texts, and returns the result of writing it to the PDF.
    QVERIFY2(report.prepareTo([&](report::PreparedPage&& page) {
        ++streamed;
        cut += cutTexts(page);
        return pdf.addPage(page);
    }),
             qPrintable(report.prepareError()));
    QVERIFY(pdf.finish());
    // After streaming, prepared() holds no pages, which shows the pages went only to the callback.
    QVERIFY(report.prepared().isEmpty()); // streamed, not kept
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

    const QStringList pages = pdfPages(pdfPath);
    // Pages read back equal pages streamed, so no page was lost or doubled on the way into the
    // file.
    QCOMPARE(pages.size(), streamed);
    QVERIFY(streamed > 20);
    QVERIFY2(pages[0].contains(heading), qPrintable(pages[0].left(400)));
    QVERIFY(pages[0].contains(QStringLiteral("Období: 01.03.2024 – 31.03.2024")));
    QVERIFY(pages[0].contains(QStringLiteral("Žadatel: 0815 Osiva Žďár, s.r.o.")));
    QVERIFY(pages[0].contains(QStringLiteral("Středisko: 3")));
    QVERIFY(pages[0].contains(QStringLiteral("pozn.: chraňte před vlhkem")));
    QString all;
    for (int i = 0; i < pages.size(); ++i) {
        // Each page carries its own number and the final total, so the total must already be known
        // when the first page is drawn.
        QVERIFY2(pages[i].contains(QStringLiteral("strana %1 z %2").arg(i + 1).arg(pages.size())),
                 qPrintable(QString::number(i)));
        QVERIFY(pages[i].contains(QStringLiteral("čsl.dod.")));
        all += pages[i];
    }
    int total = 0;
    // Each batch number must open exactly one line across all pages: ^ with MultilineOption
    // anchors at every line start, and the trailing space stops a number from matching as the
    // prefix of a longer one.
    for (const QVariantList& r : rows->rows) {
        QCOMPARE(
            all.count(QRegularExpression(u'^' + r[0].toString() + u' ', QRegularExpression::MultilineOption)),
            1);
        // Column 2 holds the label count of a batch; the sum is compared with the total line on
        // the last page.
        total += r[2].toInt();
    }
    QVERIFY(pages.last().contains(QStringLiteral("Celkem dávek: %1").arg(count)));
    QVERIFY(pages.last().contains(QStringLiteral("návěsek: %1").arg(total)));
    // The row timestamp is printed in the short day.month.year hour:minute form, with a two-digit
    // year.
    QVERIFY(all.contains(QStringLiteral("01.03.24 10:00")));
    QVERIFY(!all.contains(QStringLiteral(" 0 kg"))); // an empty weight prints no zero
}

void TestReportLists::finalizationOrder() {
    Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("finalizace.fr3"))));
    // One default register row is used; only its partie is overwritten, looked up by column name
    // so the column order does not matter.
    auto batch = std::make_shared<DataTable>(test::registerRows(1));
    batch->rows[0][batch->columnIndex(QStringLiteral("partie"))] = QStringLiteral("24-0123-45678-01");
    report.bindDataSet(QStringLiteral("frxDBDatasetq2"), batch);
    // The icon variable is set to just a separator, so the company line must print it as given;
    // the last check expects the label followed only by whitespace and the comma.
    report.setTextVariable(QStringLiteral("icon"), QStringLiteral(", "));
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    // The whole report fits on one page, so only page 0 is checked for cut texts.
    QVERIFY(cutTexts(report.prepared().pages()[0]).isEmpty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    // Unlike the streamed lists, this report is prepared in full first and then written in one
    // call.
    QVERIFY(report::PdfExporter::write(report.prepared(), pdf));
    const QString text = pdfPages(pdf).join(u'\n');
    for (const QString& expected :
         {QStringLiteral("PŘÍKAZ K FINALIZACI"), QStringLiteral("24-0123-45678-01"),
          QStringLiteral("Pšenice setá ozimá"), QStringLiteral("408151000001 – 408151000001"),
          QStringLiteral("01.03.2024 10:00"), QStringLiteral("CZ0815 Osiva Žďár, s.r.o.")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Firma \\(IČO, název\\):\\s+,"))));
}

namespace {

// Rows of the non-official part as the print command adds them: empty ones first.
std::shared_ptr<DataTable> partRows(int empty, int filled) {
    // A 24×24 red PNG is encoded in memory; the same bytes go into p1 and p2 of every filled row,
    // so each filled part shows two pictures while p3 to p5 stay null.
    QImage icon(24, 24, QImage::Format_RGB32);
    icon.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    auto t = std::make_shared<DataTable>();
    // Rows are appended by position, so each row's values must follow this column order.
    t->columns = {QStringLiteral("nadpis"), QStringLiteral("moridla"), QStringLiteral("text"),
                  QStringLiteral("p1"),     QStringLiteral("p2"),      QStringLiteral("p3"),
                  QStringLiteral("p4"),     QStringLiteral("p5")};
    // Empty rows have every field null or empty: they produce bands with no heading and no
    // pictures, standing for label places already used on the sheet.
    for (int i = 0; i < empty; ++i)
        t->rows.append(
            {QString(), QString(), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    for (int i = 0; i < filled; ++i)
        t->rows.append(
            {QStringLiteral("NEÚŘEDNÍ ČÁST"), QStringLiteral("Celest Trio 060 FS"),
             QStringLiteral(
                 "H317  Může vyvolat alergickou kožní reakci.\nP280  Používejte ochranné rukavice."),
             png, png, QVariant(), QVariant(), QVariant()});
    return t;
}

} // namespace

// First label 3 and count 8: two empty places, then the parts down the left
// column and on down the right one, the rest on a second sheet.
void TestReportLists::nonOfficialPartEightOnASheet() {
    Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("neuredni.fr3"))));
    // Two empty rows plus eight filled ones make ten bands: eight fill the first A4 sheet and two
    // go onto the second.
    report.bindDataSet(QStringLiteral("provety"), partRows(2, 8));
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    const auto& pages = report.prepared().pages();
    QCOMPARE(int(pages.size()), 2);
    QCOMPARE(pages[0].sizeMm, QSizeF(210, 297));
    QCOMPARE(int(pages[0].bands.size()), 8);
    QCOMPARE(int(pages[1].bands.size()), 2);
    QVERIFY2(cutTexts(pages[0]).isEmpty(), qPrintable(cutTexts(pages[0]).join(u'\n')));
    const auto& b = pages[0].bands;
    for (int i = 0; i < 8; ++i) {
        // i / 4 * 4 is the first band of i's column: for i = 5 it is 4, so bands 4–7 share band
        // 4's left edge and bands 0–3 share band 0's.
        QCOMPARE(b[size_t(i)].rect.left(), b[size_t(i / 4 * 4)].rect.left()); // columns of four
        // Inside a column each band sits below the one before it; i % 4 == 0 starts a new column,
        // so that case is skipped.
        if (i % 4)
            QVERIFY(b[size_t(i)].rect.top() > b[size_t(i - 1)].rect.top());
        const bool filled = i >= 2;
        // The heading is expected as the first object of each band: empty for the two leading
        // places and set for the filled ones.
        QCOMPARE(b[size_t(i)].objects[0].text, filled ? QStringLiteral("NEÚŘEDNÍ ČÁST") : QString());
        int pictures = 0;
        for (const auto& o : b[size_t(i)].objects)
            pictures += o.kind() == report::ObjectKind::Picture && !o.image.isNull() ? 1 : 0;
        QCOMPARE(pictures, filled ? 2 : 0);
    }
    // The right column begins more than 300 pixels to the right of the left one, so it is a
    // separate column and not a small shift.
    QVERIFY(b[4].rect.left() > b[0].rect.left() + 300);
    // The top band of the right column and the bottom band of the left one both end inside the
    // page height, so no band runs past the sheet.
    QVERIFY(b[4].rect.bottom() <= pages[0].sizePixels().height());
    QVERIFY(b[3].rect.bottom() <= pages[0].sizePixels().height());
}

void TestReportLists::nonOfficialPartOnTheBackOfLabels() {
    Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("zadni.fr3"))));
    // Three filled parts without leading empty places give one A6 page each.
    report.bindDataSet(QStringLiteral("provety"), partRows(0, 3));
    QVERIFY(report.prepare());
    QCOMPARE(int(report.prepared().pages().size()), 3);
    for (const auto& page : report.prepared().pages()) {
        QCOMPARE(page.sizeMm, QSizeF(105, 148));
        // Object 1 prefixes the treatment name with fixed text; object 2 holds the hazard text,
        // which starts with its first code.
        QCOMPARE(page.bands.front().objects[1].text, QStringLiteral("Mořidlo: Celest Trio 060 FS"));
        QVERIFY(page.bands.front().objects[2].text.startsWith(QStringLiteral("H317")));
    }
}

void TestReportLists::commandLineRenderer() {
    // The renderer binary is expected in the test data directory; checking that it is executable
    // fails early with its path.
    const QString program = test::dataDir() + QStringLiteral("/vuzuda-report");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("q2.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Semicolons separate the fields; the quoted field contains a semicolon and must stay one
    // value, which is checked in the PDF text below.
    csv.write(
        "minc;maxc;pocet;druh1;partie;tisk\n408151000001;408151000020;20;\"Pšenice; setá\";24-0123-45678-01;"
        "2024-03-01 10:15:00\n");
    csv.close();
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    // --data binds a dataset name to a CSV file, --var sets a variable, -o names the PDF, and
    // --png names a directory for page images.
    Run r = run(program, {templatePath(QStringLiteral("finalizace.fr3")), QStringLiteral("--data"),
                          QStringLiteral("frxDBDatasetq2=") + csv.fileName(), QStringLiteral("--var"),
                          QStringLiteral("icon=12345678, Osiva Žďár"), QStringLiteral("-o"), pdf,
                          QStringLiteral("--png"), dir.filePath(QStringLiteral("png"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // For this one-row template, stdout holds nothing but 1.
    QCOMPARE(r.out.trimmed(), QStringLiteral("1"));
    const QString text = pdfPages(pdf).join(u'\n');
    QVERIFY(text.contains(QStringLiteral("12345678, Osiva Žďár")));
    QVERIFY(text.contains(QStringLiteral("Pšenice; setá")));
    // Page images are named page-0001.png and so on; a file larger than 1000 bytes rules out a
    // missing or nearly empty image.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("png/page-0001.png"))).size() > 1000);

    // A broken template: the parser's line and column, and a failure.
    QFile broken(dir.filePath(QStringLiteral("broken.fr3")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<TfrxReport>\n  <TfrxReportPage>\n    <TfrxMasterData Height=7>\n</TfrxReport>\n");
    broken.close();
    r = run(program, {broken.fileName(), QStringLiteral("-o"), pdf});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.err.contains(QStringLiteral("řádek 3, sloupec")), qPrintable(r.err));

    // --check names what is not printed; a clean template passes.
    QFile odd(dir.filePath(QStringLiteral("odd.fr3")));
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.write(
        "<TfrxReport><TfrxReportPage><TfrxMasterData RowCount=\"1\"><TfrxCheckBoxView Name=\"CheckBox1\"/>"
        "</TfrxMasterData></TfrxReportPage></TfrxReport>");
    odd.close();
    // --check exits with 1 and writes the unprinted object's class and name to stderr; a template
    // with nothing unprinted exits with 0.
    r = run(program, {odd.fileName(), QStringLiteral("--check")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("TfrxCheckBoxView CheckBox1")), qPrintable(r.err));
    QCOMPARE(run(program, {templatePath(QStringLiteral("seznam.fr3")), QStringLiteral("--check")}).exitCode,
             0);
    QCOMPARE(run(program, {templatePath(QStringLiteral("seznam.fr3"))}).exitCode, 2); // no output named
}

QTEST_MAIN(TestReportLists)
#include "TestReportLists.moc"
