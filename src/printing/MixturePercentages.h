#pragma once
// The rule on the shares of a mixture that printing enforces: the shares, or the
// percentages written in the long mixture text, must add up to 100. The sums are pure;
// the check before printing reads the record's shares.

#include <QString>
#include <QStringList>
#include <optional>

namespace vuzuda::db {
class Db;
class RecordSet;
struct Session;
} // namespace vuzuda::db
namespace vuzuda::report {
class Report;
}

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

    // procento1..10 of the label record as edited, procento11..20 of its component row
    // when it has one.
    static QStringList recordShares(db::Db& db, const db::RecordSet& record, qint64 recordId);
    // Before a mixture label prints: the long text of the preview's object "smes" when the
    // template has one (handed back in longText, it is kept with the batch), the record's
    // shares otherwise. False, with the stop message shown, when they do not add up.
    static bool checkBeforePrint(db::Session& session, const report::Report& preview,
                                 const db::RecordSet& record, qint64 recordId, QString* longText);
};

} // namespace vuzuda::printing
