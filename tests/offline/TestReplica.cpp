// The replica refresh and the upload of offline prints against the test MariaDB server
// and the real local SQLite database.

#include "OfflineWorld.h"
#include "db/DbError.h"
#include "offline/OfflineUpload.h"
#include "offline/ReplicaCopy.h"
#include "offline/ReplicaRefresh.h"

#include <QFile>
#include <QtTest>

using namespace vuzuda;
using offline::OfflineUpload;
using offline::ReplicaCopy;
using offline::ReplicaRefresh;
using test::column;
using test::count;

namespace {

struct World : test::OfflineWorld {
    test::TempDatabase shared{QStringLiteral("repl")};
    World() {
        shared.loadDemoShared(test::kWorkstation);
        attach(shared.connect());
        test::addTemplates(*main);
    }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    // Catalogue items moved in the stock cards of the last four years.
    int movedItems() {
        return count(*main,
                     QStringLiteral("select count(*) from cenik where nomenkla in (select nomenkla "
                                    "from skarta where year(ppohyb) > ?)"),
                     {QDate::currentDate().year() - 4});
    }
};

const QString kOddText = QStringLiteral("Osiva \"Dvořák\" a 'syn' \\ s.r.o.\r\nřádek 2; -- konec");

} // namespace

class TestReplica : public QObject {
    Q_OBJECT

private slots:
    // The start-up refresh takes my templates and the moved catalogue items only; the menu
    // refresh takes all templates when none is mine and the whole catalogue when nothing moved.
    void startAndMenuConditions_data() {
        QTest::addColumn<bool>("mine");  // a template of this workstation exists
        QTest::addColumn<bool>("moved"); // stock cards of the last four years exist
        QTest::addColumn<int>("startTemplates");
        QTest::addColumn<int>("menuTemplates");
        QTest::newRow("my templates, moved items") << true << true << 1 << 1;
        QTest::newRow("no my templates") << false << true << 0 << 2;
        QTest::newRow("no stock movements") << true << false << 1 << 1;
    }
    void startAndMenuConditions() {
        QFETCH(bool, mine);
        QFETCH(bool, moved);
        QFETCH(int, startTemplates);
        QFETCH(int, menuTemplates);
        World w;
        if (!mine)
            w.main->exec(QStringLiteral("update nnavesky_vzory set pc_vzory = '07;'"));
        if (!moved)
            w.main->exec(QStringLiteral("update skarta set ppohyb = '2001-05-01'"));
        const int all = count(*w.main, QStringLiteral("select count(*) from cenik"));
        const int movedItems = w.movedItems();
        if (moved)
            QVERIFY(movedItems > 10 && movedItems < all);

        bool hidden = false;
        ReplicaRefresh(*w.session).atStart([&] { hidden = true; });
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from nnavesky_vzory")), startTemplates);
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from cenik")), moved ? movedItems : 0);
        QCOMPARE(w.storedDate(), w.today());
        QVERIFY(!hidden);
        QVERIFY(w.op.texts(QStringLiteral("message")).isEmpty());

        w.storeDate(QStringLiteral("2020-01-01"));
        ReplicaRefresh(*w.session).fromMenu();
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from nnavesky_vzory")), menuTemplates);
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from cenik")), moved ? movedItems : all);
        QCOMPARE(w.storedDate(), w.today());
        QVERIFY(w.op.texts(QStringLiteral("message")).isEmpty());
        QVERIFY(!w.op.progressVisible);

        // This workstation's settings and those of "00" (the applicant code of label numbers)
        // replace the delivered ones; the other tables come whole.
        QCOMPARE(column(*w.local, QStringLiteral("select pc || regcislo from nnavesky_nast order by pc")),
                 (QStringList{"001234", "051234"}));
        for (const char* table : {"cenikcj", "moridla"})
            QCOMPARE(count(*w.local, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))),
                     count(*w.main, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))));
        // The work table is gone from the shared connection.
        QVERIFY_THROWS_EXCEPTION(db::DbError, w.main->query(QStringLiteral("select * from _aktivninom")));
    }

    // Text, numbers, NULL, template texts and thumbnails arrive as they are; the progress
    // window names the table and every tenth row.
    void valuesArriveIntact() {
        World w;
        w.main->exec(
            QStringLiteral("insert into nnavesky_dod (dodavatel1, regcislo, filialka, pc) values (?, "
                           "'CZ0042', NULL, '05')"),
            {kOddText});
        w.main->exec(QStringLiteral("update moridla set mnozs_1 = 123456.78, mnozs_2 = 0.05 where id = 1"));
        // Dates and date-times arrive in the form the program reads back.
        w.main->exec(QStringLiteral("alter table moridla add platnost datetime, add od date"));
        w.main->exec(
            QStringLiteral("update moridla set platnost = '2026-12-01 08:30:05', od = '2026-05-01'"));
        w.local->exec(QStringLiteral("alter table moridla add platnost datetime"));
        w.local->exec(QStringLiteral("alter table moridla add od date"));
        // Czech number formatting stays the program's own: values never pass through it.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        ReplicaRefresh(*w.session).fromMenu();
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QLocale::setDefault(QLocale::c());

        QCOMPARE(
            column(*w.local, QStringLiteral("select dodavatel1 from nnavesky_dod where regcislo = 'CZ0042'")),
            QStringList{kOddText});
        QCOMPARE(column(*w.local, QStringLiteral(
                                      "select typeof(filialka) from nnavesky_dod where regcislo = 'CZ0042'")),
                 QStringList{"null"});
        QCOMPARE(column(*w.local, QStringLiteral("select fr3 from nnavesky_vzory")),
                 QStringList{test::kMyTemplateText});
        // "č" as UTF-8 (C4 8D) in the local file, stored as text.
        QVERIFY(
            column(*w.local, QStringLiteral("select hex(fr3) from nnavesky_vzory")).first().contains("C48D"));
        QCOMPARE(column(*w.local, QStringLiteral("select typeof(fr3) || typeof(bmp) from nnavesky_vzory")),
                 QStringList{"textblob"});
        db::Query thumb = w.local->query(QStringLiteral("select bmp from nnavesky_vzory"));
        QCOMPARE(thumb.value(QStringLiteral("bmp")).toByteArray(), test::kThumbnail);
        const QString numbers = QStringLiteral("select mnozs_1, mnozs_2, mnozs_3 from moridla where id = 1");
        db::Query m = w.local->query(numbers);
        QCOMPARE(m.number(QStringLiteral("mnozs_1")), 123456.78);
        QCOMPARE(m.number(QStringLiteral("mnozs_2")), 0.05);
        QCOMPARE(column(*w.local, QStringLiteral("select distinct platnost || ' ' || od from moridla")),
                 QStringList{"2026-12-01 08:30:05 2026-05-01"});
        // Rows with their ids, texts and prices, the moved catalogue items in their order.
        QCOMPARE(
            column(*w.local, QStringLiteral("select printf('%d %s %s %.2f', id, nomenkla, naz_odru, cena) "
                                            "from cenik order by id")),
            column(*w.main,
                   QStringLiteral("select concat_ws(' ', id, nomenkla, naz_odru, cena) from cenik "
                                  "where nomenkla in (select nomenkla from skarta where year(ppohyb) "
                                  "> ?) order by id"),
                   {QDate::currentDate().year() - 4}));

        const QStringList progress = w.op.texts(QStringLiteral("progress"));
        const int rows = w.movedItems();
        const QString cenik = QStringLiteral("cenik");
        for (const QString& text :
             {ReplicaCopy::progressText(cenik), ReplicaCopy::progressText(cenik, 1, rows),
              ReplicaCopy::progressText(cenik, 10, rows)})
            QVERIFY2(progress.contains(text), qPrintable(text));
        QVERIFY(!progress.contains(ReplicaCopy::progressText(cenik, 11, rows)));
        QCOMPARE(progress.first(), QStringLiteral("... ukládání nnavesky_nast ..."));
    }

    // Columns go by position, named as the shared table names them: only as many as both
    // tables have. A settings table older than "druhy_rlp" gets it first.
    void columnsByPosition() {
        World w;
        w.local->exec(QStringLiteral("alter table nnavesky_nast drop column obsahqr"));
        w.local->exec(QStringLiteral("alter table nnavesky_nast drop column druhy_rlp"));
        w.local->exec(QStringLiteral("alter table moridla add poznamka text default 'místní'"));
        w.main->exec(QStringLiteral("update nnavesky_nast set obsahqr = 'QR' where pc = '05'"));
        ReplicaRefresh(*w.session).fromMenu();
        QCOMPARE(column(*w.local, QStringLiteral("select druhy_rlp from nnavesky_nast where pc = '05'")),
                 QStringList{"61-64"});
        QVERIFY(!w.local->hasColumn(QStringLiteral("nnavesky_nast"), QStringLiteral("obsahqr")));
        QCOMPARE(column(*w.local, QStringLiteral("select distinct poznamka from moridla")),
                 QStringList{"místní"});
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from moridla")),
                 count(*w.main, QStringLiteral("select count(*) from moridla")));
    }

    // Esc during the first table: it keeps its rows, the later tables are not touched, the
    // operator is told, and the date stays as it was (empty after a start-up refresh).
    void escDuringFirstTable_data() {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<QString>("date");
        QTest::newRow("menu") << false << "2026-01-02";
        QTest::newRow("start") << true << "";
    }
    void escDuringFirstTable() {
        QFETCH(bool, atStart);
        QFETCH(QString, date);
        World w;
        for (int i = 0; i < 24; ++i)
            w.main->exec(QStringLiteral("insert into nnavesky_nast (regcislo, pc) values (?, '05')"),
                         {QStringLiteral("R%1").arg(i)});
        w.local->exec(QStringLiteral("insert into cenik (nomenkla, naz_odru) values ('1', 'předchozí')"));
        w.storeDate(date);
        const QStringList before =
            column(*w.local, QStringLiteral("select pc || regcislo from nnavesky_nast"));
        w.op.onProgress = [&](const QString& text) {
            if (text == ReplicaCopy::progressText(QStringLiteral("nnavesky_nast"), 1, 26))
                w.state.cancel = true;
        };
        bool hidden = false;
        if (atStart)
            ReplicaRefresh(*w.session).atStart([&] {
                hidden = w.op.texts(QStringLiteral("message")).isEmpty();
            });
        else
            ReplicaRefresh(*w.session).fromMenu();

        QCOMPARE(
            w.op.texts(QStringLiteral("message")),
            QStringList{"Neúplná lokální data pro režim\rOFFLINE! Může dojít k chybám \rpři práci v OFFLINE "
                        "režimu!\rPro opakování viz nabídka SERVIS!"});
        QCOMPARE(w.op.shown.last().icon, core::Icon::Stop);
        QCOMPARE(hidden, atStart);
        QCOMPARE(w.storedDate(), date);
        QVERIFY(!w.state.cancel);
        QCOMPARE(column(*w.local, QStringLiteral("select pc || regcislo from nnavesky_nast")), before);
        QCOMPARE(column(*w.local, QStringLiteral("select naz_odru from cenik")), QStringList{"předchozí"});
        for (const QString& text : w.op.texts(QStringLiteral("progress")))
            QVERIFY2(text.startsWith(QStringLiteral("... ukládání nnavesky_nast ")), qPrintable(text));
        QVERIFY(!w.op.progressVisible);
    }

    // A database error in the middle of a table: the error goes to the caller, the table
    // has its rows back, the tables before stay copied, the later ones untouched, no date.
    void errorMidTableKeepsRows() {
        World w;
        w.local->exec(QStringLiteral("insert into cenik (nomenkla, naz_odru) values ('1', 'předchozí')"));
        w.local->exec(QStringLiteral("insert into cenikcj (druh, nazevl) values (1, 'předchozí')"));
        w.local->exec(QStringLiteral("create unique index jedinecna on cenik (nomenkla)"));
        w.main->exec(QStringLiteral("insert into cenik (druh, nomenkla) select druh, nomenkla from cenik "
                                    "order by id limit 1"));
        w.storeDate(QStringLiteral("2026-01-02"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, ReplicaRefresh(*w.session).fromMenu());
        QCOMPARE(column(*w.local, QStringLiteral("select naz_odru from cenik")), QStringList{"předchozí"});
        QCOMPARE(column(*w.local, QStringLiteral("select nazevl from cenikcj")), QStringList{"předchozí"});
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from nnavesky_vzory")), 1);
        QCOMPARE(w.storedDate(), QStringLiteral("2026-01-02"));
        QVERIFY(!w.op.progressVisible);
    }

    // The labels printed offline that the shared register lacks are written there once, with
    // their values; "vety.sql" records the statements. A second run finds nothing to do.
    // A workstation writing a batch on one of the series holds it: the upload waits for it and,
    // when it is not let go in time, writes nothing (the marker stays for the next start).
    void uploadWaitsForTheSeries() {
        World w;
        w.local->exec(QStringLiteral("insert into nnavesky_tisk (typ, ccislo, cislo) values ('osivo', "
                                     "'612340000001', 612340000001)"));
        auto other = w.shared.connect();
        other->exec(QStringLiteral("insert ignore into nnavesky_rada (predcisli) values ('612340')"));
        other->begin();
        other->query(
            QStringLiteral("select predcisli from nnavesky_rada where predcisli = '612340' for update"));
        OfflineUpload upload(*w.session);
        QVERIFY_THROWS_EXCEPTION(db::DbError, upload.run());
        other->rollback();
        QCOMPARE(column(*w.main, QStringLiteral("select count(*) from nnavesky_tisk")), QStringList{"0"});
        upload.run();
        QCOMPARE(upload.uploaded(), 1);
    }

    void uploadBringsMissingNumbers() {
        World w;
        w.main->exec(QStringLiteral("drop index ccislo on nnavesky_tisk"));
        const QString insert = QStringLiteral(
            "insert into nnavesky_tisk (typ, aktivni, tisk, cislo, ccislo, pocet, druh1, odruda, expirace) "
            "values ('osivo', 'A', ?, ?, ?, 1, 'Pšenice setá', ?, NULL)");
        QStringList numbers;
        for (int i = 1; i <= 12; ++i) {
            const QString n = QStringLiteral("6123400000%1").arg(i, 2, 10, QLatin1Char('0'));
            numbers << n;
            w.local->exec(insert, {QStringLiteral("2026-12-0%1 10:11:12").arg(i % 9 + 1), n.toLongLong(), n,
                                   i == 5 ? kOddText : QStringLiteral("Bohemia")});
        }
        // Printed online before the server went away.
        for (int i : {3, 7})
            w.main->exec(QStringLiteral("insert into nnavesky_tisk (typ, ccislo, odruda) values ('osivo', ?, "
                                        "'na serveru')"),
                         {numbers.at(i - 1)});

        OfflineUpload upload(*w.session);
        upload.run();
        QCOMPARE(upload.uploaded(), 10);
        QCOMPARE(column(*w.main, QStringLiteral("select ccislo from nnavesky_tisk group by ccislo having "
                                                "count(*) = 1 order by ccislo")),
                 numbers);
        QCOMPARE(column(*w.main, QStringLiteral("select odruda from nnavesky_tisk where ccislo = ?"),
                        {numbers[4]}),
                 QStringList{kOddText});
        QCOMPARE(column(*w.main,
                        QStringLiteral("select concat(tisk, '/', cislo, '/', ifnull(expirace, 'NULL')) "
                                       "from nnavesky_tisk where ccislo = ?"),
                        {numbers[0]}),
                 QStringList{"2026-12-02 10:11:12/" + numbers[0] + "/NULL"});
        QVERIFY(!w.main->query(QStringLiteral("show index from nnavesky_tisk where key_name = 'ccislo'"))
                     .empty());
        QFile script(w.folder.path(QString::fromLatin1(OfflineUpload::kScriptFile)));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QCOMPARE(script.readAll().count("insert into nnavesky_tisk"), 10);
        script.close();
        const QStringList progress = w.op.texts(QStringLiteral("progress"));
        QCOMPARE(progress, (QStringList{"... OFFLINE data na SQL ...", "... ukládání kcisel 1/12 ...",
                                        "... ukládání kcisel 10/12 ...", "... zápis na SQL ...",
                                        "... uložení na SQL ..."}));
        QVERIFY(!w.op.progressVisible);

        // All numbers on the server: no insert, no script file.
        QVERIFY(script.remove());
        OfflineUpload again(*w.session);
        again.run();
        QCOMPARE(again.uploaded(), 0);
        QVERIFY(!script.exists());
        QCOMPARE(count(*w.main, QStringLiteral("select count(*) from nnavesky_tisk")), 12);
    }
};

QTEST_MAIN(TestReplica)
#include "TestReplica.moc"
