/*
 * Turns the unprinted numbers of a range into register rows through three work tables. _oc holds
 * the branch's printed rows in the range. _occ gets one candidate row per number, minus those
 * found in _oc. _ocs sums pocet per batch. The remaining rows are split into runs, given their
 * batch time and size, and copied into nnavesky_tisk. check must pass first, because run
 * dereferences both read results without testing them.
 */
#include "LiquidationGeneration.h"

#include "LabelRange.h"
#include "LiquidationRecord.h"

#include <QList>
#include <QScopeGuard>
#include <algorithm>

namespace vuzuda::liquidation {

namespace {
// Rows per insert statement into _occ.
constexpr int kChunk = 200;
} // namespace

bool LiquidationGeneration::check(const QString& first, const QString& last) {
    const QString error =
        LabelRange::typingError(first, last, [](const QString& n) { return n.size() >= 6 && n.size() <= 8; });
    if (error.isEmpty())
        return true;
    m_s.op.message(error, core::Icon::Stop);
    return false;
}

qint64 LiquidationGeneration::run(const QString& first, const QString& last, const QDateTime& now) {
    const LabelRange range(*LabelRange::read(first), *LabelRange::read(last), false);
    db::Db& d = m_s.current();
    const db::DialectForms f = d.forms();
    const QString branch = m_s.settings.branchDigit();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString asNumber = d.isMySql() ? QStringLiteral("unsigned") : QStringLiteral("integer");

    m_s.op.showProgress(QStringLiteral("Zpracování požadavků..."));
    // The guard hides the progress if a statement throws; both normal exits dismiss it and hide
    // the progress themselves.
    auto hide = qScopeGuard([this] { m_s.op.hideProgress(); });

    d.exec(f.dropWorkTable(QStringLiteral("_oc")));
    d.exec(QStringLiteral("drop table if exists _occ"));
    // Numbers of one width compare as text (the index); a range over two widths as numbers.
    const QString inRange =
        first.size() == last.size()
            ? QStringLiteral("ccislo >= ? and ccislo <= ?")
            : QStringLiteral("cast(ccislo as %1) >= ? and cast(ccislo as %1) <= ?").arg(asNumber);
    const QVariantList bounds =
        first.size() == last.size() ? QVariantList{first, last} : QVariantList{range.first(), range.last()};
    d.exec(f.createWorkTableAs(
               QStringLiteral("_oc"),
               QStringLiteral("select * from nnavesky_tisk where %1 and stredisko = ? order by ccislo")
                   .arg(inRange)),
           bounds + QVariantList{branch});
    d.exec(d.isMySql() ? QStringLiteral("create table _occ select * from nnavesky_tisk limit 0")
                       : QStringLiteral("create table _occ as select * from nnavesky_tisk limit 0"));
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    const QString insert =
        QStringLiteral("insert into _occ (typ, ccislo, druh1, odruda, tisk, pocet, stredisko) values ");
    for (qint64 n = range.first(); n <= range.last();) {
        // Example: 451 numbers starting at 1000 give chunks of 200, 200 and 51 rows, which means
        // three inserts and three progress steps.
        const int rows = int(std::min<qint64>(kChunk, range.last() - n + 1));
        QStringList tuples;
        QVariantList values;
        for (int i = 0; i < rows; ++i, ++n) {
            tuples << row;
            values << QStringLiteral("odpis") << range.text(n) << QStringLiteral("chyba tisku")
                   << LiquidationRecord::kLiquidated << stamp << 1 << branch;
        }
        d.exec(insert + tuples.join(QStringLiteral(", ")), values);
        m_s.op.advanceProgress();
    }
    // What stays in _occ is each number of the range that has no printed row in this branch.
    d.exec(QStringLiteral("delete from _occ where ccislo in (select ccislo from _oc)"));
    d.exec(f.dropWorkTable(QStringLiteral("_oc")));

    QList<qint64> missing;
    for (db::Query q = d.query(QStringLiteral("select ccislo from _occ")); !q.eof(); q.next())
        missing << q.integer(QStringLiteral("ccislo"));
    if (missing.isEmpty()) {
        hide.dismiss();
        m_s.op.hideProgress();
        m_s.op.message(QStringLiteral("Žádná chybějící čísla návěsek!"));
        return 0;
    }
    std::sort(missing.begin(), missing.end());
    // Each run of consecutive numbers is a batch of its own, one second after the one before.
    QDateTime runTime = now;
    for (qsizetype i = 0; i < missing.size();) {
        qsizetype j = i;
        while (j + 1 < missing.size() && missing[j + 1] == missing[j] + 1)
            ++j;
        // The first run keeps the tisk written at insert, which is already now. Example: missing
        // 1001, 1002 and 1005 put 1001–1002 at now and 1005 at now plus one second.
        if (runTime != now)
            d.exec(QStringLiteral(
                       "update _occ set tisk = ? where cast(ccislo as %1) >= ? and cast(ccislo as %1) <= ?")
                       .arg(asNumber),
                   {runTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), missing[i], missing[j]});
        runTime = runTime.addSecs(1);
        i = j + 1;
    }
    d.exec(f.dropWorkTable(QStringLiteral("_ocs")));
    d.exec(f.createWorkTableAs(QStringLiteral("_ocs"),
                               QStringLiteral("select tisk, sum(pocet) as pocet from _occ group by tisk")));
    // Every candidate started with pocet 1, so each row's pocet becomes the size of its run.
    d.exec(QStringLiteral("update _occ set pocet = (select pocet from _ocs where _ocs.tisk = _occ.tisk)"));
    d.exec(QStringLiteral("insert into nnavesky_tisk select * from _occ"));
    d.exec(f.dropWorkTable(QStringLiteral("_ocs")));
    // Counted after the copy; _occ itself is left in place.
    const qint64 count =
        d.query(QStringLiteral("select count(*) as pocetn from _occ")).integer(QStringLiteral("pocetn"));
    hide.dismiss();
    m_s.op.hideProgress();
    return count;
}

} // namespace vuzuda::liquidation
