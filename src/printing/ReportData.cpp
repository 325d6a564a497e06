#include "ReportData.h"

#include "core/Cp1250.h"
#include "db/Query.h"

namespace vuzuda::printing {

report::DataTable ReportData::fromQuery(db::Query& q) {
    report::DataTable t;
    t.columns = q.fields();
    for (; !q.eof(); q.next()) {
        QVariantList row;
        row.reserve(t.columns.size());
        for (int i = 0; i < t.columns.size(); ++i)
            row << q.value(i);
        t.rows << row;
    }
    return t;
}

QString ReportData::textJin(const QString& folder) {
    return core::Cp1250::readFile(folder + QStringLiteral("text_jin.ini"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace vuzuda::printing
