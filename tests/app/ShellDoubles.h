/*
 * Provides test doubles for the shell that keep no widgets and record every request as a string in
 * one shared QStringList. RecordingView implements ShellView: it logs each call and exposes public
 * fields through which a test sets answers and reads back what was passed in. LoggingOperator logs
 * messages and errors into the same list before passing them to ScriptedOperator, which keeps its
 * own record. loggingHooks fills every start-up hook with a callback that logs its name. A test
 * can therefore check the whole interleaved order of view calls, operator messages and hooks with
 * a single list comparison. The list is held by reference and must outlive every double built on
 * it.
 */
#pragma once
// A main window without widgets for the shell logic: it records what it is asked to
// do, in order, into one log that the logging operator and the hooks share.

#include "ScriptedOperator.h"
#include "shell/Hooks.h"
#include "shell/ShellView.h"

#include <QStringList>
#include <functional>

namespace vuzuda::test {

class RecordingView : public shell::ShellView {
public:
    // This stores a reference, not a copy, so entries appear in the caller's list.
    explicit RecordingView(QStringList& log) : m_log(log) {}

    QString title;
    // This is the value currentLabelType returns, and a test may change it before running the
    // shell.
    QString labelType = QStringLiteral("osivo");
    // This is what showSettingsDialog returns, with true standing for a confirmed dialog.
    bool settingsAnswer = false;
    // This runs inside showSettingsDialog, between logging the call and returning the answer. It
    // lets a test touch files while the dialog counts as open.
    std::function<void()> whileSettingsOpen;
    QStringList restartArguments;

    void hideStartWindow() override { m_log << QStringLiteral("hideStart"); }
    void setStartStatus(const QString& text) override { m_log << QStringLiteral("status:") + text; }
    void processEvents() override { m_log << QStringLiteral("processEvents"); }
    void setControlVisible(const QString& name, bool visible) override {
        // The flag is logged as 0 or 1, as in "enabled:Name=1".
        m_log << QStringLiteral("visible:%1=%2").arg(name).arg(int(visible));
    }
    void setControlEnabled(const QString& name, bool enabled) override {
        m_log << QStringLiteral("enabled:%1=%2").arg(name).arg(int(enabled));
    }
    void removeTemplateListMenu() override { m_log << QStringLiteral("removeListMenu"); }
    void applyEditColours() override { m_log << QStringLiteral("colours"); }
    void setTitle(const QString& t) override {
        // The title text itself is kept in the field rather than in the log, because the log
        // records only that a title was set.
        title = t;
        m_log << QStringLiteral("title");
    }
    QString currentLabelType() const override { return labelType; }
    void startVersionTimer() override { m_log << QStringLiteral("versionTimer"); }
    void serviceModeChanged(bool on) override { m_log << QStringLiteral("serviceMode=%1").arg(int(on)); }
    bool showSettingsDialog() override {
        m_log << QStringLiteral("settingsDialog");
        if (whileSettingsOpen)
            whileSettingsOpen();
        return settingsAnswer;
    }
    void restartAfterClose(const QStringList& arguments) override {
        // The arguments are kept so a test can compare them, and only "restart" goes into the log.
        restartArguments = arguments;
        m_log << QStringLiteral("restart");
    }
    void closeWindow() override { m_log << QStringLiteral("close"); }

private:
    QStringList& m_log;
};

// The scripted operator writing its messages into the shared log as well.
class LoggingOperator : public ScriptedOperator {
public:
    explicit LoggingOperator(QStringList& log) : m_log(log) {}
    void message(const QString& text, core::Icon icon, const QString& caption) override {
        m_log << QStringLiteral("message:") + text;
        // The log entry comes first, then ScriptedOperator records the message in its own list of
        // shown messages.
        ScriptedOperator::message(text, icon, caption);
    }
    void error(const QString& text) override {
        m_log << QStringLiteral("error:") + text;
        ScriptedOperator::error(text);
    }

private:
    QStringList& m_log;
};

// Every hook of the start-up sequence writes its name into the log.
inline shell::Hooks loggingHooks(QStringList& log) {
    // The outer lambda turns a name into a hook. The hook captures the caller's list by reference
    // and the literal's pointer, which stays valid because string literals have static storage.
    auto hook = [&log](const char* name) { return [&log, name] { log << QString::fromLatin1(name); }; };
    shell::Hooks h;
    h.loadTemplateOrder = hook("loadTemplateOrder");
    h.closeRecordSet = hook("closeRecordSet");
    h.importTemplates = hook("importTemplates");
    h.rebuildTemplateCache = hook("rebuildTemplateCache");
    h.uploadOfflinePrints = hook("uploadOfflinePrints");
    h.refreshReplica = hook("refreshReplica");
    h.useLocalConnection = hook("useLocalConnection");
    h.refreshThumbnails = hook("refreshThumbnails");
    h.selectRecord = hook("selectRecord");
    h.showSelectedRecord = hook("showSelectedRecord");
    h.preview = hook("preview");
    h.showTemplateTitle = hook("showTemplateTitle");
    h.retireAndImportTemplates = hook("retireAndImportTemplates");
    h.versionCheck = hook("versionCheck");
    return h;
}

} // namespace vuzuda::test
