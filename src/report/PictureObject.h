#pragma once
// Picture object: an image embedded in the template (attribute Picture.Data,
// the image file's bytes in base64) or read from a file when the report is
// prepared (FileLink).

#include "report/EmbeddedImage.h"
#include "report/ReportObject.h"

namespace vuzuda::report {

class PictureObject : public ReportObject {
public:
    PictureObject() : ReportObject(ObjectKind::Picture) {}

    const QImage& image() const { return m_picture.image(); }
    // The encoded bytes kept in the template (PNG, BMP, JPEG as loaded).
    const QByteArray& imageData() const { return m_picture.data(); }
    // Embeds the image file; false (picture unchanged) when it cannot be read.
    bool loadFromFile(const QString& path) { return m_picture.loadFile(path); }

    bool stretched() const { return m_stretched; }
    bool keepAspectRatio() const { return m_keepAspect; }
    bool centered() const { return m_center; }
    const QString& fileLink() const { return m_fileLink; }

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

private:
    EmbeddedImage m_picture;
    bool m_stretched = true;
    bool m_keepAspect = true;
    bool m_center = true;
    QString m_fileLink;
};

} // namespace vuzuda::report
