/*
 * Checks a typed liquidation range against the register, then runs the dialect's delivered script
 * with the range filled in. check stops at the first failure with a stop message. record assumes
 * check passed, looks up the batch time of the first number and runs the filled script statement
 * by statement through Script::run.
 */
#include "LiquidationRecord.h"

#include "LabelRange.h"
#include "core/ColumnValue.h"
#include "core/Cp1250.h"
#include "db/DbError.h"
#include "db/Script.h"

namespace vuzuda::liquidation {

namespace {
const QString kCannotGoOn = QStringLiteral(" Nelze pokračovat v generaci likvidace!");
}

bool LiquidationRecord::stop(const QString& text) {
    m_s.op.message(text, core::Icon::Stop);
    return false;
}

bool LiquidationRecord::check(const QString& reason, const QString& first, const QString& last) {
    if (reason.isEmpty())
        return stop(QStringLiteral("Vyplňte všechny údaje!"));
    const bool own = m_s.settings.ownNumbering();
    const auto lengthOk = [own](const QString& n) {
        // With own numbering, numbers need at least 11 characters, since stored numbers are 12
        // digits; otherwise 6 to 8.
        return own ? n.size() >= 11 : n.size() >= 6 && n.size() <= 8;
    };
    if (const QString error = LabelRange::typingError(first, last, lengthOk); !error.isEmpty())
        return stop(error);
    const LabelRange range(*LabelRange::read(first), *LabelRange::read(last), own);
    // Example: 1000 to 1500 is 501 labels and stops here, before any query.
    if (range.count() > kMaxCount)
        return stop(QStringLiteral("Maximálně 500 návěsek v jedné likvidaci!"));

    db::Db& d = m_s.current();
    QString batch;
    QString liquidated;
    // One query per number, up to 500. A number with no printed row, or with a tisk other than the
    // first number's, stops at once.
    for (qint64 n = range.first(); n <= range.last(); ++n) {
        const QString number = range.text(n);
        db::Query q = d.query(
            QStringLiteral("select cislo, tisk, odruda from nnavesky_tisk where ccislo = ?"), {number});
        if (q.empty())
            return stop(QStringLiteral("Návěska ") + number + QStringLiteral(" nenalezena mezi tištěnými!") +
                        kCannotGoOn);
        const QString tisk = core::ColumnValue::text(q.value(QStringLiteral("tisk")));
        if (n == range.first())
            batch = tisk;
        else if (tisk != batch)
            return stop(QStringLiteral("Návěska ") + number + QStringLiteral(" v jiné dávce tisku!") +
                        kCannotGoOn);
        // An already liquidated number does not end the loop. The last one found is reported only
        // after every number was checked, so missing and other-batch stops come first.
        if (q.text(QStringLiteral("odruda")) == kLiquidated)
            liquidated = number;
    }
    if (!liquidated.isEmpty())
        return stop(QStringLiteral("Návěska ") + liquidated + QStringLiteral(" již v likvidaci!") +
                    kCannotGoOn);
    return true;
}

QString LiquidationRecord::scriptFile(const db::Db& d) {
    return d.isMySql() ? QStringLiteral("sql/odpis.sql") : QStringLiteral("sql/odpis_lite.sql");
}

QString LiquidationRecord::fillPlaceholders(const db::Db& d, QString script, const QString& tisk,
                                            const QString& first, const QString& last,
                                            const QString& reason) {
    if (!LabelRange::read(first) || !LabelRange::read(last))
        throw db::DbError(QStringLiteral("Chyba čísla návěsky: %1 - %2").arg(first, last));
    const std::pair<const char*, QString> values[] = {
        {"%tisk%", tisk}, {"%prvni%", first}, {"%posledni%", last}, {"%duvod%", reason}};
    for (const auto& [placeholder, value] : values)
        script.replace(QLatin1String(placeholder), d.literal(value), Qt::CaseInsensitive);
    return script;
}

qint64 LiquidationRecord::record(const QString& reason, const QString& first, const QString& last) {
    db::Db& d = m_s.current();
    const auto from = LabelRange::read(first);
    const auto to = LabelRange::read(last);
    if (!from || !to)
        throw db::DbError(QStringLiteral("Chyba čísla návěsky: %1 - %2").arg(first, last));
    const LabelRange range(*from, *to, m_s.settings.ownNumbering());
    db::Query q = d.query(QStringLiteral("select tisk from nnavesky_tisk where ccislo = ?"),
                          {range.text(range.first())});
    // Online the server's date-time in the statements' form; offline the text as stored.
    const QString tisk =
        d.isMySql() ? q.dateTime(QStringLiteral("tisk")).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    : q.value(QStringLiteral("tisk")).toString();
    // Relative to the program folder; the file is read as cp1250.
    const QString file = m_s.path(scriptFile(d));
    bool ok = false;
    const QString script = core::Cp1250::readFile(file, &ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Nelze načíst soubor %1").arg(file));
    // An empty file name means the script text is not saved before it runs; statement errors
    // arrive as DbError.
    db::Script::run(d, fillPlaceholders(d, script, tisk, first, last, reason), {});
    // The count comes from the range, not from what the script changed.
    return range.count();
}

} // namespace vuzuda::liquidation
