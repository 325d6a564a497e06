#pragma once
// A workplace as the program has it once started: a program folder with the delivered
// files, a shared database of its own on the test server, the two connections, the
// state, the scripted operator and the session over them. Not online, the main
// connection is closed, as in the program; without a shared database it never opens.

#include "Fixtures.h"
#include "ScriptedOperator.h"
#include "core/AppState.h"
#include "core/IniFile.h"
#include "db/Session.h"

#include <memory>

namespace vuzuda::test {

class Workplace {
public:
    enum class Shared {
        Current, // the label tables in their current form, migrated for the workstation
        Demo,    // the demo shared database of run.sh --online
        None,
    };
    struct Setup {
        core::ConnectionState connection = core::ConnectionState::Online;
        QString workstation = QStringLiteral("00");
        QString prefix = QStringLiteral("t"); // of the shared database's name
        Shared shared = Shared::Current;
    };

    explicit Workplace(const Setup& setup);

    // The connection of the connection state.
    db::Db& db() { return session->current(); }
    QString iniPath() const { return folder.path(QStringLiteral("vuzuda.ini")); }
    core::IniFile ini() const { return core::IniFile(iniPath()); }

    ProgramFolder folder;
    std::unique_ptr<TempDatabase> shared;
    std::unique_ptr<db::Db> main;
    std::unique_ptr<db::Db> local;
    core::AppState state;
    ScriptedOperator op;
    std::unique_ptr<db::Session> session;
};

} // namespace vuzuda::test
