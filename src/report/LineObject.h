#pragma once
// Line from the top-left to the bottom-right corner of its rectangle (a zero
// height gives a horizontal line, a zero width a vertical one), drawn with the
// frame colour and width.

#include "report/ReportObject.h"

namespace vuzuda::report {

class LineObject : public ReportObject {
public:
    LineObject() : ReportObject(ObjectKind::Line) {}
    std::unique_ptr<ReportObject> clone() const override;
};

} // namespace vuzuda::report
