#pragma once
// Named text values on the local database (table nnavesky_kon), one row per key.

#include <QString>

namespace vuzuda::db {

class Db;

class KeyValueStore {
public:
    explicit KeyValueStore(Db& local) : m_db(local) {}

    // "000000000000" when the key was never written.
    QString read(const QString& key);
    void write(const QString& key, const QString& value);

    // Key of the stored next label number of a number prefix.
    static QString lastNumberKey(const QString& prefix) { return QStringLiteral("Posledni_cislo_") + prefix; }

private:
    Db& m_db;
};

} // namespace vuzuda::db
