#include "core/CommandLine.h"

namespace vuzuda::core {

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    const QString offline = QStringLiteral("/OFFLINE");
    const QString looseNumbering = QStringLiteral("/PCN_NE");
    // A switch given twice is listed twice, so a restart passes on exactly what was given.
    for (const QString& argument : arguments) {
        const QString upper = argument.toUpper();
        if (upper == offline) {
            result.offline = true;
            result.switches.append(offline);
        } else if (upper == looseNumbering) {
            result.strictNumbering = false;
            result.switches.append(looseNumbering);
        }
    }
    result.skipSharedIni = !arguments.isEmpty() && arguments.first() == QLatin1String("/l");
    return result;
}

} // namespace vuzuda::core
