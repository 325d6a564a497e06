// Preview, clone, save and rename on real databases, the real CUPS printer list and
// the delivered label templates.

#include "CupsPrinters.h"
#include "Workplace.h"
#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "printing/InstalledPrinters.h"
#include "printing/QrError.h"
#include "report/Report.h"
#include "report/ReportObject.h"
#include "templates/Catalogue.h"
#include "templates/Preview.h"
#include "templates/TemplateText.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace vuzuda;
using templates::Preview;

namespace {

// Adds the real CUPS printer list, a catalogue and a preview over the workplace session, and the
// id of one label record. Members are destroyed in reverse order, so preview goes before the
// catalogue and printers it was given.
struct World : test::Workplace {
    test::CupsPrinters printers;
    std::unique_ptr<templates::Catalogue> catalogue;
    std::unique_ptr<Preview> preview;
    qint64 id = 0;

    // Always workstation 00, so the nnavesky_nast row updated in qrImage is the one with pc 00;
    // prefix pv names the shared database.
    explicit World(bool online, const QString& typ = QStringLiteral("osivo"))
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     QStringLiteral("00"), QStringLiteral("pv")}) {
        catalogue = std::make_unique<templates::Catalogue>(*session);
        preview = std::make_unique<Preview>(*session, *catalogue, printers);
        core::IniFile ini(folder.path(QStringLiteral("vuzuda.ini")));
        // The printer is the queue named by VUZUDA_PDF_PRINTER, which initTestCase insists on; the
        // TForm2 text is what labelData returns as dodavatel1.
        ini.write("Tiskarna", "Tiskarna2", qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        ini.write("TForm2", "suiDBEdit1_Text", "Osiva Zelvor s.r.o.");
        // Number 1 is active and has a description, so each test starts with one template of type
        // typ in use.
        ini.write("NAVESKY", typ + "_aktivni", "1");
        ini.write("NAVESKY", typ + "1", "Standardní návěska");
        // Copies the delivered template of the type from the sources as the active file of the
        // program folder.
        QFile::copy(test::sourceDir() + "/data/templates/" + typ + ".fr3", folder.path(typ + ".fr3"));
        // One label record of type typ; stredisko is the string 0, which labelData must hand back
        // unchanged.
        db().exec("insert into nnavesky (typ, druh1, odruda, stredisko, sdruh1) values (?, 'pšenice ozimá', "
                  "'Bohemia \"B\"', '0', 'jílek')",
                  {typ});
        id = db().lastInsertId();
    }
};

// Flattens the texts of all objects of the prepared report, page by page and band by band.
QStringList pageTexts(const report::Report& rep) {
    QStringList out;
    for (const auto& page : rep.prepared().pages())
        for (const auto& band : page.bands)
            for (const auto& o : band.objects)
                out << o.text;
    return out;
}
} // namespace

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Fails the whole case early when the CUPS queues were not set up, instead of each test
        // failing on the printer.
        QVERIFY2(!qEnvironmentVariable("VUZUDA_PDF_PRINTER").isEmpty(), "CUPS queues not started");
    }

    void shows_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("typ");
        QTest::newRow("osivo shared") << true << "osivo";
        QTest::newRow("smes local") << false << "smes";
    }

    // The record is printed with the active template; a mixture record gets its component row.
    void shows() {
        QFETCH(bool, online);
        QFETCH(QString, typ);
        World w(online, typ);
        // Written in cp1250 with CRLF; labelData turns the CR into a space, giving the quoted
        // text, a space, LF and druhý.
        core::Cp1250::writeFile(w.folder.path("text_jin.ini"), "Jiný \"text\"\r\ndruhý");
        bool wrote = false;
        // Replaces the hook so the test only notes that run called it.
        w.preview->writeTexts = [&] { wrote = true; };
        report::Report rep;
        const auto outcome = w.preview->run(rep, typ, w.id);
        // Any operator text at all fails, listing the texts in the failure message.
        QVERIFY2(w.op.texts().isEmpty(), qPrintable(w.op.texts().join(" / ")));
        QCOMPARE(outcome, Preview::Outcome::Shown);
        QVERIFY(wrote);
        QVERIFY(pageTexts(rep).join('|').contains("pšenice ozimá"));
        const core::DataTable data = w.preview->labelData(typ, w.id);
        QCOMPARE(data.value(0, "text_jin").toString(), QStringLiteral("Jiný \"text\" \ndruhý"));
        QCOMPARE(data.value(0, "dodavatel1").toString(), QStringLiteral("Osiva Zelvor s.r.o."));
        QCOMPARE(data.value(0, "stredisko").toString(), QStringLiteral("0"));
        // A mixture record gets exactly one component row in nnavesky_smes.
        if (typ == "smes")
            QCOMPARE(w.db()
                         .query("select count(*) as n from nnavesky_smes where nnavesky_id = ?", {w.id})
                         .integer("n"),
                     1);
        // Without QR content the QR object stays hidden.
        if (auto* qr = rep.findObject("qr"))
            QVERIFY(!qr->isVisible());

        // In service mode run returns Design and still shows nothing to the operator.
        w.state.serviceMode = true;
        QCOMPARE(w.preview->run(rep, typ, w.id), Preview::Outcome::Design);
        QVERIFY(w.op.shown.isEmpty());
    }

    void stops_data() {
        // setup is a set of words tested with contains, so rows combine conditions, e.g. nofile
        // thumb.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no template, no thumbnail") << "nofile"
                                                   << "Není vzor návěsky pro typ osivo!";
        QTest::newRow("no template, thumbnails") << "nofile thumb"
                                                 << "Vyberte vzor návěsky pro typ osivo!";
        // With the start window up, the missing template stops the preview silently.
        QTest::newRow("start window up") << "nofile splash"
                                         << "";
        // Workstation 42 has no settings row, which the preview reports as an error in the company
        // definition.
        QTest::newRow("no settings row") << "nonast"
                                         << "Pozor - chyba v definici firmy, nelze pokračovat!";
        // A printer name that is no CUPS queue.
        QTest::newRow("printer gone") << "printer"
                                      << "Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!";
    }
    void stops() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        World w(true);
        if (setup.contains("nofile"))
            QFile::remove(w.folder.path("osivo.fr3"));
        if (setup.contains("thumb")) {
            core::Files::makeFolder(w.folder.path("vzory"));
            QFile f(w.folder.path("vzory/osivo1.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        w.preview->startWindowShown = setup.contains("splash");
        if (setup == "nonast")
            w.state.workstation = "42";
        if (setup == "printer")
            core::IniFile(w.folder.path("vuzuda.ini")).write("Tiskarna", "Tiskarna2", "VUZUDA_NENI");
        report::Report rep;
        QCOMPARE(w.preview->run(rep, "osivo", w.id), Preview::Outcome::Stopped);
        // Each case shows exactly its one message, or none for the start window.
        QCOMPARE(w.op.texts("message"), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // A QR content makes the QR image and loads it.
    void qrImage() {
        World w(true);
        // A QR content for workstation 00 makes the preview write qr.bmp and show the qr object.
        w.db().exec("update nnavesky_nast set obsahqr = ? where pc = '00'",
                    {QStringLiteral("|3|\r\nodruda\r\n")});
        report::Report rep;
        QCOMPARE(w.preview->run(rep, "osivo", w.id), Preview::Outcome::Shown);
        QVERIFY(QFile::exists(w.folder.path("qr.bmp")));
        QVERIFY(rep.findObject("qr")->isVisible());

        // A QR image that cannot be written ends the preview with its own error.
        QFile::remove(w.folder.path("qr.bmp"));
        // A folder in place of qr.bmp makes writing the image fail.
        QVERIFY(QDir().mkpath(w.folder.path("qr.bmp")));
        QString error;
        // run throws QrError rather than returning an outcome; if nothing were thrown, error would
        // stay empty and the comparison would fail.
        try {
            w.preview->run(rep, "osivo", w.id);
        } catch (const printing::QrError& e) {
            error = e.text();
        }
        QCOMPARE(error, "Nelze uložit obrázek " + w.folder.path("qr.bmp"));
    }

    // Clone: the lowest free number, files, the catalogue row; rename keeps the text as typed.
    void cloneAndRename() {
        World w(false);
        core::IniFile ini(w.folder.path("vuzuda.ini"));
        // With 1 taken by World and 2 and 4 here, 3 is the lowest free number.
        ini.write("NAVESKY", "osivo2", "Dva");
        ini.write("NAVESKY", "osivo4", "Čtyři");
        QCOMPARE(w.preview->freeNumber("osivo"), std::optional<int>(3));

        // A cancelled input refuses without a message, the empty text below refuses with one, so
        // only one message is shown.
        w.op.inputs << std::optional<QString>{};
        report::Report rep;
        QVERIFY(!w.preview->clone(rep, "osivo", w.id));
        w.op.inputs << QString();
        QVERIFY(!w.preview->clone(rep, "osivo", w.id));
        QCOMPARE(w.op.texts("message"), QStringList{"Nelze pokračovat bez popisu vzoru!"});

        w.op.inputs << QStringLiteral("Klon \"RLP\"");
        // The clone takes number 3 and becomes the active template, stored as vzory_fr3/osivo3.fr3
        // and as a catalogue row with the active file's text.
        QCOMPARE(w.preview->clone(rep, "osivo", w.id), std::optional(Preview::Outcome::Shown));
        QCOMPARE(w.op.shown.last().kind, QStringLiteral("progress"));
        ini.reload();
        QCOMPARE(ini.read("NAVESKY", "osivo3"), QStringLiteral("Klon \"RLP\""));
        QCOMPARE(ini.read("NAVESKY", "osivo_aktivni"), QStringLiteral("3"));
        QVERIFY(QFile::exists(w.folder.path("vzory_fr3/osivo3.fr3")));
        db::Query row = w.db().query("select popis, fr3 from nnavesky_vzory where oznaceni = 'osivo3'");
        QCOMPARE(row.text("popis"), QStringLiteral("Klon \"RLP\""));
        QCOMPARE(row.text("fr3"), templates::TemplateText::readFile(w.folder.path("osivo.fr3")));

        // Only spaces count as no description; a text with spaces round it is stored exactly as
        // typed.
        w.op.inputs << QStringLiteral("   ");
        QVERIFY(!w.preview->rename("osivo", 3));
        w.op.inputs << QStringLiteral(" Nový popis ");
        QVERIFY(w.preview->rename("osivo", 3));
        QCOMPARE(w.db().query("select popis from nnavesky_vzory where oznaceni = 'osivo3'").text("popis"),
                 QStringLiteral(" Nový popis "));

        // With all of 1 to 50 taken there is no free number.
        for (int n = 1; n <= 50; ++n)
            ini.write("NAVESKY", "brambory" + QString::number(n), "x");
        QVERIFY(!w.preview->freeNumber("brambory"));
    }

    // The catalogue's picture of a scan: 200 pixels high, the width in proportion, rounded.
    void thumbnail_data() {
        QTest::addColumn<QSize>("scan");
        QTest::addColumn<QSize>("thumb");
        // 200/1000 × 700 = 140.
        QTest::newRow("portrait") << QSize(700, 1000) << QSize(140, 200);
        // 200/700 × 1000 ≈ 285.7, rounded to 286.
        QTest::newRow("landscape") << QSize(1000, 700) << QSize(286, 200);
        // A small scan is enlarged: 200/100 × 33 = 66.
        QTest::newRow("enlarged") << QSize(33, 100) << QSize(66, 200);
    }
    void thumbnail() {
        QFETCH(QSize, scan);
        QFETCH(QSize, thumb);
        QImage image(scan, QImage::Format_Grayscale8);
        image.fill(128);
        const QImage t = Preview::thumbnail(image);
        QCOMPARE(t.size(), thumb);
        // A grayscale scan comes back as RGB888 with its grey level, 128, unchanged.
        QCOMPARE(t.format(), QImage::Format_RGB888);
        QCOMPARE(qGray(t.pixel(t.width() / 2, 100)), 128);
    }

    // A new template from a scan: the next free number, the scan as the background of the
    // template stored, the thumbnail, the keys, the catalogue row, the active file, and the
    // prepared preview over the scan. An empty description is refused as with a clone.
    void fromScan() {
        World w(true);
        // The scan lies in the program folder; its thumbnail also goes beside it as _strmini.bmp.
        const QString scan = w.folder.path("_str.bmp");
        QImage picture(700, 1000, QImage::Format_RGB888);
        picture.fill(QColor(200, 30, 40));
        QVERIFY(picture.save(scan, "BMP"));
        report::Report rep;
        // Cancel and empty text, one for each refused call below; only the empty text shows the
        // message.
        w.op.inputs << std::optional<QString>{} << QString();
        QVERIFY(!w.preview->fromScan(rep, "osivo", w.id, scan));
        QVERIFY(!w.preview->fromScan(rep, "osivo", w.id, scan));
        QCOMPARE(w.op.texts("message"), QStringList{"Nelze pokračovat bez popisu vzoru!"});
        // A refused scan creates no file under number 2, the one it would take.
        QVERIFY(!QFile::exists(w.folder.path("vzory_fr3/osivo2.fr3")));

        w.op.inputs << QStringLiteral("Skenovaná \"RLP\"");
        QCOMPARE(w.preview->fromScan(rep, "osivo", w.id, scan), std::optional(Preview::Outcome::Shown));
        QCOMPARE(w.op.shown.last().kind, QStringLiteral("progress"));
        core::IniFile ini(w.folder.path("vuzuda.ini"));
        QCOMPARE(ini.read("NAVESKY", "osivo2"), QStringLiteral("Skenovaná \"RLP\""));
        QCOMPARE(ini.read("NAVESKY", "osivo_aktivni"), QStringLiteral("2"));
        const QString thumb = w.folder.path("vzory/osivo2.bmp");
        QCOMPARE(QImage(thumb).size(), QSize(140, 200));
        QCOMPARE(QImage(w.folder.path("_strmini.bmp")).size(), QSize(140, 200));
        QFile thumbFile(thumb);
        QVERIFY(thumbFile.open(QIODevice::ReadOnly));
        const QByteArray thumbBytes = thumbFile.readAll();
        // 24 bits matches the RGB888 thumbnail.
        QCOMPARE(thumbBytes.at(28), char(24)); // bits per pixel

        // The template stored carries the scan; the active file is the new template.
        const QString fr3 = w.folder.path("vzory_fr3/osivo2.fr3");
        report::Report stored;
        QVERIFY(stored.load(fr3));
        // The first page's background is the scan at its full size.
        QCOMPARE(stored.pages().front()->background().size(), QSize(700, 1000));
        QCOMPARE(templates::TemplateText::readFile(w.folder.path("osivo.fr3")),
                 templates::TemplateText::readFile(fr3));
        db::Query row = w.db().query("select popis, fr3, bmp from nnavesky_vzory where oznaceni = 'osivo2'");
        QCOMPARE(row.text("popis"), QStringLiteral("Skenovaná \"RLP\""));
        QCOMPARE(row.text("fr3"), templates::TemplateText::readFile(fr3));
        // The bmp column holds the very bytes of the thumbnail file.
        QCOMPARE(row.value("bmp").toByteArray(), thumbBytes);

        // The preview prints over the scan.
        const auto& page = rep.prepared().pages().front();
        QCOMPARE(page.background.size(), QSize(700, 1000));
        QCOMPARE(page.background.pixelColor(350, 500), QColor(200, 30, 40));
        QVERIFY(pageTexts(rep).join('|').contains("pšenice ozimá"));

        // 1 and 2 are taken already, so filling 3 to 50 leaves no number, and the message gives
        // the range.
        for (int n = 3; n <= 50; ++n)
            ini.write("NAVESKY", "osivo" + QString::number(n), "x");
        QVERIFY(!w.preview->fromScan(rep, "osivo", w.id, scan));
        QCOMPARE(w.op.texts("message").last(), QStringLiteral("Není volné číslo nového vzoru (1 - 50)!"));
    }

    // A designed template goes back into its catalogue row.
    void saveDesigned() {
        World w(true);
        // A catalogue row for the active number 1, with fr3 set to x, which saving must replace.
        w.db().exec("insert into nnavesky_vzory (oznaceni, popis, fr3, zrusena) values ('osivo1', "
                    "'Standardní', 'x', 'N')");
        report::Report rep;
        // 1 declines the confirmation and nothing is saved.
        w.op.answers << 1;
        QVERIFY(!w.preview->saveDesigned(rep, "osivo", w.id));
        w.op.answers << 0;
        QVERIFY(w.preview->saveDesigned(rep, "osivo", w.id));
        // The row now holds the text of the active file osivo.fr3.
        QCOMPARE(w.db().query("select fr3 from nnavesky_vzory where oznaceni = 'osivo1'").text("fr3"),
                 templates::TemplateText::readFile(w.folder.path("osivo.fr3")));
        QVERIFY(!rep.prepared().pages().empty());
    }
};

QTEST_MAIN(TestPreview)
#include "TestPreview.moc"
