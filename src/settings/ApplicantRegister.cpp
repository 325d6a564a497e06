/*
 * Keeps the applicant register in table nnavesky_dod on the session's current connection, keyed by
 * the session's workstation. save() trims and checks the name, deletes a row with the same name
 * and workstation, then inserts the new row with a statement chosen by the connection's dialect,
 * and reports to the operator. list() and find() read rows back through fromRow, which maps the
 * table's columns onto Applicant fields.
 */
#include "settings/ApplicantRegister.h"

#include "core/ColumnValue.h"
#include "db/Query.h"

namespace vuzuda::settings {

namespace {

// Reads the row the query currently stands on; each column is fetched by name, so the column order
// in the table does not matter.
Applicant fromRow(const db::Query& q) {
    Applicant a;
    a.id = q.integer(QStringLiteral("id"));
    a.name = q.text(QStringLiteral("dodavatel1"));
    a.line2 = q.text(QStringLiteral("dodavatel2"));
    a.regNumber = q.text(QStringLiteral("dodavatel3"));
    a.regcislo = q.text(QStringLiteral("regcislo"));
    a.branch = q.text(QStringLiteral("filialka"));
    a.country = q.text(QStringLiteral("zemevyroby"));
    a.czbio = q.text(QStringLiteral("czbio"));
    a.workstation = q.text(QStringLiteral("pc"));
    return a;
}

// Every text is written through the one conversion: never NULL.
constexpr auto text = &core::ColumnValue::stored;

// The statement of each dialect keeps its own shape; the values are bound.
const QString kInsertMySql = QStringLiteral("insert into nnavesky_dod set\n"
                                            "dodavatel1=?,\n"
                                            "dodavatel2=?,\n"
                                            "dodavatel3=?,\n"
                                            "regcislo=?,\n"
                                            "filialka=?,\n"
                                            "zemevyroby=?,\n"
                                            "czbio=?,\n"
                                            "pc=?");
// Names every column and passes NULL for id, where the MySQL form leaves id out; both take the
// same eight bound values, in the order save() passes them.
const QString kInsertSqlite =
    QStringLiteral("insert into nnavesky_dod \n"
                   "(id, dodavatel1, dodavatel2, dodavatel3, regcislo, filialka, zemevyroby, czbio, pc) "
                   "values (NULL, \n"
                   "?,\n?,\n?,\n?,\n?,\n?,\n?,\n?)");

} // namespace

ApplicantRegister::ApplicantRegister(db::Session& session) : m_session(session) {}

// Cuts every character at or below the space code from both ends, so tabs, line breaks and other
// control characters go too: "\t Agro \r\n" gives "Agro", and an all-blank text gives an empty
// one.
QString ApplicantRegister::trimmed(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) <= QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) <= QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

bool ApplicantRegister::save(const Applicant& applicant) {
    const QString name = trimmed(applicant.name);
    if (name.isEmpty()) {
        m_session.op.message(QStringLiteral("Není název dodavatele!"), core::Icon::Information,
                             core::kCaptionAlt);
        return false;
    }
    db::Db& db = m_session.current();
    const QString& pc = m_session.state.workstation;
    // Matches on the trimmed name, so a name typed with extra blanks still replaces the stored
    // row; the delete runs before the insert so that the new row takes its place.
    db::Query same =
        db.query(QStringLiteral("select * from nnavesky_dod where dodavatel1 = ? and pc = ?"), {name, pc});
    if (!same.empty())
        db.exec(QStringLiteral("delete from nnavesky_dod where id = ?"),
                {same.integer(QStringLiteral("id"))});

    db.exec(db.isMySql() ? kInsertMySql : kInsertSqlite,
            {text(name), text(trimmed(applicant.line2)), text(trimmed(applicant.regNumber)),
             text(applicant.regcislo), text(applicant.branch), text(applicant.country), text(applicant.czbio),
             text(pc)});
    m_session.op.message(QStringLiteral("Údaje dodavatele uloženy!"), core::Icon::Information,
                         core::kCaptionAlt);
    return true;
}

QList<Applicant> ApplicantRegister::list() {
    QList<Applicant> out;
    db::Query q = m_session.current().query(QStringLiteral("select * from nnavesky_dod \n"
                                                           "where pc = ? order by dodavatel1"),
                                            {m_session.state.workstation});
    for (; !q.eof(); q.next())
        out.append(fromRow(q));
    return out;
}

// Looks the id up among the rows of every workstation, not only this one's.
std::optional<Applicant> ApplicantRegister::find(qint64 id) {
    db::Query q = m_session.current().query(QStringLiteral("select * from nnavesky_dod where id  = ?"), {id});
    if (q.empty())
        return std::nullopt;
    return fromRow(q);
}

} // namespace vuzuda::settings
