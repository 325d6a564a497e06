#pragma once
// Values the program gives to templates on request: "file" (any letter case)
// is the whole text of "texty.txt" in the program folder, the sentences of the
// non-official label part.

#include "report/Report.h"

namespace vuzuda::report {

class ProgramValues {
public:
    static ValueRequest textsFile(const QString& programFolder);
};

} // namespace vuzuda::report
