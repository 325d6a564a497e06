#pragma once
// Rows handed to a report data set: column names and one list of values per
// row, in column order. The database layer fills it from a query result.

#include <QList>
#include <QStringList>
#include <QVariant>

namespace vuzuda::report {

struct DataTable {
    QStringList columns;
    QList<QVariantList> rows;

    // Case-insensitive; a join may repeat a name, then the first one counts. -1 when absent.
    int columnIndex(const QString& name) const;
    // Null when the row or the column does not exist.
    QVariant value(int row, const QString& column) const;
};

} // namespace vuzuda::report
