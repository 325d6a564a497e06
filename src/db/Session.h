#pragma once
// What every command of the program works with: the connections, the state decided
// at start, the operator and the settings. Owned by the main window, passed by reference.

#include "Db.h"
#include "core/AppState.h"
#include "core/Operator.h"
#include "core/Settings.h"

#include <QString>

namespace vuzuda::db {

class Trace;

struct Session {
    Db& main;  // shared database (MySQL); open only when online
    Db& local; // local SQLite database, open in every state
    core::AppState& state;
    core::Operator& op;
    core::Settings settings; // local settings file "vuzuda.ini"
    QString folder;          // program folder, ends with "/"

    // The current connection: the shared database online, the local one otherwise.
    Db& current() const { return state.online() ? main : local; }
    QString path(const QString& relative) const { return folder + relative; }
    QString localIni() const { return settings.path(); }
};

} // namespace vuzuda::db
