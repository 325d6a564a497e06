#pragma once
// Which printer prints what. Two roles, each kept by printer name in section
// "Tiskarna" of the local INI file: the label printer (key "Tiskarna2") and
// the printer for other prints (key "Tiskarna"); the settings chosen in the
// setup dialog are kept in a setup file of the program folder ("aktisk2.set"
// for the label printer chosen from the menu, "aktisk.set" for the other
// printer and for the label printer confirmed before a print). A stored name
// counts only when a printer of exactly that name is installed.

#include "printing/InstalledPrinters.h"
#include "printing/PrinterSetupDialogPort.h"

#include <QString>
#include <optional>

namespace vuzuda::core {
class IniFile;
}

namespace vuzuda::printing {

enum class PrinterRole { Label, Other };

class PrinterSelection {
public:
    static const QString kSection;        // "Tiskarna"
    static const QString kMissingMessage; // the stop message of a print without an installed printer

    PrinterSelection(core::IniFile& ini, QString programFolder, const InstalledPrinters& printers,
                     PrinterSetupDialogPort& dialog);

    static QString keyOf(PrinterRole role);
    static QString setupFileOf(PrinterRole role);

    // Menu "Výběr tiskárny návěsek" / "Výběr tiskárny ostatní". A stored
    // printer that is no longer installed is forgotten and chosen anew.
    // False when the operator cancels.
    bool choose(PrinterRole role);

    // Before a label print: the dialog starts on the stored label printer (the
    // first installed one when it is gone) with "aktisk.set"; false when
    // cancelled. A newly chosen printer's setup is saved to "aktisk.set", the
    // same printer prints with the setup loaded from it. used receives the
    // setup to print with.
    bool confirmLabelPrinter(PrinterSetup* used = nullptr);

    // The setup kept for the role when it was made for printer (a setup of another printer
    // does not apply), else nullopt.
    std::optional<PrinterSetup> setupFor(PrinterRole role, const QString& printer) const;

    // The setup a label job on printer goes with: the one confirmed before this print when it
    // is for that printer, else the one kept for the label printer.
    std::optional<PrinterSetup> labelJobSetup(const std::optional<PrinterSetup>& confirmed,
                                              const QString& printer) const;

    // The stored name of the role when such a printer is installed, else empty.
    QString installedPrinter(PrinterRole role) const;

private:
    QString setupPath(const QString& file) const;

    core::IniFile& m_ini;
    QString m_folder;
    const InstalledPrinters& m_printers;
    PrinterSetupDialogPort& m_dialog;
};

} // namespace vuzuda::printing
