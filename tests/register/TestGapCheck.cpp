// The gap check of a number series as a table of batches and the lines it writes.

#include "printing/NumberSeries.h"
#include "register/GapCheck.h"

#include <QtTest>

using namespace vuzuda;
using reg::BatchRange;
using reg::GapCheck;

// Registers the batch list as a Qt metatype for use with QTest data columns.
Q_DECLARE_METATYPE(QList<BatchRange>)

namespace {
// "first-last" pairs as stored.
QList<BatchRange> batches(const QStringList& ranges) {
    // Each "first-last" text is split at its dash. The first end is kept as written, and both ends
    // become whole numbers through NumberSeries::toNumber, so "012340000001" and "12340000101"
    // compare as numbers.
    QList<BatchRange> out;
    for (const QString& r : ranges) {
        const QStringList p = r.split(u'-');
        out.append(
            {p.at(0), printing::NumberSeries::toNumber(p.at(0)), printing::NumberSeries::toNumber(p.at(1))});
    }
    // The rows list batches out of order. In "past a power of ten", only this sort puts 990-999
    // first.
    GapCheck::sort(out);
    return out;
}
} // namespace

class TestGapCheck : public QObject {
    Q_OBJECT
private slots:
    // A gap line gives the expected number (previous end plus one), the found start as written,
    // and the range from expected to found minus one. Example: 200-249 then 260-300 gives 250, 260
    // and 250-259. An overlap is still reported, with a backward range such as 200-149. The
    // expected number is written without the leading zero.
    void gaps_data() {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one gap") << QStringList{"100-199", "200-249", "260-300"}
                                 << QStringList{
                                        "Nesrovnalost - očekáváno: 250, nalezeno: 260 (rozsah nesrovnalosti: "
                                        "250-259)"};
        QTest::newRow("overlap runs backwards")
            << QStringList{"100-199", "150-160"}
            << QStringList{"Nesrovnalost - očekáváno: 200, nalezeno: 150 (rozsah nesrovnalosti: 200-149)"};
        QTest::newRow("one batch") << QStringList{"412340000001-412340000500"} << QStringList{};
        QTest::newRow("none") << QStringList{} << QStringList{};
        // A year ending in 0: the stored zero in front and the plain form are one series.
        QTest::newRow("2030 continuous")
            << QStringList{"012340000001-012340000100", "12340000101-12340000150",
                           "012340000151-012340000151"}
            << QStringList{};
        QTest::newRow("2030 gap, plain numbers written")
            << QStringList{"012340000001-012340000100", "012340000201-012340000300"}
            << QStringList{"Nesrovnalost - očekáváno: 12340000101, nalezeno: 012340000201 (rozsah "
                           "nesrovnalosti: 12340000101-12340000200)"};
        // Text order would put "999…" after "1000…"; whole numbers do not.
        QTest::newRow("past a power of ten")
            << QStringList{"1000-1999", "999999-999999", "990-999"}
            << QStringList{"Nesrovnalost - očekáváno: 2000, nalezeno: 999999 "
                           "(rozsah nesrovnalosti: 2000-999998)"};
    }
    void gaps() {
        QFETCH(QStringList, ranges);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const reg::Gap& g : GapCheck::find(batches(ranges)))
            got << g.line;
        QCOMPARE(got, lines);
    }

    // 151 one-number batches two apart leave 150 single-number gaps. The last gap lies between
    // 412340000299 and 412340000301, so it is 412340000300, and no gap past the hundredth is
    // dropped.
    void moreThanAHundredGapsAreAllKept() {
        QList<BatchRange> b;
        for (qint64 n = 0; n <= 150; ++n)
            b.append({QString::number(412340000001 + 2 * n), 412340000001 + 2 * n, 412340000001 + 2 * n});
        const QList<reg::Gap> gaps = GapCheck::find(b);
        QCOMPARE(gaps.size(), 150);
        QCOMPARE(gaps.last().from, 412340000300);
        QCOMPARE(gaps.last().to, 412340000300);
    }
};

QTEST_GUILESS_MAIN(TestGapCheck)
#include "TestGapCheck.moc"
