#pragma once
// Settings read from the shared settings table on the current connection, for
// the Parts that need them (label numbers, the monthly list).

#include "db/Session.h"

#include <QString>

namespace vuzuda::settings {

class SharedSettings {
public:
    // The applicant code of label numbers: the last four characters of regcislo of row "00".
    static QString applicantCode(db::Session& session);
    // The inspection authority's e-mail address of this workstation's row.
    static QString authorityEmail(db::Session& session);
};

} // namespace vuzuda::settings
