/*
 * Writes species names of mixture components 1 to 20 in the chosen label language into the sdruhN
 * columns. Components 1–10 are in the record result set and 11–20 in the component result set,
 * which translate opens first. Each component's csdruhN number fetches the Czech name from cenik
 * and the translation from cenikcj, or from cenik for Czech. In Append mode a foreign name is
 * written as "Czech/translation". A component that has a name but no number stops the run with a
 * message.
 */
#include "records/Translation.h"

#include "db/Db.h"
#include "db/Session.h"
#include "records/RecordLifecycle.h"

namespace vuzuda::records {

const QString Translation::missingSpeciesNumber =
    QStringLiteral("Pozor - není přiřazeno číslo druhu! Nelze dokončit změnu názvů druhů!");

// The list order is the order of the items offered; each code other than "c" names the cenikcj
// column "nazev" plus the code.
const QList<Translation::Language>& Translation::languages() {
    static const QList<Language> list{
        {QStringLiteral("slovenského"), QStringLiteral("s")},
        {QStringLiteral("anglického"), QStringLiteral("a")},
        {QStringLiteral("německého"), QStringLiteral("n")},
        {QStringLiteral("francouzského"), QStringLiteral("f")},
        {QStringLiteral("latinského"), QStringLiteral("l")},
        {QStringLiteral("českého"), QStringLiteral("c")},
    };
    return list;
}

Translation::Translation(RecordLifecycle& records) : m_records(records) {}

// Switching on resets the mode to Append; switching off leaves the mode as it was.
void Translation::setOn(bool on) {
    m_on = on;
    // Either way the list shows no language until one is chosen.
    m_language.clear();
    if (on)
        m_mode = Mode::Append;
}

// Czech and unknown codes give empty text, so only the listed column names can reach the SQL that
// translateComponent builds.
QString Translation::column(const QString& code) {
    for (const Language& l : languages())
        if (l.code == code && code != czech)
            return QStringLiteral("nazev") + code;
    return {};
}

void Translation::translate(const QString& code) {
    // An unknown code returns before any state changes. Otherwise the language is set, even if a
    // component later stops the run.
    if (code != czech && column(code).isEmpty())
        return;
    m_language = code;
    m_records.postPending();
    for (int n = 1; n <= 10; ++n)
        if (!translateComponent(n, code))
            return;
    // Components 11 to 20 are read from the component result set, so it is opened, or created
    // empty, before they are read.
    m_records.openComponents();
    for (int n = 11; n <= 20; ++n)
        if (!translateComponent(n, code))
            return;
}

bool Translation::translateComponent(int n, const QString& code) {
    db::RecordSet& set = n <= 10 ? m_records.record() : m_records.components();
    // A closed or empty set has nothing to translate and does not stop the run.
    if (!set.isOpen() || set.isEmpty())
        return true;
    const QString species = set.text(QStringLiteral("csdruh%1").arg(n)).trimmed();
    const QString name = QStringLiteral("sdruh%1").arg(n);
    // With no number (empty or "0"), an empty name is skipped. A filled name stops the run, and
    // every later component keeps its old name.
    if (species.isEmpty() || species == QLatin1String("0")) {
        if (set.text(name).isEmpty())
            return true;
        m_records.session().op.message(missingSpeciesNumber, core::Icon::Stop);
        return false;
    }
    db::Db& db = m_records.db();
    const QString czechName = db.query(QStringLiteral("select naz_dru from cenik where druh = ?"), {species})
                                  .text(QStringLiteral("naz_dru"));
    const QString sql =
        code == czech ? QStringLiteral("select naz_dru as preklad from cenik where druh = ?")
                      : QStringLiteral("select %1 as preklad from cenikcj where druh = ?").arg(column(code));
    QString preklad;
    {
        const db::Query translated = db.query(sql, {species});
        // A number with no catalogue row leaves that component's name unchanged and the run goes
        // on.
        if (translated.empty())
            return true;
        preklad = translated.text(QStringLiteral("preklad"));
    }
    set.edit();
    // Example: in Append with code "a", Czech name X and translation Y, the result is "X/Y"; in
    // Replace mode, or for Czech, the translation alone is written.
    set.setValue(name,
                 m_mode == Mode::Append && code != czech ? czechName + QLatin1Char('/') + preklad : preklad);
    set.post();
    return true;
}

} // namespace vuzuda::records
