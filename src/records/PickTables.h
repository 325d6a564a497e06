#pragma once
// The rows of a query as the table the pick dialog shows, and reading a cell of
// the chosen row by column name.

#include "core/Operator.h"
#include "db/Query.h"

namespace vuzuda::records {

class PickTables {
public:
    // Reads the query from its current row to the end.
    static core::PickTable read(db::Query& query);
    // A cell of row by column name (the first column of that name, without regard
    // to case); invalid for a row or column outside the table.
    static QVariant value(const core::PickTable& table, int row, const QString& column);
    // The request every catalogue picker makes: "hledam", width 500, "převzít", context search.
    static core::PickRequest catalogueRequest(core::PickTable table);
};

} // namespace vuzuda::records
