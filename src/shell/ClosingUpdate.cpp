/*
 * Copies the applicant lines from the settings into one nnavesky record.
 */
#include "shell/ClosingUpdate.h"

#include "core/Settings.h"
#include "db/Db.h"

namespace vuzuda::shell {

// The three settings values bind in order to dodavatel1 to dodavatel3; the record id binds as
// text.
void ClosingUpdate::writeApplicant(db::Db& current, const core::Settings& settings, const QString& recordId) {
    current.exec(
        QStringLiteral("update nnavesky set dodavatel1 = ?, dodavatel2 = ?, dodavatel3 = ? where id = ?"),
        {settings.applicantName(), settings.applicantLine2(), settings.applicantRegNumber(), recordId});
}

} // namespace vuzuda::shell
