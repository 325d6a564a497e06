/*
 * Prints lists of used labels for a date window and a branch. run checks the request and reads the
 * list printer from the local ini file. It then takes the rows either from the stored procedure
 * seznam_nnav on the main connection, or from the register on the current connection after a gap
 * check of the number series. show cleans the texts, keeps a copy of the rows, loads the template,
 * fills its variables and hands the report to the show hook. The scratch tables _proseznam and
 * _vproseznam are dropped and rebuilt on each use.
 */
#include "RegisterLists.h"

#include "core/Cp1250.h"
#include "core/IniFile.h"
#include "platform/Documents.h"
#include "printing/NumberSeries.h"
#include "printing/PrinterSelection.h"
#include "settings/SharedSettings.h"

#include <algorithm>

namespace vuzuda::reg {

const QString RegisterLists::kDataSet = QStringLiteral("frxDBDatasetq1");
const QString RegisterLists::kGapFile = QStringLiteral("chyba_rada.txt");

namespace {

// Report rows in the order of their first numbers as whole numbers (placeholder rows
// are written without the leading zero a year ending in 0 gives the stored ones).
void sortByFirstNumber(core::DataTable& t, const QString& column) {
    // A table without that column keeps its order.
    const int c = t.columnIndex(column);
    if (c < 0)
        return;
    // stable_sort keeps rows with the same number in the order the query returned them.
    std::stable_sort(t.rows.begin(), t.rows.end(), [c](const QVariantList& a, const QVariantList& b) {
        return printing::NumberSeries::toNumber(a.at(c).toString()) <
               printing::NumberSeries::toNumber(b.at(c).toString());
    });
}
} // namespace

RegisterLists::RegisterLists(db::Session& s, const printing::InstalledPrinters& printers, Hooks hooks)
    : m_s(s), m_printers(printers) {
    setHooks(std::move(hooks));
}

// Without an openFile hook, the gap file opens through platform::Documents::open, so registerList
// can always call the hook.
void RegisterLists::setHooks(Hooks hooks) {
    m_hooks = std::move(hooks);
    if (!m_hooks.openFile)
        m_hooks.openFile = &platform::Documents::open;
}

// CR and LF become spaces, then double spaces are replaced by single ones: "a\r\nb" goes to "a
// \nb", then "a  b", then "a b".
QString RegisterLists::cleanText(QString text) {
    text = text.replace(u'\r', u' ').trimmed();
    text = text.replace(u'\n', u' ').trimmed();
    return text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

// Only text_jt is cleaned, and null cells stay null.
void RegisterLists::cleanTexts(core::DataTable& t) {
    const int c = t.columnIndex(QStringLiteral("text_jt"));
    if (c < 0)
        return;
    for (QVariantList& row : t.rows)
        if (!row.at(c).isNull())
            row[c] = cleanText(row.at(c).toString());
}

// Each row of the range query becomes one batch, keeping minc as text for the message line and
// both bounds as whole numbers. The list is sorted because GapCheck::find expects first-number
// order.
QList<BatchRange> RegisterLists::readRanges(db::Db& d, const RegisterQuery& q) const {
    QList<BatchRange> out;
    for (db::Query r = d.query(q.rangeSql(), q.values()); !r.eof(); r.next()) {
        const QString first = r.text(QStringLiteral("minc"));
        out.append({first, printing::NumberSeries::toNumber(first),
                    printing::NumberSeries::toNumber(r.text(QStringLiteral("maxc")))});
    }
    GapCheck::sort(out);
    return out;
}

// Offline there is no procedure. Online it must exist in the database the main connection is
// using, since SHOW PROCEDURE STATUS lists procedures of every database together with their Db
// column.
bool RegisterLists::procedureAvailable() {
    if (!m_s.state.online())
        return false;
    const QString database =
        m_s.main.query(QStringLiteral("select database() as db")).text(QStringLiteral("db"));
    for (db::Query q = m_s.main.query(QStringLiteral("SHOW PROCEDURE STATUS WHERE name = ?"),
                                      {QStringLiteral("seznam_nnav")});
         !q.eof(); q.next())
        if (q.text(QStringLiteral("Db")) == database)
            return true;
    return false;
}

void RegisterLists::run(const ListRequest& r) {
    core::Operator& op = m_s.op;
    QString title;
    // A selection list needs selected rows and a non-blank heading; cancelling the input ends the
    // run without a message.
    if (r.kind == ListKind::Selection) {
        if (r.selectedMinc.isEmpty()) {
            op.message(QStringLiteral("Žádné vybrané záznamy k tisku!"), core::Icon::Stop);
            return;
        }
        const std::optional<QString> heading =
            op.input(core::kCaptionAlt, QStringLiteral("Označení výběru do hlavičky tisku"));
        if (!heading)
            return;
        if (heading->trimmed().isEmpty()) {
            op.message(QStringLiteral("Označení musí být vyplněno!"), core::Icon::Stop);
            return;
        }
        title = QStringLiteral("Pracovní opis - ") + *heading;
    }
    if (r.listEmpty) {
        op.message(QStringLiteral("Prázdný výběr pro tisk!"), core::Icon::Stop);
        return;
    }
    // The list printer is the Other role entry of the local ini file and must match an installed
    // printer name exactly. It stays in m_listPrinter for show.
    m_listPrinter = core::IniFile(m_s.localIni())
                        .read(printing::PrinterSelection::kSection,
                              printing::PrinterSelection::keyOf(printing::PrinterRole::Other));
    if (printing::InstalledPrinters::findExact(m_printers.names(), m_listPrinter) < 0) {
        op.message(printing::PrinterSelection::kMissingMessage, core::Icon::Stop);
        return;
    }
    QString d1;
    // The applicant list title carries the code currentD3 followed by its dodavatel1 name, read on
    // the current connection.
    if (r.kind == ListKind::Applicant) {
        d1 = m_s.current()
                 .query(QStringLiteral("select dodavatel1 from nnavesky_dod where dodavatel3 = ?"),
                        {r.currentD3})
                 .text(QStringLiteral("dodavatel1"));
        title = QStringLiteral("SEZNAM POUŽITÝCH NÁVĚSEK PRO ") + r.currentD3 + u' ' + d1;
    } else if (r.kind == ListKind::Liquidation) {
        title = QStringLiteral("SEZNAM LIKVIDOVANÝCH NÁVĚSEK");
    }
    // The fallback warning only informs; the list is still made.
    if (m_s.state.fallbackOffline())
        op.message(QStringLiteral("Pozor - nouzový režim OFFLINE!\rPřehled pouze tištěné OFFLINE!"),
                   core::Icon::Stop);
    // The procedure has no liquidation list; that one always comes from the register.
    if (r.kind != ListKind::Liquidation && procedureAvailable())
        procedureList(r, d1, title);
    else
        registerList(r, d1, title);
}

void RegisterLists::procedureList(const ListRequest& r, const QString& d1, const QString& title) {
    Q_UNUSED(d1);
    db::Db& d = m_s.main;
    // The procedure gets both dates as yyyy-MM-dd plus the branch; the rows are then read from
    // _vnnavesky_tisk2.
    d.query(QStringLiteral("call seznam_nnav(?, ?, ?, 12)"),
            {r.from.toString(QStringLiteral("yyyy-MM-dd")), r.to.toString(QStringLiteral("yyyy-MM-dd")),
             r.branch});
    core::DataTable data;
    // For a selection, _vproseznam starts as an empty copy of the procedure's table, so the
    // columns match. The selected rows are copied in one odcis value at a time, using the index
    // created on odcis.
    if (r.kind == ListKind::Selection) {
        d.exec(QStringLiteral("CREATE INDEX odcis ON _vnnavesky_tisk2 (odcis)"));
        d.exec(QStringLiteral("drop temporary table if exists _vproseznam"));
        d.exec(
            QStringLiteral("create temporary table _vproseznam as select * from _vnnavesky_tisk2 limit 0"));
        for (const QString& minc : r.selectedMinc)
            d.exec(QStringLiteral("insert into _vproseznam select * from _vnnavesky_tisk2 where odcis = ?"),
                   {minc});
        data = d.query(QStringLiteral("select * from _vproseznam order by odcis")).table();
    } else if (r.kind == ListKind::Applicant) {
        data = d.query(QStringLiteral("select * from _vnnavesky_tisk2 where stredisko = ? and dodavatel3 = ? "
                                      "order by odcis"),
                       {r.branch, r.currentD3})
                   .table();
    } else {
        data = d.query(QStringLiteral("select * from _vnnavesky_tisk2 where stredisko = ? order by odcis"),
                       {r.branch})
                   .table();
    }
    show(std::move(data), QStringLiteral("seznam_sirka.fr3"), title, r, false);
}

void RegisterLists::registerList(const ListRequest& r, const QString& d1, const QString& title) {
    Q_UNUSED(d1);
    core::Operator& op = m_s.op;
    db::Db& d = m_s.current();
    // The gap check runs on the whole date and branch window, before the applicant or liquidation
    // filter narrows the report, so the same gaps show up for every kind of list.
    RegisterQuery window;
    window.setFilter(r.from, r.to, r.branch);
    const QList<Gap> gaps = checkGaps(d, window);

    RegisterQuery report = window;
    if (r.kind == ListKind::Applicant)
        report.extendFilter(QStringLiteral(" and dodavatel3 = ?"), {r.currentD3});
    else if (r.kind == ListKind::Liquidation)
        report.extendFilter(QStringLiteral(" and odruda = ?"), {kLiquidatedLabel});

    core::DataTable data;
    // Answer 0 prints with placeholder rows for the gaps, 1 opens the gap file and ends, 2 prints
    // the rows as they are, and a negative answer ends the run. The file is written before the
    // answer is acted on, so it exists in every case.
    if (!gaps.isEmpty()) {
        const int answer = op.ask(
            QStringLiteral("Pozor - porušena číselná řada návěsek!\rTisk včetně chyb "
                           "integrity?\r(čísla uložena do chyba_rada.txt)\rNesrovnalostí: %1")
                .arg(gaps.size()),
            {QStringLiteral("včetně chyb"), QStringLiteral("seznam čísel"), QStringLiteral("ignorovat")},
            core::Icon::Question);
        QString lines;
        for (const Gap& g : gaps)
            lines += g.line + QStringLiteral("\r\n");
        core::Cp1250::writeFile(m_s.path(kGapFile), lines);
        if (answer == 1) {
            m_hooks.openFile(m_s.path(kGapFile));
            return;
        }
        if (answer < 0)
            return;
        // When there are gaps, a selection list prints the whole report, not only the selected
        // rows.
        if (r.kind == ListKind::Selection)
            op.message(QStringLiteral(
                           "Bude vytištěn seznam, výběrový seznam pouze po ošetření chybějících záznamů!"),
                       core::Icon::Information);
        data =
            answer == 0 ? withPlaceholders(d, report, gaps) : d.query(report.sql(), report.values()).table();
    } else if (r.kind == ListKind::Selection) {
        data = selectionData(d, report, r.selectedMinc);
    } else {
        data = d.query(report.sql(), report.values()).table();
    }
    // The query orders minc as text; sorting here also places the placeholder rows by their
    // numeric value.
    sortByFirstNumber(data, QStringLiteral("minc"));
    show(std::move(data),
         m_s.state.online() ? QStringLiteral("seznam.fr3") : QStringLiteral("seznam_offline.fr3"), title, r,
         true);
}

core::DataTable RegisterLists::withPlaceholders(db::Db& d, const RegisterQuery& q, const QList<Gap>& gaps) {
    // On MySQL both the temporary and the plain _proseznam are dropped before a temporary one is
    // created; other engines drop and create a plain table.
    if (d.isMySql()) {
        d.exec(QStringLiteral("drop temporary table if exists _proseznam"));
        d.exec(QStringLiteral("drop table if exists _proseznam"));
        d.exec(QStringLiteral("create temporary table _proseznam as ") + q.sql(), q.values());
    } else {
        d.exec(QStringLiteral("drop table if exists _proseznam"));
        d.exec(QStringLiteral("create table _proseznam as ") + q.sql(), q.values());
    }
    // Each gap adds one row: empty typ, its bounds as minc and maxc, and the text "?" in druh1,
    // odruda and generace1. These "?" are bound values, not placeholders.
    for (const Gap& g : gaps)
        d.exec(QStringLiteral("insert into _proseznam (typ, minc, maxc, druh1, odruda, generace1) "
                              "values (?, ?, ?, ?, ?, ?)"),
               {QString(), QString::number(g.from), QString::number(g.to), QStringLiteral("?"),
                QStringLiteral("?"), QStringLiteral("?")});
    return d.query(QStringLiteral("select * from _proseznam order by minc")).table();
}

core::DataTable RegisterLists::selectionData(db::Db& d, const RegisterQuery& q, const QStringList& minc) {
    if (d.isMySql()) {
        d.exec(QStringLiteral("drop temporary table if exists _proseznam"));
        d.exec(QStringLiteral("create temporary table _proseznam as ") + q.sql(), q.values());
        d.exec(QStringLiteral("CREATE INDEX aminc ON _proseznam (minc)"));
        d.exec(QStringLiteral("drop temporary table if exists _vproseznam"));
        d.exec(QStringLiteral("create temporary table _vproseznam as select * from _proseznam limit 0"));
        for (const QString& m : minc)
            d.exec(QStringLiteral("insert into _vproseznam select * from _proseznam where minc = ?"), {m});
    } else {
        d.exec(QStringLiteral("drop table if exists _proseznam"));
        d.exec(QStringLiteral("create table _proseznam as ") + q.sql(), q.values());
        d.exec(QStringLiteral("CREATE INDEX aminc ON _proseznam (minc)"));
        d.exec(QStringLiteral("drop table if exists _vproseznam"));
        d.exec(QStringLiteral("create table _vproseznam as select * from _proseznam limit 0"));
        // Outside MySQL the insert names its columns, leaving out the first column of the table.
        // Each name passes requireIdentifier before it is put into the SQL text.
        QStringList columns = d.query(QStringLiteral("select * from _proseznam limit 1")).fields();
        columns.removeFirst();
        for (const QString& c : columns)
            db::Db::requireIdentifier(c);
        const QString list = columns.join(QLatin1Char(','));
        for (const QString& m : minc)
            d.exec(QStringLiteral("insert into _vproseznam (%1) select %1 from _proseznam where minc = ?")
                       .arg(list),
                   {m});
    }
    return d.query(QStringLiteral("select * from _vproseznam order by minc")).table();
}

void RegisterLists::show(core::DataTable data, const QString& templateName, const QString& title,
                         const ListRequest& r, bool ownPrinter) {
    // m_lastData holds the cleaned rows even when the template then fails to load.
    cleanTexts(data);
    m_lastData = data;
    report::Report rep;
    if (!rep.loadTemplate(m_s.path(templateName))) {
        m_s.op.error(rep.errorText());
        return;
    }
    // The rows go to the report under the dataset name kDataSet.
    rep.bindDataSet(kDataSet, std::make_shared<const core::DataTable>(std::move(data)));
    rep.setTextVariable(QStringLiteral("oddata"), r.from.toString(QStringLiteral("dd.MM.yyyy")));
    rep.setTextVariable(QStringLiteral("dodata"), r.to.toString(QStringLiteral("dd.MM.yyyy")));
    // A non-empty own applicant name in the state takes precedence over the name in the settings.
    const QString name =
        m_s.state.ownApplicantName.isEmpty() ? m_s.settings.applicantName() : m_s.state.ownApplicantName;
    rep.setTextVariable(QStringLiteral("nazev"), name);
    rep.setTextVariable(QStringLiteral("regc"), settings::SharedSettings::applicantCode(m_s));
    rep.setTextVariable(QStringLiteral("filialka"), r.branch);
    if (!title.isEmpty())
        rep.setTextVariable(QStringLiteral("tiskpro"), title);
    // The procedure's list keeps the printer its template names; a template naming none
    // prints on the list printer.
    if (ownPrinter || rep.printerName().isEmpty())
        rep.setPrinterName(m_listPrinter);
    // The second argument is true only for register lists (ownPrinter) while the state is in
    // service mode.
    if (m_hooks.show)
        m_hooks.show(rep, ownPrinter && m_s.state.serviceMode);
}

} // namespace vuzuda::reg
