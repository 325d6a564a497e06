// Rules of the main window that need no database: the title, the refusal table, the
// replica age, the settings round trip, help documents, service mode and the font.

#include "Fixtures.h"
#include "ShellDoubles.h"
#include "core/CommandLine.h"
#include "core/IniFile.h"
#include "db/Db.h"
#include "db/Session.h"
#include "shell/Command.h"
#include "shell/FontSetup.h"
#include "shell/ReplicaAge.h"
#include "shell/Shell.h"
#include "shell/Titles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace vuzuda;
using core::ConnectionState;
using shell::Command;

// Registers ConnectionState with the meta-type system so it can be used as a QTest data column and
// fetched with QFETCH.
Q_DECLARE_METATYPE(ConnectionState)

namespace {

// A file that cannot be opened yields a marker rather than empty bytes, so comparing against
// expected content still fails when the file is gone.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A shell over a temporary program folder; no database is opened. Its own commands are
// registered as the program does, unless a test registers handlers of its own.
struct Bench {
    // Members are built in declaration order, so log exists before view and op take references to
    // it. The shell is built in the body, after session. With ownCommands false, no command has a
    // handler until the test supplies one.
    explicit Bench(ConnectionState state, bool ownCommands = true) : view(log), op(log) {
        appState.connection = state;
        shell = std::make_unique<shell::Shell>(session, view);
        if (ownCommands)
            for (auto& [command, handler] : shell->ownCommands())
                shell->setHandler(command, std::move(handler));
    }
    // This is declared first so the folder exists before session takes its settings path and
    // folder from it.
    QTemporaryDir dir;
    QStringList log;
    test::RecordingView view;
    test::LoggingOperator op;
    core::AppState appState;
    db::Db main{test::uniqueName(QStringLiteral("m")), db::Dialect::MySql};
    db::Db local{test::uniqueName(QStringLiteral("l")), db::Dialect::Sqlite};
    db::Session session{main,
                        local,
                        appState,
                        op,
                        core::Settings(dir.filePath(QStringLiteral("vuzuda.ini"))),
                        dir.path() + QLatin1Char('/')};
    std::unique_ptr<shell::Shell> shell;
};

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by its name "open", which is why it is a slot rather than a
    // plain method.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class TestShellRules : public QObject {
    Q_OBJECT

private slots:
    void versionText() {
        QCOMPARE(shell::Titles::versionText(), QStringLiteral("(" VUZUDA_VERSION_TEXT ")"));
    }

    void title_data() {
        QTest::addColumn<ConnectionState>("state");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The rows show the name upper-cased, the offline mode giving the same title as online,
        // only the fallback state appending the OFFLINE suffix, and an empty name leaving two
        // spaces before the number.
        const QString name = QStringLiteral("Semenářství Žluťoučký kůň s.r.o.");
        QTest::newRow("online")
            << ConnectionState::Online << name
            << "Zelvor - návěsky (25.0.2.30) - TISK DODAVATEL: SEMENÁŘSTVÍ ŽLUŤOUČKÝ KŮŇ S.R.O. (1234)";
        QTest::newRow("offline mode")
            << ConnectionState::Offline << name
            << "Zelvor - návěsky (25.0.2.30) - TISK DODAVATEL: SEMENÁŘSTVÍ ŽLUŤOUČKÝ KŮŇ S.R.O. (1234)";
        QTest::newRow("fallback offline") << ConnectionState::FallbackOffline << name
                                          << "Zelvor - návěsky (25.0.2.30) - TISK DODAVATEL: SEMENÁŘSTVÍ "
                                             "ŽLUŤOUČKÝ KŮŇ S.R.O. (1234) - OFFLINE REŽIM!";
        QTest::newRow("no applicant yet") << ConnectionState::Online << QString()
                                          << "Zelvor - návěsky (25.0.2.30) - TISK DODAVATEL:  (1234)";
    }

    void title() {
        QFETCH(ConnectionState, state);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(shell::Titles::mainTitle(QStringLiteral("(25.0.2.30)"), name, QStringLiteral("1234"), state),
                 expected);
    }

    // A command has one handler; a second one is a mistake of the program, and the first stays.
    void oneHandlerPerCommand() {
        // Bench registers the shell's own commands, so ServiceHotKey already has a handler. The
        // second setHandler throws, and running the command still toggles service mode through the
        // first handler.
        Bench b(ConnectionState::Online);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, b.shell->setHandler(Command::ServiceHotKey, [] {}));
        b.shell->run(Command::ServiceHotKey);
        QVERIFY(b.appState.serviceMode);
    }

    // The refusal table, row by row, through the one place every command runs.
    void refusals_data() {
        // One row is built for every known command in each of the three states, so a command
        // missing from the table must run unrefused everywhere.
        QTest::addColumn<int>("command");
        QTest::addColumn<ConnectionState>("state");
        QTest::addColumn<QString>("message");

        const QString activate = QStringLiteral("V režimu OFFLINE nelze aktivovat!");
        const QString find = QStringLiteral("V režimu OFFLINE nelze zjistit!");
        struct Row {
            Command command;
            bool alsoOfflineMode;
            QString text;
        };
        const QList<Row> table = {
            {Command::AppSettings, false, activate},
            {Command::TextNoPackaging, false, activate},
            {Command::TextDangerousPackaging, false, activate},
            {Command::TextSafePackaging, false, activate},
            {Command::TextReturnablePackaging, false, activate},
            {Command::TextGmo, false, activate},
            {Command::ScanTemplate, false, activate},
            {Command::NewTemplate, false, activate},
            {Command::ServiceHotKey, false, activate},
            {Command::CloneTemplate, false, QStringLiteral("V režimu OFFLINE nelze klonovat!")},
            {Command::VersionCheck, true, activate},
            {Command::LookupSeedLotPP, true, find},
            {Command::LookupPotatoLot, true, find},
            {Command::LookupSeedLotSK, true, find},
            {Command::LookupMixtureLot, true, find},
            {Command::SecondTreatment, true, find},
            {Command::PrintNonOfficial, true, QStringLiteral("V režimu OFFLINE nelze zajistit!")},
            {Command::MixtureList, true, QStringLiteral("V režimu OFFLINE nelze načíst seznam SMĚSÍ!")},
            {Command::ReplicaRefresh, true, QStringLiteral("V režimu OFFLINE nelze aktualizovat!")},
        };
        for (const shell::CommandInfo& info : shell::Commands::all()) {
            for (ConnectionState state :
                 {ConnectionState::Online, ConnectionState::Offline, ConnectionState::FallbackOffline}) {
                // Online never refuses. FallbackOffline refuses every command in the table.
                // Offline refuses only the rows with alsoOfflineMode set. For example,
                // CloneTemplate runs in Offline but gives its clone message in FallbackOffline. An
                // empty expected text means the command must run.
                QString expected;
                for (const Row& r : table)
                    if (r.command == info.command && state != ConnectionState::Online &&
                        (r.alsoOfflineMode || state == ConnectionState::FallbackOffline))
                        expected = r.text;
                QTest::addRow("%d %s in state %d", int(info.command), qPrintable(info.caption), int(state))
                    << int(info.command) << state << expected;
            }
        }
    }

    void refusals() {
        QFETCH(int, command);
        QFETCH(ConnectionState, state);
        QFETCH(QString, message);
        // No own commands are registered, so the flag-setting handler is the command's only
        // handler, and run must return true exactly when that handler ran.
        Bench b(state, false);
        bool ran = false;
        b.shell->setHandler(Command(command), [&] { ran = true; });
        QCOMPARE(b.shell->run(Command(command)), message.isEmpty());
        QCOMPARE(ran, message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(b.op.shown.isEmpty());
            return;
        }
        // A refusal shows exactly one message, with the Stop icon and the program's caption.
        QCOMPARE(b.op.shown.size(), 1);
        QCOMPARE(b.op.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(b.op.shown[0].text, message);
        QCOMPARE(b.op.shown[0].icon, core::Icon::Stop);
        QCOMPARE(b.op.shown[0].caption, QStringLiteral("Zelvor návěsky"));
    }

    void replicaAge_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("old");
        // The rows place the boundary between a stored date 31 days back, which is not old, and 32
        // days back, which is. They check it within one month and across a year's turn, and add a
        // whole year as a clearly old case.
        const QDate today(2025, 3, 31);
        QTest::newRow("refreshed today") << "2025-03-31" << today << false;
        QTest::newRow("30 days") << "2025-03-01" << today << false;
        QTest::newRow("31 days") << "2025-02-28" << today << false;
        QTest::newRow("32 days") << "2025-02-27" << today << true;
        QTest::newRow("31 days over the new year") << "2024-12-15" << QDate(2025, 1, 15) << false;
        QTest::newRow("32 days over the new year") << "2024-12-14" << QDate(2025, 1, 15) << true;
        QTest::newRow("a year") << "2024-03-31" << today << true;
    }

    void replicaAge() {
        QFETCH(QString, stored);
        QFETCH(QDate, today);
        QFETCH(bool, old);
        QCOMPARE(shell::ReplicaAge::isOld(stored, today), old);
    }

    // Cancelling the settings dialog leaves the settings file exactly as it was, also
    // though the dialog's storage wrote it on closing.
    void settingsCancelled_data() {
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("settings file present") << true;
        QTest::newRow("no settings file yet") << false;
    }

    void settingsCancelled() {
        QFETCH(bool, fileBefore);
        Bench b(ConnectionState::Online);
        const QString ini = b.session.localIni();
        // The byte above 0x7F checks that the restore keeps the file's single-byte encoding rather
        // than rewriting it through a different encoding.
        const QByteArray original =
            QByteArray("[TForm2]\r\nsuiDBEdit1_Text=Osiva Vyso") + char(0xE8) +
            "ina\r\nsuiEdit1_Text=1234\r\n\r\n[Offline]\r\nAktualizace=2025-01-02\r\n";
        QDateTime stamp;
        if (fileBefore) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
            // The file is closed so the written bytes are flushed before the time is set, because
            // a later flush could move the modification time again.
            f.close();
            QVERIFY(f.open(QIODevice::ReadWrite));
            stamp = QDateTime(QDate(2021, 6, 1), QTime(8, 30, 0));
            // An old modification time is set so the check after cancelling proves the file was
            // put back without bumping its time.
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        b.view.settingsAnswer = false;
        b.view.whileSettingsOpen = [&] {
            // While the dialog is open, the backup copy "vuzuda.ino" exists only if there was a
            // settings file to copy. The two writes then stand in for the dialog's own storage.
            QVERIFY(QFile::exists(b.dir.filePath(QStringLiteral("vuzuda.ino"))) == fileBefore);
            core::IniFile(ini).write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit1_Text"),
                                     QStringLiteral("Jiný"));
            core::IniFile(ini).write(QStringLiteral("TForm2"), QStringLiteral("FormVersion"),
                                     QStringLiteral("0"));
        };
        QVERIFY(b.shell->run(Command::AppSettings));

        // When there was no settings file before, none may be left behind by the dialog's writes.
        QCOMPARE(QFile::exists(ini), fileBefore);
        if (fileBefore) {
            QCOMPARE(bytesOf(ini), original);
            QCOMPARE(QFileInfo(ini).lastModified(), stamp);
        }
        QVERIFY(!QFile::exists(b.dir.filePath(QStringLiteral("vuzuda.ino"))));
        // After cancelling, the only view call besides the dialog is re-enabling the one control.
        QCOMPARE(b.log, (QStringList{"settingsDialog", "enabled:OdeslatmsnseznamnaKZZ1=1"}));
    }

    // Confirming restarts with the recognised switches in command-line order; the copy stays.
    void settingsConfirmed_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("restart");
        QTest::newRow("both switches")
            << QStringList{"/OFFLINE", "/PCN_NE"} << QStringList{"/OFFLINE", "/PCN_NE"};
        QTest::newRow("other order, other case, other arguments")
            << QStringList{"/pcn_ne", "navic", "/Offline"} << QStringList{"/PCN_NE", "/OFFLINE"};
        QTest::newRow("no switches") << QStringList{"/l"} << QStringList{};
    }

    void settingsConfirmed() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, restart);
        Bench b(ConnectionState::Online);
        // Only the switches the parser recognises reach appState. The data rows show them
        // upper-cased, kept in command-line order and with other arguments dropped.
        b.appState.switches = core::CommandLine::parse(arguments).switches;
        const QString ini = b.session.localIni();
        core::IniFile(ini).write(QStringLiteral("TForm2"), QStringLiteral("suiEdit1_Text"),
                                 QStringLiteral("1234"));
        const QByteArray before = bytesOf(ini);
        b.view.settingsAnswer = true;
        b.view.whileSettingsOpen = [&] {
            core::IniFile(ini).write(QStringLiteral("TForm2"), QStringLiteral("suiEdit1_Text"),
                                     QStringLiteral("9876"));
        };
        QVERIFY(b.shell->run(Command::AppSettings));
        QCOMPARE(b.log, (QStringList{"settingsDialog", "restart", "close"}));
        QCOMPARE(b.view.restartArguments, restart);
        // The backup still holds the content from before the dialog, while the settings file keeps
        // the confirmed value, which the session's settings read back.
        QCOMPARE(bytesOf(b.dir.filePath(QStringLiteral("vuzuda.ino"))), before);
        QCOMPARE(b.session.settings.applicantRegNumber(), QStringLiteral("9876"));
    }

    void settingsRefusedInFallback() {
        Bench b(ConnectionState::FallbackOffline);
        core::IniFile(b.session.localIni())
            .write(QStringLiteral("TForm2"), QStringLiteral("x"), QStringLiteral("1"));
        // In the fallback state the refusal comes before the dialog opens, so no backup copy is
        // made and only the message is logged.
        QVERIFY(!b.shell->run(Command::AppSettings));
        QCOMPARE(b.log, QStringList{"message:V režimu OFFLINE nelze aktivovat!"});
        QVERIFY(!QFile::exists(b.dir.filePath(QStringLiteral("vuzuda.ino"))));
    }

    void help_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("present");
        QTest::newRow("Stručný popis") << int(Command::HelpSummary) << "vuzuda.pdf" << true;
        QTest::newRow("Poslední změny") << int(Command::HelpChanges) << "vuzuda_posledni.pdf" << true;
        QTest::newRow("Stručný popis missing") << int(Command::HelpSummary) << "vuzuda.pdf" << false;
        QTest::newRow("Poslední změny missing")
            << int(Command::HelpChanges) << "vuzuda_posledni.pdf" << false;
    }

    // The document goes to the desktop's opener (caught here by a handler for file URLs).
    void help() {
        QFETCH(int, command);
        QFETCH(QString, file);
        QFETCH(bool, present);
        Bench b(ConnectionState::FallbackOffline);
        if (present) {
            QFile f(b.dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        UrlCatcher catcher;
        // File URLs go to the catcher instead of the desktop. The handler is unset afterwards so
        // it does not reach later tests.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        // The command succeeds even when the document is missing, and in neither case is a message
        // shown.
        QVERIFY(b.shell->run(Command(command)));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (present)
            QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(b.dir.filePath(file))});
        else
            QVERIFY(catcher.opened.isEmpty());
        QVERIFY(b.op.shown.isEmpty());
    }

    void serviceHotKey_data() {
        QTest::addColumn<ConnectionState>("state");
        QTest::addColumn<QStringList>("log");
        // Two presses turn service mode on and then off. In the fallback state both presses are
        // refused and the mode never changes.
        QTest::newRow("online") << ConnectionState::Online << QStringList{"serviceMode=1", "serviceMode=0"};
        QTest::newRow("offline mode")
            << ConnectionState::Offline << QStringList{"serviceMode=1", "serviceMode=0"};
        QTest::newRow("fallback offline") << ConnectionState::FallbackOffline
                                          << QStringList{"message:V režimu OFFLINE nelze aktivovat!",
                                                         "message:V režimu OFFLINE nelze aktivovat!"};
    }

    void serviceHotKey() {
        QFETCH(ConnectionState, state);
        QFETCH(QStringList, log);
        Bench b(state);
        b.shell->run(Command::ServiceHotKey);
        QCOMPARE(b.appState.serviceMode, state != ConnectionState::FallbackOffline);
        b.shell->run(Command::ServiceHotKey);
        QVERIFY(!b.appState.serviceMode);
        QCOMPARE(b.log, log);
    }

    // Without the font file nothing happens; with it the font is loaded for the process.
    void font() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QString ini = folder + QStringLiteral("vuzuda.ini");
        // Without the "font" folder and file, ensure returns false and does not create the INI.
        QVERIFY(!shell::FontSetup::ensure(folder, ini));
        QVERIFY(!QFile::exists(ini));

        QVERIFY(QDir().mkpath(folder + QStringLiteral("font")));
        const QString someFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!QFile::exists(someFont))
            QSKIP("no TrueType font to stand in for the label font");
        QVERIFY(QFile::copy(someFont, folder + QString::fromLatin1(shell::FontSetup::kFile)));
        // Application font ids start at 0 in a process, so zero families for id 0 shows that no
        // font has been loaded yet and that the next one loaded will get id 0.
        const int before = QFontDatabase::applicationFontFamilies(0).size(); // no font loaded yet
        QCOMPARE(before, 0);
        QVERIFY(shell::FontSetup::ensure(folder, ini));
        QCOMPARE(QFontDatabase::applicationFontFamilies(0), QStringList{"DejaVu Sans"});
        // After loading, ensure marks the font as set under its key in the INI.
        QCOMPARE(core::IniFile(ini).read(QStringLiteral("Fonty"), QStringLiteral("Myriad Pro")),
                 QStringLiteral("OK"));
    }
};

// QTEST_MAIN is used rather than the guiless variant because the font database and the desktop URL
// handlers need a GUI application object.
QTEST_MAIN(TestShellRules)
#include "TestShellRules.moc"
