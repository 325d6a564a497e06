#pragma once
// The label record of the selected tab and the commands that make a record
// current: new label, clear form, leaving and entering a tab, the selection at
// start-up. Owns the record result set (`nnavesky`) and the component result set
// (`nnavesky_smes`, components 11 to 20) the editor is bound to, the remembered
// species numbers of the tabs "osivo" and "brambory", the packaging choice, the
// check boxes, the changed-after-printing check and the printed-record question.

#include "db/RecordSet.h"
#include "records/LabelTexts.h"
#include "records/RecordHooks.h"

#include <QHash>
#include <QString>

namespace vuzuda::db {
class Db;
struct Session;
} // namespace vuzuda::db

namespace vuzuda::records {

// Answers of the printed-record question, in the order of its buttons.
enum class PrintedChoice { Create, Copy, Cancel };

enum class Packaging { None, Safe, Dangerous, Returnable };

class RecordLifecycle {
public:
    explicit RecordLifecycle(db::Session& session, RecordHooks hooks = {});

    db::Session& session() { return m_session; }
    RecordHooks& hooks() { return m_hooks; }
    db::RecordSet& record() { return m_record; }
    const db::RecordSet& record() const { return m_record; }
    db::RecordSet& components() { return m_components; }
    LabelTexts& texts() { return m_texts; }
    // The working connection of the connection state.
    db::Db& db() const;

    // The type of the selected tab; the editor keeps it in step with its tabs.
    const QString& type() const { return m_type; }
    void setType(const QString& typ);
    // The current record id (empty when none is current).
    QString currentId() const;

    // Catalogue species number of the species shown on the tab "osivo" or "brambory"; 0 when none.
    qint64 speciesNumber(const QString& typ) const { return m_species.value(typ, 0); }
    void setSpeciesNumber(const QString& typ, qint64 number) { m_species[typ] = number; }

    // "nová návěska": reuses the unprinted record of type, branch and applicant, or makes one.
    void newLabel();
    // "vymazat obsah formuláře": a printed record stays, an unprinted one is deleted.
    void clearForm();
    // The user leaves the selected tab (before the next one is entered).
    void leaveTab();
    // The tab of typ has been selected (by a click or a menu item).
    void enterTab(const QString& typ);
    // Start-up: the online clean-up, the marked record of the restored tab's type, and
    // the type of the last print. Then, once the shell has set the title, showStartupRecord().
    void selectAtStartup();
    void showStartupRecord();
    // Posts pending edits of both result sets.
    void postPending();

    // A packaging radio button: all four flags at once.
    void setPackaging(Packaging packaging);
    // The packaging the flags of the record stand for; nullopt when no flag is "A".
    std::optional<Packaging> packaging() const;
    // Check boxes `mo`, `ep`, `jt`: "A" checked, "N" unchecked.
    void setFlag(const QString& column, bool on);

    // True when the record carries a label counter and text differs from the stored column.
    bool changedAfterPrinting(const QString& column, const QString& text);
    PrintedChoice askPrinted();
    // "založit" and "zkopírovat": the new record, then the focus to focusColumn. The copy
    // takes over what was typed into the printed record; the printed record stays as printed.
    void actOnPrinted(PrintedChoice choice, const QString& focusColumn);
    // Guard of the commands that write into the record: on a printed record (label number
    // set) the printed-record question is asked and acted on, and true is returned.
    bool refusePrinted(const QString& focusColumn);
    // The field gets back the value stored in the record.
    void restoreStored(const QString& column);
    // Whether the current record has been printed (read from the table, not the buffer).
    bool currentPrinted();

    // The species of the current record: druh, csdruh1..10, and csdruh11..20 of the
    // component row while it is open.
    QStringList species() const;

    // The component result set on the row of the current record, created empty when missing.
    void openComponents();
    // Posts and closes the component result set.
    void closeComponents();

    // Makes the record id current and opens the record result set on it.
    void showRecord(const QString& id);
    // Pending edits before another record becomes current: kept in an unprinted record,
    // dropped from a printed one; the component result set is posted and closed.
    void settleEditsBeforeSwitch();

    static const QString printedQuestion;

private:
    void setCurrentId(const QString& id);
    void openRecord(const QString& id);
    QString startupSelect() const;

    db::Session& m_session;
    RecordHooks m_hooks;
    db::RecordSet m_record{QStringLiteral("nnavesky")};
    db::RecordSet m_components{QStringLiteral("nnavesky_smes")};
    LabelTexts m_texts;
    QString m_type;
    QString m_lastPrintedType;
    QHash<QString, qint64> m_species;
};

} // namespace vuzuda::records
