#include "report/ShapeObject.h"

#include "report/XmlNode.h"

namespace vuzuda::report {

namespace {

ShapeType shapeOf(const QString& s) {
    if (s == u"skRoundRectangle")
        return ShapeType::RoundRectangle;
    if (s == u"skEllipse")
        return ShapeType::Ellipse;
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
    }
    return {};
}

std::unique_ptr<ReportObject> ShapeObject::clone() const {
    return std::unique_ptr<ReportObject>(new ShapeObject(*this));
}

void ShapeObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_shape = shapeOf(node.attribute(QStringLiteral("Shape")));
}

void ShapeObject::write(XmlNode& node) const {
    ReportObject::write(node);
    if (shapeOf(node.attribute(QStringLiteral("Shape"))) != m_shape)
        node.setAttribute(QStringLiteral("Shape"), shapeName(m_shape));
}

} // namespace vuzuda::report
