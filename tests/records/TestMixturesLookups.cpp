// The mixture composition, the lot and treatment lookups and the copy of a printed
// label against real databases: online on the test MariaDB with the demo shared
// database and a demo central catalogue, offline on the local SQLite file.

#include "RecordsFixture.h"
#include "db/RecordSet.h"
#include "records/LabelRecords.h"
#include "records/LabelType.h"

#include <QLocale>
#include <QTest>
#include <memory>

using namespace vuzuda;
using records::LabelType;
using records::LotLookups;
using records::MixtureComposition;
using test::RecordsEnv;
using Lookup = LotLookups::Lookup;
using Mode = RecordsEnv::Mode;

// Registering Mode and Lookup as metatypes lets QTest::addColumn and QFETCH carry them as data
// columns; the _data functions below depend on it.
Q_DECLARE_METATYPE(RecordsEnv::Mode)
Q_DECLARE_METATYPE(LotLookups::Lookup)

namespace {

// Used where a column must hold empty text rather than NULL, as sdruh11 in mixtureCopyComponents
// when the eleventh component is left empty.
const QString kEmptyText = QStringLiteral(""); // a null QString is bound as NULL

// Adds a "mode" column and one row per mode, named by RecordsEnv::modeName. The default gives an
// Online and an Offline row; treatmentList_data also passes Fallback.
void addModes(std::initializer_list<Mode> modes = {Mode::Online, Mode::Offline}) {
    QTest::addColumn<Mode>("mode");
    for (Mode m : modes)
        QTest::newRow(qPrintable(RecordsEnv::modeName(m))) << m;
}

// The record commands of one environment, with the current record of a type.
struct Editor {
    // The type is set before newLabel is called, so each test starts with a new current label of
    // typ.
    Editor(RecordsEnv& env, const QString& typ) : records(env.session()) {
        records.lifecycle().setType(typ);
        records.lifecycle().newLabel();
    }
    records::LabelRecords records;
    db::RecordSet& record() { return records.lifecycle().record(); }
    QString id() { return records.lifecycle().currentId(); }
    // Posts right after writing, because column() and component() read the database, not the
    // record set.
    void set(const QString& column, const QString& text) {
        record().setText(column, text);
        record().post();
    }
};

// col is pasted into the SQL text while id is bound as a parameter, so col must be a plain column
// name.
QString column(RecordsEnv& env, const QString& id, const QString& col) {
    return env.scalar(QStringLiteral("select %1 from nnavesky where id = ?").arg(col), {id});
}

// Name, variety, share and species number of component n, as stored.
QString component(RecordsEnv& env, const QString& id, int n) {
    // Components 1 to 10 are numbered columns of nnavesky itself; from 11 on they are in the
    // nnavesky_smes row whose nnavesky_id is the label. For example, n = 12 selects sdruh12,
    // sodruda12, procento12 and csdruh12 from nnavesky_smes.
    const QString fields = QStringLiteral("sdruh%1, sodruda%1, procento%1, csdruh%1").arg(n);
    const db::Query q =
        n <= 10 ? env.db().query(QStringLiteral("select %1 from nnavesky where id = ?").arg(fields), {id})
                : env.db().query(
                      QStringLiteral("select %1 from nnavesky_smes where nnavesky_id = ?").arg(fields), {id});
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << q.value(i).toString();
    const QString out = parts.join(QLatin1Char('|'));
    // An unused slot joins to "|||", or to "|||0" when only the species number 0 is stored. Both
    // become a null QString, so empty slots compare equal to QString() and to the entries of
    // QStringList(20).
    return out == QLatin1String("|||") || out == QLatin1String("|||0") ? QString() : out;
}

// Returns column col of every row of the table in the latest pick request, which is the list the
// operator was last offered. A pick must have been requested first, because last() needs a
// non-empty list.
QStringList listed(const test::ScriptedOperator& op, const QString& col) {
    QStringList out;
    const core::DataTable& t = op.pickRequests.last().table;
    for (int r = 0; r < t.rows.size(); ++r)
        out << t.value(r, col).toString();
    return out;
}

// A label of the applicant printed at time.
QString printedLabel(RecordsEnv& env, const QString& typ, const QString& applicant, const QString& time,
                     const QString& druh1) {
    // Writes a printed label straight into the table. tisk holds the print time; cislo, ccislo and
    // carkod share one number; odruda and generace1 are NULL; pocet is 5. The new id is taken as
    // max(id), which relies on the new row having the highest id.
    env.db().exec(
        QStringLiteral(
            "insert into nnavesky (typ, cislo, ccislo, carkod, stredisko, dodavatel1, druh1, odruda, "
            "generace1, partie, pocet, tisk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {typ, 251234300001LL, QStringLiteral("251234300001"), QStringLiteral("251234300001"),
         RecordsEnv::branch, applicant, druh1, QVariant(), QVariant(), QStringLiteral("25-1234-00101-01"), 5,
         time});
    return env.scalar(QStringLiteral("select max(id) from nnavesky"));
}

// Returns a snapshot of the row as name=value pairs joined by ';'. NULL is spelled out so that it
// differs from empty text. Tests compare a snapshot taken before an action with one taken after to
// show that the row is unchanged.
QString wholeRow(RecordsEnv& env, const QString& table, const QString& key, const QString& id) {
    const db::Query q = env.db().query(QStringLiteral("select * from %1 where %2 = ?").arg(table, key), {id});
    QStringList out;
    for (int i = 0; i < q.fields().size(); ++i)
        out << q.fields()[i] + QLatin1Char('=') +
                   (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    return out.join(QLatin1Char(';'));
}

} // namespace

class TestMixturesLookups : public QObject {
    Q_OBJECT
private slots:
    // Sets Czech as the default locale before any test. The expected texts are written for it,
    // such as "4,5000" with a decimal comma and dates as "01.09.2025".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }

    void lotLookups_data();
    void lotLookups();
    void lotLookupOnPrintedRecordAsks();
    void mixtureLotReplacesComposition_data();
    void mixtureLotReplacesComposition();
    void batchOfMoreThan20Refused();
    // Only treatmentList also runs in Fallback mode.
    void treatmentList_data() { addModes({Mode::Online, Mode::Offline, Mode::Fallback}); }
    void treatmentList();
    void substanceFiller();
    void componentPicker_data() { addModes(); }
    void componentPicker();
    void mixturePicker_data() { addModes(); }
    void mixturePicker();
    void lastPrintedApplicant_data() { addModes(); }
    void lastPrintedApplicant();
    void mixtureCopyComponents_data();
    void mixtureCopyComponents();
    void chosenPrintedList_data() { addModes(); }
    void chosenPrintedList();
    void copyKeepsPrintedRecord_data() { addModes(); }
    void copyKeepsPrintedRecord();
};

void TestMixturesLookups::lotLookups_data() {
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QStringList>(
        "expected"); // druh1, odruda, generace1, generace2, hmotnost2; or the message
    // Used for the rows whose lot is one character short of the 16-character form.
    const QString format = LotLookups::formatRefusal;
    QTest::newRow("?PP C2") << Lookup::SeedPp << "osivo"
                            << "25-0612-00102-01"
                            << QStringList{"pšenice ozimá", "Dagmar", "C2", "CERTIFIKOVANÉ OSIVO", "KG"};
    QTest::newRow("?PP SE") << Lookup::SeedPp << "osivo"
                            << "26-0612-00105-01"
                            << QStringList{"ječmen jarní", "Laudis 550", "SE", "OSIVO PŘEDSTUPŇŮ", "KG"};
    QTest::newRow("?SK E") << Lookup::SeedSk << "osivo"
                           << "25-0612-00103-01"
                           << QStringList{"pšenice ozimá", "Julie", "E", "ZÁKLADNÍ OSIVO", "KG"};
    QTest::newRow("? A") << Lookup::Potato << "brambory"
                         << "25-0612-00401-01"
                         << QStringList{"brambory rané", "Adéla", "A", "CERTIFIKOVANÁ SADBA", "KG"};
    QTest::newRow("? SE") << Lookup::Potato << "brambory"
                          << "25-0612-00402-01"
                          << QStringList{"brambory velmi rané", "Impala", "SE", "ZÁKLADNÍ SADBA", "KG"};
    // An unknown but well-formed lot gives lotNotFound rather than a refusal.
    QTest::newRow("?PP unknown") << Lookup::SeedPp << "osivo"
                                 << "25-0612-09999-01" << QStringList{LotLookups::lotNotFound};
    // This lot has 16 characters and no hyphens, and it gives lotNotFound, not formatRefusal. The
    // refusal rows below differ from it only in length.
    QTest::newRow("?PP no hyphens") << Lookup::SeedPp << "osivo"
                                    << "2506120010201xxx" << QStringList{LotLookups::lotNotFound};
    QTest::newRow("?MP unknown") << Lookup::Mixture << "smes"
                                 << "25-0612-09999-01" << QStringList{LotLookups::mixtureNotFound};
    // One row per lookup kind with the 15-character lot "25-0612-00102-1". Every lookup is
    // expected to refuse it with formatRefusal.
    for (const auto& [lookup, typ, name] :
         {std::tuple{Lookup::SeedPp, "osivo", "?PP"}, std::tuple{Lookup::SeedSk, "osivo", "?SK"},
          std::tuple{Lookup::Potato, "brambory", "?"}, std::tuple{Lookup::Mixture, "smes", "?MP"}})
        QTest::newRow(qPrintable(QStringLiteral("%1 15 characters").arg(name)))
            << lookup << typ << "25-0612-00102-1" << QStringList{format};
}

// A single expected item means a refusal message; five items are the column values the lookup
// should fill in.
void TestMixturesLookups::lotLookups() {
    QFETCH(Lookup, lookup);
    QFETCH(QString, typ);
    QFETCH(QString, lot);
    QFETCH(QStringList, expected);
    RecordsEnv env(Mode::Online);
    // Switched on before the editor is built; the druh2 check at the end of the test relies on
    // this setting.
    env.setSetting(QStringLiteral("suiCheckBox4_Checked"), QStringLiteral("True"));
    Editor e(env, typ);
    // druh2 gets old text first, so the final check shows the lookup replaced it.
    e.set(QStringLiteral("druh2"), QStringLiteral("starý řádek"));
    e.set(QStringLiteral("partie"), lot);
    e.records.lookups().lookUp(lookup);
    if (expected.size() == 1) {
        QCOMPARE(env.op().texts(QStringLiteral("message")), expected);
        QCOMPARE(env.op().shown.last().icon, core::Icon::Stop);
        // A refused lookup writes nothing, so druh1 is still empty in the database.
        QCOMPARE(column(env, e.id(), QStringLiteral("druh1")), QString());
        return;
    }
    QVERIFY2(env.op().texts(QStringLiteral("message")).isEmpty(), qPrintable(env.op().texts().join(" | ")));
    // Posts the values set by the lookup so that the column() reads below see them.
    e.record().post();
    QStringList got;
    for (const char* c : {"druh1", "odruda", "generace1", "generace2", "hmotnost2"})
        got << column(env, e.id(), QString::fromLatin1(c));
    QCOMPARE(got, expected);
    // The second species line is emptied and, with the Latin-name option, filled anew.
    QVERIFY(column(env, e.id(), QStringLiteral("druh2")).contains(QStringLiteral(" L.")));
    // A positive species number shows that the lookup also set the species.
    QVERIFY(e.records.lifecycle().speciesNumber(typ) > 0);
}

void TestMixturesLookups::lotLookupOnPrintedRecordAsks() {
    RecordsEnv env(Mode::Online);
    Editor e(env, LabelType::seed);
    e.set(QStringLiteral("partie"), QStringLiteral("25-0612-00102-01"));
    // Marks the label as printed directly in the database. reopen() then reloads the record set so
    // that it sees the printed state.
    env.db().exec(
        QStringLiteral("update nnavesky set tisk = now(), cislo = 251234300001, ccislo = '251234300001' "
                       "where id = ?"),
        {e.id()});
    e.records.lifecycle().record().reopen();
    const QString before = wholeRow(env, QStringLiteral("nnavesky"), QStringLiteral("id"), e.id());
    env.op().answers << 2; // "storno"
    e.records.lookups().lookUp(Lookup::SeedPp);
    QCOMPARE(env.op().texts(QStringLiteral("ask")), QStringList{records::RecordLifecycle::printedQuestion});
    // Answering "storno" leaves the record unmodified. The snapshot comparison after postPending
    // shows that nothing reached the row either.
    QVERIFY(!e.record().modified());
    e.records.lifecycle().postPending();
    QCOMPARE(wholeRow(env, QStringLiteral("nnavesky"), QStringLiteral("id"), e.id()), before);
}

void TestMixturesLookups::mixtureLotReplacesComposition_data() {
    QTest::addColumn<QString>("lot");
    QTest::addColumn<int>("package");        // row of the package list chosen
    QTest::addColumn<QStringList>("weight"); // hmotnost1, hmotnost2, ean
    QTest::addColumn<QStringList>("components");
    // Each entry is name|variety|share|species number, in the order of the species name. The
    // shares add up to 100 (10+15+15+10+25+20+5).
    const QStringList pastevni{"bojínek luční|Levočský|10|106", "festulolium|Perun|15|113",
                               "jetel luční|Amos|15|110",       "jetel plazivý|Huia|10|111",
                               "jílek vytrvalý|Kentaur|25|100", "kostřava luční|Otava|20|103",
                               "srha laločnatá|Vega|5|107"};
    QTest::newRow("7 components, 4.5 t")
        << "26-0612-00303-01" << 0 << QStringList{"4,5000", "t", "8594123931010"} << pastevni;
    // An empty components list selects the 13-component branch of the test. Package rows 0 and 1
    // of the same lot give different weights and EANs.
    QTest::newRow("13 components, 0.5 t")
        << "26-0612-00304-01" << 1 << QStringList{"500,00", "kg", "8594123131021"} << QStringList();
    QTest::newRow("13 components, 2 t")
        << "26-0612-00304-01" << 0 << QStringList{"2,0000", "t", "8594123931027"} << QStringList();
}

void TestMixturesLookups::mixtureLotReplacesComposition() {
    QFETCH(QString, lot);
    QFETCH(int, package);
    QFETCH(QStringList, weight);
    QFETCH(QStringList, components);
    RecordsEnv env(Mode::Online);
    Editor e(env, LabelType::mixture);
    // A composition of 12 components before.
    auto& life = e.records.lifecycle();
    // The component row is opened before components 11 and 12 are written to it.
    life.openComponents();
    // Twelve old components at 8 each: 1 to 10 in the record, 11 and 12 in the component row. In
    // the 7-component case, rows 8 to 20 must come back empty, so all twelve have to be cleared.
    for (int n = 1; n <= 12; ++n) {
        db::RecordSet& set = n <= 10 ? life.record() : life.components();
        set.setText(QStringLiteral("sdruh%1").arg(n), QStringLiteral("stará %1").arg(n));
        set.setText(QStringLiteral("procento%1").arg(n), QStringLiteral("8"));
        set.post();
    }
    e.set(QStringLiteral("partie"), lot);
    // Queues the package row chosen from the package list that the lookup offers.
    env.op().picks << package;
    e.records.lookups().lookUp(Lookup::Mixture);
    QVERIFY2(env.op().texts(QStringLiteral("message")).isEmpty(), qPrintable(env.op().texts().join(" | ")));
    QCOMPARE(env.op().pickRequests.last().displayColumn, QStringLiteral("vybrat"));
    // Each package item ends with " - ean: " and its EAN, the last entry of weight.
    QVERIFY(listed(env.op(), QStringLiteral("vybrat"))
                .at(package)
                .endsWith(QStringLiteral(" - ean: ") + weight.last()));

    QStringList stored;
    for (int n = 1; n <= 20; ++n)
        stored << component(env, e.id(), n);
    if (components.isEmpty()) {
        // The 13 items of the batch, by species and variety name.
        QCOMPARE(stored.indexOf(QString()), 13);
        QVERIFY(stored.first().startsWith(QStringLiteral("bojínek luční|Sobol|7|106")));
    } else {
        // Pads the expected list to 20 so that it can be compared with all 20 stored slots.
        while (components.size() < 20)
            components << QString();
        QCOMPARE(stored, components); // rows 8 to 20 empty
    }
    QStringList got;
    for (const char* c : {"hmotnost1", "hmotnost2", "ean"})
        got << column(env, e.id(), QString::fromLatin1(c));
    QCOMPARE(got, weight);
    QCOMPARE(column(env, e.id(), QStringLiteral("druh1")), QStringLiteral("jetelotravní směs"));
    QCOMPARE(column(env, e.id(), QStringLiteral("vyuziti")), QStringLiteral("pícní využítí"));
    QVERIFY(column(env, e.id(), QStringLiteral("vzorkovani")).endsWith(QStringLiteral("/2026")));
}

void TestMixturesLookups::batchOfMoreThan20Refused() {
    RecordsEnv env(Mode::Online);
    // Writes 22 smesi rows under one cislodokla. Row 0 is the mixture lot 26-0612-00399-01 with
    // smes 1 and pr 100. Rows 1 to 21 are components at 5 each with lots 25-0612-00399-1 to -21
    // and nomenkla 119901 to 119921. This is why the refusal names 21.
    for (int i = 0; i <= 21; ++i)
        env.db().exec(
            QStringLiteral("insert into smesi (cislodokla, nomenkla, partiecela, smes, druh, naz_dru, "
                           "naz_odru, pr) values ('SM26-0099', ?, ?, ?, 100, 'jílek vytrvalý', ?, ?)"),
            {QStringLiteral("1199%1").arg(i, 2, 10, QLatin1Char('0')),
             i == 0 ? QStringLiteral("26-0612-00399-01") : QStringLiteral("25-0612-00399-%1").arg(i),
             i == 0 ? 1 : 0, QStringLiteral("Odrůda %1").arg(i), i == 0 ? 100 : 5});
    env.db().exec(
        QStringLiteral("update smesi set smes = 1, pr = 100 where partiecela = '26-0612-00399-01'"));
    Editor e(env, LabelType::mixture);
    // Typed values that the refused lookup must leave as they are.
    e.set(QStringLiteral("druh1"), QStringLiteral("moje směs"));
    e.set(QStringLiteral("sdruh1"), QStringLiteral("jetel"));
    e.set(QStringLiteral("partie"), QStringLiteral("26-0612-00399-01"));
    e.records.lookups().lookUp(Lookup::Mixture);
    QCOMPARE(env.op().texts(QStringLiteral("message")),
             QStringList{MixtureComposition::tooManyComponents(21)});
    QCOMPARE(column(env, e.id(), QStringLiteral("druh1")), QStringLiteral("moje směs"));
    QCOMPARE(column(env, e.id(), QStringLiteral("sdruh1")), QStringLiteral("jetel"));
}

void TestMixturesLookups::treatmentList() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    Editor e(env, LabelType::seed);
    // An earlier label with a treatment the list does not know.
    env.db().exec(QStringLiteral("insert into nnavesky (typ, stredisko, moridlo1, moridlo2) values "
                                 "('osivo', '9', 'Vitavax 200 FF ', 'karboxin, thiram')"));
    // Species 2 selects which treatments the online and fallback lists show.
    e.record().setValue(QStringLiteral("druh"), 2);
    e.record().post();
    // The chosen text must match a list item exactly. Online items carry a number in parentheses,
    // fallback items carry the plain name, and the offline item carries the substances.
    env.op().choose << (mode == Mode::Offline  ? QStringLiteral("Vitavax 200 FF (karboxin, thiram)")
                        : mode == Mode::Online ? QStringLiteral("Redigo Pro 170 FS (0.50)")
                                               : QStringLiteral("Redigo Pro 170 FS"));
    e.records.lookups().pickTreatment();
    const core::PickRequest& request = env.op().pickRequests.last();
    QCOMPARE(request.width, 700);
    if (mode == Mode::Offline) {
        QCOMPARE(listed(env.op(), QStringLiteral("textm")),
                 QStringList{QStringLiteral("Vitavax 200 FF (karboxin, thiram)")});
        // The choice lands in the record only, so the database stays empty until the post below.
        QCOMPARE(column(env, e.id(), QStringLiteral("moridlo1")), QString());
        e.record().post();
        // The trimmed name is stored, without the substances text shown in the list.
        QCOMPARE(column(env, e.id(), QStringLiteral("moridlo1")), QStringLiteral("Vitavax 200 FF"));
        return;
    }
    // Species 2: the treatments listed for it as one item of "druhy" (not those of 12 or 20),
    // and those listed for every species.
    const QStringList expected =
        mode == Mode::Online
            ? QStringList{"Celest Trio 060 FS (1.50)", "Maxim 025 FS (2.00)", "Redigo Pro 170 FS (0.50)",
                          "Vibrance Gold (2.00)"}
            : QStringList{"Celest Trio 060 FS", "Maxim 025 FS", "Redigo Pro 170 FS", "Vibrance Gold"};
    // The online list is read from column textm, the fallback list from text.
    QCOMPARE(listed(env.op(), mode == Mode::Online ? QStringLiteral("textm") : QStringLiteral("text")),
             expected);
    e.record().post();
    // moridlo1 gets the name without "(0.50)", and moridlo2 gets that treatment's substances.
    QCOMPARE(column(env, e.id(), QStringLiteral("moridlo1")), QStringLiteral("Redigo Pro 170 FS"));
    QCOMPARE(column(env, e.id(), QStringLiteral("moridlo2")), QStringLiteral("protiokonazol, tebukonazol"));
}

void TestMixturesLookups::substanceFiller() {
    RecordsEnv env(Mode::Online);
    // Creates a temporary central database loaded from the demo catalogue. Its connection values
    // are written to the Kobrix section of the session's ini before the editor is built.
    test::TempDatabase central(QStringLiteral("kobrix"));
    central.load(test::sourceDir() + QStringLiteral("/data/demo/central_catalogue_mysql.sql"));
    core::IniFile ini(env.session().settings.path());
    ini.write(QStringLiteral("Kobrix"), QStringLiteral("Server"), central.params().host);
    ini.write(QStringLiteral("Kobrix"), QStringLiteral("Port"), QString::number(central.params().port));
    ini.write(QStringLiteral("Kobrix"), QStringLiteral("Databaze"), central.name());
    ini.write(QStringLiteral("Kobrix"), QStringLiteral("Uzivatel"), central.params().user);
    ini.write(QStringLiteral("Kobrix"), QStringLiteral("Heslo"), central.params().password);
    Editor e(env, LabelType::seed);

    // With moridlo1 empty there is nothing to look up, so only the noTreatment message appears.
    e.records.lookups().fillSubstances();
    QCOMPARE(env.op().texts(QStringLiteral("message")), QStringList{LotLookups::noTreatment});

    // Two listed treatments in the line: only the substances missing from it are added.
    e.set(QStringLiteral("moridlo1"), QStringLiteral("Vibrance Gold + Celest Trio 060 FS"));
    e.set(QStringLiteral("moridlo2"), QStringLiteral("fludioxonil"));
    // fludioxonil is already in moridlo2 and is kept once. The other substances are appended,
    // separated by commas without spaces.
    e.records.lookups().fillSubstances();
    QCOMPARE(e.record().text(QStringLiteral("moridlo2")),
             QStringLiteral("fludioxonil,difenokonazol,sedaxan,tebukonazol"));

    // None listed: the catalogue is offered; "storno" changes nothing, a choice adds and is stored.
    e.set(QStringLiteral("moridlo1"), QStringLiteral("Neznámé mořidlo"));
    e.set(QStringLiteral("moridlo2"), QString());
    // std::nullopt plays "storno" in the catalogue list.
    env.op().picks << std::nullopt;
    e.records.lookups().fillSubstances();
    QCOMPARE(env.op().pickRequests.last().displayColumn, QStringLiteral("název mořidla"));
    QCOMPARE(env.op().pickRequests.last().width, 700);
    QCOMPARE(e.record().text(QStringLiteral("moridlo2")), QString());
    env.op().choose << QStringLiteral("Monceren");
    e.records.lookups().fillSubstances();
    // Read from the database with no post here, so fillSubstances stores the chosen substances
    // itself.
    QCOMPARE(column(env, e.id(), QStringLiteral("moridlo2")), QStringLiteral("pencykuron"));
    // Still only the first message: the later calls showed none.
    QCOMPARE(env.op().texts(QStringLiteral("message")), QStringList{LotLookups::noTreatment});
}

void TestMixturesLookups::componentPicker() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    Editor e(env, LabelType::mixture);
    // Fills rows 1 to 10 and leaves row 4 empty.
    for (int n = 1; n <= 10; ++n)
        if (n != 4)
            e.set(QStringLiteral("sdruh%1").arg(n), QStringLiteral("druh %1").arg(n));
    env.op().choose << QStringLiteral("Kora,kostřava rákosovitá");
    // With row 4 empty, the pick for row 12 is refused, and no component row gets sdruh12.
    e.records.mixture().pickComponent(12);
    QCOMPARE(env.op().texts(QStringLiteral("message")), QStringList{MixtureComposition::emptyRowRefusal});
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky_smes where sdruh12 <> ''")), 0);

    // "doplnit" with English: each name cut to 18 characters.
    records::Translation& t = e.records.translation();
    // Switches translation on before the cases below, which expect Czech/English names.
    t.setOn(true);
    t.translate(QStringLiteral("a"));
    // Each Czech and English part is cut to 18 characters. For example, "kostřava rákosovitá" (19)
    // becomes "kostřava rákosovit", and "Smooth-stalked meadow…" becomes "Smooth-stalked mea".
    // "lipnice luční" (13) stays whole.
    const struct {
        int row;
        const char* choose;
        const char* name;
    } cases[] = {{4, "Kora,kostřava rákosovitá", "kostřava rákosovit/Tall fescue"},
                 {5, "Limousine,lipnice luční", "lipnice luční/Smooth-stalked mea"},
                 {12, "Vega,srha laločnatá", "srha laločnatá/Cocksfoot"}};
    for (const auto& c : cases) {
        env.op().choose << QString::fromUtf8(c.choose);
        e.records.mixture().pickComponent(c.row);
        // Posts the pick so that component() can read it back from the database.
        e.records.lifecycle().postPending();
        QCOMPARE(component(env, e.id(), c.row).section(QLatin1Char('|'), 0, 0), QString::fromUtf8(c.name));
    }
    // The whole stored slot: variety Kora, an empty share and species number 104.
    QCOMPARE(component(env, e.id(), 4), QStringLiteral("kostřava rákosovit/Tall fescue|Kora||104"));
    // In Replace mode the translated name takes the place of the Czech one instead of being
    // appended after "/".
    t.setMode(records::Translation::Mode::Replace);
    t.translate(QStringLiteral("n"));
    env.op().choose << QStringLiteral("Sobol,bojínek luční");
    e.records.mixture().pickComponent(6);
    QCOMPARE(e.record().text(QStringLiteral("sdruh6")), QStringLiteral("Wiesenlieschgras"));
}

void TestMixturesLookups::mixturePicker() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    Editor e(env, LabelType::mixture);
    for (int n = 1; n <= 10; ++n)
        e.set(QStringLiteral("sdruh%1").arg(n), QStringLiteral("stará %1").arg(n));
    // The first choice picks the mixture name, the second picks its lot line.
    env.op().choose << QStringLiteral("jetelotravní směs, Luční")
                    << QStringLiteral("Jetelotravní směs Luční (26-0612-00304-01) 4000 kg");
    e.records.mixture().pickMixture();
    // druh1, odruda and ean are checked before the mode branch, so they are filled offline too.
    QCOMPARE(column(env, e.id(), QStringLiteral("druh1")), QStringLiteral("jetelotravní směs, Luční"));
    QCOMPARE(column(env, e.id(), QStringLiteral("odruda")), QStringLiteral("Luční"));
    QCOMPARE(column(env, e.id(), QStringLiteral("ean")), QStringLiteral("8594123131021"));
    QVERIFY(!e.records.lifecycle().components().isOpen());
    QStringList stored;
    for (int n = 1; n <= 20; ++n)
        stored << component(env, e.id(), n);
    // Offline, the composition is refused and all 20 slots stay empty, so the old "stará" rows are
    // gone as well.
    if (mode == Mode::Offline) {
        QCOMPARE(env.op().texts(QStringLiteral("message")), QStringList{MixtureComposition::offlineRefusal});
        QCOMPARE(stored, QStringList(20));
        return;
    }
    QVERIFY2(env.op().texts(QStringLiteral("message")).isEmpty(), qPrintable(env.op().texts().join(" | ")));
    // The lot is stored with its last hyphen turned into '/'.
    QCOMPARE(column(env, e.id(), QStringLiteral("partie")), QStringLiteral("26-0612-00304/01"));
    QCOMPARE(column(env, e.id(), QStringLiteral("vzorkovani")), QStringLiteral("03/2026"));
    // In increasing share: 1 to 10 in the record, 11 to 13 in the component row, then empty.
    QCOMPARE(stored.mid(0, 3), (QStringList{"jílek mnohokvětý|Jivet|1|101", "jílek mnohokvětý|Mitos|2|101",
                                            "kostřava červená|Gondolin|3|102"}));
    QCOMPARE(stored.mid(9, 4), (QStringList{"jetel luční|Spurt|10|110", "jetel plazivý|Rivendel|11|111",
                                            "vojtěška setá|Jarka|12|112", "festulolium|Hykor|22|113"}));
    // Rows 14 to 20 are empty.
    QCOMPARE(stored.mid(13), QStringList(7));
}

void TestMixturesLookups::lastPrintedApplicant() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    // The settings' applicant printed on 1 September, another applicant on 2 September. Online
    // copies the applicant's own label, offline copies the latest of any applicant, as the druh1
    // check shows.
    printedLabel(env, LabelType::seed, RecordsEnv::applicant, QStringLiteral("2025-09-01 10:00:00"),
                 QStringLiteral("pšenice vlastní"));
    printedLabel(env, LabelType::seed, QStringLiteral("Jiný dodavatel"),
                 QStringLiteral("2025-09-02 10:00:00"), QStringLiteral("pšenice cizí"));
    Editor e(env, LabelType::seed);
    const QString replaced = e.id();
    // Copying replaces the new unsaved label: its row is deleted and the copy becomes the current
    // record.
    QVERIFY(e.records.printedCopy().fromLast());
    QVERIFY(e.id() != replaced);
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky where id = ?"), {replaced}), 0);
    QCOMPARE(e.record().text(QStringLiteral("druh1")),
             mode == Mode::Online ? QStringLiteral("pšenice vlastní") : QStringLiteral("pšenice cizí"));
    // The copy: unprinted, marked, of the settings' applicant.
    QCOMPARE(e.record().text(QStringLiteral("tisk")), QString());
    QCOMPARE(e.record().text(QStringLiteral("ccislo")), QString());
    QCOMPARE(e.record().text(QStringLiteral("aktivni")), QStringLiteral("A"));
    QCOMPARE(e.record().text(QStringLiteral("dodavatel1")), RecordsEnv::applicant);
    // Still two printed rows, because the copy itself is not printed.
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky where tisk is not null")), 2);

    // Nothing printed of the type: the message, nothing changed.
    e.records.lifecycle().setType(LabelType::potato);
    QVERIFY(!e.records.printedCopy().fromLast());
    QCOMPARE(env.op().texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Žádná poslední vytištěná pro typ: brambory!")});
}

void TestMixturesLookups::mixtureCopyComponents_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("eleventh");
    // Eight rows: every mode, with the last or a chosen label, with sdruh11 filled or empty.
    for (Mode m : {Mode::Online, Mode::Offline})
        for (bool chosen : {false, true})
            for (bool eleventh : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                             .arg(RecordsEnv::modeName(m), chosen ? "chosen" : "last",
                                                  eleventh ? "11 filled" : "11 empty")))
                    << m << chosen << eleventh;
}

void TestMixturesLookups::mixtureCopyComponents() {
    QFETCH(Mode, mode);
    QFETCH(bool, chosen);
    QFETCH(bool, eleventh);
    RecordsEnv env(mode);
    const QString source = printedLabel(env, LabelType::mixture, RecordsEnv::applicant,
                                        QStringLiteral("2025-09-01 10:00:00"), QStringLiteral("travní směs"));
    // The source's component row always has sdruh12. sdruh11 is either "jetel" or empty text.
    env.db().exec(
        QStringLiteral(
            "insert into nnavesky_smes (nnavesky_id, sdruh11, sdruh12, ccislo) values (?, ?, ?, ?)"),
        {source, eleventh ? QStringLiteral("jetel") : kEmptyText, QStringLiteral("jílek"),
         QStringLiteral("251234300001")});
    env.db().exec(QStringLiteral("insert into nnavesky_smes_dlouha (nnavesky_id, text) values (?, ?)"),
                  {source, QStringLiteral("jílek 60 %, kostřava 40 %")});
    Editor e(env, LabelType::mixture);
    QString longText;
    // Hooks capture the long mixture text handed back and count previews.
    e.records.hooks().setLongMixtureText = [&](const QString& t) { longText = t; };
    int previews = 0;
    e.records.hooks().preview = [&] { ++previews; };
    // Queues the first row of the printed list for fromChosen.
    if (chosen)
        env.op().picks << 0;
    QVERIFY(chosen ? e.records.printedCopy().fromChosen() : e.records.printedCopy().fromLast());
    // One copy triggers exactly one preview.
    QCOMPARE(previews, 1);
    // The copy gets a component row only when sdruh11 is filled, even though sdruh12 holds "jílek"
    // in both cases.
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky_smes where nnavesky_id = ?"), {e.id()}),
             eleventh ? 1 : 0);
    if (eleventh)
        QCOMPARE(
            env.scalar(QStringLiteral("select sdruh12 from nnavesky_smes where nnavesky_id = ?"), {e.id()}),
            QStringLiteral("jílek"));
    // The stored long text comes back, offline only with a chosen label.
    QCOMPARE(longText,
             mode == Mode::Online || chosen ? QStringLiteral("jílek 60 %, kostřava 40 %") : QString());
    // The source keeps its own component row.
    QCOMPARE(env.count(QStringLiteral("select count(*) from nnavesky_smes where nnavesky_id = ?"), {source}),
             1);
}

void TestMixturesLookups::chosenPrintedList() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    Editor e(env, LabelType::seed);
    // With no printed seed label, fromChosen returns false and shows the message.
    QVERIFY(!e.records.printedCopy().fromChosen());
    QCOMPARE(env.op().texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Žádná vytištěná pro typ: osivo!")});
    printedLabel(env, LabelType::seed, QStringLiteral("Statek Dub"), QStringLiteral("2025-09-01 10:05:00"),
                 QStringLiteral("oves setý"));
    // Snapshot of the seed rows, keyed by typ, before the cancelled pick.
    const QString before = wholeRow(env, QStringLiteral("nnavesky"), QStringLiteral("typ"), LabelType::seed);
    const QString current = e.id();
    // "storno" in the printed list.
    env.op().picks << std::nullopt;
    QVERIFY(!e.records.printedCopy().fromChosen());
    const core::PickRequest& r = env.op().pickRequests.last();
    // The list is 800 wide and captioned "Hledat", unlike the 700-wide treatment lists.
    QCOMPARE(r.width, 800);
    QCOMPARE(r.caption, QStringLiteral("Hledat"));
    // Without variety and generation: the applicant, ": ", the species, ", ", a blank and the lot.
    QCOMPARE(
        listed(env.op(), QStringLiteral("hledam")),
        QStringList{
            mode == Mode::Online
                ? QStringLiteral("Statek Dub: oves setý,  25-1234-00101-01 (01.09.2025 10:05 - 5 ks)")
                : QStringLiteral("Statek Dub: oves setý,  25-1234-00101-01 (5 ks, 2025-09-01 10:05:00)")});
    // "storno" changes nothing.
    QCOMPARE(e.id(), current);
    QCOMPARE(wholeRow(env, QStringLiteral("nnavesky"), QStringLiteral("typ"), LabelType::seed), before);
}

void TestMixturesLookups::copyKeepsPrintedRecord() {
    QFETCH(Mode, mode);
    RecordsEnv env(mode);
    Editor e(env, LabelType::seed);
    e.set(QStringLiteral("druh1"), QStringLiteral("pšenice ozimá"));
    e.set(QStringLiteral("odruda"), QStringLiteral("Bohemia"));
    // Makes the current label printed directly in the database, then reopens it so that the record
    // set sees this.
    env.db().exec(
        QStringLiteral("update nnavesky set tisk = ?, cislo = ?, ccislo = ?, carkod = ? where id = ?"),
        {QStringLiteral("2025-09-01 10:00:00"), 251234300001LL, QStringLiteral("251234300001"),
         QStringLiteral("251234300001"), e.id()});
    e.records.lifecycle().record().reopen();
    const QString printed = e.id();
    const QString before = wholeRow(env, QStringLiteral("nnavesky"), QStringLiteral("id"), printed);

    // Typed into the printed record and the field left: "zkopírovat".
    e.record().setText(QStringLiteral("odruda"), QStringLiteral("Dagmar"));
    // Answer 1 plays "zkopírovat" in the printed-record question.
    env.op().answers << 1;
    e.records.pickers().fieldLeft(LabelType::seed, QStringLiteral("odruda"), QStringLiteral("Dagmar"));
    QCOMPARE(env.op().texts(QStringLiteral("ask")), QStringList{records::RecordLifecycle::printedQuestion});
    // The copy becomes current. It keeps both the typed odruda and the fields posted earlier, such
    // as druh1.
    QVERIFY(e.id() != printed);
    QCOMPARE(e.record().text(QStringLiteral("odruda")), QStringLiteral("Dagmar"));
    QCOMPARE(e.record().text(QStringLiteral("druh1")), QStringLiteral("pšenice ozimá"));
    // The next preview posts the edit: into the copy, never into the printed record.
    e.records.lifecycle().postPending();
    QCOMPARE(column(env, e.id(), QStringLiteral("odruda")), QStringLiteral("Dagmar"));
    QCOMPARE(wholeRow(env, QStringLiteral("nnavesky"), QStringLiteral("id"), printed), before);
}

// QTEST_MAIN builds main() for the test. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestMixturesLookups)
#include "TestMixturesLookups.moc"
