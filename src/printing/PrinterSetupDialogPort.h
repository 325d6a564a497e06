#pragma once
// The printer setup dialog as the selection rules see it: it starts on a
// setup and gives back the confirmed one. The program shows the Qt print
// dialog; tests answer from a table.

#include "printing/PrinterSetup.h"

#include <optional>

namespace vuzuda::printing {

class PrinterSetupDialogPort {
public:
    virtual ~PrinterSetupDialogPort() = default;
    // nullopt when the operator cancels.
    virtual std::optional<PrinterSetup> show(const PrinterSetup& start) = 0;
};

} // namespace vuzuda::printing
