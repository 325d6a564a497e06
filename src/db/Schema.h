#pragma once
// Brings the local and the shared database to the current form at every start.
// There is no stored schema version: each step tests its own condition, so a
// database of any older form moves forward step by step and a current one is
// only read.

#include <QString>
#include <functional>

namespace vuzuda::core {
class Operator;
}

namespace vuzuda::db {

class Db;

class Schema {
public:
    // Work of the template catalogue that the migration calls at its place.
    struct Hooks {
        std::function<void()> importTemplates; // once, right after nnavesky_vzory is created
        std::function<void()> rebuildCache;    // after templates without a file are removed
    };

    // Local checks 1-3 (every start, on the local database).
    static void localChecks(Db& local);
    // Local check 4: the plain index "idruh" on cenikcj.druh.
    static void ensureCenikcjIndex(Db& local);
    // Shared migration, online only; programFolder ends with "/".
    static void migrateShared(Db& main, const QString& programFolder, const QString& workstation,
                              const Hooks& hooks = {});
    // Offline mode: the local data become those of workstation "00".
    static void offlineLocalFixes(Db& local, const Hooks& hooks = {});
};

} // namespace vuzuda::db
