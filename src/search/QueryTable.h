#pragma once
// Turns the rows of a query into the table the pick dialog works on, so every
// picker runs its statement and hands over what came back.

#include "core/Operator.h"
#include "db/Query.h"

namespace vuzuda::search {

class QueryTable {
public:
    // Reads the query from its current row to the end.
    static core::PickTable read(db::Query& query);
};

} // namespace vuzuda::search
