#include "report/ProgramValues.h"

#include "core/Cp1250.h"

#include <QDir>

namespace vuzuda::report {

ValueRequest ProgramValues::textsFile(const QString& programFolder) {
    return [programFolder](const QString& name) -> std::optional<QVariant> {
        if (name.compare(u"file", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // Read at every request: the operator edits the file just before printing.
        return QVariant(core::Cp1250::readFile(QDir(programFolder).filePath(QStringLiteral("texty.txt"))));
    };
}

} // namespace vuzuda::report
