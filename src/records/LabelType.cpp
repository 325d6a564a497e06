/*
 * Keeps the three type values in tab order and maps tab indexes and types to each other; "osivo"
 * is the fallback both for an index out of range and for the caption of an unknown type.
 */
#include "records/LabelType.h"

namespace vuzuda::records {

const QStringList& LabelType::all() {
    static const QStringList types{seed, potato, mixture};
    return types;
}

QString LabelType::ofTab(int index) {
    return index >= 0 && index < all().size() ? all()[index] : seed;
}

QString LabelType::tabCaption(const QString& typ) {
    if (typ == potato)
        return QStringLiteral("Zaziduz brambory");
    if (typ == mixture)
        return QStringLiteral("Zaziduz směsi");
    return QStringLiteral("Zaziduz osivo");
}

} // namespace vuzuda::records
