#pragma once
// The label number series: 12-digit numbers (year digit, applicant code, branch
// digit, six-digit serial), the next free number of each register, the stored next
// number of this workstation and how a disagreement with the shared register is
// settled, and the checks of a typed first number.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

namespace vuzuda::db {
class Db;
struct Session;
} // namespace vuzuda::db

namespace vuzuda::printing {

class NumberSeries {
public:
    explicit NumberSeries(db::Session& session, QDateTime now = {});

    // Pure rules.
    static QString makePrefix(const QDate& today, const QString& regcislo, const QString& branch);
    // 64-bit value back to text: shorter than 12 digits gains "000" in front, the last 12 are kept.
    static QString pad(qint64 value);
    static qint64 toNumber(const QString& text); // unreadable text is 0
    static QString storeKey(const QString& prefix);

    // The number lookups, in forms an index on `ccislo` or `cislo` serves.
    struct Lookup {
        QString sql;
        QVariantList values;
    };
    static Lookup nextFreeLookup(const QString& prefix);
    static Lookup seriesUsedLookup(const QString& codeAndBranch); // any year digit
    static Lookup serverNumberLookup(const QString& series);      // highest `cislo` of the series

    QString prefix() const;
    // Next free number of one database; NULL maximum gives prefix + "000001".
    QString nextFree(db::Db& db, const QString& prefix) const;
    // Shared (when connected) and local; the local one wins when it is greater as text.
    QString combinedNextFree(const QString& prefix) const;
    // A prefix without the 4-character applicant code builds no label number: says so, false.
    bool applicantCodeSet(const QString& prefix) const;
    // Whether the register holds a number of this applicant code and branch in any year.
    bool seriesUsed(db::Db& db, const QString& codeAndBranch) const;

    // Stored next number with settlement against the shared register; empty on "storno".
    // The settlement runs under the series lock and never removes nor stamps a printed row;
    // *asked tells whether the operator was asked.
    QString readStored(const QString& key, bool afterPrint = false, bool* asked = nullptr);
    // The number the operator chose when the settlement asked (to be proposed), else nullopt.
    std::optional<QString> initialiseStored(const QString& prefix);
    void advanceStored(const QString& prefix);

    // The "?" button: fills an empty field or expands a short serial; false (field emptied) on error.
    bool fillOrExpand(QString& field);
    // "tisknout": true when the batch may be built; the field may be filled.
    bool checkFirstNumber(QString& field, bool ownNumbering);
    // Counter of the next batch without own numbering.
    qint64 nextCounter(const QString& branch) const;

private:
    QString stamp() const { return m_now.toString(QStringLiteral("yyyyMMddhhmmss")); }

    db::Session& m_s;
    QDateTime m_now;
};

} // namespace vuzuda::printing
