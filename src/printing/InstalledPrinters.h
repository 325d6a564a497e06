#pragma once
// The printers installed on this computer, by name. The program asks the
// print system (QPrinterInfo); tests hand in a table.

#include <QStringList>

namespace vuzuda::printing {

class InstalledPrinters {
public:
    virtual ~InstalledPrinters() = default;
    virtual QStringList names() const = 0;

    // Exact, case-sensitive comparison; when several have the name the last
    // one counts. -1 when none.
    static int findExact(const QStringList& installed, const QString& name);
};

} // namespace vuzuda::printing
