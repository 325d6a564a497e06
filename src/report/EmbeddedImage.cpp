/*
 * Holds a template picture as its decoded QImage plus the encoded bytes it came from. The bytes
 * come from a file (loadFile), a base64 attribute (read) or the designer's hex property form
 * (readPropData). write() puts base64 back only when the attribute's bytes differ. It never
 * touches the attribute while the picture still comes from the property form, because
 * m_fromPropData records that source.
 */
#include "report/EmbeddedImage.h"

#include "report/XmlNode.h"

#include <QFile>

namespace vuzuda::report {

bool EmbeddedImage::loadFile(const QString& path) {
    // The property-form flag is cleared before the file is tried, so it stays cleared even when
    // loading fails and the image and bytes are left as they were.
    m_fromPropData = false;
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
    m_fromPropData = false;
}

bool EmbeddedImage::readPropData(const XmlNode& node, const QString& attribute) {
    clear();
    const QString hex = node.attribute(attribute).trimmed();
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.size() < 2)
        return false;
    const int nameLength = quint8(bytes[0]);
    // The first byte is the length of the class name that follows, and the graphic starts right
    // after that name.
    if (1 + nameLength > bytes.size())
        return false;
    QByteArray graphic = bytes.mid(1 + nameLength);
    QImage image;
    if (graphic.size() > 4) {
        // Reads a little-endian 4-byte length. For example 10 00 00 00 followed by at least 16
        // bytes keeps the next 16 bytes as the graphic, but only if they decode as an image.
        const quint32 length = quint32(quint8(graphic[0])) | quint32(quint8(graphic[1])) << 8 |
                               quint32(quint8(graphic[2])) << 16 | quint32(quint8(graphic[3])) << 24;
        if (length > 0 && length <= quint32(graphic.size() - 4) && image.loadFromData(graphic.mid(4, length)))
            graphic = graphic.mid(4, length);
    }
    // When no length prefix was accepted, the whole remainder after the name is tried as the
    // image.
    if (image.isNull() && !image.loadFromData(graphic))
        return false;
    m_image = image;
    m_data = graphic;
    m_fromPropData = true;
    return true;
}

void EmbeddedImage::read(const XmlNode& node, const QString& attribute) {
    m_fromPropData = false;
    // Invalid base64 just yields fewer or no bytes; an empty result leaves a null image and read()
    // reports nothing.
    m_data = QByteArray::fromBase64(node.attribute(attribute).toLatin1());
    m_image = QImage();
    if (!m_data.isEmpty())
        m_image.loadFromData(m_data);
}

void EmbeddedImage::write(XmlNode& node, const QString& attribute) const {
    if (m_fromPropData)
        return; // still the designer's picture, in its own attribute
    // Compares decoded bytes rather than text, so an attribute that differs only in base64 layout
    // is left as written.
    if (m_data.isEmpty())
        node.removeAttribute(attribute);
    else if (QByteArray::fromBase64(node.attribute(attribute).toLatin1()) != m_data)
        node.setAttribute(attribute, QString::fromLatin1(m_data.toBase64()));
}

} // namespace vuzuda::report
