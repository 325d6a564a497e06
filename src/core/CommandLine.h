#pragma once
// The command-line switches "/OFFLINE", "/PCN_NE" and "/l".

#include <QString>
#include <QStringList>

namespace vuzuda::core {

struct CommandLine {
    bool offline = false;        // "/OFFLINE" anywhere, any case
    bool strictNumbering = true; // cleared by "/PCN_NE" anywhere, any case
    bool skipSharedIni = false;  // "/l" exactly, first argument only
    QStringList switches;        // recognised switches in command-line order, written canonically

    // arguments without the program name
    static CommandLine parse(const QStringList& arguments);
    // The parameter text of a restart: the switches separated by one blank.
    QString restartParameters() const { return switches.join(QLatin1Char(' ')); }
};

} // namespace vuzuda::core
