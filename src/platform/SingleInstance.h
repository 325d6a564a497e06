#pragma once
// At most one running program per user and program folder. The first start holds a
// lock on a file and listens on a local socket; a later start tells the first one to
// come to the front and ends.

#include <QObject>
#include <QString>
#include <map>

class QSocketNotifier;

namespace vuzuda::platform {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // key names the program instance (see keyFor); the socket and lock live in the temp folder.
    explicit SingleInstance(QString key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first one. Otherwise the running one was asked to
    // come to the front (false is returned also when it could not be reached in time).
    bool claim();
    // Gives the claim up early (before a restart starts the next process).
    void release();

    // The key of a program folder for the current user.
    static QString keyFor(const QString& programFolder);

signals:
    // A second start asked this one to come to the front.
    void activationRequested();

private:
    bool notifyRunning();
    void listen();
    void accept();
    void readFrom(int fd);
    void closeClient(int fd);

    QString m_key;
    int m_lockFile = -1;
    int m_server = -1;
    QSocketNotifier* m_serverNotifier = nullptr;
    std::map<int, QSocketNotifier*> m_clients;
};

} // namespace vuzuda::platform
