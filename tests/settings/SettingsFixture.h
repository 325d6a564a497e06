#pragma once
// A session as the program has it, online on a fresh MariaDB database or offline
// on the local SQLite database of a temporary program folder; only the operator
// is scripted.

#include "Workplace.h"

namespace vuzuda::test {

class SettingsFixture : public Workplace {
public:
    // Online for workstation pc, or offline mode (workstation "00") without a shared database.
    explicit SettingsFixture(bool online, const QString& pc = QStringLiteral("01"))
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     online ? pc : QStringLiteral("00"), QStringLiteral("nast"),
                     online ? Shared::Current : Shared::None}) {
        if (online)
            other = shared->connect();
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

    std::unique_ptr<db::Db> other;
};

} // namespace vuzuda::test
