// The main window as the operator meets it: menus, tabs and buttons, the start-up in
// the offline states, the stored checks, the keys, the settings round trip with the
// dialog and the three ways of closing against the real test server.

#include "Fixtures.h"
#include "ModalDialog.h"
#include "ScriptedOperator.h"
#include "core/IniFile.h"
#include "shell/StartupSequence.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MessageDialog.h"
#include "ui/main/StartWindow.h"
#include "ui/templates/TemplateList.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vuzuda;
using core::ConnectionState;
using shell::Command;

// Lets ConnectionState be carried as a QTest data column.
Q_DECLARE_METATYPE(ConnectionState)

namespace {

// The applicant written into the settings. Closing copies it into the record, and the window title
// shows it in upper case.
const QString kApplicant = QStringLiteral("Semenářství Žluťoučký kůň s.r.o.");

// A main window over a copy of the program folder, with the scripted operator.
struct Window {
    // Without a shared database, a MySQL Db under a unique name is created. Section TForm2 gets
    // the applicant, address and number before the window opens, because the title and the closing
    // update read them.
    explicit Window(ConnectionState state, std::unique_ptr<db::Db> shared = {}, bool ownDialogs = false,
                    bool startWindow = false)
        : main(shared ? std::move(shared)
                      : std::make_unique<db::Db>(test::uniqueName(QStringLiteral("m")), db::Dialect::MySql)) {
        appState.connection = state;
        // Only plain Offline gets workstation "00"; FallbackOffline and Online get "07".
        appState.workstation =
            state == ConnectionState::Offline ? QStringLiteral("00") : QStringLiteral("07");
        core::IniFile ini(iniPath());
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit1_Text"), kApplicant);
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit3_Text"),
                  QStringLiteral("Polní 7, Jihlava"));
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiEdit1_Text"), QStringLiteral("1234"));
        open(ownDialogs, startWindow);
    }
    // Builds a new MainWindow over the same folder, ini and databases, which is how storedControls
    // reopens after closing. With ownDialogs, a null operator is passed, so the window shows its
    // real dialogs.
    void open(bool ownDialogs = false, bool startWindow = false) {
        w = std::make_unique<ui::MainWindow>(ui::MainWindowSetup{
            *main, local, appState, folder.folder(), iniPath(), ownDialogs ? nullptr : &op, startWindow});
        // What the program registers without the other modules: the shell's own commands,
        // and the tab commands, which the label editor turns into the choice of its tab.
        for (auto& [command, handler] : w->shell().ownCommands())
            w->setCommandHandler(command, std::move(handler));
        // The array index is the tab index each handler selects: seed 0, potato 1, mixture 2.
        const Command tabs[] = {Command::SeedTab, Command::PotatoTab, Command::MixtureTab};
        for (int i = 0; i < 3; ++i)
            w->setCommandHandler(tabs[i], [this, i] { w->labelTabs()->setCurrentIndex(i); });
    }
    QString iniPath() const { return folder.path(QStringLiteral("vuzuda.ini")); }
    // Shows the window and waits for the end of its start-up sequence.
    bool showAndStart() {
        // The spy is attached before show so the signal cannot be missed. The wait is up to 20 s,
        // and the signal's first argument tells whether start-up succeeded.
        QSignalSpy done(w.get(), &ui::MainWindow::startupFinished);
        w->show();
        return done.wait(20000) && done.first().first().toBool();
    }

    test::ProgramFolder folder;
    std::unique_ptr<db::Db> main;
    db::Db local{test::uniqueName(QStringLiteral("l")), db::Dialect::Sqlite};
    core::AppState appState;
    test::ScriptedOperator op;
    // Declared last, so it is destroyed before the operator and databases it was built with.
    std::unique_ptr<ui::MainWindow> w;
};

// "caption" plus flags: e enabled, h hidden, c check item, x ticked; submenus as "caption >".
QStringList describe(QMenu* menu, const QString& indent = {}) {
    // Recurses into submenus and indents two spaces per level, skipping separators. For example,
    // an enabled, checkable, ticked item gives "text|ecx".
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            out << indent + a->text() + QStringLiteral(" >");
            out << describe(a->menu(), indent + QStringLiteral("  "));
            continue;
        }
        QString flags;
        if (a->isEnabled())
            flags += QLatin1Char('e');
        if (!a->isVisible())
            flags += QLatin1Char('h');
        if (a->isCheckable())
            flags += QLatin1Char('c');
        if (a->isChecked())
            flags += QLatin1Char('x');
        out << indent + a->text() + QLatin1Char('|') + flags;
    }
    return out;
}

} // namespace

// The windows use the scripted operator unless ownDialogs is set. closing also runs against a real
// test database.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // The menu bar with every item of the command map; what is not built yet is disabled.
    void menusAndControls() {
        Window win(ConnectionState::Offline);
        QMenuBar* bar = win.w->menuBar();
        QStringList titles;
        for (QAction* a : bar->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"Hlavní", "Servis", "Pomoc", "Konec"}));

        // One list per top-level menu. An item whose command has no handler yet lacks the e flag.
        const QList<QStringList> expected = {
            {"Návěska uznané osivo|e", "Návěska brambory|e", "Návěska směsi|e", "Seznam vydaných návěsek|",
             "Odeslat měsíční seznam na ÚKZÚZ|", "Konec|e"},
            {"Nastavení pro aplikaci|e", "Text návěsky >", "  Obal žádný|", "  Obal nebezpečný|",
             "  Obal bezpečný|", "  Obal vratný|", "  Genet.modifikované text|", "  Jiný text|",
             "Výběr tiskárny návěsek|", "Výběr tiskárny ostatní|", "Filtr na mé vzory aktivní|ec",
             "Reset nastavení vzorů a tiskáren|", "Aktualizace dat pro OFFLINE režim|",
             "Upozornit na akt.OFFLINE dat|ecx", "Upozornit na nesouhlas reg.čísel|hcx",
             "Neukládat tisk bez vlastních čísel|ec", "Kontrola nové verze|"},
            {"Stručný popis|e", "Poslední změny|e"},
            {"Opravdu!|e"},
        };
        for (int i = 0; i < 4; ++i)
            QCOMPARE(describe(bar->actions()[i]->menu()), expected[i]);

        QTabWidget* tabs = win.w->labelTabs();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
                 (QStringList{"Zaziduz osivo", "Zaziduz brambory", "Zaziduz směsi"}));
        // Triggering a tab command runs the handler registered in open, which switches the tab;
        // currentLabelType follows it.
        win.w->action(Command::MixtureTab)->trigger();
        QCOMPARE(win.w->currentLabelType(), QStringLiteral("smes"));
        win.w->action(Command::PotatoTab)->trigger();
        QCOMPARE(win.w->currentLabelType(), QStringLiteral("brambory"));

        QStringList buttons;
        for (Command c : {Command::NewRecord, Command::Print, Command::PrintNonOfficial, Command::Preview,
                          Command::NewTemplate, Command::ChooseTemplate})
            buttons << win.w->button(c)->text() + (win.w->button(c)->isEnabled() ? "|e" : "|");
        // All six buttons start disabled, since none of their commands has a handler.
        QCOMPARE(buttons, (QStringList{"nová návěska|", "tisk|", "tisk neúřední|", "náhled|", "nový vzor|",
                                       "výběr vzoru|"}));
        QStringList arrows;
        // Both arrow buttons start disabled, and their menus are described in order into one list.
        for (const char* name : {"suiArrowButton1", "suiArrowButton2"}) {
            auto* arrow = win.w->findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY(!arrow->isEnabled());
            arrows << describe(arrow->menu());
        }
        QCOMPARE(arrows, (QStringList{"vymazat obsah formuláře|", "nová podle poslední tištěné|",
                                      "nová podle vybrané tištěné|", "klonovat aktuální návěsku|",
                                      "skenovat návěsku|"}));
        QCOMPARE(describe(win.w->findChild<QMenu*>(QStringLiteral("PopupMenu2"))),
                 (QStringList{"zařadit mezi mé vzory|", "vyřadit z mých vzorů|", "přejmenovat vzor návěsky|h",
                              "řazení vzorů návěsek|h"}));

        // A module that arrives later gives a command its handler, and the control comes alive.
        int previews = 0;
        win.w->setCommandHandler(Command::Preview, [&] { ++previews; });
        QVERIFY(win.w->button(Command::Preview)->isEnabled());
        win.w->button(Command::Preview)->click();
        QCOMPARE(previews, 1);
        // Once CloneTemplate has a handler, suiArrowButton2 becomes enabled.
        win.w->setCommandHandler(Command::CloneTemplate, [] {});
        QVERIFY(win.w->findChild<QToolButton*>(QStringLiteral("suiArrowButton2"))->isEnabled());
    }

    void startupOffline_data() {
        QTest::addColumn<ConnectionState>("state");
        QTest::newRow("offline mode") << ConnectionState::Offline;
        QTest::newRow("fallback offline") << ConnectionState::FallbackOffline;
    }

    void startupOffline() {
        QFETCH(ConnectionState, state);
        // Only FallbackOffline adds the OFFLINE suffix to the title, posts the fallback message,
        // shows the replica refresh item, disables the my-templates filter, removes the template
        // list's context menu and writes posledni_offline.log.
        const bool fallback = state == ConnectionState::FallbackOffline;
        Window win(state);
        QVERIFY(win.showAndStart());
        // VUZUDA_VERSION_TEXT is joined to the literal at compile time. The applicant and number
        // come from TForm2, shown in upper case.
        const QString title = QStringLiteral("Zelvor - návěsky (" VUZUDA_VERSION_TEXT
                                             ") - TISK DODAVATEL: SEMENÁŘSTVÍ ŽLUŤOUČKÝ KŮŇ S.R.O. (1234)");
        QCOMPARE(win.w->windowTitle(), fallback ? title + QStringLiteral(" - OFFLINE REŽIM!") : title);
        QCOMPARE(win.op.texts(QStringLiteral("message")),
                 fallback ? QStringList{shell::StartupSequence::kFallbackMessage} : QStringList{});
        QCOMPARE(win.w->action(Command::ReplicaRefresh)->isVisible(), fallback);
        QCOMPARE(win.w->action(Command::FilterMyTemplates)->isEnabled(), !fallback);
        // The non-official print button is hidden in both states.
        QVERIFY(!win.w->button(Command::PrintNonOfficial)->isVisible());
        QCOMPARE(win.w->templateList()->contextMenuPolicy(),
                 fallback ? Qt::NoContextMenu : Qt::CustomContextMenu);
        QCOMPARE(QFile::exists(win.folder.path(QStringLiteral("posledni_offline.log"))), fallback);
        // starting is cleared once start-up has ended.
        QVERIFY(!win.appState.starting);
    }

    // Checks and the selected tab are stored on closing and restored on showing, without
    // running the commands behind them.
    void storedControls() {
        Window win(ConnectionState::Offline);
        // These changes set the checks directly; only the values stored on closing matter here.
        win.w->action(Command::FilterMyTemplates)->setChecked(true);
        win.w->action(Command::WarnOldReplica)->setChecked(false);
        win.w->labelTabs()->setCurrentIndex(2);
        win.w->close();
        const core::IniFile ini(win.iniPath());
        QStringList stored;
        for (const QString& key : ini.keys(QStringLiteral("TForm1")))
            stored << key + QLatin1Char('=') + ini.read(QStringLiteral("TForm1"), key);
        // Keys are listed in the order written, with index 2 stored as TabSheet3. Checks the test
        // did not touch keep their defaults: Upozornitnanesouhlasregsel1 True and
        // Neukldattiskbezvlastnchsel1 False.
        QCOMPARE(stored, (QStringList{"suiPageControl1_ActivePage=TabSheet3", "Filtrna1_Checked=True",
                                      "KontrolovataktualdatOFFLINE1_Checked=False",
                                      "Upozornitnanesouhlasregsel1_Checked=True",
                                      "Neukldattiskbezvlastnchsel1_Checked=False", "FormVersion=0"}));

        win.open();
        int filterRuns = 0;
        // The handler is set before showing, so a restore that ran the command would be counted.
        win.w->setCommandHandler(Command::FilterMyTemplates, [&] { ++filterRuns; });
        QVERIFY(win.showAndStart());
        QVERIFY(win.w->action(Command::FilterMyTemplates)->isChecked());
        QVERIFY(!win.w->action(Command::WarnOldReplica)->isChecked());
        QCOMPARE(win.w->currentLabelType(), QStringLiteral("smes"));
        // Restoring set the check without running the handler; a trigger does run it.
        QCOMPARE(filterRuns, 0);
        win.w->action(Command::FilterMyTemplates)->trigger();
        QCOMPARE(filterRuns, 1);
    }

    // Esc released in the main window sets the cancel flag; Ctrl+Shift+F9 hides the start
    // window while it is shown; the service hot key toggles service mode.
    void keys() {
        // The fourth argument shows the start window.
        Window win(ConnectionState::Offline, {}, false, true);
        QVERIFY(win.w->startWindow()->isVisible());
        bool hiddenByKey = false;
        // The preview hook is called twice during start-up. Only the first call, while the start
        // window is still shown, presses the key.
        win.w->shell().hooks().preview = [&] {
            if (!win.w->startWindow()->isVisible())
                return; // second preview of the sequence
            QTest::keyClick(win.w.get(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
            hiddenByKey = !win.w->startWindow()->isVisible();
        };
        QVERIFY(win.showAndStart());
        // Key events reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
        QVERIFY(hiddenByKey);
        // After the version check the start window is gone; the key does nothing.
        QTRY_VERIFY(win.w->startWindow() == nullptr);
        // Pressed again with no start window, the key must have no effect.
        QTest::keyClick(win.w.get(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);

        QVERIFY(!win.appState.cancel);
        // The release of Esc, not the press, sets the cancel flag, here on a child widget.
        QTest::keyRelease(win.w->labelTabs(), Qt::Key_Escape);
        QVERIFY(win.appState.cancel);

        QAction* rename = win.w->action(Command::RenameTemplate);
        QVERIFY(!rename->isVisible());
        // Ctrl+Shift+F12 toggles service mode, and the rename item's visibility follows it.
        QTest::keyClick(win.w.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(win.appState.serviceMode);
        QVERIFY(rename->isVisible());
        QTest::keyClick(win.w.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!win.appState.serviceMode);
        QVERIFY(!rename->isVisible());
    }

    void serviceKeyRefusedInFallback() {
        Window win(ConnectionState::FallbackOffline);
        QVERIFY(win.showAndStart());
        QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
        // In FallbackOffline the hot key is refused with a Stop message, and service mode stays
        // off.
        QTest::keyClick(win.w.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!win.appState.serviceMode);
        QCOMPARE(win.op.texts(QStringLiteral("message")).last(),
                 QStringLiteral("V režimu OFFLINE nelze aktivovat!"));
        QCOMPARE(win.op.shown.last().icon, core::Icon::Stop);
    }

    // A start-up message with the window's own dialogs: the start window is hidden first.
    void startupMessageHidesStartWindow() {
        // With ownDialogs there is no scripted operator, so a real MessageDialog is answered
        // through whenModal while the start window is shown.
        Window win(ConnectionState::FallbackOffline, {}, true, true);
        bool startWindowVisible = true;
        QString text;
        test::whenModal([&](QWidget* w) {
            // Evaluated while the dialog is active: by then the start window must be gone or
            // hidden.
            startWindowVisible = win.w->startWindow() && win.w->startWindow()->isVisible();
            auto* d = qobject_cast<ui::MessageDialog*>(w);
            text = d->shownText();
            d->buttons()[0]->click();
        });
        QVERIFY(win.showAndStart());
        QVERIFY(!startWindowVisible);
        QCOMPARE(text, QStringLiteral("Problém s připojením k SQL serveru!\nPracujete v OFFLINE "
                                      "režimu.\nNěkteré funkce jsou omezeny!"));
    }

    // storno must leave the ini untouched; uložit rewrites it and asks for a restart.
    void settingsDialog_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("storno") << "storno";
        QTest::newRow("uložit") << "uložit";
    }

    // The round trip with the dialog itself: its storage writes section "TForm2" on closing.
    void settingsDialog() {
        QFETCH(QString, button);
        Window win(ConnectionState::Offline);
        // These switches must come back, in this order, as the restart arguments.
        win.appState.switches = QStringList{"/PCN_NE", "/OFFLINE"};
        QVERIFY(win.showAndStart());
        QFile file(win.iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // The timestamp shows whether storno leaves the file unwritten even when its content would
        // be the same.
        const QDateTime stamp = QFileInfo(file).lastModified();

        QString caption;
        test::whenModal([&](QWidget* w) {
            caption = w->windowTitle();
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text() == button)
                    b->click();
        });
        QTest::qWait(50); // a rewritten file would get a later time stamp
        win.w->action(Command::AppSettings)->trigger();
        QCOMPARE(caption, QStringLiteral("Nastavení pro aplikaci"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        if (button == QLatin1String("storno")) {
            QCOMPARE(after, before);
            QCOMPARE(QFileInfo(file).lastModified(), stamp);
            // vuzuda.ino must not exist after storno and must exist after saving.
            QVERIFY(!QFile::exists(win.folder.path(QStringLiteral("vuzuda.ino"))));
            QVERIFY(win.w->isVisible());
            QVERIFY(!win.w->restartRequested());
        } else {
            QVERIFY(after != before); // the dialog's and the window's storage wrote it
            QVERIFY(QFile::exists(win.folder.path(QStringLiteral("vuzuda.ino"))));
            // Saving hides the window and asks for a restart.
            QVERIFY(!win.w->isVisible());
            QVERIFY(win.w->restartRequested());
            QCOMPARE(win.w->restartArguments(), (QStringList{"/PCN_NE", "/OFFLINE"}));
        }
    }

    // Closing writes the applicant of the settings into the current record, except through
    // "Hlavní" -> "Konec", which closes the record result set and the main connection first.
    void closing_data() {
        // how picks the closing route. updated tells whether the record gets the applicant fields
        // and whether the main connection stays open.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("updated");
        QTest::newRow("Hlavní -> Konec") << "MainQuit" << false;
        QTest::newRow("Konec -> Opravdu!") << "Quit" << true;
        QTest::newRow("the window's close button") << "close" << true;
    }

    void closing() {
        QFETCH(QString, how);
        QFETCH(bool, updated);
        // The test database is loaded with the shared data for workstation 07. One connection is
        // kept to check the row, and a second is given to the window as its main database.
        test::TempDatabase shared(QStringLiteral("close"));
        shared.loadCurrentShared(QStringLiteral("07"));
        auto db = shared.connect();
        // The record starts with dodavatel1 'Předchozí', so an update is visible.
        db->exec(QStringLiteral("insert into nnavesky (typ, dodavatel1) values ('osivo', 'Předchozí')"));
        const QString id = QString::number(db->lastInsertId());

        Window win(ConnectionState::Online, shared.connect());
        bool recordSetOpen = true;
        // The hooks stand in for the label editor's record set, and closeRecordSet marks it
        // closed.
        win.w->shell().hooks().recordSetOpen = [&] { return recordSetOpen; };
        win.w->shell().hooks().closeRecordSet = [&] { recordSetOpen = false; };
        QVERIFY(win.showAndStart());
        // The record selection of the label editor would open it with the marked record.
        recordSetOpen = true;
        win.appState.currentRecordId = id;

        if (how == QLatin1String("MainQuit"))
            win.w->action(Command::MainQuit)->trigger();
        else if (how == QLatin1String("Quit"))
            win.w->action(Command::Quit)->trigger();
        else
            QVERIFY(win.w->close());
        QVERIFY(!win.w->isVisible());
        // MainQuit closes the main connection; the other two routes leave it open.
        QCOMPARE(win.main->isOpen(), updated);

        // The row is read through the test's own connection, which stays open whatever route
        // closed the window.
        db::Query row = db->query(QStringLiteral("select * from nnavesky where id = ?"), {id});
        QCOMPARE(row.text(QStringLiteral("dodavatel1")), updated ? kApplicant : QStringLiteral("Předchozí"));
        QCOMPARE(row.text(QStringLiteral("dodavatel2")),
                 updated ? QStringLiteral("Polní 7, Jihlava") : QString());
        QCOMPARE(row.text(QStringLiteral("dodavatel3")), updated ? QStringLiteral("1234") : QString());
        // Every route writes FormVersion=0 into TForm1.
        QCOMPARE(core::IniFile(win.iniPath()).read(QStringLiteral("TForm1"), QStringLiteral("FormVersion")),
                 QStringLiteral("0"));
    }
};

// QTEST_MAIN creates a full QApplication, which the shown widgets need.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
