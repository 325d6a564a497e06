// The report engine without output devices: template files in and out,
// expressions against bound rows, placement, and the saved prepared pages.

#include "Fixtures.h"
#include "LabelFixture.h"
#include "core/Cp1250.h"
#include "report/BarcodeObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/ProgramValues.h"
#include "report/Report.h"
#include "report/ReportPainter.h"
#include "report/ReportPreparer.h"
#include "report/TextLayout.h"
#include "report/Units.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace vuzuda;
using report::DataTable;
using report::Report;

namespace {

// Returns an empty array when the file cannot be opened, so a missing delivered template shows up
// as a failed non-empty check in the round-trip test rather than as a load error.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The active templates of a new program folder, and the catalogue's long-text mixture "smes2".
QString templatePath(const QString& type) {
    // Only "smes2" lives in the catalogue subfolder, so "osivo" resolves to
    // <source>/data/templates/osivo.fr3 and "smes2" to
    // <source>/data/templates/catalogue/smes2.fr3.
    return test::sourceDir() + QStringLiteral("/data/templates/") +
           (type == u"smes2" ? QStringLiteral("catalogue/") : QString()) + type + QStringLiteral(".fr3");
}

// A small template: one master data band on frxDBDataset1 holding one memo with text.
QByteArray oneMemoTemplate(const QString& memoText) {
    // The variable "spolu" joins the variable "oddata" with the bound field druh1, so expressions
    // can test variables that use fields. "provety" is declared but never bound by the tests.
    QString t = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<TfrxReport>\n"
        "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"100\" PaperHeight=\"50\">\n"
        "    <TfrxMasterData Name=\"MasterData1\" Height=\"100\" DataSetName=\"frxDBDataset1\">\n"
        "      <TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" Text=\"%1\"/>\n"
        "    </TfrxMasterData>\n"
        "  </TfrxReportPage>\n"
        "  <Datasets><item DataSetName=\"frxDBDataset1\"/><item DataSetName=\"provety\"/></Datasets>\n"
        "  <Variables><item Name=\"oddata\" Value=\"'01.03.2024'\"/><item Name=\"nazev\" Value=\"\"/>"
        "<item Name=\"spolu\" Value=\"oddata + ' – ' + frxDBDataset1.&quot;druh1&quot;\"/></Variables>\n"
        "</TfrxReport>\n");
    // The ampersand is replaced first so that the entities added afterwards are not escaped a
    // second time. For example, <[x]> becomes &lt;[x]>. The double quote is escaped because the
    // attribute is delimited by double quotes.
    QString escaped = memoText;
    escaped.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(u'<', QStringLiteral("&lt;"));
    return t.arg(escaped).toUtf8();
}

} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data fills the table that its
// same-named partner reads row by row through QFETCH.
class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void roundTripIsByteStable_data();
    void roundTripIsByteStable();
    void editChangesOnlyWhatWasEdited();
    void brokenFilesGiveLineAndColumn_data();
    void brokenFilesGiveLineAndColumn();
    void missingFileIsAnEmptyReport();
    void truncatedTemplatesNeverCrash();
    void deliveredTemplatesPrintTheirFields_data();
    void deliveredTemplatesPrintTheirFields();
    void deliveredLabelsShowEveryLine_data();
    void deliveredLabelsShowEveryLine();
    void expressions_data();
    void expressions();
    void constructs_data();
    void constructs();
    void objectPropertiesKeptAndPrinted();
    void unknownPartsAreKeptAndNamed();
    void hostileTemplatesFailOrStayBounded_data();
    void hostileTemplatesFailOrStayBounded();
    void labelPerRowAndNothingWithoutRows();
    void objectsMoveByOffsets_data();
    void objectsMoveByOffsets();
    void savedPreparedPagesHaveTheNamesTheDotMatrixOutputReads();
    void pageTotals_data();
    void pageTotals();
    void highlightKeepsTheFont();
    void pictureFieldsNamingFiles();
};

// Every row must come back from load and save identical to the byte. The rows are three delivered
// templates read from disk, a hand-written file full of unusual syntax, and the same small memo in
// three different encodings.
void TestReportEngine::roundTripIsByteStable_data() {
    QTest::addColumn<QByteArray>("bytes");
    for (const char* type : {"osivo", "brambory", "smes"})
        QTest::newRow(type) << readAll(templatePath(QString::fromLatin1(type)));
    // Hand-written: no declaration (so cp1250), CRLF, single quotes, odd spacing,
    // comments, character references, elements and attributes the engine does not know.
    const QString handWritten = QStringLiteral(
        "<TfrxReport Version=\"4.5\" ScriptText.Text=\"procedure frxReport1OnReportPrint(Sender: "
        "TfrxComponent);&#13;&#10;begin&#13;&#10;end;\" OnReportPrint='frxReport1OnReportPrint'>\r\n"
        "  <!-- vzor z roku 2011 -->\r\n"
        "  <TfrxDataPage Name=\"Data\" Height=\"1000\" Width=\"1000\"/>\r\n"
        "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"105\" PaperHeight=\"148\" PaperSize=\"256\" "
        "LeftMargin=\"5\"  RightMargin = \"5\" Frame.Typ=\"0\">\r\n"
        "    <TfrxPageHeader Name=\"PageHeader1\" Height=\"11.33858\" Top=\"18.89765\" Width=\"321.26\"/>\r\n"
        "    <TfrxMasterData Name=\"MasterData1\" Height=\"400\" Top=\"52.91\" Width=\"321.26\" "
        "ColumnWidth=\"0\" ColumnGap=\"0\" DataSet=\"frxDBDataset1\" DataSetName=\"frxDBDataset1\" "
        "RowCount=\"0\">\r\n"
        "      <TfrxMemoView Name=\"Memo1\" Left=\"7.55906\" Top=\"3.77953\" Width=\"302.3624\" "
        "Height=\"18.89765\" ShowHint=\"False\" DataSet=\"frxDBDataset1\" DataSetName=\"frxDBDataset1\" "
        "Font.Charset=\"238\" Font.Color=\"0\" Font.Height=\"-13\" Font.Name=\"Arial\" Font.Style=\"1\" "
        "Memo.UTF8=\"[frxDBDataset1.&#34;druh1&#34;]\" ParentFont=\"False\" "
        "Text=\"[frxDBDataset1.&#34;druh1&#34;] – žluťoučký kůň\"/>\r\n"
        "      <TfrxMemoView Name='Memo99' Left='7.55906' Top='200' Width='200' Height='15' Tag='2' "
        "Text='&lt;č. &amp; spol.&gt;'/>\r\n"
        "      <TfrxCheckBoxView Name=\"CheckBox1\" Left=\"10\" Top=\"300\" Width=\"10\" Height=\"10\" "
        "CheckColor=\"0\"/>\r\n"
        "      <TfrxBarCodeView Name=\"BarCode1\" Left=\"7\" Top=\"250\" Width=\"150\" Height=\"40\" "
        "BarType=\"bcCode128C\" Expression=\"&lt;frxDBDataset1.&#34;carkod&#34;&gt;\" Rotation=\"0\" "
        "Text=\"12345678\" Zoom=\"1\"/>\r\n"
        "      <TfrxLineView Name=\"Line1\" Left=\"0\" Top=\"240\" Width=\"320\" Height=\"0\" "
        "Diagonal=\"True\"/>\r\n"
        "      <TfrxPictureView Name=\"qr\" Left=\"200\" Top=\"250\" Width=\"90\" Height=\"90\" "
        "HightQuality=\"False\"/>\r\n"
        "    </TfrxMasterData>\r\n"
        "  </TfrxReportPage>\r\n"
        "  <Datasets>\r\n    <item DataSet=\"frxDBDataset1\" DataSetName=\"frxDBDataset1\"/>\r\n  "
        "</Datasets>\r\n"
        "  <Variables>\r\n    <item Name=\" Seznam\"/>\r\n    <item Name=\"oddata\" Value=\"''\"/>\r\n  "
        "</Variables>\r\n"
        "  <TfrxDialogPage Name=\"Dialog1\"><![CDATA[ <kept as it is> ]]></TfrxDialogPage>\r\n"
        "</TfrxReport>\r\n");
    // With no XML declaration, the engine has to read these bytes as cp1250 and write them back in
    // cp1250, including the CRLF line ends, the single quotes and the CDATA.
    QTest::newRow("hand-written cp1250") << core::Cp1250::encode(handWritten);
    // Recoded without the declaration following: still read right and written back as read.
    const QString czech =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport><TfrxReportPage>"
                       "<TfrxMasterData><TfrxMemoView Name=\"Memo1\" Text=\"Žluťoučký kůň\"/>"
                       "</TfrxMasterData></TfrxReportPage></TfrxReport>\n");
    // The declaration says utf-8, but the bytes are cp1250. The test expects the Czech text to be
    // read correctly anyway and the cp1250 bytes to be written back unchanged.
    QTest::newRow("declared utf-8, stored cp1250") << core::Cp1250::encode(czech);
    // mid() after the first newline drops the declaration line and keeps everything after it.
    QTest::newRow("no declaration, stored utf-8") << czech.mid(czech.indexOf(u'\n') + 1).toUtf8();
    // The byte order mark must survive the round trip as well.
    QTest::newRow("utf-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + czech.toUtf8();
}

// Equal bytes alone could come from a plain copy. For the rows with exactly one object, the
// decoded memo text is also compared, which shows that the encoding was really recognised.
void TestReportEngine::roundTripIsByteStable() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    Report report;
    QVERIFY2(report.loadFromBytes(bytes), qPrintable(report.errorText()));
    QVERIFY(!report.objects().isEmpty());
    QCOMPARE(report.toBytes(), bytes);
    // The hand-written row is excluded by its tag. The delivered templates have many objects, so
    // only the one-memo encoding rows reach this text check.
    if (QTest::currentDataTag() != QByteArrayLiteral("hand-written cp1250") && report.objects().size() == 1)
        QCOMPARE(report.objects().front()->text(), QStringLiteral("Žluťoučký kůň"));
    // And once more through a file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vzor.fr3"));
    QVERIFY(report.save(path));
    Report again;
    QVERIFY(again.load(path));
    QCOMPARE(again.toBytes(), bytes);
}

// Only the three edited attributes may change. The unknown Foo attribute, the CRLF line ends and
// the untouched Memo2 element must come back exactly as read.
void TestReportEngine::editChangesOnlyWhatWasEdited() {
    const QByteArray original = core::Cp1250::encode(QStringLiteral(
        "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" Height=\"100\">\r\n"
        "<TfrxMemoView Name=\"Memo1\" Left=\"7.55906\" Top=\"3.77953\" Width=\"100\" Height=\"18\" "
        "Font.Height=\"-13\" Foo=\"bar\" Text=\"Žluťoučký\"/>\r\n"
        "<TfrxMemoView Name=\"Memo2\" Left=\"1\" Top=\"2\" Width=\"3\" Height=\"4\" Text=\"beze změny\"/>\r\n"
        "</TfrxMasterData></TfrxReportPage></TfrxReport>"));
    Report report;
    QVERIFY(report.loadFromBytes(original));
    // The lookup uses a lowercase "memo1" and still finds Memo1, so this test expects names to
    // match regardless of case. The cast assumes Memo1 was read as a MemoObject.
    auto* memo = static_cast<report::MemoObject*>(report.findObject(QStringLiteral("memo1")));
    QVERIFY(memo);
    // A height of 13 pixels at 96 pixels per inch gives 13 * 72 / 96 = 9.75 points.
    QCOMPARE(memo->fontSize(), 9.75); // Font.Height -13 pixels
    memo->setLeft(20);
    memo->setText(QStringLiteral("Kůň"));
    report::FontSpec font = memo->font();
    // Going the other way, 12 points is 12 * 96 / 72 = 16 pixels, which is why the expected output
    // shows Font.Height="-16". Left 20 is written without decimals.
    font.pointSize = 12;
    memo->setFont(font);
    const QByteArray expected = core::Cp1250::encode(QStringLiteral(
        "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" Height=\"100\">\r\n"
        "<TfrxMemoView Name=\"Memo1\" Left=\"20\" Top=\"3.77953\" Width=\"100\" Height=\"18\" "
        "Font.Height=\"-16\" Foo=\"bar\" Text=\"Kůň\"/>\r\n"
        "<TfrxMemoView Name=\"Memo2\" Left=\"1\" Top=\"2\" Width=\"3\" Height=\"4\" Text=\"beze změny\"/>\r\n"
        "</TfrxMasterData></TfrxReportPage></TfrxReport>"));
    QCOMPARE(report.toBytes(), expected);

    // Deleting an object removes its element and the line it stood on.
    QVERIFY(report.removeObject(QStringLiteral("Memo2")));
    QVERIFY(!report.toBytes().contains("Memo2"));
    // Removing Memo2 must not disturb the neighbouring edited element.
    QVERIFY(report.toBytes().contains("Foo=\"bar\""));
}

// Line and column are 1-based. For "attribute without quotes", the second line " <TfrxMemoView
// Left=7/>" has the unquoted 7 as its 21st character. For "unknown entity", the & of &nbsp; is
// character 23.
void TestReportEngine::brokenFilesGiveLineAndColumn_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::newRow("unclosed element")
        << QByteArray("<TfrxReport>\n  <TfrxReportPage Name=\"P\">\n</TfrxReport>") << 3 << 1;
    QTest::newRow("attribute without quotes")
        << QByteArray("<TfrxReport>\n <TfrxMemoView Left=7/>\n</TfrxReport>") << 2 << 21;
    QTest::newRow("unknown entity") << QByteArray(
                                           "<TfrxReport>\n<TfrxMemoView Text=\"a &nbsp; b\"/></TfrxReport>")
                                    << 2 << 23;
    // The third line starts with two spaces, so the wrong root element opens at column 3.
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?>\n\n  <TfrxDialog/>\n") << 3 << 3;
    QTest::newRow("text after the root") << QByteArray("<TfrxReport/>\nnavíc") << 2 << 1;
    QTest::newRow("empty file") << QByteArray("") << 1 << 1;
    // In the declaration, the x of "x-nic" is character 31, so the unknown encoding name itself is
    // reported.
    QTest::newRow("unknown encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-nic\"?>\n<TfrxReport/>") << 1 << 31;
    // "<TfrxReport>" takes 12 characters and each "<a>" takes 3, so column 12 + 200 * 3 + 1 = 613
    // is where the 201st <a> starts. Nesting is refused there, before the end of the input is
    // reached.
    QTest::newRow("nesting without end")
        << QByteArray("<TfrxReport>") + QByteArray("<a>").repeated(300) << 1 << 13 + 3 * 200;
    QTest::newRow("duplicate attribute")
        << QByteArray("<TfrxReport>\n<TfrxMemoView Tag=\"1\" Tag=\"2\"/></TfrxReport>") << 2 << 23;
}

// A failed load must leave the report empty and unpreparable. The error text must begin with the
// localized "line N, column M: " prefix built from the same numbers as error().
void TestReportEngine::brokenFilesGiveLineAndColumn() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(int, column);
    Report report;
    QVERIFY(!report.loadFromBytes(bytes));
    QCOMPARE(report.error().line, line);
    QCOMPARE(report.error().column, column);
    QVERIFY(!report.error().message.isEmpty());
    QVERIFY(report.errorText().startsWith(QStringLiteral("řádek %1, sloupec %2: ").arg(line).arg(column)));
    QVERIFY(report.isEmpty());
    QVERIFY(!report.prepare());
}

// A file that does not exist counts as a successful load of an empty report. It has no objects,
// and prepare() still refuses to produce anything.
void TestReportEngine::missingFileIsAnEmptyReport() {
    Report report;
    QVERIFY(report.load(QStringLiteral("/nonexistent/osivo.fr3")));
    QVERIFY(report.isEmpty());
    QVERIFY(!report.findObject(QStringLiteral("Memo99")));
    QVERIFY(!report.prepare());
}

// Every 37th prefix of a real template is loaded, starting with the empty one, which fails at 1/1.
// The whole file is never among them, so most prefixes end inside an element. At least one
// rejection is required.
void TestReportEngine::truncatedTemplatesNeverCrash() {
    const QByteArray whole = readAll(templatePath(QStringLiteral("smes")));
    int failures = 0;
    for (qsizetype n = 0; n < whole.size(); n += 37) {
        Report report;
        if (!report.loadFromBytes(whole.left(n))) {
            ++failures;
            // Even a rejected prefix must report a position of at least 1/1.
            QVERIFY(report.error().line > 0 && report.error().column > 0);
        }
        // The result is ignored on purpose. Only the absence of a crash or hang is tested, whether
        // the partial report loaded or not.
        report.prepare(); // whatever was read must prepare or refuse, never crash
    }
    QVERIFY(failures > 0);
}

// Lists the data set fields each delivered template must reference. The 13 common fields are
// shared, and each type adds its own.
void TestReportEngine::deliveredTemplatesPrintTheirFields_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("fields");
    const QStringList common{
        QStringLiteral("druh1"),      QStringLiteral("druh2"),      QStringLiteral("partie"),
        QStringLiteral("hmotnost1"),  QStringLiteral("hmotnost2"),  QStringLiteral("vzorkovani"),
        QStringLiteral("text_ob"),    QStringLiteral("text_mo"),    QStringLiteral("text_jt"),
        QStringLiteral("dodavatel1"), QStringLiteral("dodavatel2"), QStringLiteral("dodavatel3"),
        QStringLiteral("ccislo")};
    QTest::newRow("osivo") << QStringLiteral("osivo")
                           << common + QStringList{QStringLiteral("odruda"),    QStringLiteral("generace1"),
                                                   QStringLiteral("generace2"), QStringLiteral("hmotnost3"),
                                                   QStringLiteral("moridlo1"),  QStringLiteral("moridlo2"),
                                                   QStringLiteral("ep")};
    QTest::newRow("brambory") << QStringLiteral("brambory")
                              << common +
                                     QStringList{QStringLiteral("odruda"),    QStringLiteral("generace1"),
                                                 QStringLiteral("generace2"), QStringLiteral("hmotnost3"),
                                                 QStringLiteral("trideni"),   QStringLiteral("kodzony")};
    QStringList smes =
        common + QStringList{QStringLiteral("expirace"), QStringLiteral("ean"), QStringLiteral("vyuziti")};
    // The long composition text takes the place of the 20 components.
    QTest::newRow("smes2") << QStringLiteral("smes2") << smes;
    for (int i = 1; i <= 20; ++i)
        smes << QStringLiteral("sdruh%1").arg(i) << QStringLiteral("sodruda%1").arg(i)
             << QStringLiteral("procento%1").arg(i);
    QTest::newRow("smes") << QStringLiteral("smes") << smes;
}

// The texts of all objects are joined so each field can be searched for once in its quoted form,
// frxDBDataset1."field". The structural checks then look for the parts that the placement and
// print code rely on.
void TestReportEngine::deliveredTemplatesPrintTheirFields() {
    QFETCH(QString, type);
    QFETCH(QStringList, fields);
    Report report;
    QVERIFY2(report.load(templatePath(type)), qPrintable(report.errorText()));
    QString texts;
    for (const report::ReportObject* o : report.objects())
        texts += o->text() + u'\n';
    for (const QString& field : fields)
        QVERIFY2(texts.contains(QStringLiteral("frxDBDataset1.\"%1\"").arg(field)), qPrintable(field));

    QVERIFY(report.findObject(QStringLiteral("Memo99")));
    QVERIFY(report.findObject(QStringLiteral("Memo99"))->text().contains(u"ccislo"));
    const report::ReportObject* qr = report.findObject(QStringLiteral("qr"));
    QVERIFY(qr && qr->kind() == report::ObjectKind::Picture);
    bool barcode = false;
    int editable = 0;
    for (const report::ReportObject* o : report.objects()) {
        // Once a Code barcode over "carkod" has been seen, the || keeps the flag true for the
        // remaining objects.
        barcode = barcode || (o->kind() == report::ObjectKind::Barcode && o->text().contains(u"\"carkod\""));
        // Objects with a positive tag are counted as editable. At least ten are required.
        editable += o->tag() > 0 ? 1 : 0;
        // Everything the placement offsets move must be: text objects named Memo…
        if (o->kind() == report::ObjectKind::Text && o->name() != u"smes")
            QVERIFY2(o->name().startsWith(u"Memo"), qPrintable(o->name()));
    }
    QVERIFY(barcode);
    QVERIFY(editable >= 10);
    // An object named "smes" must exist in the smes2 template and in no other.
    QCOMPARE(report.findObject(QStringLiteral("smes")) != nullptr, type == u"smes2");

    // One label per row, every page the label size, no expression error.
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<DataTable>(test::labelRows(type, 3)));
    // Three bound rows must give three pages. Checking the second page's size shows that pages
    // after the first also take the 105 × 148 mm label size.
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    QCOMPARE(int(report.prepared().pages().size()), 3);
    QCOMPARE(report.prepared().pages()[1].sizeMm, QSizeF(105, 148));
}

void TestReportEngine::deliveredLabelsShowEveryLine_data() {
    QTest::addColumn<QString>("type");
    for (const char* type : {"osivo", "brambory", "smes", "smes2"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

// Lines are the font's full height and a line without room is not drawn: every
// text of the delivered labels must have room for all its lines with demo data,
// and an empty weight prints no "0".
void TestReportEngine::deliveredLabelsShowEveryLine() {
    QFETCH(QString, type);
    Report report;
    QVERIFY(report.load(templatePath(type)));
    DataTable rows = test::labelRows(type, 2);
    // The second row gets a numeric zero and an empty string as its two weights. Both must print
    // without a visible "0".
    rows.rows[1][rows.columnIndex(QStringLiteral("hmotnost1"))] = 0;
    rows.rows[1][rows.columnIndex(QStringLiteral("hmotnost2"))] = QString();
    report.bindDataSet(QStringLiteral("frxDBDataset1"), std::make_shared<DataTable>(rows));
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    QStringList cut;
    for (const auto& page : report.prepared().pages()) {
        for (const auto& band : page.bands) {
            for (const auto& o : band.objects) {
                if (o.kind() != report::ObjectKind::Text || o.text.isEmpty())
                    continue;
                // This relies on every Text-kind prepared object having a MemoObject as its
                // source.
                const auto& memo = static_cast<const report::MemoObject&>(*o.source);
                // A memo turned by 90 or 270 degrees lays its lines out along the rectangle's
                // height, so width and height are swapped before the layout.
                const bool turned = memo.rotation() == 90 || memo.rotation() == 270;
                const QSizeF size = turned ? o.rect.size().transposed() : o.rect.size();
                const report::MemoLayout layout = report::TextLayout::layout(memo, o.text, size.width());
                // fitting() receives the height left after the top and bottom gaps and returns how
                // many lines fit. Fewer than the laid-out count means text is clipped, and the
                // report shows the height that all lines would need.
                if (layout.fitting(size.height() - 2 * memo.gapY()) < layout.lines.size())
                    cut << QStringLiteral("%1 (%2 lines, needs %3 px, has %4)")
                               .arg(o.name())
                               .arg(layout.lines.size())
                               .arg(layout.height(layout.lines.size()) + 2 * memo.gapY(), 0, 'f', 1)
                               .arg(size.height());
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    // The second label has no weight: its weight line shows no zero.
    for (const auto& band : report.prepared().pages()[1].bands) {
        for (const auto& o : band.objects)
            QVERIFY2(!o.text.contains(QRegularExpression(QStringLiteral("^\\s*0(\\s|$)"))),
                     qPrintable(o.text));
    }
}

// An expected value starting with "!" means prepare() must fail, and its error must contain the
// rest of the string. Otherwise, the first printed text must equal the expected value exactly.
void TestReportEngine::expressions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "!" + part of the prepare error when it must fail
    // An opening bracket with no closing one is not an expression, so the text prints unchanged.
    QTest::newRow("plain text") << QStringLiteral("Pšenice [bez výrazu")
                                << QStringLiteral("Pšenice [bez výrazu");
    QTest::newRow("field with Czech text")
        << QStringLiteral("Druh: [frxDBDataset1.\"druh1\"]") << QStringLiteral("Druh: Pšenice setá ozimá");
    // Data set and field names match regardless of case, and the quotes around a field name are
    // optional.
    QTest::newRow("field without quotes, any case")
        << QStringLiteral("[FRXDBDATASET1.Odruda]") << QStringLiteral("Bohemia");
    QTest::newRow("null field") << QStringLiteral("<[frxDBDataset1.\"hmotnost3\"]>") << QStringLiteral("<>");
    QTest::newRow("field missing from the rows")
        << QStringLiteral("<[frxDBDataset1.\"neni\"]>") << QStringLiteral("<>");
    // A data set that is declared but not bound prints empty. A data set that is not declared at
    // all fails, as the "unknown data set" row shows.
    QTest::newRow("data set declared, not bound")
        << QStringLiteral("<[provety.\"text\"]>") << QStringLiteral("<>");
    QTest::newRow("date field") << QStringLiteral("[frxDBDataset1.\"expirace\"]")
                                << QStringLiteral("30.06.2026");
    // The variable's template value is the quoted constant '01.03.2024', so it evaluates to the
    // bare date string.
    QTest::newRow("quoted constant variable")
        << QStringLiteral("od [oddata]") << QStringLiteral("od 01.03.2024");
    QTest::newRow("empty variable") << QStringLiteral("<[nazev]>") << QStringLiteral("<>");
    QTest::newRow("variable using a field")
        << QStringLiteral("[spolu]") << QStringLiteral("01.03.2024 – Pšenice setá ozimá");
    // [FILE] is answered by the value request that expressions() installs, which reads texty.txt
    // from the temporary folder.
    QTest::newRow("file from the program")
        << QStringLiteral("[FILE]") << QStringLiteral("H317  Může vyvolat alergickou reakci.");
    QTest::newRow("IIF and joining")
        << QStringLiteral("[IIF(frxDBDataset1.\"ep\" = 'A', 'CZ-BIO-' + frxDBDataset1.\"czbio\", '')]")
        << QStringLiteral("CZ-BIO-002");
    QTest::newRow("IIF on null") << QStringLiteral("[IIF(<frxDBDataset1.\"hmotnost3\"> = '', 'nic', 'něco')]")
                                 << QStringLiteral("nic");
    QTest::newRow("functions") << QStringLiteral(
                                      "[UpperCase(Copy(frxDBDataset1.\"odruda\", 1, 3))]:[Length('kůň')]")
                               << QStringLiteral("BOH:3");
    QTest::newRow("quote inside a constant") << QStringLiteral("['it''s']") << QStringLiteral("it's");
    // Numbers print with a decimal comma, so 1 + 2.5 gives "3,5".
    QTest::newRow("numbers add") << QStringLiteral("[1 + 2.5]") << QStringLiteral("3,5");
    QTest::newRow("system values") << QStringLiteral("[Page#]/[TotalPages#] ř.[Line#]")
                                   << QStringLiteral("1/1 ř.1");
    // The thousands separator is a space and the decimal separator a comma. -0.04 rounded to one
    // decimal prints as "0,0" with no minus sign.
    QTest::newRow("FormatFloat") << QStringLiteral(
                                        "[FormatFloat('#,##0.00', 12345.5)]|[FormatFloat('0.0', -0.04)]")
                                 << QStringLiteral("12 345,50|0,0");
    // "d.m.yyyy" drops leading zeros, while "nn" gives minutes, so 07:05 keeps its zeros.
    QTest::newRow("FormatDateTime of a field")
        << QStringLiteral("[FormatDateTime('d.m.yyyy', frxDBDataset1.\"expirace\")] [FormatDateTime('hh:nn', "
                          "'2024-03-01 07:05:00')]")
        << QStringLiteral("30.6.2026 07:05");
    // Length(DateToStr(Date)) is 10 because dd.mm.yyyy has ten characters, whatever today's date
    // is.
    QTest::newRow("DateToStr, Date")
        << QStringLiteral("[DateToStr(frxDBDataset1.\"expirace\")]:[Length(DateToStr(Date))]")
        << QStringLiteral("30.06.2026:10");
    // Pos is 1-based, and "he" starts at character 3 of "Bohemia". IntToStr(7.9) truncates to 7.
    // StrToInt accepts the leading space, giving 42 + 1 = 43.
    QTest::newRow("Pos, IntToStr, StrToInt, FloatToStr")
        << QStringLiteral("[Pos('he', 'Bohemia')]/[IntToStr(7.9)]/[StrToInt(' 42') + 1]/[FloatToStr(2.5)]")
        << QStringLiteral("3/7/43/2,5");
    // Multiplication binds tighter than addition: 2 + 3 * 4 = 14 but (2 + 3) * 4 = 20. div and mod
    // are integer operations (3 and 1), while / is real division, giving 3,5.
    QTest::newRow("arithmetic") << QStringLiteral(
                                       "[2 + 3 * 4]/[(2 + 3) * 4]/[7 div 2]/[7 mod 2]/[-3 + 1]/[7 / 2]")
                                << QStringLiteral("14/20/3/1/-2/3,5");
    QTest::newRow("and, or, not") << QStringLiteral("[IIF((1 = 1) and not (2 = 3) or (1 = 0), 'ano', 'ne')]")
                                  << QStringLiteral("ano");
    // The false branch would fail, as the "bad number" row shows, so passing proves that IIF
    // evaluates only the chosen branch.
    QTest::newRow("IIF evaluates only its branch")
        << QStringLiteral("[IIF(frxDBDataset1.\"ep\" = 'A', 'bio', StrToInt('x'))]") << QStringLiteral("bio");
    QTest::newRow("Now") << QStringLiteral("[Length(FormatDateTime('yyyy', Now))]") << QStringLiteral("4");
    QTest::newRow("aggregate over the band")
        << QStringLiteral("[SUM(frxDBDataset1.\"hmotnost1\", MasterData1)] "
                          "[COUNT(MasterData1)]")
        << QStringLiteral("25 1");
    QTest::newRow("bad number") << QStringLiteral("[StrToInt('x')]")
                                << QStringLiteral("!StrToInt: „x“ není celé číslo");
    QTest::newRow("division by zero") << QStringLiteral("[1 / 0]") << QStringLiteral("!dělení nulou");
    // This error names the memo it came from as well as the unknown name.
    QTest::newRow("unknown variable")
        << QStringLiteral("[neznama]") << QStringLiteral("!Memo1: neznámý název „neznama“");
    QTest::newRow("unknown data set") << QStringLiteral("[frxDBDataset9.\"druh1\"]")
                                      << QStringLiteral("!neznámá datová sada „frxDBDataset9“");
    QTest::newRow("unknown function")
        << QStringLiteral("[Obrat('x')]") << QStringLiteral("!neznámá funkce „Obrat“");
    QTest::newRow("broken expression")
        << QStringLiteral("[frxDBDataset1.\"druh1\" +]") << QStringLiteral("!neúplný výraz");
    // The closing quote is missing inside the brackets, so the text prints as written. This
    // differs from the "broken expression" row, which is a complete bracket with an incomplete
    // expression.
    QTest::newRow("unclosed bracket prints as written")
        << QStringLiteral("[frxDBDataset1.\"druh1]") << QStringLiteral("[frxDBDataset1.\"druh1]");
}

// Each row loads the one-memo template with its own text, binds the osivo demo rows and installs a
// value request that reads cp1250 texts from a fresh temporary folder.
void TestReportEngine::expressions() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QVERIFY(core::Cp1250::writeFile(folder.filePath(QStringLiteral("texty.txt")),
                                    QStringLiteral("H317  Může vyvolat alergickou reakci.")));
    Report report;
    QVERIFY2(report.loadFromBytes(oneMemoTemplate(text)), qPrintable(report.errorText()));
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<DataTable>(test::labelRows(QStringLiteral("osivo"))));
    report.setValueRequest(report::ProgramValues::textsFile(folder.path()));
    const bool ok = report.prepare();
    if (expected.startsWith(u'!')) {
        QVERIFY(!ok);
        QVERIFY2(report.prepareError().contains(expected.mid(1)), qPrintable(report.prepareError()));
        // A failed prepare must leave no partial pages behind.
        QVERIFY(report.prepared().isEmpty());
        return;
    }
    QVERIFY2(ok, qPrintable(report.prepareError()));
    // The template has a single memo, so the first object of the first band on the first page is
    // that memo.
    QCOMPARE(report.prepared().pages().front().bands.front().objects.front().text, expected);
}

// With no data set bound, or with one that has zero rows, prepare() refuses. With four rows, it
// produces one page per row.
void TestReportEngine::labelPerRowAndNothingWithoutRows() {
    Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("osivo"))));
    QVERIFY(!report.prepare()); // nothing bound: no row, nothing produced
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<DataTable>(test::labelRows(QStringLiteral("osivo"), 0)));
    QVERIFY(!report.prepare());
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<DataTable>(test::labelRows(QStringLiteral("osivo"), 4)));
    QVERIFY(report.prepare());
    QCOMPARE(int(report.prepared().pages().size()), 4);
    // Each page prints its own row; the number object goes when it is deleted.
    const auto numberOn = [&](int page) {
        for (const auto& band : report.prepared().pages()[size_t(page)].bands)
            for (const auto& o : band.objects)
                if (o.name() == u"Memo99")
                    return o.text;
        return QString();
    };
    // The label number follows the row, ending in 000001 for the first page and 000004 for the
    // fourth.
    QCOMPARE(numberOn(0), QStringLiteral("Číslo návěsky: 408151000001"));
    QCOMPARE(numberOn(3), QStringLiteral("Číslo návěsky: 408151000004"));
    QVERIFY(report.removeObject(QStringLiteral("Memo99")));
    QVERIFY(report.prepare());
    QCOMPARE(numberOn(0), QString());
}

// Offsets are in tenths of a millimetre: 200 and 100 move 20 mm right and 10 mm down, and -100
// moves 10 mm left and up.
void TestReportEngine::objectsMoveByOffsets_data() {
    QTest::addColumn<int>("leftTenths");
    QTest::addColumn<int>("topTenths");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("right and down") << 200 << 100;
    QTest::newRow("left and up") << -100 << -100;
}

void TestReportEngine::objectsMoveByOffsets() {
    QFETCH(int, leftTenths);
    QFETCH(int, topTenths);
    // The print job's placement: Memo… texts, barcodes, lines and pictures move by tenths of a millimetre.
    Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("osivo"))));
    const auto rows = std::make_shared<DataTable>(test::labelRows(QStringLiteral("osivo")));
    report.bindDataSet(QStringLiteral("frxDBDataset1"), rows);
    QVERIFY(report.prepare());
    QHash<QString, QRectF> before;
    // The last band of the first page is taken as the label band, and its positions before the
    // move are recorded.
    for (const auto& o : report.prepared().pages()[0].bands.back().objects)
        before.insert(o.name(), o.rect);

    // Tenths are converted to millimetres and then to pixels. For example, 200 tenths is 20 mm
    // times kPixelsPerMm.
    const double dx = leftTenths / 10.0 * report::kPixelsPerMm;
    const double dy = topTenths / 10.0 * report::kPixelsPerMm;
    int moved = 0;
    for (report::ReportObject* o : report.objects()) {
        const bool moves = (o->kind() == report::ObjectKind::Text && o->name().startsWith(u"Memo")) ||
                           o->kind() == report::ObjectKind::Barcode ||
                           o->kind() == report::ObjectKind::Line || o->kind() == report::ObjectKind::Picture;
        if (!moves)
            continue;
        o->setLeft(o->left() + dx);
        o->setTop(o->top() + dy);
        ++moved;
    }
    // The osivo template must have more than 30 objects of the moving kinds.
    QVERIFY(moved > 30);
    QVERIFY(report.prepare());
    // Every object in that band is expected to have moved by exactly dx and dy with its size
    // unchanged, so the band may hold only objects of the moving kinds.
    for (const auto& o : report.prepared().pages()[0].bands.back().objects) {
        QVERIFY(before.contains(o.name()));
        QVERIFY(qAbs(o.rect.left() - (before[o.name()].left() + dx)) < 1e-6);
        QVERIFY(qAbs(o.rect.top() - (before[o.name()].top() + dy)) < 1e-6);
        QCOMPARE(o.rect.size(), before[o.name()].size());
    }
    // The saved template carries the new positions.
    Report reread;
    // The moved positions must survive a save and reload. The 1e-4 tolerance allows for the
    // decimal text form of the written value.
    QVERIFY(reread.loadFromBytes(report.toBytes()));
    const double memo99Left = report.findObject(QStringLiteral("Memo99"))->left();
    QVERIFY(qAbs(reread.findObject(QStringLiteral("Memo99"))->left() - memo99Left) < 1e-4);
}

// The prepared pages are saved as XML and read back the way the dot-matrix output reads them. The
// test checks the page-header height, the short names in the dictionary and the printed value of
// each memo per label.
void TestReportEngine::savedPreparedPagesHaveTheNamesTheDotMatrixOutputReads() {
    Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("osivo"))));
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<DataTable>(test::labelRows(QStringLiteral("osivo"), 3)));
    QVERIFY(report.prepare());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hotova.fr3"));
    QVERIFY(report.prepared().saveXml(path));

    // Read it as the dot-matrix output does, element by element.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The reader moves onto the root element. Depth counts from there, so the root's children are
    // at depth 1 and name the current section.
    QVERIFY(xml.readNextStartElement());
    QString headerHeight;
    QHash<QString, QString> shortNames;    // key -> short name
    QList<QHash<QString, QString>> labels; // per b1: short name -> u
    int depth = 0;
    QString section;
    bool firstSourceChild = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QString name = xml.name().toString();
            if (depth == 1) {
                section = name;
                // firstSourceChild stays true until the first depth-2 element inside sourcepages
                // closes, so only the first source page's header height is read.
                firstSourceChild = section == u"sourcepages";
            } else if (section == u"sourcepages" && depth == 3 && firstSourceChild &&
                       name == u"TfrxPageHeader") {
                headerHeight = xml.attributes().value(QStringLiteral("Height")).toString();
            } else if (section == u"dictionary" && depth == 2 && name.startsWith(u'm')) {
                QString shortName = xml.attributes().value(QStringLiteral("name")).toString();
                shortName.remove(QStringLiteral("Page0."));
                shortName.replace(QStringLiteral("Memo"), QStringLiteral("m"));
                shortNames.insert(name, shortName);
            } else if (section == u"previewpages" && depth == 3 && name == u"b1") {
                labels.append(QHash<QString, QString>());
            } else if (section == u"previewpages" && depth == 4 && name.startsWith(u'm') &&
                       !labels.isEmpty()) {
                labels.last().insert(shortNames.value(name),
                                     xml.attributes().value(QStringLiteral("u")).toString());
            }
        } else if (xml.isEndElement()) {
            // The depth is checked before it is decremented, so this test sees the depth of the
            // element that is closing.
            if (depth == 2 && section == u"sourcepages")
                firstSourceChild = false;
            --depth;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The first source page's header must be saved with height "0".
    QCOMPARE(headerHeight, QStringLiteral("0"));
    QVERIFY(shortNames.size() > 25);
    QCOMPARE(labels.size(), 3);
    // The third label carries the third row's number.
    QCOMPARE(labels[2].value(QStringLiteral("m99")), QStringLiteral("Číslo návěsky: 408151000003"));
    QString druh;
    // Finds the memo printing druh1 in the template so its short name can be looked up on the
    // labels.
    for (const report::ReportObject* o : report.objects()) {
        if (o->text() == u"[frxDBDataset1.\"druh1\"]")
            druh = o->name();
    }
    QVERIFY(druh.startsWith(u"Memo"));
    druh.replace(QStringLiteral("Memo"), QStringLiteral("m"));
    QCOMPARE(labels[0].value(druh), QStringLiteral("Pšenice setá ozimá"));
    QCOMPARE(labels[1].value(druh), QStringLiteral("Pšenice setá ozimá"));
}

namespace {

// A template around the bands given, with a data set "d" of the rows given
// (columns a, b; "a" is the group key).
QByteArray bandsTemplate(const QString& bands,
                         const QString& pageAttributes = QStringLiteral(" PaperHeight=\"60\"")) {
    // The page has 5 mm margins and declares the data sets "d" and "e" and the variable v = 'x'.
    // The multi-argument arg() substitutes in one pass, so a "%2" inside a display format in the
    // bands is left alone.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n"
                          "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"100\" LeftMargin=\"5\" "
                          "RightMargin=\"5\" TopMargin=\"5\" BottomMargin=\"5\"%1>\n%2  </TfrxReportPage>\n"
                          "  <Datasets><item DataSetName=\"d\"/><item DataSetName=\"e\"/></Datasets>\n"
                          "  <Variables><item Name=\"v\" Value=\"'x'\"/></Variables>\n</TfrxReport>\n")
        .arg(pageAttributes, bands)
        .toUtf8();
}

// The text is escaped the same way as in oneMemoTemplate. The top offset lets several memos sit
// one below another in a single band.
QString memo(const QString& name, const QString& text, const QString& more = {}, double top = 0) {
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(u'<', QStringLiteral("&lt;"));
    // Joined, not arg()-ed: display formats hold "%".
    return QStringLiteral("      <TfrxMemoView Name=\"") + name + QStringLiteral("\" Left=\"0\" Top=\"") +
           QString::number(top) + QStringLiteral("\" Width=\"300\" Height=\"16\" ") + more +
           QStringLiteral(" Text=\"") + escaped + QStringLiteral("\"/>\n");
}

QString band(const QString& element, const QString& name, double top, double height, const QString& content,
             const QString& more = {}) {
    // %1 is used for both the opening and the closing tag. Content is inserted last and in a
    // single pass with "more", so no % sequence inside it is ever treated as a placeholder.
    return QStringLiteral("    <%1 Name=\"%2\" Top=\"%3\" Height=\"%4\" %5>\n%6    </%1>\n")
        .arg(element, name)
        .arg(top)
        .arg(height)
        .arg(more, content);
}

// Texts of the prepared page, in placement order, as "text" lines.
QStringList pageTexts(const report::PreparedPage& page) {
    // Empty texts are skipped, so blank memos and objects without text do not appear in the joined
    // page string.
    QStringList out;
    for (const auto& b : page.bands)
        for (const auto& o : b.objects)
            if (!o.text.isEmpty())
                out << o.text;
    return out;
}

} // namespace

// Each row gives a template, the number of rows to bind to "d", and the expected texts per page
// joined by "|". An empty list sends constructs() to its own check for stretching memos.
void TestReportEngine::constructs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("pages"); // per page: its texts joined by "|"
    const QString rowsMemo = memo(QStringLiteral("M1"), QStringLiteral("[d.\"a\"]-[d.\"b\"]"));
    // Four rows on a 60 mm page split two and two. The footer sums b as 1 + 2 + 3 + 4 = 10, and
    // the summary counts 4. Both appear only on the last page, after the data.
    QTest::newRow("title, header, footer, summary, page header and footer")
        << bandsTemplate(
               band(QStringLiteral("TfrxReportTitle"), QStringLiteral("T"), 0, 20,
                    memo(QStringLiteral("M0"), QStringLiteral("titul [v]"))) +
               band(QStringLiteral("TfrxPageHeader"), QStringLiteral("PH"), 30, 20,
                    memo(QStringLiteral("M2"), QStringLiteral("hlava [Page#]/[TotalPages#]"))) +
               band(QStringLiteral("TfrxHeader"), QStringLiteral("H"), 60, 20,
                    memo(QStringLiteral("M3"), QStringLiteral("záhlaví"))) +
               band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 90, 40, rowsMemo,
                    QStringLiteral("DataSetName=\"d\"")) +
               band(QStringLiteral("TfrxFooter"), QStringLiteral("F"), 140, 20,
                    memo(QStringLiteral("M4"), QStringLiteral("součet [SUM(<d.\"b\">, MasterData1)]"))) +
               band(QStringLiteral("TfrxReportSummary"), QStringLiteral("S"), 170, 20,
                    memo(QStringLiteral("M5"), QStringLiteral("konec [COUNT(MasterData1)]"))) +
               band(QStringLiteral("TfrxPageFooter"), QStringLiteral("PF"), 200, 20,
                    memo(QStringLiteral("M6"), QStringLiteral("pata [Page#]"))))
        << 4
        << QStringList{QStringLiteral("titul x|hlava 1/2|záhlaví|A-1|A-2|pata 1"),
                       QStringLiteral("hlava 2/2|B-3|B-4|součet 10|konec 4|pata 2")};
    // Rows are grouped by a: A holds rows 1 and 2, and B holds rows 3 and 4. The group footers
    // show 3 from 2 rows and 7 from 2 rows. Line# keeps counting across groups, and the empty
    // child band prints no text.
    QTest::newRow("groups with footers and a child band")
        << bandsTemplate(
               band(QStringLiteral("TfrxGroupHeader"), QStringLiteral("G"), 0, 16,
                    memo(QStringLiteral("M1"), QStringLiteral("skupina [d.\"a\"]")),
                    QStringLiteral("Condition=\"d.&quot;a&quot;\"")) +
                   band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 20, 16,
                        memo(QStringLiteral("M2"), QStringLiteral("[Line#]:[d.\"b\"]")),
                        QStringLiteral("DataSetName=\"d\" Child=\"C\"")) +
                   band(QStringLiteral("TfrxGroupFooter"), QStringLiteral("GF"), 40, 16,
                        memo(QStringLiteral("M3"),
                             QStringLiteral("mezisoučet [SUM(<d.\"b\">)] z [COUNT(MasterData1)]"))) +
                   band(QStringLiteral("TfrxChild"), QStringLiteral("C"), 60, 8, QString()),
               QStringLiteral(" PaperHeight=\"200\""))
        << 4
        << QStringList{
               QStringLiteral("skupina A|1:1|2:2|mezisoučet 3 z 2|skupina B|3:3|4:4|mezisoučet 7 z 2")};
    // StartNewPage puts each master row on its own page, and for each row the detail band prints
    // both rows of "e". The page-level system memo sits outside all bands and still shows page of
    // pages.
    QTest::newRow("detail data, start new page, objects on the page")
        << bandsTemplate(
               QStringLiteral("    <TfrxSysMemoView Name=\"SysMemo1\" Left=\"0\" Top=\"180\" Width=\"100\" "
                              "Height=\"16\" Text=\"str. [Page#] z [TotalPages#]\"/>\n") +
               band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 16, rowsMemo,
                    QStringLiteral("DataSetName=\"d\" StartNewPage=\"True\"")) +
               band(QStringLiteral("TfrxDetailData"), QStringLiteral("DetailData1"), 30, 16,
                    memo(QStringLiteral("M2"), QStringLiteral("  [e.\"a\"]")),
                    QStringLiteral("DataSetName=\"e\"")))
        << 2
        << QStringList{QStringLiteral("str. 1 z 2|A-1|  x|  y"), QStringLiteral("str. 2 z 2|A-2|  x|  y")};
    // With b = 1: 1234.5 formats as "1 234,50", and 1/3 with %2.3f as "0,333". HideZeros leaves "
    // kg" from 0. Column c is 2024-03-01. The rich text is expected as plain text with \par turned
    // into a newline.
    QTest::newRow("display formats, hidden zeros, rich text")
        << bandsTemplate(band(
               QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 120,
               memo(QStringLiteral("M1"), QStringLiteral("[d.\"b\" * 1234.5]"),
                    QStringLiteral("DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\"")) +
                   memo(QStringLiteral("M2"), QStringLiteral("[d.\"b\" / 3]"),
                        QStringLiteral("DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.3f\""),
                        20) +
                   memo(QStringLiteral("M3"), QStringLiteral("[d.\"b\" - 1] kg"),
                        QStringLiteral("HideZeros=\"True\""), 40) +
                   memo(QStringLiteral("M4"), QStringLiteral("[d.\"c\"]"),
                        QStringLiteral(
                            "DisplayFormat.Kind=\"fkDateTime\" DisplayFormat.FormatStr=\"dd.mm.yyyy\""),
                        60) +
                   QStringLiteral("      <TfrxRichView Name=\"Rich1\" Left=\"0\" Top=\"80\" Width=\"300\" "
                                  "Height=\"40\" RichEdit.Text=\"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 "
                                  "\\'8elu\\'9don\\'e8k\\'fd \\b k\\u367?\\b0 \\par druh\\'fd}\"/>\n"),
               QStringLiteral("DataSetName=\"d\" RowCount=\"1\"")))
        << 1 << QStringList{QStringLiteral("1 234,50|0,333| kg|01.03.2024|Žluťončký ků\ndruhý")};
    // "[d."a"] " repeated 200 times makes the memo far taller than its 20-pixel band, so each of
    // the four rows needs a page of its own.
    QTest::newRow("a stretching memo grows its band over pages")
        << bandsTemplate(band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 20,
                              memo(QStringLiteral("M1"), QStringLiteral("[d.\"a\"] ").repeated(200),
                                   QStringLiteral("StretchMode=\"smActualHeight\"")) +
                                  memo(QStringLiteral("M2"), QStringLiteral("pod [d.\"b\"]"), {}, 16),
                              QStringLiteral("DataSetName=\"d\"")))
        << 4 << QStringList{}; // checked in constructs(): one band per page, M2 below M1
}

// Column a is "A" for the first two rows and "B" after that. b counts from 1, and c is 1 March
// 2024 plus the row index minus one day. "e" has the two rows x and y.
void TestReportEngine::constructs() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QStringList, pages);
    Report report;
    QVERIFY2(report.loadFromBytes(bytes), qPrintable(report.errorText()));
    // The template must be written back unchanged and use nothing the engine reports as
    // unsupported.
    QCOMPARE(report.toBytes(), bytes); // kept byte for byte
    QVERIFY2(report.unsupported().isEmpty(), qPrintable(report.unsupported().join(u'\n')));
    auto d = std::make_shared<DataTable>();
    d->columns = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 1; i <= rows; ++i)
        d->rows.append({i <= 2 ? QStringLiteral("A") : QStringLiteral("B"), i, QDate(2024, 3, i)});
    auto e = std::make_shared<DataTable>();
    e->columns = {QStringLiteral("a")};
    e->rows = {{QStringLiteral("x")}, {QStringLiteral("y")}};
    report.bindDataSet(QStringLiteral("d"), d);
    report.bindDataSet(QStringLiteral("e"), e);
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    // For the stretching memo, the test expects one band per row and page, a grown M1 over 100
    // pixels tall, M2 pushed below it, and the band grown to hold M2. The 0.01 allows rounding.
    if (pages.isEmpty()) { // the stretching memo
        QCOMPARE(int(report.prepared().pages().size()), rows);
        for (const auto& page : report.prepared().pages()) {
            QCOMPARE(int(page.bands.size()), 1);
            const auto& objects = page.bands.front().objects;
            QVERIFY(objects[0].rect.height() > 100);
            QVERIFY(objects[1].rect.top() >= objects[0].rect.bottom() - 0.01);
            QVERIFY(page.bands.front().rect.height() >=
                    objects[1].rect.bottom() - page.bands.front().rect.top() - 0.01);
        }
        return;
    }
    QStringList got;
    for (const auto& page : report.prepared().pages())
        got << pageTexts(page).join(u'|');
    QCOMPARE(got, pages);
}

// Every object kind with the properties templates use: written back byte for
// byte, and what the preparer decides from them (width, highlight, picture).
void TestReportEngine::objectPropertiesKeptAndPrinted() {
    // One band holds every object kind with many properties. Its font is taken over by the memo
    // with ParentFont="True".
    const QByteArray bytes = bandsTemplate(
        band(
            QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 200,
            memo(QStringLiteral("Auto"), QStringLiteral("[d.\"a\"]-kůň"),
                 QStringLiteral(
                     "AutoWidth=\"True\" WordWrap=\"False\" Frame.Typ=\"[ftLeft,ftBottom]\" "
                     "Frame.Width=\"2\" Frame.Color=\"255\" Frame.Style=\"fsDash\" Color=\"16777215\" "
                     "Font.Style=\"[fsBold]\" ParentFont=\"True\" CharSpacing=\"1\" LineSpacing=\"4\" "
                     "Underlines=\"True\" HAlign=\"haBlock\" VAlign=\"vaBottom\"")) +
                memo(QStringLiteral("High"), QStringLiteral("[d.\"b\"]"),
                     QStringLiteral("Rotation=\"270\" Highlight.Condition=\"&lt;d.&quot;b&quot;&gt; &gt; 1\" "
                                    "Highlight.Font.Color=\"255\" "
                                    "Highlight.Color=\"65535\" Highlight.Font.Style=\"1\""),
                     20) +
                QStringLiteral(
                    "      <TfrxPictureView Name=\"Pic\" Left=\"0\" Top=\"40\" Width=\"40\" Height=\"30\" "
                    "Stretched=\"False\" Center=\"False\" "
                    "Picture.PropData=\"0954506E67496D61676589504E470D0A1A0A"
                    "0000000D49484452000000040000000308020000003B9639910000000F49444154789C6360686040209C1C"
                    "0075270601A3B2E0970000000049454E44AE426082\"/>\n"
                    "      <TfrxShapeView Name=\"Tri\" Left=\"50\" Top=\"40\" Width=\"20\" Height=\"20\" "
                    "Shape=\"skTriangle\"/>\n"
                    "      <TfrxShapeView Name=\"Dia\" Left=\"80\" Top=\"40\" Width=\"20\" Height=\"20\" "
                    "Shape=\"skDiamond\" Curve=\"3\"/>\n"
                    "      <TfrxLineView Name=\"Arrow\" Left=\"0\" Top=\"80\" Width=\"100\" Height=\"20\" "
                    "Diagonal=\"True\" "
                    "ArrowStart=\"True\" ArrowEnd=\"True\" ArrowSolid=\"True\"/>\n"
                    "      <TfrxBarcode2DView Name=\"Qr\" Left=\"120\" Top=\"40\" Width=\"60\" Height=\"60\" "
                    "BarType=\"bcCodeQR\" "
                    "Expression=\"d.&quot;a&quot;\" Zoom=\"2\" AutoSize=\"True\"/>\n"),
            QStringLiteral("DataSetName=\"d\" Font.Name=\"DejaVu Serif\" Font.Size=\"14\"")),
        QStringLiteral(" PaperHeight=\"200\""));
    Report report;
    QVERIFY(report.loadFromBytes(bytes));
    QCOMPARE(report.toBytes(), bytes);
    QVERIFY2(report.unsupported().isEmpty(), qPrintable(report.unsupported().join(u' ')));
    auto d = std::make_shared<DataTable>();
    d->columns = {QStringLiteral("a"), QStringLiteral("b")};
    d->rows = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}};
    report.bindDataSet(QStringLiteral("d"), d);
    QVERIFY(report.prepare());
    // Each data row is its own band on page 0, so objects(row) returns a copy of that band's
    // objects.
    const auto objects = [&](int row) { return report.prepared().pages()[0].bands[size_t(row)].objects; };
    const auto& autoMemo = static_cast<const report::MemoObject&>(*objects(0)[0].source);
    QCOMPARE(autoMemo.font().family, QStringLiteral("DejaVu Serif")); // the band's font
    // Frame.Typ [ftLeft,ftBottom] must become exactly the left and bottom sides.
    QCOMPARE(autoMemo.frame().sides, int(report::FrameLeft | report::FrameBottom));
    QCOMPARE(autoMemo.frame().style, Qt::DashLine);
    // AutoWidth shrinks the memo from its declared 300 to the width of its text.
    QVERIFY(objects(0)[0].rect.width() < 100); // as wide as "A-kůň"
    const auto& plain = static_cast<const report::MemoObject&>(*objects(0)[1].source);
    // Row 0 has b = 1 and fails the condition b > 1, so it keeps the plain look. Row 1 has b = 2
    // and takes the highlight. Per these checks, 255 gives red, 65535 gives yellow and style 1
    // gives bold.
    const auto& high = static_cast<const report::MemoObject&>(*objects(1)[1].source);
    QCOMPARE(plain.font().color, QColor(Qt::black));
    QCOMPARE(high.font().color, QColor(Qt::red));
    QVERIFY(high.font().bold);
    QCOMPARE(high.fill(), QColor(Qt::yellow));
    const auto& picture = static_cast<const report::PictureObject&>(*objects(0)[2].source);
    // The embedded picture data is expected to decode to a 4 × 3 image whose top-left pixel is
    // green.
    QCOMPARE(picture.image().size(), QSize(4, 3));
    QCOMPARE(picture.image().pixelColor(0, 0), QColor(0, 128, 0));
    // Drawn without a fault at a print resolution.
    QImage page(800, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    report::ReportPainter::drawPage(painter, report.prepared().pages()[0]);
    painter.end();
    // With Stretched off, the picture keeps its pixel size, so a point inside the 5 mm margin is
    // green and one a few pixels further right is white.
    QCOMPARE(page.pixelColor(20, 60),
             QColor(0, 128, 0)); // the picture at its place (margins 5 mm), not stretched
    QCOMPARE(page.pixelColor(25, 60), QColor(Qt::white));
}

// Objects and script that cannot be printed are still loaded and kept. Each one is named, in
// order: the script, the gauge, then the MSI barcode type.
void TestReportEngine::unknownPartsAreKeptAndNamed() {
    const QByteArray bytes = bandsTemplate(
        band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 60,
             QStringLiteral(
                 "      <TfrxGaugeView Name=\"Gauge1\" Left=\"0\" Top=\"0\" Width=\"10\" Height=\"10\"/>\n"
                 "      <TfrxBarCodeView Name=\"BarCode1\" Left=\"0\" Top=\"20\" Width=\"100\" Height=\"30\" "
                 "BarType=\"bcCodeMSI\" Text=\"123\"/>\n"),
             QStringLiteral("RowCount=\"1\"")));
    QByteArray withScript = bytes;
    withScript.replace("<TfrxReport>",
                       "<TfrxReport ScriptText.Text=\"procedure Memo1OnBeforePrint(Sender: "
                       "TfrxComponent);&#13;&#10;begin&#13;&#10;  Memo1.Visible := False;&#13;&#10;"
                       "end;&#13;&#10;begin&#13;&#10;end.\">");
    Report report;
    QVERIFY(report.loadFromBytes(withScript));
    QCOMPARE(
        report.unsupported(),
        (QStringList{QStringLiteral("skript šablony (ScriptText) se neprovádí, šablona se tiskne bez něj"),
                     QStringLiteral("objekt TfrxGaugeView Gauge1 se netiskne"),
                     QStringLiteral("objekt BarCode1: typ čárového kódu bcCodeMSI se netiskne")}));
    // Kept on save, and printed without them.
    auto* barcode = report.findObject(QStringLiteral("BarCode1"));
    // The barcode is moved so the file is written with a change. The unsupported barcode type, the
    // gauge element and the script text must still be in it.
    barcode->setLeft(5);
    QVERIFY(report.toBytes().contains("BarType=\"bcCodeMSI\""));
    QVERIFY(report.toBytes().contains("TfrxGaugeView"));
    QVERIFY(report.toBytes().contains("Memo1.Visible := False"));
    QVERIFY(report.prepare());
    // An empty script is no script.
    Report plain;
    // A script that is only "begin … end." counts as no script, so only the two object messages
    // remain.
    QVERIFY(plain.loadFromBytes(QByteArray(bytes).replace(
        "<TfrxReport>", "<TfrxReport ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">")));
    QCOMPARE(plain.unsupported().size(), 2);
}

// The rows cover input that must fail to load (deep or crossed nesting) and input that loads but
// stresses the preparer: numbers near the double range, about two billion rows, and about 40 MB of
// picture data.
void TestReportEngine::hostileTemplatesFailOrStayBounded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    // 10,000 levels of nesting is far deeper than the 200-odd at which "nesting without end"
    // already fails.
    QTest::newRow("10,000-deep nest") << QByteArray("<TfrxReport>") + QByteArray("<a>").repeated(10000) +
                                             QByteArray("</a>").repeated(10000) + QByteArray("</TfrxReport>")
                                      << false;
    QTest::newRow("wrong nesting") << QByteArray(
                                          "<TfrxReport><TfrxReportPage><TfrxMasterData></TfrxReportPage>"
                                          "</TfrxMasterData></TfrxReport>")
                                   << false;
    QTest::newRow("huge sizes")
        << bandsTemplate(band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), -1e300, 1e300,
                              memo(QStringLiteral("M1"), QStringLiteral("x"),
                                   QStringLiteral("Font.Size=\"1e30\" LineSpacing=\"1e300\" GapX=\"1e308\"")),
                              QStringLiteral("RowCount=\"2000000000\" Left=\"1e300\"")),
                         QStringLiteral(" PaperHeight=\"1e300\" Columns=\"99999\""))
        << true;
    QTest::newRow("enormous PropData")
        << bandsTemplate(
               band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 20,
                    QStringLiteral("      <TfrxPictureView Name=\"Picture1\" Width=\"10\" Height=\"10\" "
                                   "Picture.PropData=\"07544269746D6170%1\"/>\n")
                        .arg(QString(QByteArray("42").repeated(20 * 1000 * 1000))),
                    QStringLiteral("RowCount=\"1\"")))
        << true;
}

// A rejected load must still give a position. A loaded report must either refuse to prepare with a
// message or stay within ReportPreparer::kMaxPages pages.
void TestReportEngine::hostileTemplatesFailOrStayBounded() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    Report report;
    QCOMPARE(report.loadFromBytes(bytes), loads);
    if (!loads) {
        QVERIFY(report.error().line > 0);
        return;
    }
    // Prepared within the page limit, or refused with a message; never a crash.
    if (!report.prepare())
        QVERIFY(!report.prepareError().isEmpty());
    else
        QVERIFY(report.prepared().pages().size() <= size_t(report::ReportPreparer::kMaxPages));
}

// QTEST_MAIN generates main() for this class. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestReportEngine)
#include "TestReportEngine.moc"

namespace {
// The data set "d" of the constructs above: rows of (a, b) with b = 1, 2, …
void bindRows(Report& report, int rows) {
    // Column a is "A" in every row and b runs from 1 to rows. "e" is bound to an empty table so
    // templates that declare it still find it bound.
    auto d = std::make_shared<DataTable>();
    d->columns = {QStringLiteral("a"), QStringLiteral("b")};
    for (int i = 1; i <= rows; ++i)
        d->rows.append({QStringLiteral("A"), i});
    report.bindDataSet(QStringLiteral("d"), d);
    report.bindDataSet(QStringLiteral("e"), std::make_shared<DataTable>());
}
} // namespace

// Every page says "page of pages" right, and footers add up the rows of their page and column.
void TestReportEngine::pageTotals_data() {
    // footer holds a pattern where %1 is the page number and %2 the page count. An empty footer
    // selects the column-footer sum check in pageTotals().
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("footer"); // a page's footer text, %1 its number, %2 the page count
    // Sixty repetitions make M1 tall enough that only a few rows fit per page. M2 sits at 16 and
    // must move down with it.
    const QString grown = memo(QStringLiteral("M1"), QStringLiteral("[d.\"a\"] ").repeated(60),
                               QStringLiteral("StretchMode=\"smActualHeight\"")) +
                          memo(QStringLiteral("M2"), QStringLiteral("pod [d.\"b\"]"), {}, 16);
    const QString data = band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 32, grown,
                              QStringLiteral("DataSetName=\"d\""));
    // The objects below a grown one move down in the counting pass too.
    QTest::newRow("below a stretching memo")
        << bandsTemplate(data + band(QStringLiteral("TfrxPageFooter"), QStringLiteral("PF"), 200, 20,
                                     memo(QStringLiteral("M9"), QStringLiteral("[Page#]/[TotalPages#]"))))
        << 7 << QStringLiteral("%1/%2");
    QTest::newRow("TotalPages without #")
        << bandsTemplate(data + band(QStringLiteral("TfrxPageFooter"), QStringLiteral("PF"), 200, 20,
                                     memo(QStringLiteral("M9"), QStringLiteral("[Page#] z [TotalPages]"))))
        << 7 << QStringLiteral("%1 z %2");
    // Two 45 mm columns and twelve rows overflow onto more than one page. Each column footer sums
    // only the b values printed so far on its own page.
    QTest::newRow("a column footer's sum")
        << bandsTemplate(band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 40,
                              memo(QStringLiteral("M1"), QStringLiteral("[d.\"b\"]")),
                              QStringLiteral("DataSetName=\"d\"")) +
                             band(QStringLiteral("TfrxColumnFooter"), QStringLiteral("CF"), 200, 20,
                                  memo(QStringLiteral("M9"), QStringLiteral("sloupec [SUM(<d.\"b\">)]"))),
                         QStringLiteral(" PaperHeight=\"60\" Columns=\"2\" ColumnWidth=\"45\""))
        << 12 << QString();
}

// The test requires more than one page, so both the page count and the per-page sums are really
// exercised.
void TestReportEngine::pageTotals() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, footer);
    Report report;
    QVERIFY2(report.loadFromBytes(bytes), qPrintable(report.errorText()));
    bindRows(report, rows);
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    const auto& pages = report.prepared().pages();
    QVERIFY(pages.size() > 1);
    if (!footer.isEmpty()) {
        // The footer is the last non-empty text on each page. Page i shows i + 1 and the same
        // total, for example "2/3".
        for (size_t i = 0; i < pages.size(); ++i)
            QCOMPARE(pageTexts(pages[i]).last(), footer.arg(i + 1).arg(pages.size()));
        return;
    }
    // Each column footer adds up the rows of its page printed so far.
    int sum = 0;
    for (const auto& page : pages) {
        int pageSum = 0;
        for (const QString& text : pageTexts(page)) {
            if (text.startsWith(QStringLiteral("sloupec "))) {
                // pageSum is not reset between the columns of a page, so a second column footer
                // shows the total of both columns so far.
                QCOMPARE(text, QStringLiteral("sloupec %1").arg(pageSum));
                continue;
            }
            pageSum += text.toInt();
            sum += text.toInt();
        }
    }
    // Every row must be printed exactly once: 12 rows sum to 12 * 13 / 2 = 78.
    QCOMPARE(sum, rows * (rows + 1) / 2);
}

// A highlighted memo keeps its own font and takes the highlight's colour and style.
void TestReportEngine::highlightKeepsTheFont() {
    // Only row 2 matches b = 2. Its font family and size must stay as declared, and only the
    // colour and bold come from the highlight.
    Report report;
    const QByteArray bytes =
        bandsTemplate(band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 20,
                           memo(QStringLiteral("M1"), QStringLiteral("[d.\"b\"]"),
                                QStringLiteral("Font.Name=\"Liberation Mono\" Font.Height=\"-21\" "
                                               "Highlight.Condition=\"&lt;d.&quot;b&quot;&gt; = 2\" "
                                               "Highlight.Font.Color=\"255\" Highlight.Font.Style=\"1\"")),
                           QStringLiteral("DataSetName=\"d\"")));
    QVERIFY2(report.loadFromBytes(bytes), qPrintable(report.errorText()));
    bindRows(report, 2);
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    // Despite its name, this holds the bands. Each row is one band on the first page, hence the
    // expected two.
    const auto& objects = report.prepared().pages().front().bands;
    QCOMPARE(int(objects.size()), 2);
    const auto fontOf = [&](int row) {
        return static_cast<const report::MemoObject&>(*objects[row].objects.front().source).font();
    };
    QCOMPARE(fontOf(0).family, QStringLiteral("Liberation Mono"));
    QVERIFY(!fontOf(0).bold);
    QCOMPARE(fontOf(1).family, fontOf(0).family);
    QCOMPARE(fontOf(1).pointSize, fontOf(0).pointSize);
    QVERIFY(fontOf(1).bold);
    QCOMPARE(fontOf(1).color, QColor(Qt::red));
}

// A data set read from a file names its pictures by path: each row gets its own file's
// picture, also when several rows share one.
void TestReportEngine::pictureFieldsNamingFiles() {
    // Four rows name a wide picture, a tall one, the wide one again, and no file. The expected
    // sizes 4 × 2, 2 × 5, 4 × 2 and 0 × 0 show that each row loads its own picture, and that an
    // empty path gives an empty image.
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    const QString tall = dir.filePath(QStringLiteral("tall.png"));
    QVERIFY(QImage(4, 2, QImage::Format_RGB32).save(wide));
    QVERIFY(QImage(2, 5, QImage::Format_RGB32).save(tall));
    Report report;
    QVERIFY(report.loadFromBytes(
        bandsTemplate(band(QStringLiteral("TfrxMasterData"), QStringLiteral("MasterData1"), 0, 20,
                           QStringLiteral("      <TfrxPictureView Name=\"P\" Width=\"10\" Height=\"10\" "
                                          "DataSetName=\"d\" DataField=\"a\"/>\n"),
                           QStringLiteral("DataSetName=\"d\"")),
                      QStringLiteral(" PaperHeight=\"200\""))));
    auto d = std::make_shared<DataTable>();
    d->columns = {QStringLiteral("a")};
    d->rows = {{wide}, {tall}, {wide}, {QString()}};
    report.bindDataSet(QStringLiteral("d"), d);
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
    QList<QSize> sizes;
    // Each band holds the single picture object, so the sizes come out in row order.
    for (const auto& b : report.prepared().pages()[0].bands)
        for (const auto& o : b.objects)
            sizes << o.image.size();
    QCOMPARE(sizes, (QList<QSize>{{4, 2}, {2, 5}, {4, 2}, {0, 0}}));
}
