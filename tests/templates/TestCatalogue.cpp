// The template catalogue and its cache on the real databases, with the cache files
// of a temporary program folder.

#include "Workplace.h"
#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "templates/Catalogue.h"
#include "templates/TemplateText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

using namespace vuzuda;
using templates::Catalogue;

namespace {
// A template declared as UTF-8 with memo Memo99 and the letter č; kWithout is declared
// windows-1250 with Memo1 and ř, so tests can tell by content which one was written and whether
// the file encoding follows the declaration.
const QString kWithNumber = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport><TfrxReportPage Name=\"Page1\">"
    "<TfrxMasterData Name=\"MasterData1\" Top=\"0\" Height=\"40\"><TfrxMemoView Name=\"Memo99\" Left=\"0\" "
    "Top=\"0\" Width=\"100\" Height=\"20\" Text=\"č\"/></TfrxMasterData>"
    "</TfrxReportPage></TfrxReport>\n");
const QString kWithout = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<TfrxReport><TfrxReportPage Name=\"Page1\">"
    "<TfrxMasterData Name=\"MasterData1\" Top=\"0\" Height=\"40\"><TfrxMemoView Name=\"Memo1\" Left=\"0\" "
    "Top=\"0\" Width=\"100\" Height=\"20\" Text=\"ř\"/></TfrxMasterData>"
    "</TfrxReportPage></TfrxReport>\n");

// Encodes an 8×6 picture of one colour as BMP bytes in memory, the form the bmp column is filled
// with.
QByteArray bmpBytes(QColor c) {
    QImage img(8, 6, QImage::Format_RGB888);
    img.fill(c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return out;
}

// Online uses workstation pc, 05 unless given; offline always runs as workstation 00. The shared
// database name gets the prefix cat.
struct World : test::Workplace {
    explicit World(bool online, const QString& pc = QStringLiteral("05"))
        : Workplace({online ? core::ConnectionState::Online : core::ConnectionState::Offline,
                     online ? pc : QStringLiteral("00"), QStringLiteral("cat")}) {}
    void add(const QString& designation, const QString& popis, const QString& pcVzory, const QString& fr3,
             const QString& zrusena = QStringLiteral("N")) {
        // Goes through db(), the connection of the current state, so offline rows land in the
        // local database. pcVzory lists workstations, each ended by a semicolon, e.g. 01;05;.
        db().exec(
            QStringLiteral("insert into nnavesky_vzory (popis, oznaceni, bmp, fr3, zrusena, pc_vzory) values "
                           "(?, ?, ?, ?, ?, ?)"),
            {popis, designation, bmpBytes(Qt::green), fr3, zrusena, pcVzory});
    }
    QStringList designations(const QList<Catalogue::Item>& items) {
        QStringList out;
        for (const auto& i : items)
            out << i.designation;
        return out;
    }
};
} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void cacheAndList_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("shared") << true;
        QTest::newRow("local") << false;
    }

    // The cache follows the table; the list is sorted by file name and shows only
    // designations of the catalogue.
    void cacheAndList() {
        QFETCH(bool, online);
        World w(online);
        const QString me = w.state.workstation + QLatin1Char(';');
        w.add("osivo2", "Pšenice standard", "", kWithNumber);
        // Only this row contains my workstation, which makes it the one template of mine.
        w.add("osivo10", "Ječmen RLP", "01;" + me, kWithNumber);
        // Marked A, this row is left out of the cache, the list and the order file below.
        w.add("osivo3", "Zrušený", "", kWithNumber, "A");
        w.add("brambory1", "Brambory", "", kWithout);
        auto ini = w.ini();
        // Stale entries: osivo9 has keys and a thumbnail but no catalogue row, so the rebuild has
        // to drop both, while the osivo_aktivni key must survive.
        ini.write("NAVESKY", "osivo_aktivni", "2");
        ini.write("NAVESKY", "osivo9", "stará položka");
        ini.write("PCVZORY", "osivo9", "");
        QDir().mkpath(w.folder.path("vzory"));
        QFile stale(w.folder.path("vzory/osivo9.bmp"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QFile stray(w.folder.path("vzory/osivo77.bmp")); // not in the catalogue
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();

        Catalogue c(*w.session);
        c.rebuildCache();
        QVERIFY(c.hasMine());
        ini.reload();
        // The active key stays first, then one key per row not marked A, in insertion order;
        // osivo9 is gone.
        QCOMPARE(ini.keys("NAVESKY"), (QStringList{"osivo_aktivni", "osivo2", "osivo10", "brambory1"}));
        QVERIFY(!QFile::exists(w.folder.path("vzory/osivo9.bmp")));
        QVERIFY(!QImage(w.folder.path("vzory/osivo10.bmp")).isNull());

        // Sorted as file names, so osivo10.bmp comes before osivo2.bmp; number is the digits after
        // the type, 10 here, and mine comes from pc_vzory.
        QCOMPARE(w.designations(c.list("osivo", false)), (QStringList{"osivo10", "osivo2"}));
        QCOMPARE(c.list("osivo", false).first().number, 10);
        QVERIFY(c.list("osivo", false).first().mine);
        QCOMPARE(w.designations(c.list("osivo", true)), QStringList{"osivo10"});
        // My templates only of another type: the filtered list is empty and says how to leave it.
        QVERIFY(c.list("brambory", true).isEmpty());
        // The message uses a bare CR as its line break and names the type asked for.
        QCOMPARE(w.op.texts("message").last(),
                 QStringLiteral(
                     "Žádný vzor návěsky pro typ brambory!\rDeaktivnujte Servis -> Filtr na mé vzory!"));
        // Written in cp1250 with CRLF, listing the bmp files left in vzory alphabetically, the
        // stray osivo77 included and the row marked A not.
        QCOMPARE(core::Cp1250::readFile(w.folder.path("sezn_poradi.ini")),
                 QStringLiteral("brambory1.bmp\r\nosivo10.bmp\r\nosivo2.bmp\r\nosivo77.bmp\r\n"));

        // Toggling twice gives the list back.
        w.op.answers << 0 << 0;
        // Each toggle asks first and the queued 0 confirms; the first removes me from pc_vzory,
        // leaving no template of mine.
        QVERIFY(c.toggleMine("osivo", "osivo10"));
        QVERIFY(!c.hasMine());
        // The question carries the row's description in parentheses after a CR.
        QCOMPARE(w.op.shown.last().text, QStringLiteral("Opravdu vyřadit vzor z mých vzorů?\r(Ječmen RLP)"));
        QVERIFY(c.toggleMine("osivo", "osivo10"));
        // The second toggle appends me at the end again, giving back exactly 01; followed by me.
        QCOMPARE(
            w.db().query("select pc_vzory from nnavesky_vzory where oznaceni = 'osivo10'").text("pc_vzory"),
            "01;" + me);
        QVERIFY(c.hasMine());
    }

    // With the filter ticked but none of my templates anywhere, every template is listed.
    void filterWithoutMineListsAll() {
        // Workstation 05 is not in the row's 01;, so no template is mine and the filter is
        // ignored.
        World w(true);
        w.add("osivo1", "A", "01;", kWithNumber);
        Catalogue c(*w.session);
        c.rebuildCache();
        QCOMPARE(w.designations(c.list("osivo", true)), QStringList{"osivo1"});
    }

    // Activation asks, rewrites only its type's file, and sets the print-tracking flag.
    void activate() {
        World w(false);
        w.add("osivo4", "Osivo s číslem", "", kWithNumber);
        w.add("osivo5", "Bez čísla", "", kWithout);
        Catalogue c(*w.session);
        c.rebuildCache();
        // A file of another type, read back byte for byte at the end to prove activation leaves it
        // alone.
        QVERIFY(templates::TemplateText::writeFile(w.folder.path("brambory.fr3"), kWithout));
        const QByteArray before = [&] {
            QFile f(w.folder.path("brambory.fr3"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();

        // The template delivered into the program folder, kept to prove a declined activation
        // changes nothing.
        const QString delivered = templates::TemplateText::readFile(w.folder.path("osivo.fr3"));
        w.op.answers << 1;
        QVERIFY(!c.activate("osivo", 4));
        QCOMPARE(templates::TemplateText::readFile(w.folder.path("osivo.fr3")), delivered);
        w.op.answers << 0;
        QVERIFY(c.activate("osivo", 4));
        // The question is second to last, since activation records one more text after it.
        QCOMPARE(w.op.shown.at(w.op.shown.size() - 2).text,
                 QStringLiteral("Opravdu aktivovat vybraný vzor návěsky?\r(Osivo s číslem)"));
        QCOMPARE(templates::TemplateText::readFile(w.folder.path("osivo.fr3")), kWithNumber);
        QCOMPARE(c.activeDesignation("osivo"), QStringLiteral("osivo4"));
        QCOMPARE(c.activeTitle("osivo"), QStringLiteral("OSIVO S ČÍSLEM"));
        // Activating the template with Memo99 sets printTracking to A in the state; the one with
        // Memo1 below writes N to NAVESKY_TISK.
        QCOMPARE(w.state.printTracking, QStringLiteral("A"));
        w.op.answers << 0;
        QVERIFY(c.activate("osivo", 5));
        QCOMPARE(w.ini().read("NAVESKY_TISK", "osivo_sledovat_tisk"), QStringLiteral("N"));
        QFile f(w.folder.path("osivo.fr3"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("\xF8")); // "ř" in cp1250, as the declaration says
        QFile b(w.folder.path("brambory.fr3"));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), before);
    }

    // Each row's package is version 7 for osivo10, whose row has the description Ječmen RLP.
    void updatePackage_data() {
        QTest::addColumn<QString>("recorded"); // highest recorded version, empty: none
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("applied");
        // A double space in the description still counts as the same description, so the newer
        // package is applied.
        QTest::newRow("newer package") << "6"
                                       << "Ječmen  RLP" << true;
        QTest::newRow("same version") << "7"
                                      << "Ječmen RLP" << false;
        // With no version recorded the package counts as newer, but the different description
        // keeps the row; version 7 is still recorded, as the check below expects.
        QTest::newRow("description differs") << ""
                                             << "Ječmen OECD" << false;
    }

    // A package is applied only when newer and only to rows of the same description; the
    // folder is emptied in every case.
    void updatePackage() {
        QFETCH(QString, recorded);
        QFETCH(QString, description);
        QFETCH(bool, applied);
        World w(true);
        w.add("osivo10", "Ječmen RLP", "", kWithout);
        if (!recorded.isEmpty())
            w.db().exec("insert into nnavesky_vzory_ver (verze) values (?)", {recorded.toInt()});
        const QString pkg = w.folder.path("nove_nav/");
        // A subfolder checks that emptying the package folder also removes folders.
        QDir().mkpath(pkg + "sub");
        core::Cp1250::writeFile(pkg + "verze.txt", "7\r\n");
        core::Cp1250::writeFile(pkg + "osivo10.txt", description + "\r\n");
        QFile fr3(pkg + "osivo10.fr3");
        QVERIFY(fr3.open(QIODevice::WriteOnly));
        fr3.write(kWithNumber.toUtf8());
        fr3.close();

        Catalogue(*w.session).importUpdates();
        const QString stored =
            w.db().query("select fr3 from nnavesky_vzory where oznaceni = 'osivo10'").text("fr3");
        QCOMPARE(stored, applied ? kWithNumber : kWithout);
        // An applied package, or one arriving with no version recorded, leaves 7 as the highest;
        // otherwise the recorded version stays.
        QCOMPARE(w.db().query("select max(verze) as v from nnavesky_vzory_ver").integer("v"),
                 applied || recorded.isEmpty() ? 7 : recorded.toInt());
        QVERIFY(QDir(pkg).exists());
        QVERIFY(core::Files::listEntries(pkg).isEmpty());
    }

    // Templates kept before the catalogue table existed are imported once; retired standard
    // templates go while their description still matches.
    void preDatabaseImportAndRetired() {
        World w(true);
        w.db().exec("delete from nnavesky_vzory");
        auto ini = w.ini();
        ini.write("NAVESKY", "osivo_aktivni", "1");
        ini.write("NAVESKY", "osivo1", "Pšenice");
        ini.write("NAVESKY", "osivo16", "nezapsaná odrůda");
        ini.write("NAVESKY", "osivo17", "OECD návěska upravená");
        QDir().mkpath(w.folder.path("fr3"));
        // Each old template has its fr3 and a red bmp side by side in the fr3 folder.
        for (const char* k : {"osivo1", "osivo16", "osivo17"}) {
            templates::TemplateText::writeFile(w.folder.path(QStringLiteral("fr3/%1.fr3").arg(k)), kWithout);
            QFile bmp(w.folder.path(QStringLiteral("fr3/%1.bmp").arg(k)));
            QVERIFY(bmp.open(QIODevice::WriteOnly));
            bmp.write(bmpBytes(Qt::red));
        }
        Catalogue c(*w.session);
        c.importPreDatabase();
        QCOMPARE(w.op.texts("progress"),
                 (QStringList{"... konverze vzoru 1 ...", "... konverze vzoru 2 ...",
                              "... konverze vzoru 3 ...", "... konverze vzoru 4 ..."}));
        // Each of the three files becomes a row with its fr3 text, its description taken from the
        // NAVESKY key.
        QCOMPARE(w.db().query("select count(*) as n from nnavesky_vzory where fr3 is not null").integer("n"),
                 3);
        QCOMPARE(w.db().query("select popis from nnavesky_vzory where oznaceni = 'osivo1'").text("popis"),
                 QStringLiteral("Pšenice"));
        c.withdrawRetired();
        QStringList left;
        for (db::Query q = w.db().query("select oznaceni from nnavesky_vzory order by id"); !q.eof();
             q.next())
            left << q.text("oznaceni");
        // Of the three imported rows only osivo16 is withdrawn; osivo1 and osivo17 remain, in id
        // order.
        QCOMPARE(left, (QStringList{"osivo1", "osivo17"}));
    }

    // A picture of a printed label becomes the template's thumbnail, in the cache and in
    // the catalogue row; a name that is no designation stores nothing.
    void storeThumbnail() {
        World w(true);
        w.add("osivo4", "Osivo", "", kWithNumber);
        QDir().mkpath(w.folder.path("vzory"));
        QImage shot(300, 400, QImage::Format_ARGB32);
        shot.fill(Qt::blue);
        Catalogue c(*w.session);
        // The 300×400 shot is scaled to 200 pixels high, 150×200, keeping the proportion.
        c.storeThumbnail("osivo4", shot);
        const QImage thumb(w.folder.path("vzory/osivo4.bmp"));
        QCOMPARE(thumb.size(), QSize(150, 200));
        QCOMPARE(thumb.pixelColor(75, 100), QColor(Qt::blue));
        QImage stored;
        QVERIFY(stored.loadFromData(w.db()
                                        .query("select bmp from nnavesky_vzory where oznaceni = 'osivo4'")
                                        .value("bmp")
                                        .toByteArray()));
        QCOMPARE(stored.size(), QSize(150, 200));

        // A name climbing out of vzory: nothing may appear at vzory/../osivo4.bmp, which is the
        // path checked below.
        c.storeThumbnail("../osivo4", shot);
        QVERIFY(!QFile::exists(w.folder.path("osivo4.bmp")));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "TestCatalogue.moc"
