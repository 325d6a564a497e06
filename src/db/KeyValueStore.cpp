/*
 * Keeps one text value per key in table nnavesky_kon of the local database: read() looks the key
 * up, and write() inserts a row on the key's first write and updates that row afterwards.
 */
#include "KeyValueStore.h"

#include "Db.h"

namespace vuzuda::db {

QString KeyValueStore::read(const QString& key) {
    Query q = m_db.query(QStringLiteral("select * from nnavesky_kon where udaj = ?"), {key});
    return q.empty() ? QStringLiteral("000000000000") : q.text(QStringLiteral("hodnota"));
}

void KeyValueStore::write(const QString& key, const QString& value) {
    // On an empty result the Query reads integer columns as 0, so id 0 means the key has no row
    // yet and the insert branch follows.
    const qint64 id = m_db.query(QStringLiteral("select id, udaj from nnavesky_kon where udaj = ?"), {key})
                          .integer(QStringLiteral("id"));
    if (id == 0)
        m_db.exec(QStringLiteral("insert into nnavesky_kon (udaj, hodnota) values (?, ?)"), {key, value});
    else
        m_db.exec(QStringLiteral("update nnavesky_kon set hodnota = ? where id = ?"), {value, id});
}

} // namespace vuzuda::db
