#pragma once
// Fixtures over real parts: a fresh database on the test MariaDB server started by
// scripts/start-test-services.sh, and a program folder laid out from the build's
// data folder (local database and delivered scripts).

#include "db/Db.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vuzuda::test {

// Connection settings of the test server (environment of start-test-services.sh).
// Fails the test run with a clear message when the server is not there.
db::ConnectParams serverParams(const QString& database = {});
QString sourceDir(); // repository root
QString dataDir();   // build/data: a program folder without the executable

// A database of its own on the test server, dropped when the fixture goes.
class TempDatabase {
public:
    explicit TempDatabase(const QString& prefix = QStringLiteral("t"));
    ~TempDatabase();
    const QString& name() const { return m_name; }
    db::ConnectParams params() const { return serverParams(m_name); }
    // A connection to it (dialect MySql), open, with sql_mode="" as the program runs.
    std::unique_ptr<db::Db> connect(db::Trace* trace = nullptr, const QString& connection = {}) const;
    // Runs a script file (split at ";") on this database.
    void load(const QString& file) const;
    void exec(const QString& sql) const;
    // The label tables in their current form plus what the program creates at its first start.
    void loadCurrentShared(const QString& workstation = QStringLiteral("00")) const;
    // The demo shared database of run.sh --online: current label tables, the maker's tables with
    // the demo catalogue and the demo settings row, migrated as at a first start.
    void loadDemoShared(const QString& workstation = QStringLiteral("00")) const;

private:
    QString m_name;
    std::unique_ptr<db::Db> m_admin;
};

// A temporary program folder with the delivered files; folder() ends with "/".
class ProgramFolder {
public:
    ProgramFolder();
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString& relative) const { return folder() + relative; }
    std::unique_ptr<db::Db> openLocal(db::Trace* trace = nullptr, const QString& connection = {}) const;

private:
    QTemporaryDir m_dir;
};

QString uniqueName(const QString& prefix);
// Copies a folder tree (files and subfolders) into to.
void copyTree(const QString& from, const QString& to);

} // namespace vuzuda::test
