/*
 * Makes a new label record as a copy of a printed one through the work tables _poslnova and
 * _poslnova_smes. fromLast and fromChosen each leave one source row in _poslnova and pass its id
 * to copy. copy blanks the print time and numbers, puts in the settings' applicant, inserts the
 * row into nnavesky, drops the unprinted record it replaces and, for a mixture, carries the
 * components 11 to 20 and the newest long text. finish then sets the registration number, updates
 * the ini applicant fields and runs the preview. The current id, the open record and the hooks are
 * shared through RecordLifecycle.
 */
#include "records/PrintedCopy.h"

#include "core/IniFile.h"
#include "db/Db.h"
#include "db/Session.h"
#include "records/LabelType.h"
#include "records/PickRequests.h"
#include "records/RecordLifecycle.h"

namespace vuzuda::records {

namespace {

const QString kForm = QStringLiteral("TForm2");
// Bound as the empty text; a null QString would be bound as NULL.
const QString kEmpty = QStringLiteral("");

// An empty std::function would throw bad_function_call when called, so an unset hook is skipped
// instead.
template <typename F, typename... Args> void call(const F& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

// All columns of a table but the first ones (the key), for the SQLite insert of a copy.
QString columnsAfter(db::Db& db, const QString& table, int skip) {
    // Example: with skip 1 on nnavesky the key column id is left out of the insert list, so the id
    // 0 set in the work table is not copied.
    return db.query(QStringLiteral("select * from %1 limit 1").arg(table))
        .fields()
        .mid(skip)
        .join(QLatin1Char(','));
}

// Both work tables are dropped before each copy, so rows from an earlier run never join the new
// source.
void dropWorkTables(db::Db& db) {
    db.exec(db.forms().dropWorkTable(QStringLiteral("_poslnova")));
    db.exec(db.forms().dropWorkTable(QStringLiteral("_poslnova_smes")));
}

} // namespace

PrintedCopy::PrintedCopy(RecordLifecycle& records) : m_records(records) {}

// Each row reads "applicant: species, variety, generation batch (…)". MySQL formats the print time
// as day.month.year hour:minute before the count, while SQLite puts the stored tisk text after the
// count. Only records with a print time of the given type and branch are listed; fromChosen reads
// the id column back.
Statement PrintedCopy::printedList(db::Dialect dialect, const QString& typ, const QString& branch) {
    if (dialect == db::Dialect::MySql)
        return {
            QStringLiteral(
                "select concat(dodavatel1, ': ', druh1, ', ', if(ISNULL(odruda), '', concat(odruda, ', ')), "
                "if(isnull(generace1), '', generace1), ' ', partie,' (', DATE_FORMAT(tisk,'%d.%m.%Y %H:%i'), "
                "' - ', cast(pocet as char), ' ks)') as hledam, id from nnavesky\n"
                "where not isnull(tisk) and typ = ? and stredisko = ?"),
            {typ, branch}};
    return {QStringLiteral(
                "select (dodavatel1 || ': ' || druh1 || ', ' || iif(odruda IS NULL, '', odruda || ', ') "
                "|| iif(generace1 IS NULL, '', generace1) || ' ' || partie || ' (' || cast(pocet as "
                "text) || ' ks, ' || tisk || ')') as hledam, id from nnavesky\n"
                "where tisk IS NOT NULL and typ = ? and stredisko = ?"),
            {typ, branch}};
}

// The newest record by tisk becomes the single row of _poslnova. The MySQL form also requires
// dodavatel1 to match the settings' applicant, and the SQLite form does not. An empty id means
// there is no source: a stop message is shown and the current record is left as it was.
bool PrintedCopy::fromLast() {
    db::Session& s = m_records.session();
    db::Db& db = m_records.db();
    const QString typ = m_records.type();
    dropWorkTables(db);
    if (db.isMySql())
        db.exec(
            QStringLiteral("create temporary table _poslnova select * from nnavesky where not isnull(tisk) "
                           "and typ = ? and stredisko = ? and dodavatel1 = ? order by tisk desc limit 1"),
            {typ, s.settings.branchDigit(), s.settings.applicantName()});
    else
        db.exec(QStringLiteral("create table _poslnova as select * from nnavesky where tisk IS NOT NULL and "
                               "typ = ? and stredisko = ? order by tisk desc limit 1"),
                {typ, s.settings.branchDigit()});
    const QString source = db.query(QStringLiteral("select * from _poslnova")).text(QStringLiteral("id"));
    if (source.isEmpty()) {
        s.op.message(QStringLiteral("Žádná poslední vytištěná pro typ: ") + typ + QLatin1Char('!'),
                     core::Icon::Stop);
        return false;
    }
    copy(source, From::Last);
    return true;
}

bool PrintedCopy::fromChosen() {
    db::Session& s = m_records.session();
    db::Db& db = m_records.db();
    const QString typ = m_records.type();
    // With no printed rows the stop message ends the command before any work table is dropped.
    const Statement list = printedList(db.dialect(), typ, s.settings.branchDigit());
    core::PickRequest request =
        listRequest(db.query(list.sql, list.values).table(), QStringLiteral("hledam"), 800);
    if (request.table.rows.isEmpty()) {
        s.op.message(QStringLiteral("Žádná vytištěná pro typ: ") + typ + QLatin1Char('!'), core::Icon::Stop);
        return false;
    }
    // On storno or an out-of-range row nothing has changed yet: the work tables and the current
    // record are untouched.
    const auto chosen = chosenRow(s.op, request);
    if (!chosen)
        return false;
    const QString source = request.table.value(*chosen, QStringLiteral("id")).toString();
    // The work tables are dropped only after a row is chosen; then _poslnova is rebuilt from the
    // chosen id in the dialect's form.
    dropWorkTables(db);
    db.exec(db.forms().createWorkTableAs(QStringLiteral("_poslnova"),
                                         QStringLiteral("select * from nnavesky where id = ?")),
            {source});
    copy(source, From::Chosen);
    return true;
}

void PrintedCopy::copy(const QString& source, From from) {
    db::Session& s = m_records.session();
    db::Db& db = m_records.db();
    const bool mixture = m_records.type() == LabelType::mixture;
    // Edits are settled before the current id is read. Typed values of an unprinted record are
    // posted, and those of a printed one dropped, before that record is deactivated or deleted.
    m_records.settleEditsBeforeSwitch();
    const QString current = m_records.currentId();
    // A printed record stays as printed (its mark too) whatever happens to the copy; the record
    // it replaces otherwise was never printed and goes.
    const bool dropCurrent = !current.isEmpty() && !m_records.currentPrinted();
    // Only the active mark is cleared here. The replaced record itself is deleted after the copy
    // is inserted.
    if (dropCurrent)
        db.exec(QStringLiteral("update nnavesky set aktivni = null where id = ?"), {current});
    // The component row has to be taken now, while _poslnova still holds the source id; the update
    // below sets that id to 0.
    if (mixture)
        db.exec(db.forms().createWorkTableAs(
            QStringLiteral("_poslnova_smes"),
            QStringLiteral("select * from nnavesky_smes where nnavesky_id in (select id from _poslnova)")));
    // For a chosen source on MySQL the numbers and bar code become NULL; in every other case they
    // become the empty text. tisk is cleared in both cases, so the copy counts as unprinted. On
    // MySQL the insert copies every column, including this id 0.
    if (from == From::Chosen && db.isMySql())
        db.exec(QStringLiteral(
            "update _poslnova set id = 0, tisk = null, ccislo = NULL, cislo = NULL, carkod = NULL"));
    else
        db.exec(QStringLiteral("update _poslnova set id = 0, tisk = null, cislo = ?, ccislo = ?, carkod = ?"),
                {kEmpty, kEmpty, kEmpty});
    // The copy always carries the settings' applicant, even when the source belonged to another
    // applicant.
    db.exec(QStringLiteral("update _poslnova set dodavatel1 = ?, dodavatel2 = ?, dodavatel3 = ?"),
            {s.settings.applicantName(), s.settings.applicantLine2(), s.settings.applicantRegNumber()});
    if (db.isMySql()) {
        db.exec(QStringLiteral("insert into nnavesky select * from _poslnova"));
    } else {
        const QString columns = columnsAfter(db, QStringLiteral("nnavesky"), 1);
        db.exec(QStringLiteral("insert into nnavesky (%1) select %1 from _poslnova").arg(columns));
    }
    // The copy is known by its inserted id: other unprinted records of the type may exist.
    const QString id = QString::number(db.lastInsertId());
    // The component row of the replaced record goes with it, so no nnavesky_smes row is left
    // pointing at a deleted id.
    if (dropCurrent) {
        db.exec(QStringLiteral("delete from nnavesky where id = ?"), {current});
        db.exec(QStringLiteral("delete from nnavesky_smes where nnavesky_id = ?"), {current});
    }
    // showRecord makes the copy current. For a chosen source the ini applicant fields are then
    // written from the copy, which holds the settings' applicant set above.
    m_records.showRecord(id);
    if (from == From::Chosen) {
        core::IniFile ini(s.settings.path());
        const db::RecordSet& record = m_records.record();
        ini.write(kForm, QStringLiteral("suiDBEdit1_Text"), record.text(QStringLiteral("dodavatel1")));
        ini.write(kForm, QStringLiteral("suiDBEdit3_Text"), record.text(QStringLiteral("dodavatel2")));
        ini.write(kForm, QStringLiteral("suiEdit1_Text"), record.text(QStringLiteral("dodavatel3")));
        call(m_records.hooks().applicantChanged);
    }
    // The active mark goes on the copy's inserted id, not on any other unprinted record of the
    // type.
    db.exec(QStringLiteral("update nnavesky set aktivni = 'A' where id = ?"), {id});

    if (mixture) {
        // Components 11 to 20 only when the 11th is filled.
        db.exec(QStringLiteral("delete from _poslnova_smes where (%1 or sdruh11 = '')")
                    .arg(db.forms().isNull(QStringLiteral("sdruh11"))));
        // Both forms give the row id 0 and point it at the copy. A last source nulls ccislo and
        // cislo, while a chosen one sets ccislo to the empty text and keeps cislo.
        if (from == From::Last)
            db.exec(QStringLiteral(
                        "update _poslnova_smes set id = 0, ccislo = NULL, cislo = NULL, nnavesky_id = ?"),
                    {id});
        else
            db.exec(QStringLiteral("update _poslnova_smes set id = 0, ccislo = ?, nnavesky_id = ?"),
                    {kEmpty, id});
        if (db.isMySql()) {
            db.exec(QStringLiteral("insert into nnavesky_smes select * from _poslnova_smes"));
        } else {
            const QString columns = columnsAfter(db, QStringLiteral("nnavesky_smes"), 1);
            db.exec(
                QStringLiteral("insert into nnavesky_smes (%1) select %1 from _poslnova_smes").arg(columns));
        }
        // The long text is read for the source id, newest row first. It is used only for a chosen
        // source or when online; with no row the memo is left as it was.
        if (from == From::Chosen || s.state.online()) {
            const db::Query text =
                db.query(QStringLiteral(
                             "select text from nnavesky_smes_dlouha where nnavesky_id = ? order by id desc"),
                         {source});
            if (!text.empty())
                call(m_records.hooks().setLongMixtureText, text.text(QStringLiteral("text")));
        }
    }
    finish(id, from);
}

// Reopens the copy and looks up the registration number of its applicant for the settings' branch
// in nnavesky_dod. A missing supplier row gives a null text, which is posted as the empty text.
// For a last source the ini applicant fields and the caption hook follow. The species numbers of
// the seed and potato tabs are reset to 0 before the preview.
void PrintedCopy::finish(const QString& id, From from) {
    db::Session& s = m_records.session();
    m_records.showRecord(id);
    db::RecordSet& record = m_records.record();
    const QString regNumber =
        m_records.db()
            .query(QStringLiteral("select * from nnavesky_dod where dodavatel1 = ? and filialka = ?"),
                   {record.text(QStringLiteral("dodavatel1")), s.settings.branchDigit()})
            .text(QStringLiteral("dodavatel3"));
    record.edit();
    record.setValue(QStringLiteral("dodavatel3"), regNumber.isNull() ? kEmpty : regNumber);
    record.post();
    core::IniFile ini(s.settings.path());
    ini.write(kForm, QStringLiteral("suiEdit1_Text"), regNumber);
    if (from == From::Last) {
        ini.write(kForm, QStringLiteral("suiDBEdit1_Text"), record.text(QStringLiteral("dodavatel1")));
        ini.write(kForm, QStringLiteral("suiDBEdit3_Text"), record.text(QStringLiteral("dodavatel2")));
        ini.write(kForm, QStringLiteral("suiEdit1_Text"), record.text(QStringLiteral("dodavatel3")));
        call(m_records.hooks().applicantChanged);
    }
    m_records.setSpeciesNumber(LabelType::seed, 0);
    m_records.setSpeciesNumber(LabelType::potato, 0);
    call(m_records.hooks().preview);
}

} // namespace vuzuda::records
