// QR content file, QR texts and the image, read back with a real decoder (zbarimg).

#include "core/Cp1250.h"
#include "printing/QrCode.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vuzuda;
using printing::QrCode;

// Checks the QR content file, the preview and print texts, and the generated images, decoding the
// images with zbarimg.
class TestQr : public QObject {
    Q_OBJECT

private slots:
    // Ticked items 0, 3 and 5 give "|0|3|5|" and their columns; "hmotnost" adds two.
    void contentFile() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Given out of order, the indices are written sorted, as "|0|3|5|".
        QVERIFY(QrCode::writeTicked(folder, {5, 0, 3}));
        // The file is read as CP1250 with CRLF lines: the ticked indices first, then one column
        // name per line.
        QCOMPARE(core::Cp1250::readFile(QrCode::contentFile(folder)),
                 QStringLiteral("|0|3|5|\r\npartie\r\nodruda\r\nhmotnost1\r\nhmotnost2\r\n"));
        QCOMPARE(QrCode::readTicked(folder), (QList<int>{0, 3, 5}));

        const QString obsahqr = core::Cp1250::readFile(QrCode::contentFile(folder));
        const QMap<QString, QString> row{
            {"partie", "CZ-1234-00101-25"}, {"odruda", "Bohemia"}, {"hmotnost1", "25"}, {"hmotnost2", "kg"}};
        const auto col = [&](const QString& c) { return row.value(c); };
        // previewText looks up each column named in the content and joins the values with ", "; no
        // content gives an empty text.
        QCOMPARE(QrCode::previewText(obsahqr, col), QStringLiteral("CZ-1234-00101-25, Bohemia, 25, kg"));
        QCOMPARE(QrCode::previewText(QString(), col), QString());

        // Ticking nothing deletes the content file rather than writing an empty one.
        QVERIFY(QrCode::writeTicked(folder, {}));
        QVERIFY(!QFile::exists(QrCode::contentFile(folder)));
        QCOMPARE(QrCode::readTicked(folder), QList<int>{});
    }

    // Czech letters come back from a decoder without options byte for byte as UTF-8.
    void czechLettersDecode_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("é") << QStringLiteral("Adéla");
        QTest::newRow("ř") << QStringLiteral("ř");
        QTest::newRow("č") << QStringLiteral("č");
        QTest::newRow("all") << QStringLiteral("Pšenice setá ozimá, Žluťoučký kůň, ÚKZÚZ, 612340000001");
    }
    void czechLettersDecode() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        // makeImage returns an empty string on success and writes qr.png in the folder.
        QCOMPARE(QrCode::makeImage(dir.path() + QLatin1Char('/'), text), QString());
        QProcess zbar;
        // --raw prints only the decoded data, without the symbology prefix; -q drops the status
        // lines.
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), dir.filePath("qr.png")});
        QVERIFY(zbar.waitForFinished(20000));
        QByteArray decoded = zbar.readAllStandardOutput();
        // zbarimg ends its output with a newline, which is not part of the code.
        if (decoded.endsWith('\n'))
            decoded.chop(1);
        // The bytes must equal the UTF-8 form of the text, with no other encoding applied by the
        // decoder.
        QCOMPARE(decoded, text.toUtf8());
    }

    // The image holds the text, Czech letters included, as a decoder reads it.
    void imageDecodes() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QMap<QString, QString> row{
            {"druh2", "Triticum aestivum"}, {"odruda", "Žofie"}, {"generace1", "C1"}};
        // printText reads druh2, odruda and generace1 in that order and joins them with ", ".
        const QString text = QrCode::printText([&](const QString& c) { return row.value(c); });
        QCOMPARE(text, QStringLiteral("Triticum aestivum, Žofie, C1"));
        QCOMPARE(QrCode::makeImage(folder, text), QString());
        QImage bmp(folder + QStringLiteral("qr.bmp"));
        QVERIFY(!bmp.isNull());
        // A BMP of the same size is written beside the PNG.
        QCOMPARE(bmp.size(), QImage(folder + QStringLiteral("qr.png")).size());

        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), folder + "qr.png"});
        QVERIFY(zbar.waitForFinished(20000));
        // Trimmed because zbarimg appends a newline.
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), text);
    }
};

QTEST_GUILESS_MAIN(TestQr)
#include "TestQr.moc"
