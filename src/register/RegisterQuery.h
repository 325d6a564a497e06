#pragma once
// The list query of the register window: three lines, of which the second (the
// filter line) is replaced by the register commands; other commands copy the
// query with it. The filter's values are bound, never written into the text.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vuzuda::reg {

// `odruda` of a register row that records a destroyed label.
inline const QString kLiquidatedLabel = QStringLiteral("likvidace návěsky");

class RegisterQuery {
public:
    RegisterQuery();

    // The filter line for a date range (both days whole) and a branch digit.
    void setFilter(const QDate& from, const QDate& to, const QString& branch);
    // Adds a condition to the filter line, e.g. " and dodavatel3 = ?".
    void extendFilter(const QString& condition, const QVariantList& values);
    // Another command's filter line with its values (one batch, or a month of every branch).
    void setFilterLine(const QString& line, const QVariantList& values);
    // Another last line (one batch is grouped without an order).
    void setLastLine(const QString& line) { m_lines[2] = line; }

    const QString& filterLine() const { return m_lines[1]; }
    const QVariantList& values() const { return m_values; }
    QStringList lines() const { return m_lines; }
    QString sql() const { return m_lines.join(QLatin1Char('\n')); }

    // The first and last number of every batch of the range, for the gap check.
    QString rangeSql() const;

private:
    QStringList m_lines;
    QVariantList m_values;
};

} // namespace vuzuda::reg
