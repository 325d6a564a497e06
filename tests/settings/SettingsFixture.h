#pragma once
// A session as the program has it, online on a fresh MariaDB database or offline
// on the local SQLite database of a temporary program folder; only the operator
// is scripted.

#include "Fixtures.h"
#include "ScriptedOperator.h"
#include "core/AppState.h"
#include "db/Session.h"

#include <memory>

namespace vuzuda::test {

class SettingsFixture {
public:
    // Online for workstation pc, or offline mode (workstation "00").
    SettingsFixture(bool online, const QString& pc = QStringLiteral("01")) {
        state.connection = online ? core::ConnectionState::Online : core::ConnectionState::Offline;
        state.workstation = online ? pc : QStringLiteral("00");
        state.programFolder = folder.folder();
        local = folder.openLocal();
        if (online) {
            shared = std::make_unique<TempDatabase>(QStringLiteral("nast"));
            shared->loadCurrentShared(pc);
            main = shared->connect();
            other = shared->connect();
        } else {
            main = std::make_unique<db::Db>(uniqueName(QStringLiteral("m")), db::Dialect::MySql);
        }
        session = std::make_unique<db::Session>(
            db::Session{*main, *local, state, op, core::Settings(folder.path(QStringLiteral("vuzuda.ini"))),
                        folder.folder()});
    }

    // The working database through a connection of the test's own: "uložit" closes the main one.
    db::Db& db() { return other ? *other : *local; }
    // Runs a statement with bound values on the working database.
    void exec(const QString& sql, const QVariantList& values = {}) { db().exec(sql, values); }
    QString text(const QString& sql, const QVariantList& values = {}) {
        db::Query q = db().query(sql, values);
        return q.value(0).toString();
    }
    qint64 number(const QString& sql, const QVariantList& values = {}) {
        return db().query(sql, values).value(0).toLongLong();
    }

    ProgramFolder folder;
    std::unique_ptr<TempDatabase> shared;
    std::unique_ptr<db::Db> main;
    std::unique_ptr<db::Db> local;
    std::unique_ptr<db::Db> other;
    core::AppState state;
    ScriptedOperator op;
    std::unique_ptr<db::Session> session;
};

} // namespace vuzuda::test
