/*
 * Decides by plain string comparison whether the stored replica date lies more than 31 days back.
 * Zero-padded yyyy-MM-dd text sorts in date order.
 */
#include "shell/ReplicaAge.h"

namespace vuzuda::shell {

bool ReplicaAge::isOld(const QString& storedDate, const QDate& today) {
    return storedDate < today.addDays(-31).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace vuzuda::shell
