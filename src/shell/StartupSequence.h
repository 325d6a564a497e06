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

    // Steps 1 to 19. A database error ends the sequence at its step with the error
    // text shown; false then. The window stays usable with what was done.
    bool run();

    static const QStringList& hiddenInOfflineMode(); // step 4
    static const QStringList& disabledInFallback();  // step 5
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
