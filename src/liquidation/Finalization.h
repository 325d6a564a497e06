#pragma once
// "Příkaz k finalizaci": the order for the seed lot of one print batch, with the company
// the lot belongs to (lot table `pp`), printed from the template "finalizace.fr3".

#include "db/Session.h"
#include "report/Report.h"

#include <QDateTime>
#include <QString>

namespace vuzuda::liquidation {

class Finalization {
public:
    static const QString kDataSet; // "frxDBDatasetq2"

    struct LotKey {
        QString partie; // `pp`.`partie`
        QString podnik; // `pp`.`podnik`, the enterprise code
    };
    // From a lot number xx-xxxx-xxxxx-xx: the last two characters of "1" and part 1, part 3
    // and "00"; the enterprise code is part 2.
    static LotKey lotKey(const QString& partie);

    explicit Finalization(db::Session& s) : m_s(s) {}

    // `ico` + ", " + `nazevpodni` of the lot's first `pp` row; ", " without one.
    QString company(const QString& partie);
    // Loads "finalizace.fr3" into report for the batch printed at tisk in the workstation's
    // branch and prepares it; false when the template cannot be read (report.errorText()
    // says why) or preparing failed (report.prepareError()).
    bool prepare(report::Report& report, const QDateTime& tisk);

private:
    db::Session& m_s;
};

} // namespace vuzuda::liquidation
