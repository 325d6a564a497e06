// The connection-state decision and the start-up sequence against the real test
// server and a copy of the delivered program folder; later modules' steps are hooks
// that log their place.

#include "Fixtures.h"
#include "ShellDoubles.h"
#include "core/IniFile.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "shell/ConnectionStart.h"
#include "shell/Shell.h"
#include "shell/StartupSequence.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vuzuda;
using core::ConnectionState;

// Lets ConnectionState be used as a QTest data column and read back with QFETCH. Without this
// declaration, addColumn<ConnectionState> and the QFETCH of that type do not compile.
Q_DECLARE_METATYPE(ConnectionState)

namespace {

// The usage table that a successful online start writes one row into. The decision rows that set
// "history" create it in the fresh database; the other rows leave it out, so the connection
// attempt meets a database without it.
const QString kHistory = QStringLiteral(
    "create table historiem (id int auto_increment primary key, modul varchar(20), pc char(2), stredisko "
    "char(2),"
    " datumcas datetime, ipadr varchar(20), computeruser varchar(50), computername varchar(50),"
    " mdatumcas datetime, mverze varchar(20)) default charset=cp1250");

// The applicant name written into the local INI of every Start. The sequence test expects it
// upper-cased in the window title, followed by the code "1234" that is written beside it.
const QString kApplicant = QStringLiteral("Semenářství Žluťoučký kůň s.r.o.");

// One start-up of the shell over a program folder copy.
struct Start {
    // When a shared database is passed in (the online cases), main takes it over. Otherwise main
    // is a new MySQL Db under a unique name that the test itself never opens. Members are built in
    // declaration order, so log already exists when view and op are handed a reference to it.
    Start(ConnectionState state, const QString& workstation, std::unique_ptr<db::Db> shared = {})
        : main(shared ? std::move(shared)
                      : std::make_unique<db::Db>(test::uniqueName(QStringLiteral("m")), db::Dialect::MySql)),
          view(log), op(log) {
        appState.connection = state;
        appState.workstation = workstation;
        // Set to true here so that the sequence test can check that runStartup clears it.
        appState.cancel = true;
        // Both TForm2 keys go into the copy's vuzuda.ini before the Session is made. The title
        // check ("... (1234)") and the own-applicant lookup read these values.
        core::IniFile ini(folder.path(QStringLiteral("vuzuda.ini")));
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit1_Text"), kApplicant);
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiEdit1_Text"), QStringLiteral("1234"));
        // The Session is built last in the body, because it binds references to main, local,
        // appState and op, and takes the INI path and the folder of this copy.
        session = std::make_unique<db::Session>(
            db::Session{*main, local, appState, op, core::Settings(ini.path()), folder.folder()});
        shell = std::make_unique<shell::Shell>(*session, view);
        // Replaces every later-module hook with one that appends its step name to log. The
        // expected lists in sequence_data are made of these names.
        shell->hooks() = test::loggingHooks(log);
    }
    // A fresh copy of the delivered program folder for each Start. The local INI and the marker
    // file are looked up inside it.
    test::ProgramFolder folder;
    std::unique_ptr<db::Db> main;
    // The local SQLite database. It is opened under its own unique name, so parallel Starts do not
    // share it.
    db::Db local{test::uniqueName(QStringLiteral("l")), db::Dialect::Sqlite};
    // The one log shared by view, op and the hooks. Its entries, in the order they arrive, are
    // what the tests compare.
    QStringList log;
    test::RecordingView view;
    test::LoggingOperator op;
    core::AppState appState;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<shell::Shell> shell;
};

// Wraps each name in prefix and suffix, keeping the order. For example, prefixed("visible:",
// {"a","b"}, "=0") gives {"visible:a=0","visible:b=0"}, and an empty list gives an empty list.
QStringList prefixed(const QString& prefix, const QStringList& names, const QString& suffix) {
    QStringList out;
    for (const QString& n : names)
        out << prefix + n + suffix;
    return out;
}

} // namespace

// Each data row of a test slot runs against fresh objects. Only m_shared lives for the whole run;
// it is set up once in initTestCase and reused by sequence and replicaStep.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDatabase> m_shared; // current shared database of workstation "07"

private slots:
    void initTestCase() {
        m_shared = std::make_unique<test::TempDatabase>(QStringLiteral("start"));
        // The shared database in its current form for workstation "07"; the updates below fill in
        // that workstation's data.
        m_shared->loadCurrentShared(QStringLiteral("07"));
        // The code "1234" matches the code Start writes into the local INI. This lets the online
        // start find the supplier row below as its own applicant.
        m_shared->exec(QStringLiteral("update nnavesky_nast set regcislo = '1234' where pc = '07'"));
        // dodavatel3 carries the same code "1234". The online sequence expects dodavatel1 of this
        // row as ownApplicantName, and the other states expect an empty name.
        m_shared->exec(QStringLiteral("insert into nnavesky_dod (dodavatel1, dodavatel3, pc) values "
                                      "('Osiva Vysočina a.s.', '1234', '07')"));
    }

    // The connection state and what the window keeps of it, from the switches, the shared
    // INI file, the two login attempts and the usage row.
    void decision_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("ini");           // body of [LogOn]; "-" = no shared INI file
        QTest::addColumn<QString>("firstPassword"); // local setting of the first attempt
        QTest::addColumn<bool>("history");
        QTest::addColumn<ConnectionState>("state");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("user"); // user of the last attempt ("%DB%" the database name)
        QTest::addColumn<QStringList>("switches");

        // Short names, so that the rows below fit one line per expectation.
        const auto on = ConnectionState::Online, off = ConnectionState::Offline,
                   fb = ConnectionState::FallbackOffline;
        // %DB% and %PORT% are placeholders. decision() replaces them with the temporary database's
        // name and port before the file is written. CisloPC gives the workstation "07".
        const QString ini =
            QStringLiteral("Database=%DB%\r\nIP=127.0.0.1\r\nSQLPort=%PORT%\r\nCisloPC=07\r\n");
        // Adds the second login: the user "<database>_u" with the password that decision() gives
        // that account.
        const QString second = ini + QStringLiteral("User=%DB%_u\r\nPassword=druhe\r\n");
        // Offline switches are matched without regard to case and kept upper-cased in their given
        // order. The state is Offline, the workstation is "00", and no user is checked.
        QTest::newRow("offline switch in lower case, second argument")
            << QStringList{"/PCN_NE", "/offline"} << second << "prvni" << true << off << "00"
            << "" << QStringList{"/PCN_NE", "/OFFLINE"};
        // A leading plain argument "x" is not kept among the switches; the order of the two
        // switches stays as given.
        QTest::newRow("offline switch mixed case after another argument")
            << QStringList{"x", "/OfFlInE", "/pcn_ne"} << second << "prvni" << true << off << "00"
            << "" << QStringList{"/OFFLINE", "/PCN_NE"};
        // The local first-attempt password "prvni" matches the account named like the database, so
        // the first attempt is online as that user and takes the workstation from CisloPC.
        QTest::newRow("first attempt") << QStringList{} << ini << "prvni" << true << on << "07"
                                       << "%DB%" << QStringList{};
        // A wrong local password makes the first attempt fail. The second attempt uses User and
        // Password from the INI and succeeds as "<database>_u".
        QTest::newRow("first attempt fails, second succeeds")
            << QStringList{"/PCN_NE"} << second << "spatne" << true << on << "07"
            << "%DB%_u" << QStringList{"/PCN_NE"};
        // "/L" alone still reads the shared INI, and it does not appear among the kept switches.
        QTest::newRow("/L in upper case reads the INI")
            << QStringList{"/L"} << ini << "prvni" << true << on << "07"
            << "%DB%" << QStringList{};
        QTest::newRow("/l as second argument reads the INI")
            << QStringList{"/PCN_NE", "/l"} << ini << "prvni" << true << on << "07"
            << "%DB%" << QStringList{"/PCN_NE"};
        // With "/l" as the first argument, the shared INI is not read. The built-in settings (user
        // "root") fail against the test server, which gives fallback offline with an empty
        // workstation.
        QTest::newRow("/l first: built-in settings, no workstation")
            << QStringList{"/l"} << second << "prvni" << true << fb << ""
            << "root" << QStringList{};
        // An empty Database keeps the built-in name "zelvor", and that name is used as the user
        // for both attempts. Both attempts fail, so the state falls back, while the workstation
        // "03" still comes from the INI.
        QTest::newRow("Database empty keeps the built-in name, also as both users")
            << QStringList{} << QStringLiteral("Database=\r\nSQLPort=%PORT%\r\nCisloPC=03\r\n") << "prvni"
            << true << fb << "03"
            << "zelvor" << QStringList{};
        // With only the port present, the workstation defaults to "00" and the login uses
        // "zelvor", which fails.
        QTest::newRow("keys missing: defaults")
            << QStringList{} << QStringLiteral("SQLPort=%PORT%\r\n") << "prvni" << true << fb << "00"
            << "zelvor" << QStringList{};
        QTest::newRow("no shared INI file") << QStringList{} << "-"
                                            << "prvni" << true << fb << "00"
                                            << "zelvor" << QStringList{};
        // The login as the database user succeeds, but without historiem the state is still
        // fallback offline, and the user checked is the one from the first attempt.
        QTest::newRow("historiem missing") << QStringList{} << ini << "prvni" << false << fb << "07"
                                           << "%DB%" << QStringList{};
    }

    void decision() {
        QFETCH(QStringList, args);
        QFETCH(QString, ini);
        QFETCH(QString, firstPassword);
        QFETCH(bool, history);
        QFETCH(ConnectionState, state);
        QFETCH(QString, workstation);
        QFETCH(QString, user);
        QFETCH(QStringList, switches);

        // A new database for each row. The accounts created below are named after it, so rows do
        // not collide.
        test::TempDatabase tdb(QStringLiteral("dec"));
        if (history)
            tdb.exec(kHistory);
        auto admin = tdb.connect();
        const QString name = tdb.name();
        admin->exec(QStringLiteral("create user '%1'@'127.0.0.1' identified by 'prvni'").arg(name));
        admin->exec(QStringLiteral("create user '%1_u'@'127.0.0.1' identified by 'druhe'").arg(name));
        for (const QString& u : {name, name + QStringLiteral("_u")})
            admin->exec(QStringLiteral("grant all on `%1`.* to '%2'@'127.0.0.1'").arg(name, u));
        // Drops both accounts when the row ends, including when a QVERIFY or QCOMPARE returns
        // early.
        auto dropUsers = qScopeGuard([&] {
            admin->exec(QStringLiteral("drop user '%1'@'127.0.0.1'").arg(name));
            admin->exec(QStringLiteral("drop user '%1_u'@'127.0.0.1'").arg(name));
        });

        // Program folder one level below the shared INI file.
        QTemporaryDir root;
        // The program folder is one level below the shared INI, the layout an installation has.
        // decide() receives the shared INI path directly.
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("vuzuda")));
        const QString sharedIni = root.filePath(QStringLiteral("zelvor05.ini"));
        // "-" leaves no shared INI at all. Otherwise the placeholders are substituted and the body
        // is written under a [LogOn] header with CRLF line ends, as Latin-1 bytes.
        if (ini != QLatin1String("-")) {
            ini.replace(QStringLiteral("%DB%"), name)
                .replace(QStringLiteral("%PORT%"), QString::number(tdb.params().port));
            QFile f(sharedIni);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[LogOn]\r\n" + ini.toLatin1());
        }
        const QString localIni = root.filePath(QStringLiteral("vuzuda/vuzuda.ini"));
        // HesloPrvniPokus is the password of the first attempt. A value other than "prvni" makes
        // that attempt fail.
        core::IniFile(localIni).write(QStringLiteral("Pripojeni"), QStringLiteral("HesloPrvniPokus"),
                                      firstPassword);

        core::AppState appState;
        // Set to values that are not the defaults, so that the checks after decide() show that it
        // resets serviceMode and currentRecordId and sets printTracking to "A" in every state.
        appState.serviceMode = true;
        appState.currentRecordId = QStringLiteral("5");
        appState.printTracking = QStringLiteral("N");
        // A main connection that decide() opens only when it ends online; the check on isOpen
        // relies on that.
        db::Db main(test::uniqueName(QStringLiteral("main")), db::Dialect::MySql);
        const auto result =
            shell::ConnectionStart::decide(args, sharedIni, core::Settings(localIni), main, appState);

        QCOMPARE(appState.connection, state);
        QCOMPARE(appState.workstation, workstation);
        QCOMPARE(appState.switches, switches);
        // strictNumbering is exactly the absence of /PCN_NE among the kept switches.
        QCOMPARE(appState.strictNumbering, !switches.contains(QStringLiteral("/PCN_NE")));
        QVERIFY(!appState.serviceMode);
        QVERIFY(appState.currentRecordId.isEmpty());
        QCOMPARE(appState.printTracking, QStringLiteral("A"));
        // Offline rows carry an empty user, so the user is compared only in the other two states.
        // "%DB%" in the expected user becomes the database name.
        if (state != ConnectionState::Offline)
            QCOMPARE(result.params.user, QString(user).replace(QStringLiteral("%DB%"), name));
        QCOMPARE(main.isOpen(), state == ConnectionState::Online);
        // Read through a fresh admin connection: an online start writes exactly one usage row with
        // its workstation as pc, and any other state writes none.
        if (history) {
            auto check = tdb.connect();
            const int rows = int(check->query(QStringLiteral("select count(*) as n from historiem"))
                                     .integer(QStringLiteral("n")));
            QCOMPARE(rows, state == ConnectionState::Online ? 1 : 0);
            if (state == ConnectionState::Online)
                QCOMPARE(check->query(QStringLiteral("select pc, modul from historiem"))
                             .text(QStringLiteral("pc")),
                         workstation);
        }
    }

    // The whole sequence in its order, in each connection state.
    void sequence_data() {
        QTest::addColumn<ConnectionState>("state");
        QTest::addColumn<QStringList>("expected");
        // The monthly list is enabled where the register is whole (not in the fallback state).
        const QString monthly = QStringLiteral("enabled:OdeslatmsnseznamnaKZZ1=1");
        // The steps that end every state, in this order. Both "preview" entries and processEvents
        // come from the logging hooks and view.
        const QStringList tail = {"selectRecord",  "title",   "showSelectedRecord",
                                  "preview",       monthly,   "status:Kontrola nové verze",
                                  "processEvents", "preview", "showTemplateTitle"};
        // Online: no controls are hidden, the template cache is rebuilt and the replica step runs
        // before the tail.
        QStringList online{"loadTemplateOrder", "colours", "closeRecordSet", "rebuildTemplateCache",
                           "refreshReplica"};
        online << tail << "retireAndImportTemplates"
               << "versionTimer"
               << "visible:suiButton26=1";
        QTest::newRow("online") << ConnectionState::Online << online;

        // The controls that offline mode hides. The expected list is compared entry by entry, so
        // this order is the order the sequence must hide them in.
        QStringList hidden{"AktualizacedatproOFFLINEreim1",
                           "suiButton7",
                           "suiButton8",
                           "suiButton11",
                           "suiButton12",
                           "suiButton25"};
        // Adds suiButton13 to suiButton22.
        for (int b = 13; b <= 22; ++b)
            hidden << QStringLiteral("suiButton%1").arg(b);
        // Adds suiButton29 to suiButton38.
        for (int b = 29; b <= 38; ++b)
            hidden << QStringLiteral("suiButton%1").arg(b);
        hidden << "suiButton23"
               << "suiButton24"
               << "suiButton27"
               << "suiButton39"
               << "suiButton26"
               << "suiCheckBox8"
               << "suiRadioButton5"
               << "suiRadioButton8"
               << "Label51"
               << "suiComboBox1";
        // Offline: every hidden control is logged as "visible:<name>=0". It switches to the local
        // connection, disables and re-enables Filtrna1, and refreshes thumbnails instead of the
        // replica.
        QStringList offline{"loadTemplateOrder"};
        offline << prefixed("visible:", hidden, "=0") << "colours"
                << "closeRecordSet"
                << "useLocalConnection"
                << "enabled:Filtrna1=0"
                << "enabled:Filtrna1=1"
                << "rebuildTemplateCache"
                << "refreshThumbnails" << tail << "retireAndImportTemplates"
                << "versionTimer"
                << "visible:suiButton26=0";
        QTest::newRow("offline mode") << ConnectionState::Offline << offline;

        // Fallback: the start window is hidden and the operator is warned first. Six controls are
        // disabled, Filtrna1 stays disabled, the list menu is removed, and neither the cache
        // rebuild nor retireAndImportTemplates runs.
        QStringList fallback{
            "loadTemplateOrder", "hideStart",
            "message:Problém s připojením k SQL serveru!\rPracujete v OFFLINE režimu.\rNěkteré "
            "funkce jsou omezeny!"};
        fallback << prefixed("enabled:",
                             {"suiButton26", "suiButton23", "suiButton24", "suiButton27", "suiButton39",
                              "Filtrna1"},
                             "=0")
                 << "removeListMenu"
                 << "colours"
                 << "closeRecordSet"
                 << "useLocalConnection"
                 << "enabled:Filtrna1=0"
                 << "refreshThumbnails" << tail << "versionTimer"
                 << "visible:suiButton26=0";
        // The tail holds the enabled monthly entry once; indexOf finds it and it is replaced with
        // the disabled form, keeping its position.
        fallback.replace(fallback.indexOf(monthly), QStringLiteral("enabled:OdeslatmsnseznamnaKZZ1=0"));
        QTest::newRow("fallback offline") << ConnectionState::FallbackOffline << fallback;
    }

    void sequence() {
        QFETCH(ConnectionState, state);
        QFETCH(QStringList, expected);
        const bool online = state == ConnectionState::Online;
        // Offline starts as workstation "00" and the others as "07". Only online passes the real
        // shared connection; the other states get the unopened Db that Start makes.
        Start s(state, state == ConnectionState::Offline ? QStringLiteral("00") : QStringLiteral("07"),
                online ? m_shared->connect() : nullptr);
        bool startingDuringSteps = false;
        // Replaces the logging hook for selectRecord to capture appState.starting in the middle of
        // the steps. It still logs the name, so the expected list does not change.
        s.shell->hooks().selectRecord = [&] {
            startingDuringSteps = s.appState.starting;
            s.log << QStringLiteral("selectRecord");
        };
        // One second earlier, because the marker holds whole seconds. A start at 10:00:00.700
        // writes "10:00:00", which is after 09:59:59.700 but would be before the unadjusted time.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

        QVERIFY(s.shell->runStartup());
        QCOMPARE(s.log, expected);
        QVERIFY(startingDuringSteps);
        QVERIFY(!s.appState.starting);
        QVERIFY(!s.appState.cancel);
        // VUZUDA_VERSION_TEXT is a string literal, concatenated at compile time into the expected
        // title.
        const QString title = QStringLiteral("Zelvor - návěsky (" VUZUDA_VERSION_TEXT
                                             ") - TISK DODAVATEL: SEMENÁŘSTVÍ ŽLUŤOUČKÝ KŮŇ S.R.O. (1234)");
        QCOMPARE(s.view.title, state == ConnectionState::FallbackOffline
                                   ? title + QStringLiteral(" - OFFLINE REŽIM!")
                                   : title);
        QCOMPARE(s.appState.ownApplicantName, online ? QStringLiteral("Osiva Vysočina a.s.") : QString());

        // The marker of a fallback start: one line, the start time.
        QFile marker(s.folder.path(shell::StartupSequence::kMarkerFile));
        // Only a fallback start writes the marker. When it is absent, open fails and the block is
        // skipped.
        QCOMPARE(marker.exists(), state == ConnectionState::FallbackOffline);
        if (marker.open(QIODevice::ReadOnly)) {
            const QString line = QString::fromLatin1(marker.readAll());
            // Exactly one line in yyyy-MM-dd hh:mm:ss form, ending in CRLF and nothing after it.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\r\\n$"))
                         .match(line)
                         .hasMatch(),
                     qPrintable(line));
            // trimmed() removes the CRLF so that the format matches.
            const QDateTime at = QDateTime::fromString(line.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            QVERIFY(at >= started && at <= QDateTime::currentDateTime());
        }
        // Offline mode leaves the local data to workstation "00".
        if (state == ConnectionState::Offline)
            QCOMPARE(s.local.query(QStringLiteral("select group_concat(pc) as pcs from nnavesky_nast"))
                         .text(QStringLiteral("pcs")),
                     QStringLiteral("00"));
    }

    // The replica check: warning about an old replica, its first refresh, the upload of offline prints.
    void replicaStep_data() {
        // "-" leaves the key unwritten, which the sequence treats like "True".
        QTest::addColumn<QString>("check"); // stored menu check; "-" = not stored
        QTest::addColumn<int>("age");       // days since the last refresh; -1 = never refreshed
        QTest::addColumn<bool>("marker");   // "posledni_offline.log" present
        QTest::addColumn<bool>("uploadHook");
        QTest::addColumn<QStringList>("step");
        QTest::addColumn<bool>("markerAfter");
        // The warning shown after the start window is hidden.
        const QString warning = QStringLiteral("message:Kontrola dat pro OFFLINE režim.\rLokální data starší "
                                               "než 30 dní!\rPro aktulizaci dat viz nabídka SERVIS!");
        // The boundary: a replica refreshed 31 days ago gets no warning, and one refreshed 32 days
        // ago does.
        QTest::newRow("31 days: no warning") << "True" << 31 << false << true << QStringList{} << false;
        QTest::newRow("32 days: warning")
            << "True" << 32 << false << true << QStringList{"hideStart", warning} << false;
        QTest::newRow("check not stored counts as ticked")
            << "-" << 40 << false << true << QStringList{"hideStart", warning} << false;
        // With the check off, neither the age warning nor the upload runs, so the marker placed
        // for this row is still there afterwards.
        QTest::newRow("check off") << "False" << 40 << true << true << QStringList{} << true;
        // No refresh date at all leads to a first refresh instead of a warning.
        QTest::newRow("never refreshed")
            << "True" << -1 << false << true << QStringList{"refreshReplica"} << false;
        // A marker present with the upload hook in place: the upload runs and the marker is gone
        // afterwards.
        QTest::newRow("prints made offline are uploaded")
            << "True" << 3 << true << true << QStringList{"uploadOfflinePrints"} << false;
        QTest::newRow("old replica and prints made offline")
            << "True" << 32 << true << true << QStringList{"hideStart", warning, "uploadOfflinePrints"}
            << false;
        // With the upload hook removed, nothing is logged and the marker stays.
        QTest::newRow("no upload yet: the marker stays")
            << "True" << 3 << true << false << QStringList{} << true;
    }

    void replicaStep() {
        QFETCH(QString, check);
        QFETCH(int, age);
        QFETCH(bool, marker);
        QFETCH(bool, uploadHook);
        QFETCH(QStringList, step);
        QFETCH(bool, markerAfter);
        Start s(ConnectionState::Online, QStringLiteral("07"), m_shared->connect());
        // The session's local INI, which Start already filled with the applicant keys.
        core::IniFile ini(s.session->localIni());
        if (check != QLatin1String("-"))
            ini.write(QStringLiteral("TForm1"), QStringLiteral("KontrolovataktualdatOFFLINE1_Checked"),
                      check);
        // An age of -1 writes no Aktualizace key. Otherwise the date is today minus age days, for
        // example today minus 32 days for the warning row.
        if (age >= 0)
            ini.write(QStringLiteral("Offline"), QStringLiteral("Aktualizace"),
                      QDate::currentDate().addDays(-age).toString(QStringLiteral("yyyy-MM-dd")));
        const QString markerFile = s.folder.path(shell::StartupSequence::kMarkerFile);
        if (marker) {
            QFile f(markerFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Any well-formed earlier start time; only the file's presence matters to the step.
            f.write("2025-01-02 08:00:00\r\n");
        }
        if (!uploadHook)
            s.shell->hooks().uploadOfflinePrints = nullptr;

        QVERIFY(s.shell->runStartup());
        // The replica step is what the log holds between rebuildTemplateCache and selectRecord.
        // For example, [..., rebuildTemplateCache@3, hideStart@4, message@5, selectRecord@6] gives
        // mid(4, 2).
        const int from = s.log.indexOf(QStringLiteral("rebuildTemplateCache")) + 1;
        const int to = s.log.indexOf(QStringLiteral("selectRecord"));
        QCOMPARE(s.log.mid(from, to - from), step);
        QCOMPARE(QFile::exists(markerFile), markerAfter);
    }

    // A failing migration statement ends the sequence with the error text; what was done stays.
    void migrationFailureEndsSequence() {
        test::TempDatabase tdb(QStringLiteral("fail"));
        tdb.loadCurrentShared(QStringLiteral("07"));
        // Removes stredisko from nnavesky. The migration adds it back there, and the same step
        // then fails on nnavesky_tisk, which still has the column.
        tdb.exec(QStringLiteral("alter table nnavesky drop column stredisko"));
        Start s(ConnectionState::Online, QStringLiteral("07"), tdb.connect());

        QVERIFY(!s.shell->runStartup());
        // The steps before the migration have run.
        QCOMPARE(s.log.mid(0, 4),
                 (QStringList{"loadTemplateOrder", "colours", "closeRecordSet", "rebuildTemplateCache"}));
        // Exactly six entries: after the four, the start window is hidden and the error is logged.
        // No further step follows.
        QCOMPARE(s.log.size(), 6);
        QCOMPARE(s.log[4], QStringLiteral("hideStart"));
        QVERIFY2(s.log[5].startsWith(QStringLiteral("error:")) &&
                     s.log[5].contains(QStringLiteral("stredisko")),
                 qPrintable(s.log[5]));
        QCOMPARE(s.op.shown.last().kind, QStringLiteral("error"));
        // starting is cleared even when the sequence ends in failure.
        QVERIFY(!s.appState.starting);
        // The column went into nnavesky before its twin in nnavesky_tisk failed.
        QVERIFY(tdb.connect()->hasColumn(QStringLiteral("nnavesky"), QStringLiteral("stredisko")));
    }

    void brokenLocalDatabase_data() {
        // "-" means the file is removed. An empty QByteArray means an empty file is left in its
        // place.
        QTest::addColumn<QByteArray>("content"); // "-" = no file
        QTest::newRow("local database missing") << QByteArray("-");
        QTest::newRow("local database without tables") << QByteArray();
    }

    void brokenLocalDatabase() {
        QFETCH(QByteArray, content);
        // Offline, so the start relies on the local database alone.
        Start s(ConnectionState::Offline, QStringLiteral("00"));
        const QString file = s.folder.path(QStringLiteral("nnav.sqlite"));
        // The QVERIFY also shows that the folder copy delivered the file.
        QVERIFY(QFile::remove(file));
        if (content != "-") {
            // Opening for writing creates a zero-length file, which is closed when f leaves scope
            // before the start.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The start fails with an error as its last log entry and stops before "colours" and
        // before the version timer.
        QVERIFY(!s.shell->runStartup());
        QVERIFY(s.log.last().startsWith(QStringLiteral("error:")));
        QVERIFY(!s.log.contains(QStringLiteral("colours")));
        QVERIFY(!s.log.contains(QStringLiteral("versionTimer")));
    }
};

// Generates main(), which creates the application object and runs each private slot, with every
// row of its _data slot.
QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
