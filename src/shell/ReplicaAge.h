#pragma once
// The start-up warning about an old local replica.

#include <QDate>
#include <QString>

namespace vuzuda::shell {

class ReplicaAge {
public:
    // storedDate is section "Offline" key "Aktualizace" ("yyyy-mm-dd"). Compared as text
    // with the date 31 days before today, so exactly 31 days is not old yet.
    static bool isOld(const QString& storedDate, const QDate& today);
};

} // namespace vuzuda::shell
