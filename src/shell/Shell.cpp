/*
 * Keeps one map from command to handler and runs every command through run: the refusal table
 * first, then the handler, with a CommandError shown as an error. The module's own handlers cover
 * settings, quitting, help and service mode. The lambdas from ownCommands capture this, so they
 * are valid only while this Shell lives.
 */
#include "shell/Shell.h"

#include "core/CommandError.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "platform/Documents.h"
#include "shell/ClosingUpdate.h"
#include "shell/Refusals.h"
#include "shell/SettingsBackup.h"
#include "shell/ShellView.h"
#include "shell/StartupSequence.h"

#include <stdexcept>

namespace vuzuda::shell {

Shell::Shell(db::Session& session, ShellView& view) : m_session(session), m_view(view) {}

std::vector<std::pair<Command, Shell::Handler>> Shell::ownCommands() {
    return {
        {Command::AppSettings, [this] { openSettings(); }},
        {Command::MainQuit, [this] { quitFromMainMenu(); }},
        {Command::Quit, [this] { m_view.closeWindow(); }},
        {Command::HelpSummary, [this] { openHelp(kHelpSummary); }},
        {Command::HelpChanges, [this] { openHelp(kHelpChanges); }},
        {Command::ServiceHotKey, [this] { toggleServiceMode(); }},
    };
}

void Shell::setHandler(Command command, Handler handler) {
    // emplace leaves an existing entry in place and reports false, so a duplicate registration
    // becomes an exception that names the command's caption.
    if (!m_handlers.emplace(command, std::move(handler)).second)
        throw std::logic_error("Command registered twice: " + Commands::info(command).caption.toStdString());
}

bool Shell::hasHandler(Command command) const {
    return m_handlers.count(command) > 0;
}

bool Shell::run(Command command) {
    // The refusal check comes before the lookup, so a refused command shows its message even when
    // no handler is registered.
    if (Refusals::refuse(command, m_session.state.connection, m_session.op))
        return false;
    const auto it = m_handlers.find(command);
    if (it == m_handlers.end())
        return false;
    try {
        it->second();
        return true;
    } catch (const core::CommandError& e) {
        m_session.op.error(e.text());
        return false;
    }
}

bool Shell::runStartup() {
    // A new sequence is built on each call and reads m_hooks by reference, so the hooks must be
    // set before runStartup.
    return StartupSequence(m_session, m_view, m_hooks).run();
}

void Shell::versionTimerFired() {
    // On a DbError the start window is hidden before the error text is shown. The window is hidden
    // again after the try on both paths.
    try {
        if (m_hooks.versionCheck)
            m_hooks.versionCheck();
    } catch (const db::DbError& e) {
        m_view.hideStartWindow();
        m_session.op.error(e.text());
    }
    m_view.hideStartWindow();
}

void Shell::closing() {
    // An unset hook counts as a closed record set, so without that module nothing is written.
    if (!m_hooks.recordSetOpen || !m_hooks.recordSetOpen())
        return;
    // Closed with the connection (the settings' "uložit" closes it before the restart): the
    // update is skipped, as after "Hlavní" -> "Konec".
    if (!m_session.current().isOpen())
        return;
    try {
        // A DbError is shown and not rethrown, so closing returns normally.
        ClosingUpdate::writeApplicant(m_session.current(), m_session.settings,
                                      m_session.state.currentRecordId);
    } catch (const db::DbError& e) {
        m_session.op.error(e.text());
    }
}

void Shell::openSettings() {
    // Nothing typed is lost by the restart that confirming the dialog brings.
    if (m_hooks.postPendingEdits) {
        try {
            m_hooks.postPendingEdits();
        } catch (const db::DbError& e) {
            m_session.op.error(e.text());
            // When storing the pending edits fails, the dialog does not open, so no restart can
            // discard them.
            return;
        }
    }
    SettingsBackup backup(m_session.localIni());
    backup.save();
    if (m_view.showSettingsDialog()) {
        // The copy stays; the next start works with the confirmed settings.
        m_view.restartAfterClose(m_session.state.switches);
        m_view.closeWindow();
        return;
    }
    // Cancelled: the settings file goes back to its state before the dialog, and the monthly list
    // control's enabled state is set again from the connection state.
    backup.restore();
    m_view.setControlEnabled(Commands::info(Command::MonthlyList).control,
                             Refusals::monthlyListEnabled(m_session.state.connection));
}

void Shell::quitFromMainMenu() {
    // With the record result set closed first, the closing update does not run.
    if (m_hooks.closeRecordSet)
        m_hooks.closeRecordSet();
    m_session.main.close();
    // closeWindow comes last, so closing() runs after the record set and the main connection were
    // closed here.
    m_view.closeWindow();
}

void Shell::toggleServiceMode() {
    m_session.state.serviceMode = !m_session.state.serviceMode;
    m_view.serviceModeChanged(m_session.state.serviceMode);
}

void Shell::openHelp(const char* file) {
    platform::Documents::open(m_session.path(QString::fromLatin1(file)));
}

} // namespace vuzuda::shell
