#pragma once
// Rectangle, rounded rectangle or ellipse, outlined with the frame colour and
// width and filled with the fill colour.

#include "report/ReportObject.h"

namespace vuzuda::report {

class ShapeObject : public ReportObject {
public:
    ShapeObject() : ReportObject(ObjectKind::Shape) {}

    ShapeType shape() const { return m_shape; }

    // Shape values: skRectangle, skRoundRectangle, skEllipse.
    static QString shapeName(ShapeType shape);

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

private:
    ShapeType m_shape = ShapeType::Rectangle;
};

} // namespace vuzuda::report
