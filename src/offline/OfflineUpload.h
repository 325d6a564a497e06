#pragma once
// Upload of the labels printed in fallback offline mode: the local register rows
// whose label number the shared register lacks are written there, all in one
// transaction, so a server lost midway leaves nothing half-written and running it
// again brings exactly what is still missing.

#include <QString>

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::offline {

class OfflineUpload {
public:
    explicit OfflineUpload(db::Session& session);

    // Throws DbError; the shared register then has none of this run's rows.
    void run();
    // Register rows written by the last run().
    int uploaded() const { return m_uploaded; }

    static constexpr const char* kScriptFile = "vety.sql";

private:
    db::Session& m_s;
    int m_uploaded = 0;
};

} // namespace vuzuda::offline
