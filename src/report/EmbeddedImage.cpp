#include "report/EmbeddedImage.h"

#include "report/XmlNode.h"

#include <QFile>

namespace vuzuda::report {

bool EmbeddedImage::loadFile(const QString& path) {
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

void EmbeddedImage::clear() {
    m_image = QImage();
    m_data.clear();
}

void EmbeddedImage::read(const XmlNode& node, const QString& attribute) {
    m_data = QByteArray::fromBase64(node.attribute(attribute).toLatin1());
    m_image = QImage();
    if (!m_data.isEmpty())
        m_image.loadFromData(m_data);
}

void EmbeddedImage::write(XmlNode& node, const QString& attribute) const {
    if (m_data.isEmpty())
        node.removeAttribute(attribute);
    else if (QByteArray::fromBase64(node.attribute(attribute).toLatin1()) != m_data)
        node.setAttribute(attribute, QString::fromLatin1(m_data.toBase64()));
}

} // namespace vuzuda::report
