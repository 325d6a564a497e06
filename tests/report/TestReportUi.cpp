// The preview's value edit and the designer, driven by mouse and keys on the
// real widgets (offscreen).

#include "Fixtures.h"
#include "LabelFixture.h"
#include "ModalDialog.h"
#include "ScriptedOperator.h"
#include "report/Report.h"
#include "report/Units.h"
#include "ui/report/DesignCanvas.h"
#include "ui/report/ReportDesigner.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/ValueEditDialog.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace vuzuda;

namespace {

// Takes the template type without its extension and adds ".fr3".
QString templatePath(const QString& type) {
    return test::sourceDir() + QStringLiteral("/data/templates/") + type + QStringLiteral(".fr3");
}

// Returns the first object on page 0 whose text matches exactly, or null; the pointer points into
// the prepared report and stays valid only while that report's pages are unchanged.
const report::PreparedObject* preparedByText(const report::PreparedReport& prepared, const QString& text) {
    for (const auto& band : prepared.pages()[0].bands)
        for (const auto& o : band.objects)
            if (o.text == text)
                return &o;
    return nullptr;
}

} // namespace

class TestReportUi : public QObject {
    Q_OBJECT

private slots:
    void previewValueEdit_data();
    void previewValueEdit();
    void designerMovesEditsAndSaves();
    void previewNamesWhatIsNotPrinted();
};

// A template with an object class the engine does not draw prints the rest and says what it left out.
void TestReportUi::previewNamesWhatIsNotPrinted() {
    report::Report report;
    // The check box is a class the engine does not draw, so the report prepares with the memo
    // alone and records the check box as unprinted.
    QVERIFY(report.loadFromBytes(
        "<TfrxReport><TfrxReportPage><TfrxMasterData Height=\"50\" RowCount=\"1\">"
        "<TfrxMemoView Name=\"Memo1\" Width=\"100\" Height=\"20\" Text=\"text\"/>"
        "<TfrxCheckBoxView Name=\"CheckBox1\"/></TfrxMasterData></TfrxReportPage></TfrxReport>"));
    QVERIFY(report.prepare());
    ui::ReportPreview preview;
    preview.resize(600, 400);
    preview.show();
    preview.setPrepared(&report.prepared());
    QVERIFY(preview.notice()->isVisible());
    QCOMPARE(
        preview.notice()->text(),
        QStringLiteral("Šablona obsahuje, co se netiskne: objekt TfrxCheckBoxView CheckBox1 se netiskne"));
    // The viewport starts below the notice, so the notice never covers the page.
    QVERIFY(preview.viewport()->geometry().top() >= preview.notice()->geometry().bottom());
    report::Report clean;
    QVERIFY(clean.load(templatePath(QStringLiteral("osivo"))));
    clean.bindDataSet(QStringLiteral("frxDBDataset1"),
                      std::make_shared<report::DataTable>(test::labelRows(QStringLiteral("osivo"))));
    QVERIFY(clean.prepare());
    // The same preview is given a report with nothing unprinted, and the notice hides again.
    preview.setPrepared(&clean.prepared());
    QVERIFY(!preview.notice()->isVisible());
}

void TestReportUi::previewValueEdit_data() {
    QTest::addColumn<QString>("target"); // text of the object double-clicked
    QTest::addColumn<QString>("typed");  // text typed into the memo ("" keeps it)
    QTest::addColumn<QString>("button"); // prevzit, vymazat+prevzit, storno, none (no dialog expected)
    QTest::addColumn<QString>("result"); // object text afterwards
    QTest::addColumn<bool>("modified");
    QTest::newRow("confirmed text is trimmed") << "Pšenice setá ozimá"
                                               << "  Pšenice jarní\n"
                                               << "prevzit"
                                               << "Pšenice jarní" << true;
    QTest::newRow("X empties") << "Bohemia"
                               << ""
                               << "vymazat+prevzit"
                               << "" << true;
    QTest::newRow("storno keeps the text") << "Bohemia"
                                           << "Jiná"
                                           << "storno"
                                           << "Bohemia" << false;
    // 1200 typed characters are cut to 1000 when taken.
    QTest::newRow("at most 1000 characters")
        << "Bohemia" << QString(1200, u'ř') << "prevzit" << QString(1000, u'ř') << true;
    // This label text belongs to an object that opens no dialog on double-click, so its text and
    // the modified flag stay as they were.
    QTest::newRow("tag 0 is not editable") << "Druh:"
                                           << ""
                                           << "none"
                                           << "Druh:" << false;
}

void TestReportUi::previewValueEdit() {
    QFETCH(QString, target);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, result);
    QFETCH(bool, modified);

    report::Report report;
    QVERIFY(report.load(templatePath(QStringLiteral("osivo"))));
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<report::DataTable>(test::labelRows(QStringLiteral("osivo"))));
    QVERIFY(report.prepare());
    ui::ReportPreview preview;
    ui::ValueEditDialog dialog;
    // The preview uses the given dialog as its editor; the dialog must outlive the double-click.
    preview.setValueEditor(&dialog);
    preview.resize(600, 700);
    preview.setPrepared(&report.prepared());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // At zoom 1.0 the scale from report pixels to widget pixels depends only on the DPI.
    QCOMPARE(preview.zoom(), 1.0);
    QVERIFY(!preview.shownPages().isNull());

    const report::PreparedObject* object = preparedByText(report.prepared(), target);
    QVERIFY(object);
    // Report rects are in kPixelsPerInch units, so they are multiplied by the widget's DPI over
    // that constant: at twice that DPI, a center at (100, 50) lands at (200, 100) from the page
    // origin.
    const double scale = preview.pageWidget()->logicalDpiX() / report::kPixelsPerInch;
    const QPoint at = preview.pageOrigin(0) + (object->rect.center() * scale).toPoint();

    QString shown;
    bool dialogShown = false;
    if (button != u"none") {
        // The dialog runs modally inside the double-click, so the handler is set up before the
        // click and runs while the dialog is open.
        test::whenModal([&](QWidget* modal) {
            dialogShown = true;
            QCOMPARE(modal->objectName(), QStringLiteral("TFormvst"));
            QCOMPARE(modal->windowTitle(), QStringLiteral("Zelvor05 - návěsky - úprava hodnoty"));
            auto* memo = modal->findChild<QPlainTextEdit*>();
            // The text is captured before anything is typed, to show the dialog opened with the
            // object's current text.
            shown = memo->toPlainText();
            if (!typed.isEmpty())
                memo->setPlainText(typed);
            // Buttons are clicked in the order given, so "vymazat+prevzit" first clears the text
            // and then takes the value.
            for (const QString& name : button.split(u'+'))
                modal->findChild<QPushButton*>(name)->click();
        });
    }
    // The spy is attached before the double-click so it catches the signal sent from inside the
    // modal run.
    QSignalSpy edited(&preview, &ui::ReportPreview::valueEdited);
    QTest::mouseDClick(preview.pageWidget(), Qt::LeftButton, {}, at);
    QCOMPARE(dialogShown, button != u"none");
    if (dialogShown) {
        QCOMPARE(shown, target);
        QCOMPARE(edited.count(), 1);
    }
    // object points into the prepared page, so it shows the edited text in place.
    QCOMPARE(object->text, result);
    // Only a taken value marks the prepared report modified; storno and the non-editable object
    // leave it unmodified.
    QCOMPARE(report.prepared().isModified(), modified);
}

void TestReportUi::designerMovesEditsAndSaves() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("osivo.fr3"));
    QVERIFY(QFile::copy(templatePath(QStringLiteral("osivo")), path));
    // The copy is made owner-writable so saving can overwrite it, whatever permissions the copied
    // template had.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    report::Report report;
    QVERIFY(report.load(path));
    const QRectF start = report.findObject(QStringLiteral("Memo99"))->rect();

    // The scripted operator records each message and question shown, and gives the queued answers.
    test::ScriptedOperator op;
    ui::ReportDesigner designer(report, op);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    ui::DesignCanvas* canvas = designer.canvas();

    // Click selects, arrow keys move (one undo step), Shift resizes.
    const QRectF onCanvas = canvas->widgetRect(*report.findObject(QStringLiteral("Memo99")));
    // The click lands inside Memo99, 20 px right of its center, and selects it.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, (onCanvas.center() + QPointF(20, 0)).toPoint());
    QCOMPARE(designer.selectedName(), QStringLiteral("Memo99"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down);
    // Each arrow press moves the object by one unit, so three Right presses and one Down press
    // give (3, 1), and the four presses make a single undo step.
    QCOMPARE(report.findObject(QStringLiteral("Memo99"))->rect(), start.translated(3, 1));
    QCOMPARE(designer.undoStack()->count(), 1);
    // Shift with an arrow changes the size instead of the position: the width grows by one and the
    // left edge stays.
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(report.findObject(QStringLiteral("Memo99"))->width(), start.width() + 1);

    // Drag with the mouse.
    const double scale = canvas->logicalDpiX() / report::kPixelsPerInch;
    const QPoint from =
        canvas->widgetRect(*report.findObject(QStringLiteral("Memo99"))).center().toPoint() + QPoint(20, 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // The move event is built by hand so it carries the held left button, which makes the canvas
    // treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 20)),
                     canvas->mapToGlobal(QPointF(from + QPoint(40, 20))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(40, 20));
    const QRectF dragged = report.findObject(QStringLiteral("Memo99"))->rect();
    // The expected left edge is the start, plus 3 from the arrow presses, plus the drag; the Shift
    // resize changed only the width.
    QVERIFY(qAbs(dragged.left() - (start.left() + 3 + 40 / scale)) < 0.01);
    QVERIFY(qAbs(dragged.top() - (start.top() + 1 + 20 / scale)) < 0.01);

    // Rename through the property panel; undo finds the object by its names.
    designer.findChild<QLineEdit*>(QStringLiteral("nazev"))->setText(QStringLiteral("Cislo"));
    designer.findChild<QPushButton*>(QStringLiteral("pouzit"))->click();
    QVERIFY(report.findObject(QStringLiteral("Cislo")));
    // One move after the rename: the first undo reverts this move, the second reverts the rename,
    // and the rect equal to dragged shows the move was undone on the right object.
    QTest::keyClick(canvas, Qt::Key_Left);
    designer.undoStack()->undo(); // the move
    designer.undoStack()->undo(); // the rename
    QVERIFY(!report.findObject(QStringLiteral("Cislo")));
    QCOMPARE(report.findObject(QStringLiteral("Memo99"))->rect(), dragged);
    // Redo brings the rename back, and undoing it again leaves the object named Memo99 for the
    // rest of the test.
    designer.undoStack()->redo();
    QVERIFY(report.findObject(QStringLiteral("Cislo")));
    designer.undoStack()->undo();

    // A name another object has is refused, with the operator told.
    designer.select(QStringLiteral("Memo99"));
    designer.findChild<QLineEdit*>(QStringLiteral("nazev"))->setText(QStringLiteral("qr"));
    designer.findChild<QPushButton*>(QStringLiteral("pouzit"))->click();
    // qr is already another object's name, so the rename is refused: Memo99 keeps its name, and
    // exactly one message is shown to the operator.
    QVERIFY(report.findObject(QStringLiteral("Memo99")));
    QCOMPARE(op.texts(QStringLiteral("message")), QStringList{QStringLiteral("Objekt „qr“ už ve vzoru je.")});

    // Add and delete, both undone and redone.
    const int objects = report.objects().size();
    report::ReportObject* added = designer.addObject(report::ObjectKind::Text);
    QVERIFY(added);
    const QString addedName = added->name();
    QCOMPARE(report.objects().size(), objects + 1);
    // Undo removes the added object and redo brings it back under the same name.
    designer.undoStack()->undo();
    QVERIFY(!report.findObject(addedName));
    designer.undoStack()->redo();
    QVERIFY(report.findObject(addedName));
    designer.select(QStringLiteral("qr"));
    QTest::keyClick(canvas, Qt::Key_Delete);
    QVERIFY(!report.findObject(QStringLiteral("qr")));
    designer.undoStack()->undo();
    QVERIFY(report.findObject(QStringLiteral("qr")));

    // Closing with changes not saved asks first; "storno" keeps the designer open.
    op.answers << 2;
    designer.findChild<QAction*>(QStringLiteral("zavrit"))->trigger();
    QVERIFY(designer.isVisible());
    QCOMPARE(op.shown.last().text, QStringLiteral("Uložit změny vzoru?"));
    QCOMPARE(op.shown.last().buttons, (QStringList{"uložit", "neukládat", "storno"}));
    // The number of questions asked so far, used at the end to show that closing a clean designer
    // asks nothing.
    const int asked = op.shown.size();

    // Save writes the file it was opened on; a reload shows the moved object and the new one.
    designer.findChild<QAction*>(QStringLiteral("ulozit"))->trigger();
    // Saving marks the undo stack clean, which is what lets the last close go through without a
    // question.
    QVERIFY(designer.undoStack()->isClean());
    report::Report reread;
    QVERIFY(reread.load(path));
    // Positions read back from the saved file match within 1e-4, so the saved value may differ in
    // its last digits.
    QVERIFY(qAbs(reread.findObject(QStringLiteral("Memo99"))->left() - dragged.left()) < 1e-4);
    QVERIFY(reread.findObject(addedName));
    QVERIFY(reread.findObject(QStringLiteral("qr")));
    // The re-read template serialises to the same bytes as the designer's model, so nothing was
    // lost or added on save.
    QCOMPARE(reread.toBytes(), report.toBytes());
    designer.findChild<QAction*>(QStringLiteral("zavrit"))->trigger(); // clean: closes without a question
    QVERIFY(!designer.isVisible());
    QCOMPARE(op.shown.size(), asked);
}

QTEST_MAIN(TestReportUi)
#include "TestReportUi.moc"
