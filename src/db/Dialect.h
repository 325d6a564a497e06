#pragma once
// The two SQL dialects of the program: the shared MySQL/MariaDB database
// (online) and the local SQLite database (both offline states).

#include <QString>

namespace vuzuda::db {

enum class Dialect { MySql, Sqlite };

// Picks the form of a statement that exists in both dialects.
inline const QString& form(Dialect d, const QString& mysql, const QString& sqlite) {
    return d == Dialect::MySql ? mysql : sqlite;
}

// The rules by which the two forms differ, as text builders.
class DialectForms {
public:
    explicit DialectForms(Dialect d) : m_d(d) {}
    QString concat(const QStringList& parts) const; // concat(a, b) / a || b
    QString iif(const QString& c, const QString& x, const QString& y) const;
    QString isNull(const QString& x) const;      // isnull(x) / x IS NULL
    QString notNull(const QString& x) const;     // not isnull(x) / x IS NOT NULL
    QString left(const QString& s, int n) const; // left(s, n) / substr(s, 1, n)
    QString asText(const QString& x) const;      // cast(x as char) / cast(x as text)
    QString lastInsertId(const QString& alias = QStringLiteral("posl")) const;
    // Work tables: temporary on MySQL, a real table dropped after use on SQLite.
    QString createWorkTableAs(const QString& name, const QString& select) const;
    QString dropWorkTable(const QString& name) const;

private:
    Dialect m_d;
};

} // namespace vuzuda::db
