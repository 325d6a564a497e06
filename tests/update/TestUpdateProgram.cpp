// The version check in the whole program (offscreen, this process): the start-up check
// from the window's timer and "Servis" -> "Kontrola nové verze", against an FTP server
// on 127.0.0.1 publishing a version file made with the maker's tool sign_version.

#include "Fixtures.h"
#include "Program.h"
#include "ScriptedOperator.h"
#include "UpdateWorld.h"
#include "shell/Command.h"
#include "update/VersionCheck.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

using namespace vuzuda;
using shell::Command;
using test::UpdateWorld;
using update::VersionCheck;

namespace {

// The program folder of the world with the delivered files; this test program is the
// running program file whose stamp is compared.
struct Installation : UpdateWorld {
    Installation() : UpdateWorld(QCoreApplication::applicationFilePath()) {
        test::copyTree(test::dataDir(), folder());
        core::IniFile ini = localIni();
        ini.write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"),
                  qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
    }
    void pointAtDatabase(const test::TempDatabase& shared, const QString& workstation) const {
        core::IniFile ini = sharedIni();
        const auto p = shared.params();
        ini.write(QStringLiteral("LogOn"), QStringLiteral("Database"), shared.name());
        ini.write(QStringLiteral("LogOn"), QStringLiteral("IP"), p.host);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("SQLPort"), QString::number(p.port));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("CisloPC"), workstation);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("User"), p.user);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("Password"), p.password);
    }
    // The maker publishes a new program file offset seconds newer than this one, with its
    // installer, through sign_version.
    void publishWithTool(int offset) const {
        const QString key = root.filePath(QStringLiteral("maker.pem"));
        writeFile(key, test::makerKey());
        const QString newProgram = root.filePath(QStringLiteral("vuzuda-new"));
        writeFile(newProgram, "the new program");
        writeFile(ftpFolder() + QStringLiteral("derozuvur.exe"), installer(argvFile(), QStringLiteral("v3")));
        QProcess tool;
        tool.start(QStringLiteral(SIGN_VERSION),
                   {QStringLiteral("sign"), key, ftpFolder() + "derozuvur.exe", newProgram,
                    ftpFolder() + "derozuvur.ver", test::stampOf(programTime().addSecs(offset))});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
    }
};

struct Running {
    Running(const Installation& inst, const QStringList& args)
        : program({inst.folder(), inst.localIniPath(), &op, false}) {
        program.start(args, inst.sharedIniPath());
        QSignalSpy done(&program.window(), &ui::MainWindow::startupFinished);
        program.window().show();
        ok = done.wait(30000) && done.first().first().toBool();
        QTest::qWait(400); // the start-up version check runs 200 ms after the sequence
    }
    test::ScriptedOperator op;
    app::Program program;
    bool ok = false;
};

} // namespace

class TestUpdateProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDatabase> m_shared;

private slots:
    void initTestCase() {
        m_shared = std::make_unique<test::TempDatabase>(QStringLiteral("upd"));
        m_shared->loadDemoShared();
    }

    // Online, the menu check finds the newer signed installer, downloads, verifies and starts
    // it, and the program ends; a tampered installer is refused and the program goes on.
    void menuCheck_data() {
        QTest::addColumn<bool>("tampered");
        QTest::newRow("signed installer") << false;
        QTest::newRow("tampered installer") << true;
    }
    void menuCheck() {
        QFETCH(bool, tampered);
        Installation inst;
        inst.pointAtDatabase(*m_shared, QStringLiteral("11"));
        Running run(inst, {});
        QVERIFY(run.ok);
        QVERIFY(run.program.session().state.online());
        run.op.shown.clear(); // the start-up's own (the replica refresh)

        inst.publishWithTool(1);
        if (tampered)
            UpdateWorld::writeFile(inst.ftpFolder() + "derozuvur.exe",
                                   UpdateWorld::installer(inst.argvFile(), QStringLiteral("evil")));
        test::FtpServer ftp(inst.ftpRoot());
        inst.pointAtFtp(ftp.port());
        QAction* menu = run.program.window().action(Command::VersionCheck);
        QVERIFY(menu->isEnabled());
        menu->trigger();

        if (!tampered) {
            QCOMPARE(run.op.texts(), (QStringList{VersionCheck::kProgress, VersionCheck::kProgress,
                                                  VersionCheck::kUpdateByFtp}));
            QCOMPARE(inst.installerArguments(), QStringList{"/DIR=" + inst.folder()});
            QVERIFY(!run.program.window().isVisible());
        } else {
            QCOMPARE(run.op.texts(QStringLiteral("message")), QStringList{VersionCheck::kBadDigest});
            QTest::qWait(300);
            QVERIFY(!QFile::exists(inst.argvFile()));
            QVERIFY(run.program.window().isVisible());
        }
        QVERIFY(!run.op.progressVisible);
    }

    // Started with "/OFFLINE", the start-up check still runs (silently: equal stamps); the
    // menu check is refused.
    void offlineStart() {
        Installation inst;
        inst.publish(inst.ftpFolder(), 0);
        test::FtpServer ftp(inst.ftpRoot());
        inst.pointAtFtp(ftp.port());
        Running run(inst, {QStringLiteral("/OFFLINE")});
        QVERIFY(run.ok);
        QTRY_VERIFY(QFile::exists(inst.folder() + "verze.log"));
        QVERIFY(run.op.shown.isEmpty());

        QFile::remove(inst.folder() + "verze.log");
        run.program.window().action(Command::VersionCheck)->trigger();
        QCOMPARE(run.op.texts(), QStringList{QStringLiteral("V režimu OFFLINE nelze aktivovat!")});
        QCOMPARE(run.op.shown.last().icon, core::Icon::Stop);
        QVERIFY(!QFile::exists(inst.folder() + "verze.log"));
    }
};

QTEST_MAIN(TestUpdateProgram)
#include "TestUpdateProgram.moc"
