#pragma once
// Process and machine routines: programs are started from an argument vector,
// never through a shell.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace vuzuda::core {

class Process {
public:
    // Starts program with arguments; with wait, waits until it ends. True when it was started.
    static bool run(const QString& program, const QStringList& arguments, bool wait);
    // Starts the program detached (used for the self-restart).
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const QString& workingFolder = {});
    // Last IPv4 address listed for the computer's own host name; empty when it does not resolve.
    static QString localAddress();
    static QString hostAddressFor(const QString& hostName);
    // The program's four version numbers and "a.b.c.d".
    static std::array<int, 4> programVersion();
    static QString programVersionText();
    // Modification time of the program file; invalid when it cannot be found.
    static QDateTime programFileTime();
    // "USERNAME"/"COMPUTERNAME" of the original platform.
    static QString userName();
    static QString computerName();
};

} // namespace vuzuda::core
