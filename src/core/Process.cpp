/*
 * Starts other programs, with or without waiting, and reports facts about the running process and
 * its host. The host's IPv4 address comes from getaddrinfo, the user from the environment or the
 * password database, and the version numbers from build-time macros. Each value is worked out
 * afresh on every call; nothing is cached.
 */
#include "core/Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vuzuda::core {

bool Process::run(const QString& program, const QStringList& arguments, bool wait) {
    if (!wait)
        // A QProcess object would end the program when it goes out of scope.
        return QProcess::startDetached(program, arguments);
    QProcess process;
    // ForwardedChannels passes the child's output straight to this program's own stdout and stderr
    // instead of buffering it.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return false;
    // Waits without a time limit; the return value says only that the program started, not how it
    // ended.
    process.waitForFinished(-1);
    return true;
}

bool Process::startDetached(const QString& program, const QStringList& arguments,
                            const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}

QString Process::localAddress() {
    char name[256] = {};
    // One byte is held back so the name stays zero-terminated even when gethostname cuts it short.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return hostAddressFor(QString::fromLocal8Bit(name));
}

QString Process::hostAddressFor(const QString& hostName) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one entry per address, not one per socket type
    addrinfo* list = nullptr;
    if (getaddrinfo(hostName.toLocal8Bit().constData(), nullptr, &hints, &list) != 0)
        return {};
    QString last;
    // When the host has several IPv4 addresses, the last one in getaddrinfo's list is returned;
    // with no address the text is empty.
    for (const addrinfo* a = list; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            last = QString::fromLatin1(text);
    }
    freeaddrinfo(list);
    return last;
}

std::array<int, 4> Process::programVersion() {
#ifdef VUZUDA_VERSION_MAJOR
    // "+ 0" keeps a version with fewer than four numbers compiling (the part is empty).
    return {VUZUDA_VERSION_MAJOR + 0, VUZUDA_VERSION_MINOR + 0, VUZUDA_VERSION_PATCH + 0,
            VUZUDA_VERSION_TWEAK + 0};
#else
    return {-1, 0, 0, 0};
#endif
}

QString Process::programVersionText() {
    const auto v = programVersion();
    return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

QDateTime Process::programFileTime() {
    const QFileInfo info(QCoreApplication::applicationFilePath());
    return info.exists() ? info.lastModified() : QDateTime();
}

QString Process::userName() {
    // USER is tried first, then USERNAME, then the password entry of the real user id; the name is
    // empty when all three fail.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    // Services and containers may start the program without either variable.
    if (name.isEmpty())
        if (const passwd* pw = getpwuid(getuid()))
            name = QString::fromLocal8Bit(pw->pw_name);
    return name;
}

QString Process::computerName() {
    return QSysInfo::machineHostName();
}

} // namespace vuzuda::core
