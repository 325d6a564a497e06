#pragma once
// The gap check of a number series: every print batch must start right after
// the last number of the batch before it. Label numbers are whole numbers here,
// so "012340000001" and "12340000001" are the same label (a year ending in 0).

#include <QList>
#include <QString>

namespace vuzuda::reg {

struct BatchRange {
    QString firstText; // min(ccislo) as stored
    qint64 first = 0;
    qint64 last = 0;
};

struct Gap {
    qint64 from = 0; // first missing number (above to for an overlap)
    qint64 to = 0;   // last missing number
    QString line;    // the message line written to "chyba_rada.txt"
};

class GapCheck {
public:
    // Batches in the order of their first numbers; every gap is kept, however many.
    static QList<Gap> find(const QList<BatchRange>& batches);
    // Sorts by first number as a whole number, so a stored form with or without the leading
    // zero sorts where its value belongs.
    static void sort(QList<BatchRange>& batches);
};

} // namespace vuzuda::reg
