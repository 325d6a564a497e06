/*
 * Builds the SQL text and bound values of the catalogue pick lists. The seed, potato and mixture
 * lists join cenik with cenikcj on druh, insert the SpeciesFilter condition lines, and group by
 * species and variety name. Each statement shapes its "hledam" display column with the dialect's
 * concatenation form. Lines are joined by newlines, and the only bound values come from the
 * filter, or the typ for earlier labels.
 */
#include "records/CatalogueStatements.h"

#include <QStringList>

namespace vuzuda::records {

namespace {

QString selectList(db::Dialect dialect, CatalogueStatements::Order order) {
    const db::DialectForms forms(dialect);
    const bool bySpecies = order == CatalogueStatements::Order::BySpecies;
    // The display starts with the name being sorted on, with no blank after the comma. BySpecies
    // gives "naz_dru,naz_odru" and ByVariety gives "naz_odru,naz_dru".
    const QString label = forms.concat({bySpecies ? QStringLiteral("naz_dru") : QStringLiteral("naz_odru"),
                                        QStringLiteral("','"),
                                        bySpecies ? QStringLiteral("naz_odru") : QStringLiteral("naz_dru")});
    return QStringLiteral(
               "select cenik.druh, cenik.odruda, cenik.naz_dru, cenik.naz_odru, cenikcj.*, %1 as hledam "
               "from cenik, cenikcj")
        .arg(label);
}

QString orderColumn(CatalogueStatements::Order order) {
    return order == CatalogueStatements::Order::BySpecies ? QStringLiteral("cenik.naz_dru")
                                                          : QStringLiteral("cenik.naz_odru");
}

} // namespace

Statement CatalogueStatements::seedList(db::Dialect dialect, Order order,
                                        const SpeciesFilter::Lines& exclusion) {
    // The exclusion lines sit between a complete WHERE condition and a line starting with "and".
    // Their text has to continue the condition and leave room for that "and".
    QStringList lines{selectList(dialect, order),
                      QStringLiteral("where cenik.druh = cenikcj.druh and cenik.odruda <> 0")};
    lines << exclusion.lines;
    lines << QStringLiteral("and cenik.naz_odru <> '' group by cenik.naz_dru, cenik.naz_odru order by %1")
                 .arg(orderColumn(order));
    return {lines.join(QLatin1Char('\n')), exclusion.values};
}

Statement CatalogueStatements::potatoList(db::Dialect dialect, Order order,
                                          const SpeciesFilter::Lines& inclusion) {
    // The WHERE keyword stands alone, so the inclusion lines have to supply the first condition
    // before the following "and".
    QStringList lines{selectList(dialect, order), QStringLiteral("where ")};
    lines << inclusion.lines;
    lines << QStringLiteral(
                 "and cenik.druh = cenikcj.druh group by cenik.naz_dru, cenik.naz_odru order by %1")
                 .arg(orderColumn(order));
    return {lines.join(QLatin1Char('\n')), inclusion.values};
}

// Mixture lists are always sorted by species name and shown as "species, variety" with a blank.
Statement CatalogueStatements::mixtureList(db::Dialect dialect, const SpeciesFilter::Lines& inclusion) {
    const QString label = db::DialectForms(dialect).concat(
        {QStringLiteral("naz_dru"), QStringLiteral("', '"), QStringLiteral("naz_odru")});
    QStringList lines{QStringLiteral("select nomenkla, ean, cenik.druh, cenik.odruda, cenik.naz_dru, "
                                     "cenik.naz_odru, cenikcj.*, %1 as hledam from cenik, cenikcj")
                          .arg(label),
                      QStringLiteral("where ")};
    lines << inclusion.lines;
    lines << QStringLiteral("and cenik.druh = cenikcj.druh group by cenik.naz_dru, cenik.naz_odru order by "
                            "cenik.naz_dru");
    return {lines.join(QLatin1Char('\n')), inclusion.values};
}

// Reads earlier labels of the given typ from nnavesky and renames druh1 and odruda to the
// catalogue names, so pickFromCatalogue reads both kinds of row alike. The display looks like "A,
// B (C)".
Statement CatalogueStatements::earlierLabels(db::Dialect dialect, const QString& typ) {
    const db::DialectForms forms(dialect);
    const QString label =
        forms.concat({QStringLiteral("druh1"), QStringLiteral("', '"), QStringLiteral("odruda"),
                      QStringLiteral("' ('"), QStringLiteral("druh2"), QStringLiteral("')'")});
    return {QStringLiteral("select druh1 as naz_dru, druh2, odruda as naz_odru, (%1) as hledam from nnavesky "
                           "where typ = ? group by druh1, odruda, druh2 order by druh1, odruda, druh2")
                .arg(label),
            {typ}};
}

} // namespace vuzuda::records
