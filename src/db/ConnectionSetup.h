#pragma once
// Decides the connection state once at start, from the switches, the shared INI
// file and whether the shared database can be reached and the usage row written.

#include "Db.h"
#include "core/AppState.h"
#include "core/CommandLine.h"

#include <QString>

namespace vuzuda::core {
class Settings;
}

namespace vuzuda::db {

class ConnectionSetup {
public:
    struct Result {
        core::ConnectionState state = core::ConnectionState::FallbackOffline;
        QString workstation;
        ConnectParams params; // what the main connection last tried
        QString failure;      // why it is not online (for the trace; never shown at start)
    };

    // sharedIniPath is "../zelvor05.ini" relative to the program folder; settings is the
    // local settings file (the connection secrets live there).
    static Result decide(const core::CommandLine& cmd, const QString& sharedIniPath,
                         const core::Settings& settings, Db& main);

    // The maker's central catalogue database; host, user and password are settings.
    static ConnectParams centralParams(const core::Settings& settings);

    static constexpr int kConnectTimeout = 5;
};

} // namespace vuzuda::db
