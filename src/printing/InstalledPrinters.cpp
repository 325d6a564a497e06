/*
 * Finds a printer by its exact name in a list, where the last duplicate wins.
 */
#include "printing/InstalledPrinters.h"

namespace vuzuda::printing {

int InstalledPrinters::findExact(const QStringList& installed, const QString& name) {
    if (name.isEmpty())
        return -1;
    return int(installed.lastIndexOf(name));
}

} // namespace vuzuda::printing
