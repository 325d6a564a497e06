/*
 * Builds the register list query as three lines: the fixed select, the caller's filter, and a last
 * line that defaults to grouping per batch.
 */
#include "ListQuery.h"

namespace vuzuda::liquidation {

const QString& ListQuery::selectLine() {
    static const QString line =
        QStringLiteral("select *, min(ccislo) as minc, max(ccislo) as maxc from nnavesky_tisk");
    return line;
}

const QString& ListQuery::lastLine() {
    static const QString line = QStringLiteral("group by tisk order by min(ccislo)");
    return line;
}

QString ListQuery::with(const QString& filter, const QString& last) {
    return selectLine() + QLatin1Char('\n') + filter + QLatin1Char('\n') + last;
}

} // namespace vuzuda::liquidation
