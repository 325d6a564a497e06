/*
 * Copies a query's field names and remaining rows into a pick table.
 */
#include "search/QueryTable.h"

namespace vuzuda::search {

core::PickTable QueryTable::read(db::Query& query) {
    core::PickTable table;
    table.columns = query.fields();
    // Starts at the query's current row; earlier rows are skipped.
    for (; !query.eof(); query.next()) {
        QVariantList row;
        row.reserve(table.columns.size());
        for (int i = 0; i < table.columns.size(); ++i)
            row.append(query.value(i));
        table.rows.append(row);
    }
    return table;
}

} // namespace vuzuda::search
