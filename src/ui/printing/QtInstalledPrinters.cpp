/*
 * Lists the installed print queue names as Qt's QPrinterInfo reports them.
 */
#include "ui/printing/QtInstalledPrinters.h"

#include <QPrinterInfo>

namespace vuzuda::ui {

QStringList QtInstalledPrinters::names() const {
    return QPrinterInfo::availablePrinterNames();
}

} // namespace vuzuda::ui
