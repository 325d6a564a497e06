#pragma once
// Joins the modules to the main window: the label editor in the left half, the
// preview and the template list in the right half, and a handler for every command
// whose module is built, plus the start-up hooks of the shell.

#include "printing/PrinterSelection.h"
#include "records/LabelRecords.h"
#include "report/Report.h"
#include "templates/Catalogue.h"
#include "templates/Preview.h"
#include "ui/printing/PrinterSetupDialog.h"
#include "ui/printing/QtInstalledPrinters.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace vuzuda::ui {
class MainWindow;
class ReportPreview;
namespace records {
class LabelEditor;
}
namespace reg {
class RegisterWindow;
}
} // namespace vuzuda::ui

namespace vuzuda::app {

class Modules : public QObject {
    Q_OBJECT
public:
    explicit Modules(ui::MainWindow& window);
    ~Modules() override;

    // The register window, made at its first opening (nullptr before).
    ui::reg::RegisterWindow* registerWindow() const { return m_register; }

private:
    void attachHooks();
    void attachCommands();
    QString typ() const;
    qint64 recordId();

    void preview();
    void clearPreview();
    void showCatalogue();
    void activateSelected();
    void toggleMine();
    void clone();
    // "nový vzor" and "skenovat návěsku": a new template from a scanned label.
    void newFromScan();
    // After clone or scan: the designer in service mode, else the prepared preview.
    void showOutcome(templates::Preview::Outcome outcome);
    void rename();
    void resetTemplates();
    void versionCheck(bool silent);
    void print();
    void printNonOfficial();
    void choosePrinter(printing::PrinterRole role);
    void showTitle();
    void showRegister();
    void attachRegisterCommands();
    int selectedNumber() const;
    // A command of the record editor outside the shell's table: its error in the error box.
    void runRecordCommand(const std::function<void()>& command);
    QString longMixtureDialogText() const;

    ui::MainWindow& m_w;
    db::Session& m_s;
    records::LabelRecords m_records;
    ui::records::LabelEditor* m_editor = nullptr;
    templates::Catalogue m_catalogue;
    ui::QtInstalledPrinters m_printers;
    ui::PrinterSetupDialog m_setupDialog;
    templates::Preview m_preview;
    report::Report m_report;
    ui::ReportPreview* m_previewWidget = nullptr;
    ui::reg::RegisterWindow* m_register = nullptr; // made at the first opening, kept for the run
    bool m_previewDone = false;
    bool m_plantPassport = false;
    std::optional<printing::PrinterSetup> m_labelSetup; // confirmed before the current print
};

} // namespace vuzuda::app
