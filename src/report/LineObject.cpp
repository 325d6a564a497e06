/*
 * Reads the line object's arrow attributes after the attributes common to every object; clone
 * copies the whole object, arrows included.
 */
#include "report/LineObject.h"

#include "report/Fr3Values.h"

#include <algorithm>

namespace vuzuda::report {

std::unique_ptr<ReportObject> LineObject::clone() const {
    return std::unique_ptr<ReportObject>(new LineObject(*this));
}

void LineObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_arrowStart = Fr3Values::readBool(node, QStringLiteral("ArrowStart"), false);
    m_arrowEnd = Fr3Values::readBool(node, QStringLiteral("ArrowEnd"), false);
    // Arrow sizes are limited to 0..1000, and missing values give 5 and 20.
    m_arrowWidth = std::clamp(Fr3Values::readDouble(node, QStringLiteral("ArrowWidth"), 5), 0.0, 1000.0);
    m_arrowLength = std::clamp(Fr3Values::readDouble(node, QStringLiteral("ArrowLength"), 20), 0.0, 1000.0);
    m_arrowSolid = Fr3Values::readBool(node, QStringLiteral("ArrowSolid"), false);
}

} // namespace vuzuda::report
