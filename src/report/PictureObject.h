#pragma once
// Picture object: an image embedded in the template (Picture.Data: the image
// file's bytes in base64; or Picture.PropData as the designer stores it: hex
// digits of the graphic's class name and its data), read from a file when the
// report is prepared (FileLink), or from a field of the current row
// (DataSet/DataSetName and DataField; the field holds the image file's
// bytes). Stretched, KeepAspectRatio and Center place it in the rectangle.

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
    const QString& dataField() const { return m_dataField; }
    const QString& dataSetName() const { return m_dataSet; }
    QString unsupported() const override;

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

private:
    EmbeddedImage m_picture;
    bool m_stretched = true;
    bool m_keepAspect = true;
    bool m_center = true;
    QString m_fileLink;
    QString m_dataField;
    QString m_dataSet;
    bool m_badPropData = false;
};

} // namespace vuzuda::report
