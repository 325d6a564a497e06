// Printer choice per role: INI keys, setup files and the matching rules, with
// a table of installed printers and a scripted setup dialog.

#include "core/IniFile.h"
#include "printing/PrinterSelection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace vuzuda;
using printing::PrinterSetup;

namespace {

// Installed printers served from a plain list the test fills.
class TablePrinters : public printing::InstalledPrinters {
public:
    QStringList list;
    QStringList names() const override { return list; }
};

// Confirms with the printer of the table (copies 3 marks what it chose) or cancels.
class ScriptedSetupDialog : public printing::PrinterSetupDialogPort {
public:
    // Printer to confirm; left empty, the dialog cancels.
    std::optional<QString> answer;
    // The setup the dialog was opened with, kept for checks.
    std::optional<PrinterSetup> started;
    std::optional<PrinterSetup> show(const PrinterSetup& start) override {
        started = start;
        if (!answer)
            return std::nullopt;
        // Copies the start setup, so only name and copies differ from what was passed in.
        PrinterSetup s = start;
        s.printerName = *answer;
        s.copies = 3;
        return s;
    }
};

} // namespace

// Checks printer choice and setup files against a table of printers and a scripted dialog, with a
// fresh temporary INI and folder per case.
class TestPrinterSelection : public QObject {
    Q_OBJECT

private slots:
    void exactNameLastMatch_data();
    void exactNameLastMatch();
    void selection_data();
    void selection();
    void setupFileRoundTrip();
    void setupAppliesToItsPrinter();
};

// findExact gives the index of the last entry equal to the whole name in the same letter case, or
// -1: Zebra is at 0 and 2, so 2.
void TestPrinterSelection::exactNameLastMatch_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    const QStringList three{QStringLiteral("Zebra"), QStringLiteral("HP LaserJet"), QStringLiteral("Zebra")};
    QTest::newRow("last of two") << three << QStringLiteral("Zebra") << 2;
    QTest::newRow("single") << three << QStringLiteral("HP LaserJet") << 1;
    QTest::newRow("letter case differs") << three << QStringLiteral("zebra") << -1;
    QTest::newRow("trailing blank") << three << QStringLiteral("Zebra ") << -1;
    QTest::newRow("prefix only") << three << QStringLiteral("HP") << -1;
    QTest::newRow("empty name") << three << QString() << -1;
    QTest::newRow("nothing installed") << QStringList() << QStringLiteral("Zebra") << -1;
}

void TestPrinterSelection::exactNameLastMatch() {
    QFETCH(QStringList, installed);
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(printing::InstalledPrinters::findExact(installed, name), index);
}

// Each row sets a key value and an optional setup file, runs one operation, and checks the
// dialog's start printer, the key and file afterwards and, for confirm, the setup printed with.
void TestPrinterSelection::selection_data() {
    QTest::addColumn<QString>("operation"); // label, other, confirm
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("stored");      // value of the role's key before
    QTest::addColumn<QString>("filePrinter"); // printer in the setup file before ("" = no file)
    QTest::addColumn<QString>("answer");      // printer confirmed in the dialog, "-" cancels
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("startedOn"); // printer the dialog started on
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QString>("fileAfter"); // printer in the setup file after
    QTest::addColumn<int>("usedCopies");    // confirm: copies of the setup to print with

    const QStringList two{QStringLiteral("Zebra"), QStringLiteral("HP LaserJet")};
    // A stored printer that is installed is where the dialog starts; the choice goes to both the
    // key and the setup file.
    QTest::newRow("menu: stored printer installed, another chosen") << "label" << two << "Zebra"
                                                                    << ""
                                                                    << "HP LaserJet" << true << "Zebra"
                                                                    << "HP LaserJet"
                                                                    << "HP LaserJet" << 0;
    QTest::newRow("menu: stored printer installed, cancelled") << "label" << two << "Zebra"
                                                               << "Zebra"
                                                               << "-" << false << "Zebra"
                                                               << "Zebra"
                                                               << "Zebra" << 0;
    // A stored printer missing from the table counts as gone: the dialog starts on no printer, and
    // in the next row the key is cleared even though the dialog was cancelled.
    QTest::newRow("menu: vanished printer forgotten and chosen anew") << "label" << two << "Stará Zebra"
                                                                      << "Stará Zebra"
                                                                      << "Zebra" << true << ""
                                                                      << "Zebra"
                                                                      << "Zebra" << 0;
    QTest::newRow("menu: vanished printer forgotten even when cancelled") << "label" << two << "Stará Zebra"
                                                                          << ""
                                                                          << "-" << false << ""
                                                                          << ""
                                                                          << "" << 0;
    // Names compare with letter case, so zebra counts as a vanished printer.
    QTest::newRow("menu: letter case is a different printer") << "label" << two << "zebra"
                                                              << ""
                                                              << "Zebra" << true << ""
                                                              << "Zebra"
                                                              << "Zebra" << 0;
    // With nothing stored, the printer named by the setup file is the start.
    QTest::newRow("menu: nothing stored, setup file names an installed printer")
        << "label" << two << ""
        << "HP LaserJet"
        << "HP LaserJet" << true << "HP LaserJet"
        << "HP LaserJet"
        << "HP LaserJet" << 0;
    QTest::newRow("menu: other printer uses its own key and file") << "other" << two << "HP LaserJet"
                                                                   << ""
                                                                   << "Zebra" << true << "HP LaserJet"
                                                                   << "Zebra"
                                                                   << "Zebra" << 0;
    // Confirming the printer of the setup file prints with that saved setup, so copies is 2 from
    // the file, not 3 from the dialog.
    QTest::newRow("confirm: same printer prints with the saved setup") << "confirm" << two << "Zebra"
                                                                       << "Zebra"
                                                                       << "Zebra" << true << "Zebra"
                                                                       << "Zebra"
                                                                       << "Zebra" << 2;
    // Confirming another printer takes the dialog's setup, copies 3, and saves it.
    QTest::newRow("confirm: another printer saves its setup") << "confirm" << two << "Zebra"
                                                              << "Zebra"
                                                              << "HP LaserJet" << true << "Zebra"
                                                              << "HP LaserJet"
                                                              << "HP LaserJet" << 3;
    // Unlike the menu case, confirm starts on the first installed printer when the stored one is
    // gone.
    QTest::newRow("confirm: vanished printer starts on the first installed") << "confirm" << two << "Stará"
                                                                             << ""
                                                                             << "Zebra" << true << "Zebra"
                                                                             << "Zebra"
                                                                             << "Zebra" << 3;
    QTest::newRow("confirm: cancelled keeps everything") << "confirm" << two << "Zebra"
                                                         << "Zebra"
                                                         << "-" << false << "Zebra"
                                                         << "Zebra"
                                                         << "Zebra" << 0;
    // Even with no printer installed the dialog is opened, on no printer, and the result is false.
    QTest::newRow("confirm: no printer installed") << "confirm" << QStringList() << ""
                                                   << ""
                                                   << "-" << false << ""
                                                   << ""
                                                   << "" << 0;
}

void TestPrinterSelection::selection() {
    QFETCH(QString, operation);
    QFETCH(QStringList, installed);
    QFETCH(QString, stored);
    QFETCH(QString, filePrinter);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(QString, startedOn);
    QFETCH(QString, storedAfter);
    QFETCH(QString, fileAfter);
    QFETCH(int, usedCopies);

    QTemporaryDir folder;
    core::IniFile ini(folder.filePath(QStringLiteral("vuzuda.ini")));
    // label and confirm both work on the label role's key Tiskarna2; other uses Tiskarna.
    const bool label = operation != u"other";
    const QString key = label ? QStringLiteral("Tiskarna2") : QStringLiteral("Tiskarna");
    const QString file =
        folder.filePath(operation == u"label" ? QStringLiteral("aktisk2.set") : QStringLiteral("aktisk.set"));
    // The key is written even when empty, so each row starts from a known value.
    ini.write(QStringLiteral("Tiskarna"), key, stored);
    // A setup file is made only when the row names a printer, always with 2 copies, the value
    // confirm rows expect when the saved setup is used.
    if (!filePrinter.isEmpty()) {
        PrinterSetup saved;
        saved.printerName = filePrinter;
        saved.copies = 2;
        QVERIFY(saved.writeFile(file));
    }
    TablePrinters printers;
    printers.list = installed;
    ScriptedSetupDialog dialog;
    // A dash leaves answer empty, so the dialog cancels.
    if (answer != u"-")
        dialog.answer = answer;
    printing::PrinterSelection selection(ini, folder.path(), printers, dialog);

    PrinterSetup used;
    bool ok = false;
    if (operation == u"confirm")
        ok = selection.confirmLabelPrinter(&used);
    else
        ok = selection.choose(label ? printing::PrinterRole::Label : printing::PrinterRole::Other);

    QCOMPARE(ok, result);
    // In every row the dialog must have been opened.
    QVERIFY(dialog.started.has_value());
    QCOMPARE(dialog.started->printerName, startedOn);
    // A second IniFile on the same path reads back what the selection stored.
    core::IniFile reread(ini.path());
    QCOMPARE(reread.read(QStringLiteral("Tiskarna"), key), storedAfter);
    const auto after = PrinterSetup::readFile(file);
    QCOMPARE(after ? after->printerName : QString(), fileAfter);
    // Only confirm rows that print set usedCopies, and they print on the printer now stored.
    if (usedCopies > 0) {
        QCOMPARE(used.printerName, storedAfter);
        QCOMPARE(used.copies, usedCopies);
    }
    // The other role's key is never touched.
    QCOMPARE(reread.read(QStringLiteral("Tiskarna"),
                         label ? QStringLiteral("Tiskarna") : QStringLiteral("Tiskarna2")),
             QString());
    // installedPrinter gives the stored printer only while the table holds it, otherwise an empty
    // name.
    QCOMPARE(selection.installedPrinter(label ? printing::PrinterRole::Label : printing::PrinterRole::Other),
             installed.contains(storedAfter) ? storedAfter : QString());
}

namespace {
// A setup with every setting away from its default.
PrinterSetup everySetting() {
    PrinterSetup s;
    s.printerName = QStringLiteral("Tiskárna štítků – sklad");
    s.paperName = QStringLiteral("A6");
    s.paperSizeMm = QSizeF(105, 148);
    s.landscape = true;
    s.copies = 2;
    s.resolution = 300;
    s.duplex = QStringLiteral("long");
    s.color = false;
    s.paperSource = QStringLiteral("Zásobník 2");
    return s;
}
} // namespace

void TestPrinterSelection::setupFileRoundTrip() {
    // Every field of the setup survives writing and reading back.
    const PrinterSetup s = everySetting();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("aktisk2.set"));
    QVERIFY(s.writeFile(path));
    QCOMPARE(PrinterSetup::readFile(path), std::optional<PrinterSetup>(s));
    // Text holding only a printer key entry is not read as a setup.
    QVERIFY(!PrinterSetup::fromText(QStringLiteral("[Tiskarna]\r\nTiskarna2=x")).has_value());
}

// The setup kept for a role becomes the options of every job on that role's printer; a
// setup made for another printer is not applied.
void TestPrinterSelection::setupAppliesToItsPrinter() {
    // Values away from the defaults, so each job option shows up.
    PrinterSetup s = everySetting();
    s.printerName = QStringLiteral("Štítky");
    s.paperName = QStringLiteral("Návěska");
    s.duplex = QStringLiteral("short");
    s.paperSource = QStringLiteral("tray-2");
    using Options = QList<QPair<QString, QString>>;
    // Order matters because the lists are compared whole: a 105x148 mm size gives a Custom media
    // name, landscape is 4, color false gives monochrome, and short duplex gives
    // two-sided-short-edge.
    QCOMPARE(s.jobOptions(), (Options{{"media", "Custom.105x148mm"},
                                      {"orientation-requested", "4"},
                                      {"media-source", "tray-2"},
                                      {"copies", "2"},
                                      {"printer-resolution", "300dpi"},
                                      {"print-color-mode", "monochrome"},
                                      {"sides", "two-sided-short-edge"}}));
    PrinterSetup a4;
    a4.paperName = QStringLiteral("A4");
    a4.paperSizeMm = QSizeF(210, 297);
    // A default setup lists only media, orientation 3, color and one-sided; copies, resolution and
    // source entries are left out.
    QCOMPARE(a4.jobOptions(), (Options{{"media", "A4"},
                                       {"orientation-requested", "3"},
                                       {"print-color-mode", "color"},
                                       {"sides", "one-sided"}}));

    QTemporaryDir folder;
    QVERIFY(s.writeFile(folder.filePath(QStringLiteral("aktisk2.set"))));
    core::IniFile ini(folder.filePath(QStringLiteral("vuzuda.ini")));
    TablePrinters printers;
    ScriptedSetupDialog dialog;
    printing::PrinterSelection selection(ini, folder.path(), printers, dialog);
    // The label role's saved setup counts only for the printer it names, and nothing is found for
    // the other role here.
    QCOMPARE(selection.setupFor(printing::PrinterRole::Label, QStringLiteral("Štítky")), std::optional(s));
    QVERIFY(!selection.setupFor(printing::PrinterRole::Label, QStringLiteral("Jiná")));
    QVERIFY(!selection.setupFor(printing::PrinterRole::Other, QStringLiteral("Štítky")));
    // Before a print the setup just confirmed counts, when it is for the printer printed on.
    PrinterSetup confirmed = s;
    confirmed.copies = 5;
    // A confirmed setup is used when its printer is the one printed on; for another printer with
    // no saved setup the result is empty.
    QCOMPARE(selection.labelJobSetup(confirmed, QStringLiteral("Štítky")), std::optional(confirmed));
    QCOMPARE(selection.labelJobSetup(confirmed, QStringLiteral("Jiná")), std::nullopt);
    confirmed.printerName = QStringLiteral("Jiná");
    // A setup confirmed for a different printer is ignored, and the saved setup of Štítky is used
    // instead.
    QCOMPARE(selection.labelJobSetup(confirmed, QStringLiteral("Štítky")), std::optional(s));
}

// The tests need no widgets, so a core application suffices.
QTEST_GUILESS_MAIN(TestPrinterSelection)
#include "TestPrinterSelection.moc"
