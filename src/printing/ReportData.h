#pragma once
// What the label reports of the preview and of the print job read alike: the rows
// of a query as a report data set, and the other text of "text_jin.ini".

#include "report/DataTable.h"

#include <QString>

namespace vuzuda::db {
class Query;
}

namespace vuzuda::printing {

class ReportData {
public:
    static report::DataTable fromQuery(db::Query& q);
    // The text of "text_jin.ini" in folder with every carriage return a blank; empty when missing.
    static QString textJin(const QString& folder);
};

} // namespace vuzuda::printing
