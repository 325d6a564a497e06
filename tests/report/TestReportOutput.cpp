// Prepared labels on real output: PDF export, the PDF queue and the raw
// queue of the test services (scripts/start-test-services.sh). Texts are read
// back with pdftotext where the PDF carries real text, barcodes with zbarimg.

#include "Fixtures.h"
#include "LabelFixture.h"
#include "report/Barcode.h"
#include "report/BarcodeObject.h"
#include "report/PdfExporter.h"
#include "report/Report.h"
#include "ui/report/ReportPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace vuzuda;

namespace {

// Waits up to 60 s; the exit code is written only when a pointer is given, and stderr is
// discarded, so only stdout comes back.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages: N" line of pdfinfo and returns N, or -1 when there is no such line; the queue
// tests use this to tell a complete file from one still being written.
int pageCount(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every symbol zbarimg finds on the pages, as "CODE-128:…", "QR-Code:…".
QStringList symbols(const QString& pdf, const QString& workDir) {
    // Each page is rendered at 300 dpi to page-N.png in workDir and read with zbarimg -q, one
    // symbol per output line; any other page*.png already in workDir is read as well, while qr.png
    // does not match the pattern.
    const QString prefix = QDir(workDir).filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    QStringList found;
    for (const QFileInfo& png :
         QDir(workDir).entryInfoList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name)) {
        const QString out = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png.filePath()});
        found += out.split(u'\n', Qt::SkipEmptyParts);
    }
    return found;
}

// A missing variable only logs a warning and returns an empty string; the calling test then fails
// on its own check with a shorter message.
QString requiredEnv(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        qWarning(
            "%s is not set: run the tests through test.sh or source scripts/start-test-services.sh first",
            name);
    return value;
}

// Encoded into the QR picture and expected back, unchanged, from zbarimg.
const QString kQrText = QStringLiteral("Triticum aestivum L., Bohemia, C1");

// Two labels of osivo with a QR picture, prepared.
void prepareLabels(report::Report& report, const QString& workDir) {
    // A failing QVERIFY here records the failure and returns from this helper only, so the calling
    // test keeps running after it.
    QVERIFY(report.load(test::sourceDir() + QStringLiteral("/data/templates/osivo.fr3")));
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<report::DataTable>(test::labelRows(QStringLiteral("osivo"), 2)));
    const QString qr = QDir(workDir).filePath(QStringLiteral("qr.png"));
    // The QR image is drawn at scale 3, saved as a file, and then loaded as the picture named qr
    // that the template shows.
    QVERIFY(report::Barcode::image(report::BarcodeType::QrCode, kQrText, 3).save(qr));
    QVERIFY(report.loadPicture(QStringLiteral("qr"), qr));
    QVERIFY2(report.prepare(), qPrintable(report.prepareError()));
}

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT

private slots:
    void pdfHasTextAndBarcodes();
    void everySymbology_data();
    void everySymbology();
    void printsOnTheCupsPdfQueue();
    void printsOnTheRawQueue();
    void unknownPrinterIsRefused();
};

void TestReportOutput::everySymbology_data() {
    QTest::addColumn<QString>("barType");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("decoded"); // as zbarimg prints it; empty where zbar cannot read the symbology
    // Tags and BarType names are Latin-1; data and decoded text are read as UTF-8 because they
    // contain Czech letters.
    const auto row = [](const char* tag, const char* type, const char* attributes, const char* data,
                        const char* decoded) {
        QTest::newRow(tag) << QString::fromLatin1(type) << QString::fromLatin1(attributes)
                           << QString::fromUtf8(data) << QString::fromUtf8(decoded);
    };
    row("Code 128", "bcCode128", "", "CZ-0815/24", "CODE-128:CZ-0815/24");
    row("Code 128 A", "bcCode128A", "", "ABC-123", "CODE-128:ABC-123");
    row("Code 128 B", "bcCode128B", "Rotation=\"90\"", "abc-123", "CODE-128:abc-123");
    row("Code 128 C", "bcCode128C", "", "408151000001", "CODE-128:408151000001");
    row("Code 39", "bcCode39", "", "CZ0815", "CODE-39:CZ0815");
    // With CalcCheckSum the reader sees an extra digit: in Code 39 the check character is the sum
    // of the character values mod 43, and 1 + 2 + 3 = 6 gives "1236".
    row("Code 39 with check digit", "bcCode39", "CalcCheckSum=\"True\"", "123", "CODE-39:1236");
    row("Code 93", "bcCode93", "", "CZ0815", "CODE-93:CZ0815");
    // EAN-8 data has seven digits, and the reader adds the check digit: with weights
    // 3,1,3,1,3,1,3, 1234567 gives 3+2+9+4+15+6+21 = 60, so the check digit is 0.
    row("EAN-8", "bcCodeEAN8", "", "1234567", "EAN-8:12345670");
    row("EAN-13", "bcCodeEAN13", "Rotation=\"180\"", "859400123456", "EAN-13:8594001234561");
    // zbar reports UPC-A as EAN-13 with a leading zero, so the expected text has 13 digits.
    row("UPC-A", "bcCodeUPC_A", "", "01234567890", "EAN-13:0012345678905");
    // An empty decoded value means only that the symbol encodes is checked, because zbar does not
    // read this symbology.
    row("UPC-E", "bcCodeUPC_E0", "", "0123456", "");
    row("2 of 5 interleaved", "bcCode_2_5_interleaved", "", "12345678", "I2/5:12345678");
    row("2 of 5 industrial", "bcCode_2_5_industrial", "", "12345678", "");
    row("2 of 5 matrix", "bcCode_2_5_matrix", "", "12345678", "");
    // The Codabar reading includes the A start character and the B stop character that the encoder
    // adds around the data.
    row("Codabar", "bcCodeCodabar", "", "40156", "Codabar:A40156B");
    row("PDF417", "bcCodePDF417", "", "Osiva Žďár 0815", "");
    row("DataMatrix", "bcCodeDataMatrix", "", "CZ0815", "");
    row("QR", "bcCodeQR", "Rotation=\"270\"", "Pšenice; 408151000001", "QR-Code:Pšenice; 408151000001");
}

// Each BarType libzint draws prints as a symbol that reads back (where zbar reads
// the symbology) with the data of the expression.
void TestReportOutput::everySymbology() {
    QFETCH(QString, barType);
    QFETCH(QString, attributes);
    QFETCH(QString, data);
    QFETCH(QString, decoded);
    // Square symbols, and symbols turned by 90 or 270 degrees, get a 220×220 box; all others get a
    // wide 340×110 box, so a 180-degree turn keeps the wide shape.
    const bool square = barType == u"bcCodeQR" || barType == u"bcCodeDataMatrix";
    const QString xml =
        QStringLiteral(
            "<TfrxReport><TfrxReportPage PaperWidth=\"120\" PaperHeight=\"120\"><TfrxMasterData "
            "Name=\"MasterData1\" Height=\"400\" RowCount=\"1\"><TfrxBarCodeView Name=\"BarCode1\" "
            "Left=\"20\" Top=\"20\" Width=\"%1\" Height=\"%2\" BarType=\"%3\" Expression=\"v\" %4/>"
            "</TfrxMasterData></TfrxReportPage><Variables><item Name=\"v\"/></Variables></TfrxReport>")
            .arg(square || attributes.contains(u"Rotation=\"90\"") || attributes.contains(u"270") ? 220 : 340)
            .arg(square || attributes.contains(u"Rotation=\"90\"") || attributes.contains(u"270") ? 220 : 110)
            .arg(barType, attributes);
    report::Report report;
    QVERIFY2(report.loadFromBytes(xml.toUtf8()), qPrintable(report.errorText()));
    QVERIFY2(report.unsupported().isEmpty(), qPrintable(report.unsupported().join(u' ')));
    report.setTextVariable(QStringLiteral("v"), data);
    QVERIFY(report.prepare());
    // findObject returns the design-time object; the cast assumes BarCode1 is a barcode view.
    const auto& barcode =
        static_cast<const report::BarcodeObject&>(*report.findObject(QStringLiteral("BarCode1")));
    // Encoding again with the parsed type and check-sum flag shows that BarType and CalcCheckSum
    // were read into values the encoder accepts.
    const report::BarcodeSymbol symbol =
        report::Barcode::encode(barcode.barcodeType(), data, barcode.calcCheckSum());
    QVERIFY2(symbol.isValid(), qPrintable(symbol.error));
    // Where zbar cannot read the symbology, the test stops here, before any PDF is written.
    if (decoded.isEmpty())
        return;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kod.pdf"));
    QVERIFY(report::PdfExporter::write(report.prepared(), pdf));
    // Exactly one symbol must be found, and it must read as expected, so no stray symbol is on the
    // page.
    QCOMPARE(symbols(pdf, dir.path()), QStringList{decoded});
}

void TestReportOutput::pdfHasTextAndBarcodes() {
    QTemporaryDir dir;
    report::Report report;
    prepareLabels(report, dir.path());
    const QString pdf = dir.filePath(QStringLiteral("navesky.pdf"));
    QVERIFY(report::PdfExporter::write(report.prepared(), pdf, QStringLiteral("návěsky")));
    // Two bound rows give two label pages.
    QCOMPARE(pageCount(pdf), 2);
    // Read without -layout, and simplified below, so phrases that wrap across lines still match as
    // one string.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& expected :
         {QStringLiteral("Pšenice setá ozimá"), QStringLiteral("Osiva Žďár, s.r.o."),
          QStringLiteral("Číslo návěsky: 408151000001"), QStringLiteral("Číslo návěsky: 408151000002"),
          QStringLiteral("Ekologická produkce CZ-BIO-002"), QStringLiteral("Chraňte před vlhkem")})
        QVERIFY2(text.simplified().contains(expected), qPrintable(expected));
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // Columns emb, sub, uni: every font embedded and mapped to Unicode.
    const QRegularExpression flags(
        QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    // Only lines ending in the three yes/no flags and two numbers are font rows, so the header and
    // separator lines are skipped; the embedded flag and the Unicode flag are checked, and the
    // subset flag is not.
    int fontCount = 0;
    for (const QString& line : fonts.split(u'\n')) {
        const auto m = flags.match(line);
        if (!m.hasMatch())
            continue;
        ++fontCount;
        QVERIFY2(m.captured(1) == u"yes" && m.captured(3) == u"yes", qPrintable(line));
    }
    // A count above zero ensures the loop above checked at least one font.
    QVERIFY2(fontCount > 0 && fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(fonts));
    const QStringList found = symbols(pdf, dir.path());
    QVERIFY2(found.contains(QStringLiteral("CODE-128:408151000001")), qPrintable(found.join(u' ')));
    QVERIFY2(found.contains(QStringLiteral("CODE-128:408151000002")), qPrintable(found.join(u' ')));
    QVERIFY2(found.contains(QStringLiteral("QR-Code:") + kQrText), qPrintable(found.join(u' ')));
}

void TestReportOutput::printsOnTheCupsPdfQueue() {
    const QString printer = requiredEnv("VUZUDA_PDF_PRINTER");
    const QString outDir = requiredEnv("VUZUDA_PDF_OUT");
    QVERIFY2(!printer.isEmpty() && !outDir.isEmpty(), "VUZUDA_PDF_PRINTER / VUZUDA_PDF_OUT missing");
    QTemporaryDir dir;
    report::Report report;
    prepareLabels(report, dir.path());
    // The queue's existing PDFs are recorded first, so only a file this job creates is accepted.
    const QStringList existing = QDir(outDir).entryList({QStringLiteral("*.pdf")});
    const QSet<QString> before(existing.begin(), existing.end());
    QString error;
    QVERIFY2(
        ui::ReportPrinter::print(report.prepared(), printer, &error, QStringLiteral("vuzuda-test-cups-pdf")),
        qPrintable(error));
    // The queue writes its file when the job is through; a complete file has its page count.
    QString pdf;
    QElapsedTimer timer;
    timer.start();
    // Polls every 200 ms for up to 90 s; a new file is taken once pdfinfo can read a page count
    // from it.
    while (timer.elapsed() < 90000) {
        for (const QString& name : QDir(outDir).entryList({QStringLiteral("*.pdf")})) {
            if (!before.contains(name) && pageCount(QDir(outDir).filePath(name)) > 0)
                pdf = QDir(outDir).filePath(name);
        }
        if (!pdf.isEmpty())
            break;
        QThread::msleep(200);
    }
    QVERIFY2(!pdf.isEmpty(), "the PDF queue wrote no file within 90 s");
    QCOMPARE(pageCount(pdf), 2);
    // The bound numbers, checked through the barcodes.
    const QStringList found = symbols(pdf, dir.path());
    QVERIFY2(found.contains(QStringLiteral("CODE-128:408151000001")), qPrintable(found.join(u' ')));
    QVERIFY2(found.contains(QStringLiteral("CODE-128:408151000002")), qPrintable(found.join(u' ')));
    // The output is removed so it does not pile up in the queue's directory across runs.
    QFile::remove(pdf);
}

void TestReportOutput::printsOnTheRawQueue() {
    const QString printer = requiredEnv("VUZUDA_RAW_PRINTER");
    const QString out = requiredEnv("VUZUDA_RAW_OUT");
    QVERIFY2(!printer.isEmpty() && !out.isEmpty(), "VUZUDA_RAW_PRINTER / VUZUDA_RAW_OUT missing");
    // A file left from an earlier run is removed first, so its presence afterwards means this job
    // wrote it.
    QFile::remove(out);
    QTemporaryDir dir;
    report::Report report;
    prepareLabels(report, dir.path());
    QString error;
    QVERIFY2(ui::ReportPrinter::print(report.prepared(), printer, &error, QStringLiteral("vuzuda-test-raw")),
             qPrintable(error));
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(out) && timer.elapsed() < 90000)
        QThread::msleep(200);
    QVERIFY2(QFile::exists(out), "the raw queue wrote nothing within 90 s");
    // The queue keeps the PDF the program sent, with its text.
    QCOMPARE(pageCount(out), 2);
    const QString text = run(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}).simplified();
    for (const QString& expected :
         {QStringLiteral("Pšenice setá ozimá"), QStringLiteral("Číslo návěsky: 408151000002"),
          QStringLiteral("Nádražní 12, 591 01 Žďár nad Sázavou")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

void TestReportOutput::unknownPrinterIsRefused() {
    QTemporaryDir dir;
    report::Report report;
    prepareLabels(report, dir.path());
    QString error;
    // An unknown printer is refused at once: print returns false and fills in the error text.
    QVERIFY(!ui::ReportPrinter::print(report.prepared(), QStringLiteral("NeniTakova"), &error));
    QCOMPARE(error, QStringLiteral("Tiskárna „NeniTakova“ není nainstalována."));
}

QTEST_MAIN(TestReportOutput)
#include "TestReportOutput.moc"
