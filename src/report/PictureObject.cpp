/*
 * Reads and writes a picture object's own attributes after the attributes common to every object,
 * and reports when picture data in the designer's PropData form could not be decoded. read sets
 * the flag that unsupported() checks.
 */
#include "report/PictureObject.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

namespace vuzuda::report {

// Copies through the copy constructor, so the embedded image and the placement flags go with the
// clone.
std::unique_ptr<ReportObject> PictureObject::clone() const {
    return std::unique_ptr<ReportObject>(new PictureObject(*this));
}

void PictureObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_picture.read(node, QStringLiteral("Picture.Data"));
    m_stretched = Fr3Values::readBool(node, QStringLiteral("Stretched"), true);
    m_keepAspect = Fr3Values::readBool(node, QStringLiteral("KeepAspectRatio"), true);
    m_center = Fr3Values::readBool(node, QStringLiteral("Center"), true);
    m_fileLink = node.attribute(QStringLiteral("FileLink"));
    m_dataField = node.attribute(QStringLiteral("DataField"));
    m_dataSet = node.attribute(QStringLiteral("DataSetName"), node.attribute(QStringLiteral("DataSet")));
    // Reset first so that a node read after a failed one starts clean. PropData is tried only when
    // Picture.Data gave no bytes, and a failed decode is what unsupported() reports.
    m_badPropData = false;
    if (m_picture.data().isEmpty() && node.hasAttribute(QStringLiteral("Picture.PropData")))
        m_badPropData = !m_picture.readPropData(node, QStringLiteral("Picture.PropData"));
}

QString PictureObject::unsupported() const {
    return m_badPropData ? QStringLiteral("obrázek v Picture.PropData nelze přečíst") : QString();
}

void PictureObject::write(XmlNode& node) const {
    ReportObject::write(node);
    Fr3Values::writeBool(node, QStringLiteral("Stretched"), m_stretched, true);
    Fr3Values::writeBool(node, QStringLiteral("KeepAspectRatio"), m_keepAspect, true);
    Fr3Values::writeBool(node, QStringLiteral("Center"), m_center, true);
    Fr3Values::writeString(node, QStringLiteral("FileLink"), m_fileLink, {});
    m_picture.write(node, QStringLiteral("Picture.Data"));
}

} // namespace vuzuda::report
