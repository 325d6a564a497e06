#pragma once
// Lays out a report's bands on pages with the bound data and fills in every
// text (the order of the bands: see Band.h). Band heights follow their
// stretching memos, so a band is filled before it is placed; when it does not
// fit above the page and column footers, it goes to the next column or page
// (filled again there, for its page number). A template that prints
// TotalPages# is laid out twice: the first pass only counts the pages.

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
    // Pages go to sink when given, otherwise into out.
    bool run(PreparedReport* out, QString* error, const PageSink& sink = {});

    // More pages than this is taken for a runaway template.
    static constexpr int kMaxPages = 100000;

private:
    struct Detail {
        const Band* band = nullptr;
        std::vector<const Band*> headers, footers;
    };
    // A master data band with the bands that belong to it.
    struct Block {
        const Band* data = nullptr;
        std::vector<const Band*> headers, footers, groups, groupFooters;
        std::vector<Detail> details;
    };
    // Rows an aggregate covers, for the data band being printed.
    struct Scope {
        const Band* data = nullptr;
        int first = 0;
        int last = -1;
    };

    // What page and column footers add up: the current data band's rows printed so far on
    // this page.
    Scope rowsOfThePage() const;

    bool field(const QString& dataSet, const QString& field, QVariant* value) override;
    bool name(const QString& name, QVariant* value, QString* error) override;
    bool aggregate(const QString& function, const QString& expression, const QString& band, QVariant* value,
                   QString* error) override;

    bool pass();
    bool flowPage(const ReportPage& page);
    std::vector<Block> blocksOf(const std::vector<const Band*>& bands) const;
    bool printData(const Block& block);
    bool printDetail(const Detail& detail);
    // Prints the band and its child bands at the current position, breaking the page when needed.
    bool printBand(const Band* band, const Scope& scope);
    bool openPage();
    bool closePage(bool last);
    bool nextColumnOrPage();
    bool placeFixed(const std::vector<const Band*>& bands, double* y, const Scope& scope);
    bool fill(const Band& band, double x, double y, PreparedBand* out);
    QString evaluateText(const ReportObject& object, bool* ok, QString* message);
    // A memo whose whole text is one field, [ds."field"]: read without the
    // expression parser (most cells of a list). Null when the text is more.
    struct FieldCell {
        std::shared_ptr<const DataTable> table;
        QString dataSet; // lower-case
        int column = -1;
    };
    const FieldCell* fieldCell(const ReportObject& object);
    int rowCount(const Band& band) const;
    void setRow(const Band& band, int row);
    double bandLeft(const Band& band) const;

    std::shared_ptr<const ReportObject> proto(const ReportObject& object, bool highlighted);
    QString keyOf(const ReportObject& object, int pageIndex);
    QImage fieldImage(const QVariant& value);

    Report& m_report;
    PreparedReport* m_out = nullptr;
    PageSink m_sink;
    QString* m_error = nullptr;
    bool m_counting = false; // first pass: pages are only counted
    bool m_needsTotal = false;

    // Flow state
    const ReportPage* m_page = nullptr;
    PreparedPage m_current;
    bool m_open = false;
    bool m_firstPageOfReport = true;
    bool m_titlesPrinted = false;
    bool m_contentOnPage = false;
    double m_y = 0;
    double m_limit = 0;
    double m_columnTop = 0;
    int m_column = 0;
    QList<double> m_columnLeft;
    std::vector<const Band*> m_pageHeaders, m_pageFooters, m_columnHeaders, m_columnFooters, m_titles;
    std::vector<const Band*> m_reprint;
    QHash<QString, const Band*> m_children;
    Scope m_scope; // rows an aggregate of the band being filled covers
    const Band* m_currentData = nullptr;
    QHash<const Band*, std::pair<int, int>> m_pageRows; // first and last row printed on the page

    QHash<QString, int> m_rows; // current row per data set (lower-case name)
    int m_pageNumber = 0;
    int m_totalPages = 0;
    int m_line = 0;
    int m_variableDepth = 0;
    int m_aggregateDepth = 0;
    bool m_anyRows = false;
    QHash<const ReportObject*, std::shared_ptr<const ReportObject>> m_protos, m_highlighted;
    QHash<const void*, QString> m_keys;
    QHash<QChar, int> m_keyCounters;
    QHash<const ReportPage*, int> m_pageIndex;
    QHash<const Band*, QString> m_bandKeys;
    QHash<QByteArray, QImage> m_images;
    QHash<const ReportObject*, std::shared_ptr<FieldCell>> m_cells;
    QHash<QString, FieldCell> m_fields; // "data set\x1ffield" as written (column -2: no such data set)
};

} // namespace vuzuda::report
