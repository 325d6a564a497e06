// The real program as a process (offscreen): online against a demo shared database and
// with "/OFFLINE", each in a program folder of its own with "../zelvor05.ini" above it;
// and a second start while one runs.

#include "Fixtures.h"
#include "core/IniFile.h"
#include "platform/SingleInstance.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vuzuda;

namespace {

// A program folder "vuzuda" with the delivered files and the executable, inside root.
QString layOut(const QTemporaryDir& root) {
    const QString folder = root.filePath(QStringLiteral("vuzuda")) + QLatin1Char('/');
    const QString from = test::dataDir();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(from).relativeFilePath(file);
        // Files a run of the build's own program left there stay behind.
        if (rel.endsWith(QLatin1String(".log")) || rel.endsWith(QLatin1String(".ini")) ||
            rel.endsWith(QLatin1String(".ino")))
            continue;
        QDir().mkpath(QFileInfo(folder + rel).path());
        QFile::copy(file, folder + rel);
    }
    // A workstation whose label printer is chosen: the start-up preview then asks nothing.
    core::IniFile(folder + QStringLiteral("vuzuda.ini"))
        .write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"),
               qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
    return folder;
}

QProcessEnvironment programEnvironment(bool exitAfterStartup) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (exitAfterStartup)
        env.insert(QStringLiteral("VUZUDA_EXIT_AFTER_STARTUP"), QStringLiteral("1"));
    return env;
}

// Runs the program to the end of its start-up sequence; its standard output.
QString runToStartup(const QString& folder, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(programEnvironment(true));
    p.setWorkingDirectory(QDir::tempPath()); // the program must find its folder itself
    p.start(folder + QStringLiteral("vuzuda"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("<no end> ") + QString::fromLocal8Bit(p.readAllStandardError());
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void online() {
        test::TempDatabase shared(QStringLiteral("prog"));
        shared.loadDemoShared();
        QTemporaryDir root;
        const QString folder = layOut(root);
        core::IniFile ini(root.filePath(QStringLiteral("zelvor05.ini")));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("Database"), shared.name());
        ini.write(QStringLiteral("LogOn"), QStringLiteral("IP"), shared.params().host);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("SQLPort"), QString::number(shared.params().port));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("CisloPC"), QStringLiteral("05"));
        // The first attempt (user = database name) fails; the second logs in as the INI's user.
        ini.write(QStringLiteral("LogOn"), QStringLiteral("User"), shared.params().user);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("Password"), shared.params().password);

        QCOMPARE(runToStartup(folder, {}), QStringLiteral("vuzuda: start-up done\nvuzuda: online"));

        auto db = shared.connect();
        db::Query usage = db->query(QStringLiteral("select * from historiem where pc = '05'"));
        QVERIFY(!usage.empty());
        QCOMPARE(usage.text(QStringLiteral("modul")), QStringLiteral("DIvivura"));
        QCOMPARE(usage.text(QStringLiteral("stredisko")), QStringLiteral("00"));
        QCOMPARE(usage.text(QStringLiteral("mverze")), QStringLiteral(VUZUDA_VERSION_TEXT));
        // The migration gave workstation "05" its settings row.
        QVERIFY(!db->query(QStringLiteral("select id from nnavesky_nast where pc = '05'")).empty());
        QVERIFY(!QFile::exists(folder + QStringLiteral("posledni_offline.log")));
        // Closing wrote the main window's storage.
        const core::IniFile local(folder + QStringLiteral("vuzuda.ini"));
        QCOMPARE(local.read(QStringLiteral("TForm1"), QStringLiteral("FormVersion")), QStringLiteral("0"));
        QCOMPARE(local.read(QStringLiteral("TForm1"), QStringLiteral("KontrolovataktualdatOFFLINE1_Checked")),
                 QStringLiteral("True"));
        QVERIFY(QFile::exists(folder + QStringLiteral("monitor.log")));
    }

    void offline() {
        QTemporaryDir root;
        const QString folder = layOut(root);
        {
            // A replica as a fallback start of workstation "03" left it.
            auto local = std::make_unique<db::Db>(test::uniqueName(QStringLiteral("l")), db::Dialect::Sqlite);
            QVERIFY(local->openSqlite(folder + QStringLiteral("nnav.sqlite")));
            local->exec(QStringLiteral("update nnavesky_nast set pc = '03'"));
            local->exec(QStringLiteral("insert into nnavesky_nast (pc) values ('04')"));
        }
        QCOMPARE(runToStartup(folder, {QStringLiteral("/offline")}),
                 QStringLiteral("vuzuda: start-up done\nvuzuda: not online"));

        auto local = std::make_unique<db::Db>(test::uniqueName(QStringLiteral("l")), db::Dialect::Sqlite);
        QVERIFY(local->openSqlite(folder + QStringLiteral("nnav.sqlite")));
        QCOMPARE(local->query(QStringLiteral("select group_concat(pc) as pcs from nnavesky_nast"))
                     .text(QStringLiteral("pcs")),
                 QStringLiteral("00"));
        QVERIFY(!QFile::exists(folder + QStringLiteral("posledni_offline.log")));
        QCOMPARE(core::IniFile(folder + QStringLiteral("vuzuda.ini"))
                     .read(QStringLiteral("TForm1"), QStringLiteral("FormVersion")),
                 QStringLiteral("0"));
    }

    // A second start while one runs ends at once and leaves the first one running.
    void secondStartEnds() {
        QTemporaryDir root;
        const QString folder = layOut(root);
        QProcess first;
        first.setProcessEnvironment(programEnvironment(false));
        first.start(folder + QStringLiteral("vuzuda"), {QStringLiteral("/OFFLINE")});
        QVERIFY(first.waitForStarted());
        const QString key = platform::SingleInstance::keyFor(folder);
        const QString lock = QDir::temp().filePath(key + QStringLiteral(".lock"));
        auto stop = qScopeGuard([&] {
            first.terminate();
            if (!first.waitForFinished(5000))
                first.kill();
            first.waitForFinished();
            // A terminated program leaves its lock and socket behind (harmless, but litter).
            QFile::remove(lock);
            QFile::remove(QDir::temp().filePath(key));
        });
        // The first one holds the instance lock of its folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);

        QProcess second;
        second.setProcessEnvironment(programEnvironment(true));
        second.start(folder + QStringLiteral("vuzuda"), {QStringLiteral("/OFFLINE")});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray()); // no start-up of its own
        QCOMPARE(first.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "TestProgram.moc"
