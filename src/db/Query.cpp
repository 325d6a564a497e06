/*
 * Wraps a QSqlQuery whose constructor already fetches the first row, so a new Query stands on its
 * first row or is at its end. next() moves on until eof, and every typed reader goes through
 * value(int), which yields a null QVariant past the end for core::ColumnValue to convert. fetch()
 * is the single place where a driver error becomes a DbError.
 */
#include "Query.h"

#include "DbError.h"
#include "core/ColumnValue.h"

#include <QSqlError>

namespace vuzuda::db {

Query::Query(QSqlQuery q) : m_q(std::move(q)) {
    // The record is taken before the first fetch, so column names are known even when the result
    // has no row.
    m_record = m_q.record();
    m_eof = !fetch();
    // empty() stays as the first fetch left it, while eof() moves on with each next().
    m_empty = m_eof;
}

bool Query::fetch() {
    if (m_q.next())
        return true;
    // The end of the rows and a failed fetch look alike; only the error tells them apart.
    if (m_q.lastError().isValid())
        throw DbError(m_q.lastError().text());
    return false;
}

void Query::next() {
    // Calling next() at the end does nothing, so a finished query is never fetched again.
    if (!m_eof)
        m_eof = !fetch();
}

QStringList Query::fields() const {
    QStringList out;
    for (int i = 0; i < m_record.count(); ++i)
        out << m_record.fieldName(i);
    return out;
}

int Query::indexOf(const QString& column) const {
    const int i = m_record.indexOf(column);
    // An unknown column is a DbError even on an empty result; only the row's values are blank
    // there.
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(column));
    return i;
}

QVariant Query::value(int index) const {
    return m_eof ? QVariant() : m_q.value(index);
}

QVariant Query::value(const QString& column) const {
    return value(indexOf(column));
}

QString Query::text(const QString& column) const {
    return core::ColumnValue::text(value(column));
}

qint64 Query::integer(const QString& column) const {
    return core::ColumnValue::integer(value(column));
}

double Query::number(const QString& column) const {
    return core::ColumnValue::number(value(column));
}

QDateTime Query::dateTime(const QString& column) const {
    return core::ColumnValue::dateTime(value(column));
}

// Values are taken straight from the driver, not through value(), and collecting rows moves the
// query to its end; a query already at its end gives the column names with no rows.
core::DataTable Query::table() {
    core::DataTable t;
    t.columns = fields();
    for (; !m_eof; next()) {
        QVariantList row;
        row.reserve(t.columns.size());
        for (int i = 0; i < t.columns.size(); ++i)
            row << m_q.value(i);
        t.rows << row;
    }
    return t;
}

bool Query::isNull(const QString& column) const {
    // At the end this is true without checking the column name; otherwise an unknown column throws
    // through value().
    return m_eof || value(column).isNull();
}

} // namespace vuzuda::db
