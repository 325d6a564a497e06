/*
 * Clears the per-process state, parses the switches into it, and then has the connection setup
 * decide the connection state and workstation. Both are copied into the state before the full
 * result goes back to the caller.
 */
#include "shell/ConnectionStart.h"

namespace vuzuda::shell {

db::ConnectionSetup::Result ConnectionStart::decide(const QStringList& arguments, const QString& sharedIni,
                                                    const core::Settings& settings, db::Db& main,
                                                    core::AppState& state) {
    state.serviceMode = false;
    state.cancel = false;
    state.currentRecordId.clear();
    state.printTracking = QStringLiteral("A");

    const core::CommandLine cmd = core::CommandLine::parse(arguments);
    state.strictNumbering = cmd.strictNumbering;
    state.switches = cmd.switches;

    const auto result = db::ConnectionSetup::decide(cmd, sharedIni, settings, main);
    state.connection = result.state;
    state.workstation = result.workstation;
    return result;
}

} // namespace vuzuda::shell
