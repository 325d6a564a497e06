#include "report/LineObject.h"

namespace vuzuda::report {

std::unique_ptr<ReportObject> LineObject::clone() const {
    return std::unique_ptr<ReportObject>(new LineObject(*this));
}

} // namespace vuzuda::report
