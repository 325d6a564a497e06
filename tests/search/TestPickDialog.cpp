// The pick dialog driven by the keyboard, as an operator uses it.

#include "ModalDialog.h"
#include "ScriptedOperator.h"
#include "ui/search/PickDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace vuzuda;

namespace {

core::PickRequest request(core::SearchMode mode) {
    core::PickRequest r;
    r.table.columns = {"id", "hledam"};
    const QStringList values = {"celer", "cibule", "čočka", "hrách", "chmel", "Chrpa", "ibišek", "řepa"};
    for (int i = 0; i < values.size(); ++i)
        r.table.rows.append({i + 1, values[i]});
    r.searchColumn = QStringLiteral("hledam");
    r.selectFields = false;
    r.width = 500;
    r.mode = mode;
    r.startRow = 2;
    return r;
}

// Types text character by character, also letters that have no key code of their own.
void type(QWidget* w, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Runs the dialog modally and lets drive() act on it once it is shown; its messages go to op.
std::optional<int> runWith(const core::PickRequest& r, const std::function<void(QDialog*)>& drive,
                           test::ScriptedOperator* op = nullptr) {
    test::ScriptedOperator own;
    test::whenModal([drive](QWidget* w) {
        auto* dialog = qobject_cast<QDialog*>(w);
        QVERIFY(dialog);
        drive(dialog);
    });
    return ui::search::PickDialog::run(r, op ? *op : own);
}

} // namespace

class TestPickDialog : public QObject {
    Q_OBJECT

private slots:
    // Typing jumps, arrows move and copy the value, Enter takes it once it is the default.
    void jumpWithKeys() {
        const auto row = runWith(request(core::SearchMode::Extended), [](QDialog* d) {
            auto* text = d->findChild<QLineEdit*>(QStringLiteral("searchText"));
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("okButton"));
            auto* parts = d->findChild<QCheckBox*>(QStringLiteral("searchParts"));
            QVERIFY(text && ok && parts);
            QVERIFY(parts->isVisible() && !parts->isChecked());
            QCOMPARE(d->windowTitle(), QStringLiteral("Hledat"));
            QCOMPARE(ok->text(), QStringLiteral("převzít"));
            QCOMPARE(text->text(), QStringLiteral("celer"));
            text->clear();
            QTest::keyClicks(text, QStringLiteral("ch"));
            QCOMPARE(text->text(), QStringLiteral("ch"));
            QVERIFY(!ok->isDefault());
            QTest::keyClick(text, Qt::Key_Return); // not the default yet: nothing happens
            QVERIFY(d->isVisible());
            QTest::keyClick(text, Qt::Key_Down);
            QCOMPARE(text->text(), QStringLiteral("Chrpa"));
            QTest::keyClick(text, Qt::Key_Up);
            QCOMPARE(text->text(), QStringLiteral("chmel"));
            QCOMPARE(text->selectedText(), QStringLiteral("chmel"));
            QVERIFY(ok->isDefault());
            QTest::keyClick(text, Qt::Key_PageUp);
            QCOMPARE(text->text(), QStringLiteral("celer"));
            QTest::keyClick(text, Qt::Key_PageDown);
            QCOMPARE(text->text(), QStringLiteral("řepa"));
            QTest::keyClick(text, Qt::Key_Up);
            QTest::keyClick(text, Qt::Key_Return);
        });
        QCOMPARE(row, std::optional<int>(6)); // "ibišek"
    }

    // Parts search filters as the operator types; Esc gives nothing back.
    void filterAndCancel() {
        const auto taken = runWith(request(core::SearchMode::Context), [](QDialog* d) {
            auto* text = d->findChild<QLineEdit*>(QStringLiteral("searchText"));
            auto* view = d->findChild<QListView*>(QStringLiteral("values"));
            QVERIFY(text && view);
            type(text, QStringLiteral("Č"));
            QCOMPARE(view->model()->rowCount(), 1);
            QTest::keyClick(text, Qt::Key_Backspace);
            QTest::keyClicks(text, QStringLiteral("CH"));
            QCOMPARE(view->model()->rowCount(), 3); // hrách, chmel, Chrpa
            QTest::keyClick(text, Qt::Key_Down);
            QCOMPARE(text->text(), QStringLiteral("CH")); // the typed text stays in parts search
            QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("chmel"));
            QTest::keyClick(text, Qt::Key_Return);
        });
        QCOMPARE(taken, std::optional<int>(4));

        const auto cancelled = runWith(request(core::SearchMode::Context), [](QDialog* d) {
            auto* text = d->findChild<QLineEdit*>(QStringLiteral("searchText"));
            QTest::keyClick(text, Qt::Key_Down);
            QTest::keyClick(text, Qt::Key_Escape);
        });
        QCOMPARE(cancelled, std::nullopt);
    }

    // Switching the list off shrinks the dialog to its two panels; OK then looks the text up.
    void listOffLooksUpText() {
        const auto row = runWith(request(core::SearchMode::Extended), [](QDialog* d) {
            auto* show = d->findChild<QCheckBox*>(QStringLiteral("showList"));
            auto* parts = d->findChild<QCheckBox*>(QStringLiteral("searchParts"));
            auto* text = d->findChild<QLineEdit*>(QStringLiteral("searchText"));
            const int withList = d->height();
            show->click();
            QVERIFY(!parts->isVisible());
            QVERIFY(d->height() < withList);
            QCOMPARE(text->text(), QString());
            type(text, QStringLiteral("ŘEPA"));
            QTest::keyClick(text, Qt::Key_Return);
        });
        QCOMPARE(row, std::optional<int>(7));
    }

    // Without the list a text that names no row keeps the dialog open with "Record not found".
    void notFoundStaysOpen() {
        test::ScriptedOperator op;
        QString message;
        bool stillOpen = false;
        const auto row = runWith(
            request(core::SearchMode::Normal),
            [&](QDialog* d) {
                auto* text = d->findChild<QLineEdit*>(QStringLiteral("searchText"));
                QTest::keyClicks(text, QStringLiteral("chm"));
                QTest::keyClick(text, Qt::Key_Return);
                message = op.texts(QStringLiteral("message")).value(0);
                stillOpen = d->isVisible();
                QTest::keyClick(text, Qt::Key_Escape);
            },
            &op);
        QCOMPARE(message, QStringLiteral("Record not found"));
        QCOMPARE(op.shown.first().icon, core::Icon::Error);
        QVERIFY(stillOpen);
        QCOMPARE(row, std::nullopt);
    }
};

QTEST_MAIN(TestPickDialog)
#include "TestPickDialog.moc"
