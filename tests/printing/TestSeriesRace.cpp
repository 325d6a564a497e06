// Two workstations printing on one number series of one shared database at the same time:
// each proposes the next number, writes a batch of random size and keeps or withdraws it.
// The register must come out as if they had taken turns.

#include "CupsPrinters.h"
#include "Fixtures.h"
#include "ScriptedOperator.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"
#include "printing/PrintJob.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

using namespace vuzuda;
using printing::PrintJob;

namespace {

// Batches each workstation must finish; refused proposals are retried and not counted.
constexpr int kBatchesEach = 100;

// One written batch and whether the workstation kept or withdrew it.
struct Batch {
    PrintJob::Batch b;
    bool kept = false;
};

// One workstation on its own thread: its own connections, settings and local database.
struct Workstation {
    QString tag; // its record's variety, so its rows are known
    QList<Batch> batches;
    int refusals = 0; // proposals another workstation had taken meanwhile
    QString failure;

    // Anything thrown is kept in failure, since an uncaught exception on a thread started by
    // QThread::create ends the program. The main thread checks failure after both threads finish.
    void run(const test::TempDatabase& shared, quint32 seed) {
        try {
            test::ProgramFolder folder;
            auto main = shared.connect();
            auto local = folder.openLocal();
            core::AppState state;
            state.connection = core::ConnectionState::Online;
            state.workstation = QStringLiteral("00");
            test::ScriptedOperator op;
            core::IniFile ini(folder.path(QStringLiteral("vuzuda.ini")));
            ini.write("TForm2", "suiCheckBox1_Checked", "True");
            db::Session s{*main, *local, state, op, core::Settings(ini.path()), folder.folder()};
            // The variety is the tag, so the checks find this workstation's rows by odruda.
            main->exec(
                "insert into nnavesky (typ, druh1, odruda, stredisko) values ('osivo', 'pšenice', ?, '0')",
                {tag});
            const PrintJob::Record record{main->lastInsertId(), "osivo", "pšenice", ""};
            test::CupsPrinters printers;
            // No hooks: only keep and withdraw are called, not run.
            PrintJob job(s, printers, {});
            // A fixed seed per workstation repeats its batch sizes and choices; the interleaving
            // of the two threads still varies.
            QRandomGenerator random(seed);
            printing::NumberSeries series(s);
            const QString prefix = series.prefix();
            while (batches.size() < kBatchesEach) {
                printing::PrintBatch::Input in;
                in.recordId = record.id;
                in.ownNumbering = true;
                // A proposal the other workstation takes before validate or write is refused; it
                // is counted and a new number is proposed.
                in.firstNumber = series.combinedNextFree(prefix);
                // bounded(1, 51) gives 1 to 50 labels.
                in.count = QString::number(random.bounded(1, 51));
                if (!printing::PrintBatch::validate(s, series, in)) {
                    ++refusals;
                    continue;
                }
                const auto r = printing::PrintBatch::write(s, series, in);
                if (!r) {
                    ++refusals;
                    continue;
                }
                Batch done;
                done.b = PrintJob::Batch::of(*r);
                done.kept = random.bounded(2) == 0;
                if (done.kept)
                    job.keep(record, done.b, tag, {});
                else
                    job.withdraw(done.b);
                batches << done;
            }
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
};

} // namespace

class TestSeriesRace : public QObject {
    Q_OBJECT

private slots:
    void twoWorkstationsOneSeries() {
        test::TempDatabase shared(QStringLiteral("race"));
        shared.loadCurrentShared();
        shared.exec("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'");
        Workstation a{"A"}, b{"B"};
        // Both lambdas capture a and b by reference; they are read only after both waits return.
        std::unique_ptr<QThread> ta(QThread::create([&] { a.run(shared, 1); }));
        std::unique_ptr<QThread> tb(QThread::create([&] { b.run(shared, 2); }));
        ta->start();
        tb->start();
        // Each thread gets 300000 ms, five minutes.
        QVERIFY(ta->wait(QDeadlineTimer(300000)) && tb->wait(QDeadlineTimer(300000)));
        QVERIFY2(a.failure.isEmpty(), qPrintable(a.failure));
        QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
        qInfo("refused proposals: %d and %d", a.refusals, b.refusals);

        auto db = shared.connect();
        // No number may appear on two register rows.
        QVERIFY(db->query("select ccislo from nnavesky_tisk group by ccislo having count(*) > 1").empty());
        int kept = 0;
        for (const Workstation* w : {&a, &b}) {
            for (const Batch& x : w->batches) {
                const QVariantList range{x.b.firstId, x.b.lastId};
                // One row per batch over its id range: rows, rows with a print time, rows with
                // pocet equal to the batch size, rows with this workstation's variety and
                // template, and the lowest and highest number.
                db::Query q = db->query(
                    "select count(*) as n, sum(tisk is not null) as printed, sum(pocet = ?) as counted, "
                    "sum(odruda = ? and vzor = ?) as own, min(ccislo) as lo, max(ccislo) as hi "
                    "from nnavesky_tisk where id >= ? and id <= ?",
                    QVariantList{x.b.count, w->tag, w->tag} + range);
                const QString where = QStringLiteral("%1 %2-%3").arg(w->tag, x.b.firstNumber, x.b.lastNumber);
                if (!x.kept) {
                    // A withdrawn batch must leave no row in its id range.
                    QVERIFY2(q.integer("n") == 0, qPrintable("withdrawn batch left rows: " + where));
                    continue;
                }
                ++kept;
                QVERIFY2(q.integer("n") == x.b.count && q.integer("printed") == x.b.count &&
                             q.integer("counted") == x.b.count && q.integer("own") == x.b.count,
                         qPrintable("kept batch not intact: " + where));
                QCOMPARE(q.text("lo"), x.b.firstNumber);
                QCOMPARE(q.text("hi"), x.b.lastNumber);
                // The numbers of a batch are contiguous: last - first + 1 equals its size.
                QCOMPARE(x.b.last - x.b.first + 1, x.b.count);
            }
        }
        // Rows of kept batches only, and none left without a print time.
        QCOMPARE(db->query("select count(*) as n from nnavesky_tisk where tisk is null").integer("n"), 0);
        QVERIFY(kept > 0);
    }
};

QTEST_GUILESS_MAIN(TestSeriesRace)
#include "TestSeriesRace.moc"
