#pragma once
// Writing to one number series, one workstation at a time. On the shared database a
// transaction holds the series' row of `nnavesky_rada` (SELECT … FOR UPDATE): unlike a
// named lock it also holds in a replicated cluster, where the second of two conflicting
// commits fails its certification and is retried. On the local database the transaction
// takes SQLite's write lock at once. The check that a range is free and the writing of the
// range thus happen as one step; a lock not had within a few seconds is "busy".

#include <QString>
#include <QStringList>

namespace vuzuda::db {
class Db;
class DbError;
} // namespace vuzuda::db

namespace vuzuda::printing {

class SeriesLock {
public:
    static constexpr int kWaitSeconds = 5;
    static constexpr int kAttempts = 3; // conflicts of a replicated commit are retried

    // Starts the transaction and takes the series; throws DbError (see busy()).
    SeriesLock(db::Db& db, const QString& series, int waitSeconds = kWaitSeconds);
    // Several series at once (taken in one order, so two holders never wait on each other).
    SeriesLock(db::Db& db, QStringList series, int waitSeconds = kWaitSeconds);
    // The series a stored label number belongs to: its prefix, or year and branch of a counter.
    static QString seriesOf(const QString& number);
    ~SeriesLock(); // rolls back unless committed
    SeriesLock(const SeriesLock&) = delete;
    SeriesLock& operator=(const SeriesLock&) = delete;

    // Records the last number written in each series (makes concurrent commits conflict) and commits.
    void commit(const QString& lastNumber);

    // Another workstation held the series longer than the wait.
    static bool busy(const db::DbError& e);
    // The transaction was chosen to give way (deadlock or failed certification): run it again.
    static bool conflict(const db::DbError& e);
    static QString busyMessage();

private:
    db::Db& m_db;
    QStringList m_series;
    bool m_open = false;
};

} // namespace vuzuda::printing
