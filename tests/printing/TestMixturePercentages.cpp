// The percentage rule of mixture labels as a table of cases.

#include "printing/MixturePercentages.h"

#include <QtTest>

using vuzuda::printing::MixturePercentages;

class TestMixturePercentages : public QObject {
    Q_OBJECT

private slots:
    void shares_data() {
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QString>("message");
        QTest::newRow("exactly 100") << QStringList{"40", "30,5", "29.5", "", ""} << "";
        QTest::newRow("each share rounded first")
            << QStringList{"33.333", "33.333", "33.334"}
            << "Součet procent ve směsi není 100% (99,99%)! Nelze pokračovat.";
        QTest::newRow("short") << QStringList{"40", "30", "20"}
                               << "Součet procent ve směsi není 100% (90%)! Nelze pokračovat.";
        QTest::newRow("decimal sum") << QStringList{"50", "49,5", "x"}
                                     << "Součet procent ve směsi není 100% (99,5%)! Nelze pokračovat.";
        QTest::newRow("quarter shares") << QStringList{"12.25", "12.75", "75"} << "";
    }
    void shares() {
        QFETCH(QStringList, shares);
        QFETCH(QString, message);
        QCOMPARE(MixturePercentages::checkShares(shares).value_or(QString()), message);
    }

    void longText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("words with %") << "jílek vytrvalý 40%\r\nkostřava 35,5% lipnice 24.5%(Balin)"
                                      << "";
        QTest::newRow("non-numbers skipped") << "směs 100% abc% 5x%"
                                             << "";
        QTest::newRow("short") << "jílek 40% kostřava 50 %"
                               << "Součet procent v dlouhé směsi není 100% (40%)! Nelze pokračovat.";
    }
    void longText() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(MixturePercentages::checkLongText(text).value_or(QString()), message);
    }
};

QTEST_APPLESS_MAIN(TestMixturePercentages)
#include "TestMixturePercentages.moc"
