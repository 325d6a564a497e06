/*
 * Builds test fixtures over a real MariaDB server and a temporary program folder. Server
 * connection settings come from environment variables, and a missing port stops the run with a
 * message. TempDatabase creates a uniquely named cp1250 database through its own admin connection
 * and drops it in its destructor, while connect, load and exec each open a fresh connection to
 * that database. The load helpers run script files statement by statement and finish with the
 * shared-schema migration for one workstation. ProgramFolder copies the build's data folder into a
 * temporary directory and opens the SQLite database found there.
 */
#include "Fixtures.h"

#include "core/Cp1250.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Script.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <stdexcept>

namespace vuzuda::test {

namespace {
QString env(const char* name) {
    return qEnvironmentVariable(name);
}
} // namespace

// Copies every file below from, skipping paths that start with "vuzuda" and files ending in
// ".log".
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(from).relativeFilePath(file);
        // The build's program folder also holds the executable and logs of earlier runs.
        if (rel.startsWith(QLatin1String("vuzuda")) || rel.endsWith(QLatin1String(".log")))
            continue;
        // The parent folder is created first, so files in subfolders have somewhere to go.
        QDir().mkpath(QFileInfo(to + QLatin1Char('/') + rel).path());
        QFile::copy(file, to + QLatin1Char('/') + rel);
        // The copies are made owner read/write, so a tests can change or delete files that are
        // read-only in the build folder.
        QFile(to + QLatin1Char('/') + rel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// The name joins the prefix, the process id, a counter for this process and a random number below
// 100000, as in "t_4312_0_58127". The counter keeps names apart within one process, and the pid
// keeps them apart across processes.
QString uniqueName(const QString& prefix) {
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(100000));
}

// With the default empty database, the admin connection reaches the server before the test
// database exists.
db::ConnectParams serverParams(const QString& database) {
    if (env("VUZUDA_MYSQL_PORT").isEmpty())
        throw std::runtime_error("The test MariaDB server is not running: run the tests through ./test.sh "
                                 "(or source scripts/start-test-services.sh first).");
    db::ConnectParams p;
    p.host = env("VUZUDA_MYSQL_HOST");
    p.port = env("VUZUDA_MYSQL_PORT").toInt();
    p.user = env("VUZUDA_MYSQL_USER");
    p.password = env("VUZUDA_MYSQL_PASSWORD");
    p.database = database;
    p.connectTimeout = 5;
    return p;
}

QString sourceDir() {
    return env("VUZUDA_SOURCE_DIR");
}
QString dataDir() {
    return env("VUZUDA_DATA_DIR");
}

// If the constructor throws, the destructor does not run, so no drop is tried for a database that
// was never created.
TempDatabase::TempDatabase(const QString& prefix) : m_name(uniqueName(prefix)) {
    m_admin = std::make_unique<db::Db>(uniqueName(QStringLiteral("admin")), db::Dialect::MySql);
    QString error;
    if (!m_admin->open(serverParams(), &error))
        throw std::runtime_error("Cannot reach the test MariaDB server: " + error.toStdString());
    m_admin->exec(QStringLiteral("create database `%1` character set cp1250").arg(m_name));
}

// A DbError from the drop is swallowed, so the destructor never throws.
TempDatabase::~TempDatabase() {
    try {
        m_admin->exec(QStringLiteral("drop database if exists `%1`").arg(m_name));
    } catch (const db::DbError&) {
    }
}

// Each call opens a new connection, named uniquely unless a name is given; the plain "set
// sql_mode" applies to that session only.
std::unique_ptr<db::Db> TempDatabase::connect(db::Trace* trace, const QString& connection) const {
    auto d = std::make_unique<db::Db>(connection.isEmpty() ? uniqueName(QStringLiteral("c")) : connection,
                                      db::Dialect::MySql, trace);
    QString error;
    if (!d->open(params(), &error))
        throw std::runtime_error("Cannot connect to the test database: " + error.toStdString());
    d->exec(QStringLiteral("set sql_mode=\"\""));
    return d;
}

// The script is read as UTF-8, split for the MySql dialect and run in order on one connection, and
// an exception from any statement propagates to the caller.
void TempDatabase::load(const QString& file) const {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.toStdString());
    auto d = connect();
    for (const QString& stmt : db::Script::split(QString::fromUtf8(f.readAll()), db::Dialect::MySql))
        d->exec(stmt);
}

// Each call opens its own short-lived connection for the one statement.
void TempDatabase::exec(const QString& sql) const {
    connect()->exec(sql);
}

// Loads the maker tables and the demo catalogue, then the label tables and the demo settings, then
// runs the shared migration with the data folder path ending in "/".
void TempDatabase::loadDemoShared(const QString& workstation) const {
    for (const char* f : {"/data/demo/maker_tables_mysql.sql", "/data/demo/catalogue_data.sql"})
        load(sourceDir() + QString::fromLatin1(f));
    load(sourceDir() + QStringLiteral("/data/schema/shared_labels_mysql.sql"));
    load(sourceDir() + QStringLiteral("/data/demo/shared_settings.sql"));
    auto d = connect();
    db::Schema::migrateShared(*d, dataDir() + QLatin1Char('/'), workstation);
}

void TempDatabase::loadCurrentShared(const QString& workstation) const {
    load(sourceDir() + QStringLiteral("/data/schema/shared_labels_mysql.sql"));
    auto d = connect();
    db::Schema::migrateShared(*d, dataDir() + QLatin1Char('/'), workstation);
}

// Throws before copying when VUZUDA_DATA_DIR is empty, so an empty source path is never copied.
ProgramFolder::ProgramFolder() {
    if (dataDir().isEmpty())
        throw std::runtime_error("VUZUDA_DATA_DIR is not set (run the tests with ctest)");
    copyTree(dataDir(), m_dir.path());
}

// Opens nnav.sqlite inside the copied folder, so tests work on the copy, never on the build's data
// folder.
std::unique_ptr<db::Db> ProgramFolder::openLocal(db::Trace* trace, const QString& connection) const {
    auto d = std::make_unique<db::Db>(connection.isEmpty() ? uniqueName(QStringLiteral("l")) : connection,
                                      db::Dialect::Sqlite, trace);
    QString error;
    if (!d->openSqlite(path(QStringLiteral("nnav.sqlite")), &error))
        throw std::runtime_error("Cannot open the local database: " + error.toStdString());
    return d;
}

} // namespace vuzuda::test
