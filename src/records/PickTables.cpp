/*
 * Turns the remaining rows of a query into the column-named table the pick dialog shows, reads one
 * cell of the chosen row by column name, and builds the standard catalogue request over such a
 * table. read feeds catalogueRequest, and value reads back the row the dialog returns.
 */
#include "records/PickTables.h"

namespace vuzuda::records {

core::PickTable PickTables::read(db::Query& query) {
    core::PickTable table;
    table.columns = query.fields();
    // The loop starts wherever the query stands, so rows already passed by next are left out; an
    // exhausted query yields the columns with no rows.
    for (; !query.eof(); query.next()) {
        QVariantList row;
        row.reserve(table.columns.size());
        for (int i = 0; i < table.columns.size(); ++i)
            row << query.value(i);
        table.rows << row;
    }
    return table;
}

QVariant PickTables::value(const core::PickTable& table, int row, const QString& column) {
    if (row < 0 || row >= table.rows.size())
        return {};
    for (int c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].compare(column, Qt::CaseInsensitive) == 0)
            return c < table.rows[row].size() ? table.rows[row][c] : QVariant();
    return {};
}

core::PickRequest PickTables::catalogueRequest(core::PickTable table) {
    core::PickRequest request;
    request.table = std::move(table);
    request.displayColumn = QStringLiteral("hledam");
    request.searchColumn = QStringLiteral("hledam");
    request.width = 500;
    request.okCaption = QStringLiteral("převzít");
    request.mode = core::SearchMode::Context;
    request.selectFields = false;
    return request;
}

} // namespace vuzuda::records
