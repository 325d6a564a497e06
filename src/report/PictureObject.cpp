#include "report/PictureObject.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

#include <QBuffer>
#include <QFile>

namespace vuzuda::report {

void PictureObject::setImage(const QImage& image) {
    m_image = image;
    m_data.clear();
    if (image.isNull())
        return;
    QBuffer buffer(&m_data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
}

bool PictureObject::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QImage image;
    if (!image.loadFromData(bytes))
        return false;
    m_image = image;
    m_data = bytes;
    return true;
}

void PictureObject::clearImage() {
    m_image = QImage();
    m_data.clear();
}

std::unique_ptr<ReportObject> PictureObject::clone() const {
    return std::unique_ptr<ReportObject>(new PictureObject(*this));
}

void PictureObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_data = QByteArray::fromBase64(node.attribute(QStringLiteral("Picture.Data")).toLatin1());
    m_image = QImage();
    if (!m_data.isEmpty())
        m_image.loadFromData(m_data);
    m_stretched = Fr3Values::readBool(node, QStringLiteral("Stretched"), true);
    m_keepAspect = Fr3Values::readBool(node, QStringLiteral("KeepAspectRatio"), true);
    m_center = Fr3Values::readBool(node, QStringLiteral("Center"), true);
    m_fileLink = node.attribute(QStringLiteral("FileLink"));
}

void PictureObject::write(XmlNode& node) const {
    ReportObject::write(node);
    Fr3Values::writeBool(node, QStringLiteral("Stretched"), m_stretched, true);
    Fr3Values::writeBool(node, QStringLiteral("KeepAspectRatio"), m_keepAspect, true);
    Fr3Values::writeBool(node, QStringLiteral("Center"), m_center, true);
    Fr3Values::writeString(node, QStringLiteral("FileLink"), m_fileLink, {});
    const QString key = QStringLiteral("Picture.Data");
    if (m_data.isEmpty())
        node.removeAttribute(key);
    else if (QByteArray::fromBase64(node.attribute(key).toLatin1()) != m_data)
        node.setAttribute(key, QString::fromLatin1(m_data.toBase64()));
}

} // namespace vuzuda::report
