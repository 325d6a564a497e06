/*
 * Reads label numbers, prints them back in the register's form and checks a typed range in a fixed
 * order.
 */
#include "LabelRange.h"

namespace vuzuda::liquidation {

std::optional<qint64> LabelRange::read(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Text that is not a whole number fails toLongLong and gives nullopt.
    if (!ok || n == 0)
        return std::nullopt;
    return n;
}

QString LabelRange::text(qint64 n) const {
    // Width 12 pads with zeros, so 42 becomes "000000000042"; width 0 adds nothing and gives "42".
    return QStringLiteral("%1").arg(n, m_width, 10, QLatin1Char('0'));
}

QString LabelRange::typingError(const QString& first, const QString& last,
                                const std::function<bool(const QString&)>& lengthOk) {
    if (!lengthOk(first) || !lengthOk(last))
        return QStringLiteral("Chyba délky čísla návěsky!");
    const auto from = read(first);
    if (!from)
        return QStringLiteral("Chyba číslo návěsky od!");
    const auto to = read(last);
    if (!to)
        return QStringLiteral("Chyba číslo návěsky do!");
    if (*to < *from)
        return QStringLiteral("Chyba od - do návěsek!");
    return {};
}

} // namespace vuzuda::liquidation
