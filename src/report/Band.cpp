/*
 * Reads a report band and its objects from one element of the template's XML tree, links each
 * object to its own child element, and writes changed properties back into that same tree.
 * addObject and takeObject move an object together with its element, so the order of the band's
 * objects and the order of their elements stay in step. read must have attached a node before
 * write or addObject touch the tree; without one they only change the objects in memory. Element
 * names and band kinds map through one table that is searched in both directions.
 */
#include "report/Band.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

namespace vuzuda::report {

Band::~Band() = default;

namespace {

struct BandElement {
    BandKind kind;
    const char16_t* element;
};

// Each kind appears once, so kindOfElement and elementName each find at most one entry; a kind not
// listed here, such as PageObjects, gets an empty element name.
constexpr BandElement kBandElements[] = {
    {BandKind::ReportTitle, u"TfrxReportTitle"},
    {BandKind::ReportSummary, u"TfrxReportSummary"},
    {BandKind::PageHeader, u"TfrxPageHeader"},
    {BandKind::PageFooter, u"TfrxPageFooter"},
    {BandKind::ColumnHeader, u"TfrxColumnHeader"},
    {BandKind::ColumnFooter, u"TfrxColumnFooter"},
    {BandKind::Header, u"TfrxHeader"},
    {BandKind::Footer, u"TfrxFooter"},
    {BandKind::MasterData, u"TfrxMasterData"},
    {BandKind::DetailData, u"TfrxDetailData"},
    {BandKind::GroupHeader, u"TfrxGroupHeader"},
    {BandKind::GroupFooter, u"TfrxGroupFooter"},
    {BandKind::Child, u"TfrxChild"},
};

} // namespace

// The comparison is exact and case-sensitive; a name not in the table gives nullopt.
std::optional<BandKind> Band::kindOfElement(const QString& element) {
    for (const BandElement& b : kBandElements) {
        if (element == QStringView(b.element))
            return b.kind;
    }
    return std::nullopt;
}

QString Band::elementName(BandKind kind) {
    for (const BandElement& b : kBandElements) {
        if (b.kind == kind)
            return QString::fromUtf16(b.element);
    }
    return {};
}

ReportObject* Band::addObject(std::unique_ptr<ReportObject> object, int index) {
    // An index out of range, including the default -1, appends the object at the end.
    if (index < 0 || index > int(m_objects.size()))
        index = int(m_objects.size());
    if (m_node) {
        // An object taken out earlier keeps its element in m_ownNode, so attributes the object
        // does not model survive the move; otherwise an empty element of its kind is made.
        std::unique_ptr<XmlNode> node = std::move(object->m_ownNode);
        if (!node)
            node = XmlNode::element(ReportObject::elementName(object->kind()));
        // Place the element before the element of the object that follows.
        int xmlIndex = int(m_node->children().size());
        // When the object that will follow has an element, the new element goes before it;
        // otherwise it is appended after all of the band's children.
        if (index < int(m_objects.size()) && m_objects[size_t(index)]->m_node)
            xmlIndex = m_node->indexOf(m_objects[size_t(index)]->m_node);
        object->m_node = m_node->insertElementIndented(xmlIndex, std::move(node));
        // The object's properties are written into the element only after the element sits in the
        // tree.
        object->write(*object->m_node);
    }
    object->m_band = this;
    ReportObject* raw = object.get();
    m_objects.insert(m_objects.begin() + index, std::move(object));
    return raw;
}

std::unique_ptr<ReportObject> Band::takeObject(ReportObject* object) {
    const int i = indexOf(object);
    if (i < 0)
        return nullptr;
    std::unique_ptr<ReportObject> taken = std::move(m_objects[size_t(i)]);
    m_objects.erase(m_objects.begin() + i);
    // Pending changes are written before the element is detached, so the element kept in m_ownNode
    // matches the object when addObject takes it back.
    if (m_node && taken->m_node) {
        taken->write(*taken->m_node);
        taken->m_ownNode = m_node->takeChild(taken->m_node);
    }
    // Both links are cleared whether or not an element was detached, so the object no longer
    // points into this band.
    taken->m_node = nullptr;
    taken->m_band = nullptr;
    return taken;
}

int Band::indexOf(const ReportObject* object) const {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object)
            return int(i);
    }
    return -1;
}

void Band::read(XmlNode& node) {
    m_node = &node;
    // Objects from an earlier read are destroyed here, so pointers to them must not be kept across
    // a second read.
    m_objects.clear();
    m_unknown.clear();
    // The PageObjects band has no band attributes of its own; it only collects objects.
    if (m_kind != BandKind::PageObjects)
        readProperties(node);
    for (XmlNode* child : node.childElements()) {
        const auto kind = ReportObject::kindOfElement(child->name());
        if (!kind) {
            // Bands are the page's own children; anything else is an object we cannot draw.
            if (!kindOfElement(child->name()) && child->name().startsWith(u"Tfrx"))
                m_unknown.append(
                    QStringLiteral("%1 %2").arg(child->name(), child->attribute(QStringLiteral("Name"))));
            continue; // kept in the tree, not drawn
        }
        auto object = ReportObject::create(*kind);
        object->read(*child);
        object->m_node = child;
        object->m_band = this;
        m_objects.push_back(std::move(object));
    }
}

void Band::readProperties(const XmlNode& node) {
    m_name = node.attribute(QStringLiteral("Name"));
    m_left = Fr3Values::readDouble(node, QStringLiteral("Left"), 0);
    m_top = Fr3Values::readDouble(node, QStringLiteral("Top"), 0);
    m_height = Fr3Values::readDouble(node, QStringLiteral("Height"), 0);
    // DataSetName is used when present; DataSet is only the fallback.
    m_dataSet = node.attribute(QStringLiteral("DataSetName"), node.attribute(QStringLiteral("DataSet")));
    m_rowCount = Fr3Values::readInt(node, QStringLiteral("RowCount"), 0);
    m_startNewPage = Fr3Values::readBool(node, QStringLiteral("StartNewPage"), false);
    m_keepTogether = Fr3Values::readBool(node, QStringLiteral("KeepTogether"), false);
    m_visible = Fr3Values::readBool(node, QStringLiteral("Visible"), true);
    m_printOnFirstPage = Fr3Values::readBool(node, QStringLiteral("PrintOnFirstPage"), true);
    m_printOnLastPage = Fr3Values::readBool(node, QStringLiteral("PrintOnLastPage"), true);
    m_reprintOnNewPage = Fr3Values::readBool(node, QStringLiteral("ReprintOnNewPage"), false);
    m_child = node.attribute(QStringLiteral("Child"));
    m_condition = node.attribute(QStringLiteral("Condition"));
    m_font = Fr3Values::readFont(node, FontSpec());
}

void Band::write() const {
    if (!m_node)
        return;
    if (m_kind == BandKind::PageObjects) {
        for (const auto& o : m_objects) {
            if (o->m_node)
                o->write(*o->m_node);
        }
        return;
    }
    // Only the name, top, height, data set and row count are written back; Left, the print flags,
    // Child, Condition and the font stay as they are in the element.
    Fr3Values::writeString(*m_node, QStringLiteral("Name"), m_name, {});
    Fr3Values::writeDouble(*m_node, QStringLiteral("Top"), m_top, 0);
    Fr3Values::writeDouble(*m_node, QStringLiteral("Height"), m_height, 0);
    // DataSetName is set only when the value read by the same rule differs, so a template that
    // uses DataSet keeps it untouched when the data set has not changed.
    if (m_node->attribute(QStringLiteral("DataSetName"), m_node->attribute(QStringLiteral("DataSet"))) !=
        m_dataSet)
        m_node->setAttribute(QStringLiteral("DataSetName"), m_dataSet);
    Fr3Values::writeInt(*m_node, QStringLiteral("RowCount"), m_rowCount, 0);
    for (const auto& o : m_objects) {
        if (o->m_node)
            o->write(*o->m_node);
    }
}

} // namespace vuzuda::report
