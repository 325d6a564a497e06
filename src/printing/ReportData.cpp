/*
 * Reads text_jin.ini as cp1250 and turns each CR into a blank, so CRLF becomes " \n".
 */
#include "ReportData.h"

#include "core/Cp1250.h"

namespace vuzuda::printing {

QString ReportData::textJin(const QString& folder) {
    return core::Cp1250::readFile(folder + QStringLiteral("text_jin.ini"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace vuzuda::printing
