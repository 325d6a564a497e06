#pragma once
// The result of preparing a report: pages with every object placed and its
// text filled in. Preview, printing and PDF all draw from this; the value edit
// of the preview changes texts here. It can be saved as XML for the
// dot-matrix output (see saveXml).

#include "report/ReportObject.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vuzuda::report {

struct PreparedObject {
    std::shared_ptr<const ReportObject> source; // style: a detached copy of the template object
    QString key;                                // short key of the saved XML ("m1", "c1", …)
    QRectF rect;                                // on the page, report pixels
    QString text;                               // memo text or barcode data
    QImage image;                               // picture of a data field (else the source's own)

    const QString& name() const { return source->name(); }
    ObjectKind kind() const { return source->kind(); }
};

struct PreparedBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    QString key; // "b1" is the master data band: one label
    QRectF rect;
    std::vector<PreparedObject> objects;
};

struct PreparedPage {
    QSizeF sizeMm;
    QImage background;
    std::vector<PreparedBand> bands;

    QSizeF sizePixels() const;
};

// Receives each finished page when pages are not kept (see Report::prepareTo); false stops.
using PageSink = std::function<bool(PreparedPage&& page)>;

class PreparedReport {
public:
    std::vector<PreparedPage>& pages() { return m_pages; }
    const std::vector<PreparedPage>& pages() const { return m_pages; }
    bool isEmpty() const { return m_pages.empty(); }
    void clear();

    // What the template uses that was not printed (Report::unsupported), for the preview to say.
    QStringList& notes() { return m_notes; }
    const QStringList& notes() const { return m_notes; }

    // Set when a text was edited in the preview.
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // The topmost object under pos (page pixels) on page, or null.
    PreparedObject* objectAt(int page, const QPointF& pos);

    // Filled by the preparer: the template pages as XML, and key → "PageN.Name".
    QStringList& sourcePages() { return m_sourcePages; }
    QList<QPair<QString, QString>>& dictionary() { return m_dictionary; }

    // XML of the prepared pages:
    //   <preparedreport>
    //     <sourcepages><TfrxReportPage …>the template page with its bands</TfrxReportPage></sourcepages>
    //     <dictionary><b1 name="Page0.MasterData1"/><m1 name="Page0.Memo1"/>…</dictionary>
    //     <previewpages>
    //       <page w h><b1 l t w h><m1 l t w h u="text"/>…</b1>…</page>…
    //     </previewpages>
    //   </preparedreport>
    // Text objects have keys starting with "m", other objects and bands other
    // letters; every master data band printed is a "b1" element (one label).
    QByteArray toXml() const;
    bool saveXml(const QString& path) const;

private:
    std::vector<PreparedPage> m_pages;
    QStringList m_sourcePages;
    QList<QPair<QString, QString>> m_dictionary;
    QStringList m_notes;
    bool m_modified = false;
};

} // namespace vuzuda::report
