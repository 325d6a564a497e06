#pragma once
// The rule on the shares of a mixture that printing enforces: the shares, or the
// percentages written in the long mixture text, must add up to 100.

#include <QString>
#include <QStringList>
#include <optional>

namespace vuzuda::printing {

class MixturePercentages {
public:
    // Rounded to two decimals, halves away from zero.
    static double round2(double value);
    // Sum of the numbers written before "%" in the words of a text.
    static double longTextSum(const QString& text);
    // Sum of the shares (empty counts as 0), each rounded first.
    static double sharesSum(const QStringList& shares);
    // The shortest decimal text of a sum.
    static QString format(double sum);
    // The stop message when the sum is not 100; nullopt when it is.
    static std::optional<QString> checkLongText(const QString& text);
    static std::optional<QString> checkShares(const QStringList& shares);
};

} // namespace vuzuda::printing
