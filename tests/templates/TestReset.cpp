// The reset of the template cache and printer choices.

#include "Workplace.h"
#include "core/CommandLine.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "templates/Reset.h"

#include <QFile>
#include <QtTest>

using namespace vuzuda;

// One slot runs templates::Reset::run twice over a prepared ini file and program folder: first
// declined, then confirmed.
class TestReset : public QObject {
    Q_OBJECT

private slots:
    void reset() {
        test::Workplace w({core::ConnectionState::Offline, "00", "t", test::Workplace::Shared::None});
        const test::ProgramFolder& folder = w.folder;
        test::ScriptedOperator& op = w.op;
        db::Session& s = *w.session;
        core::IniFile ini = w.ini();
        // These settings are ones the reset must either drop or keep. The label section's extra
        // keys and the printer choice must go; the print-tracking and PCVZORY entries must stay,
        // as the checks after the second run show.
        ini.write("NAVESKY", "osivo_aktivni", "7");
        ini.write("NAVESKY", "osivo_aktivni_text", "Sedm");
        ini.write("NAVESKY", "osivo7", "Sedm");
        ini.write("NAVESKY_TISK", "osivo_sledovat_tisk", "N");
        ini.write("PCVZORY", "osivo7", "00;");
        ini.write("Tiskarna", "Tiskarna2", "VUZUDA_PDF");
        // Empty files stand in for images and templates. The .bmp in obr and the .fr3 template
        // must be removed, while the .png and the vzory bitmap must survive. Each folder is
        // created first so that the open can succeed.
        for (const char* f : {"obr/a.bmp", "obr/a.png", "vzory_fr3/osivo7.fr3", "vzory/osivo7.bmp"}) {
            core::Files::makeFolder(QFileInfo(folder.path(f)).path());
            QFile file(folder.path(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        // The scripted operator answers the confirmation with button 1. run then returns false and
        // leaves the ini unchanged, still holding 7.
        op.answers << 1;
        QVERIFY(!templates::Reset::run(s));
        // reload rereads the file so that the reads see what run wrote, not what this object held
        // before.
        ini.reload();
        QCOMPARE(ini.read("NAVESKY", "osivo_aktivni"), QStringLiteral("7"));

        // Answer 0 confirms the reset. run returns true and asks the operator for a restart.
        op.answers << 0;
        QVERIFY(templates::Reset::run(s));
        QCOMPARE(op.texts("message"), QStringList{"Aplikace musí být po změně restartována!"});
        ini.reload();
        // After the reset, the label section holds only the three *_aktivni keys, and the seed one
        // is set back to 1.
        QCOMPARE(ini.keys("NAVESKY"), (QStringList{"brambory_aktivni", "osivo_aktivni", "smes_aktivni"}));
        QCOMPARE(ini.read("NAVESKY", "osivo_aktivni"), QStringLiteral("1"));
        QCOMPARE(ini.read("NAVESKY_TISK", "osivo_sledovat_tisk"), QStringLiteral("N"));
        QCOMPARE(ini.read("PCVZORY", "osivo7"), QStringLiteral("00;"));
        QCOMPARE(ini.read("Tiskarna", "Tiskarna2", "x"), QString());
        QVERIFY(!QFile::exists(folder.path("obr/a.bmp")) && QFile::exists(folder.path("obr/a.png")));
        QVERIFY(!QFile::exists(folder.path("vzory_fr3/osivo7.fr3")) &&
                QFile::exists(folder.path("vzory/osivo7.bmp")));
        // The reset must leave a sezn_poradi.ini in the program folder.
        QVERIFY(QFile::exists(folder.path("sezn_poradi.ini")));
        // The restart takes the recognised switches, canonically written.
        QCOMPARE(core::CommandLine::parse({"/offline", "/pcn_ne"}).restartParameters(),
                 QStringLiteral("/OFFLINE /PCN_NE"));
    }
};

QTEST_GUILESS_MAIN(TestReset)
#include "TestReset.moc"
