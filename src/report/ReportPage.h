#pragma once
// A report page (element TfrxReportPage): paper size and margins in
// millimetres (A4 portrait with 10 mm margins unless the template says
// otherwise), an optional background picture, the bands, and the objects
// placed on the page itself (printed on every page, positions from the
// margins). Columns, ColumnWidth (mm) and ColumnPositions.Text (mm, one a
// line) divide the page into columns that the data bands fill one after
// the other; TitleBeforeHeader (default True) puts the report title above
// the page header on the first page.

#include "report/Band.h"
#include "report/EmbeddedImage.h"

#include <QMarginsF>
#include <QSizeF>

#include <memory>
#include <vector>

namespace vuzuda::report {

class Report;
class XmlNode;

class ReportPage {
public:
    ReportPage();
    ~ReportPage();

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // The sheet as it is printed (width and height already follow the orientation).
    QSizeF paperSizeMm() const { return m_paper; }
    QSizeF paperSizePixels() const;
    bool isLandscape() const { return m_landscape; }
    // left, top, right, bottom in millimetres
    const QMarginsF& marginsMm() const { return m_margins; }

    // Background picture (BackPicture.Data): shown and printed under the bands.
    const QImage& background() const { return m_background.image(); }
    bool setBackgroundFromFile(const QString& path) { return m_background.loadFile(path); }
    void clearBackground() { m_background.clear(); }

    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }
    // The objects placed on the page itself, as a band without element of its own.
    const Band& pageObjects() const { return *m_pageObjects; }
    Band& pageObjects() { return *m_pageObjects; }
    int columns() const { return m_columns; }
    double columnWidthMm() const { return m_columnWidth; }
    // Left edge of each column from the left margin, millimetres.
    QList<double> columnPositionsMm() const;
    bool titleBeforeHeader() const { return m_titleBeforeHeader; }
    // Adds a band of the kind below the last one.
    Band* addBand(BandKind kind, const QString& name, double height);
    Band* findBand(const QString& name) const;

    Report* report() const { return m_report; }
    XmlNode* node() const { return m_node; }

    void read(XmlNode& node);
    void write() const;

private:
    friend class Report;

    QString m_name;
    QSizeF m_paper{210, 297};
    bool m_landscape = false;
    QMarginsF m_margins{10, 10, 10, 10};
    EmbeddedImage m_background;
    std::vector<std::unique_ptr<Band>> m_bands;
    std::unique_ptr<Band> m_pageObjects;
    int m_columns = 1;
    double m_columnWidth = 0;
    QList<double> m_columnPositions;
    bool m_titleBeforeHeader = true;
    Report* m_report = nullptr;
    XmlNode* m_node = nullptr;
};

} // namespace vuzuda::report
