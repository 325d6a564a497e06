// The record commands against real databases: online on the test MariaDB, offline
// on the local SQLite file, with the demo catalogue and a scripted operator.

#include "RecordsFixture.h"
#include "core/Cp1250.h"
#include "db/DbError.h"
#include "db/RecordSet.h"
#include "records/CataloguePickers.h"
#include "records/LabelType.h"
#include "records/RecordLifecycle.h"
#include "records/Translation.h"

#include <QFile>
#include <QTest>
#include <set>

using namespace vuzuda;
using records::LabelType;
using records::RecordLifecycle;
using test::RecordsEnv;
using Mode = RecordsEnv::Mode;

// Registers the Mode enum with Qt's meta-type system so that every data-driven slot below can
// declare it as a QTest column and read it back with QFETCH.
Q_DECLARE_METATYPE(RecordsEnv::Mode)

namespace {

// One fixed print stamp shared by markPrinted and by the print-history row in startupSelection, so
// every record these tests stamp as printed carries the same value.
const QString kPrintTime = QStringLiteral("2025-09-01 10:00:00");
const QString kEmptyText = QStringLiteral(""); // a null QString is bound as NULL

// Builds the single "mode" column that most *_data slots share, adding one row per mode, named by
// RecordsEnv::modeName and in the order given. The default gives two rows, online and offline; the
// slots that also cover the fallback mode pass all three.
void addModes(std::initializer_list<Mode> modes = {Mode::Online, Mode::Offline}) {
    QTest::addColumn<Mode>("mode");
    for (Mode m : modes)
        QTest::newRow(qPrintable(RecordsEnv::modeName(m))) << m;
}

// Counts what the record commands asked of the rest of the program.
struct HookLog {
    // Number of times the preview hook fired; tests reset it to 0 just before the step whose
    // previews they count.
    int previews = 0;
    int clearedLongText = 0;
    int copies = 0;
    // Label type passed to each printTracking call, in call order; a first newLabel on a seed tab
    // leaves exactly one entry, "osivo" via LabelType::seed.
    QStringList tracking;
    // Types passed to selectTab; startupSelection expects exactly one entry, the tab restored
    // before selectAtStartup.
    QStringList tabs;
    // Columns handed to focusField, in order, such as "druh1" after the operator answers "založit"
    // on a printed record.
    QStringList focus;
    // Each on/off sent to nonOfficialButton, in order, so a test can compare the whole sequence
    // across several tab switches.
    QList<bool> nonOfficial;

    // Replaces the lifecycle's hooks with lambdas that capture this, so the log must stay alive
    // for as long as the lifecycle may fire a hook; in every test both live until the end of the
    // test function.
    void attach(RecordLifecycle& life) {
        auto& h = life.hooks();
        h.preview = [this] { ++previews; };
        h.printTracking = [this](const QString& typ) { tracking << typ; };
        h.newFromLastPrinted = [this] { ++copies; };
        h.selectTab = [this](const QString& typ) { tabs << typ; };
        h.focusField = [this](const QString& column) { focus << column; };
        h.nonOfficialButton = [this](bool on) { nonOfficial << on; };
        h.clearLongMixtureText = [this] { ++clearedLongText; };
    }
};

// Stamps a record the way the print job leaves it.
void markPrinted(RecordsEnv& env, const QString& id) {
    // Sets the four columns the tests treat as the print job's result: the tisk stamp, the number
    // as an integer in cislo, and the same digits as text in ccislo and carkod. Because this
    // writes behind any open record set, callers that keep working on the record call reopen
    // afterwards.
    env.db().exec(
        QStringLiteral("update nnavesky set tisk = ?, cislo = ?, ccislo = ?, carkod = ? where id = ?"),
        {kPrintTime, 251234300001LL, QStringLiteral("251234300001"), QStringLiteral("251234300001"), id});
}

// Inserts a bare nnavesky row for the given type and branch, with the applicant from the
// environment. The number columns get empty strings rather than NULL, which matches what newLabel
// stores, and aktivni stays NULL unless a value is passed.
QString insertRecord(RecordsEnv& env, const QString& typ, const QString& branch, bool printed,
                     const QString& aktivni = {}) {
    env.db().exec(
        QStringLiteral("insert into nnavesky (typ, cislo, ccislo, carkod, stredisko, dodavatel1, aktivni) "
                       "values (?, ?, ?, ?, ?, ?, ?)"),
        {typ, kEmptyText, kEmptyText, kEmptyText, branch, RecordsEnv::applicant,
         aktivni.isEmpty() ? QVariant() : QVariant(aktivni)});
    // Reads the new id back as the largest id, so this relies on ids growing and on no other
    // insert running between the two statements.
    const QString id = env.scalar(QStringLiteral("select max(id) from nnavesky"));
    // Stamping happens after the insert, so a printed row ends with markPrinted's values in place
    // of the empty-string defaults.
    if (printed)
        markPrinted(env, id);
    return id;
}

// Reads one column of one nnavesky row as text. The column name is pasted into the SQL with arg
// and only the id is bound, so callers pass fixed column names only.
QString column(RecordsEnv& env, const QString& id, const QString& col) {
    return env.scalar(QStringLiteral("select %1 from nnavesky where id = ?").arg(col), {id});
}

// Species numbers of the rows of the last pick list.
std::set<int> listedSpecies(const test::ScriptedOperator& op) {
    // Collects into a set, so several varieties of one species count once; for example three
    // listed varieties of species 1 give {1}.
    std::set<int> out;
    // Uses the most recent pick request, so it must only be called after a picker has shown a
    // list; QList::last needs at least one element.
    const core::DataTable& t = op.pickRequests.last().table;
    // Looks the species column up by name rather than by position, so the check does not depend on
    // the column order of the picker's query.
    const int c = t.columns.indexOf(QStringLiteral("druh"));
    for (const auto& row : t.rows)
        out.insert(row.value(c).toInt());
    return out;
}

// Same lookup for the display column "hledam", but keeps the rows' order and duplicates so tests
// can compare the exact list the operator saw.
QStringList listedTexts(const test::ScriptedOperator& op) {
    QStringList out;
    const core::DataTable& t = op.pickRequests.last().table;
    const int c = t.columns.indexOf(QStringLiteral("hledam"));
    for (const auto& row : t.rows)
        out << row.value(c).toString();
    return out;
}

} // namespace

// Each slot that has a _data partner runs once per data row, each time with its own RecordsEnv;
// caseArrows and editOtherText have no data slot and run once, in the mode they construct
// themselves.
class TestRecordsFlows : public QObject {
    Q_OBJECT
private slots:
    void recordSetPostsOnlyChanges_data() { addModes(); }
    void recordSetPostsOnlyChanges();
    void newLabelTwiceKeepsRecord_data() { addModes(); }
    void newLabelTwiceKeepsRecord();
    void printedRecordGivesNewRecord_data() { addModes(); }
    void printedRecordGivesNewRecord();
    void clearForm_data();
    void clearForm();
    void speciesOfRecord_data() { addModes(); }
    void speciesOfRecord();
    void tabSwitchKeepsRecordOfEachType_data() { addModes(); }
    void tabSwitchKeepsRecordOfEachType();
    void startupSelection_data() { addModes(); }
    void startupSelection();
    void packagingWritesAllFlags_data() { addModes(); }
    void packagingWritesAllFlags();

    void filterLimitsLists_data();
    void filterLimitsLists();
    void badFilterRefusedBeforeSql_data() { addModes(); }
    void badFilterRefusedBeforeSql();
    void pickFillsRecordAndLatinName_data();
    void pickFillsRecordAndLatinName();
    void pickersOnPrintedRecordAsk_data();
    void pickersOnPrintedRecordAsk();
    void foreignNames_data() { addModes(); }
    void foreignNames();
    // The fallback mode is added here because the earlier-labels list has to stay empty there just
    // as it does online.
    void earlierLabelsOnlyWithOfflineSwitch_data() {
        addModes({Mode::Online, Mode::Offline, Mode::Fallback});
    }
    void earlierLabelsOnlyWithOfflineSwitch();
    void exitHandlers_data() { addModes(); }
    void exitHandlers();
    void caseArrows();

    void writeTextsForEveryFlag_data() { addModes(); }
    void writeTextsForEveryFlag();
    // The fallback mode is included to check that editing the stored texts is refused there.
    void editStoredTexts_data() { addModes({Mode::Online, Mode::Offline, Mode::Fallback}); }
    void editStoredTexts();
    void editOtherText();

    void translation_data() { addModes(); }
    void translation();
    void translationStopsAtHandTypedComponent_data() { addModes(); }
    void translationStopsAtHandTypedComponent();
};

// ---- record result set --------------------------------------------------------------

void TestRecordsFlows::recordSetPostsOnlyChanges() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    const QString id = insertRecord(env, LabelType::seed, RecordsEnv::branch, false);
    // The record set is bound to the nnavesky table and opened on a parametrised select of a
    // single id, the same way the lifecycle holds the current record.
    db::RecordSet set(QStringLiteral("nnavesky"));
    set.open(env.db(), QStringLiteral("select * from nnavesky where id = ?"), {id});
    QVERIFY(!set.isEmpty());

    // A value that would break a statement built from text.
    const QString tricky = QStringLiteral("a\"b'c\\d;e\r\nf odruda");
    // setText only changes the edit buffer; nothing reaches the database until post. The value
    // mixes quotes, a backslash, a semicolon and CRLF, so it comes back unchanged only if post
    // binds values as parameters.
    set.setText(QStringLiteral("druh1"), tricky);
    // An empty QString written into the buffer has to end up as SQL NULL, which the "is null"
    // count further down checks.
    set.setText(QStringLiteral("csdruh1"), QString());
    // After the first setText the set is in editing state and tracks changes per column; odruda
    // was never touched in the buffer.
    QVERIFY(set.editing() && set.isModified(QStringLiteral("druh1")) &&
            !set.isModified(QStringLiteral("odruda")));
    // Another statement writes a column meanwhile (as the write-texts step does).
    env.db().exec(QStringLiteral("update nnavesky set odruda = ? where id = ?"),
                  {QStringLiteral("Bohemia"), id});
    // post writes only the modified columns, so the odruda value written meanwhile by the other
    // statement survives. Writing back the whole buffered row would overwrite it with the empty
    // value that was loaded.
    set.post();
    QVERIFY(!set.editing() && !set.modified());
    QCOMPARE(column(env, id, QStringLiteral("druh1")), tricky);
    QCOMPARE(column(env, id, QStringLiteral("odruda")), QStringLiteral("Bohemia"));
    QCOMPARE(
        env.count(QStringLiteral("select count(*) from nnavesky where id = ? and csdruh1 is null"), {id}), 1);

    // cancel drops the buffered partie change and leaves the buffer at the last posted state:
    // partie is empty again, druh1 still holds the posted value, and the database column was never
    // written.
    set.setText(QStringLiteral("partie"), QStringLiteral("25-0612-00101-01"));
    set.cancel();
    QCOMPARE(set.text(QStringLiteral("partie")), QString());
    QCOMPARE(set.text(QStringLiteral("druh1")), tricky);
    QCOMPARE(column(env, id, QStringLiteral("partie")), QString());

    // Reopening on an id that matches no row gives a set that is open but empty. Reads return an
    // empty string, while setValue throws DbError because there is no row to edit.
    set.open(env.db(), QStringLiteral("select * from nnavesky where id = ?"), {-1});
    QVERIFY(set.isOpen() && set.isEmpty());
    QCOMPARE(set.text(QStringLiteral("druh1")), QString());
    QVERIFY_THROWS_EXCEPTION(db::DbError, set.setValue(QStringLiteral("druh1"), QStringLiteral("x")));
    // After close, reads still return an empty string instead of throwing.
    set.close();
    QCOMPARE(set.text(QStringLiteral("druh1")), QString());
}

// ---- lifecycle ----------------------------------------------------------------------

void TestRecordsFlows::newLabelTwiceKeepsRecord() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    HookLog log;
    log.attach(life);
    // The type must be set before newLabel, which copies it into the typ column of the row it
    // creates.
    life.setType(LabelType::seed);

    // The first newLabel inserts a row for the type and fills the branch, the applicant fields and
    // the aktivni mark "A". The number columns get empty strings, and the preview and
    // printTracking hooks each fire once.
    life.newLabel();
    const QString id = life.currentId();
    QVERIFY(!id.isEmpty());
    QCOMPARE(life.record().text(QStringLiteral("id")), id);
    QCOMPARE(column(env, id, QStringLiteral("typ")), LabelType::seed);
    QCOMPARE(column(env, id, QStringLiteral("stredisko")), RecordsEnv::branch);
    QCOMPARE(column(env, id, QStringLiteral("dodavatel1")), RecordsEnv::applicant);
    QCOMPARE(column(env, id, QStringLiteral("dodavatel2")), QStringLiteral("Olomouc"));
    QCOMPARE(column(env, id, QStringLiteral("dodavatel3")), QStringLiteral("CZ-0612"));
    QCOMPARE(column(env, id, QStringLiteral("aktivni")), QStringLiteral("A"));
    QCOMPARE(column(env, id, QStringLiteral("ccislo")), QString());
    QCOMPARE(column(env, id, QStringLiteral("carkod")), QString());
    // cislo is compared with an empty string rather than tested for NULL, because newLabel stores
    // '' in it.
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky where id = ? and cislo = ?"),
                       {id, kEmptyText}),
             1);
    QCOMPARE(log.previews, 1);
    QCOMPARE(log.tracking, QStringList{LabelType::seed});

    life.record().setText(QStringLiteral("druh1"), QStringLiteral("pšenice ozimá"));
    life.record().post();
    // Typed but not yet posted: stays with the unprinted record.
    life.record().setText(QStringLiteral("odruda"), QStringLiteral("Bohemia"));
    // The current record is still unprinted, so a second newLabel keeps the same id and row. Both
    // the posted druh1 and the still-buffered odruda remain, and the table still holds one row.
    life.newLabel();
    QCOMPARE(life.currentId(), id);
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QStringLiteral("pšenice ozimá"));
    QCOMPARE(life.record().text(QStringLiteral("odruda")), QStringLiteral("Bohemia"));
    QCOMPARE(column(env, id, QStringLiteral("aktivni")), QStringLiteral("A"));
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky")), 1);
}

void TestRecordsFlows::printedRecordGivesNewRecord() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    life.setType(LabelType::potato);
    life.newLabel();
    const QString printed = life.currentId();
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("brambory rané"));
    life.record().post();
    // markPrinted writes behind the open record set, so reopen reloads the row and the lifecycle
    // can see the tisk stamp.
    markPrinted(env, printed);
    life.record().reopen();
    // A change typed into the printed record is not written by the switch.
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("přepsáno"));

    // Because the current record is printed, newLabel switches to another row. The unposted
    // "přepsáno" is dropped, the printed row keeps its posted druh1 and loses its aktivni mark,
    // and the new row gets the "A" mark, empty numbers and the applicant.
    life.newLabel();
    const QString fresh = life.currentId();
    QVERIFY(fresh != printed);
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QString());
    QCOMPARE(column(env, printed, QStringLiteral("druh1")), QStringLiteral("brambory rané"));
    QCOMPARE(column(env, printed, QStringLiteral("aktivni")), QString());
    QCOMPARE(column(env, fresh, QStringLiteral("aktivni")), QStringLiteral("A"));
    QCOMPARE(column(env, fresh, QStringLiteral("ccislo")), QString());
    QCOMPARE(column(env, fresh, QStringLiteral("dodavatel1")), RecordsEnv::applicant);

    // Another unprinted record of type, branch and applicant is reused, not a new one made.
    markPrinted(env, fresh);
    const QString waiting = insertRecord(env, LabelType::potato, RecordsEnv::branch, false);
    const int before = env.count(QStringLiteral("select count(*) from nnavesky"));
    life.newLabel();
    QCOMPARE(life.currentId(), waiting);
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky")), before);
}

// Four rows: each of the two modes once with the record printed before clearForm and once without.
void TestRecordsFlows::clearForm_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("printed");
    for (Mode m : {Mode::Online, Mode::Offline}) {
        QTest::addRow("%s printed", qPrintable(RecordsEnv::modeName(m))) << m << true;
        QTest::addRow("%s unprinted", qPrintable(RecordsEnv::modeName(m))) << m << false;
    }
}

void TestRecordsFlows::clearForm() {
    QFETCH(Mode, mode);
    QFETCH(bool, printed);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    HookLog log;
    log.attach(life);
    life.setType(LabelType::mixture);
    life.newLabel();
    const QString id = life.currentId();
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("travní směs"));
    life.record().post();
    // Component edits go through a separate buffer that is opened and closed around the change. In
    // the printed case the component row is later found in nnavesky_smes with the typed value, so
    // closing writes it.
    life.openComponents();
    life.components().setText(QStringLiteral("sdruh11"), QStringLiteral("jetel luční"));
    life.closeComponents();
    if (printed)
        markPrinted(env, id);
    // Resets the preview count so that only the previews caused by clearForm are compared.
    log.previews = 0;

    // clearForm always ends on a different record with an empty form and the "A" mark. An
    // unprinted record is deleted together with its component row and the long mixture text is
    // cleared, giving 0 rows kept, one clearedLongText and 2 previews. A printed one keeps both
    // rows, clears nothing and gives 1 preview.
    life.clearForm();
    const QString now = life.currentId();
    QVERIFY(!now.isEmpty() && now != id);
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QString());
    QCOMPARE(column(env, now, QStringLiteral("aktivni")), QStringLiteral("A"));
    const int kept = printed ? 1 : 0;
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky where id = ?"), {id}), kept);
    QCOMPARE(
        env.count(QStringLiteral("select count(*) from nnavesky_smes where nnavesky_id = ? and sdruh11 = ?"),
                  {id, QStringLiteral("jetel luční")}),
        kept);
    QCOMPARE(log.clearedLongText, printed ? 0 : 1);
    QCOMPARE(log.previews, printed ? 1 : 2);
}

// The species the plant-passport check looks at: the record's, components 11-20 while
// the component row is open.
void TestRecordsFlows::speciesOfRecord() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    life.setType(LabelType::mixture);
    life.newLabel();
    life.record().setText(QStringLiteral("druh"), QStringLiteral("12"));
    life.record().setText(QStringLiteral("csdruh1"), QStringLiteral("40"));
    life.record().post();
    // The record alone gives 11 numbers: druh first, then the record's component numbers, where an
    // unset one reads "0". Here that is 12 from druh, 40 from csdruh1, then "0".
    QStringList species = life.species();
    QCOMPARE(species.size(), 11);
    QCOMPARE(species.mid(0, 3), (QStringList{"12", "40", "0"}));
    life.openComponents();
    life.components().setText(QStringLiteral("csdruh11"), QStringLiteral("7"));
    // With the component buffer open the list grows to 21, and csdruh11 sits at index 11. It is
    // read from the unposted component buffer, since nothing was posted there.
    species = life.species();
    QCOMPARE(species.size(), 21);
    QCOMPARE(species.at(11), QStringLiteral("7"));
    life.closeComponents();
}

void TestRecordsFlows::tabSwitchKeepsRecordOfEachType() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    // The other-text file is written in CP1250 with a trailing CRLF; with the "jt" flag on,
    // leaving the tab copies it verbatim into text_jt.
    core::Cp1250::writeFile(env.folder().path(QStringLiteral("text_jin.ini")),
                            QStringLiteral("Jiný text\r\n"));
    RecordLifecycle life(env.session());
    HookLog log;
    log.attach(life);

    // enterTab makes or selects the record of that type and makes it current; the typed name, the
    // packaging choice and the flag sit in the buffer until leaveTab.
    life.enterTab(LabelType::seed);
    const QString seed = life.currentId();
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("pšenice ozimá"));
    life.setPackaging(records::Packaging::Safe);
    life.setFlag(QStringLiteral("jt"), true);
    // leaveTab posts the buffer, writes the label texts and closes the record set, so the next tab
    // starts from a closed set.
    life.leaveTab();
    QVERIFY(!life.record().isOpen());
    // Leaving posts what was typed and writes the texts.
    QCOMPARE(column(env, seed, QStringLiteral("druh1")), QStringLiteral("pšenice ozimá"));
    QCOMPARE(column(env, seed, QStringLiteral("text_ob")), QStringLiteral("Obal bezpečný"));
    QCOMPARE(column(env, seed, QStringLiteral("text_jt")), QStringLiteral("Jiný text\r\n"));

    // A second type gets its own record, and the seed record keeps its "A" mark, so each type
    // keeps one marked record.
    life.enterTab(LabelType::potato);
    const QString potato = life.currentId();
    QVERIFY(potato != seed);
    QCOMPARE(life.type(), LabelType::potato);
    // The record of the tab that was left keeps its mark.
    QCOMPARE(column(env, seed, QStringLiteral("aktivni")), QStringLiteral("A"));
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("brambory rané"));
    life.leaveTab();

    // Returning to the seed tab selects the same seed id, with its posted name and the packaging
    // read back from the stored flags.
    life.enterTab(LabelType::seed);
    QCOMPARE(life.currentId(), seed);
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QStringLiteral("pšenice ozimá"));
    QCOMPARE(life.packaging(), std::optional(records::Packaging::Safe));
    life.leaveTab();
    life.enterTab(LabelType::potato);
    QCOMPARE(life.currentId(), potato);
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QStringLiteral("brambory rané"));
    // Four tab entries have produced only two rows, one per type.
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky")), 2);
    // "tisk neúřední" shows on the seed tab online only.
    const bool online = mode == Mode::Online;
    // One nonOfficialButton call per enterTab, in the order seed, potato, seed, potato, which
    // gives {online, false, online, false}: true only on seed tabs in online mode.
    QCOMPARE(log.nonOfficial, (QList<bool>{online, false, online, false}));
}

void TestRecordsFlows::startupSelection() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    // Branch used for the row that must survive startup because it belongs to another branch.
    const QString other = QStringLiteral("5");
    // This seed row is both marked "A" and given species 12, so the offline run can be seen to
    // select it and read that species.
    const QString marked = insertRecord(env, LabelType::seed, RecordsEnv::branch, false, QStringLiteral("A"));
    env.db().exec(QStringLiteral("update nnavesky set druh = ? where id = ?"), {12, marked});
    const QString potato = insertRecord(env, LabelType::potato, RecordsEnv::branch, false);
    const QString printed = insertRecord(env, LabelType::seed, RecordsEnv::branch, true);
    const QString otherBranch = insertRecord(env, LabelType::seed, other, false);
    const QString newest = insertRecord(env, LabelType::mixture, RecordsEnv::branch, false);
    // A print-history row for the potato type, added next to the nnavesky rows the startup
    // selection works on.
    env.db().exec(QStringLiteral("insert into nnavesky_tisk (typ, tisk, ccislo) values (?, ?, ?)"),
                  {LabelType::potato, kPrintTime, QStringLiteral("251234300001")});

    RecordLifecycle life(env.session());
    HookLog log;
    log.attach(life);
    // Both startup calls run with the starting flag set, and it is cleared right after them, the
    // way the program's start runs them.
    env.state().starting = true;
    life.setType(LabelType::seed); // the tab restored from the settings file
    life.selectAtStartup();
    life.showStartupRecord();
    env.state().starting = false;

    const auto exists = [&](const QString& id) {
        return env.count(QStringLiteral("select count(*) from nnavesky where id = ?"), {id}) == 1;
    };
    // In every mode the printed row, the other branch's row and the newest unprinted row are still
    // there after startup.
    QVERIFY(exists(printed) && exists(otherBranch) && exists(newest));
    QCOMPARE(log.tabs, QStringList{LabelType::seed});
    // Online, the marked seed row and the potato row are deleted, and the current record is a seed
    // record other than the marked one, with species number 0. Offline nothing is deleted, the
    // marked row becomes current, and both seed and potato read species 12.
    if (mode == Mode::Online) {
        // Every never-printed record of the branch but the newest is gone, whatever its type.
        QVERIFY(!exists(marked) && !exists(potato));
        QVERIFY(life.currentId() != marked);
        QCOMPARE(life.record().text(QStringLiteral("typ")), LabelType::seed);
        QCOMPARE(life.speciesNumber(LabelType::seed), qint64(0));
    } else {
        QVERIFY(exists(marked) && exists(potato));
        QCOMPARE(life.currentId(), marked);
        QCOMPARE(life.speciesNumber(LabelType::seed), qint64(12));
        QCOMPARE(life.speciesNumber(LabelType::potato), qint64(12));
    }
    // Whatever the mode, the current record carries the "A" mark and the record set sits on that
    // row.
    QCOMPARE(column(env, life.currentId(), QStringLiteral("aktivni")), QStringLiteral("A"));
    QCOMPARE(life.record().text(QStringLiteral("id")), life.currentId());
}

void TestRecordsFlows::packagingWritesAllFlags() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    life.setType(LabelType::seed);
    life.newLabel();
    // A fresh record has no packaging choice, so packaging() is empty until setPackaging is
    // called.
    QVERIFY(!life.packaging());

    using P = records::Packaging;
    // ob_ne, ob_vr, ob_za, ob_be
    const QList<QPair<P, QString>> table{
        {P::None, "NNAN"}, {P::Safe, "NNNA"}, {P::Dangerous, "ANNN"}, {P::Returnable, "NANN"}};
    // Each choice sets exactly one of the four flags to "A" and the other three to "N"; for
    // example Safe gives "NNNA", which is ob_be alone in the order ob_ne, ob_vr, ob_za, ob_be.
    for (const auto& [packaging, flags] : table) {
        life.setPackaging(packaging);
        life.record().post();
        // The database's concat builds one expression that joins the four flag columns, so a
        // single scalar compares all flags at once in both databases.
        const QString flagsOf = env.db().forms().concat({"ob_ne", "ob_vr", "ob_za", "ob_be"});
        const QString stored = env.scalar(QStringLiteral("select %1 from nnavesky where id = ?").arg(flagsOf),
                                          {life.currentId()});
        QCOMPARE(stored, flags);
        // Reading the packaging back from the posted flags gives the choice that was set.
        QCOMPARE(life.packaging(), std::optional(packaging));
    }
}

// ---- pickers ------------------------------------------------------------------------

void TestRecordsFlows::filterLimitsLists_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("absent");
    for (Mode m : {Mode::Online, Mode::Offline}) {
        const QString n = RecordsEnv::modeName(m);
        // For seed the filter lists species to leave out, and a range hides only what lies
        // strictly inside it. For example "100-113" hides 101 to 112 but lists 100 and 113, while
        // "110" hides 110 alone.
        QTest::addRow("%s exclusion range keeps its bounds", qPrintable(n))
            << m << "osivo"
            << "100-113" << QList<int>{1, 100, 113, 61} << QList<int>{101, 105, 110, 112};
        QTest::addRow("%s exclusion single", qPrintable(n))
            << m << "osivo"
            << "110" << QList<int>{1, 61, 100, 111} << QList<int>{110};
        QTest::addRow("%s exclusion demo list", qPrintable(n))
            << m << "osivo"
            << "59-70,129-140" << QList<int>{1, 40, 100, 113} << QList<int>{61, 64, 130, 131};
        QTest::addRow("%s exclusion empty", qPrintable(n))
            << m << "osivo"
            << "" << QList<int>{1, 61, 100, 130} << QList<int>{};
        // For potatoes the filter lists the only species to show, with the bounds included:
        // "61-62,64" shows 61, 62 and 64 but not 63. An empty filter shows every variety.
        QTest::addRow("%s inclusion ranges and number", qPrintable(n))
            << m << "brambory"
            << "61-62,64" << QList<int>{61, 62, 64} << QList<int>{1, 63, 100};
        QTest::addRow("%s inclusion empty lists every variety", qPrintable(n))
            << m << "brambory"
            << "" << QList<int>{1, 40, 61, 100, 130, 131} << QList<int>{};
    }
}

void TestRecordsFlows::filterLimitsLists() {
    QFETCH(Mode, mode);
    QFETCH(QString, typ);
    QFETCH(QString, filter);
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, absent);
    RecordsEnv env(mode);
    // The same string goes into both the seed exclusion and the potato inclusion setting of row
    // "00"; which one takes effect depends on the tab's type.
    env.db().exec(
        QStringLiteral("update nnavesky_nast set vynechat_osivo = ?, druhy_brambory = ? where pc = ?"),
        {filter, filter, QStringLiteral("00")});
    RecordLifecycle life(env.session());
    life.setType(typ);
    life.newLabel();
    records::CataloguePickers pickers(life);
    // Runs the species picker and then the variety picker against the same filter. Each queued
    // nullopt answers the list with "storno".
    for (bool bySpecies : {true, false}) {
        env.op().picks.enqueue(std::nullopt);
        bySpecies ? pickers.pickSpecies(typ) : pickers.pickVariety(typ);
        const std::set<int> species = listedSpecies(env.op());
        for (int n : listed)
            QVERIFY2(species.count(n), qPrintable(QStringLiteral("species %1 missing").arg(n)));
        for (int n : absent)
            QVERIFY2(!species.count(n), qPrintable(QStringLiteral("species %1 listed").arg(n)));
        // Both pickers build the same kind of request: the display column, width 500, the OK
        // caption, context search and no field selection.
        const core::PickRequest& r = env.op().pickRequests.last();
        QCOMPARE(r.displayColumn, QStringLiteral("hledam"));
        QCOMPARE(r.width, 500);
        QCOMPARE(r.okCaption, QStringLiteral("převzít"));
        QVERIFY(r.mode == core::SearchMode::Context && !r.selectFields);
        // Species lists read "species,variety", variety lists the other way round.
        const QStringList texts = listedTexts(env.op());
        QVERIFY(!texts.isEmpty());
        // The order is detected by one known demo row, which reads "species,variety" in the
        // species list and "variety,species" in the variety list.
        const bool varietyFirst = texts.contains(QStringLiteral("Bohemia,pšenice ozimá")) ||
                                  texts.contains(QStringLiteral("Adéla,brambory rané"));
        QCOMPARE(varietyFirst, !bySpecies);
    }
    // "storno" changes nothing.
    QVERIFY(!life.record().editing());
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QString());
}

void TestRecordsFlows::badFilterRefusedBeforeSql() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    env.db().exec(
        QStringLiteral("update nnavesky_nast set vynechat_osivo = ?, druhy_brambory = ? where pc = ?"),
        {QStringLiteral("61;62"), QStringLiteral("1) or (1=1"), QStringLiteral("00")});
    RecordLifecycle life(env.session());
    life.setType(LabelType::seed);
    life.newLabel();
    records::CataloguePickers pickers(life);
    pickers.pickSpecies(LabelType::seed);
    pickers.pickVariety(LabelType::potato);
    // No pick list was built at all, so the filter is checked before any list query runs.
    QVERIFY(env.op().pickRequests.isEmpty());
    // Each refusal names the setting it comes from and quotes its value, one message per picker,
    // in call order.
    QCOMPARE(env.op().texts(QStringLiteral("message")),
             (QStringList{
                 records::SpeciesFilter::refusal(QStringLiteral("Vynechat druhy"), QStringLiteral("61;62")),
                 records::SpeciesFilter::refusal(QStringLiteral("Druhy pro brambory"),
                                                 QStringLiteral("1) or (1=1"))}));
    QVERIFY(env.op().shown.last().icon == core::Icon::Stop);
    QVERIFY(!life.record().editing());
}

void TestRecordsFlows::pickFillsRecordAndLatinName_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<bool>("bySpecies");
    // Value written to the suiCheckBox4_Checked setting before the test. For seed any value but
    // "False" fills the Latin name ("True" and "1" do, "False" and a missing key do not). For
    // potatoes only "True" does.
    QTest::addColumn<QString>("option"); // "-" for a missing key
    QTest::addColumn<QString>("druh2Before");
    QTest::addColumn<QString>("druh2After");
    // Latin names that a pick writes into druh2 when the setting allows it and druh2 was empty.
    const QString wheat = QStringLiteral("Triticum aestivum L.");
    const QString potato = QStringLiteral("Solanum tuberosum L.");
    for (Mode m : {Mode::Online, Mode::Offline}) {
        const char* n = m == Mode::Online ? "online" : "offline";
        QTest::addRow("%s osivo True", n) << m << "osivo" << true << "True"
                                          << "" << wheat;
        QTest::addRow("%s osivo other value counts as on", n) << m << "osivo" << true << "1"
                                                              << "" << wheat;
        QTest::addRow("%s osivo False", n) << m << "osivo" << true << "False"
                                           << ""
                                           << "";
        QTest::addRow("%s osivo no key", n) << m << "osivo" << true << "-"
                                            << ""
                                            << "";
        // A druh2 that already holds text is left as it was, while the variety row shows that a
        // single space counts as empty and is replaced.
        QTest::addRow("%s osivo line kept", n) << m << "osivo" << true << "True"
                                               << "ozimá"
                                               << "ozimá";
        QTest::addRow("%s osivo variety", n) << m << "osivo" << false << "True"
                                             << " " << wheat;
        QTest::addRow("%s brambory True", n) << m << "brambory" << true << "True"
                                             << "" << potato;
        QTest::addRow("%s brambory needs True", n) << m << "brambory" << true << "1"
                                                   << ""
                                                   << "";
        QTest::addRow("%s brambory variety", n) << m << "brambory" << false << "True"
                                                << "" << potato;
    }
}

void TestRecordsFlows::pickFillsRecordAndLatinName() {
    QFETCH(Mode, mode);
    QFETCH(QString, typ);
    QFETCH(bool, bySpecies);
    QFETCH(QString, option);
    QFETCH(QString, druh2Before);
    QFETCH(QString, druh2After);
    RecordsEnv env(mode);
    // A "-" row leaves the setting out entirely, so the missing-key default is used.
    if (option != QLatin1String("-"))
        env.setSetting(QStringLiteral("suiCheckBox4_Checked"), option);
    RecordLifecycle life(env.session());
    life.setType(typ);
    life.newLabel();
    // druh2 is preset and posted before the pick, so the pick sees the line already stored.
    life.record().setText(QStringLiteral("druh2"), druh2Before);
    life.record().post();
    records::CataloguePickers pickers(life);

    const bool seed = typ == LabelType::seed;
    const QString species = seed ? QStringLiteral("pšenice ozimá") : QStringLiteral("brambory rané");
    const QString variety = seed ? QStringLiteral("Bohemia") : QStringLiteral("Adéla");
    // The queued text must match a listed row exactly, in that list's order: species first for the
    // species picker, variety first for the variety picker.
    env.op().choose.enqueue(bySpecies ? species + QLatin1Char(',') + variety
                                      : variety + QLatin1Char(',') + species);
    bySpecies ? pickers.pickSpecies(typ) : pickers.pickVariety(typ);

    // Catalogue numbers of the two picked rows: 1 for "pšenice ozimá" and 62 for "brambory rané".
    // They land both in the druh column and in the lifecycle's species number for the type.
    const int number = seed ? 1 : 62;
    QCOMPARE(life.record().integer(QStringLiteral("druh")), qint64(number));
    QCOMPARE(life.record().text(QStringLiteral("druh1")), species);
    QCOMPARE(life.record().text(QStringLiteral("odruda")), variety);
    QCOMPARE(life.record().text(QStringLiteral("druh2")), druh2After);
    QCOMPARE(life.speciesNumber(typ), qint64(number));
    // Picked into the buffer; written when the record is posted.
    QVERIFY(life.record().editing());
    life.record().post();
    QCOMPARE(column(env, life.currentId(), QStringLiteral("odruda")), variety);
}

void TestRecordsFlows::pickersOnPrintedRecordAsk_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("previews");
    for (Mode m : {Mode::Online, Mode::Offline}) {
        const char* n = m == Mode::Online ? "online" : "offline";
        // The last column is the number of previews after "storno": 1 for the seed species and
        // variety pickers, 0 for the foreign-name picker and for every potato picker.
        QTest::addRow("%s osivo species", n) << m << "osivo"
                                             << "species" << 1;
        QTest::addRow("%s osivo variety", n) << m << "osivo"
                                             << "variety" << 1;
        QTest::addRow("%s osivo foreign", n) << m << "osivo"
                                             << "foreign" << 0;
        QTest::addRow("%s brambory species", n) << m << "brambory"
                                                << "species" << 0;
        QTest::addRow("%s brambory variety", n) << m << "brambory"
                                                << "variety" << 0;
        QTest::addRow("%s brambory foreign", n) << m << "brambory"
                                                << "foreign" << 0;
    }
}

void TestRecordsFlows::pickersOnPrintedRecordAsk() {
    QFETCH(Mode, mode);
    QFETCH(QString, typ);
    QFETCH(QString, picker);
    QFETCH(int, previews);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    HookLog log;
    log.attach(life);
    life.setType(typ);
    life.newLabel();
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("původní"));
    life.record().post();
    markPrinted(env, life.currentId());
    life.record().reopen();
    // A species number is set so that pickForeignName gets as far as the printed-record question
    // instead of stopping with the "select a species first" message seen in foreignNames.
    life.setSpeciesNumber(typ, 1);
    records::CataloguePickers pickers(life);
    const auto run = [&] {
        if (picker == QLatin1String("species"))
            pickers.pickSpecies(typ);
        else if (picker == QLatin1String("variety"))
            pickers.pickVariety(typ);
        else
            pickers.pickForeignName(typ);
    };

    log.previews = 0;
    const QString printed = life.currentId();
    // Answers are button indexes, so 2 is the third button, "storno".
    env.op().answers.enqueue(2); // "storno"
    run();
    // Every picker on a printed record asks first with the three buttons. After "storno" no list
    // was shown, the record and its druh1 are unchanged, and the buffer is not editing.
    const auto& asked = env.op().shown.last();
    QCOMPARE(asked.kind, QStringLiteral("ask"));
    QCOMPARE(asked.text, RecordLifecycle::printedQuestion);
    QCOMPARE(asked.buttons, (QStringList{"založit", "zkopírovat", "storno"}));
    QVERIFY(env.op().pickRequests.isEmpty());
    QCOMPARE(life.currentId(), printed);
    QVERIFY(!life.record().editing());
    QCOMPARE(life.record().text(QStringLiteral("druh1")), QStringLiteral("původní"));
    QCOMPARE(log.previews, previews);

    // "založit": a new record, the focus on the species field; "zkopírovat": the copy command.
    env.op().answers.enqueue(0);
    run();
    QVERIFY(life.currentId() != printed);
    QCOMPARE(log.focus, QStringList{QStringLiteral("druh1")});
    QVERIFY(env.op().pickRequests.isEmpty());
    markPrinted(env, life.currentId());
    life.record().reopen();
    // On another printed record, answer 1, "zkopírovat", calls the copy hook once, and the focus
    // list grows to two entries.
    env.op().answers.enqueue(1);
    run();
    QCOMPARE(log.copies, 1);
    QCOMPARE(log.focus.size(), 2);
}

void TestRecordsFlows::foreignNames() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    life.setType(LabelType::seed);
    life.newLabel();
    records::CataloguePickers pickers(life);

    // A fresh record knows no species, even with a name typed by hand.
    life.record().setText(QStringLiteral("druh1"), QStringLiteral("pšenice ozimá"));
    // With no species number known, each type refuses with its own message and shows no list, even
    // though druh1 holds a typed name.
    pickers.pickForeignName(LabelType::seed);
    pickers.pickForeignName(LabelType::potato);
    QCOMPARE(env.op().texts(QStringLiteral("message")),
             (QStringList{"Pro výběr cizího názvu je nutné vybrat osivo!",
                          "Pro výběr cizího názvu je nutné vyběr druhu!"}));
    QVERIFY(env.op().pickRequests.isEmpty());

    // Only a Latin and an English name: two rows, the English one first.
    env.db().exec(QStringLiteral("insert into cenikcj (druh, nazevl, nazeva) values (?, ?, ?)"),
                  {999, QStringLiteral("Testus latinus L."), QStringLiteral("Test grass")});
    life.setSpeciesNumber(LabelType::seed, 999);
    env.op().choose.enqueue(QStringLiteral("LAT: Testus latinus L."));
    pickers.pickForeignName(LabelType::seed);
    // Rows carry a language prefix and are ordered by it, so "AJ" comes before "LAT". Choosing the
    // Latin row writes the name without its prefix into druh2.
    QCOMPARE(listedTexts(env.op()), (QStringList{"AJ: Test grass", "LAT: Testus latinus L."}));
    QCOMPARE(life.record().text(QStringLiteral("druh2")), QStringLiteral("Testus latinus L."));

    // Every name there is, by language code; "storno" leaves the line.
    life.setSpeciesNumber(LabelType::potato, 108);
    env.op().picks.enqueue(std::nullopt);
    pickers.pickForeignName(LabelType::potato);
    QCOMPARE(listedTexts(env.op()), (QStringList{"AJ: Creeping bent", "LAT: Agrostis stolonifera L.",
                                                 "NJ: Weißes Straußgras", "SK: psinček výbežkatý"}));
    QCOMPARE(life.record().text(QStringLiteral("druh2")), QStringLiteral("Testus latinus L."));
}

void TestRecordsFlows::earlierLabelsOnlyWithOfflineSwitch() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    // Emptying the price list leaves the species picker with no catalogue rows, so only earlier
    // labels could fill its list.
    env.db().exec(QStringLiteral("delete from cenik"));
    const QString earlier = insertRecord(env, LabelType::seed, RecordsEnv::branch, true);
    env.db().exec(
        QStringLiteral("update nnavesky set druh1 = ?, odruda = ?, druh2 = ? where id = ?"),
        {QStringLiteral("pšenice ozimá"), QStringLiteral("Bohemia"), QStringLiteral("Triticum"), earlier});
    RecordLifecycle life(env.session());
    life.setType(LabelType::seed);
    life.newLabel();
    records::CataloguePickers pickers(life);

    const QString row = QStringLiteral("pšenice ozimá, Bohemia (Triticum)");
    // Only the offline switch lists earlier printed labels, as "druh1, odruda (druh2)". The online
    // and fallback runs both take the else branch and get an empty list.
    if (mode == Mode::Offline)
        env.op().choose.enqueue(row);
    else
        env.op().picks.enqueue(-1); // OK on the empty list
    pickers.pickSpecies(LabelType::seed);
    // Picking an earlier label copies its three texts into the buffer but leaves the species
    // number at 0, because no catalogue row was chosen.
    if (mode == Mode::Offline) {
        QVERIFY(listedTexts(env.op()).contains(row));
        QCOMPARE(life.record().text(QStringLiteral("druh1")), QStringLiteral("pšenice ozimá"));
        QCOMPARE(life.record().text(QStringLiteral("odruda")), QStringLiteral("Bohemia"));
        QCOMPARE(life.record().text(QStringLiteral("druh2")), QStringLiteral("Triticum"));
        QCOMPARE(life.record().integer(QStringLiteral("druh")), qint64(0));
    } else {
        QVERIFY(listedTexts(env.op()).isEmpty());
        QVERIFY(!life.record().editing());
    }
}

void TestRecordsFlows::exitHandlers() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    HookLog log;
    log.attach(life);
    records::CataloguePickers pickers(life);
    auto& record = life.record();

    // Category text on an unprinted record.
    life.setType(LabelType::seed);
    life.newLabel();
    record.setText(QStringLiteral("generace2"), QStringLiteral("vlastní"));
    // Leaving generace1 fills generace2 from the code: "X" gives "vlastní" and "c2" gives
    // "CERTIFIKOVANÉ OSIVO". On an unprinted record no dialog is shown.
    for (const auto& [code, text] :
         QList<QPair<QString, QString>>{{"X", "vlastní"}, {"c2", "CERTIFIKOVANÉ OSIVO"}}) {
        record.setText(QStringLiteral("generace1"), code);
        pickers.fieldLeft(LabelType::seed, QStringLiteral("generace1"), code);
        QCOMPARE(record.text(QStringLiteral("generace2")), text);
    }
    QVERIFY(env.op().shown.isEmpty());
    record.post();

    // Changing a field of a printed record asks; "storno" gives back the stored value.
    struct Case {
        QString typ;
        QString column;
        int previews;
        QString stored = QStringLiteral("uloženo");
        QString changed = QStringLiteral("změněno");
    };
    // Each case is a type, a column and the previews expected after "storno"; only seed druh1
    // gives none. The potato generace1 case uses short values because that column is three
    // characters wide.
    const QList<Case> cases{{"osivo", "druh1", 0},
                            {"brambory", "druh1", 1},
                            {"osivo", "odruda", 1},
                            {"brambory", "generace1", 1, "SE1", "E"}, // three characters wide
                            {"smes", "druh2", 1}};
    for (const Case& c : cases) {
        // Each case leaves the current tab and enters its own, then stores a value, marks the
        // record printed and reloads it before typing the change.
        life.leaveTab();
        life.enterTab(c.typ);
        record.setText(c.column, c.stored);
        record.post();
        markPrinted(env, life.currentId());
        record.reopen();
        record.setText(c.column, c.changed);
        log.previews = 0;
        env.op().answers.enqueue(2);
        // Leaving a changed field of a printed record asks the printed question, and "storno" puts
        // the stored value back into the buffer.
        pickers.fieldLeft(c.typ, c.column, c.changed);
        QCOMPARE(env.op().shown.last().text, RecordLifecycle::printedQuestion);
        QCOMPARE(record.text(c.column), c.stored);
        QCOMPARE(log.previews, c.previews);
        // An unchanged field asks nothing.
        const int shown = env.op().shown.size();
        // Leaving the field with its stored value shows no further dialog.
        pickers.fieldLeft(c.typ, c.column, c.stored);
        QCOMPARE(env.op().shown.size(), shown);
    }
    // "založit" from a field: a new record of the tab, focus back on that field.
    record.setText(QStringLiteral("druh1"), QStringLiteral("jiná směs"));
    const QString printed = life.currentId();
    env.op().answers.enqueue(0);
    // The last case left a printed mixture record current. "založit" from a field makes a new
    // record of that tab and focuses the same field, and the typed druh1 is never written to the
    // printed row.
    pickers.fieldLeft(LabelType::mixture, QStringLiteral("druh1"), QStringLiteral("jiná směs"));
    QVERIFY(life.currentId() != printed);
    QCOMPARE(log.focus.last(), QStringLiteral("druh1"));
    QCOMPARE(column(env, printed, QStringLiteral("druh1")), QString());
}

void TestRecordsFlows::caseArrows() {
    RecordsEnv env(Mode::Offline);
    RecordLifecycle life(env.session());
    life.setType(LabelType::seed);
    life.newLabel();
    records::CataloguePickers pickers(life);
    const QString column = QStringLiteral("druh1");
    // Direction 1 upper-cases the text and 0 lower-cases it, Czech letters included, and each
    // result is also written into the record's field.
    QCOMPARE(pickers.caseArrow(LabelType::seed, column, 1, QStringLiteral("pšenice ozimá")),
             QStringLiteral("PŠENICE OZIMÁ"));
    QCOMPARE(life.record().text(column), QStringLiteral("PŠENICE OZIMÁ"));
    QCOMPARE(pickers.caseArrow(LabelType::seed, column, 0, QStringLiteral("PŠENICE OZIMÁ")),
             QStringLiteral("pšenice ozimá"));
    QCOMPARE(life.record().text(column), QStringLiteral("pšenice ozimá"));
    // Each arrow remembers its own value.
    QCOMPARE(pickers.caseArrow(LabelType::seed, QStringLiteral("odruda"), 1, QStringLiteral("Žofie")),
             QStringLiteral("ŽOFIE"));
    // -1 on druh1 still gives lower case, the same as druh1's last step, even though the step just
    // before upper-cased odruda.
    QCOMPARE(pickers.caseArrow(LabelType::seed, column, -1, QStringLiteral("Pšenice")),
             QStringLiteral("pšenice"));
    // The number of fields with case arrows depends on the type: 4 for potatoes, 6 for seed.
    QCOMPARE(records::CataloguePickers::caseArrowFields(LabelType::potato).size(), 4);
    QCOMPARE(records::CataloguePickers::caseArrowFields(LabelType::seed).size(), 6);
}

// ---- label texts --------------------------------------------------------------------

void TestRecordsFlows::writeTextsForEveryFlag() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    // The file's text has two lines, each ending in CRLF, so text_jt must match it exactly,
    // endings included.
    const QString other = QStringLiteral("Jiný text návěsky\r\ndruhý řádek\r\n");
    core::Cp1250::writeFile(env.folder().path(QStringLiteral("text_jin.ini")), other);
    // The no-packaging text is set to a known value so the None choice can be checked against it.
    env.db().exec(QStringLiteral("update nnavesky_nast set text_obz = ? where pc = ?"),
                  {QStringLiteral("Bez obalu"), QStringLiteral("00")});
    RecordLifecycle life(env.session());
    life.setType(LabelType::seed);
    life.newLabel();
    auto& record = life.record();
    const QString id = life.currentId();

    using P = records::Packaging;
    const QList<QPair<std::optional<P>, QString>> packaging{{std::nullopt, ""},
                                                            {P::None, "Bez obalu"},
                                                            {P::Safe, "Obal bezpečný"},
                                                            {P::Dangerous, "Obal nebezpečný - osivo mořeno"},
                                                            {P::Returnable, "Vratný obal"}};
    // Tries all 5 × 2 × 2 = 20 combinations of packaging choice and the jt and mo flags on the
    // same record.
    for (const auto& [choice, textOb] : packaging) {
        for (bool jt : {false, true}) {
            for (bool mo : {false, true}) {
                const QString label =
                    QStringLiteral("packaging %1, jt %2, mo %3").arg(textOb).arg(jt).arg(mo);
                // All four flags are reset to "N" first, so the empty choice really leaves no
                // packaging and text_ob comes out empty.
                for (const char* flag : {"ob_za", "ob_be", "ob_ne", "ob_vr"})
                    record.setText(QLatin1String(flag), QStringLiteral("N"));
                if (choice)
                    life.setPackaging(*choice);
                life.setFlag(QStringLiteral("jt"), jt);
                life.setFlag(QStringLiteral("mo"), mo);
                record.post();
                // writeTexts runs after post because it reads the flags from the record: text_ob
                // follows the packaging, text_jt copies the file and text_mo gets the fixed GMO
                // sentence.
                life.texts().writeTexts(id, record);
                QVERIFY2(column(env, id, QStringLiteral("text_ob")) == textOb, qPrintable(label));
                QVERIFY2(column(env, id, QStringLiteral("text_jt")) == (jt ? other : QString()),
                         qPrintable(label));
                QVERIFY2(column(env, id, QStringLiteral("text_mo")) ==
                             (mo ? QStringLiteral("Geneticky modifikovaná odrůda") : QString()),
                         qPrintable(label));
            }
        }
    }
    // Without "text_jin.ini" the other text is empty.
    QFile::remove(env.folder().path(QStringLiteral("text_jin.ini")));
    // The last combination had jt on, yet with the file gone text_jt is written as empty.
    life.texts().writeTexts(id, record);
    QCOMPARE(column(env, id, QStringLiteral("text_jt")), QString());
}

void TestRecordsFlows::editStoredTexts() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    records::LabelTexts texts(env.session());
    using K = records::LabelTexts::Kind;
    QStringList headings;
    QList<QStringList> shownLines;
    std::optional<QStringList> answer;
    // Records each heading and the lines shown, then returns the current answer; an empty answer
    // means the operator cancelled.
    const auto editor = [&](const QString& heading, const QStringList& lines) {
        headings << heading;
        shownLines << lines;
        return answer;
    };
    const auto stored = [&](const QString& col) {
        return env.scalar(QStringLiteral("select %1 from nnavesky_nast where pc = ?").arg(col),
                          {QStringLiteral("00")});
    };

    // In the fallback mode every stored text is refused: the editor is never called, and five
    // identical messages with a Stop icon are shown.
    if (mode == Mode::Fallback) {
        for (K kind : {K::NoPackaging, K::Dangerous, K::Safe, K::Returnable, K::Gmo})
            texts.edit(kind, editor);
        QVERIFY(headings.isEmpty());
        QCOMPARE(env.op().texts(QStringLiteral("message")),
                 QStringList(5, QStringLiteral("V režimu OFFLINE nelze aktivovat!")));
        QVERIFY(env.op().shown.last().icon == core::Icon::Stop);
        return;
    }
    // A cancelled edit still shows the current text as lines, but leaves the stored column
    // unchanged.
    answer = std::nullopt;
    texts.edit(K::Safe, editor);
    QCOMPARE(headings, QStringList{QStringLiteral("Obal bezpečný")});
    QCOMPARE(shownLines.last(), QStringList{QStringLiteral("Obal bezpečný")});
    QCOMPARE(stored(QStringLiteral("text_obb")), QStringLiteral("Obal bezpečný"));

    const QList<std::tuple<K, QString, QString>> table{
        {K::NoPackaging, "text_obz", "Obal žádný"},     {K::Dangerous, "text_obn", "Obal nebezpečný"},
        {K::Safe, "text_obb", "Obal bezpečný"},         {K::Returnable, "text_obv", "Obal vratný"},
        {K::Gmo, "text_gen", "Geneticky modifikované"},
    };
    // Each kind has its own column and heading. A one-line answer is stored with CRLF appended, so
    // 'Obal žádný "nový"' is saved as that line plus "\r\n".
    for (const auto& [kind, col, heading] : table) {
        answer = QStringList{QStringLiteral("%1 \"nový\"").arg(heading)};
        texts.edit(kind, editor);
        QCOMPARE(headings.last(), heading);
        QCOMPARE(stored(col), QStringLiteral("%1 \"nový\"\r\n").arg(heading));
    }
    // A two-line answer is stored as "první\r\ndruhý\r\n". The editor was shown the previous text
    // split into lines, without the trailing line end.
    answer = QStringList{QStringLiteral("první"), QStringLiteral("druhý")};
    texts.edit(K::Gmo, editor);
    QCOMPARE(shownLines.last(), QStringList{QStringLiteral("Geneticky modifikované \"nový\"")});
    QCOMPARE(stored(QStringLiteral("text_gen")), QStringLiteral("první\r\ndruhý\r\n"));
    QVERIFY(env.op().shown.isEmpty());
}

void TestRecordsFlows::editOtherText() {
    // Allowed in fallback offline mode too: the text is a local file.
    RecordsEnv env(Mode::Fallback);
    records::LabelTexts texts(env.session());
    const QString path = env.folder().path(QStringLiteral("text_jin.ini"));
    // The file is removed first so the first edit starts with no other text at all.
    QFile::remove(path);
    QStringList shown;
    QString heading;
    texts.edit(records::LabelTexts::Kind::Other, [&](const QString& h, const QStringList& lines) {
        heading = h;
        shown = lines;
        return std::optional<QStringList>();
    });
    // With no file the editor gets the "Jiný text" heading and no lines. A cancel still leaves an
    // empty file behind.
    QCOMPARE(heading, QStringLiteral("Jiný text"));
    QVERIFY(shown.isEmpty());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);

    // Saving writes the lines in CP1250, each ending in CRLF, into the local file.
    texts.edit(records::LabelTexts::Kind::Other, [](const QString&, const QStringList&) {
        return std::optional(QStringList{QStringLiteral("řádek 1"), QStringLiteral("řádek 2")});
    });
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), core::Cp1250::encode(QStringLiteral("řádek 1\r\nřádek 2\r\n")));
    texts.edit(records::LabelTexts::Kind::Other, [&](const QString&, const QStringList& lines) {
        shown = lines;
        return std::optional<QStringList>();
    });
    // Reopening shows the saved lines again, and otherText returns the whole text with its line
    // ends.
    QCOMPARE(shown, (QStringList{QStringLiteral("řádek 1"), QStringLiteral("řádek 2")}));
    QCOMPARE(texts.otherText(), QStringLiteral("řádek 1\r\nřádek 2\r\n"));
    QVERIFY(env.op().shown.isEmpty());
}

// ---- translation --------------------------------------------------------------------

namespace {
// A mixture with components 1, 2 and 11 from the catalogue.
void fillMixture(RecordLifecycle& life) {
    // Components 1 and 2 are on the record itself and are posted; component 11 lives in
    // nnavesky_smes and is written when the component buffer is closed.
    life.setType(LabelType::mixture);
    life.newLabel();
    auto& r = life.record();
    r.setText(QStringLiteral("sdruh1"), QStringLiteral("pšenice ozimá"));
    r.setText(QStringLiteral("csdruh1"), QStringLiteral("1"));
    r.setText(QStringLiteral("sdruh2"), QStringLiteral("jetel luční"));
    r.setText(QStringLiteral("csdruh2"), QStringLiteral("110"));
    r.post();
    life.openComponents();
    life.components().setText(QStringLiteral("sdruh11"), QStringLiteral("kostřava červená"));
    life.components().setText(QStringLiteral("csdruh11"), QStringLiteral("102"));
    life.closeComponents();
}
} // namespace

void TestRecordsFlows::translation() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    fillMixture(life);
    records::Translation translation(life);
    // Switching translation on starts in Append mode.
    translation.setOn(true);
    QCOMPARE(translation.mode(), records::Translation::Mode::Append);
    const QString id = life.currentId();
    const auto names = [&] {
        return QStringList{
            column(env, id, QStringLiteral("sdruh1")), column(env, id, QStringLiteral("sdruh2")),
            env.scalar(QStringLiteral("select sdruh11 from nnavesky_smes where nnavesky_id = ?"), {id})};
    };
    // Pending edits are posted first.
    life.record().setText(QStringLiteral("procento1"), QStringLiteral("60"));

    // "a" appends the English name after a slash to each component that has a catalogue number,
    // including component 11 in nnavesky_smes. The pending procento1 edit is posted as well.
    translation.translate(QStringLiteral("a"));
    QCOMPARE(names(), (QStringList{"pšenice ozimá/Winter wheat", "jetel luční/Red clover",
                                   "kostřava červená/Red fescue"}));
    QCOMPARE(column(env, id, QStringLiteral("procento1")), QStringLiteral("60"));
    // "c" brings the Czech names back, removing what was appended.
    translation.translate(QStringLiteral("c"));
    QCOMPARE(names(), (QStringList{"pšenice ozimá", "jetel luční", "kostřava červená"}));
    // In Replace mode the foreign name replaces the Czech one: "n" gives the German names and "l"
    // the Latin ones.
    translation.setMode(records::Translation::Mode::Replace);
    translation.translate(QStringLiteral("n"));
    QCOMPARE(names(), (QStringList{"Winterweichweizen", "Rotklee", "Rotschwingel"}));
    translation.translate(QStringLiteral("l"));
    QCOMPARE(names(), (QStringList{"Triticum aestivum L.", "Trifolium pratense L.", "Festuca rubra L."}));
    QVERIFY(env.op().shown.isEmpty());
    QCOMPARE(records::Translation::languages().size(), 6);
}

void TestRecordsFlows::translationStopsAtHandTypedComponent() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    RecordLifecycle life(env.session());
    fillMixture(life);
    auto& r = life.record();
    // Component 2 is typed by hand with species number 0, while a catalogue component follows it
    // in position 3.
    r.setText(QStringLiteral("sdruh2"), QStringLiteral("vlastní komponenta"));
    r.setText(QStringLiteral("csdruh2"), QStringLiteral("0"));
    r.setText(QStringLiteral("sdruh3"), QStringLiteral("jetel luční"));
    r.setText(QStringLiteral("csdruh3"), QStringLiteral("110"));
    r.post();
    records::Translation translation(life);
    translation.setOn(true);
    // Translation stops at the first component without a species number. Component 1 is already
    // translated, while component 2, component 3 and component 11 keep their texts, and a Stop
    // message is shown.
    translation.translate(QStringLiteral("a"));
    QCOMPARE(env.op().texts(QStringLiteral("message")),
             QStringList{records::Translation::missingSpeciesNumber});
    QVERIFY(env.op().shown.last().icon == core::Icon::Stop);
    const QString id = life.currentId();
    QCOMPARE(column(env, id, QStringLiteral("sdruh1")), QStringLiteral("pšenice ozimá/Winter wheat"));
    QCOMPARE(column(env, id, QStringLiteral("sdruh2")), QStringLiteral("vlastní komponenta"));
    QCOMPARE(column(env, id, QStringLiteral("sdruh3")), QStringLiteral("jetel luční"));
    QCOMPARE(env.scalar(QStringLiteral("select sdruh11 from nnavesky_smes where nnavesky_id = ?"), {id}),
             QStringLiteral("kostřava červená"));
}

// Runs the slots under a QCoreApplication, so no window system is needed; the operator's answers
// come from the scripted queues.
QTEST_GUILESS_MAIN(TestRecordsFlows)
#include "TestRecordsFlows.moc"
