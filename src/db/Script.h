#pragma once
// Multi-statement scripts: saved to their named ".sql" file first (a record of
// what was run), then split at ";" outside quotes and comments and run one
// statement at a time, so an error in any statement is reported.

#include "Db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vuzuda::db {

class Script {
public:
    explicit Script(Db& db) : m_db(db) {}

    // Adds one statement; "?" are filled with the values as the dialect's literals.
    Script& add(const QString& sql, const QVariantList& values = {});
    const QString& text() const { return m_text; }

    // Saves the text to file (cp1250; skipped when file is empty), then runs it.
    void run(const QString& file);

    static QStringList split(const QString& text, Dialect dialect);
    static void run(Db& db, const QString& text, const QString& file);

private:
    Db& m_db;
    QString m_text;
};

} // namespace vuzuda::db
