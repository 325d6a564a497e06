#pragma once
// One working environment of the record commands on either dialect: online on a
// database of its own on the test MariaDB (demo shared database), or offline on
// the local SQLite database of a temporary program folder with the demo catalogue
// loaded. Both have the demo settings row of workstation "00" and an applicant in
// the local settings file.

#include "Fixtures.h"
#include "ScriptedOperator.h"
#include "core/AppState.h"
#include "db/Session.h"

#include <memory>

namespace vuzuda::test {

// Scripted operator that can also choose a row of a pick list by its "hledam" text.
class PickingOperator : public ScriptedOperator {
public:
    QQueue<QString> choose; // used before the queued picks; a text not in the list fails the test
    std::optional<int> pick(const core::PickRequest& request) override;
};

class RecordsEnv {
public:
    enum class Mode { Online, Offline, Fallback };
    explicit RecordsEnv(Mode mode);

    static inline const QString applicant = QStringLiteral("Semenářství Haná s.r.o.");
    static inline const QString branch = QStringLiteral("3");

    db::Session& session() { return *m_session; }
    db::Db& db() { return m_session->current(); }
    core::AppState& state() { return m_state; }
    PickingOperator& op() { return m_op; }
    const ProgramFolder& folder() const { return m_folder; }
    // A local settings key of section "TForm2".
    void setSetting(const QString& key, const QString& value);

    // Single values and counts on the working connection.
    QString scalar(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql, const QVariantList& values = {});

    static QString modeName(Mode mode);

private:
    std::unique_ptr<TempDatabase> m_server;
    ProgramFolder m_folder;
    std::unique_ptr<db::Db> m_main;
    std::unique_ptr<db::Db> m_local;
    core::AppState m_state;
    PickingOperator m_op;
    std::unique_ptr<db::Session> m_session;
};

// The inserts of the named tables from a demo script, chosen by its "-- table: name" lines.
QStringList demoInserts(const QString& file, const QStringList& tables);

} // namespace vuzuda::test
