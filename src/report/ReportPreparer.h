#pragma once
// Lays out a report's bands on pages with the bound data and fills in every
// text: page headers on each page, report titles on the first one, the master
// data band once per row (a new page when the next one does not fit above the
// page footers), page footers at the bottom. Band heights are fixed, so the
// page breaks are known before any text is evaluated, which lets texts use
// TotalPages#.

#include "report/DataTable.h"
#include "report/Expression.h"
#include "report/PreparedReport.h"

#include <QHash>

namespace vuzuda::report {

class Band;
class Report;
class ReportObject;
class ReportPage;

class ReportPreparer : private ExpressionContext {
public:
    explicit ReportPreparer(Report& report) : m_report(report) {}
    bool run(PreparedReport* out, QString* error);

private:
    struct Placement {
        int page = 0;
        const Band* band = nullptr;
        double y = 0;
        QString dataSet; // the master data set being printed and its row
        int row = 0;
    };

    bool field(const QString& dataSet, const QString& field, QVariant* value) override;
    bool name(const QString& name, QVariant* value, QString* error) override;

    void plan(const ReportPage& page, std::vector<Placement>* placements, int* pageCount) const;
    int rowCount(const Band& band) const;
    std::shared_ptr<const ReportObject> proto(const ReportObject& object);
    QString keyOf(const ReportObject& object, int pageIndex);
    bool fill(const Placement& p, PreparedBand* band, QString* error);

    Report& m_report;
    PreparedReport* m_out = nullptr;
    QHash<QString, int> m_rows; // current row per data set (lower-case name)
    int m_pageNumber = 0;
    int m_totalPages = 0;
    int m_line = 0;
    int m_variableDepth = 0;
    QHash<const ReportObject*, std::shared_ptr<const ReportObject>> m_protos;
    QHash<const void*, QString> m_keys;
    QHash<QChar, int> m_keyCounters;
    QHash<const ReportPage*, int> m_pageIndex;
};

} // namespace vuzuda::report
