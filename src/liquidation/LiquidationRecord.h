#pragma once
// "záznam o likvidaci návěsek": a range of printed numbers of one print batch is
// recorded as destroyed by the delivered script "sql/odpis.sql" (online) or
// "sql/odpis_lite.sql" (offline). Its placeholders %tisk%, %prvni%, %posledni% and
// %duvod% become the dialect's quoted literals, so whatever the operator typed is
// stored as typed and never becomes part of a statement.

#include "db/Session.h"
#include "register/RegisterQuery.h"

#include <QString>

namespace vuzuda::liquidation {

class LiquidationRecord {
public:
    static constexpr const QString& kLiquidated = reg::kLiquidatedLabel;
    static constexpr qint64 kMaxCount = 500;

    explicit LiquidationRecord(db::Session& s) : m_s(s) {}

    // "uložit" of the liquidation dialog: every check in order; false after its stop message.
    bool check(const QString& reason, const QString& first, const QString& last);
    // Runs the script for a checked range; the number of labels recorded.
    qint64 record(const QString& reason, const QString& first, const QString& last);

    // "sql/odpis.sql" or "sql/odpis_lite.sql", as the connection's dialect.
    static QString scriptFile(const db::Db& d);
    // Each placeholder (any letter case) replaced, in this order, by the literal of its value;
    // the numbers must read as whole numbers.
    static QString fillPlaceholders(const db::Db& d, QString script, const QString& tisk,
                                    const QString& first, const QString& last, const QString& reason);

private:
    bool stop(const QString& text);

    db::Session& m_s;
};

} // namespace vuzuda::liquidation
