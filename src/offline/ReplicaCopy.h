#pragma once
// Copies the selected rows of a shared table into the same table of the local
// database, replacing its rows. Each table is replaced in one local transaction: a
// lost server, a database error or Esc leaves the table with the rows it had, so
// offline work never meets an emptied or half-filled catalogue.

#include <QString>
#include <QVariantList>

namespace vuzuda::core {
struct AppState;
class Operator;
} // namespace vuzuda::core

namespace vuzuda::db {
class Db;
}

namespace vuzuda::offline {

// The rows of the shared table to copy: a where clause with its values bound to "?".
struct RowFilter {
    QString where;
    QVariantList values;
};

class ReplicaCopy {
public:
    enum class Outcome {
        Copied,    // the local table holds the selected shared rows
        Cancelled, // Esc while copying: the local table keeps its rows
        Skipped    // the cancel flag was already set: not touched
    };

    ReplicaCopy(db::Db& shared, db::Db& local, core::AppState& state, core::Operator& op);

    // The progress window shows the table and every tenth row, which is also where Esc is
    // seen. A database error is thrown after the local table got its rows back.
    Outcome copy(const QString& table, const RowFilter& filter);

    static QString progressText(const QString& table);
    static QString progressText(const QString& table, int row, int rows);

private:
    void ensureLocalColumns(const QString& table);

    db::Db& m_shared;
    db::Db& m_local;
    core::AppState& m_state;
    core::Operator& m_op;
};

} // namespace vuzuda::offline
