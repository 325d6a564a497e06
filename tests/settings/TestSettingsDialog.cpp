// The settings dialog as the operator meets it: which fields the protection opens,
// the "TForm2" section it restores and writes, "<" with the applicant list, and "uložit".

#include "ModalDialog.h"
#include "SettingsFixture.h"
#include "core/Cp1250.h"
#include "core/IniFile.h"
#include "ui/settings/SettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

using namespace vuzuda;
using ui::settings::SettingsDialog;

namespace {

// Object names of the producer controls, each expected to be enabled exactly when a protection
// row's open is true.
const QStringList kProtected = {"regcislo",       "zemevyroby",   "czbio",     "vynechat_osivo",
                                "druhy_brambory", "druhy_smesi",  "druhy_rlp", "email_ukzuz",
                                "suiDBEdit5",     "suiCheckBox2", "tiskqr"};
// Controls that must be enabled in every protection row, whatever the mode.
const QStringList kAlwaysOpen = {"suiDBEdit1",   "suiDBEdit3",     "suiEdit1",
                                 "suiCheckBox1", "suiDBCheckBox1", "suiCheckBox3",
                                 "suiCheckBox4", "saveApplicant",  "takeApplicant"};
// Label texts looked up by caption(); each must exist and be enabled exactly when the protected
// fields are.
const QStringList kProtectedCaptions = {
    "Reg.číslo (CCCC)",   "Filiálka (F)",    "Země výroby",   "CZ-BIO-",     "Vynechat druhy",
    "Druhy pro brambory", "Druhy pro směsi", "Druhy pro RLP", "Email UKZUZ", "Režim centrum"};

// QVERIFY returns only from this helper, so a failed write is recorded as a failure while the
// calling test carries on.
void writeIni(const test::SettingsFixture& f, const QString& text) {
    QVERIFY(core::Cp1250::writeFile(f.folder.path(QStringLiteral("vuzuda.ini")), text));
}

// When the control is missing, this logs a warning naming it and returns null, so the log shows
// which name was not found.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

// Returns the first label whose text matches exactly, or null when none does.
QLabel* caption(QWidget* w, const QString& text) {
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

// When the button is missing, QVERIFY returns early, the dialog stays open, and whenModal rejects
// it after act.
void click(QWidget* dialog, const QString& button) {
    auto* b = child<QPushButton>(dialog, button);
    QVERIFY(b);
    b->click();
}

} // namespace

// Each test arms whenModal before run(), because run() blocks until the dialog closes; all checks
// on the controls happen inside the callback.
class TestSettingsDialog : public QObject {
    Q_OBJECT

private slots:
    // open is true when either service mode or the stored centre check box is on, and false only
    // when both are off.
    void protection_data() {
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("open");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("service mode") << true << false << true;
        QTest::newRow("centre mode") << false << true << true;
    }

    // The producer fields and their captions open only in service mode or centre mode;
    // the applicant and the check boxes of this computer stay open. With the fields
    // open the QR content of the row becomes the content file and "Tisk QR kodů " shows it.
    void protection() {
        QFETCH(bool, service);
        QFETCH(bool, centre);
        QFETCH(bool, open);
        test::SettingsFixture f(false);
        // Service mode is set on the shared state before the dialog object exists.
        f.state.serviceMode = service;
        // Centre mode comes from the stored "suiCheckBox2_Checked" value in the TForm2 section,
        // written as "True" or "False".
        writeIni(f, QStringLiteral("[TForm2]\r\nsuiCheckBox2_Checked=%1\r\n")
                        .arg(centre ? QStringLiteral("True") : QStringLiteral("False")));
        // The settings row gets a QR content and CZ-BIO "042", and every row expects czbio to show
        // "042" whatever the mode.
        f.exec(QStringLiteral("update nnavesky_nast set obsahqr = ?, czbio = '042'"),
               {QStringLiteral("|0|\r\npartie")});

        SettingsDialog dialog(*f.session);
        test::whenModal([&](QWidget* d) {
            for (const QString& name : kProtected)
                QVERIFY2(child<QWidget>(d, name)->isEnabled() == open, qPrintable(name));
            for (const QString& text : kProtectedCaptions)
                QVERIFY2(caption(d, text) && caption(d, text)->isEnabled() == open, qPrintable(text));
            for (const QString& name : kAlwaysOpen)
                QVERIFY2(child<QWidget>(d, name)->isEnabled(), qPrintable(name));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("czbio"))->text(), QStringLiteral("042"));
            // The "tiskqr" radio button must be checked exactly when the fields are open.
            QCOMPARE(child<QRadioButton>(d, QStringLiteral("tiskqr"))->isChecked(), open);
            click(d, QStringLiteral("cancelButton"));
        });
        // Cancel makes run() return false.
        QVERIFY(!dialog.run());
        // After cancel the content file must be absent in every row, including the rows where the
        // open fields made it.
        QCOMPARE(QFile::exists(f.folder.path(QStringLiteral("qr_obsah/qrkod.ini"))),
                 false); // "storno" removes it
    }

    // The shell's service hot key reaches the open dialog and the fields follow it.
    void serviceHotKeyToggles() {
        test::SettingsFixture f(false);
        SettingsDialog dialog(*f.session);
        int toggles = 0;
        // The callback flips serviceMode and counts its calls, and the dialog is expected to
        // follow the new mode.
        dialog.setServiceHotKey(QKeySequence(QStringLiteral("Ctrl+Shift+F12")), [&] {
            ++toggles;
            f.state.serviceMode = !f.state.serviceMode;
        });
        test::whenModal([&](QWidget* d) {
            auto* regcislo = child<QLineEdit>(d, QStringLiteral("regcislo"));
            // The fields start disabled because service mode is not set.
            QVERIFY(!regcislo->isEnabled());
            QApplication::setActiveWindow(d); // shortcuts work in the active window only
            QVERIFY(QTest::qWaitForWindowActive(d));
            // The first press turns the mode on and the second turns it off, so toggles ends at 2
            // only if each press calls the callback once.
            QTest::keyClick(d, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(regcislo->isEnabled());
            // The centre-mode caption follows the hot key together with the fields.
            QVERIFY(caption(d, QStringLiteral("Režim centrum"))->isEnabled());
            QTest::keyClick(d, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(!regcislo->isEnabled());
            click(d, QStringLiteral("cancelButton"));
        });
        QVERIFY(!dialog.run());
        QCOMPARE(toggles, 2);
    }

    // The stored controls come back before the dialog shows (section name in any case),
    // the code page follows "Jehličková tiskárna", and closing writes exactly the
    // section's keys and "FormVersion" = 0, leaving other sections alone.
    void windowStateStorage() {
        test::SettingsFixture f(false);
        // The section is spelled "Tform2" to check that its name is matched in any case; the
        // "Tiskarna" section must survive the write.
        writeIni(f, QStringLiteral("[Tiskarna]\r\nTiskarna=Zebra\r\n"
                                   "[Tform2]\r\nsuiDBEdit1_Text=Osiva Brno\r\nsuiDBEdit3_Text=a.s.\r\n"
                                   "suiEdit1_Text=CZ1\r\nsuiDBEdit5_Text=4\r\nsuiCheckBox1_Checked=True\r\n"
                                   "suiDBCheckBox1_Checked=False\r\nsuiRadioGroup1_ItemIndex=2\r\n"
                                   "suiCheckBox3_Checked=True\r\nsuiCheckBox4_Checked=False\r\n"));
        SettingsDialog dialog(*f.session);
        test::whenModal([&](QWidget* d) {
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("suiDBEdit1"))->text(), QStringLiteral("Osiva Brno"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("suiDBEdit5"))->text(), QStringLiteral("4"));
            QVERIFY(child<QCheckBox>(d, QStringLiteral("suiCheckBox1"))->isChecked());
            // The group holds four code-page radio buttons, and ItemIndex 2 selects the third one,
            // "CP1250".
            auto* pages = child<QGroupBox>(d, QStringLiteral("suiRadioGroup1"));
            const QList<QRadioButton*> choices = pages->findChildren<QRadioButton*>();
            QCOMPARE(choices.size(), 4);
            QVERIFY(choices[2]->isChecked());
            QCOMPARE(choices[2]->text(), QStringLiteral("CP1250"));
            // The stored suiDBCheckBox1 value is False, so the group starts disabled, and clicking
            // the check box enables it.
            QVERIFY(!pages->isEnabled());
            child<QCheckBox>(d, QStringLiteral("suiDBCheckBox1"))->click();
            QVERIFY(pages->isEnabled());
            // The index changes to 3 and suiEdit1 to "CZ-77" before cancel, and both edits are
            // expected in the written file.
            choices[3]->click();
            child<QLineEdit>(d, QStringLiteral("suiEdit1"))->setText(QStringLiteral("CZ-77"));
            click(d, QStringLiteral("cancelButton"));
        });
        QVERIFY(!dialog.run());

        const core::IniFile ini(f.folder.path(QStringLiteral("vuzuda.ini")));
        // The key set must equal storedKeys() plus FormVersion; both lists are sorted, so the
        // order of writing does not matter.
        QStringList expected = SettingsDialog::storedKeys();
        expected << QStringLiteral("FormVersion");
        QStringList keys = ini.keys(QStringLiteral("TForm2"));
        std::sort(keys.begin(), keys.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(keys, expected);
        // suiCheckBox2 and tiskqr were absent from the input yet must be written as "False", while
        // the edits made before cancel are kept.
        const QList<std::pair<QString, QString>> values = {
            {"suiDBEdit1_Text", "Osiva Brno"},  {"suiDBEdit3_Text", "a.s."},
            {"suiEdit1_Text", "CZ-77"},         {"suiDBEdit5_Text", "4"},
            {"suiCheckBox1_Checked", "True"},   {"suiCheckBox2_Checked", "False"},
            {"suiDBCheckBox1_Checked", "True"}, {"suiRadioGroup1_ItemIndex", "3"},
            {"suiCheckBox3_Checked", "True"},   {"suiCheckBox4_Checked", "False"},
            {"tiskqr_Checked", "False"},        {"FormVersion", "0"}};
        for (const auto& [key, value] : values)
            QCOMPARE(ini.read(QStringLiteral("TForm2"), key), value);
        QCOMPARE(ini.read(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna")), QStringLiteral("Zebra"));
        // Exactly two sections remain, so the written TForm2 replaces "Tform2" rather than adding
        // a section beside it.
        QCOMPARE(ini.sections().size(), 2);
    }

    // "<" lists this workstation's applicants by name; "převzít" fills the applicant,
    // the branch, the country and CZ-BIO; "storno" then leaves the settings row as it was.
    void takeApplicantThenCancel() {
        test::SettingsFixture f(true, QStringLiteral("03"));
        f.exec(QStringLiteral(
            "update nnavesky_nast set zemevyroby = 'Česko', czbio = '001', regcislo = '1111'"));
        // Two applicants carry pc "03" and one carries "04"; the list must show only the two with
        // "03".
        for (const auto& [name, reg, pc] : {std::tuple{"Zelina", "CZ3", "03"},
                                            std::tuple{"Agro", "CZ1", "03"}, std::tuple{"Cizí", "CZ2", "04"}})
            f.exec(QStringLiteral(
                       "insert into nnavesky_dod (dodavatel1, dodavatel2, dodavatel3, regcislo, filialka, "
                       "zemevyroby, czbio, pc) values (?, 'druhý', ?, '9999', '5', 'Slovensko', '077', ?)"),
                   {QString::fromUtf8(name), QString::fromLatin1(reg), QString::fromLatin1(pc)});
        // The settings row is joined with "|" into one string, so a single comparison after cancel
        // covers all five columns.
        const QString rowBefore =
            f.text(QStringLiteral("select concat_ws('|', regcislo, zemevyroby, czbio, druhy_rlp, obsahqr) "
                                  "from nnavesky_nast where pc = '03'"));

        SettingsDialog dialog(*f.session);
        test::whenModal([&](QWidget* d) {
            // Armed while the settings dialog is on top, this answer waits for the list dialog
            // that opens over it.
            test::whenModal([&](QWidget* list) {
                QCOMPARE(list->windowTitle(), QStringLiteral("Seznam přihlašovatelů"));
                auto* grid = child<QTableWidget>(list, QStringLiteral("grid"));
                QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Název přihlašovatele"));
                QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Reg.č."));
                QCOMPARE(grid->columnWidth(0), 220);
                QCOMPARE(grid->columnWidth(1), 45);
                QCOMPARE(grid->rowCount(), 2);
                // The rows are ordered by name, so "Agro" is row 0 and row 1 is "Zelina" with
                // "CZ3".
                QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Agro"));
                grid->selectRow(1);
                click(list, QStringLiteral("takeButton"));
            });
            // This click opens the list; the inner answer selects a row, presses "převzít", and
            // the click returns once the list has closed.
            click(d, QStringLiteral("takeApplicant"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("suiDBEdit1"))->text(), QStringLiteral("Zelina"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("suiDBEdit3"))->text(), QStringLiteral("druhý"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("suiEdit1"))->text(), QStringLiteral("CZ3"));
            // The branch "5" from filialka lands in suiDBEdit5.
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("suiDBEdit5"))->text(), QStringLiteral("5"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("zemevyroby"))->text(), QStringLiteral("Slovensko"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("czbio"))->text(), QStringLiteral("077"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("regcislo"))->text(), QStringLiteral("1111"));
            click(d, QStringLiteral("cancelButton"));
        });
        QVERIFY(!dialog.run());
        QCOMPARE(
            f.text(QStringLiteral("select concat_ws('|', regcislo, zemevyroby, czbio, druhy_rlp, obsahqr) "
                                  "from nnavesky_nast where pc = '03'")),
            rowBefore);
        // After cancel the main connection is still open and no operator message was shown.
        QVERIFY(f.main->isOpen());
        QCOMPARE(f.op.shown.size(), 0);
    }

    // "!" then "uložit" from the dialog: the applicant is registered, the lists reach every
    // row, and the dialog closes confirmed after the restart message.
    void saveFromDialog() {
        test::SettingsFixture f(false);
        f.state.serviceMode = true;
        // Alongside the row for pc '00', this second row lets the test count that the lists reach
        // 2 rows.
        f.exec(QStringLiteral("insert into nnavesky_nast (pc) values ('01')"));
        SettingsDialog dialog(*f.session);
        test::whenModal([&](QWidget* d) {
            // The surrounding spaces are expected to be trimmed, since the applicant is later
            // found by dodavatel1 = 'Osiva Brno'.
            child<QLineEdit>(d, QStringLiteral("suiDBEdit1"))->setText(QStringLiteral(" Osiva Brno "));
            // keyClicks types into the fields, which are enabled because service mode is on.
            QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("druhy_smesi")), QStringLiteral("12-14"));
            QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("czbio")), QStringLiteral("9"));
            click(d, QStringLiteral("saveApplicant"));
            click(d, QStringLiteral("saveButton"));
        });
        QVERIFY(dialog.run());
        // Two messages must appear in this order: the applicant saved, then the restart notice.
        QCOMPARE(f.op.texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Údaje dodavatele uloženy!"),
                              QStringLiteral("Aplikace musí být po změne restartována!")}));
        QCOMPARE(f.number(QStringLiteral("select count(*) from nnavesky_nast where druhy_smesi = '12-14'")),
                 2);
        // The typed czbio "9" must reach both the settings row for pc '00' and the new applicant
        // row.
        QCOMPARE(f.text(QStringLiteral("select czbio from nnavesky_nast where pc = '00'")),
                 QStringLiteral("9"));
        QCOMPARE(f.text(QStringLiteral("select czbio from nnavesky_dod where dodavatel1 = 'Osiva Brno'")),
                 QStringLiteral("9"));
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "TestSettingsDialog.moc"
