#pragma once
// The species filter of a workstation: a list of species numbers and ranges
// ("24-26,30") from the settings row, turned into the condition lines of the
// catalogue lists. An exclusion list leaves out the numbers strictly between the
// bounds of a range; an inclusion list offers the numbers of a range with its
// bounds. The numbers are bound values; text that is not such a list is refused
// before any statement runs.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace vuzuda::records {

class SpeciesFilter {
public:
    enum class Kind { Exclude, Include };

    struct Piece {
        qint64 from = 0;
        qint64 to = 0;
        bool range = false;
        bool operator==(const Piece&) const = default;
    };

    // Condition lines with their "?" values in order.
    struct Lines {
        QStringList lines;
        QVariantList values;
    };

    // The pieces of a list; nullopt when the text is not a list of numbers and ranges.
    // Blank text is the empty list; an empty piece after a final comma is ignored.
    static std::optional<QList<Piece>> parse(const QString& text);
    static Lines build(Kind kind, const QList<Piece>& pieces);

    // The stop message for a list that cannot be read; caption is the list's caption in the settings.
    static QString refusal(const QString& caption, const QString& text);
};

} // namespace vuzuda::records
