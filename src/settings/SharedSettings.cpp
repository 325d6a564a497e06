/*
 * Reads single values from nnavesky_nast on the current connection.
 */
#include "settings/SharedSettings.h"

#include "core/Text.h"

namespace vuzuda::settings {

// Always reads row "00", whatever this workstation is; a regcislo ending in "1234" gives "1234".
QString SharedSettings::applicantCode(db::Session& session) {
    const QString regcislo =
        session.current()
            .query(QStringLiteral("select regcislo from nnavesky_nast where pc = ?"), {QStringLiteral("00")})
            .text(QStringLiteral("regcislo"));
    return core::Text::rightPart(regcislo, 4);
}

// Uses this workstation's row, unlike applicantCode.
QString SharedSettings::authorityEmail(db::Session& session) {
    return session.current()
        .query(QStringLiteral("select email_ukzuz from nnavesky_nast where pc = ?"),
               {session.state.workstation})
        .text(QStringLiteral("email_ukzuz"));
}

} // namespace vuzuda::settings
