/*
 * Sorts print batches by their first number as a whole number and walks them once. A gap is
 * reported wherever a batch does not begin right after the previous batch's last number.
 */
#include "GapCheck.h"

#include <algorithm>

namespace vuzuda::reg {

QList<Gap> GapCheck::find(const QList<BatchRange>& batches) {
    QList<Gap> gaps;
    if (batches.isEmpty())
        return gaps;
    // Example: batches 1-10 and 14-20 expect 11 at the second batch and report 11-13. An overlap,
    // 1-10 then 8-12, reports from 11 to 7.
    qint64 expected = batches.first().first;
    for (const BatchRange& b : batches) {
        if (b.first != expected) {
            Gap g{expected, b.first - 1, {}};
            g.line =
                QStringLiteral("Nesrovnalost - očekáváno: %1, nalezeno: %2 (rozsah nesrovnalosti: %3-%4)")
                    .arg(QString::number(expected), b.firstText, QString::number(g.from),
                         QString::number(g.to));
            gaps.append(g);
        }
        expected = b.last + 1;
    }
    return gaps;
}

void GapCheck::sort(QList<BatchRange>& batches) {
    // stable_sort keeps batches with equal first numbers in the order they were read.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const BatchRange& a, const BatchRange& b) { return a.first < b.first; });
}

} // namespace vuzuda::reg
