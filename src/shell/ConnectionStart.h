#pragma once
// The part of the main window's creation that fixes the state for the life of the
// process: the state starts clean, the switches are read and the connection state
// is decided.

#include "db/ConnectionSetup.h"

#include <QStringList>

namespace vuzuda::shell {

class ConnectionStart {
public:
    // arguments without the program name; sharedIni is "../zelvor05.ini" seen from the program folder.
    static db::ConnectionSetup::Result decide(const QStringList& arguments, const QString& sharedIni,
                                              const core::Settings& settings, db::Db& main,
                                              core::AppState& state);
};

} // namespace vuzuda::shell
