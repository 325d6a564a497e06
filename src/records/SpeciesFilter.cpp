/*
 * Parses a settings list of species numbers and ranges into pieces, then turns those pieces into
 * SQL condition lines whose numbers travel as bound values. `build` takes what `parse` returned;
 * when `parse` gives nullopt, `refusal` supplies the stop message instead.
 */
#include "records/SpeciesFilter.h"

#include <QRegularExpression>

namespace vuzuda::records {

namespace {

// After trimming, only one to nine digits pass, so the value always fits qint64; a sign, an inner
// space or empty text gives nullopt.
std::optional<qint64> number(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

} // namespace

std::optional<QList<SpeciesFilter::Piece>> SpeciesFilter::parse(const QString& text) {
    QList<Piece> pieces;
    if (text.trimmed().isEmpty())
        return pieces;
    // A trailing comma leaves an empty last part, which is dropped only when there are other
    // parts: "24," reads as 24, while "," leaves one empty part and is refused.
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 1 && parts.last().trimmed().isEmpty())
        parts.removeLast();
    for (const QString& part : parts) {
        // One hyphen makes a range with its bounds kept in the order written. "24-26" gives {24,
        // 26, true} and "5" gives {5, 5, false}. Two hyphens or an empty side refuse the whole
        // list.
        const QStringList bounds = part.split(QLatin1Char('-'));
        if (bounds.size() == 1) {
            const auto n = number(part);
            if (!n)
                return std::nullopt;
            pieces.append({*n, *n, false});
        } else if (bounds.size() == 2) {
            const auto a = number(bounds[0]);
            const auto b = number(bounds[1]);
            if (!a || !b)
                return std::nullopt;
            pieces.append({*a, *b, true});
        } else {
            return std::nullopt;
        }
    }
    return pieces;
}

SpeciesFilter::Lines SpeciesFilter::build(Kind kind, const QList<Piece>& pieces) {
    Lines out;
    // Each piece adds an "and" line, so the lines extend an existing where clause, and an empty
    // list adds none. A range leaves out only the numbers strictly between its bounds, so 24-26
    // excludes 25 alone.
    if (kind == Kind::Exclude) {
        for (const Piece& p : pieces) {
            if (p.range) {
                out.lines << QStringLiteral("and not ((cenik.druh > ?) and (cenik.druh < ?))");
                out.values << p.from << p.to;
            } else {
                out.lines << QStringLiteral("and (cenik.druh <> ?)");
                out.values << p.from;
            }
        }
        return out;
    }
    // An empty inclusion list becomes the single condition cenik.odruda > 0 with no values.
    if (pieces.isEmpty()) {
        out.lines << QStringLiteral("(cenik.odruda > 0)");
        return out;
    }
    // Pieces are or-ed inside one bracketed group. "24-26,30" gives the lines "(", the range test,
    // " or (cenik.druh = ?)" and ")", with the values 24, 26, 30.
    out.lines << QStringLiteral("(");
    for (int i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        QString condition;
        if (p.range) {
            condition = QStringLiteral("((cenik.druh >= ?) and (cenik.druh <= ?))");
            out.values << p.from << p.to;
        } else {
            condition = QStringLiteral("(cenik.druh = ?)");
            out.values << p.from;
        }
        out.lines << (i == 0 ? condition : QStringLiteral(" or ") + condition);
    }
    out.lines << QStringLiteral(")");
    return out;
}

// \r splits the message into two lines; %1 is the caption and %2 the list exactly as read.
QString SpeciesFilter::refusal(const QString& caption, const QString& text) {
    return QStringLiteral("Chybný seznam druhů \"%1\" v nastavení: \"%2\"!\r"
                          "Čísla druhů oddělujte čárkou, rozsahy pomlčkou (např. 24-26,30).")
        .arg(caption, text);
}

} // namespace vuzuda::records
