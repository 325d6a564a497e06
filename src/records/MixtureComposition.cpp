/*
 * Keeps a label's mixture composition: up to kComponents rows of the sdruh, sodruda, procento and
 * csdruh columns. The first ten rows are in the label record and the rest in the components record
 * set of RecordLifecycle. pickComponent() fills one row from the seed catalogue, and pickMixture()
 * sets the mixture and loads a batch's composition from smesi. replaceComposition() serves the lot
 * lookup. Component names go through componentName(), which applies the translation setting.
 */
#include "records/MixtureComposition.h"

#include "db/Db.h"
#include "db/Session.h"
#include "records/CataloguePickers.h"
#include "records/CatalogueStatements.h"
#include "records/PickRequests.h"
#include "records/RecordLifecycle.h"
#include "records/Translation.h"

#include <QDate>
#include <QLocale>

namespace vuzuda::records {

namespace {

// col("sdruh", 3) gives "sdruh3".
QString col(const char* name, int n) {
    return QString::fromLatin1(name) + QString::number(n);
}

// The foreign name is cut so that both names fit the 50 characters of `sdruh<n>`.
constexpr int kNamePart = 18;

} // namespace

const QString MixtureComposition::emptyRowRefusal =
    QStringLiteral("Nelze vložit! Prázdná položka mezi 1 - 10.");
const QString MixtureComposition::offlineRefusal =
    QStringLiteral("V režimu OFFLINE nelze načíst seznam SMĚSÍ!");

MixtureComposition::MixtureComposition(RecordLifecycle& records, CataloguePickers& pickers,
                                       Translation& translation)
    : m_records(records), m_pickers(pickers), m_translation(translation) {}

QString MixtureComposition::tooManyComponents(int count) {
    return QStringLiteral("Směs má %1 komponent, složení jich pojme nejvýše %2! Nic nebylo zapsáno, "
                          "složení popište textem (Směs více jak 20 komponent).")
        .arg(count)
        .arg(kComponents);
}

// The text is parsed in the C locale: "12.50" gives 12.5, shown with at most 12 significant digits
// as "12.5" with the locale's decimal mark. Text that is not a number comes back unchanged.
QString MixtureComposition::shareText(const QVariant& value) {
    bool ok = false;
    const double share = value.toString().toDouble(&ok);
    if (!ok)
        return value.toString();
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(share, 'g', 12);
}

// Gives nullopt when translation is off or cenikcj has no row for the species. A row with an empty
// name gives an empty string, which the callers handle separately.
std::optional<QString> MixtureComposition::foreignName(const QVariant& species) {
    if (!m_translation.foreign())
        return std::nullopt;
    const db::Query q =
        m_records.db().query(QStringLiteral("select %1 as nazevj from cenikcj\nwhere druh = ?")
                                 .arg(Translation::column(m_translation.language())),
                             {species});
    if (q.empty())
        return std::nullopt;
    return q.text(QStringLiteral("nazevj"));
}

QString MixtureComposition::componentName(const QString& czechName, const QVariant& species,
                                          bool emptyIsNone) {
    const std::optional<QString> foreign = foreignName(species);
    // emptyIsNone decides whether an empty foreign name falls back to the Czech one or is used as
    // it is.
    if (!foreign || (emptyIsNone && foreign->isEmpty()))
        return czechName;
    // Append keeps 18 characters of each name: a 25-character Czech name and a 30-character
    // foreign name give 18 + 1 + 18 = 37 characters.
    if (m_translation.mode() == Translation::Mode::Append)
        return czechName.left(kNamePart) + QLatin1Char('/') + foreign->left(kNamePart);
    return *foreign;
}

void MixtureComposition::pickComponent(int row) {
    // Rows are 1-based; a row out of range does nothing.
    if (row < 1 || row > kComponents)
        return;
    if (m_records.refusePrinted(col("sdruh", row)))
        return;
    // No filter lines ends the pick.
    const auto lines = m_pickers.workstationFilter(QStringLiteral("vynechat_osivo"));
    if (!lines)
        return;
    db::Db& db = m_records.db();
    const Statement list =
        CatalogueStatements::seedList(db.dialect(), CatalogueStatements::Order::ByVariety, *lines);
    const core::PickRequest request =
        listRequest(db.query(list.sql, list.values).table(), QStringLiteral("hledam"));
    const auto chosen = chosenRow(m_records.session().op, request);
    if (!chosen)
        return;
    const auto cell = [&](const char* column) {
        return request.table.value(*chosen, QString::fromLatin1(column));
    };

    db::RecordSet& record = m_records.record();
    db::RecordSet* target = &record;
    // Rows past ten live in the components set. The main record is posted first, and all ten of
    // its sdruh rows must be filled, so no gap is left before row 11.
    if (row > 10) {
        if (record.editing())
            record.post();
        for (int n = 1; n <= 10; ++n)
            if (record.text(col("sdruh", n)).isEmpty()) {
                m_records.session().op.message(emptyRowRefusal, core::Icon::Stop);
                return;
            }
        m_records.openComponents();
        target = &m_records.components();
    }
    target->edit();
    // A picked component takes the foreign name even when it is empty.
    target->setValue(col("sdruh", row), componentName(cell("naz_dru").toString(), cell("druh"), false));
    target->setValue(col("sodruda", row), cell("naz_odru"));
    target->setValue(col("csdruh", row), cell("druh"));
}

void MixtureComposition::pickMixture() {
    if (m_records.refusePrinted(QStringLiteral("druh1")))
        return;
    const auto lines = m_pickers.workstationFilter(QStringLiteral("druhy_smesi"));
    if (!lines)
        return;
    db::Session& s = m_records.session();
    db::Db& db = m_records.db();
    const Statement list = CatalogueStatements::mixtureList(db.dialect(), *lines);
    const core::PickRequest request =
        listRequest(db.query(list.sql, list.values).table(), QStringLiteral("hledam"));
    const auto chosen = chosenRow(s.op, request);
    if (!chosen)
        return;
    const auto cell = [&](const char* column) {
        return request.table.value(*chosen, QString::fromLatin1(column));
    };

    db::RecordSet& record = m_records.record();
    record.edit();
    record.setValue(QStringLiteral("druh"), cell("druh"));
    const QString label = cell("hledam").toString();
    const QString variety = cell("naz_odru").toString();
    const std::optional<QString> foreign = foreignName(cell("druh"));
    // Replace puts the foreign name in druh1 and the variety in druh2. Append keeps the picked
    // text in druh1 and writes "foreign,variety" to druh2. Without a foreign name, only druh1 is
    // set.
    if (foreign && !foreign->isEmpty() && m_translation.mode() == Translation::Mode::Replace) {
        record.setValue(QStringLiteral("druh1"), *foreign);
        record.setValue(QStringLiteral("druh2"), variety);
    } else if (foreign && !foreign->isEmpty()) {
        record.setValue(QStringLiteral("druh1"), label);
        record.setValue(QStringLiteral("druh2"), *foreign + QLatin1Char(',') + variety);
    } else {
        record.setValue(QStringLiteral("druh1"), label);
    }
    record.setValue(QStringLiteral("odruda"), variety);
    record.setValue(QStringLiteral("ean"), cell("ean"));
    // Posted before the batch question, so cancelling that question keeps the mixture and leaves
    // the composition as it was.
    record.post();
    const QString nomenkla = cell("nomenkla").toString();

    std::optional<QList<Component>> batch;
    if (s.state.online()) {
        // The temporary table is dropped first so that a later pick on the same connection can
        // create it again.
        db.exec(QStringLiteral("drop temporary table if exists _smesi"));
        db.exec(
            QStringLiteral("create temporary table _smesi\n"
                           "select id, cislodokla, nomenkla, concat(nazevosiva, ' (', partiecela, ') ' , "
                           "cast(mnozstvi as char(4)), ' ', mj) as hledam  from smesi where nomenkla = ?\n"
                           "and pr = 100 order by nazevosiva, partiecela"),
            {nomenkla});
        const core::PickRequest batches =
            listRequest(db.query(QStringLiteral("select * from _smesi")).table(), QStringLiteral("hledam"));
        const auto picked = chosenRow(s.op, batches);
        if (!picked)
            return;
        const QString cislodokla = batches.table.value(*picked, QStringLiteral("cislodokla")).toString();
        // Components are the batch's rows other than the head, ordered by share. Too many of them
        // stops the pick before the composition is emptied.
        const core::DataTable rows =
            db.query(QStringLiteral("select * from smesi where cislodokla = ? and pr <> 100 order by pr, id"),
                     {cislodokla})
                .table();
        if (rows.rows.size() > kComponents) {
            s.op.message(tooManyComponents(int(rows.rows.size())), core::Icon::Stop);
            return;
        }
        const db::Query head =
            db.query(QStringLiteral("select * from smesi where cislodokla = ? and pr = 100 order by pr"),
                     {cislodokla});
        const QString lot = head.text(QStringLiteral("partiecela"));
        record.edit();
        // A 16-character lot "xx-xxxx-xxxxx-xx" becomes "xx-xxxx-xxxxx/xx".
        record.setValue(QStringLiteral("partie"), lot.left(13) + QLatin1Char('/') + lot.right(2));
        record.setValue(QStringLiteral("vzorkovani"),
                        head.value(QStringLiteral("datum")).toDate().toString(QStringLiteral("MM/yyyy")));
        QList<Component> components;
        for (int i = 0; i < rows.rows.size(); ++i) {
            const QVariant species = rows.value(i, QStringLiteral("druh"));
            // Only the first ten components fall back to the Czech name when the foreign one is
            // empty.
            components.append(
                {componentName(rows.value(i, QStringLiteral("naz_dru")).toString(), species, i < 10),
                 rows.value(i, QStringLiteral("naz_odru")).toString(),
                 shareText(rows.value(i, QStringLiteral("pr"))), species});
        }
        batch = components;
    } else {
        // Offline the refusal is shown, the composition below is still emptied, and no batch is
        // written.
        s.op.message(offlineRefusal, core::Icon::Stop);
    }
    emptyComposition();
    if (batch)
        writeComposition(*batch);
    // The components set is closed again, and the window can collapse it through the hook when one
    // is set.
    m_records.closeComponents();
    if (m_records.hooks().collapseComponents)
        m_records.hooks().collapseComponents();
}

void MixtureComposition::emptyComposition() {
    // The components set is opened so it can be cleared too; a closed or empty set is skipped.
    m_records.openComponents();
    for (db::RecordSet* set : {&m_records.record(), &m_records.components()}) {
        if (!set->isOpen() || set->isEmpty())
            continue;
        // The main record clears rows 1 to 10 and the components set rows 11 to 20.
        const int first = set == &m_records.record() ? 1 : 11;
        set->edit();
        for (int n = first; n < first + 10; ++n)
            for (const char* name : {"sdruh", "sodruda", "procento", "csdruh"})
                set->setValue(col(name, n), QVariant());
        set->post();
    }
}

void MixtureComposition::writeComposition(const QList<Component>& components) {
    // Components beyond kComponents are dropped. Each row is posted on its own, in the main record
    // for rows 1 to 10 and in the components set after that.
    for (int i = 0; i < components.size() && i < kComponents; ++i) {
        const int n = i + 1;
        if (n > 10)
            m_records.openComponents();
        db::RecordSet& set = n <= 10 ? m_records.record() : m_records.components();
        const Component& c = components[i];
        set.edit();
        set.setValue(col("sdruh", n), c.name);
        set.setValue(col("sodruda", n), c.variety);
        set.setValue(col("procento", n), c.share);
        set.setValue(col("csdruh", n), c.species);
        set.post();
    }
}

// Clears rows 1 to 10 of the record, removes the stored nnavesky_smes rows of this label id, then
// reopens the components set and writes the new list. The id is read after the post.
void MixtureComposition::replaceComposition(const QList<Component>& components) {
    db::RecordSet& record = m_records.record();
    record.edit();
    for (int n = 1; n <= 10; ++n)
        for (const char* name : {"sdruh", "sodruda", "procento", "csdruh"})
            record.setValue(col(name, n), QVariant());
    record.post();
    const QString id = m_records.currentId();
    m_records.components().close();
    db::Db& db = m_records.db();
    // Deletes only when rows exist.
    if (!db.query(QStringLiteral("select * from nnavesky_smes where nnavesky_id = ?"), {id}).empty())
        db.exec(QStringLiteral("delete from nnavesky_smes where nnavesky_id = ?"), {id});
    m_records.openComponents();
    writeComposition(components);
}

} // namespace vuzuda::records
