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
        QString firstNumber; // `ccislo` of the first and the last label, as stored
        QString lastNumber;
        qint64 firstId = 0; // the register rows this batch wrote (0: none written)
        qint64 lastId = 0;
    };

    // Steps before the printer is confirmed; false keeps the dialog open (message shown).
    static bool validate(db::Session& s, NumberSeries& series, Input& in);
    // Steps after the printer was confirmed: the batch is written under the series lock; the
    // script file is in the working folder of the session. nullopt (message shown, nothing
    // written) when a number of the range was printed meanwhile — in.firstNumber then holds
    // the next free number — or the series stayed busy.
    static std::optional<Result> write(db::Session& s, NumberSeries& series, Input& in);
    // `ccislo` of each label of the batch, as the script builds them.
    static QStringList labelNumbers(const QString& prefix, qint64 first, qint64 count, bool ownNumbering);

    // Whether one of the species numbers is listed in druhy_rlp of this workstation.
    static bool plantPassportListed(db::Session& s, const QStringList& species);

    static constexpr int kMaxCount = 500;
};

} // namespace vuzuda::printing
