/*
 * Finds columns by name without regard to case and reads cells, giving an invalid QVariant instead
 * of failing when the row or column is out of range.
 */
#include "core/DataTable.h"

namespace vuzuda::core {

int DataTable::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant DataTable::value(int row, const QString& column) const {
    const int c = columnIndex(column);
    // The row-length check also covers a row holding fewer values than there are columns.
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size())
        return {};
    return rows[row][c];
}

} // namespace vuzuda::core
