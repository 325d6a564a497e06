#pragma once
// An image kept in a template as the bytes of its file (base64 in an attribute such as
// Picture.Data or BackPicture.Data), so a template written back holds the bytes it was
// read with.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vuzuda::report {

class XmlNode;

class EmbeddedImage {
public:
    const QImage& image() const { return m_image; }
    // The encoded bytes (PNG, BMP, JPEG as loaded).
    const QByteArray& data() const { return m_data; }

    // Takes the file's bytes; false (image unchanged) when they are not an image.
    bool loadFile(const QString& path);
    void clear();

    void read(const XmlNode& node, const QString& attribute);
    // The designer's binary form: hex digits of a length-prefixed class name
    // ("TBitmap", "TPngImage", "TJPEGImage", …) followed by the graphic, with or
    // without a 4-byte length before it. Read only: write() leaves the attribute alone
    // as long as the picture is not replaced. False when no image is found.
    bool readPropData(const XmlNode& node, const QString& attribute);
    // Leaves the attribute's text alone while it holds the same bytes.
    void write(XmlNode& node, const QString& attribute) const;

private:
    QImage m_image;
    QByteArray m_data;
    bool m_fromPropData = false;
};

} // namespace vuzuda::report
