// The scanner layer and the scan dialog against SANE's "test" backend: the size and depth
// of the bitmap written, the question after a scan without an image, the remembered
// scanner, and a slow scan cancelled while the window keeps working.

#include "SaneTestDevice.h"
#include "ScriptedOperator.h"
#include "core/IniFile.h"
#include "platform/Scanner.h"
#include "ui/scan/ScanDialog.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <csignal>

using namespace vuzuda;
using platform::Scanner;
using ui::scan::ScanDialog;

namespace {

// Bits per pixel from the bitmap's header.
int bmpBits(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(30);
    return head.size() < 30 || !head.startsWith("BM") ? -1
                                                      : qFromLittleEndian<quint16>(head.constData() + 28);
}

QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

struct Dialog {
    QTemporaryDir folder;
    test::ScriptedOperator op;
    std::unique_ptr<ScanDialog> dialog;
    Dialog() {
        dialog = std::make_unique<ScanDialog>(op, folder.path() + QLatin1Char('/'), ini());
        dialog->show();
    }
    QString ini() const { return folder.filePath(QStringLiteral("vuzuda.ini")); }
    QPushButton* take() const { return button(dialog.get(), "suiButton4"); }
    QPushButton* show() const { return button(dialog.get(), "suiButton2"); }
};

} // namespace

class TestScan : public QObject {
    Q_OBJECT

private slots:
    // As in the program: no handler of the test runner's for SIGPIPE (the scanner layer's own
    // choice applies).
    void initTestCase() { std::signal(SIGPIPE, SIG_DFL); }

    // One page with the device's own options: the backend's size, 24 bits per pixel.
    void scanWritesTheBackendsSize() {
        test::SaneTestDevice device({});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("_str.bmp"));
        Scanner scanner;
        QList<Scanner::Device> found;
        QVERIFY(scanner.devices(&found).ok());
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().name, QStringLiteral("test:0"));
        QVERIFY(scanner.open({}).ok());
        QVERIFY(scanner.isOpen());
        const Scanner::Result r = scanner.acquire(file);
        QVERIFY2(r.ok(), qPrintable(r.text));
        scanner.close();
        QVERIFY(!scanner.isOpen());
        const QImage image(file);
        QCOMPARE(image.size(), QSize(700, 1000));
        QCOMPARE(bmpBits(file), 24);
        QSet<QRgb> colours; // the backend's colour pattern, not one colour
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 10, qPrintable(QString::number(colours.size())));

        QCOMPARE(scanner.open(QStringLiteral("test:7")).failure, Scanner::Failure::Open);

        // "storno" while the device was still being opened stops the scan that follows;
        // the next opening starts afresh.
        QVERIFY(scanner.open({}).ok());
        scanner.cancel();
        QCOMPARE(scanner.acquire(file).failure, Scanner::Failure::Cancelled);
        QVERIFY(scanner.open({}).ok());
        QVERIFY(scanner.acquire(file).ok());
        scanner.close();
    }

    // "skenovat novou návěsku" in the dialog: a scan enables "náhled" and "převzít"; a scan
    // without an image asks again and again until "storno", which leaves them disabled.
    void dialogScans_data() {
        QTest::addColumn<QString>("readStatus");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("answers"); // to "Chyba skenování návěsky!"
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("scanned");
        const QString again = QStringLiteral("Chyba skenování návěsky!");
        QTest::newRow("scanned") << "Default"
                                 << "" << QStringList{} << QStringList{} << true;
        QTest::newRow("no image, again, storno")
            << "SANE_STATUS_JAMMED"
            << "" << QStringList{"opakovat", "storno"} << QStringList{again, again} << false;
        QTest::newRow("scanner gone")
            << "Default"
            << "test:5" << QStringList{"storno"}
            << QStringList{QStringLiteral("Nelze otevřít výchozí skener „test:5“: neplatné nastavení."),
                           again}
            << false;
    }
    void dialogScans() {
        QFETCH(QString, readStatus);
        QFETCH(QString, remembered);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, texts);
        QFETCH(bool, scanned);
        test::SaneTestDevice device({.readStatus = readStatus});
        Dialog d;
        core::IniFile(d.ini()).write(ScanDialog::kSection, ScanDialog::kDeviceKey, remembered);
        QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Skenovat novou návěsku"));
        QVERIFY(!d.take()->isEnabled() && !d.show()->isEnabled());
        QFile old(d.dialog->scanFile());
        QVERIFY(old.open(QIODevice::WriteOnly)); // a scan of before is gone either way
        old.close();
        for (const QString& a : answers)
            d.op.answers << (a == u"opakovat" ? 0 : 1);

        button(d.dialog.get(), "suiButton1")->click();
        QCOMPARE(d.op.texts(), texts);
        for (const auto& s : d.op.shown)
            if (s.kind == u"ask") {
                QCOMPARE(s.caption, QStringLiteral("Ravirade vi"));
                QCOMPARE(s.buttons, (QStringList{"opakovat", "storno"}));
            } else {
                QCOMPARE(s.caption, QStringLiteral("TWAIN Error"));
            }
        QCOMPARE(QFile::exists(d.dialog->scanFile()), scanned);
        QCOMPARE(d.take()->isEnabled(), scanned);
        QCOMPARE(d.show()->isEnabled(), scanned);
        if (scanned) {
            QCOMPARE(QImage(d.dialog->scanFile()).size(), QSize(700, 1000));
            d.take()->click();
            QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
        }
    }

    // "scanner": the device picked becomes the default, in the local settings file.
    void chooseScanner() {
        test::SaneTestDevice device({.devices = 2});
        Dialog d;
        d.op.picks << 1;
        button(d.dialog.get(), "suiButton3")->click();
        QCOMPARE(core::IniFile(d.ini()).read(ScanDialog::kSection, ScanDialog::kDeviceKey),
                 QStringLiteral("test:1"));
        d.op.picks << std::optional<int>{};
        button(d.dialog.get(), "suiButton3")->click();
        QCOMPARE(core::IniFile(d.ini()).read(ScanDialog::kSection, ScanDialog::kDeviceKey),
                 QStringLiteral("test:1"));
    }

    // A slow scan runs off the window's thread: timers keep firing, and "storno" of the
    // small window stops it; no image, so the question comes and nothing is written.
    void slowScanCancelled() {
        test::SaneTestDevice device({.slow = true});
        Dialog d;
        d.op.answers << 1;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(20);
        QTimer::singleShot(600, this, [] {
            QWidget* wait = QApplication::activeModalWidget();
            QVERIFY(wait && wait->objectName() == u"ScanProgress");
            button(wait, "suiButton1")->click();
        });
        QElapsedTimer t;
        t.start();
        button(d.dialog.get(), "suiButton1")->click();
        QVERIFY2(t.elapsed() < 10000, "the scan was not cancelled");
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QCOMPARE(d.op.texts(), QStringList{QStringLiteral("Chyba skenování návěsky!")});
        QVERIFY(!QFile::exists(d.dialog->scanFile()));
        QVERIFY(!d.take()->isEnabled());
    }
};

QTEST_MAIN(TestScan)
#include "TestScan.moc"
