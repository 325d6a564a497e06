#pragma once
// The main window's logic without widgets: every command runs through run(), which
// refuses it in the offline states of the refusal table and ends it with the error
// text when the command fails. Holds the commands of this module (settings round trip,
// closing, help, service mode), which the program registers with all the others, and
// starts the start-up sequence.

#include "shell/Command.h"
#include "shell/Hooks.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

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

    using Handler = std::function<void()>;
    // A command without a handler is not built yet; its control stays disabled. A command
    // has one handler: a second one for the same command is a std::logic_error.
    void setHandler(Command command, Handler handler);
    bool hasHandler(Command command) const;
    // True when the handler ran to its end.
    bool run(Command command);

    bool runStartup();
    // The one-shot timer after the start-up sequence: version check, then the start window goes.
    void versionTimerFired();
    // The window is closing, by any means.
    void closing();

    // The commands of this module with their handlers.
    std::vector<std::pair<Command, Handler>> ownCommands();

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
    std::map<Command, Handler> m_handlers;
};

} // namespace vuzuda::shell
