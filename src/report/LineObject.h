#pragma once
// Line from the top-left to the bottom-right corner of its rectangle (a zero
// height gives a horizontal line, a zero width a vertical one; negative sizes
// turn it), drawn with the frame colour, width and style. Diagonal is kept as
// written (the line is drawn the same either way); ArrowStart and ArrowEnd put
// arrow heads of ArrowWidth × ArrowLength pixels (default 5 × 20), filled with
// ArrowSolid.

#include "report/ReportObject.h"

namespace vuzuda::report {

class LineObject : public ReportObject {
public:
    LineObject() : ReportObject(ObjectKind::Line) {}
    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;

    bool arrowStart() const { return m_arrowStart; }
    bool arrowEnd() const { return m_arrowEnd; }
    double arrowWidth() const { return m_arrowWidth; }
    double arrowLength() const { return m_arrowLength; }
    bool arrowSolid() const { return m_arrowSolid; }

private:
    bool m_arrowStart = false;
    bool m_arrowEnd = false;
    double m_arrowWidth = 5;
    double m_arrowLength = 20;
    bool m_arrowSolid = false;
};

} // namespace vuzuda::report
