#pragma once
// A report template (.fr3, root element TfrxReport) with its pages, data sets
// and variables, and the prepared result. Loading keeps the whole XML, so a
// template saves back byte for byte except for what was changed through the
// model.
//
// The part of the format the engine reads (everything else is kept as is, and
// what it cannot print is listed by unsupported()):
//   TfrxReport        ScriptText.Text (kept, not run)
//     TfrxReportPage  Name PaperWidth PaperHeight (mm) Orientation=poPortrait|poLandscape
//                     LeftMargin TopMargin RightMargin BottomMargin (mm) BackPicture.Data (base64)
//                     Columns ColumnWidth ColumnPositions.Text TitleBeforeHeader (see ReportPage.h)
//       bands (see Band.h), and objects placed on the page itself
//         objects, all with Name Left Top Width Height Tag Visible Color or Fill.BackColor (fill)
//                     Frame.Typ (1 left, 2 right, 4 top, 8 bottom, or [ftLeft,…]) Frame.Width
//                     Frame.Color Frame.Style:
//         TfrxMemoView, TfrxSysMemoView, TfrxRichView   see MemoObject.h
//         TfrxPictureView                              see PictureObject.h
//         TfrxBarCodeView, TfrxBarcode2DView           see BarcodeObject.h
//         TfrxLineView                                 see LineObject.h
//         TfrxShapeView                                see ShapeObject.h
//     Datasets   item DataSetName
//     Variables  item Name Value (an expression)
// Font.* and colours: see Fr3Values.h; expressions and functions: see Expression.h;
// formats: see ValueFormat.h.

#include "report/DataTable.h"
#include "report/PreparedReport.h"
#include "report/ReportPage.h"
#include "report/XmlDocument.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vuzuda::report {

// Answers a value the template asks for by name (e.g. "file"); nullopt: not mine.
using ValueRequest = std::function<std::optional<QVariant>(const QString& name)>;

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // A missing file is no error: the report is then empty. A broken file
    // leaves the report empty and false; error() tells where.
    bool load(const QString& path);
    // A template the program ships and prints from (a list, an order): a missing file is
    // an error too.
    bool loadTemplate(const QString& path);
    bool loadFromBytes(const QByteArray& bytes);
    // Writes the template; an empty path writes the file it was loaded from.
    bool save(const QString& path = {});
    QByteArray toBytes();
    // An empty report (no page) that saves as a new template.
    void clear();

    bool isEmpty() const { return m_pages.empty(); }
    // What the loaded template uses that the engine does not print, one line
    // each (objects of unknown classes, bar types, the script); kept on save.
    const QStringList& unsupported() const { return m_unsupported; }
    const QString& fileName() const { return m_fileName; }
    const XmlError& error() const { return m_error; }
    QString errorText() const { return m_error.toString(); }

    const std::vector<std::unique_ptr<ReportPage>>& pages() const { return m_pages; }
    ReportPage* addPage();

    // Case-insensitive, as object names are in the templates.
    ReportObject* findObject(const QString& name) const;
    QList<ReportObject*> objects() const;
    bool removeObject(const QString& name);
    // A name not used by any object: prefix followed by the lowest free number.
    QString uniqueName(const QString& prefix) const;
    bool loadPicture(const QString& objectName, const QString& imagePath);
    // Background picture of the first page.
    void clearBackground();
    bool setBackgroundFromFile(const QString& path);

    // Data sets named in the template (Datasets element) and bound rows.
    bool hasDataSet(const QString& name) const;
    void bindDataSet(const QString& name, std::shared_ptr<const DataTable> rows);
    std::shared_ptr<const DataTable> boundDataSet(const QString& name) const;

    // Variables hold expressions; callers set quoted text constants ('…').
    QStringList variableNames() const;
    bool hasVariable(const QString& name) const;
    QString variable(const QString& name) const;
    // Gives the variable an expression for the coming prepares (not saved with
    // the template); setTextVariable sets it to a text constant.
    void setVariable(const QString& name, const QString& expression);
    void setTextVariable(const QString& name, const QString& text);
    // Asked for names that have no value of their own (see prepare).
    void setValueRequest(ValueRequest request) { m_valueRequest = std::move(request); }
    // The report's own request, else the program's (setProgramValues).
    const ValueRequest& valueRequest() const { return m_valueRequest ? m_valueRequest : programValues(); }
    // What every report of the process asks when it has no request of its own:
    // the program sets it once at start (see ProgramValues), so the preview, the
    // print job and every list answer "file" alike.
    static void setProgramValues(ValueRequest request);
    static const ValueRequest& programValues();

    // The printer the prepared result goes to (no print dialog).
    const QString& printerName() const { return m_printerName; }
    void setPrinterName(const QString& name) { m_printerName = name; }

    // Clears the last result and lays out the pages with the bound data.
    // False when nothing was produced (no page, or no data row for the master
    // band) or when an expression failed; prepareError() tells which.
    bool prepare();
    // The same, handing each page to sink as soon as it is finished instead of
    // keeping it (memory stays flat however many pages); false on an error or
    // when nothing was produced.
    bool prepareTo(const PageSink& sink);
    const PreparedReport& prepared() const { return m_prepared; }
    PreparedReport& prepared() { return m_prepared; }
    const QString& prepareError() const { return m_prepareError; }

    // Writes the model into the XML tree (done by save and prepare).
    void writeModel();
    XmlDocument& document() { return m_doc; }

private:
    void build();
    void findUnsupported();

    XmlDocument m_doc;
    QString m_fileName;
    XmlError m_error;
    std::vector<std::unique_ptr<ReportPage>> m_pages;
    QStringList m_dataSets;
    QHash<QString, std::shared_ptr<const DataTable>> m_bound; // by lower-case name
    ValueRequest m_valueRequest;
    QHash<QString, QString> m_variableValues; // set by the program, by lower-case name
    QString m_printerName;
    PreparedReport m_prepared;
    QString m_prepareError;
    QStringList m_unsupported;
};

} // namespace vuzuda::report
