/*
 * Maps an object kind to the lowercase name it goes by, for example ObjectKind::Barcode to
 * "barcode".
 */
#include "report/ReportTypes.h"

namespace vuzuda::report {

QString kindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("text");
    case ObjectKind::Picture:
        return QStringLiteral("picture");
    case ObjectKind::Barcode:
        return QStringLiteral("barcode");
    case ObjectKind::Line:
        return QStringLiteral("line");
    case ObjectKind::Shape:
        return QStringLiteral("shape");
    }
    // A value outside the five enumerators gives an empty string.
    return {};
}

} // namespace vuzuda::report
