#pragma once
// A report data set is a table of rows read from a query.

#include "core/DataTable.h"

namespace vuzuda::report {

using core::DataTable;

} // namespace vuzuda::report
