// The percentage rule of mixture labels as a table of cases, and the check before
// printing over a record of the local database.

#include "Workplace.h"
#include "db/RecordSet.h"
#include "db/Session.h"
#include "printing/MixturePercentages.h"
#include "report/Report.h"
#include "report/ReportObject.h"

#include <QtTest>

using namespace vuzuda;
using vuzuda::printing::MixturePercentages;

// Checks the percentage rules of MixturePercentages on plain lists and texts, then on a local
// record and a template.
class TestMixturePercentages : public QObject {
    Q_OBJECT

private slots:
    // checkShares returns no value when the shares make 100 and the operator's message otherwise.
    // value_or turns the first case into an empty string.
    void shares_data() {
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QString>("message");
        // Commas and dots both work as decimal separators, and empty shares are skipped: 40 + 30.5
        // + 29.5 = 100.
        QTest::newRow("exactly 100") << QStringList{"40", "30,5", "29.5", "", ""} << "";
        // Each share is rounded to two decimals before summing: 33.33 + 33.33 + 33.33 = 99.99,
        // although the raw shares make exactly 100.
        QTest::newRow("each share rounded first")
            << QStringList{"33.333", "33.333", "33.334"}
            << "Součet procent ve směsi není 100% (99,99%)! Nelze pokračovat.";
        QTest::newRow("short") << QStringList{"40", "30", "20"}
                               << "Součet procent ve směsi není 100% (90%)! Nelze pokračovat.";
        // A share that is not a number adds nothing, so the sum is 99.5, and the message shows it
        // with a decimal comma.
        QTest::newRow("decimal sum") << QStringList{"50", "49,5", "x"}
                                     << "Součet procent ve směsi není 100% (99,5%)! Nelze pokračovat.";
        // Two-decimal shares pass unchanged: 12.25 + 12.75 + 75 = 100.
        QTest::newRow("quarter shares") << QStringList{"12.25", "12.75", "75"} << "";
    }
    void shares() {
        QFETCH(QStringList, shares);
        QFETCH(QString, message);
        QCOMPARE(MixturePercentages::checkShares(shares).value_or(QString()), message);
    }

    // Only a number standing directly before "%" counts.
    void longText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // 40 + 35.5 + 24.5 = 100, and text right after a "%" does not matter.
        QTest::newRow("words with %") << "jílek vytrvalý 40%\r\nkostřava 35,5% lipnice 24.5%(Balin)"
                                      << "";
        // "abc%" and "5x%" are not numbers and are left out, so 100% alone makes the sum.
        QTest::newRow("non-numbers skipped") << "směs 100% abc% 5x%"
                                             << "";
        // "50 %" has a blank before the sign and is not counted, which leaves 40.
        QTest::newRow("short") << "jílek 40% kostřava 50 %"
                               << "Součet procent v dlouhé směsi není 100% (40%)! Nelze pokračovat.";
    }
    void longText() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(MixturePercentages::checkLongText(text).value_or(QString()), message);
    }

    // The record's shares, components 11-20 from its component row; a template with the
    // object "smes" is checked by the long text it shows instead.
    void beforePrint() {
        // The record lives in the local database of an offline workplace.
        test::Workplace w({core::ConnectionState::Offline, "00", "mix", test::Workplace::Shared::None});
        db::Db* local = w.local.get();
        test::ScriptedOperator& op = w.op;
        db::Session& s = *w.session;
        local->exec(
            QStringLiteral("insert into nnavesky (typ, procento1, procento2) values ('smes', '40', '30,5')"));
        const qint64 id = local->lastInsertId();
        db::RecordSet record(QStringLiteral("nnavesky"));
        record.open(*local, QStringLiteral("select * from nnavesky where id = ?"), {id});
        report::Report withoutText;
        QString longText;

        // Without a component row, the record gives only its ten own shares, and 40 + 30.5 = 70.5
        // fails.
        QCOMPARE(MixturePercentages::recordShares(*local, record, id).size(), 10);
        QVERIFY(!MixturePercentages::checkBeforePrint(s, withoutText, record, id, &longText));
        QCOMPARE(op.texts(QStringLiteral("message")),
                 QStringList{"Součet procent ve směsi není 100% (70,5%)! Nelze pokračovat."});

        // A component row adds shares 11 to 20, and procento11 lands at index 10.
        local->exec(QStringLiteral("insert into nnavesky_smes (nnavesky_id, procento11) values (?, '29.5')"),
                    {id});
        const QStringList shares = MixturePercentages::recordShares(*local, record, id);
        QCOMPARE(shares.size(), 20);
        QCOMPARE(shares.mid(0, 2), (QStringList{"40", "30,5"}));
        QCOMPARE(shares.at(10), QStringLiteral("29.5"));
        // 40 + 30.5 + 29.5 = 100 passes, and without a "smes" object the long text stays empty.
        QVERIFY(MixturePercentages::checkBeforePrint(s, withoutText, record, id, &longText));
        QVERIFY(longText.isEmpty());

        report::Report withText;
        QVERIFY(withText.load(test::sourceDir() + QStringLiteral("/data/templates/smes.fr3")));
        report::ReportObject* memo = withText.findObject(QStringLiteral("Memo99"));
        QVERIFY(memo);
        // Renaming the memo to "smes" makes the check use its text instead of the shares.
        memo->setName(QStringLiteral("smes"));
        memo->setText(QStringLiteral("jílek 40% kostřava 50 %"));
        // The long text's 40% fails even though the record's shares now make 100, and the checked
        // text is handed back.
        QVERIFY(!MixturePercentages::checkBeforePrint(s, withText, record, id, &longText));
        QCOMPARE(longText, QStringLiteral("jílek 40% kostřava 50 %"));
        QCOMPARE(op.texts(QStringLiteral("message")).last(),
                 QStringLiteral("Součet procent v dlouhé směsi není 100% (40%)! Nelze pokračovat."));
    }
};

QTEST_GUILESS_MAIN(TestMixturePercentages)
#include "TestMixturePercentages.moc"
