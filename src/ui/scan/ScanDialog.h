#pragma once
// The scan dialog (Tsken, "Skenovat novou návěsku"): scans a paper label into "_str.bmp"
// of the program folder, shows it, and lets the operator choose the scanner. Each scan runs
// on a thread of its own behind a small window with a cancel button, so a slow scanner
// never stops the window's painting. "převzít" closes with Accepted once a scan arrived.

#include "platform/Scanner.h"

#include <QDialog>

class QPushButton;

namespace vuzuda::core {
class Operator;
}

namespace vuzuda::ui::scan {

class ScanDialog : public QDialog {
    Q_OBJECT
public:
    // The chosen scanner, in the local settings file; empty: the first scanner found.
    static inline const QString kSection = QStringLiteral("Skener");
    static inline const QString kDeviceKey = QStringLiteral("Zarizeni");

    ScanDialog(core::Operator& op, const QString& folder, const QString& localIni, QWidget* parent = nullptr);
    ~ScanDialog() override;

    QString scanFile() const; // "_str.bmp" of the program folder

    void scanNew();       // "skenovat novou návěsku"
    void showScan();      // "náhled"
    void chooseScanner(); // "scanner"

    void done(int result) override;

private:
    // Runs work off this thread behind the waiting window; cancellable scans stop the device.
    platform::Scanner::Result offThread(const QString& text, bool cancellable,
                                        const std::function<platform::Scanner::Result()>& work);
    // The kit's own errors get their box, as the TWAIN kit showed them.
    void tellScannerError(const platform::Scanner::Result& r);
    void setScanned(bool scanned);

    core::Operator& m_op;
    QString m_folder;
    QString m_ini;
    platform::Scanner m_scanner;
    QPushButton* m_scan = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_take = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace vuzuda::ui::scan
