/*
 * Holds a database transaction for the length of a label series write. On MySQL the constructor
 * sets the lock wait, makes sure each series row exists, begins, and locks the rows with FOR
 * UPDATE. On SQLite it only begins. commit() stamps the rows (MySQL only) and commits, and the
 * destructor rolls back whatever was left uncommitted. busy() and conflict() sort a DbError by its
 * code, so the caller can show busyMessage() or run the whole step again up to kAttempts.
 */
#include "SeriesLock.h"

#include "db/Db.h"
#include "db/DbError.h"

#include <QDateTime>

namespace vuzuda::printing {

namespace {
// MariaDB/MySQL: lock wait timeout, deadlock (also a failed certification of a cluster);
// SQLite: busy, locked.
const QString kLockWaitTimeout = QStringLiteral("1205");
const QString kDeadlock = QStringLiteral("1213");
const QString kSqliteBusy = QStringLiteral("5");
const QString kSqliteLocked = QStringLiteral("6");
} // namespace

SeriesLock::SeriesLock(db::Db& db, const QString& series, int waitSeconds)
    : SeriesLock(db, QStringList{series}, waitSeconds) {}

SeriesLock::SeriesLock(db::Db& db, QStringList series, int waitSeconds)
    : m_db(db), m_series(std::move(series)) {
    // Sorting gives every holder the same locking order. Duplicates are removed so no row is
    // locked twice.
    m_series.sort();
    m_series.removeDuplicates();
    if (m_db.isMySql()) {
        // A session setting, so it also governs the lock waits of the statements that follow on
        // this connection.
        m_db.exec(QStringLiteral("set innodb_lock_wait_timeout = ?"), {waitSeconds});
        // The rows exist before the transaction, so waiting for them never deadlocks.
        for (const QString& s : m_series)
            m_db.exec(QStringLiteral("insert ignore into nnavesky_rada (predcisli) values (?)"), {s});
        m_db.begin();
        m_open = true;
        for (const QString& s : m_series)
            m_db.query(QStringLiteral("select predcisli from nnavesky_rada where predcisli = ? for update"),
                       {s});
    } else {
        m_db.begin();
        m_open = true;
    }
}

QString SeriesLock::seriesOf(const QString& number) {
    // A 12-character number gives its first six characters, for example "ABC123456789" gives
    // "ABC123". Any other number gives "N" and its first three characters, for example "2310001"
    // gives "N231".
    return number.size() == 12 ? number.left(6) : QStringLiteral("N") + number.left(3);
}

SeriesLock::~SeriesLock() {
    if (m_open)
        m_db.rollback();
}

void SeriesLock::commit(const QString& lastNumber) {
    // Every series gets the same lastNumber and timestamp. On SQLite no row is written and only
    // the commit happens.
    if (m_db.isMySql())
        for (const QString& s : m_series)
            m_db.exec(
                QStringLiteral("update nnavesky_rada set posledni = ?, zmeneno = ? where predcisli = ?"),
                {lastNumber, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                 s});
    m_db.commit();
    m_open = false;
}

bool SeriesLock::busy(const db::DbError& e) {
    return e.code() == kLockWaitTimeout || e.code() == kSqliteBusy || e.code() == kSqliteLocked;
}

bool SeriesLock::conflict(const db::DbError& e) {
    return e.code() == kDeadlock;
}

QString SeriesLock::busyMessage() {
    return QStringLiteral("Číselnou řadu návěsek právě zapisuje jiné pracoviště!\rNic nebylo zapsáno, "
                          "zkuste tisk za chvíli znovu.");
}

} // namespace vuzuda::printing
