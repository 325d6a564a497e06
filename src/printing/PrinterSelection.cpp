/*
 * Keeps which installed printer serves the label role and which the other role, storing the chosen
 * name in the INI section and the dialog's setup in a setup file of the program folder. choose and
 * confirmLabelPrinter open the dialog through the port and persist its result. setupFor,
 * labelJobSetup and installedPrinter only read, and they accept a stored name or setup only when
 * it matches the printer in question exactly.
 */
#include "printing/PrinterSelection.h"

#include "core/IniFile.h"

#include <QDir>

namespace vuzuda::printing {

const QString PrinterSelection::kSection = QStringLiteral("Tiskarna");
const QString PrinterSelection::kMissingMessage =
    QStringLiteral("Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!");

PrinterSelection::PrinterSelection(core::IniFile& ini, QString programFolder,
                                   const InstalledPrinters& printers, PrinterSetupDialogPort& dialog)
    : m_ini(ini), m_folder(std::move(programFolder)), m_printers(printers), m_dialog(dialog) {}

QString PrinterSelection::keyOf(PrinterRole role) {
    return role == PrinterRole::Label ? QStringLiteral("Tiskarna2") : QStringLiteral("Tiskarna");
}

QString PrinterSelection::setupFileOf(PrinterRole role) {
    return role == PrinterRole::Label ? QStringLiteral("aktisk2.set") : QStringLiteral("aktisk.set");
}

QString PrinterSelection::setupPath(const QString& file) const {
    return QDir(m_folder).filePath(file);
}

std::optional<PrinterSetup> PrinterSelection::setupFor(PrinterRole role, const QString& printer) const {
    auto setup = PrinterSetup::readFile(setupPath(setupFileOf(role)));
    // There is no setup when the file is missing or unreadable, when no printer is given, or when
    // the file was saved for a different printer name.
    if (!setup || printer.isEmpty() || setup->printerName != printer)
        return std::nullopt;
    return setup;
}

std::optional<PrinterSetup> PrinterSelection::labelJobSetup(const std::optional<PrinterSetup>& confirmed,
                                                            const QString& printer) const {
    if (confirmed && confirmed->printerName == printer)
        return confirmed;
    return setupFor(PrinterRole::Label, printer);
}

QString PrinterSelection::installedPrinter(PrinterRole role) const {
    const QString name = m_ini.read(kSection, keyOf(role));
    // A stored name that has no exact match among the installed printers yields an empty string.
    return InstalledPrinters::findExact(m_printers.names(), name) >= 0 ? name : QString();
}

bool PrinterSelection::choose(PrinterRole role) {
    const QString key = keyOf(role);
    const QString file = setupPath(setupFileOf(role));
    const QStringList installed = m_printers.names();
    QString stored = m_ini.read(kSection, key);
    if (!stored.isEmpty() && InstalledPrinters::findExact(installed, stored) < 0) {
        // Gone from this computer: forget it and choose as if none was set.
        m_ini.write(kSection, key, QString());
        stored.clear();
    }
    PrinterSetup start = PrinterSetup::readFile(file).value_or(PrinterSetup());
    // The start printer is the stored one if still installed, else the file's printer if
    // installed, else empty.
    if (!stored.isEmpty())
        start.printerName = stored;
    else if (InstalledPrinters::findExact(installed, start.printerName) < 0)
        start.printerName.clear(); // the dialog starts on the default printer
    const auto chosen = m_dialog.show(start);
    if (!chosen)
        return false;
    // On cancel nothing is written; otherwise both the setup file and the INI name are replaced.
    chosen->writeFile(file);
    m_ini.write(kSection, key, chosen->printerName);
    return true;
}

bool PrinterSelection::confirmLabelPrinter(PrinterSetup* used) {
    const QString key = keyOf(PrinterRole::Label);
    // The confirmation uses aktisk.set, not the label role's aktisk2.set.
    const QString file = setupPath(QStringLiteral("aktisk.set"));
    const QStringList installed = m_printers.names();
    const QString stored = m_ini.read(kSection, key);
    const int found = InstalledPrinters::findExact(installed, stored);
    const auto saved = PrinterSetup::readFile(file);
    PrinterSetup start = saved.value_or(PrinterSetup());
    // The installed list's own entry is used when the stored label printer is found, else the
    // first installed printer, else empty.
    start.printerName = found >= 0 ? installed[found] : (installed.isEmpty() ? QString() : installed.first());
    const auto chosen = m_dialog.show(start);
    if (!chosen)
        return false;
    PrinterSetup result = *chosen;
    // A changed printer saves the dialog's setup. The same printer prints with the saved
    // aktisk.set setup, dropping dialog changes other than the name, or with the dialog's setup
    // when no file exists.
    if (chosen->printerName != stored) {
        chosen->writeFile(file);
    } else if (saved) {
        result = *saved;
        result.printerName = chosen->printerName;
    }
    // The INI name is written even when it is unchanged.
    m_ini.write(kSection, key, chosen->printerName);
    if (used)
        *used = result;
    return true;
}

} // namespace vuzuda::printing
