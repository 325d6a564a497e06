#pragma once
// The lookups that fill a label from the company's own records once the lot number
// is typed: "?PP" and "?SK" (seed lots in `pp` and `skarta`), "?" (potato lots in
// `pp`), "?MP" (mixture batches in `smesi` with EAN and weight from `skarta`); the
// treatment picker of the first treatment line and the filler of the active
// substances from the maker's central catalogue.

#include <QString>
#include <optional>

namespace vuzuda::records {

class CataloguePickers;
class MixtureComposition;
class RecordLifecycle;

class LotLookups {
public:
    enum class Lookup { SeedPp, SeedSk, Potato, Mixture };

    LotLookups(RecordLifecycle& records, CataloguePickers& pickers, MixtureComposition& mixture);

    // The lookup of a lot button on the record of its tab.
    void lookUp(Lookup lookup);
    // "<" beside `moridlo1`.
    void pickTreatment();
    // "<" beside `moridlo2`.
    void fillSubstances();

    // The category text of a lot's `stupen` (these differ from the typed codes' on purpose);
    // nullopt leaves `generace2` as it is.
    static std::optional<QString> categoryText(Lookup lookup, const QString& stupen);
    // The substances of a `ucinna_lat` text added to a treatment line: lower case, each piece
    // up to its "(", pieces the line holds already skipped, joined by "," without blanks.
    static QString withSubstances(const QString& line, const QString& ucinnaLat);
    struct Weight {
        QString amount;
        QString unit;
    };
    // A package weight in tonnes as the label writes it (tonnes from 1 t on, else kilograms).
    static Weight weight(double tonnes);
    // The item of the use list a batch's `cinnost` stands for.
    static QString useOf(const QString& cinnost);

    static const QString offlineRefusal;
    static const QString formatRefusal;
    static const QString lotNotFound;
    static const QString mixtureNotFound;
    static const QString noTreatment;

private:
    void mixtureLot(const QString& lot);

    RecordLifecycle& m_records;
    CataloguePickers& m_pickers;
    MixtureComposition& m_mixture;
};

} // namespace vuzuda::records
