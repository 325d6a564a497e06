#pragma once
// One working environment of the record commands on either dialect: online on a
// database of its own on the test MariaDB (demo shared database), or offline on
// the local SQLite database of a temporary program folder with the demo catalogue
// loaded. Both have the demo settings row of workstation "00" and an applicant in
// the local settings file.

#include "Workplace.h"

namespace vuzuda::test {

class RecordsEnv {
public:
    enum class Mode { Online, Offline, Fallback };
    explicit RecordsEnv(Mode mode);

    static inline const QString applicant = QStringLiteral("Semenářství Haná s.r.o.");
    static inline const QString branch = QStringLiteral("3");

    db::Session& session() { return *m_place.session; }
    db::Db& db() { return m_place.db(); }
    core::AppState& state() { return m_place.state; }
    ScriptedOperator& op() { return m_place.op; }
    const ProgramFolder& folder() const { return m_place.folder; }
    // A local settings key of section "TForm2".
    void setSetting(const QString& key, const QString& value);

    // Single values and counts on the working connection.
    QString scalar(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql, const QVariantList& values = {});

    static QString modeName(Mode mode);

private:
    Workplace m_place;
};

// The inserts of the named tables from a demo script, chosen by its "-- table: name" lines.
QStringList demoInserts(const QString& file, const QStringList& tables);

} // namespace vuzuda::test
