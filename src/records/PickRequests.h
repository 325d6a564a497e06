#pragma once
// The request every list of the record commands hands to the pick dialog: one search
// column, "převzít", context search with the list shown, no column chooser.

#include "core/Operator.h"

namespace vuzuda::records {

inline core::PickRequest listRequest(core::DataTable table, const QString& column, int width = 500) {
    core::PickRequest request;
    request.table = std::move(table);
    request.displayColumn = column;
    request.searchColumn = column;
    request.width = width;
    request.okCaption = QStringLiteral("převzít");
    request.mode = core::SearchMode::Context;
    request.selectFields = false;
    return request;
}

// The row chosen in the list; nullopt on "storno" and on OK without a row.
inline std::optional<int> chosenRow(core::Operator& op, const core::PickRequest& request) {
    const auto row = op.pick(request);
    if (!row || *row < 0 || *row >= request.table.rows.size())
        return std::nullopt;
    return row;
}

} // namespace vuzuda::records
