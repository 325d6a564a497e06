// The shared server killed by its PID in the middle of a refresh and of an upload: the
// local replica keeps its rows, the shared register gets all of an upload or none, and
// after the restart the upload brings every missing number exactly once.

#include "OfflineWorld.h"
#include "PrivateServer.h"
#include "db/DbError.h"
#include "offline/OfflineUpload.h"
#include "offline/ReplicaCopy.h"
#include "offline/ReplicaRefresh.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <thread>

using namespace vuzuda;
using offline::OfflineUpload;
using offline::ReplicaCopy;
using offline::ReplicaRefresh;
using test::column;
using test::count;

class TestReplicaFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PrivateServer> m_server;

private slots:
    void initTestCase() { m_server = std::make_unique<test::PrivateServer>(); }
    void cleanupTestCase() { m_server.reset(); }

    // Killed when the catalogue's turn comes: the catalogue tables keep their rows (they are
    // not emptied before the shared rows are read), the tables before stay copied.
    void killedDuringRefresh() {
        m_server->createDemoShared(QStringLiteral("refresh"), test::kWorkstation);
        test::OfflineWorld w;
        w.attach(m_server->connect(QStringLiteral("refresh")));
        test::addTemplates(*w.main);
        for (const char* table : {"cenik", "cenikcj", "moridla"})
            w.local->exec(QStringLiteral("insert into %1 (id) values (999)").arg(QLatin1String(table)));
        w.storeDate(QStringLiteral("2026-01-02"));
        w.op.onProgress = [&](const QString& text) {
            if (text == ReplicaCopy::progressText(QStringLiteral("cenik")))
                m_server->kill();
        };
        QVERIFY_THROWS_EXCEPTION(db::DbError, ReplicaRefresh(*w.session).fromMenu());
        for (const char* table : {"cenik", "cenikcj", "moridla"})
            QCOMPARE(column(*w.local, QStringLiteral("select id from %1").arg(QLatin1String(table))),
                     QStringList{"999"});
        QCOMPARE(column(*w.local, QStringLiteral("select oznaceni from nnavesky_vzory")),
                 QStringList{"osivo1"});
        QCOMPARE(w.storedDate(), QStringLiteral("2026-01-02"));
        QVERIFY(!w.op.progressVisible);

        // Back again: the refresh runs to its end.
        m_server->start();
        w.attach(m_server->connect(QStringLiteral("refresh")));
        w.op.onProgress = nullptr;
        ReplicaRefresh(*w.session).fromMenu();
        QCOMPARE(
            count(*w.local, QStringLiteral("select count(*) from cenik")),
            count(*w.main,
                  QStringLiteral("select count(*) from cenik where nomenkla in (select nomenkla from skarta "
                                 "where year(ppohyb) > ?)"),
                  {QDate::currentDate().year() - 4}));
        QCOMPARE(count(*w.local, QStringLiteral("select count(*) from moridla")),
                 count(*w.main, QStringLiteral("select count(*) from moridla")));
        QCOMPARE(w.storedDate(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // Killed while the upload's inserts are under way (a trigger holds the 25th): after the
    // restart none of them is there; run again, every number is there exactly once.
    void killedDuringUpload() {
        m_server->createDemoShared(QStringLiteral("upload"), test::kWorkstation);
        test::OfflineWorld w;
        w.attach(m_server->connect(QStringLiteral("upload")));
        QStringList numbers;
        for (int i = 1; i <= 40; ++i) {
            numbers << QStringLiteral("6123400000%1").arg(i, 2, 10, QLatin1Char('0'));
            w.local->exec(
                QStringLiteral("insert into nnavesky_tisk (typ, tisk, ccislo, odruda) values ('osivo', "
                               "'2026-12-01 08:00:00', ?, 'Bohemia')"),
                {numbers.last()});
        }
        w.main->exec(QStringLiteral("insert into nnavesky_tisk (typ, ccislo) values ('osivo', ?)"),
                     {numbers[4]});
        w.main->exec(
            QStringLiteral("create trigger zdrzet before insert on nnavesky_tisk for each row begin if "
                           "new.ccislo = '%1' then set @z = sleep(60); end if; end")
                .arg(numbers[24]));

        // The program's thread is inside the insert, so the kill comes from a thread of its own
        // once the server shows the insert held.
        const qint64 pid = m_server->pid();
        const db::ConnectParams params = m_server->params(QStringLiteral("upload"));
        bool held = false;
        std::thread killer([&] {
            {
                QSqlDatabase watch =
                    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("watch"));
                watch.setHostName(params.host);
                watch.setPort(params.port);
                watch.setUserName(params.user);
                watch.setDatabaseName(params.database);
                QElapsedTimer t;
                t.start();
                while (watch.open() && !held && t.elapsed() < 30000) {
                    QSqlQuery q(watch);
                    q.exec(QStringLiteral("select count(*) from information_schema.processlist where state = "
                                          "'User sleep'"));
                    held = q.next() && q.value(0).toInt() > 0;
                    if (!held)
                        QThread::msleep(20);
                }
                watch.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("watch"));
            ::kill(pid_t(pid), SIGKILL);
        });
        QVERIFY_THROWS_EXCEPTION(db::DbError, OfflineUpload(*w.session).run());
        killer.join();
        QVERIFY(held);
        m_server->kill();
        m_server->start();
        w.attach(m_server->connect(QStringLiteral("upload")));
        QCOMPARE(column(*w.main, QStringLiteral("select ccislo from nnavesky_tisk")),
                 QStringList{numbers[4]});

        w.main->exec(QStringLiteral("drop trigger zdrzet"));
        OfflineUpload again(*w.session);
        again.run();
        QCOMPARE(again.uploaded(), 39);
        QCOMPARE(
            column(*w.main, QStringLiteral("select ccislo from nnavesky_tisk group by ccislo having count(*) "
                                           "= 1 order by ccislo")),
            numbers);
        QCOMPARE(count(*w.main, QStringLiteral("select count(*) from nnavesky_tisk")), 40);
    }
};

QTEST_MAIN(TestReplicaFaults)
#include "TestReplicaFaults.moc"
