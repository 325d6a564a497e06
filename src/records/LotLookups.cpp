/*
 * Fills the open label record from the company's lot tables once a 16-character lot number is in
 * partie, and picks treatments and their active substances. lookUp() checks the online state, the
 * record, the lot format and the printed-record refusal in that order. It then reads pp or skarta,
 * or hands mixture lots to mixtureLot(), which also writes the component list through
 * MixtureComposition. pickTreatment() and fillSubstances() fill moridlo1 and moridlo2 from
 * moridla, from earlier labels or from the central catalogue. The static helpers turn the
 * looked-up values into label text.
 */
#include "records/LotLookups.h"

#include "core/Text.h"
#include "db/ConnectionSetup.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "records/CataloguePickers.h"
#include "records/LabelType.h"
#include "records/MixtureComposition.h"
#include "records/PickRequests.h"
#include "records/RecordLifecycle.h"

#include <QLocale>
#include <QScopeGuard>

namespace vuzuda::records {

namespace {
const QString kPartie = QStringLiteral("partie");
// Bound as the empty text; a null QString would be bound as NULL.
const QString kEmpty = QStringLiteral("");
// Matches the xx-xxxx-xxxxx-xx format of the refusal: 2 + 4 + 5 + 2 characters plus three dashes.
constexpr int kLotLength = 16;
} // namespace

const QString LotLookups::offlineRefusal = QStringLiteral("V režimu OFFLINE nelze zjistit!");
const QString LotLookups::formatRefusal = QStringLiteral("Partie ve formátu xx-xxxx-xxxxx-xx?");
const QString LotLookups::lotNotFound = QStringLiteral("Uvedená partie nebyla nalezena!");
const QString LotLookups::mixtureNotFound = QStringLiteral("Uvedená partie ve směsích nebyla nalezena!");
const QString LotLookups::noTreatment = QStringLiteral("Žádná mořidla - doplňte názvy mořidel!");

LotLookups::LotLookups(RecordLifecycle& records, CataloguePickers& pickers, MixtureComposition& mixture)
    : m_records(records), m_pickers(pickers), m_mixture(mixture) {}

// Codes are upper-cased first: potato "a" gives "CERTIFIKOVANÁ SADBA" and seed "se2" gives "OSIVO
// PŘEDSTUPŇŮ". Potato lots use A and B for the certified category.
std::optional<QString> LotLookups::categoryText(Lookup lookup, const QString& stupen) {
    const QString code = stupen.toUpper();
    const bool se =
        code == QLatin1String("SE") || code == QLatin1String("SE1") || code == QLatin1String("SE2");
    if (lookup == Lookup::Potato) {
        if (code == QLatin1String("A") || code == QLatin1String("B"))
            return QStringLiteral("CERTIFIKOVANÁ SADBA");
        if (code == QLatin1String("E") || se)
            return QStringLiteral("ZÁKLADNÍ SADBA");
        return std::nullopt;
    }
    if (code == QLatin1String("C1") || code == QLatin1String("C2"))
        return QStringLiteral("CERTIFIKOVANÉ OSIVO");
    if (code == QLatin1String("E"))
        return QStringLiteral("ZÁKLADNÍ OSIVO");
    if (se)
        return QStringLiteral("OSIVO PŘEDSTUPŇŮ");
    return std::nullopt;
}

QString LotLookups::withSubstances(const QString& line, const QString& ucinnaLat) {
    // Only ASCII A to Z are lowered, so accented capitals keep their case.
    QString lower = ucinnaLat;
    for (QChar& c : lower)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = c.toLower();
    QString out = line;
    // Trace: line "" with ucinnaLat "Abc (25 g/l), Def" gives the pieces "abc" and "def" and the
    // result "abc,def". A piece found anywhere in the line, even inside a longer word, is skipped.
    for (const QString& part : lower.split(QLatin1Char(','))) {
        const QString piece = part.section(QLatin1Char('('), 0, 0).trimmed();
        if (piece.isEmpty() || out.contains(piece))
            continue;
        // A blank line is replaced by the piece rather than getting a leading comma.
        out = out.trimmed().isEmpty() ? piece : out + QLatin1Char(',') + piece;
    }
    return out;
}

LotLookups::Weight LotLookups::weight(double tonnes) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 1.5 gives "1.5000" t and 0.025 gives "25.00" kg, written with the default locale's decimal
    // mark and no group separator.
    if (tonnes >= 1)
        return {locale.toString(tonnes, 'f', 4), QStringLiteral("t")};
    return {locale.toString(tonnes * 1000, 'f', 2), QStringLiteral("kg")};
}

QString LotLookups::useOf(const QString& cinnost) {
    // Only the first eight characters decide; any other start gives empty text rather than NULL.
    const QString start = cinnost.left(8);
    if (start == u"jiné než")
        return QStringLiteral("jiné než pícní využití");
    if (start == u"pícní vy")
        return QStringLiteral("pícní využítí");
    return kEmpty;
}

void LotLookups::lookUp(Lookup lookup) {
    db::Session& s = m_records.session();
    if (!s.state.online()) {
        s.op.message(offlineRefusal, core::Icon::Stop);
        return;
    }
    db::RecordSet& record = m_records.record();
    if (!record.isOpen() || record.isEmpty())
        return;
    const QString lot = record.text(kPartie);
    if (lot.size() != kLotLength) {
        s.op.message(formatRefusal, core::Icon::Stop);
        return;
    }
    if (m_records.refusePrinted(kPartie))
        return;
    if (lookup == Lookup::Mixture) {
        mixtureLot(lot);
        return;
    }
    db::Db& db = m_records.db();
    const QChar dash = QLatin1Char('-');
    // skarta is matched on the whole lot. pp is matched on left(partie, 7) against nthField 0 and
    // 2 of the dash-separated lot joined together, and on podnik against nthField 1.
    const db::Query q =
        lookup == Lookup::SeedSk
            ? db.query(QStringLiteral("select * from skarta where partiecela = ? "), {lot})
            : db.query(QStringLiteral("select * from pp where left(partie, 7) = ? and podnik = ?"),
                       {core::Text::nthField(lot, dash, 0) + core::Text::nthField(lot, dash, 2),
                        core::Text::nthField(lot, dash, 1)});
    if (q.empty()) {
        s.op.message(lotNotFound, core::Icon::Stop);
        return;
    }
    // Both seed lookups treat the record as seed; only the potato lookup uses the potato type for
    // the species number and the picker.
    const QString typ = lookup == Lookup::Potato ? LabelType::potato : LabelType::seed;
    record.edit();
    record.setValue(QStringLiteral("druh1"), q.value(QStringLiteral("naz_dru")));
    record.setValue(QStringLiteral("odruda"), q.value(QStringLiteral("naz_odru")));
    record.setValue(QStringLiteral("generace1"), q.value(QStringLiteral("stupen")));
    // generace2 is set only when stupen maps to a text; otherwise the earlier text stays.
    if (const auto category = categoryText(lookup, q.text(QStringLiteral("stupen"))))
        record.setValue(QStringLiteral("generace2"), *category);
    record.setValue(QStringLiteral("druh"), q.value(QStringLiteral("druh")));
    // druh2 is cleared with empty text, and the weight unit starts as KG.
    record.setValue(QStringLiteral("druh2"), kEmpty);
    record.setValue(QStringLiteral("hmotnost2"), QStringLiteral("KG"));
    // The record then gets the same species update and picker follow-up as if druh1 had been typed
    // and left.
    m_records.setSpeciesNumber(typ, q.integer(QStringLiteral("druh")));
    m_pickers.fieldLeft(typ, QStringLiteral("druh1"), record.text(QStringLiteral("druh1")));
}

void LotLookups::mixtureLot(const QString& lot) {
    db::Session& s = m_records.session();
    db::Db& db = m_records.db();
    db::RecordSet& record = m_records.record();
    // The batch head is the row of the lot with smes = 1; its cislodokla links the component rows.
    const db::Query head =
        db.query(QStringLiteral("select * from smesi where partiecela = ? and smes = 1"), {lot});
    if (head.empty()) {
        s.op.message(mixtureNotFound, core::Icon::Stop);
        return;
    }
    const QString cislodokla = head.text(QStringLiteral("cislodokla"));
    // One row per catalogue item of the batch; counted before anything is written.
    const core::DataTable rows =
        db.query(QStringLiteral("select *, sum(pr) as sumapr from smesi where cislodokla = ? and smes <> 1 "
                                "group by nomenkla order by naz_dru, naz_odru"),
                 {cislodokla})
            .table();
    // Grouping by nomenkla sums pr per catalogue item into sumapr. The count is checked before any
    // write, so a batch with too many items leaves the record untouched.
    if (rows.rows.size() > MixtureComposition::kComponents) {
        s.op.message(MixtureComposition::tooManyComponents(int(rows.rows.size())), core::Icon::Stop);
        return;
    }
    record.edit();
    record.setValue(QStringLiteral("druh1"), head.value(QStringLiteral("naz_dru")));
    record.setValue(QStringLiteral("druh2"), head.value(QStringLiteral("naz_odru")));
    record.setValue(QStringLiteral("druh"), head.value(QStringLiteral("druh")));
    record.setValue(QStringLiteral("hmotnost2"), QStringLiteral("KG"));
    // vzorkovani is mesic and rok of the head joined by a slash.
    record.setValue(QStringLiteral("vzorkovani"),
                    head.text(QStringLiteral("mesic")) + QLatin1Char('/') + head.text(QStringLiteral("rok")));
    record.setValue(QStringLiteral("vyuziti"), useOf(head.text(QStringLiteral("cinnost"))));
    // The head fields are posted before the package question, so cancelling that question keeps
    // them.
    record.post();

    // Package choices are rows of skarta for the same lot that have an EAN. The shown text gives
    // vahacelko1 times 1000 as kg, so vahacelko1 is in tonnes, as weight() takes it.
    const core::PickRequest packages = listRequest(
        db.query(
              QStringLiteral("select vahacelko1, eano1, concat(nazevosiva, ' (', cast(vahacelko1 * 1000 as "
                             "char), 'kg) - ean: ', eano1) as vybrat from skarta \n"
                             "where partiecela = ? and eano1 <> '' and lomeni > 59"),
              {lot})
            .table(),
        QStringLiteral("vybrat"));
    // With no package row or a cancelled choice, ean and hmotnost1 stay as they were.
    if (!packages.table.rows.isEmpty()) {
        if (const auto chosen = chosenRow(s.op, packages)) {
            const Weight w = weight(packages.table.value(*chosen, QStringLiteral("vahacelko1")).toDouble());
            record.edit();
            record.setValue(QStringLiteral("ean"), packages.table.value(*chosen, QStringLiteral("eano1")));
            record.setValue(QStringLiteral("hmotnost1"), w.amount);
            record.setValue(QStringLiteral("hmotnost2"), w.unit);
            record.post();
        }
    }

    // Each grouped row becomes a component with its summed share; replaceComposition then clears
    // the old composition and writes these.
    QList<MixtureComposition::Component> components;
    for (int i = 0; i < rows.rows.size(); ++i)
        components.append({rows.value(i, QStringLiteral("naz_dru")).toString(),
                           rows.value(i, QStringLiteral("naz_odru")).toString(),
                           MixtureComposition::shareText(rows.value(i, QStringLiteral("sumapr"))),
                           rows.value(i, QStringLiteral("druh"))});
    m_mixture.replaceComposition(components);
}

void LotLookups::pickTreatment() {
    // The printed-record refusal runs before the record is even checked.
    if (m_records.refusePrinted(QStringLiteral("moridlo1")))
        return;
    db::Session& s = m_records.session();
    db::Db& db = m_records.db();
    db::RecordSet& record = m_records.record();
    if (!record.isOpen() || record.isEmpty())
        return;
    // The species number as text, bound against the druhy lists of moridla.
    const QString species = QString::number(record.integer(QStringLiteral("druh")));
    // Treatments used on earlier labels, where the list of treatments is missing.
    const QString history =
        db.isMySql()
            ? QStringLiteral("select trim(moridlo1) as text,  if(moridlo2 is null, '', trim(moridlo2)) as "
                             "ucinne_lat, concat(trim(moridlo1), ' (', if(moridlo2 is null, '', "
                             "trim(moridlo2)), ')') as textm from nnavesky \n")
            : QStringLiteral("select trim(moridlo1) as text,  iif(moridlo2 is null, '', trim(moridlo2)) as "
                             "ucinne_lat, (trim(moridlo1) || ' (' || iif(moridlo2 is null, '', "
                             "trim(moridlo2)) || ')') as textm from nnavesky \n");
    const QString historyWhere = QStringLiteral("where ((trim(moridlo1) <> '') and (moridlo1 IS NOT NULL)) "
                                                "group by moridlo1, moridlo2 order by moridlo1, moridlo2");
    core::DataTable table;
    QString column = QStringLiteral("textm");
    if (s.state.online()) {
        // Online, textm joins up to five named treatments with their amounts, each with the word
        // "mořidlo" removed and the entries separated by " + ". An empty moridlo_1 shows
        // trim(text) in the first slot instead. moridlo_1 "X mořidlo" with mnozs_1 2 and no others
        // gives "X (2)".
        QStringList lines{QStringLiteral("select *,concat(")};
        for (int n = 1; n <= 5; ++n) {
            const QString name = QStringLiteral("moridlo_%1").arg(n);
            const QString amount = QStringLiteral("mnozs_%1").arg(n);
            const QString shown = QStringLiteral("concat(%1trim(replace(%2, 'mořidlo', '')), ' (', "
                                                 "convert(%3, char), ')')")
                                      .arg(n == 1 ? QString() : QStringLiteral("' + ', "), name, amount);
            lines << QStringLiteral("if(%1 IS not NULL and length(trim(%1)) > 0, %2, %3)")
                         .arg(name, shown, n == 1 ? QStringLiteral("trim(text)") : QStringLiteral("''"));
            if (n < 5)
                lines << QStringLiteral(",");
        }
        lines << QStringLiteral(") as textm, ucinne_lat from moridla")
              << QStringLiteral("where ((druhy = '') or (FIND_IN_SET(?,druhy))) order by text");
        table = db.query(lines.join(QLatin1Char('\n')), {species}).table();
        // With no treatment listed for the species, the list falls back to the earlier labels.
        if (table.rows.isEmpty())
            table = db.query(history + historyWhere).table();
    } else if (s.state.offlineMode()) {
        table = db.query(history + historyWhere).table();
    } else {
        // Otherwise LIKE does the matching: species 12 and druhy "5,12" give ",5,12,", which
        // matches "%,12,%". The plain text column is then shown.
        table = db.query(QStringLiteral("select * from moridla\nwhere ((druhy = '') or (',' || druhy || ',') "
                                        "LIKE ?) order by text"),
                         {QStringLiteral("%,") + species + QStringLiteral(",%")})
                    .table();
        column = QStringLiteral("text");
    }
    const core::PickRequest request = listRequest(table, column, 700);
    const auto chosen = chosenRow(s.op, request);
    if (!chosen)
        return;
    record.edit();
    // Both fields take trimmed copies of the chosen row's text and ucinne_lat.
    record.setValue(QStringLiteral("moridlo1"),
                    table.value(*chosen, QStringLiteral("text")).toString().trimmed());
    record.setValue(QStringLiteral("moridlo2"),
                    table.value(*chosen, QStringLiteral("ucinne_lat")).toString().trimmed());
}

void LotLookups::fillSubstances() {
    db::Session& s = m_records.session();
    if (!s.state.online()) {
        s.op.message(offlineRefusal, core::Icon::Stop);
        return;
    }
    db::RecordSet& record = m_records.record();
    if (!record.isOpen() || record.isEmpty())
        return;
    const QString treatment = record.text(QStringLiteral("moridlo1"));
    if (treatment.trimmed().isEmpty()) {
        s.op.message(noTreatment, core::Icon::Stop);
        return;
    }
    if (m_records.refusePrinted(QStringLiteral("moridlo2")))
        return;

    // The maker's central catalogue: opened for this query, closed after it.
    db::Db central(QStringLiteral("ZConnection2"), db::Dialect::MySql, s.main.trace());
    QString error;
    if (!central.open(db::ConnectionSetup::centralParams(s.settings), &error))
        throw db::DbError(QStringLiteral("Centrální katalog není dostupný: ") + error);
    const auto closeAfter = qScopeGuard([&central] { central.close(); });

    // A catalogue row matches when its upper-cased nazev occurs in the upper-cased treatment: "abc
    // forte" matches nazev "abc".
    const core::DataTable found =
        central
            .query(QStringLiteral("select ucinna_lat from seznam_moridla where ? like concat('%', "
                                  "upper(nazev),'%') "),
                   {QLocale().toUpper(treatment)})
            .table();
    const QString moridlo2 = QStringLiteral("moridlo2");
    // The substances of every matching row are merged into moridlo2 in turn, skipping pieces that
    // are already there.
    if (!found.rows.isEmpty()) {
        record.edit();
        for (int i = 0; i < found.rows.size(); ++i)
            record.setValue(moridlo2,
                            withSubstances(record.text(moridlo2),
                                           found.value(i, QStringLiteral("ucinna_lat")).toString()));
        return;
    }
    // With no match, the user picks a treatment name from the whole catalogue, one row per nazev.
    const core::PickRequest list = listRequest(
        central
            .query(QStringLiteral("select nazev as `název mořidla`, ucinna_lat from seznam_moridla group by "
                                  "nazev order by nazev"))
            .table(),
        QStringLiteral("název mořidla"), 700);
    const auto chosen = chosenRow(s.op, list);
    if (!chosen)
        return;
    record.edit();
    record.setValue(moridlo2,
                    withSubstances(record.text(moridlo2),
                                   list.table.value(*chosen, QStringLiteral("ucinna_lat")).toString()));
    record.post();
    record.reopen();
}

} // namespace vuzuda::records
