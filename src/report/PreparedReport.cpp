/*
 * Holds the prepared pages, hit-tests them for the preview, and turns them into the XML the
 * dot-matrix output reads. The preparer fills in the pages, the template pages and the key
 * dictionary. toXml writes them in that order, and saveXml stores the result through QSaveFile.
 */
#include "report/PreparedReport.h"

#include "report/Fr3Values.h"
#include "report/Units.h"
#include "report/XmlNode.h"

#include <QSaveFile>

namespace vuzuda::report {

QSizeF PreparedPage::sizePixels() const {
    return QSizeF(mmToPixels(sizeMm.width()), mmToPixels(sizeMm.height()));
}

void PreparedReport::clear() {
    m_pages.clear();
    m_sourcePages.clear();
    m_dictionary.clear();
    m_notes.clear();
    m_modified = false;
}

// An index outside the pages gives null. Every object of every band is checked in order, and a
// later match replaces an earlier one, so among overlapping objects the one that comes last in the
// lists is returned.
PreparedObject* PreparedReport::objectAt(int page, const QPointF& pos) {
    if (page < 0 || page >= int(m_pages.size()))
        return nullptr;
    PreparedObject* hit = nullptr;
    for (PreparedBand& band : m_pages[size_t(page)].bands) {
        for (PreparedObject& o : band.objects) {
            // Lines are thin: give them a few pixels to be hit.
            if (o.rect.normalized().adjusted(-2, -2, 2, 2).contains(pos))
                hit = &o;
        }
    }
    return hit;
}

namespace {

// Builds the l, t, w and h attributes shared by band and object elements, each with a leading
// space so the text can follow the element name directly.
QString geometry(const QRectF& r) {
    return QStringLiteral(" l=\"%1\" t=\"%2\" w=\"%3\" h=\"%4\"")
        .arg(Fr3Values::fromDouble(r.left()), Fr3Values::fromDouble(r.top()),
             Fr3Values::fromDouble(r.width()), Fr3Values::fromDouble(r.height()));
}

} // namespace

QByteArray PreparedReport::toXml() const {
    QString out;
    // No blank between sourcepages and its pages: readers take its first child node.
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<preparedreport>\n  <sourcepages>");
    for (const QString& page : m_sourcePages)
        out += page;
    out += QStringLiteral("</sourcepages>\n  <dictionary>\n");
    for (const auto& [key, name] : m_dictionary)
        out += QStringLiteral("    <%1 name=\"%2\"/>\n").arg(key, XmlNode::escape(name));
    out += QStringLiteral("  </dictionary>\n  <previewpages>\n");
    for (const PreparedPage& page : m_pages) {
        const QSizeF size = page.sizePixels();
        out += QStringLiteral("    <page w=\"%1\" h=\"%2\">\n")
                   .arg(Fr3Values::fromDouble(size.width()), Fr3Values::fromDouble(size.height()));
        for (const PreparedBand& band : page.bands) {
            out += QStringLiteral("      <") + band.key + geometry(band.rect);
            if (band.objects.empty()) {
                out += QStringLiteral("/>\n");
                continue;
            }
            out += QStringLiteral(">\n");
            for (const PreparedObject& o : band.objects) {
                out += QStringLiteral("        <") + o.key + geometry(o.rect);
                // Only text and barcode objects carry their text in u. Pictures, lines and shapes
                // are written with their geometry alone.
                if (o.kind() == ObjectKind::Text || o.kind() == ObjectKind::Barcode)
                    out += QStringLiteral(" u=\"") + XmlNode::escape(o.text) + u'"';
                out += QStringLiteral("/>\n");
            }
            out += QStringLiteral("      </") + band.key + QStringLiteral(">\n");
        }
        out += QStringLiteral("    </page>\n");
    }
    out += QStringLiteral("  </previewpages>\n</preparedreport>\n");
    return out.toUtf8();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
// leaves an earlier file as it was. Success is decided by commit's result.
bool PreparedReport::saveXml(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toXml());
    return file.commit();
}

} // namespace vuzuda::report
