/*
 * Runs the catalogue pickers and field exit handlers on top of a RecordLifecycle, which supplies
 * the record, database, session and operator port. A picker first checks whether the record was
 * printed, then builds a species filter from the workstation's nnavesky_nast row. It queries
 * through CatalogueStatements, lets the operator pick a row, and writes the chosen names into the
 * record. fieldLeft maps each tab and column to a handler that either asks about a printed record
 * or fills the Latin name or category. caseArrow remembers the last arrow value of each tab and
 * column in m_arrows.
 */
#include "records/CataloguePickers.h"

#include "core/IniFile.h"
#include "db/Db.h"
#include "db/Session.h"
#include "records/CatalogueStatements.h"
#include "records/CategoryText.h"
#include "records/LabelType.h"
#include "records/PickRequests.h"
#include "records/RecordLifecycle.h"

#include <QLocale>

namespace vuzuda::records {

namespace {

const QString kDruh = QStringLiteral("druh");
const QString kDruh1 = QStringLiteral("druh1");
const QString kDruh2 = QStringLiteral("druh2");
const QString kOdruda = QStringLiteral("odruda");
const QString kGenerace1 = QStringLiteral("generace1");
const QString kGenerace2 = QStringLiteral("generace2");

// Every list statement here names its display column "hledam".
core::PickRequest catalogueRequest(core::DataTable table) {
    return listRequest(std::move(table), QStringLiteral("hledam"));
}

// The preview hook is optional and is skipped when unset.
void preview(RecordLifecycle& records) {
    if (records.hooks().preview)
        records.hooks().preview();
}

} // namespace

CataloguePickers::CataloguePickers(RecordLifecycle& records) : m_records(records) {}

// Any column other than the two named ones gets the exclusion caption.
QString CataloguePickers::filterCaption(const QString& column) {
    if (column == QLatin1String("druhy_brambory"))
        return QStringLiteral("Druhy pro brambory");
    if (column == QLatin1String("druhy_smesi"))
        return QStringLiteral("Druhy pro směsi");
    return QStringLiteral("Vynechat druhy");
}

std::optional<SpeciesFilter::Lines> CataloguePickers::workstationFilter(const QString& column) {
    // The column name goes into the SQL text instead of being bound, so it is checked as an
    // identifier first.
    db::Db::requireIdentifier(column);
    db::Session& s = m_records.session();
    const QString text = m_records.db()
                             .query(QStringLiteral("select %1 from nnavesky_nast where pc = ?").arg(column),
                                    {s.state.workstation})
                             .text(column);
    const auto pieces = SpeciesFilter::parse(text);
    // When the list text cannot be parsed, the operator is told which list failed, and nullopt
    // makes the caller stop.
    if (!pieces) {
        s.op.message(SpeciesFilter::refusal(filterCaption(column), text), core::Icon::Stop);
        return std::nullopt;
    }
    // Only vynechat_osivo excludes species. Every other list column names species to include.
    const auto kind = column == QLatin1String("vynechat_osivo") ? SpeciesFilter::Kind::Exclude
                                                                : SpeciesFilter::Kind::Include;
    return SpeciesFilter::build(kind, *pieces);
}

bool CataloguePickers::printedGuard(bool previewOnCancel) {
    db::RecordSet& record = m_records.record();
    // An empty ccislo means the record was never printed, so the picker goes on.
    if (record.text(QStringLiteral("ccislo")).isEmpty())
        return false;
    // Cancel only optionally refreshes the preview. Any other answer goes to actOnPrinted for
    // druh1. Either way the picker stops.
    const PrintedChoice choice = m_records.askPrinted();
    if (choice == PrintedChoice::Cancel) {
        if (previewOnCancel)
            preview(m_records);
    } else {
        m_records.actOnPrinted(choice, kDruh1);
    }
    return true;
}

void CataloguePickers::pickSpecies(const QString& typ) {
    pickFromCatalogue(typ, true);
}

void CataloguePickers::pickVariety(const QString& typ) {
    pickFromCatalogue(typ, false);
}

void CataloguePickers::pickFromCatalogue(const QString& typ, bool bySpecies) {
    // Only the seed and potato tabs have these lists, and other types are ignored.
    const bool seed = typ == LabelType::seed;
    if (!seed && typ != LabelType::potato)
        return;
    if (printedGuard(seed))
        return;
    // Seed lists use the exclusion column and potato lists use the inclusion column of the
    // workstation row.
    const auto lines =
        workstationFilter(seed ? QStringLiteral("vynechat_osivo") : QStringLiteral("druhy_brambory"));
    if (!lines)
        return;
    db::Db& db = m_records.db();
    const auto order =
        bySpecies ? CatalogueStatements::Order::BySpecies : CatalogueStatements::Order::ByVariety;
    const Statement list = seed ? CatalogueStatements::seedList(db.dialect(), order, *lines)
                                : CatalogueStatements::potatoList(db.dialect(), order, *lines);
    core::DataTable table = db.query(list.sql, list.values).table();

    // Started with "/OFFLINE" on a replica that was never filled: the labels made so far.
    bool earlier = false;
    // The fallback applies only to the species-ordered list, when it came back empty and the
    // session is offline.
    if (bySpecies && table.rows.isEmpty() && m_records.session().state.offlineMode()) {
        const Statement fallback = CatalogueStatements::earlierLabels(db.dialect(), typ);
        table = db.query(fallback.sql, fallback.values).table();
        earlier = true;
    }
    const auto row = m_records.session().op.pick(catalogueRequest(table));
    // OK on an empty list chooses nothing, so nothing is written.
    if (!row || *row < 0 || *row >= table.rows.size())
        return;

    db::RecordSet& record = m_records.record();
    const auto cell = [&](const QString& column) { return table.value(*row, column); };
    record.edit();
    // Rows of earlier labels have no species number, so druh and the species number are left alone
    // and their druh2 is copied instead.
    if (earlier) {
        record.setValue(kDruh1, cell(QStringLiteral("naz_dru")));
        record.setValue(kOdruda, cell(QStringLiteral("naz_odru")));
        record.setValue(kDruh2, cell(kDruh2));
    } else {
        record.setValue(kDruh, cell(kDruh));
        record.setValue(kDruh1, cell(QStringLiteral("naz_dru")));
        // The species number is kept per tab for pickForeignName and fillLatinName.
        m_records.setSpeciesNumber(typ, cell(kDruh).toLongLong());
        record.setValue(kOdruda, cell(QStringLiteral("naz_odru")));
    }
    // Seed runs the druh1 exit handler (printed check, then Latin fill unless "False"). Potato
    // fills the Latin name only when the option is "True".
    if (seed)
        fieldLeft(typ, kDruh1, record.text(kDruh1));
    else
        fillLatinName(typ, LatinRule::True);
}

void CataloguePickers::pickForeignName(const QString& typ) {
    if (typ != LabelType::seed && typ != LabelType::potato)
        return;
    if (printedGuard(false))
        return;
    db::Session& s = m_records.session();
    const qint64 species = m_records.speciesNumber(typ);
    // A species number of 0 means no species has been picked on this tab yet.
    if (species == 0) {
        s.op.message(typ == LabelType::seed ? QStringLiteral("Pro výběr cizího názvu je nutné vybrat osivo!")
                                            : QStringLiteral("Pro výběr cizího názvu je nutné vyběr druhu!"),
                     core::Icon::Stop);
        return;
    }
    db::Db& db = m_records.db();
    // Maps each cenikcj name column to the code shown in the list and used for sorting.
    static const QList<QPair<QString, QString>> languages{{QStringLiteral("nazeva"), QStringLiteral("AJ")},
                                                          {QStringLiteral("nazevl"), QStringLiteral("LAT")},
                                                          {QStringLiteral("nazevn"), QStringLiteral("NJ")},
                                                          {QStringLiteral("nazevf"), QStringLiteral("FR")},
                                                          {QStringLiteral("nazevs"), QStringLiteral("SK")}};
    // Read before the work table changes: SQLite refuses to drop a table while a read is pending.
    QStringList names;
    {
        const db::Query row = db.query(QStringLiteral("select * from cenikcj where druh = ?"), {species});
        for (const auto& language : languages)
            names << row.text(language.first);
    }
    if (db.isMySql()) {
        db.exec(QStringLiteral("drop temporary table if exists _cnazvy"));
        db.exec(
            QStringLiteral("create temporary table _cnazvy\n(id INT(6) UNSIGNED AUTO_INCREMENT PRIMARY KEY, "
                           "jazyk VARCHAR(5) NOT NULL, text VARCHAR(60) NOT NULL)"));
    } else {
        db.exec(QStringLiteral("drop table if exists _cnazvy"));
        db.exec(
            QStringLiteral("create temporary table _cnazvy\n(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                           "jazyk CHAR(5) NOT NULL, text CHAR(60) NOT NULL)"));
    }
    const QString insert = db.isMySql() ? QStringLiteral("insert into _cnazvy set jazyk = ?, text = ?")
                                        : QStringLiteral("insert into _cnazvy (jazyk, text) values (?, ?)");
    // Empty names are skipped, so the list can be empty, and picking then writes nothing.
    for (int i = 0; i < languages.size(); ++i)
        if (!names[i].isEmpty())
            db.exec(insert, {languages[i].second, names[i]});
    // Shows "code: text" sorted by code. Only the bare text is written back.
    const core::DataTable table =
        db.query(QStringLiteral("select %1 as hledam, text from _cnazvy order by jazyk")
                     .arg(db.forms().concat(
                         {QStringLiteral("jazyk"), QStringLiteral("': '"), QStringLiteral("text")})))
            .table();
    const auto row = s.op.pick(catalogueRequest(table));
    if (!row || *row < 0 || *row >= table.rows.size())
        return;
    db::RecordSet& record = m_records.record();
    record.edit();
    record.setValue(kDruh2, table.value(*row, QStringLiteral("text")));
}

void CataloguePickers::fillLatinName(const QString& typ, LatinRule rule) {
    // Read as stored: the exit handlers take anything but "False" as on.
    const QString option =
        core::IniFile(m_records.session().settings.path())
            .read(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox4_Checked"), QStringLiteral("False"));
    // For example, an option of "1" counts as on for NotFalse but off for True. A missing option
    // reads as "False", which is off under both rules.
    const bool on =
        rule == LatinRule::True ? option == QLatin1String("True") : option != QLatin1String("False");
    db::RecordSet& record = m_records.record();
    // Fills only a druh2 that is empty or blank, and only when the record set has a row.
    if (!on || record.isEmpty() || !record.text(kDruh2).trimmed().isEmpty())
        return;
    const db::Query q = m_records.db().query(QStringLiteral("select nazevl from cenikcj where druh = ?"),
                                             {m_records.speciesNumber(typ)});
    // With no cenikcj row druh2 stays as it is. An empty nazevl is still written.
    if (q.empty())
        return;
    record.edit();
    record.setValue(kDruh2, q.value(QStringLiteral("nazevl")));
}

void CataloguePickers::fieldLeft(const QString& typ, const QString& column, const QString& text) {
    enum class Work { None, Latin, Category };
    struct Handler {
        bool previewOnCancel;
        Work work;
    };
    std::optional<Handler> handler;
    // Seed and potato handle druh1, odruda and generace1. The mixture tab handles druh1 and druh2
    // with no extra work. Every other field has no handler.
    if (typ == LabelType::seed || typ == LabelType::potato) {
        if (column == kDruh1)
            handler = Handler{typ == LabelType::potato, Work::Latin};
        else if (column == kOdruda)
            handler = Handler{true, Work::None};
        else if (column == kGenerace1)
            handler = Handler{true, Work::Category};
    } else if (typ == LabelType::mixture && (column == kDruh1 || column == kDruh2)) {
        handler = Handler{true, Work::None};
    }
    db::RecordSet& record = m_records.record();
    if (!handler || !record.isOpen() || record.isEmpty())
        return;

    // A printed record changed by the operator only gets the question. Cancel restores the stored
    // value, and neither answer runs the Latin or category work.
    if (m_records.changedAfterPrinting(column, text)) {
        const PrintedChoice choice = m_records.askPrinted();
        if (choice == PrintedChoice::Cancel) {
            m_records.restoreStored(column);
            if (handler->previewOnCancel)
                preview(m_records);
        } else {
            m_records.actOnPrinted(choice, column);
        }
        return;
    }
    if (handler->work == Work::Latin) {
        fillLatinName(typ, LatinRule::NotFalse);
    } else if (handler->work == Work::Category) {
        // When CategoryText gives no text for this entry, generace2 keeps its value.
        if (const auto category = CategoryText::of(typ, text)) {
            record.edit();
            record.setValue(kGenerace2, *category);
        }
    }
}

const QStringList& CataloguePickers::caseArrowFields(const QString& typ) {
    static const QStringList seed{
        kDruh1, kDruh2, kOdruda, kGenerace2, QStringLiteral("moridlo1"), QStringLiteral("moridlo2")};
    static const QStringList potato{kDruh1, kDruh2, kOdruda, kGenerace2};
    static const QStringList none;
    // Tabs other than seed and potato have no case arrows.
    return typ == LabelType::seed ? seed : typ == LabelType::potato ? potato : none;
}

QString CataloguePickers::caseArrow(const QString& typ, const QString& column, int value,
                                    const QString& text) {
    // The first use stores 0, so a first value of 1 gives upper case and a first value of 0 gives
    // lower case. Any value not above the last one, including an equal one, gives lower case.
    int& last = m_arrows[typ + QLatin1Char('.') + column];
    const QString changed = value > last ? QLocale().toUpper(text) : QLocale().toLower(text);
    last = value;
    db::RecordSet& record = m_records.record();
    record.edit();
    record.setValue(column, changed);
    return changed;
}

} // namespace vuzuda::records
