#pragma once
// A horizontal band of a report page. Elements and when they print:
//   TfrxReportTitle    once, at the top of the first page (TitleBeforeHeader: above the page header)
//   TfrxReportSummary  once, after the last data
//   TfrxPageHeader     at the top of every page (PrintOnFirstPage)
//   TfrxPageFooter     at the bottom of every page (PrintOnFirstPage, PrintOnLastPage)
//   TfrxColumnHeader   at the top of every column; TfrxColumnFooter after the last band of a column
//   TfrxMasterData     once per row of its data set (DataSetName), or RowCount times without one
//   TfrxDetailData     all rows of its data set after each row of the master data band above it
//   TfrxHeader         before the rows of the data band below it (ReprintOnNewPage: on every page)
//   TfrxFooter         after the rows of the data band above it
//   TfrxGroupHeader    when the value of its Condition changes between rows of the data band below
//   TfrxGroupFooter    at the end of each group (the innermost group footer is the first below the data)
//   TfrxChild          after the band that names it in Child
// Every band: StartNewPage (begin on a new page), KeepTogether (move the band
// with its child bands to the next page rather than split them), Visible, Font.*
// (the font of objects with ParentFont). Bands grow with their stretching memos.

#include "report/ReportObject.h"
#include "report/ReportTypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vuzuda::report {

class ReportPage;
class XmlNode;

class Band {
public:
    explicit Band(BandKind kind) : m_kind(kind) {}
    ~Band();

    static std::optional<BandKind> kindOfElement(const QString& element);
    static QString elementName(BandKind kind);

    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    double top() const { return m_top; }
    void setTop(double top) { m_top = top; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    double left() const { return m_left; }
    bool isDataBand() const { return m_kind == BandKind::MasterData || m_kind == BandKind::DetailData; }
    bool startNewPage() const { return m_startNewPage; }
    bool keepTogether() const { return m_keepTogether; }
    bool isVisible() const { return m_visible; }
    bool printOnFirstPage() const { return m_printOnFirstPage; }
    bool printOnLastPage() const { return m_printOnLastPage; }
    bool reprintOnNewPage() const { return m_reprintOnNewPage; }
    // Name of the TfrxChild band printed after this one.
    const QString& childName() const { return m_child; }
    // Group header: the expression whose value starts a new group.
    const QString& condition() const { return m_condition; }
    const FontSpec& font() const { return m_font; }
    // Master data: the data set whose rows repeat the band; without one the
    // band prints rowCount() times.
    const QString& dataSetName() const { return m_dataSet; }
    int rowCount() const { return m_rowCount; }
    void setRowCount(int count) { m_rowCount = count; }

    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }
    // Takes the object in at index (-1: at the end), with the element it was
    // taken out with or a new one.
    ReportObject* addObject(std::unique_ptr<ReportObject> object, int index = -1);
    // Takes the object out together with its element.
    std::unique_ptr<ReportObject> takeObject(ReportObject* object);
    int indexOf(const ReportObject* object) const;

    ReportPage* page() const { return m_page; }
    XmlNode* node() const { return m_node; }

    // Object elements the engine cannot draw ("TfrxCheckBoxView CheckBox1"), kept in the template.
    const QStringList& unknownObjects() const { return m_unknown; }

    void read(XmlNode& node);
    void write() const;

private:
    friend class ReportPage;
    void readProperties(const XmlNode& node);

    BandKind m_kind;
    QString m_name;
    double m_left = 0;
    double m_top = 0;
    double m_height = 0;
    QString m_dataSet;
    int m_rowCount = 0;
    bool m_startNewPage = false;
    bool m_keepTogether = false;
    bool m_visible = true;
    bool m_printOnFirstPage = true;
    bool m_printOnLastPage = true;
    bool m_reprintOnNewPage = false;
    QString m_child;
    QString m_condition;
    FontSpec m_font;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
    QStringList m_unknown;
    ReportPage* m_page = nullptr;
    XmlNode* m_node = nullptr;
};

} // namespace vuzuda::report
