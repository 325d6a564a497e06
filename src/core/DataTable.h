#pragma once
// Rows read from a query: column names and one list of values per row, in column
// order. The pick dialog lists them and the report engine binds them as a data set.

#include <QList>
#include <QStringList>
#include <QVariant>

namespace vuzuda::core {

struct DataTable {
    QStringList columns;
    QList<QVariantList> rows;

    // Case-insensitive, as result columns are read; a join may repeat a name, then the
    // first one counts. -1 when absent.
    int columnIndex(const QString& name) const;
    // Invalid for a row or a column outside the table (pick() gives -1 for OK on an empty
    // table, and the caller then reads empty values).
    QVariant value(int row, const QString& column) const;
};

} // namespace vuzuda::core
