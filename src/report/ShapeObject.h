#pragma once
// Shape=skRectangle, skRoundRectangle (Curve: corner radius in pixels, else
// an eighth of the shorter side), skEllipse, skTriangle (apex at the top
// middle), skDiamond, skDiagonal1 (bottom-left to top-right), skDiagonal2
// (top-left to bottom-right); outlined with the frame colour, width and style
// and filled with the fill colour.

#include "report/ReportObject.h"

namespace vuzuda::report {

class ShapeObject : public ReportObject {
public:
    ShapeObject() : ReportObject(ObjectKind::Shape) {}

    ShapeType shape() const { return m_shape; }
    double curve() const { return m_curve; }

    // Shape values: skRectangle, skRoundRectangle, skEllipse.
    static QString shapeName(ShapeType shape);

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

private:
    ShapeType m_shape = ShapeType::Rectangle;
    double m_curve = 0;
};

} // namespace vuzuda::report
