/*
 * Keeps the current label record of nnavesky and its nnavesky_smes component row for the type of
 * the shown tab. It tracks which record is current (the id lives in the session state), which one
 * carries the active mark 'A', and when an unprinted record is reused, created or deleted. Startup
 * runs selectAtStartup, then showStartupRecord; a tab change runs leaveTab, then enterTab. Edits
 * to a record with a label number go through refusePrinted, which asks whether to create, copy or
 * cancel. Pending edits are settled before every switch, and the hooks reach the preview, the
 * editor window and the printed copy.
 */
#include "records/RecordLifecycle.h"

#include "db/Db.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "records/LabelType.h"

namespace vuzuda::records {

namespace {

const QString kYes = QStringLiteral("A");
const QString kNo = QStringLiteral("N");
// Bound as the empty text; a null QString would be bound as NULL.
const QString kEmpty = QStringLiteral("");
const QString kSelectById = QStringLiteral("select * from nnavesky where id = ?");

template <typename F, typename... Args> void call(const F& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

// A label counter that MySQL stored from the empty text reads back as 0.
bool emptyNumber(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

} // namespace

const QString RecordLifecycle::printedQuestion = QStringLiteral(
    "POZOR - upravujete obsah již tištěné\rnávěsky! Stornovat,\rzkopírovat, nebo založit\rnovou návěsku?");

// The type starts as seed until setType or the startup steps pick another.
RecordLifecycle::RecordLifecycle(db::Session& session, RecordHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_texts(session), m_type(LabelType::seed) {}

db::Db& RecordLifecycle::db() const {
    return m_session.current();
}

void RecordLifecycle::setType(const QString& typ) {
    // An unknown type falls back to seed, so setType never stores a type without a tab.
    m_type = LabelType::isKnown(typ) ? typ : LabelType::seed;
}

QString RecordLifecycle::currentId() const {
    return m_session.state.currentRecordId;
}

void RecordLifecycle::setCurrentId(const QString& id) {
    m_session.state.currentRecordId = id;
}

void RecordLifecycle::openRecord(const QString& id) {
    m_record.open(db(), kSelectById, {id});
}

// The print time is read from the table rather than from the edited buffer. The component buffer
// is closed, with its edits posted, in either case.
void RecordLifecycle::settleEditsBeforeSwitch() {
    // What was typed into an unprinted record stays; a printed record changes only
    // through the printed-record question, so its pending edits are dropped.
    if (m_record.isOpen() && m_record.editing()) {
        const db::Query q = db().query(QStringLiteral("select tisk from nnavesky where id = ?"),
                                       {m_record.value(QStringLiteral("id"))});
        if (q.text(QStringLiteral("tisk")).isEmpty())
            m_record.post();
        else
            m_record.cancel();
    }
    closeComponents();
}

// Reuses the unprinted record of the type, branch and applicant when one exists. Otherwise it
// inserts one with empty numbers and the settings' applicant. The previous current record loses
// its active mark first; the chosen one gets 'A' and is opened, and its druh becomes the species
// number of both the seed and potato tabs.
void RecordLifecycle::newLabel() {
    db::Db& d = db();
    settleEditsBeforeSwitch();
    if (!currentId().isEmpty())
        d.exec(QStringLiteral("update nnavesky set aktivni = null where id = ?"), {currentId()});

    const core::Settings& s = m_session.settings;
    const QString branch = s.branchDigit();
    const QString applicant = s.applicantName();
    // The tisk test comes from the dialect's isNull form; the parameters follow in the order of
    // keys.
    const QString select = QStringLiteral("select * from nnavesky where typ = ? and stredisko = ? and %1 "
                                          "and dodavatel1 = ?")
                               .arg(d.forms().isNull(QStringLiteral("tisk")));
    const QVariantList keys{m_type, branch, applicant};
    QString id = d.query(select, keys).text(QStringLiteral("id"));
    if (id.isEmpty()) {
        d.exec(
            QStringLiteral(
                "insert into nnavesky (typ, cislo, ccislo, carkod, stredisko, dodavatel1, dodavatel2, "
                "dodavatel3) values (?, ?, ?, ?, ?, ?, ?, ?)"),
            {m_type, kEmpty, kEmpty, kEmpty, branch, applicant, s.applicantLine2(), s.applicantRegNumber()});
        // The insert is found again through the same select, not through an insert id. If it still
        // cannot be read, the command stops with a DbError.
        id = d.query(select, keys).text(QStringLiteral("id"));
        if (id.isEmpty())
            throw db::DbError(QStringLiteral("The new label record cannot be read back"));
    }
    setCurrentId(id);
    d.exec(QStringLiteral("update nnavesky set aktivni = ? where id = ?"), {kYes, id});
    openRecord(id);
    call(m_hooks.preview);
    const qint64 species = m_record.integer(QStringLiteral("druh"));
    m_species[LabelType::seed] = species;
    m_species[LabelType::potato] = species;
    call(m_hooks.printTracking, m_type);
}

void RecordLifecycle::clearForm() {
    // A printed record must stay. Clearing the id first means newLabel neither deactivates nor
    // deletes it, and a new unprinted label becomes current.
    if (currentPrinted()) {
        settleEditsBeforeSwitch();
        setCurrentId(QString());
        newLabel();
        return;
    }
    const QString id = currentId();
    // For an unprinted record the buffers are closed without posting, so typed values are
    // discarded. The record and its component row are then deleted before a fresh label is made.
    m_record.close();
    m_components.close();
    if (m_type == LabelType::mixture)
        call(m_hooks.clearLongMixtureText);
    if (!id.isEmpty()) {
        db().exec(QStringLiteral("delete from nnavesky where id = ?"), {id});
        db().exec(QStringLiteral("delete from nnavesky_smes where nnavesky_id = ?"), {id});
    }
    newLabel();
    call(m_hooks.preview);
}

void RecordLifecycle::leaveTab() {
    // During startup nothing is posted or written, and only the buffers close. Otherwise edits are
    // posted and the label texts are written for the record's id first.
    if (!m_session.state.starting) {
        postPending();
        if (m_record.isOpen() && !m_record.isEmpty())
            m_texts.writeTexts(m_record.text(QStringLiteral("id")), m_record);
        closeComponents();
    }
    m_components.close();
    m_record.close();
}

void RecordLifecycle::enterTab(const QString& typ) {
    setType(typ);
    // The "tisk neúřední" button shows only on the seed tab while online.
    call(m_hooks.nonOfficialButton, m_type == LabelType::seed && m_session.state.online());
    call(m_hooks.hideTemplateList);

    // The found record is made current before newLabel runs, so newLabel clears its active mark
    // and then picks the unprinted record it shows, which may be the same one.
    setCurrentId(QString());
    const QString found =
        db().query(QStringLiteral("select * from nnavesky where cislo = ? and typ = ? and dodavatel1 = ? "
                                  "order by id limit 1"),
                   {kEmpty, m_type, m_session.settings.applicantName()})
            .text(QStringLiteral("id"));
    if (!found.isEmpty()) {
        setCurrentId(found);
        openRecord(found);
    }
    newLabel();

    if (m_type == LabelType::mixture) {
        closeComponents();
        call(m_hooks.collapseComponents);
        if (!m_record.text(QStringLiteral("sdruh1")).isEmpty())
            call(m_hooks.preview);
    }
}

// Selects the newest active unprinted record of the type, branch and applicant. Its parameters are
// typ, stredisko, aktivni and dodavatel1, in that order.
QString RecordLifecycle::startupSelect() const {
    return QStringLiteral("select * from nnavesky where typ = ? and stredisko = ? and aktivni = ? and %1 "
                          "and dodavatel1 = ? order by id desc limit 1")
        .arg(db().forms().isNull(QStringLiteral("tisk")));
}

void RecordLifecycle::selectAtStartup() {
    db::Db& d = db();
    const QString branch = m_session.settings.branchDigit();
    const QString applicant = m_session.settings.applicantName();
    // Example: unprinted rows of the branch with ids 5, 9 and 12 and an empty ccislo. Rows 5 and 9
    // are deleted and 12 stays, whatever their type or applicant.
    if (m_session.state.online()) {
        // Records abandoned unprinted go, except the newest of the branch.
        const QVariant newest =
            d.query(QStringLiteral("select max(id) as pid from nnavesky where stredisko = ?"), {branch})
                .value(QStringLiteral("pid"));
        if (!newest.isNull())
            d.exec(
                QStringLiteral("delete from nnavesky where stredisko = ? and %1 and ccislo = ?\nand id < ?")
                    .arg(d.forms().isNull(QStringLiteral("tisk"))),
                {branch, kEmpty, newest});
    }
    const QVariantList keys{m_type, branch, kYes, applicant};
    m_record.open(d, startupSelect(), keys);
    // MySQL compares the applicant without regard to case; the record must match exactly.
    if (m_record.isEmpty() || m_record.text(QStringLiteral("dodavatel1")) != applicant) {
        // newLabel reuses or creates the record, and the select then runs again so the buffer
        // holds the startup row it marked active.
        newLabel();
        m_record.open(d, startupSelect(), keys);
    }
    // When no record was found, showStartupRecord opens the tab of the newest print in
    // nnavesky_tisk.
    const db::Query last =
        d.query(QStringLiteral("select typ from nnavesky_tisk order by tisk desc limit 1"));
    const QString typ = last.text(QStringLiteral("typ"));
    // Liquidation rows ("odpis") have no tab.
    m_lastPrintedType = LabelType::isKnown(typ) ? typ : LabelType::seed;
}

void RecordLifecycle::showStartupRecord() {
    // setType and selectTab run before newLabel, so the new label is created with the type of the
    // tab being shown.
    if (m_record.isEmpty()) {
        setType(m_lastPrintedType);
        call(m_hooks.selectTab, m_type);
        newLabel();
    } else {
        // A found record gets its active mark posted, its own type's tab is selected, and it is
        // then reopened by id.
        const QString id = m_record.text(QStringLiteral("id"));
        setCurrentId(id);
        m_record.setValue(QStringLiteral("aktivni"), kYes);
        m_record.post();
        setType(m_record.text(QStringLiteral("typ")));
        call(m_hooks.selectTab, m_type);
        openRecord(id);
    }
    const qint64 species = m_record.integer(QStringLiteral("druh"));
    m_species[LabelType::seed] = species;
    m_species[LabelType::potato] = species;
}

// The list holds druh, then csdruh1 to csdruh10, then csdruh11 to csdruh20 only while the
// component row is open: 11 or 21 entries.
QStringList RecordLifecycle::species() const {
    QStringList out{m_record.text(QStringLiteral("druh"))};
    for (int n = 1; n <= 10; ++n)
        out << m_record.text(QStringLiteral("csdruh%1").arg(n));
    if (m_components.isOpen())
        for (int n = 11; n <= 20; ++n)
            out << m_components.text(QStringLiteral("csdruh%1").arg(n));
    return out;
}

void RecordLifecycle::postPending() {
    if (m_record.isOpen() && m_record.editing())
        m_record.post();
    if (m_components.isOpen() && m_components.editing())
        m_components.post();
}

void RecordLifecycle::setPackaging(Packaging packaging) {
    // ob_ne, ob_vr, ob_za, ob_be
    static const QHash<Packaging, QStringList> flags{
        {Packaging::None, {kNo, kNo, kYes, kNo}},
        {Packaging::Safe, {kNo, kNo, kNo, kYes}},
        {Packaging::Dangerous, {kYes, kNo, kNo, kNo}},
        {Packaging::Returnable, {kNo, kYes, kNo, kNo}},
    };
    // Example: Packaging::Safe writes 'A' to ob_be and 'N' to the other three. The record is left
    // in edit for the caller to post.
    const QStringList& f = flags[packaging];
    m_record.edit();
    m_record.setValue(QStringLiteral("ob_ne"), f[0]);
    m_record.setValue(QStringLiteral("ob_vr"), f[1]);
    m_record.setValue(QStringLiteral("ob_za"), f[2]);
    m_record.setValue(QStringLiteral("ob_be"), f[3]);
}

std::optional<Packaging> RecordLifecycle::packaging() const {
    if (m_record.isEmpty())
        return std::nullopt;
    // The flags are read in a fixed order: ob_za, ob_be, ob_ne, ob_vr. The first 'A' wins, and a
    // record with no 'A' flag gives nullopt.
    if (m_record.text(QStringLiteral("ob_za")) == kYes)
        return Packaging::None;
    if (m_record.text(QStringLiteral("ob_be")) == kYes)
        return Packaging::Safe;
    if (m_record.text(QStringLiteral("ob_ne")) == kYes)
        return Packaging::Dangerous;
    if (m_record.text(QStringLiteral("ob_vr")) == kYes)
        return Packaging::Returnable;
    return std::nullopt;
}

void RecordLifecycle::setFlag(const QString& column, bool on) {
    m_record.setValue(column, on ? kYes : kNo);
}

// Only a record whose stored cislo is a real number counts. For it, the result is true when the
// text differs from the stored value of the column; example: cislo "0" always gives false.
bool RecordLifecycle::changedAfterPrinting(const QString& column, const QString& text) {
    if (currentId().isEmpty())
        return false;
    db::Db::requireIdentifier(column);
    const db::Query q = db().query(kSelectById, {currentId()});
    if (q.empty() || emptyNumber(q.text(QStringLiteral("cislo"))))
        return false;
    return text != q.text(column);
}

PrintedChoice RecordLifecycle::askPrinted() {
    const int answer = m_session.op.ask(
        printedQuestion, {QStringLiteral("založit"), QStringLiteral("zkopírovat"), QStringLiteral("storno")},
        core::Icon::Question);
    // Index 0 is "založit" and 1 is "zkopírovat". Any other answer, storno included, gives Cancel.
    if (answer == 0)
        return PrintedChoice::Create;
    if (answer == 1)
        return PrintedChoice::Copy;
    return PrintedChoice::Cancel;
}

void RecordLifecycle::actOnPrinted(PrintedChoice choice, const QString& focusColumn) {
    if (choice == PrintedChoice::Create) {
        newLabel();
    } else if (choice == PrintedChoice::Copy) {
        // Columns modified in the buffer are saved before the cancel. After the copy, they are
        // applied again only when the hook left a different, open, unprinted record current.
        // Example: a batch changed on a printed label reappears on its copy.
        QList<QPair<QString, QVariant>> typed;
        if (m_record.isOpen() && !m_record.isEmpty()) {
            for (const QString& c : m_record.columns())
                if (m_record.isModified(c))
                    typed.append({c, m_record.value(c)});
            // A printed record never takes an edit: the next post would write it there.
            m_record.cancel();
        }
        const QString printed = currentId();
        call(m_hooks.newFromLastPrinted);
        if (currentId() != printed && m_record.isOpen() && !m_record.isEmpty() && !currentPrinted())
            for (const auto& [c, value] : typed)
                m_record.setValue(c, value);
    } else {
        // Cancel returns without moving the focus, and the printed record keeps its pending edits.
        return;
    }
    call(m_hooks.focusField, focusColumn);
}

bool RecordLifecycle::refusePrinted(const QString& focusColumn) {
    // Here a record counts as printed by its ccislo, not by tisk. An empty or 0 ccislo lets the
    // edit through with false.
    if (!m_record.isOpen() || m_record.isEmpty() || emptyNumber(m_record.text(QStringLiteral("ccislo"))))
        return false;
    actOnPrinted(askPrinted(), focusColumn);
    return true;
}

void RecordLifecycle::showRecord(const QString& id) {
    setCurrentId(id);
    openRecord(id);
}

void RecordLifecycle::restoreStored(const QString& column) {
    if (!m_record.isOpen() || m_record.isEmpty())
        return;
    db::Db::requireIdentifier(column);
    // The column name is put into the SQL text only after requireIdentifier. The stored value
    // replaces the typed value of that one field.
    const db::Query q = db().query(
        QStringLiteral("select %1 as obsah from nnavesky where id = ?").arg(column), {currentId()});
    m_record.setValue(column, q.value(QStringLiteral("obsah")));
}

bool RecordLifecycle::currentPrinted() {
    if (currentId().isEmpty())
        return false;
    // Printed means the stored tisk is not empty; with no current id the answer is false without a
    // query.
    const db::Query q = db().query(QStringLiteral("select tisk from nnavesky where id = ?"), {currentId()});
    return !q.text(QStringLiteral("tisk")).isEmpty();
}

// With no current id nothing opens. A record without a component row gets an empty one inserted,
// and the buffer is reopened to hold it.
void RecordLifecycle::openComponents() {
    if (currentId().isEmpty())
        return;
    if (!m_components.isOpen())
        m_components.open(db(), QStringLiteral("select * from nnavesky_smes where nnavesky_id = ?"),
                          {currentId()});
    if (m_components.isEmpty()) {
        db().exec(QStringLiteral("insert into nnavesky_smes (nnavesky_id) values (?)"), {currentId()});
        m_components.reopen();
    }
}

void RecordLifecycle::closeComponents() {
    if (!m_components.isOpen())
        return;
    // Unlike the plain close in clearForm and at the end of leaveTab, this posts pending component
    // edits before closing.
    if (m_components.editing())
        m_components.post();
    m_components.close();
}

} // namespace vuzuda::records
