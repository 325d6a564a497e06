/*
 * Builds SQL text fragments whose syntax differs between MySQL and SQLite, choosing the form from
 * the dialect stored in m_d. Every argument is inserted as it is, without quoting or escaping, so
 * callers pass expressions or identifiers, never raw values.
 */
#include "Dialect.h"

#include <QStringList>

namespace vuzuda::db {

// For the parts a and b, MySQL gives "concat(a, b)" and SQLite gives "a || b".
QString DialectForms::concat(const QStringList& parts) const {
    if (m_d == Dialect::MySql)
        return QStringLiteral("concat(%1)").arg(parts.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" || "));
}

// For example, MySQL gives "if(c, x, y)" and SQLite gives "iif(c, x, y)".
QString DialectForms::iif(const QString& c, const QString& x, const QString& y) const {
    return QStringLiteral("%1(%2, %3, %4)").arg(m_d == Dialect::MySql ? "if" : "iif", c, x, y);
}

QString DialectForms::isNull(const QString& x) const {
    return m_d == Dialect::MySql ? QStringLiteral("isnull(%1)").arg(x) : QStringLiteral("%1 IS NULL").arg(x);
}

QString DialectForms::notNull(const QString& x) const {
    return m_d == Dialect::MySql ? QStringLiteral("not isnull(%1)").arg(x)
                                 : QStringLiteral("%1 IS NOT NULL").arg(x);
}

// Both forms take n characters from the start: "left(s, 3)" on MySQL and "substr(s, 1, 3)" on
// SQLite.
QString DialectForms::left(const QString& s, int n) const {
    return m_d == Dialect::MySql ? QStringLiteral("left(%1, %2)").arg(s).arg(n)
                                 : QStringLiteral("substr(%1, 1, %2)").arg(s).arg(n);
}

QString DialectForms::asText(const QString& x) const {
    return m_d == Dialect::MySql ? QStringLiteral("cast(%1 as char)").arg(x)
                                 : QStringLiteral("cast(%1 as text)").arg(x);
}

QString DialectForms::lastInsertId(const QString& alias) const {
    return m_d == Dialect::MySql ? QStringLiteral("select last_insert_id() as %1").arg(alias)
                                 : QStringLiteral("select last_insert_rowid() as %1").arg(alias);
}

// On MySQL the work table is temporary and belongs to the session. On SQLite it is an ordinary
// table that remains until dropWorkTable removes it.
QString DialectForms::createWorkTableAs(const QString& name, const QString& select) const {
    return m_d == Dialect::MySql ? QStringLiteral("create temporary table %1 %2").arg(name, select)
                                 : QStringLiteral("create table %1 as %2").arg(name, select);
}

QString DialectForms::dropWorkTable(const QString& name) const {
    // "if exists" makes the drop do nothing when the work table is missing, so it can run before a
    // create.
    return m_d == Dialect::MySql ? QStringLiteral("drop temporary table if exists %1").arg(name)
                                 : QStringLiteral("drop table if exists %1").arg(name);
}

} // namespace vuzuda::db
