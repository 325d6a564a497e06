#pragma once
// The start-up sequence that runs once when the main window is first shown. Steps
// of this module run here; steps of later modules are hooks called at their place.

#include "shell/Hooks.h"

#include <QString>
#include <QStringList>

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::shell {

class ShellView;

class StartupSequence {
public:
    StartupSequence(db::Session& session, ShellView& view, const Hooks& hooks);

    // The whole sequence. A database error ends it where it stands with the error text
    // shown; false then. The window stays usable with what was done.
    bool run();

    // Controls of the modules that need the shared database.
    static const QStringList& hiddenInOfflineMode();
    static const QStringList& disabledInFallback();
    static const QString kFallbackMessage;
    static const QString kOldReplicaMessage;
    static const QString kMarkerFile; // "posledni_offline.log"

private:
    void runSteps();
    void call(const std::function<void()>& hook) const;
    void offlineModeControls();
    void fallbackStart();
    void openLocal();
    void sharedMigration();
    void replicaCheck();
    void offlineData();
    void ownApplicantAndTitle();

    db::Session& m_session;
    ShellView& m_view;
    const Hooks& m_hooks;
};

} // namespace vuzuda::shell
