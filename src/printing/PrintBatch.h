#pragma once
// The print batch of "tisknout": validates the first number, the count and the right
// offset, then writes one register row (and one mixture row) per label by a script in
// the dialect of the current connection, saved as "predtiskem.sql" before it runs.

#include <QString>
#include <QStringList>
#include <optional>

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::printing {

class NumberSeries;

class PrintBatch {
public:
    struct Input {
        QString firstNumber;   // field "První číslo návěsky" (may be filled or emptied)
        QString count;         // field "Počet návěsek" (emptied on error)
        QString rightOffset;   // "Odsazení pravé" (emptied on error)
        bool twoByTwo = false; // "Zaziduz 2 + 2"
        bool ownNumbering = false;
        bool reprint = false;  // first modifier key, shared database only
        bool override = false; // second modifier key, shared database only
        qint64 recordId = 0;
    };
    struct Result {
        qint64 first = 0;
        qint64 last = 0;
        qint64 count = 0;
    };

    // Steps before the printer is confirmed; false keeps the dialog open (message shown).
    static bool validate(db::Session& s, NumberSeries& series, Input& in);
    // Steps after the printer was confirmed: the batch is written; the script file is in the
    // working folder of the session.
    static Result write(db::Session& s, NumberSeries& series, const Input& in);

    // Whether one of the species numbers is listed in druhy_rlp of this workstation.
    static bool plantPassportListed(db::Session& s, const QStringList& species);

    static constexpr int kMaxCount = 500;
};

} // namespace vuzuda::printing
