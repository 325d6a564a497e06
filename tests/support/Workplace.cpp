/*
 * Fills the state, then opens the local database from the program folder. Without a shared
 * database, main is a uniquely named MySql Db that is never opened. Otherwise a fresh TempDatabase
 * is loaded, connected and, when not online, closed again; the session comes last, over all of
 * them.
 */
#include "Workplace.h"

namespace vuzuda::test {

Workplace::Workplace(const Setup& setup) {
    state.connection = setup.connection;
    state.workstation = setup.workstation;
    state.programFolder = folder.folder();
    local = folder.openLocal();
    if (setup.shared == Shared::None) {
        main = std::make_unique<db::Db>(uniqueName(QStringLiteral("m")), db::Dialect::MySql);
    } else {
        shared = std::make_unique<TempDatabase>(setup.prefix);
        if (setup.shared == Shared::Demo)
            shared->loadDemoShared(setup.workstation);
        else
            shared->loadCurrentShared(setup.workstation);
        main = shared->connect();
        if (setup.connection != core::ConnectionState::Online)
            main->close();
    }
    session = std::make_unique<db::Session>(
        db::Session{*main, *local, state, op, core::Settings(iniPath()), folder.folder()});
}

} // namespace vuzuda::test
