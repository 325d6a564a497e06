#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vuzuda::platform {

namespace {
constexpr QByteArrayView kRaise = "raise\n";
constexpr int kWaitMs = 3000;
} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), m_key(std::move(key)) {}

SingleInstance::~SingleInstance() {
    release();
}

QString SingleInstance::keyFor(const QString& programFolder) {
    // Two installations in different folders are two programs; each user has his own.
    // The user id, not the name: the environment may lack or differ in the name.
    const QFileInfo info(programFolder);
    const QString folder = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(QString::number(getuid()).toUtf8() + '|' + folder.toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QStringLiteral("vuzuda-") + QString::fromLatin1(hash);
}

bool SingleInstance::claim() {
    // The lock decides who is first. The kernel frees it when its owner ends, however it
    // ends, and taking it writes nothing to the disk (a lock file synced to the disk cost
    // a noticeable part of the start).
    const QByteArray path = QFile::encodeName(QDir::temp().filePath(m_key + QStringLiteral(".lock")));
    m_lockFile = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFile < 0 || ::flock(m_lockFile, LOCK_EX | LOCK_NB) != 0) {
        if (m_lockFile >= 0)
            ::close(m_lockFile);
        m_lockFile = -1;
        notifyRunning();
        return false;
    }
    // The first line names the owner, for scripts that wait for the program to end. Written
    // over the old one without truncating the file first: what an older, longer PID leaves
    // behind is past the first line, and truncating cost a journal commit on ext4.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::pwrite(m_lockFile, pid.constData(), pid.size(), 0) != pid.size())
        qWarning("vuzuda: the lock file %s could not be written", path.constData());
    listen();
    return true;
}

namespace {
// The socket's address in the temporary folder; false when the path is too long for one.
bool socketAddress(const QString& key, sockaddr_un* address) {
    const QByteArray path = QFile::encodeName(QDir::temp().filePath(key));
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address->sun_path)))
        return false;
    std::memcpy(address->sun_path, path.constData(), path.size());
    return true;
}
} // namespace

void SingleInstance::listen() {
    // Only the lock owner gets here, so an old socket file is a leftover.
    sockaddr_un address;
    if (!socketAddress(m_key, &address))
        return;
    ::unlink(address.sun_path);
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_server < 0)
        return;
    // Only this user may knock (the temporary folder is shared); accept() checks the peer too.
    if (::bind(m_server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(address.sun_path, 0600) != 0 || ::listen(m_server, 8) != 0) {
        ::close(m_server);
        m_server = -1;
        return;
    }
    m_serverNotifier = new QSocketNotifier(m_server, QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &SingleInstance::accept);
}

void SingleInstance::accept() {
    for (;;) {
        const int fd = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // A knock counts only from a process of the same user.
        ucred peer{};
        socklen_t length = sizeof(peer);
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        m_clients[fd] = notifier;
    }
}

void SingleInstance::readFrom(int fd) {
    char buffer[16];
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n > 0 && QByteArrayView(buffer, n).startsWith(kRaise))
        emit activationRequested();
    closeClient(fd);
}

void SingleInstance::closeClient(int fd) {
    const auto it = m_clients.find(fd);
    if (it == m_clients.end())
        return;
    it->second->setEnabled(false);
    it->second->deleteLater();
    m_clients.erase(it);
    ::close(fd);
}

bool SingleInstance::notifyRunning() {
    sockaddr_un address;
    if (!socketAddress(m_key, &address))
        return false;
    // The first process may still be starting: try until it listens.
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            const bool sent = ::write(fd, kRaise.data(), kRaise.size()) == kRaise.size();
            ::close(fd);
            return sent;
        }
        ::close(fd);
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::release() {
    while (!m_clients.empty())
        closeClient(m_clients.begin()->first);
    if (m_server >= 0) {
        delete m_serverNotifier;
        m_serverNotifier = nullptr;
        ::close(m_server);
        m_server = -1;
        sockaddr_un address;
        if (socketAddress(m_key, &address))
            ::unlink(address.sun_path);
    }
    if (m_lockFile >= 0) {
        ::close(m_lockFile); // frees the lock
        m_lockFile = -1;
    }
}

} // namespace vuzuda::platform
