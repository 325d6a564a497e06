// The database work of one print on a register of 1,000,000 rows (ten years of a large
// producer, ten applicant codes): the stored number initialised, the first number checked,
// a batch of 10 labels written under the series lock, the report data read and the batch
// withdrawn — against the same work in the statements' first form (prefix compared through
// left()/substr(), a count(*) for "is the series used", no lock), in one run on one database.
// Target: at most 0.5 s for one print. Needs the services: source scripts/start-test-services.sh

#include "BenchWorld.h"
#include "db/KeyValueStore.h"
#include "printing/InstalledPrinters.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"
#include "printing/PrintJob.h"
#include "report/DataTable.h"

#include <algorithm>

using namespace vuzuda;

namespace {

// Each round times both forms once; the best of five is printed.
constexpr int kRounds = 5;
constexpr int kCount = 10;
// Series prefix: the register's year digit 6, applicant code 1234 and the 0 that follows.
const QString kPrefix = QStringLiteral("612340");

struct NoPrinters : printing::InstalledPrinters {
    QStringList names() const override { return {}; }
};

// Rows: serial n of applicant code 1230 + c in year digit y, for seq = 100 n + 10 y + c.
void fillRegister(db::Db& main) {
    // seq = 123456 gives year digit 5, code 1236 and serial 1235, so ccislo is 512360001235. seq
    // 999964 is the last with year 6 and code 1234, so prefix 612340 holds serials up to 010000.
    main.exec(QStringLiteral(
        "insert into nnavesky_tisk (typ, tisk, pocet, stredisko, druh1, odruda, cislo, ccislo, carkod) "
        "select 'osivo', '2025-06-01 10:00:00', 10, '0', 'Pšenice setá ozimá', 'Bohemia', cast(c as "
        "unsigned), c, c from (select concat((seq div 10) mod 10, 1230 + seq mod 10, '0', lpad(seq div 100 + "
        "1, 6, '0')) as c from seq_0_to_999999) as numbers"));
    // Refreshes the table's index statistics after the bulk insert, so the optimizer plans the
    // timed queries on the full register.
    main.exec(QStringLiteral("analyze table nnavesky_tisk"));
}

double ours(bench::World& w, qint64 record) {
    db::Session& s = *w.session;
    // Before the timer, the stored number for the prefix is reset to twelve zeros in the local
    // key-value store, so every round starts from the same stored state.
    db::KeyValueStore(w.local).write(printing::NumberSeries::storeKey(kPrefix),
                                     QStringLiteral("000000000000"));
    bench::Stopwatch sw;
    printing::NumberSeries series(s);
    series.initialiseStored(series.prefix());
    printing::PrintBatch::Input in;
    in.recordId = record;
    in.ownNumbering = true;
    in.count = QString::number(kCount);
    if (!printing::PrintBatch::validate(s, series, in))
        bench::fail(w.op.last);
    const auto r = printing::PrintBatch::write(s, series, in);
    if (!r)
        bench::fail(w.op.last);
    NoPrinters printers;
    printing::PrintJob job(s, printers, {});
    // The report data must hold exactly kCount rows, one per label of the batch.
    if (job.reportData(QStringLiteral("osivo"), r->firstNumber, r->lastNumber).rows.size() != kCount)
        bench::fail(QStringLiteral("report data"));
    job.withdraw(printing::PrintJob::Batch::of(*r));
    return sw.lap();
}

// The same work as the statements were first written.
double literal(bench::World& w, qint64 record) {
    // Query results are not read; the statements run only to be timed, each with the prefix pasted
    // into the text.
    db::Db& d = w.main;
    bench::Stopwatch sw;
    const auto nextFree = [&] {
        d.query(QStringLiteral("select max(ccislo) as mcislo from nnavesky_tisk where left(ccislo, 6) = '%1'")
                    .arg(kPrefix));
        w.local.query(QStringLiteral(
                          "select max(ccislo) as mcislo from nnavesky_tisk where substr(ccislo, 1, 6) = '%1'")
                          .arg(kPrefix));
    };
    d.query(QStringLiteral("select max(cislo) as khod from nnavesky_tisk where left(cislo, 6) = "
                           "right('Posledni_cislo_%1', 6)")
                .arg(kPrefix));
    nextFree(); // initialise
    nextFree(); // check
    // Compares positions 2 to 6 of ccislo with 12340, the prefix without its first digit.
    d.query(QStringLiteral("select count(*) as pocetv from nnavesky_tisk where substr(ccislo, 2, 5) = '%1'")
                .arg(kPrefix.mid(1)));
    // One past the register's top serial: ccislo runs from 612340010001 to 612340010010 for ten
    // labels, so the delete of matching rows finds none and the closing delete removes just these.
    const qint64 first = 612340010001LL;
    db::Script sc(d);
    sc.add(QStringLiteral("drop temporary table if exists _nnavesky_tisk"));
    sc.add(QStringLiteral("drop temporary table if exists _nnavesky_smes_tisk"));
    sc.add(QStringLiteral("create temporary table _nnavesky_tisk select * from nnavesky where id = %1")
               .arg(record));
    // The create copies the record once and nine inserts follow, giving kCount rows.
    for (int k = 1; k < kCount; ++k)
        sc.add(QStringLiteral("insert into _nnavesky_tisk select * from nnavesky where id = %1").arg(record));
    sc.add(QStringLiteral("create temporary table _nnavesky_smes_tisk select * from nnavesky_smes where "
                          "nnavesky_id = %1")
               .arg(record));
    for (int k = 1; k < kCount; ++k)
        sc.add(QStringLiteral(
                   "insert into _nnavesky_smes_tisk select * from nnavesky_smes where nnavesky_id = %1")
                   .arg(record));
    // @p starts one below first, and each updated row takes @p:=@p+1, numbering the copies first,
    // first + 1 and so on.
    sc.add(QStringLiteral("set @p:=%1").arg(first - 1));
    sc.add(QStringLiteral("update _nnavesky_tisk set id = 0, pocet = %1, cislo = @p:=@p+1").arg(kCount));
    // Puts the last six digits of cislo behind 612340: cislo 612340010001 gives ccislo
    // 612340010001.
    sc.add(
        QStringLiteral("update _nnavesky_tisk set ccislo = concat('6', '1234', '0', right(concat('000000', "
                       "cislo), 6))"));
    sc.add(QStringLiteral("set @p:=%1").arg(first - 1));
    sc.add(QStringLiteral("update _nnavesky_smes_tisk set id = 0, cislo = @p:=@p+1"));
    sc.add(QStringLiteral("update _nnavesky_smes_tisk set ccislo = concat('6', '1234', '0', "
                          "right(concat('000000', cislo), 6))"));
    sc.add(QStringLiteral("update _nnavesky_tisk set carkod = ccislo"));
    sc.add(QStringLiteral(
        "delete from nnavesky_tisk where nnavesky_tisk.ccislo in (select ccislo from _nnavesky_tisk)"));
    sc.add(QStringLiteral("insert into nnavesky_tisk select * from _nnavesky_tisk"));
    sc.add(QStringLiteral("delete from nnavesky_smes_tisk where nnavesky_smes_tisk.ccislo in (select ccislo "
                          "from _nnavesky_smes_tisk)"));
    sc.add(QStringLiteral("insert into nnavesky_smes_tisk select * from _nnavesky_smes_tisk"));
    sc.run(w.folder() + QStringLiteral("predtiskem.sql"));
    d.query(QStringLiteral("select min(ccislo) as cc from _nnavesky_tisk"));
    d.exec(QStringLiteral("drop table if exists _nnavesky_tisk"));
    d.exec(QStringLiteral("drop  table if exists _nnavesky_smes_tisk"));
    const QString lo = QString::number(first), hi = QString::number(first + kCount - 1);
    NoPrinters printers;
    // Report data comes through the program's own PrintJob, as in ours, so the two forms differ
    // only in the statements before it.
    printing::PrintJob(*w.session, printers, {}).reportData(QStringLiteral("osivo"), lo, hi);
    // Removes this batch by string range inside the timed span, keeping the register at 1,000,000
    // rows for the next round.
    d.exec(QStringLiteral("delete from nnavesky_tisk where ccislo >= '%1' and ccislo <= '%2'").arg(lo, hi));
    return sw.lap();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bench::World w;
    const qint64 record = w.seedRecord();
    bench::Stopwatch build;
    // Built once, outside the rounds; its time is printed separately.
    fillRegister(w.main);
    std::printf(
        "register of %lld rows built in %.1f s\n",
        w.main.query(QStringLiteral("select count(*) as n from nnavesky_tisk")).integer(QStringLiteral("n")),
        build.lap());
    double bestOurs = 1e9, bestLiteral = 1e9;
    // Alternating, with ours first in each round; only the best of each counts.
    for (int round = 0; round < kRounds; ++round) {
        bestOurs = std::min(bestOurs, ours(w, record));
        bestLiteral = std::min(bestLiteral, literal(w, record));
    }
    std::printf("one print's database work (%d labels, best of %d):\n", kCount, kRounds);
    std::printf("  index-served lookups, batch under the series lock  %8.3f s (target <= 0.5 s)\n", bestOurs);
    std::printf("  first form of the statements                       %8.3f s\n", bestLiteral);
    // Above 1 means the first form is slower: 1.2 s against 0.3 s prints 4.0.
    std::printf("ratio first form / ours %.1f\n", bestLiteral / bestOurs);
    return 0;
}
