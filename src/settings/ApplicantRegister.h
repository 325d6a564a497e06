#pragma once
// The applicant register (table nnavesky_dod): applicants saved per workstation
// with "!" in the settings dialog and taken back with "<".

#include "db/Session.h"
#include "settings/Applicant.h"

#include <QList>
#include <optional>

namespace vuzuda::settings {

class ApplicantRegister {
public:
    explicit ApplicantRegister(db::Session& session);

    // "!": saves the applicant under this workstation, replacing a row of the same
    // name. The three applicant lines are stored trimmed, the other values as given.
    // False (after telling the operator) when the trimmed name is empty.
    bool save(const Applicant& applicant);
    // The list dialog's rows: this workstation's applicants by name.
    QList<Applicant> list();
    // The applicant taken over with "<"; nullopt when the row is gone.
    std::optional<Applicant> find(qint64 id);

    // Blanks and control characters removed at both ends.
    static QString trimmed(const QString& text);

private:
    db::Session& m_session;
};

} // namespace vuzuda::settings
