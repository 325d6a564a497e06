/*
 * Joins the label records, the label editor, the preview pane, the template catalogue, printing
 * and the register window to one main window. The constructor builds the editor and the preview
 * widget and fills the records module's hooks. It then gives the shell its start-up hooks and
 * every command its handler. Most handlers share the one report `m_report` and the flag
 * `m_previewDone`. The flag turns true only when a preview is actually shown and false whenever
 * the preview is cleared or the record was edited; scanning a new template refuses to start
 * without it, and printing reads it through a hook.
 */
#include "Modules.h"

#include "core/ColumnValue.h"
#include "core/CommandError.h"
#include "core/IniFile.h"
#include "offline/OfflineUpload.h"
#include "offline/ReplicaRefresh.h"
#include "platform/PrintQueue.h"
#include "printing/MixturePercentages.h"
#include "printing/NonOfficialPart.h"
#include "printing/PrintJob.h"
#include "records/LabelTexts.h"
#include "shell/Shell.h"
#include "shell/Titles.h"
#include "templates/Reset.h"
#include "ui/liquidation/LiquidationCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/print/NonOfficialDialog.h"
#include "ui/print/PrintSettingsDialog.h"
#include "ui/records/LabelEditor.h"
#include "ui/records/LabelPage.h"
#include "ui/records/LongMixtureDialog.h"
#include "ui/register/ListPreview.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterWindow.h"
#include "ui/report/PreviewWindow.h"
#include "ui/report/ReportDesigner.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/ReportPrinter.h"
#include "ui/scan/ScanDialog.h"
#include "ui/templates/TemplateList.h"
#include "update/VersionCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace vuzuda::app {

using shell::Command;

// The initializer list relies on the header's member order: `m_s` comes before `m_records` and
// `m_catalogue`, and `m_printers` comes before `m_preview`. The window is the Qt parent, so this
// object is deleted with it.
Modules::Modules(ui::MainWindow& window)
    : QObject(&window), m_w(window), m_s(window.session()), m_records(m_s), m_catalogue(m_s),
      m_setupDialog(&window), m_preview(m_s, m_catalogue, m_printers) {
    m_editor = new ui::records::LabelEditor(m_records, m_w.labelTabs(), this);
    // Each time the editor builds a tab page, the window applies its control states again, so
    // controls on the new page get them too.
    connect(m_editor, &ui::records::LabelEditor::pageBuilt, &m_w, &ui::MainWindow::applyControlStates);

    // The layout has no margins, so the preview widget fills the whole pane.
    auto* paneLayout = new QVBoxLayout(m_w.previewPane());
    paneLayout->setContentsMargins(0, 0, 0, 0);
    m_previewWidget = new ui::ReportPreview(m_w.previewPane());
    paneLayout->addWidget(m_previewWidget);
    // Before a preview runs, the record's texts are written through the records module.
    m_preview.writeTexts = [this] { m_records.writeTexts(); };

    // These hooks let the records module reach the window and the preview without knowing them;
    // each lambda captures only `this`.
    records::RecordHooks& rh = m_records.hooks();
    rh.preview = [this] { preview(); };
    rh.printTracking = [this](const QString& t) { m_catalogue.printTrackingCheck(t); };
    // Hiding the template list also clears the preview, which sets `m_previewDone` back to false.
    rh.hideTemplateList = [this] {
        m_w.showTemplateList(false);
        clearPreview();
    };
    rh.nonOfficialButton = [this](bool visible) {
        // The window may have no button for this command; then nothing happens.
        if (QAbstractButton* b = m_w.button(Command::PrintNonOfficial))
            b->setVisible(visible);
    };
    // The long mixture text lives in the memo of the preview's value edit dialog.
    rh.clearLongMixtureText = [this] { m_previewWidget->valueEditor()->setText({}); };
    rh.setLongMixtureText = [this](const QString& text) { m_previewWidget->valueEditor()->setText(text); };
    // The title is rebuilt from the version text, the applicant's name and registration number,
    // and the connection state.
    rh.applicantChanged = [this] {
        m_w.setTitle(shell::Titles::mainTitle(shell::Titles::versionText(), m_s.settings.applicantName(),
                                              m_s.settings.applicantRegNumber(), m_s.state.connection));
    };
    attachHooks();
    attachCommands();
}

Modules::~Modules() = default;

// The current label type of the window, used as the key prefix for catalogue templates.
QString Modules::typ() const {
    return m_w.currentLabelType();
}

qint64 Modules::recordId() {
    // An empty or non-numeric id converts to 0, which `preview()` treats as "no record".
    return m_records.lifecycle().currentId().toLongLong();
}

void Modules::attachHooks() {
    shell::Hooks& h = m_w.shell().hooks();
    h.closeRecordSet = [this] { m_records.closeRecordSet(); };
    h.recordSetOpen = [this] { return m_records.recordSetOpen(); };
    h.postPendingEdits = [this] { m_records.lifecycle().postPending(); };
    h.importTemplates = [this] { m_catalogue.importPreDatabase(); };
    h.rebuildTemplateCache = [this] { m_catalogue.rebuildCache(); };
    h.refreshThumbnails = [this] { m_catalogue.refreshThumbnails(); };
    h.selectRecord = [this] { m_editor->startupSelect(); };
    h.showSelectedRecord = [this] { m_editor->startupShow(); };
    h.preview = [this] { preview(); };
    h.showTemplateTitle = [this] {
        showTitle();
        m_catalogue.printTrackingCheck(typ());
    };
    h.retireAndImportTemplates = [this] {
        m_catalogue.withdrawRetired();
        m_catalogue.importUpdates();
    };
    // The start window is hidden through the callback passed to the refresh.
    h.refreshReplica = [this] { offline::ReplicaRefresh(m_s).atStart([this] { m_w.hideStartWindow(); }); };
    h.uploadOfflinePrints = [this] { offline::OfflineUpload(m_s).run(); };
    // At start-up the version check runs silently; the menu command passes false.
    h.versionCheck = [this] { versionCheck(true); };
}

// Every command of the program gets its handler here, once.
void Modules::attachCommands() {
    // The shell's own commands are registered first, then the module commands below.
    const auto on = [this](Command c, std::function<void()> f) { m_w.setCommandHandler(c, std::move(f)); };
    for (auto& [command, handler] : m_w.shell().ownCommands())
        on(command, std::move(handler));
    // Each tab command opens the editor on its label type name.
    on(Command::SeedTab, [this] { m_editor->showType(QStringLiteral("osivo")); });
    on(Command::PotatoTab, [this] { m_editor->showType(QStringLiteral("brambory")); });
    on(Command::MixtureTab, [this] { m_editor->showType(QStringLiteral("smes")); });
    on(Command::NewRecord, [this] { m_records.lifecycle().newLabel(); });
    on(Command::ClearForm, [this] { m_records.lifecycle().clearForm(); });
    on(Command::NewFromLastPrinted, [this] { m_records.printedCopy().fromLast(); });
    on(Command::NewFromChosenPrinted, [this] { m_records.printedCopy().fromChosen(); });
    using Lookup = records::LotLookups::Lookup;
    // The table is static so the editor's lookup signal handler below can read it without
    // capturing it.
    static const std::pair<Command, Lookup> lookups[] = {
        {Command::LookupSeedLotPP, Lookup::SeedPp},
        {Command::LookupSeedLotSK, Lookup::SeedSk},
        {Command::LookupPotatoLot, Lookup::Potato},
        {Command::LookupMixtureLot, Lookup::Mixture},
    };
    for (const auto& [command, lookup] : lookups)
        on(command, [this, lookup = lookup] { m_records.lookups().lookUp(lookup); });
    on(Command::SecondTreatment, [this] { m_records.lookups().fillSubstances(); });
    // The editor's buttons: the lookups and the substance filler through the shell's refusals;
    // the mixture picker goes on offline by itself, without the list of batches.
    connect(m_editor, &ui::records::LabelEditor::lotLookupRequested, this, [this](Lookup lookup) {
        // The lookup is mapped back to its command by a search of the four entries; a lookup with
        // no entry runs nothing.
        for (const auto& [command, l] : lookups)
            if (l == lookup)
                m_w.shell().run(command);
    });
    connect(m_editor, &ui::records::LabelEditor::secondTreatmentRequested, this,
            [this] { m_w.shell().run(Command::SecondTreatment); });
    connect(m_editor, &ui::records::LabelEditor::mixturePickRequested, this,
            [this] { runRecordCommand([this] { m_records.mixture().pickMixture(); }); });
    connect(m_editor, &ui::records::LabelEditor::componentPickRequested, this,
            [this](int row) { runRecordCommand([this, row] { m_records.mixture().pickComponent(row); }); });
    using Kind = records::LabelTexts::Kind;
    const std::pair<Command, Kind> texts[] = {
        {Command::TextNoPackaging, Kind::NoPackaging},
        {Command::TextDangerousPackaging, Kind::Dangerous},
        {Command::TextSafePackaging, Kind::Safe},
        {Command::TextReturnablePackaging, Kind::Returnable},
        {Command::TextGmo, Kind::Gmo},
        {Command::TextOther, Kind::Other},
    };
    for (const auto& [command, kind] : texts)
        on(command, [this, kind = kind] { m_records.editText(kind); });
    on(Command::Preview, [this] { preview(); });
    on(Command::ChooseTemplate, [this] { showCatalogue(); });
    on(Command::ActivateTemplate, [this] { activateSelected(); });
    // Adding and removing both toggle; the list's menu shows only the one that applies.
    on(Command::AddToMyTemplates, [this] { toggleMine(); });
    on(Command::RemoveFromMyTemplates, [this] { toggleMine(); });
    on(Command::RenameTemplate, [this] { rename(); });
    on(Command::CloneTemplate, [this] { clone(); });
    // A new template and a scanned template take the same path.
    on(Command::NewTemplate, [this] { newFromScan(); });
    on(Command::ScanTemplate, [this] { newFromScan(); });
    on(Command::ResetTemplatesAndPrinters, [this] { resetTemplates(); });
    on(Command::Print, [this] { print(); });
    on(Command::PrintNonOfficial, [this] { printNonOfficial(); });
    on(Command::LabelPrinter, [this] { choosePrinter(printing::PrinterRole::Label); });
    on(Command::OtherPrinter, [this] { choosePrinter(printing::PrinterRole::Other); });
    on(Command::Register, [this] { showRegister(); });
    on(Command::ReplicaRefresh, [this] { offline::ReplicaRefresh(m_s).fromMenu(); });
    on(Command::VersionCheck, [this] { versionCheck(false); });
    on(Command::MonthlyList, [this] { ui::liquidation::LiquidationCommands::monthlyList(m_s); });
    on(Command::FilterMyTemplates, [this] {
        // The filter re-lists only while the template list is on screen.
        if (m_w.templateListShown())
            showCatalogue();
    });

    // The first item of the list's menu adds or removes, as the template is mine or not.
    connect(m_w.templateListMenu(), &QMenu::aboutToShow, this, [this] {
        const QListWidgetItem* item = m_w.templateList()->currentItem();
        // The "mine" key is the label type followed by the template number, e.g. type `osivo` with
        // number 3 gives `osivo3`.
        const bool mine = item && m_catalogue.isMine(typ() + QString::number(selectedNumber()));
        if (QAction* a = m_w.action(Command::AddToMyTemplates))
            a->setVisible(item && !mine);
        if (QAction* a = m_w.action(Command::RemoveFromMyTemplates))
            a->setVisible(item && mine);
    });
}

void Modules::runRecordCommand(const std::function<void()>& command) {
    // The command runs inside `core::runReportingErrors` with the session's operator, which
    // reports what the command raises.
    core::runReportingErrors(m_s.op, command);
}

QString Modules::longMixtureDialogText() const {
    // A tab never shown has no dialog, and so no text.
    for (const ui::records::LabelPage* page : m_editor->builtPages())
        if (page->longMixtureDialog())
            return page->longMixtureDialog()->text();
    // When several built pages have a dialog, the first one's text is returned; with none, an
    // empty string.
    return QString();
}

void Modules::showRegister() {
    // The register window is made only once, so its commands are attached only once; it stays a
    // child of the main window.
    if (!m_register) {
        m_register = new ui::reg::RegisterWindow(m_s, m_printers, &m_w);
        attachRegisterCommands();
    }
    m_register->run();
}

// The register window's liquidation commands and the finalization order of its current line.
void Modules::attachRegisterCommands() {
    using RegisterCommand = ui::reg::RegisterWindow::Command;
    using ui::liquidation::LiquidationCommands;
    ui::reg::RegisterWindow* w = m_register;
    // The liquidation commands reload the register grid through this callback after they change
    // data.
    const auto reload = [w] { w->reload(); };
    w->setCommand(RegisterCommand::Liquidation,
                  [this, w, reload] { LiquidationCommands::recordLiquidation(m_s, w, reload); });
    w->setCommand(RegisterCommand::GenerateLiquidation,
                  [this, w, reload] { LiquidationCommands::generateLiquidation(m_s, w, reload); });
    w->setCommand(RegisterCommand::Finalization, [this, w] {
        const int row = w->grid()->currentIndex().row();
        // With no current line the row is -1 and nothing is ordered.
        if (row < 0)
            return;
        report::Report order;
        // The order is built for the print time taken from the `tisk` column of the current line,
        // and the prepared report is shown modally in a list preview.
        LiquidationCommands::finalizationOrder(
            m_s, order, core::ColumnValue::dateTime(w->model()->value(row, QStringLiteral("tisk"))),
            [w](report::Report& prepared) { ui::reg::ListPreview(prepared, w).exec(); });
    });
}

void Modules::clearPreview() {
    m_previewWidget->clear();
    // Whatever was previewed is no longer valid for printing or scanning.
    m_previewDone = false;
}

void Modules::showTitle() {
    m_w.templateTitle()->show();
    m_w.templateTitle()->setText(m_catalogue.activeTitle(typ()));
}

void Modules::preview() {
    // Without a stored record (id 0 or less) there is nothing to preview.
    const qint64 id = recordId();
    if (id <= 0)
        return;
    // This check must come before `postPending`, which stores the edits; an edited record
    // invalidates the earlier preview.
    if (m_records.lifecycle().record().modified())
        m_previewDone = false;
    m_records.lifecycle().postPending();
    m_w.showTemplateList(false);
    // The preview is told whether the start window still exists, and is given the long mixture
    // text from the value editor.
    m_preview.startWindowShown = m_w.startWindow() != nullptr;
    m_preview.longMixtureText = m_previewWidget->valueEditor()->text();
    templates::Preview::Outcome outcome = m_preview.run(m_report, typ(), id);
    // When the template needs designing, the designer runs modally; if the designed template is
    // then stored, the result counts as shown.
    if (outcome == templates::Preview::Outcome::Design) {
        ui::ReportDesigner designer(m_report, m_s.op, &m_w);
        designer.exec();
        if (m_preview.saveDesigned(m_report, typ(), id))
            outcome = templates::Preview::Outcome::Shown;
    }
    // Only a shown preview sets the flag; any other outcome leaves it as it was.
    if (outcome == templates::Preview::Outcome::Shown) {
        m_previewWidget->setPrepared(&m_report.prepared());
        m_previewDone = true;
    }
    // The active template's title is shown whatever the outcome.
    showTitle();
}

void Modules::showCatalogue() {
    // Listing the catalogue clears the preview and hides the template title.
    clearPreview();
    m_w.templateTitle()->clear();
    m_w.templateTitle()->hide();
    const QAction* filter = m_w.action(Command::FilterMyTemplates);
    // Without the filter action the list is unfiltered.
    const QList<templates::Catalogue::Item> items = m_catalogue.list(typ(), filter && filter->isChecked());
    m_w.templateList()->showItems(items, QImage(m_s.path(QStringLiteral("moje.bmp"))));
    m_w.showTemplateList(true);
    // Preview and print are enabled only when the list has at least one template.
    for (Command c : {Command::Preview, Command::Print})
        if (QAbstractButton* b = m_w.button(c))
            b->setEnabled(!items.isEmpty());
}

int Modules::selectedNumber() const {
    return m_w.templateList()->selectedNumber();
}

void Modules::activateSelected() {
    if (!m_w.templateList()->currentItem())
        return;
    // If activation fails, the list stays on screen and nothing is previewed.
    if (!m_catalogue.activate(typ(), selectedNumber()))
        return;
    m_w.showTemplateList(false);
    showTitle();
    preview();
}

void Modules::toggleMine() {
    if (!m_w.templateList()->currentItem())
        return;
    // The list is rebuilt only when the toggle succeeds, so the "mine" mark updates.
    if (m_catalogue.toggleMine(typ(), typ() + QString::number(selectedNumber())))
        showCatalogue();
}

void Modules::rename() {
    if (!m_w.templateList()->currentItem())
        return;
    if (m_preview.rename(typ(), selectedNumber()))
        showCatalogue();
}

void Modules::clone() {
    // The current record is previewed first, so `m_report` holds the template to clone; with no
    // outcome the catalogue is shown again.
    m_w.showTemplateList(false);
    preview();
    const auto outcome = m_preview.clone(m_report, typ(), recordId());
    if (!outcome) {
        showCatalogue();
        return;
    }
    showOutcome(*outcome);
}

void Modules::newFromScan() {
    // A scan needs a shown preview of the sample label first.
    if (!m_previewDone) {
        m_s.op.message(QStringLiteral("Pozor - nutné načíst vzorovou návěsku! (náhled)"), core::Icon::Stop);
        return;
    }
    // No scan for a template that could not be stored.
    if (!m_preview.freeNumber(typ())) {
        m_s.op.message(QStringLiteral("Není volné číslo nového vzoru (1 - 50)!"), core::Icon::Stop);
        return;
    }
    m_w.showTemplateList(false);
    QString scan;
    {
        ui::scan::ScanDialog dialog(m_s.op, m_s.folder, m_s.localIni(), &m_w);
        if (dialog.exec() != QDialog::Accepted)
            return;
        scan = dialog.scanFile();
    }
    const auto outcome = m_preview.fromScan(m_report, typ(), recordId(), scan);
    if (!outcome)
        return;
    showOutcome(*outcome);
}

// Any outcome other than Design or Shown leaves the preview as it is.
void Modules::showOutcome(templates::Preview::Outcome outcome) {
    if (outcome == templates::Preview::Outcome::Design) {
        ui::ReportDesigner designer(m_report, m_s.op, &m_w);
        designer.exec();
    } else if (outcome == templates::Preview::Outcome::Shown) {
        m_previewWidget->setPrepared(&m_report.prepared());
        m_previewDone = true;
    }
}

void Modules::versionCheck(bool silent) {
    update::VersionCheck::Setup setup;
    setup.folder = m_s.folder;
    // The shared settings file is looked up one folder above the program folder.
    setup.sharedIni = m_s.path(QStringLiteral("../zelvor05.ini"));
    setup.localIni = m_s.localIni();
    setup.programFile = QCoreApplication::applicationFilePath();
    // The check can hide the start window and end the program through these callbacks.
    setup.hideStartWindow = [this] { m_w.hideStartWindow(); };
    setup.endProgram = [this] { m_w.closeWindow(); };
    update::VersionCheck(setup, m_s.op).run(silent);
}

void Modules::resetTemplates() {
    if (!templates::Reset::run(m_s))
        return;
    // After a successful reset the program is set to restart with the same switches, and the
    // window closes.
    m_w.restartAfterClose(m_s.state.switches);
    m_w.closeWindow();
}

void Modules::choosePrinter(printing::PrinterRole role) {
    // Each choice reads the local settings file anew.
    core::IniFile ini(m_s.localIni());
    printing::PrinterSelection selection(ini, m_s.folder, m_printers, m_setupDialog);
    selection.choose(role);
}

void Modules::print() {
    db::RecordSet& rec = m_records.lifecycle().record();
    // Without an open, non-empty record there is nothing to print.
    if (!rec.isOpen() || rec.isEmpty())
        return;
    printing::PrintJob::Hooks h;
    h.storeEdits = [this] {
        // An edit of the record or of its components invalidates the preview before the edits are
        // stored.
        if (m_records.lifecycle().record().modified() || m_records.lifecycle().components().modified())
            m_previewDone = false;
        m_records.lifecycle().postPending();
    };
    h.mixtureCheck = [this](QString* longText) {
        return printing::MixturePercentages::checkBeforePrint(m_s, m_report, m_records.lifecycle().record(),
                                                              recordId(), longText);
    };
    h.writeTexts = [this] { m_records.writeTexts(); };
    h.previewDone = [this] { return m_previewDone; };
    h.templateDesignation = [this] { return m_catalogue.activeDesignation(typ()); };
    // Activating a template lists the catalogue and selects the number; it returns false when that
    // number is not listed, and otherwise activates and previews it.
    h.activateTemplate = [this](int number) {
        showCatalogue();
        if (!m_w.templateList()->selectNumber(number))
            return false;
        activateSelected();
        return true;
    };
    const QAction* untracked = m_w.action(Command::NoPrintWithoutOwnNumbers);
    // A missing action counts as unchecked.
    h.dontStoreUntracked = [untracked] { return untracked && untracked->isChecked(); };
    h.printSettings = [this, untracked]() -> std::optional<printing::PrintJob::Batch> {
        ui::print::PrintSettingsDialog::Context ctx;
        ctx.recordId = recordId();
        ctx.species = m_records.lifecycle().species();
        ctx.templateHeading = m_w.templateTitle()->text();
        ctx.dontStoreUntracked = untracked && untracked->isChecked();
        // The dialog may set the plant passport flag through this pointer; it is reset after each
        // print.
        ctx.plantPassport = &m_plantPassport;
        // The label printer confirmed here is kept in `m_labelSetup` for the output hook below.
        ctx.confirmPrinter = [this] {
            core::IniFile ini(m_s.localIni());
            printing::PrinterSelection selection(ini, m_s.folder, m_printers, m_setupDialog);
            printing::PrinterSetup used;
            if (!selection.confirmLabelPrinter(&used))
                return false;
            m_labelSetup = used;
            return true;
        };
        ui::print::PrintSettingsDialog dialog(m_s, ctx, &m_w);
        return dialog.run();
    };
    h.refreshThumbnail = [this](const QString& designation) {
        const QImage shot = m_previewWidget->shownPages();
        // A thumbnail is stored only when the preview shows an image.
        if (!shot.isNull())
            m_catalogue.storeThumbnail(designation, shot);
    };
    h.output = [this](report::Report& rep, QString* error) {
        core::IniFile ini(m_s.localIni());
        // With no job setup, `nullptr` is passed and the report prints without one.
        const auto setup = printing::PrinterSelection(ini, m_s.folder, m_printers, m_setupDialog)
                               .labelJobSetup(m_labelSetup, rep.printerName());
        return ui::ReportPrinter::prepareAndPrint(rep, error, setup ? &*setup : nullptr);
    };
    h.sendRaw = [](const QString& queue, const QByteArray& bytes, QString* error) {
        // A raw job counts as sent only when the queue's result is positive.
        return platform::PrintQueue::submitRaw(queue, bytes, QStringLiteral("Doridiz"), error) > 0;
    };
    h.clearForm = [this] { m_records.lifecycle().clearForm(); };
    h.editedLongText = [this] { return m_previewWidget->valueEditor()->text(); };
    h.longMixtureDialogText = [this] { return longMixtureDialogText(); };
    h.clearLongText = [this] { m_previewWidget->valueEditor()->setText({}); };

    printing::PrintJob::Record r{recordId(), typ(), rec.text(QStringLiteral("druh1")),
                                 rec.text(QStringLiteral("partie"))};
    printing::PrintJob job(m_s, m_printers, h);
    // This reset runs before the job, so a printer confirmed during an earlier print is never
    // reused.
    m_labelSetup.reset();
    job.run(r);
    m_plantPassport = false;
}

void Modules::printNonOfficial() {
    db::RecordSet& rec = m_records.lifecycle().record();
    if (!rec.isOpen() || rec.isEmpty())
        return;
    // Pending edits are stored before the non-official part reads the record.
    m_records.lifecycle().postPending();
    printing::NonOfficialPart::Hooks h;
    h.dialog = [this](const QString& text, bool backSide) {
        ui::print::NonOfficialDialog dialog(m_s.op, text, backSide, &m_w);
        return dialog.run();
    };
    h.hideStartWindow = [this] { m_w.hideStartWindow(); };
    h.preview = [this](report::Report& rep) {
        ui::PreviewWindow window(rep, m_s.op, QStringLiteral("Neúřední část"), &m_w);
        window.exec();
    };
    h.designer = [this](report::Report& rep) {
        ui::ReportDesigner designer(rep, m_s.op, &m_w);
        designer.exec();
    };
    // The part is built from the record's `moridlo1` and `moridlo2` fields.
    printing::NonOfficialPart(m_s, h).run(rec.text(QStringLiteral("moridlo1")),
                                          rec.text(QStringLiteral("moridlo2")));
}

} // namespace vuzuda::app
