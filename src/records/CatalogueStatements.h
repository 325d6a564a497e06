#pragma once
// The statements behind the catalogue pickers: the price list `cenik` joined with
// the species names `cenikcj`, limited by the workstation's species filter, in
// the form of the connection's dialect; and the list of earlier labels that
// stands in for an empty catalogue in offline mode.

#include "db/Dialect.h"
#include "records/SpeciesFilter.h"

#include <QString>
#include <QVariantList>

namespace vuzuda::records {

struct Statement {
    QString sql;
    QVariantList values;
};

class CatalogueStatements {
public:
    // Species lists are labelled and ordered by species, variety lists by variety.
    enum class Order { BySpecies, ByVariety };

    // Tab "osivo" (and the component picker): items with a variety, minus the exclusion lines.
    static Statement seedList(db::Dialect dialect, Order order, const SpeciesFilter::Lines& exclusion);
    // Tab "brambory": the items of the inclusion lines.
    static Statement potatoList(db::Dialect dialect, Order order, const SpeciesFilter::Lines& inclusion);
    // The mixture picker: catalogue items of the inclusion lines with their item code and EAN.
    static Statement mixtureList(db::Dialect dialect, const SpeciesFilter::Lines& inclusion);
    // Species, variety and second line of the earlier labels of a type.
    static Statement earlierLabels(db::Dialect dialect, const QString& typ);
};

} // namespace vuzuda::records
