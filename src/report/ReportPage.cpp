/*
 * Holds one page's layout as it is read from and written back to its template element. read()
 * takes the paper, margins, background, column settings and band elements from the node and keeps
 * a pointer to it. write() puts the modelled values back onto that same node and lets each band
 * write its own element. A band added later gets a child element appended only when the page has a
 * node; otherwise it lives in memory alone. The page-objects band is created with the page and
 * reads its objects from the page element itself.
 */
#include "report/ReportPage.h"

#include "report/Fr3Values.h"
#include "report/Units.h"
#include "report/XmlNode.h"

#include <QRegularExpression>

#include <algorithm>

namespace vuzuda::report {

ReportPage::ReportPage() : m_pageObjects(std::make_unique<Band>(BandKind::PageObjects)) {
    m_pageObjects->m_page = this;
}

// Explicit ColumnPositions entries come first, and any columns beyond them step by the column
// width. For example, 210 mm paper with 10 mm margins and 2 columns gives a usable width of 190
// mm, so with no positions and no ColumnWidth the result is 0 and 95. A ColumnWidth above zero
// replaces the equal split. m_columns is at least 1 by default and after read(), so the division
// has a non-zero divisor.
QList<double> ReportPage::columnPositionsMm() const {
    QList<double> positions;
    const double usable = m_paper.width() - m_margins.left() - m_margins.right();
    const double width = m_columnWidth > 0 ? m_columnWidth : usable / m_columns;
    for (int i = 0; i < m_columns; ++i)
        positions.append(i < m_columnPositions.size() ? m_columnPositions[i] : i * width);
    return positions;
}
ReportPage::~ReportPage() = default;

QSizeF ReportPage::paperSizePixels() const {
    return QSizeF(mmToPixels(m_paper.width()), mmToPixels(m_paper.height()));
}

// The new band is placed 20 report pixels below the lowest bottom edge of any existing band,
// whatever its place in the list. On a page with no bands it starts at top 0.
Band* ReportPage::addBand(BandKind kind, const QString& name, double height) {
    double top = 0;
    for (const auto& b : m_bands)
        top = std::max(top, b->top() + b->height() + 20);
    auto band = std::make_unique<Band>(kind);
    band->setName(name);
    band->setTop(top);
    band->setHeight(height);
    band->m_page = this;
    // Only a page read from a template has a node. In that case the band gets an indented element
    // of its own and is written at once, so the template gains the band.
    if (m_node) {
        band->m_node = m_node->appendElementIndented(XmlNode::element(Band::elementName(kind)));
        band->write();
    }
    m_bands.push_back(std::move(band));
    return m_bands.back().get();
}

Band* ReportPage::findBand(const QString& name) const {
    for (const auto& b : m_bands) {
        // Names match case-insensitively, and the first match in band order wins.
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    }
    return nullptr;
}

// The node pointer is kept for write(), so the node must stay alive for as long as the page may be
// written.
void ReportPage::read(XmlNode& node) {
    m_node = &node;
    m_name = node.attribute(QStringLiteral("Name"));
    // Orientation only chooses the defaults: a missing PaperWidth reads as 297 mm in landscape and
    // 210 mm in portrait, and the reverse for the height.
    m_landscape = node.attribute(QStringLiteral("Orientation")) == u"poLandscape";
    m_paper = QSizeF(Fr3Values::readDouble(node, QStringLiteral("PaperWidth"), m_landscape ? 297 : 210),
                     Fr3Values::readDouble(node, QStringLiteral("PaperHeight"), m_landscape ? 210 : 297));
    m_margins = QMarginsF(Fr3Values::readDouble(node, QStringLiteral("LeftMargin"), 10),
                          Fr3Values::readDouble(node, QStringLiteral("TopMargin"), 10),
                          Fr3Values::readDouble(node, QStringLiteral("RightMargin"), 10),
                          Fr3Values::readDouble(node, QStringLiteral("BottomMargin"), 10));
    m_background.read(node, QStringLiteral("BackPicture.Data"));
    // Columns are clamped to 1..20, which keeps the division in columnPositionsMm() valid. A
    // negative ColumnWidth becomes 0, which means an equal split.
    m_columns = std::clamp(Fr3Values::readInt(node, QStringLiteral("Columns"), 1), 1, 20);
    m_columnWidth = std::max(0.0, Fr3Values::readDouble(node, QStringLiteral("ColumnWidth"), 0));
    m_columnPositions.clear();
    // Lines are split on runs of CR and LF and empty lines are dropped. A line that does not parse
    // counts as 0 mm.
    for (const QString& line : node.attribute(QStringLiteral("ColumnPositions.Text"))
                                   .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        m_columnPositions.append(Fr3Values::toDouble(line, 0));
    m_titleBeforeHeader = Fr3Values::readBool(node, QStringLiteral("TitleBeforeHeader"), true);
    m_pageObjects->read(node);
    // Bands are rebuilt from scratch on each read. Only child elements whose name is a band
    // element become bands; other children stay in the node as they are.
    m_bands.clear();
    for (XmlNode* child : node.childElements()) {
        const auto kind = Band::kindOfElement(child->name());
        if (!kind)
            continue;
        auto band = std::make_unique<Band>(*kind);
        band->m_page = this;
        band->read(*child);
        m_bands.push_back(std::move(band));
    }
}

// Without a node nothing is written. Column settings and TitleBeforeHeader are not written here,
// so the node keeps whatever values it had.
void ReportPage::write() const {
    if (!m_node)
        return;
    XmlNode& node = *m_node;
    Fr3Values::writeString(node, QStringLiteral("Name"), m_name, {});
    // The Orientation attribute is touched only when it disagrees with m_landscape, so a template
    // that agrees keeps its attribute text.
    if ((node.attribute(QStringLiteral("Orientation")) == u"poLandscape") != m_landscape)
        node.setAttribute(QStringLiteral("Orientation"),
                          m_landscape ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait"));
    // The defaults passed here match the ones read() uses for the same orientation.
    Fr3Values::writeDouble(node, QStringLiteral("PaperWidth"), m_paper.width(), m_landscape ? 297 : 210);
    Fr3Values::writeDouble(node, QStringLiteral("PaperHeight"), m_paper.height(), m_landscape ? 210 : 297);
    Fr3Values::writeDouble(node, QStringLiteral("LeftMargin"), m_margins.left(), 10);
    Fr3Values::writeDouble(node, QStringLiteral("RightMargin"), m_margins.right(), 10);
    Fr3Values::writeDouble(node, QStringLiteral("TopMargin"), m_margins.top(), 10);
    Fr3Values::writeDouble(node, QStringLiteral("BottomMargin"), m_margins.bottom(), 10);
    m_background.write(node, QStringLiteral("BackPicture.Data"));
    for (const auto& b : m_bands)
        b->write();
    m_pageObjects->write();
}

} // namespace vuzuda::report
