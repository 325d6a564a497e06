#pragma once
// When the main window closes with the record result set open, the current label
// record takes the applicant of this computer's settings.

#include <QString>

namespace vuzuda::core {
class Settings;
}
namespace vuzuda::db {
class Db;
}

namespace vuzuda::shell {

class ClosingUpdate {
public:
    // On the current connection; a DbError passes to the caller.
    static void writeApplicant(db::Db& current, const core::Settings& settings, const QString& recordId);
};

} // namespace vuzuda::shell
