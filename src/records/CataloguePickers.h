#pragma once
// The "<" pickers of the tabs "osivo" and "brambory" (species, foreign name,
// variety), the field exit handlers of species, variety and category, the Latin
// name fill, the category texts and the case arrows. Every list goes through the
// pick dialog of the operator port and writes into the record result set.

#include "records/SpeciesFilter.h"

#include <QHash>
#include <QString>
#include <optional>

namespace vuzuda::records {

class RecordLifecycle;

class CataloguePickers {
public:
    explicit CataloguePickers(RecordLifecycle& records);

    void pickSpecies(const QString& typ);
    void pickVariety(const QString& typ);
    void pickForeignName(const QString& typ);

    // The focus left the field of column on the tab typ, which holds text; fields
    // without a handler are ignored.
    void fieldLeft(const QString& typ, const QString& column, const QString& text);

    // The Latin name into an empty second species line. The exit handlers fill it unless
    // the option is "False"; the pickers of "brambory" only when it is "True".
    enum class LatinRule { NotFalse, True };
    void fillLatinName(const QString& typ, LatinRule rule);

    // A case arrow beside a field moved to value: up turns the text to upper case,
    // down to lower case. Gives the new text, which is also written to the column.
    QString caseArrow(const QString& typ, const QString& column, int value, const QString& text);
    static const QStringList& caseArrowFields(const QString& typ);

    // The condition lines of the species list in column of the workstation's settings
    // row; nullopt (after the stop message) when the list cannot be read.
    std::optional<SpeciesFilter::Lines> workstationFilter(const QString& column);
    static QString filterCaption(const QString& column);

private:
    // True when the record is printed: the question was asked and the picker ends.
    bool printedGuard(bool previewOnCancel);
    void pickFromCatalogue(const QString& typ, bool bySpecies);

    RecordLifecycle& m_records;
    QHash<QString, int> m_arrows;
};

} // namespace vuzuda::records
