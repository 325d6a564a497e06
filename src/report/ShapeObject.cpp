/*
 * Reads and writes a shape object's Shape and Curve attributes on top of the common object
 * attributes. Template sk names are mapped to ShapeType in both directions.
 */
#include "report/ShapeObject.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

#include <algorithm>

namespace vuzuda::report {

namespace {

// Any name not listed, including an empty or missing attribute, reads as a rectangle.
ShapeType shapeOf(const QString& s) {
    if (s == u"skRoundRectangle")
        return ShapeType::RoundRectangle;
    if (s == u"skEllipse")
        return ShapeType::Ellipse;
    if (s == u"skTriangle")
        return ShapeType::Triangle;
    if (s == u"skDiamond")
        return ShapeType::Diamond;
    if (s == u"skDiagonal1")
        return ShapeType::Diagonal1;
    if (s == u"skDiagonal2")
        return ShapeType::Diagonal2;
    return ShapeType::Rectangle;
}

} // namespace

QString ShapeObject::shapeName(ShapeType shape) {
    switch (shape) {
    case ShapeType::Rectangle:
        return QStringLiteral("skRectangle");
    case ShapeType::RoundRectangle:
        return QStringLiteral("skRoundRectangle");
    case ShapeType::Ellipse:
        return QStringLiteral("skEllipse");
    case ShapeType::Triangle:
        return QStringLiteral("skTriangle");
    case ShapeType::Diamond:
        return QStringLiteral("skDiamond");
    case ShapeType::Diagonal1:
        return QStringLiteral("skDiagonal1");
    case ShapeType::Diagonal2:
        return QStringLiteral("skDiagonal2");
    }
    return {};
}

std::unique_ptr<ReportObject> ShapeObject::clone() const {
    return std::unique_ptr<ReportObject>(new ShapeObject(*this));
}

// Curve defaults to 0 and is kept within 0 to 1000, whatever the template holds.
void ShapeObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_shape = shapeOf(node.attribute(QStringLiteral("Shape")));
    m_curve = std::clamp(Fr3Values::readDouble(node, QStringLiteral("Curve"), 0), 0.0, 1000.0);
}

void ShapeObject::write(XmlNode& node) const {
    ReportObject::write(node);
    // Shape is written only when the node's current value, as it reads after the base write, maps
    // to a different shape. For a rectangle on a node with no Shape attribute, nothing is added.
    if (shapeOf(node.attribute(QStringLiteral("Shape"))) != m_shape)
        node.setAttribute(QStringLiteral("Shape"), shapeName(m_shape));
}

} // namespace vuzuda::report
