/*
 * Builds count register batches of contiguous label numbers, one row per batch, with the first and
 * last number under column names the caller chooses.
 */
#pragma once
// Register batches as the list query gives them (every seventh with a note), for the list
// tests and the list benchmark.

#include "report/DataTable.h"

#include <QDateTime>

namespace vuzuda::test {

inline report::DataTable registerRows(int count, const QString& firstColumn = QStringLiteral("minc"),
                                      const QString& lastColumn = QStringLiteral("maxc")) {
    report::DataTable t;
    t.columns = {firstColumn,
                 lastColumn,
                 QStringLiteral("pocet"),
                 QStringLiteral("typ"),
                 QStringLiteral("druh1"),
                 QStringLiteral("odruda"),
                 QStringLiteral("generace1"),
                 QStringLiteral("partie"),
                 QStringLiteral("hmotnost1"),
                 QStringLiteral("hmotnost2"),
                 QStringLiteral("tisk"),
                 QStringLiteral("dodavatel3"),
                 QStringLiteral("dodavatel1"),
                 QStringLiteral("text_jt")};
    qint64 n = 408151000001;
    for (int i = 0; i < count; ++i) {
        // Batch size cycles 1..30: i = 0 covers 408151000001 alone, i = 1 covers
        // 408151000002-408151000003.
        const int size = 1 + i % 30;
        // hmotnost1 is 0 in every third row (i % 3 == 0); tisk spreads over days 1..28; text_jt is
        // empty except in each seventh row, starting at i = 0.
        t.rows.append({QString::number(n), QString::number(n + size - 1), size, QStringLiteral("osivo"),
                       QStringLiteral("Pšenice setá ozimá"), QStringLiteral("Bohemia"), QStringLiteral("C1"),
                       QStringLiteral("CZ-1234-56789-%1").arg(i % 100, 2, 10, QChar(u'0')), i % 3 ? 25 : 0,
                       QStringLiteral("kg"), QDateTime(QDate(2024, 3, 1 + i % 28), QTime(10, i % 60)),
                       QStringLiteral("CZ0815"), QStringLiteral("Osiva Žďár, s.r.o."),
                       i % 7 ? QString() : QStringLiteral("chraňte před vlhkem")});
        // The next batch starts right after this one, so the numbers have no gap.
        n += size;
    }
    return t;
}

} // namespace vuzuda::test
