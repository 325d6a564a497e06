/*
 * Runs a private MariaDB server for the tests. The constructor takes a free local port, creates a
 * data directory with mariadb-install-db, starts mariadbd and adds a root account for TCP logins
 * from 127.0.0.1. start waits until the server answers a ping on its socket and has written its
 * pid file; kill stops it by that pid, and the destructor calls kill. connect opens database
 * sessions over TCP, while client and the admin ping use the socket. createDemoShared builds a
 * cp1250 database from the demo scripts and then migrates it.
 */
#include "PrivateServer.h"

#include "Fixtures.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Script.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <stdexcept>

namespace vuzuda::test {

namespace {
// Output is merged so the thrown message carries both streams; a run that takes over 120 s,
// crashes or exits nonzero throws.
void run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            (program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll())).toStdString());
}
} // namespace

PrivateServer::PrivateServer() {
    // Listening on port 0 lets the system pick a free port, which is released again so mariadbd
    // can bind it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    m_port = probe.serverPort();
    probe.close();
    run(QStringLiteral("mariadb-install-db"),
        {QStringLiteral("--no-defaults"), QStringLiteral("--user=root"),
         QStringLiteral("--datadir=") + path("data"),
         QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")});
    start();
    client(
        QStringLiteral("CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY ''; GRANT ALL PRIVILEGES "
                       "ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;"));
}

PrivateServer::~PrivateServer() {
    // Errors are swallowed because an exception leaving a destructor would terminate the program.
    try {
        kill();
    } catch (const std::exception&) {
    }
}

void PrivateServer::start() {
    m_server = std::make_unique<QProcess>();
    QDir().mkpath(path("tmp")); // not the shared /tmp, which others clean
    // Both streams are discarded; the server writes its errors to err.log instead.
    m_server->setStandardOutputFile(QProcess::nullDevice());
    m_server->setStandardErrorFile(QProcess::nullDevice());
    m_server->start(QStringLiteral("mariadbd"),
                    {QStringLiteral("--no-defaults"), QStringLiteral("--user=root"),
                     QStringLiteral("--datadir=") + path("data"), QStringLiteral("--tmpdir=") + path("tmp"),
                     QStringLiteral("--socket=") + path("mysqld.sock"),
                     QStringLiteral("--pid-file=") + path("mysqld.pid"),
                     QStringLiteral("--port=%1").arg(m_port), QStringLiteral("--bind-address=127.0.0.1"),
                     QStringLiteral("--skip-name-resolve"), QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_general_ci"),
                     QStringLiteral("--log-error=") + path("err.log")});
    if (!m_server->waitForStarted())
        throw std::runtime_error("mariadbd did not start");
    QElapsedTimer t;
    t.start();
    // Ready means the ping succeeds and the pid file exists, because kill reads the pid from it;
    // the loop gives up after 60 s or as soon as the process has exited.
    while (true) {
        QProcess ping;
        ping.start(QStringLiteral("mariadb-admin"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + path("mysqld.sock"),
                    QStringLiteral("-uroot"), QStringLiteral("ping")});
        ping.waitForFinished();
        if (ping.exitCode() == 0 && QFile::exists(path("mysqld.pid")))
            return;
        if (t.elapsed() > 60000 || m_server->state() == QProcess::NotRunning)
            throw std::runtime_error("mariadbd did not come up, see " + path("err.log").toStdString());
        QThread::msleep(100);
    }
}

qint64 PrivateServer::pid() const {
    QFile f(path("mysqld.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A missing file or unparsable content gives 0, which kill treats as no pid.
    return f.readAll().trimmed().toLongLong();
}

void PrivateServer::kill() {
    if (!m_server || m_server->state() == QProcess::NotRunning)
        return;
    // Uses the pid from the file when there is one, otherwise kills the QProcess itself.
    if (const qint64 p = pid(); p > 0)
        ::kill(pid_t(p), SIGKILL);
    else
        m_server->kill();
    m_server->waitForFinished(30000);
    // Removing the pid file keeps a later start from taking an old file as a sign of readiness.
    QFile::remove(path("mysqld.pid"));
}

db::ConnectParams PrivateServer::params(const QString& database) const {
    db::ConnectParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.user = QStringLiteral("root");
    p.database = database;
    p.connectTimeout = 5;
    return p;
}

// Each connection gets its own name from uniqueName, so several can be open at once; the empty
// sql_mode turns off strict mode for the session.
std::unique_ptr<db::Db> PrivateServer::connect(const QString& database) const {
    auto d = std::make_unique<db::Db>(uniqueName(QStringLiteral("p")), db::Dialect::MySql);
    QString error;
    if (!d->open(params(database), &error))
        throw std::runtime_error("Cannot connect to the private server: " + error.toStdString());
    d->exec(QStringLiteral("set sql_mode=\"\""));
    return d;
}

void PrivateServer::client(const QString& sql) const {
    run(QStringLiteral("mariadb"),
        {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + path("mysqld.sock"),
         QStringLiteral("-uroot"), QStringLiteral("-e"), sql});
}

void PrivateServer::createDemoShared(const QString& database, const QString& workstation) const {
    // A connection without a database creates the database, and a second connection then opens it
    // by name.
    connect({})->exec(QStringLiteral("create database `%1` character set cp1250").arg(database));
    auto d = connect(database);
    // The scripts run in the listed order, each read as UTF-8 and split into MySQL statements; any
    // file that cannot be read throws before the migration.
    for (const char* f : {"/data/demo/maker_tables_mysql.sql", "/data/demo/catalogue_data.sql",
                          "/data/schema/shared_labels_mysql.sql", "/data/demo/shared_settings.sql"}) {
        QFile file(sourceDir() + QString::fromLatin1(f));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("Cannot read " + file.fileName().toStdString());
        for (const QString& stmt : db::Script::split(QString::fromUtf8(file.readAll()), db::Dialect::MySql))
            d->exec(stmt);
    }
    db::Schema::migrateShared(*d, dataDir() + QLatin1Char('/'), workstation);
}

} // namespace vuzuda::test
