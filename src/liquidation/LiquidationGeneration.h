#pragma once
// "Generace likvid.návěsek": the numbers of a range that were never printed become
// liquidation rows of the register ("odpis", "chyba tisku", "likvidace návěsky"), one
// batch per run of consecutive numbers, the runs one second apart. The rows are made in
// the work table _occ, which stays until the next generation.

#include "db/Session.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vuzuda::liquidation {

class LiquidationGeneration {
public:
    explicit LiquidationGeneration(db::Session& s) : m_s(s) {}

    // "pokračovat" of the range dialog; false after its stop message.
    bool check(const QString& first, const QString& last);
    // Writes the rows for a checked range of the workstation's branch, started at now;
    // the number of rows written (0 after "Žádná chybějící čísla návěsek!").
    qint64 run(const QString& first, const QString& last,
               const QDateTime& now = QDateTime::currentDateTime());

private:
    db::Session& m_s;
};

} // namespace vuzuda::liquidation
