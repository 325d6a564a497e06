#pragma once
// A MariaDB server of the test's own (fresh datadir in a temporary folder, 127.0.0.1,
// a free port), so a test can kill it by its PID without hurting the tests that
// share the common test server.

#include "db/Db.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vuzuda::test {

class PrivateServer {
public:
    PrivateServer();  // installs the datadir and starts the server
    ~PrivateServer(); // kills it
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    void start();
    // SIGKILL by the PID the server wrote to its PID file, as a crash or power loss would
    // end it; returns once it has gone.
    void kill();
    qint64 pid() const;

    db::ConnectParams params(const QString& database = {}) const;
    // An open connection with sql_mode="" as the program runs it.
    std::unique_ptr<db::Db> connect(const QString& database) const;
    // A database with the demo catalogue and the label tables of a first start.
    void createDemoShared(const QString& database, const QString& workstation) const;

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void client(const QString& sql) const;

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_server;
};

} // namespace vuzuda::test
