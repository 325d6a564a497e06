#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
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
    // The first line names the owner, for scripts that wait for the program to end.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::ftruncate(m_lockFile, 0) != 0 || ::write(m_lockFile, pid.constData(), pid.size()) != pid.size())
        qWarning("vuzuda: the lock file %s could not be written", path.constData());
    // Only the lock owner gets here, so an old socket file is a leftover.
    QLocalServer::removeServer(m_key);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith(kRaise.data()))
                    emit activationRequested();
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    m_server->listen(m_key);
    return true;
}

bool SingleInstance::notifyRunning() {
    // The first process may still be starting: try until it listens.
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_key);
        if (socket.waitForConnected(200)) {
            socket.write(kRaise.data(), kRaise.size());
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::release() {
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lockFile >= 0) {
        ::close(m_lockFile); // frees the lock
        m_lockFile = -1;
    }
}

} // namespace vuzuda::platform
