#include "report/Band.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

namespace vuzuda::report {

Band::~Band() = default;

std::optional<BandKind> Band::kindOfElement(const QString& element) {
    if (element == u"TfrxPageHeader")
        return BandKind::PageHeader;
    if (element == u"TfrxReportTitle")
        return BandKind::ReportTitle;
    if (element == u"TfrxMasterData")
        return BandKind::MasterData;
    if (element == u"TfrxPageFooter")
        return BandKind::PageFooter;
    return std::nullopt;
}

QString Band::elementName(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader:
        return QStringLiteral("TfrxPageHeader");
    case BandKind::ReportTitle:
        return QStringLiteral("TfrxReportTitle");
    case BandKind::MasterData:
        return QStringLiteral("TfrxMasterData");
    case BandKind::PageFooter:
        return QStringLiteral("TfrxPageFooter");
    }
    return {};
}

ReportObject* Band::addObject(std::unique_ptr<ReportObject> object, int index) {
    if (index < 0 || index > int(m_objects.size()))
        index = int(m_objects.size());
    if (m_node) {
        std::unique_ptr<XmlNode> node = std::move(object->m_ownNode);
        if (!node)
            node = XmlNode::element(ReportObject::elementName(object->kind()));
        // Place the element before the element of the object that follows.
        int xmlIndex = int(m_node->children().size());
        if (index < int(m_objects.size()) && m_objects[size_t(index)]->m_node)
            xmlIndex = m_node->indexOf(m_objects[size_t(index)]->m_node);
        object->m_node = m_node->insertElementIndented(xmlIndex, std::move(node));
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
    if (m_node && taken->m_node) {
        taken->write(*taken->m_node);
        taken->m_ownNode = m_node->takeChild(taken->m_node);
    }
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
    m_name = node.attribute(QStringLiteral("Name"));
    m_left = Fr3Values::readDouble(node, QStringLiteral("Left"), 0);
    m_top = Fr3Values::readDouble(node, QStringLiteral("Top"), 0);
    m_height = Fr3Values::readDouble(node, QStringLiteral("Height"), 0);
    m_dataSet = node.attribute(QStringLiteral("DataSetName"), node.attribute(QStringLiteral("DataSet")));
    m_rowCount = Fr3Values::readInt(node, QStringLiteral("RowCount"), 0);
    m_objects.clear();
    for (XmlNode* child : node.childElements()) {
        const auto kind = ReportObject::kindOfElement(child->name());
        if (!kind)
            continue; // kept in the tree, not drawn
        auto object = ReportObject::create(*kind);
        object->read(*child);
        object->m_node = child;
        object->m_band = this;
        m_objects.push_back(std::move(object));
    }
}

void Band::write() const {
    if (!m_node)
        return;
    Fr3Values::writeString(*m_node, QStringLiteral("Name"), m_name, {});
    Fr3Values::writeDouble(*m_node, QStringLiteral("Top"), m_top, 0);
    Fr3Values::writeDouble(*m_node, QStringLiteral("Height"), m_height, 0);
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
