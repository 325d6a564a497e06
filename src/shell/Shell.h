#pragma once
// The main window's logic without widgets: every command runs through run(), which
// refuses it in the offline states of the refusal table and ends it with the error
// text on a database error. Holds the commands of this module (settings round trip,
// closing, help, service mode) and starts the start-up sequence.

#include "shell/Command.h"
#include "shell/Hooks.h"

#include <QString>
#include <functional>
#include <map>

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::shell {

class ShellView;

class Shell {
public:
    Shell(db::Session& session, ShellView& view);

    db::Session& session() { return m_session; }
    Hooks& hooks() { return m_hooks; }

    // A command without a handler is not built yet; its control stays disabled.
    void setHandler(Command command, std::function<void()> handler);
    bool hasHandler(Command command) const;
    // True when the handler ran to its end.
    bool run(Command command);

    bool runStartup();
    // The one-shot timer after the start-up sequence: version check, then the start window goes.
    void versionTimerFired();
    // The window is closing, by any means.
    void closing();

    static constexpr const char* kHelpSummary = "vuzuda.pdf";
    static constexpr const char* kHelpChanges = "vuzuda_posledni.pdf";

private:
    void openSettings();
    void quitFromMainMenu();
    void toggleServiceMode();
    void openHelp(const char* file);

    db::Session& m_session;
    ShellView& m_view;
    Hooks m_hooks;
    std::map<Command, std::function<void()>> m_handlers;
};

} // namespace vuzuda::shell
