/*
 * Runs the start-up steps in a fixed order inside one try block. The order is: font, template
 * order, offline control changes, the local SQLite database and its checks, then the shared
 * migration and replica check when online or the local data when not, then the current record,
 * title, previews and version timer. Hooks of other modules are called at their places and skipped
 * when unset. A CommandError stops the remaining steps, clears starting and shows its text.
 */
#include "shell/StartupSequence.h"

#include "core/CommandError.h"
#include "core/IniFile.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Session.h"
#include "shell/Command.h"
#include "shell/FontSetup.h"
#include "shell/Refusals.h"
#include "shell/ReplicaAge.h"
#include "shell/ShellView.h"
#include "shell/Titles.h"

#include <QDateTime>
#include <QFile>

namespace vuzuda::shell {

const QString StartupSequence::kFallbackMessage = QStringLiteral(
    "Problém s připojením k SQL serveru!\rPracujete v OFFLINE režimu.\rNěkteré funkce jsou omezeny!");
const QString StartupSequence::kOldReplicaMessage =
    QStringLiteral("Kontrola dat pro OFFLINE režim.\rLokální data starší než 30 dní!\rPro aktulizaci dat viz "
                   "nabídka SERVIS!");
const QString StartupSequence::kMarkerFile = QStringLiteral("posledni_offline.log");

namespace {
QString control(Command c) {
    return Commands::info(c).control;
}
} // namespace

// Built once, on the first call, into a function-local static list of 36 control names: the
// ReplicaRefresh control and 35 named controls.
const QStringList& StartupSequence::hiddenInOfflineMode() {
    static const QStringList names = [] {
        QStringList n{control(Command::ReplicaRefresh)};
        for (int b : {7, 8, 11, 12, 25})
            n << QStringLiteral("suiButton%1").arg(b);
        for (int b = 13; b <= 22; ++b)
            n << QStringLiteral("suiButton%1").arg(b);
        for (int b = 29; b <= 38; ++b)
            n << QStringLiteral("suiButton%1").arg(b);
        n << QStringLiteral("suiButton23") << QStringLiteral("suiButton24") << QStringLiteral("suiButton27")
          << QStringLiteral("suiButton39") << QStringLiteral("suiButton26") << QStringLiteral("suiCheckBox8")
          << QStringLiteral("suiRadioButton5") << QStringLiteral("suiRadioButton8")
          << QStringLiteral("Label51") << QStringLiteral("suiComboBox1");
        return n;
    }();
    return names;
}

// Five of these buttons are also in hiddenInOfflineMode. Here they are only disabled.
const QStringList& StartupSequence::disabledInFallback() {
    static const QStringList names{QStringLiteral("suiButton26"), QStringLiteral("suiButton23"),
                                   QStringLiteral("suiButton24"), QStringLiteral("suiButton27"),
                                   QStringLiteral("suiButton39"), control(Command::FilterMyTemplates)};
    return names;
}

StartupSequence::StartupSequence(db::Session& session, ShellView& view, const Hooks& hooks)
    : m_session(session), m_view(view), m_hooks(hooks) {}

bool StartupSequence::run() {
    try {
        runSteps();
        return true;
    } catch (const core::CommandError& e) {
        // The starting flag would keep silencing messages of later commands.
        m_session.state.starting = false;
        m_view.hideStartWindow();
        m_session.op.error(e.text());
        return false;
    }
}

void StartupSequence::call(const std::function<void()>& hook) const {
    if (hook)
        hook();
}

void StartupSequence::runSteps() {
    core::AppState& state = m_session.state;
    // starting stays true until the last steps of runSteps, or until run() clears it after an
    // error.
    state.starting = true;
    FontSetup::ensure(m_session.folder, m_session.localIni());
    call(m_hooks.loadTemplateOrder);
    if (state.offlineMode())
        offlineModeControls();
    if (state.fallbackOffline())
        fallbackStart();
    // The local database opens in every state, before the index check and the local checks that
    // work on it.
    openLocal();
    m_view.applyEditColours();
    call(m_hooks.closeRecordSet);
    db::Schema::ensureCenikcjIndex(m_session.local);
    // The migration comes before the replica check, and both run only online. The importTemplates
    // and rebuildTemplateCache hooks are called from inside the migration.
    if (state.online()) {
        sharedMigration();
        replicaCheck();
    }
    state.cancel = false;
    if (!state.online())
        offlineData();

    // The current record; the title comes between the type of the last print and the tab.
    call(m_hooks.selectRecord);
    ownApplicantAndTitle();
    call(m_hooks.showSelectedRecord);

    // Previewed once before and once after the start window shows the version check.
    call(m_hooks.preview);
    m_view.setControlEnabled(control(Command::MonthlyList), Refusals::monthlyListEnabled(state.connection));
    m_view.setStartStatus(QStringLiteral("Kontrola nové verze"));
    m_view.processEvents();
    call(m_hooks.preview);
    call(m_hooks.showTemplateTitle);
    // The shared catalogue is not reachable in the fallback state.
    if (state.online() || state.offlineMode())
        call(m_hooks.retireAndImportTemplates);
    // The timer starts while starting is still true. It fires 200 ms later through
    // Shell::versionTimerFired.
    m_view.startVersionTimer();
    state.starting = false;
    // The non-official print control is visible only online and with the "osivo" tab selected.
    m_view.setControlVisible(control(Command::PrintNonOfficial),
                             m_view.currentLabelType() == QLatin1String("osivo") && state.online());
}

void StartupSequence::offlineModeControls() {
    for (const QString& name : hiddenInOfflineMode())
        m_view.setControlVisible(name, false);
}

void StartupSequence::fallbackStart() {
    // The marker file records when this fallback start began. At a later online start replicaCheck
    // uploads the offline prints and deletes the marker.
    m_view.hideStartWindow();
    QFile marker(m_session.path(kMarkerFile));
    // When the marker cannot be opened, the time is not written and the start goes on. The text is
    // the time in yyyy-MM-dd hh:mm:ss followed by CR LF, in Latin-1.
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss\r\n")).toLatin1());
    m_session.op.message(kFallbackMessage, core::Icon::Information);
    for (const QString& name : disabledInFallback())
        m_view.setControlEnabled(name, false);
    m_view.removeTemplateListMenu();
}

void StartupSequence::openLocal() {
    QString error;
    // An already open local connection is kept. Otherwise the error text from openSqlite is thrown
    // as a DbError, which ends the sequence.
    if (!m_session.local.isOpen() &&
        !m_session.local.openSqlite(m_session.path(QStringLiteral("nnav.sqlite")), &error))
        throw db::DbError(error);
    db::Schema::localChecks(m_session.local);
}

void StartupSequence::sharedMigration() {
    db::Schema::Hooks hooks;
    hooks.importTemplates = m_hooks.importTemplates;
    hooks.rebuildCache = m_hooks.rebuildTemplateCache;
    db::Schema::migrateShared(m_session.main, m_session.folder, m_session.state.workstation, hooks);
}

void StartupSequence::replicaCheck() {
    const core::IniFile ini(m_session.localIni());
    const QString warn = Commands::checkKey(Command::WarnOldReplica);
    // The key is the WarnOldReplica control name followed by _Checked. It defaults to True when it
    // is missing, so a settings file without it still gets the check.
    if (ini.read(QStringLiteral("TForm1"), warn, QStringLiteral("True")) != QLatin1String("True"))
        return;
    const QString refreshed = ini.read(QStringLiteral("Offline"), QStringLiteral("Aktualizace"));
    // An empty date means the replica was never filled. It is refreshed instead, and both the age
    // warning and the offline-print upload are skipped.
    if (refreshed.isEmpty()) {
        call(m_hooks.refreshReplica);
        return;
    }
    if (ReplicaAge::isOld(refreshed, QDate::currentDate())) {
        m_view.hideStartWindow();
        m_session.op.message(kOldReplicaMessage, core::Icon::Information);
    }
    // The marker goes only once its prints were uploaded.
    const QString marker = m_session.path(kMarkerFile);
    // With no upload hook set, the marker file stays for a later start.
    if (QFile::exists(marker) && m_hooks.uploadOfflinePrints) {
        m_hooks.uploadOfflinePrints();
        QFile::remove(marker);
    }
}

void StartupSequence::offlineData() {
    call(m_hooks.useLocalConnection);
    const QString filter = control(Command::FilterMyTemplates);
    // The filter is disabled first and enabled again only in offline mode, so in the fallback
    // state it stays disabled.
    m_view.setControlEnabled(filter, false);
    if (m_session.state.offlineMode()) {
        m_view.setControlEnabled(filter, true);
        db::Schema::Hooks hooks;
        hooks.rebuildCache = m_hooks.rebuildTemplateCache;
        // The local fixes may call rebuildTemplateCache. The thumbnails are refreshed after them.
        db::Schema::offlineLocalFixes(m_session.local, hooks);
    }
    call(m_hooks.refreshThumbnails);
}

void StartupSequence::ownApplicantAndTitle() {
    db::Db& db = m_session.current();
    // Two chained lookups on the current connection: this workstation's row gives regcislo, and
    // the applicant row whose dodavatel3 equals it gives dodavatel1 as the own applicant name.
    const QString regNumber =
        db.query(QStringLiteral("select * from nnavesky_nast where pc = ?"), {m_session.state.workstation})
            .text(QStringLiteral("regcislo"));
    m_session.state.ownApplicantName =
        db.query(QStringLiteral("select * from nnavesky_dod where dodavatel3 = ?"), {regNumber})
            .text(QStringLiteral("dodavatel1"));
    // The title takes the applicant name and number from the settings, not the name looked up just
    // above.
    m_view.setTitle(Titles::mainTitle(Titles::versionText(), m_session.settings.applicantName(),
                                      m_session.settings.applicantRegNumber(), m_session.state.connection));
}

} // namespace vuzuda::shell
