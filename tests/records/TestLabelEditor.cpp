// The label editor widgets on the local database: fields bound to the record,
// packaging buttons and check boxes, tab switching, the composition panels, the
// translation controls and the label text dialog.

#include "RecordsFixture.h"
#include "records/LabelRecords.h"
#include "records/LabelType.h"
#include "ui/records/CompositionPanel.h"
#include "ui/records/FieldEdit.h"
#include "ui/records/LabelEditor.h"
#include "ui/records/LabelPage.h"
#include "ui/records/TextEditDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace vuzuda;
using records::LabelType;
using test::RecordsEnv;
using ui::records::FieldEdit;
using ui::records::LabelEditor;

namespace {

// Typed key by key, Czech letters too (keyClicks takes ASCII only).
void type(QWidget* widget, const QString& text) {
    // Each character goes as one key event carrying its text, so letters such as "š" reach the
    // widget.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Members are built in declaration order: the environment, then the records on its session, then
// the tabs, then the editor that uses both.
struct Editor {
    RecordsEnv env{RecordsEnv::Mode::Offline};
    records::LabelRecords records{env.session()};
    std::unique_ptr<QTabWidget> tabs{LabelEditor::createTabs()};
    LabelEditor editor{records, tabs.get()};

    Editor() {
        // Shown and made active so focus and visibility work in the tests.
        tabs->resize(900, 700);
        tabs->show();
        QApplication::setActiveWindow(tabs.get());
        editor.startupSelect();
        editor.startupShow();
    }
    // Pages of tabs not shown yet are built on first use; a lookup by name needs them all.
    template <typename T> T* find(const QString& name) {
        // Asking for each type's page builds the pages not built yet; a missing widget aborts the
        // test run.
        for (const QString& typ : LabelType::all())
            editor.page(typ);
        T* w = tabs->findChild<T*>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    // Field widgets are named type, underscore, column, e.g. "osivo_druh1".
    FieldEdit* field(const QString& typ, const QString& column) {
        return find<FieldEdit>(typ + "_" + column);
    }
    // One column of the current record as stored in nnavesky.
    QString stored(const QString& column) {
        return env.scalar(QStringLiteral("select %1 from nnavesky where id = ?").arg(column),
                          {records.lifecycle().currentId()});
    }
};

} // namespace

class TestLabelEditor : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheTabs();
    void fieldsWriteTheRecord();
    void tabSwitchPostsAndComesBack();
    void exitHandlerRunsWhenTheFocusMoves();
    void compositionPanels();
    void translationControls();
    void textDialog();
};

void TestLabelEditor::layoutOfTheTabs() {
    Editor e;
    // Only the shown tab has its page; another one comes when its tab first shows.
    QCOMPARE(e.editor.builtPages().size(), 1);
    QCOMPARE(e.editor.builtPages().first()->type(), e.editor.currentType());
    QVERIFY(!e.tabs->findChild<FieldEdit*>("brambory_druh1"));
    // Switching to the potato tab builds its page.
    e.tabs->setCurrentIndex(LabelType::tabIndex(LabelType::potato));
    QVERIFY(e.tabs->findChild<FieldEdit*>("brambory_druh1"));
    QVERIFY(e.tabs->findChild<FieldEdit*>("brambory_druh1")->isVisible());
    QCOMPARE(e.editor.builtPages().size(), 2);
    QCOMPARE(e.tabs->objectName(), QStringLiteral("suiPageControl1"));
    QCOMPARE(e.tabs->tabText(0), QStringLiteral("Zaziduz osivo"));
    QCOMPARE(e.tabs->tabText(1), QStringLiteral("Zaziduz brambory"));
    QCOMPARE(e.tabs->tabText(2), QStringLiteral("Zaziduz směsi"));
    // Widths are the edits' maximum lengths.
    const QList<std::tuple<QString, QString, int>> widths{
        {"osivo", "druh1", 40},       {"osivo", "odruda", 50},       {"osivo", "generace1", 3},
        {"osivo", "generace2", 40},   {"brambory", "generace2", 50}, {"osivo", "hmotnost1", 30},
        {"brambory", "hmotnost1", 7}, {"brambory", "hmotnost2", 3},  {"smes", "hmotnost2", 5},
        {"osivo", "moridlo2", 100},   {"brambory", "kodzony", 7},    {"smes", "expirace", 10},
        {"smes", "ean", 13},          {"smes", "sdruh20", 50},       {"smes", "sodruda7", 40},
        {"smes", "procento12", 5}};
    // Each field's maxLength is compared with the width in the table.
    for (const auto& [typ, column, width] : widths)
        QVERIFY2(e.field(typ, column)->maxLength() == width, qPrintable(typ + " " + column));
    // The mixture tab has no odruda field.
    QVERIFY(!e.tabs->findChild<FieldEdit*>("smes_odruda"));
    auto* use = e.find<QComboBox>("vyuziti");
    QCOMPARE(use->count(), 3);
    QCOMPARE(use->itemText(1), QStringLiteral("pícní využítí"));
    QCOMPARE(use->itemText(2), QStringLiteral("jiné než pícní využití"));
    QVERIFY(!use->isEditable());
    // Controls the start-up hides or disables by name.
    QStringList names{"suiButton7",   "suiButton8",      "suiButton11",     "suiButton12", "suiButton25",
                      "suiCheckBox8", "suiRadioButton5", "suiRadioButton8", "Label51",     "suiComboBox1"};
    // Adds suiButton13 to suiButton22 and suiButton29 to suiButton38.
    for (int n = 13; n <= 22; ++n)
        names << QStringLiteral("suiButton%1").arg(n) << QStringLiteral("suiButton%1").arg(n + 16);
    for (const QString& name : names)
        QVERIFY2(e.tabs->findChild<QWidget*>(name), qPrintable(name));
    QCOMPARE(e.find<QRadioButton>("osivo_ob_be")->text(), QStringLiteral("bezpečný"));
    // The packaging radio "ob_be" is on the seed tab only.
    QVERIFY(!e.tabs->findChild<QRadioButton*>("brambory_ob_be"));
    QCOMPARE(e.find<QCheckBox>("brambory_mo")->text(), QStringLiteral("geneticky modif.organismus"));
}

void TestLabelEditor::fieldsWriteTheRecord() {
    Editor e;
    QCOMPARE(e.editor.currentType(), LabelType::seed);
    FieldEdit* druh1 = e.field("osivo", "druh1");
    QVERIFY(!druh1->isReadOnly());
    type(druh1, QStringLiteral("pšenice"));
    auto& record = e.records.lifecycle().record();
    QCOMPARE(record.text("druh1"), QStringLiteral("pšenice"));
    QVERIFY(record.editing());

    auto* none = e.find<QRadioButton>("osivo_ob_za");
    auto* safe = e.find<QRadioButton>("osivo_ob_be");
    // Neither packaging radio starts checked. Choosing one stores "A" in its column and "N" in the
    // other.
    QVERIFY(!none->isChecked() && !safe->isChecked());
    safe->click();
    QCOMPARE(record.text("ob_be"), QStringLiteral("A"));
    QCOMPARE(record.text("ob_za"), QStringLiteral("N"));
    auto* jt = e.find<QCheckBox>("osivo_jt");
    // The check box toggles its column between "A" and "N".
    jt->click();
    QCOMPARE(record.text("jt"), QStringLiteral("A"));
    jt->click();
    QCOMPARE(record.text("jt"), QStringLiteral("N"));

    // The case arrows turn the field's text.
    e.find<QWidget>("osivo_druh1_velikost")->findChild<QAbstractButton*>("up")->click();
    QCOMPARE(druh1->text(), QStringLiteral("PŠENICE"));

    // A date is typed and shown as dd.mm.yyyy and kept as yyyy-mm-dd.
    e.editor.showType(LabelType::mixture);
    FieldEdit* expiry = e.field("smes", "expirace");
    // Typed as dd.mm.yyyy, the date is kept in the record as yyyy-mm-dd.
    type(expiry, QStringLiteral("31.12.2026"));
    QCOMPARE(record.text("expirace"), QStringLiteral("2026-12-31"));
    e.find<QComboBox>("vyuziti")->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would.
    emit e.find<QComboBox>("vyuziti")->activated(2);
    // Leaving the mixture tab and coming back shows the same date and choice.
    e.editor.showType(LabelType::seed);
    e.editor.showType(LabelType::mixture);
    QCOMPARE(expiry->text(), QStringLiteral("31.12.2026"));
    QCOMPARE(e.find<QComboBox>("vyuziti")->currentText(), QStringLiteral("jiné než pícní využití"));
}

void TestLabelEditor::tabSwitchPostsAndComesBack() {
    Editor e;
    const QString seedId = e.records.lifecycle().currentId();
    type(e.field("osivo", "druh1"), QStringLiteral("pšenice ozimá"));
    e.find<QRadioButton>("osivo_ob_be")->click();

    // Switching tabs posts the seed record and opens a potato record with another id.
    e.tabs->setCurrentIndex(1);
    QCOMPARE(e.records.lifecycle().type(), LabelType::potato);
    QVERIFY(e.records.lifecycle().currentId() != seedId);
    QCOMPARE(e.env.scalar("select druh1 from nnavesky where id = ?", {seedId}),
             QStringLiteral("pšenice ozimá"));
    // Choosing "ob_be" stores the packaging text "Obal bezpečný" with the seed record.
    QCOMPARE(e.env.scalar("select text_ob from nnavesky where id = ?", {seedId}),
             QStringLiteral("Obal bezpečný"));
    QVERIFY(e.field("brambory", "druh1")->text().isEmpty());
    QVERIFY(!e.find<QRadioButton>("osivo_ob_be")->isChecked());

    // Back on the seed tab, its record is reloaded with the typed species and the checked radio.
    e.tabs->setCurrentIndex(0);
    QCOMPARE(e.records.lifecycle().currentId(), seedId);
    QCOMPARE(e.field("osivo", "druh1")->text(), QStringLiteral("pšenice ozimá"));
    QVERIFY(e.find<QRadioButton>("osivo_ob_be")->isChecked());
}

void TestLabelEditor::exitHandlerRunsWhenTheFocusMoves() {
    Editor e;
    // The window must be active for the focus change to reach the field.
    QVERIFY(QTest::qWaitForWindowActive(e.tabs.get()));
    FieldEdit* code = e.field("osivo", "generace1");
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    // Leaving generace1 with "c2" fills generace2; QTRY waits for the focus events to be handled.
    type(code, QStringLiteral("c2"));
    e.field("osivo", "partie")->setFocus();
    QTRY_COMPARE(e.field("osivo", "generace2")->text(), QStringLiteral("CERTIFIKOVANÉ OSIVO"));
}

void TestLabelEditor::compositionPanels() {
    Editor e;
    e.tabs->setCurrentIndex(2);
    auto& life = e.records.lifecycle();
    // Components 11 to 20 start collapsed and read-only. Expanding opens the component rows;
    // collapsing closes them and stores what was typed in nnavesky_smes.
    auto* panel = e.editor.page(LabelType::mixture)->components11to20();
    QVERIFY(!panel->expanded());
    QVERIFY(e.field("smes", "sdruh11")->isReadOnly());
    panel->setExpanded(true);
    QVERIFY(life.components().isOpen());
    type(e.field("smes", "sdruh11"), QStringLiteral("jetel luční"));
    panel->setExpanded(false);
    QVERIFY(!life.components().isOpen());
    QCOMPARE(e.env.scalar("select sdruh11 from nnavesky_smes where nnavesky_id = ?", {life.currentId()}),
             QStringLiteral("jetel luční"));
    // Showing the tab again collapses the panel.
    panel->setExpanded(true);
    e.tabs->setCurrentIndex(0);
    e.tabs->setCurrentIndex(2);
    QVERIFY(!panel->expanded());
}

void TestLabelEditor::translationControls() {
    Editor e;
    auto* on = e.find<QCheckBox>("suiCheckBox8");
    auto* append = e.find<QRadioButton>("suiRadioButton5");
    auto* replace = e.find<QRadioButton>("suiRadioButton8");
    auto* list = e.find<QComboBox>("suiComboBox1");
    QCOMPARE(on->text(), QStringLiteral("    název druhu"));
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->itemText(0), QStringLiteral("slovenského"));
    QCOMPARE(list->itemText(5), QStringLiteral("českého"));
    // Append, replace and the language list are disabled until the check box is ticked; ticking it
    // selects append.
    QVERIFY(!append->isEnabled() && !replace->isEnabled() && !list->isEnabled());
    on->click();
    QVERIFY(append->isEnabled() && append->isChecked() && !replace->isChecked() && list->isEnabled());
    replace->click();
    QVERIFY(!append->isChecked());
    QCOMPARE(e.records.translation().mode(), records::Translation::Mode::Replace);
    list->setCurrentIndex(1);
    // Unticking disables the controls, clears both radios and the selection (index -1) and turns
    // the translation off.
    on->click();
    QVERIFY(!append->isEnabled() && !append->isChecked() && !replace->isChecked());
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(!e.records.translation().on());
}

void TestLabelEditor::textDialog() {
    ui::records::TextEditDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("Teditext"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kopie/oprava/kontrola textů"));
    QCOMPARE(dialog.heading()->text(), QStringLiteral("Typ záznamu"));
    QVERIFY(dialog.findChild<QPushButton*>("suiButton1")->text() == QStringLiteral("uložit"));
    QVERIFY(dialog.findChild<QPushButton*>("suiButton2")->text() == QStringLiteral("storno"));
    // setText sets the heading and the editor's lines.
    dialog.setText(QStringLiteral("Obal vratný"), {QStringLiteral("Vratný obal"), QStringLiteral("druhý")});
    QCOMPARE(dialog.heading()->text(), QStringLiteral("Obal vratný"));
    QCOMPARE(dialog.lines(), (QStringList{QStringLiteral("Vratný obal"), QStringLiteral("druhý")}));
    // A cleared editor gives no lines, not a single empty one.
    dialog.editor()->clear();
    QVERIFY(dialog.lines().isEmpty());
}

QTEST_MAIN(TestLabelEditor)
#include "TestLabelEditor.moc"
