// The liquidation dialog (TForm5) and the range dialog of the generation (TForm6) as the
// register window opens them: typed into, checked, the reload and the closing message.

#include "ModalDialog.h"
#include "Workplace.h"
#include "core/IniFile.h"
#include "ui/liquidation/LiquidationCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vuzuda;
using ui::liquidation::LiquidationCommands;

namespace {

// A workplace used offline, with "00" and "ld" as given to its base; the constructor stores False
// for the TForm2 checkbox entry before any dialog opens, so each test starts from that stored
// value.
struct World : test::Workplace {
    World()
        : Workplace(
              {core::ConnectionState::Offline, QStringLiteral("00"), QStringLiteral("ld"), Shared::None}) {
        ini().write(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox1_Checked"),
                    QStringLiteral("False"));
    }
    // Inserts count rows numbered consecutively from first, all sharing tisk and each with pocet
    // equal to count; batch(2500100, 5, ...) yields 2500100 to 2500104 with pocet 5.
    void batch(qint64 first, int count, const QString& tisk) {
        for (int i = 0; i < count; ++i)
            db().exec(QStringLiteral(
                          "insert into nnavesky_tisk (typ, ccislo, tisk, pocet, odruda, stredisko) values "
                          "('osivo', ?, ?, ?, 'Bohemia', '0')"),
                      {QString::number(first + i), tisk, count});
    }
};

// Looks the line edit up by object name among all descendants of the dialog, so the name must
// match the form's child exactly.
void type(QWidget* dialog, const char* name, const QString& text) {
    dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

void click(QWidget* dialog, const char* name) {
    dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// The closing message's prefix; the tests append the count of inserted rows.
const QString kInserted = QStringLiteral("Vložen záznam o likvidovaných návěskách v počtu: ");

} // namespace

class TestLiquidationDialogs : public QObject {
    Q_OBJECT

private slots:
    // "uložit" keeps the dialog open on a failed check; one label liquidated reports 1, the
    // list is reloaded and the reason comes back at the next opening.
    void liquidationRecord() {
        World w;
        w.batch(2500100, 5, QStringLiteral("2024-02-05 08:00:00"));
        int reloads = 0;
        // The reason holds a semicolon and double quotes, so the database row and the ini entry
        // below are checked to keep them unchanged.
        const QString reason = QStringLiteral("Roztržené při odlepování; \"2 ks\"");
        bool failedStayedOpen = false;
        // The handler acts on the dialog the command opens, so it is set up before the command
        // call.
        test::whenModal([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Záznam likvidace návěsek"));
            type(d, "suiEdit1", QStringLiteral("2500102"));
            type(d, "suiEdit2", QStringLiteral("2500102"));
            // The first save has no reason typed, so the check fails with the fill-in message.
            click(d, "suiButton1");
            // Read between the two clicks; true shows the failed check left the dialog open.
            failedStayedOpen = d->isVisible();
            type(d, "suiDBEdit1", reason);
            // From 2500102 to 2500102 is one label, hence the count 1 in the closing message.
            click(d, "suiButton1");
        });
        QVERIFY(LiquidationCommands::recordLiquidation(*w.session, nullptr, [&] { ++reloads; }));
        QVERIFY(failedStayedOpen);
        QCOMPARE(reloads, 1);
        QCOMPARE(w.op.texts(), (QStringList{QStringLiteral("Vyplňte všechny údaje!"), kInserted + "1"}));
        QCOMPARE(w.db()
                     .query(QStringLiteral("select text_jt from nnavesky_tisk where ccislo = '2500102'"))
                     .text(QStringLiteral("text_jt")),
                 reason);
        // The reason is kept under TForm5 in the ini, and that is what the second opening shows
        // again.
        QCOMPARE(w.ini().read(QStringLiteral("TForm5"), QStringLiteral("suiDBEdit1_Text")), reason);

        QString shown;
        test::whenModal([&](QWidget* d) {
            shown = d->findChild<QLineEdit*>(QStringLiteral("suiDBEdit1"))->text();
            // suiButton2 closes without saving, so the command returns false and the reload count
            // stays at 1.
            click(d, "suiButton2");
        });
        QVERIFY(!LiquidationCommands::recordLiquidation(*w.session, nullptr, [&] { ++reloads; }));
        QCOMPARE(shown, reason);
        QCOMPARE(reloads, 1);
    }

    // The range dialog under its caption: a gap of two numbers becomes liquidation rows.
    void generation() {
        World w;
        // Rows 2500100 to 2500102 and 2500105 to 2500106 leave 2500103 and 2500104 missing inside
        // the range 2500100 to 2500106 typed below, which gives the two 'odpis' rows.
        w.batch(2500100, 3, QStringLiteral("2024-02-05 08:00:00"));
        w.batch(2500105, 2, QStringLiteral("2024-02-05 09:00:00"));
        int reloads = 0;
        QString caption;
        test::whenModal([&](QWidget* d) {
            caption = d->windowTitle();
            type(d, "suiEdit1", QStringLiteral("2500100"));
            type(d, "suiEdit2", QStringLiteral("2500106"));
            click(d, "suiButton1");
        });
        QVERIFY(LiquidationCommands::generateLiquidation(*w.session, nullptr, [&] { ++reloads; }));
        QCOMPARE(caption, QStringLiteral("Kontrola a doplnění likv.návěsek"));
        QCOMPARE(reloads, 1);
        QCOMPARE(w.op.texts(QStringLiteral("message")), QStringList{kInserted + "2"});
        QCOMPARE(w.db()
                     .query(QStringLiteral("select count(*) as n from nnavesky_tisk where typ = 'odpis'"))
                     .integer(QStringLiteral("n")),
                 2);
    }
};

QTEST_MAIN(TestLiquidationDialogs)
#include "TestLiquidationDialogs.moc"
