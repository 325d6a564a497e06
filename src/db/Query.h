#pragma once
// A forward-only result read by column name. After it is opened it stands on
// the first row; an empty result reads as empty text and zero in every column.

#include "core/DataTable.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace vuzuda::db {

class Query {
public:
    explicit Query(QSqlQuery q);
    Query(Query&&) = default;
    Query& operator=(Query&&) = default;

    bool eof() const { return m_eof; }
    bool empty() const { return m_empty; }
    // Rows of the whole result; -1 when the driver cannot tell (SQLite).
    int size() const { return m_q.size(); }
    void next();

    bool hasField(const QString& column) const { return m_record.indexOf(column) >= 0; }
    QStringList fields() const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;
    double number(const QString& column) const;
    // Date-time columns; text in "yyyy-mm-dd hh:nn:ss" or "yyyy-mm-dd" is read as well.
    QDateTime dateTime(const QString& column) const;
    bool isNull(const QString& column) const;
    // The rows from the current one to the end, as they came.
    core::DataTable table();

private:
    int indexOf(const QString& column) const;
    bool fetch();

    QSqlQuery m_q;
    QSqlRecord m_record;
    bool m_eof = true;
    bool m_empty = true;
};

} // namespace vuzuda::db
