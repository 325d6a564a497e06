#pragma once
// The printers CUPS offers on this computer (QPrinterInfo).

#include "printing/InstalledPrinters.h"

namespace vuzuda::ui {

class QtInstalledPrinters : public printing::InstalledPrinters {
public:
    QStringList names() const override;
};

} // namespace vuzuda::ui
