#pragma once
// A horizontal band of a report page: page header, report title, master data
// (printed once per data row of its data set) or page footer. Elements
// TfrxPageHeader, TfrxReportTitle, TfrxMasterData, TfrxPageFooter.

#include "report/ReportObject.h"
#include "report/ReportTypes.h"

#include <QString>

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

    void read(XmlNode& node);
    void write() const;

private:
    friend class ReportPage;

    BandKind m_kind;
    QString m_name;
    double m_left = 0;
    double m_top = 0;
    double m_height = 0;
    QString m_dataSet;
    int m_rowCount = 0;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
    ReportPage* m_page = nullptr;
    XmlNode* m_node = nullptr;
};

} // namespace vuzuda::report
