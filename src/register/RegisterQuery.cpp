/*
 * Builds the register's list query as three SQL lines whose middle one is the filter line.
 * setFilter, extendFilter and setFilterLine change only that line and its bound values, and
 * rangeSql reuses the same filter between its own select and grouping.
 */
#include "RegisterQuery.h"

namespace vuzuda::reg {

// With the filter "where 1 = 0" the query returns no rows until a filter is set.
RegisterQuery::RegisterQuery()
    : m_lines{QStringLiteral("select *, min(ccislo) as minc, max(ccislo) as maxc from nnavesky_tisk"),
              QStringLiteral("where 1 = 0"), QStringLiteral("group by tisk order by min(ccislo)")} {}

void RegisterQuery::setFilter(const QDate& from, const QDate& to, const QString& branch) {
    m_lines[1] = QStringLiteral("where tisk >= ? and tisk <= ? and stredisko = ?");
    // The start is bound at 00:00:00 and the end at 23:59:59, so both end days count whole; the
    // three values follow the order of the three placeholders.
    m_values = {from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
                to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"), branch};
}

void RegisterQuery::extendFilter(const QString& condition, const QVariantList& values) {
    // The condition is appended without a space, so it must begin with one; its values are bound
    // after the existing ones, in the order of its placeholders.
    m_lines[1] += condition;
    m_values += values;
}

void RegisterQuery::setFilterLine(const QString& line, const QVariantList& values) {
    m_lines[1] = line;
    m_values = values;
}

QString RegisterQuery::rangeSql() const {
    return QStringLiteral("select min(ccislo) as minc, max(ccislo) as maxc from nnavesky_tisk ") +
           m_lines[1] + QStringLiteral(" group by tisk order by min(ccislo)");
}

} // namespace vuzuda::reg
