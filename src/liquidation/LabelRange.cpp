#include "LabelRange.h"

namespace vuzuda::liquidation {

std::optional<qint64> LabelRange::read(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n == 0)
        return std::nullopt;
    return n;
}

QString LabelRange::text(qint64 n) const {
    return QStringLiteral("%1").arg(n, m_width, 10, QLatin1Char('0'));
}

} // namespace vuzuda::liquidation
