/*
 * Turns one label record into a printed batch. validate checks the applicant code, the typed first
 * number, the count and the right offset. write copies the record and its mixture row once per
 * label into work tables, numbers the copies and moves them into the register tables. On MySQL the
 * copies come from temporary tables filled by a few set-based statements; otherwise ordinary work
 * tables are filled row by row. The collected script runs under the SeriesLock of the first
 * number's series, after a check that no number of the batch is registered, and conflicts are
 * retried; MySQL reprints without override skip the register and the lock.
 */
#include "PrintBatch.h"

#include "NumberSeries.h"
#include "SeriesLock.h"
#include "db/DbError.h"
#include "db/Script.h"
#include "db/Session.h"

#include <QScopeGuard>
#include <QStringList>

namespace vuzuda::printing {

bool PrintBatch::plantPassportListed(db::Session& s, const QStringList& species) {
    // Wrapped in commas so only whole codes match: "1,12" becomes ",1,12,", where ",12," is found
    // but ",2," is not.
    const QString list =
        QLatin1Char(',') +
        s.current()
            .query(QStringLiteral("select druhy_rlp from nnavesky_nast where pc = ?"), {s.state.workstation})
            .text(QStringLiteral("druhy_rlp")) +
        QLatin1Char(',');
    // Empty and "0" codes are skipped.
    for (const QString& code : species)
        if (!code.isEmpty() && code != QLatin1String("0") &&
            list.contains(QLatin1Char(',') + code + QLatin1Char(',')))
            return true;
    return false;
}

QStringList PrintBatch::labelNumbers(const QString& prefix, qint64 first, qint64 count, bool ownNumbering) {
    QStringList out;
    for (qint64 k = 0; k < count; ++k)
        out << (ownNumbering ? prefix + QStringLiteral("%1").arg(first + k, 6, 10, QLatin1Char('0')).right(6)
                             : QString::number(first + k));
    return out;
}

bool PrintBatch::validate(db::Session& s, NumberSeries& series, Input& in) {
    // Reprints skip the applicant code check; reprints and override both skip checkFirstNumber,
    // which may fill in.firstNumber.
    if (in.ownNumbering && !in.reprint && !series.applicantCodeSet(series.prefix()))
        return false;
    if (!in.reprint && !in.override && !series.checkFirstNumber(in.firstNumber, in.ownNumbering))
        return false;
    qint64 first = NumberSeries::toNumber(in.firstNumber);
    // Without own numbering, an empty or unreadable first number takes the next counter, which is
    // written back into the input.
    if (!in.ownNumbering && first == 0) {
        first = series.nextCounter(s.settings.branchDigit());
        in.firstNumber = QString::number(first);
    }
    // With own numbering, a number that reads as 0 is refused and the field cleared.
    if (first == 0) {
        s.op.message(QStringLiteral("Chyba číslo návěsky!"), core::Icon::Error);
        in.firstNumber.clear();
        return false;
    }
    const qint64 count = NumberSeries::toNumber(in.count);
    // The count must be 1 to kMaxCount; zero, negative or unreadable text fails and clears the
    // field.
    if (count <= 0) {
        s.op.message(QStringLiteral("Chyba počet návěsek!"), core::Icon::Error);
        in.count.clear();
        return false;
    }
    if (count > kMaxCount) {
        s.op.message(QStringLiteral("Maximálně 500 návěsek v jednom tisku!"), core::Icon::Error);
        in.count.clear();
        return false;
    }
    // Two labels side by side need a right offset that reads as non-zero.
    if (in.twoByTwo && NumberSeries::toNumber(in.rightOffset) == 0) {
        s.op.message(QStringLiteral("Chyba hodnoty odsazení pravé návěsky!"), core::Icon::Error);
        in.rightOffset.clear();
        return false;
    }
    return true;
}

std::optional<PrintBatch::Result> PrintBatch::write(db::Session& s, NumberSeries& series, Input& in) {
    db::Db& d = s.current();
    const bool my = d.isMySql();
    const qint64 id = in.recordId;
    const qint64 count = NumberSeries::toNumber(in.count);
    const qint64 first = NumberSeries::toNumber(in.firstNumber);
    // Reprint without override keeps the typed prefix and writes nothing to the register.
    const bool reprintOnly = my && in.reprint && !in.override;

    // A record without a mixture row gets an empty one, so the mixture copies below have a source
    // row.
    if (d.query(QStringLiteral("select nnavesky_id from nnavesky_smes where nnavesky_id = ?"), {id}).empty())
        d.exec(my ? QStringLiteral("insert into nnavesky_smes set nnavesky_id = ?")
                  : QStringLiteral("insert into nnavesky_smes (nnavesky_id) values (?)"),
               {id});

    // A reprint keeps the prefix of the typed number ("512340000041" keeps "512340"); every other
    // batch uses today's prefix.
    const QString prefix = reprintOnly ? in.firstNumber.left(6) : series.prefix();
    // Statements are only collected here and run later in one call.
    db::Script sc(d);
    if (my) {
        // Leftover temporary tables of this connection are dropped first.
        sc.add(QStringLiteral("drop temporary table if exists _nnavesky_tisk"));
        sc.add(QStringLiteral("drop temporary table if exists _nnavesky_smes_tisk"));
        // The other copies in one statement: a round trip per label was most of the batch's time.
        // The copies are counted by a join with the whole numbers below 1000 made of three digits.
        const QString digits = QStringLiteral(
            "(select 0 as i union all select 1 union all select 2 union all select 3 union all "
            "select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
            "union all select 9)");
        const auto copies = [&](const QString& table, const QString& source, const QString& key) {
            sc.add(QStringLiteral("create temporary table %1 select * from %2 where %3 = ?")
                       .arg(table, source, key),
                   {id});
            // The three digit tables give 0 to 999, and the filter keeps count - 1 of them: count
            // 3 keeps 0 and 1, giving three rows in all with the first copy.
            if (count > 1)
                sc.add(
                    QStringLiteral("insert into %1 select r.* from %2 r, %3 a, %3 b, %3 c where r.%4 = ? and "
                                   "a.i + 10 * b.i + 100 * c.i < ?")
                        .arg(table, source, digits, key),
                    {id, count - 1});
        };
        copies(QStringLiteral("_nnavesky_tisk"), QStringLiteral("nnavesky"), QStringLiteral("id"));
        copies(QStringLiteral("_nnavesky_smes_tisk"), QStringLiteral("nnavesky_smes"),
               QStringLiteral("nnavesky_id"));
        const auto numbers = [&](const QString& table) {
            if (in.ownNumbering)
                sc.add(QStringLiteral("update %1 set ccislo = concat(?, right(concat('000000', cislo), 6))")
                           .arg(table),
                       {prefix});
            else
                sc.add(QStringLiteral("update %1 set ccislo = cislo").arg(table));
        };
        // @p starts at first - 1 and rises once per updated row, so the copies get first to first
        // + count - 1.
        sc.add(QStringLiteral("set @p:=?"), {first - 1});
        sc.add(QStringLiteral("update _nnavesky_tisk set id = 0, pocet = ?, cislo = @p:=@p+1"), {count});
        numbers(QStringLiteral("_nnavesky_tisk"));
        // Reset so the mixture copies get the same counters, and therefore the same ccislo, as the
        // label copies.
        sc.add(QStringLiteral("set @p:=?"), {first - 1});
        sc.add(QStringLiteral("update _nnavesky_smes_tisk set id = 0, cislo = @p:=@p+1"));
        numbers(QStringLiteral("_nnavesky_smes_tisk"));
        if (!reprintOnly) {
            // carkod takes the final number. Mixture rows with the same numbers are always
            // replaced, but register rows only in override mode.
            sc.add(QStringLiteral("update _nnavesky_tisk set carkod = ccislo"));
            // Only override mode replaces register rows; otherwise the range was found free.
            if (in.override)
                sc.add(QStringLiteral(
                    "delete from nnavesky_tisk where nnavesky_tisk.ccislo in (select ccislo from "
                    "_nnavesky_tisk)"));
            sc.add(QStringLiteral("insert into nnavesky_tisk select * from _nnavesky_tisk"));
            sc.add(QStringLiteral(
                "delete from nnavesky_smes_tisk where nnavesky_smes_tisk.ccislo in (select ccislo "
                "from _nnavesky_smes_tisk)"));
            sc.add(QStringLiteral("insert into nnavesky_smes_tisk select * from _nnavesky_smes_tisk"));
        }
    } else {
        // Column lists without the key, in table order (names come from the schema, not input).
        const auto list = [&](const QString& table) {
            // Column names in table order; the first, the key, is dropped so the inserts below
            // leave it out.
            QStringList cols = d.query(QStringLiteral("select * from %1 limit 1").arg(table)).fields();
            cols.removeFirst();
            return cols.join(QLatin1Char(','));
        };
        const QString l = list(QStringLiteral("nnavesky"));
        const QString m = list(QStringLiteral("nnavesky_smes"));
        sc.add(QStringLiteral("drop table if exists _nnavesky_tisk"));
        sc.add(QStringLiteral("drop table if exists _nnavesky_smes_tisk"));
        // Ordinary tables here; each further copy gets id + k, so the per-row updates can tell the
        // copies apart.
        sc.add(QStringLiteral("create table _nnavesky_tisk as select * from nnavesky where id = ?"), {id});
        for (qint64 k = 1; k < count; ++k)
            sc.add(
                QStringLiteral("insert into _nnavesky_tisk (id, %1) select ?,%1 from nnavesky where id = ?")
                    .arg(l),
                {id + k, id});
        // Serves the per-row updates by id.
        sc.add(QStringLiteral("CREATE INDEX tisk_id ON _nnavesky_tisk (id)"));
        sc.add(QStringLiteral(
                   "create table _nnavesky_smes_tisk as select * from nnavesky_smes where nnavesky_id = ?"),
               {id});
        // The first mixture copy gets the record id, matching the first label copy; further copies
        // take id + k.
        sc.add(QStringLiteral("update _nnavesky_smes_tisk set id = ?"), {id});
        for (qint64 k = 1; k < count; ++k)
            sc.add(QStringLiteral(
                       "insert into _nnavesky_smes_tisk (id, %1) select ?,%1 from nnavesky_smes where "
                       "nnavesky_id = ?")
                       .arg(m),
                   {id + k, id});
        sc.add(QStringLiteral("CREATE INDEX tisk_smes_id ON _nnavesky_smes_tisk (id)"));
        const auto numbers = [&](const QString& table) {
            if (in.ownNumbering)
                sc.add(
                    QStringLiteral("update %1 set ccislo = ? || substr(('000000' || cislo), -6)").arg(table),
                    {prefix});
            else
                sc.add(QStringLiteral("update %1 set ccislo = cislo").arg(table));
        };
        // Copy k gets counter first + k, at one statement per label.
        for (qint64 k = 0; k < count; ++k)
            sc.add(QStringLiteral("update _nnavesky_tisk set pocet = ?, cislo = ? where id = ?"),
                   {count, first + k, id + k});
        numbers(QStringLiteral("_nnavesky_tisk"));
        for (qint64 k = 0; k < count; ++k)
            sc.add(QStringLiteral("update _nnavesky_smes_tisk set cislo = ? where id = ?"),
                   {first + k, id + k});
        numbers(QStringLiteral("_nnavesky_smes_tisk"));
        sc.add(QStringLiteral("update _nnavesky_tisk set carkod = ccislo"));
        if (in.override)
            sc.add(
                QStringLiteral("delete from nnavesky_tisk where nnavesky_tisk.ccislo in (select ccislo from "
                               "_nnavesky_tisk)"));
        // The key column is left out, so register rows do not take the work ids.
        sc.add(QStringLiteral("insert into nnavesky_tisk (%1) select %1 from _nnavesky_tisk").arg(l));
        sc.add(QStringLiteral(
            "delete from nnavesky_smes_tisk where nnavesky_smes_tisk.ccislo in (select ccislo from "
            "_nnavesky_smes_tisk)"));
        sc.add(
            QStringLiteral("insert into nnavesky_smes_tisk (%1) select %1 from _nnavesky_smes_tisk").arg(m));
    }

    Result r;
    r.count = count;
    // The numbers are read back from the work table. last is computed from the count: counter
    // 2500001 and count 3 give 2500003.
    const auto finish = [&] {
        db::Query range =
            d.query(QStringLiteral("select min(ccislo) as cc, max(ccislo) as mc from _nnavesky_tisk"));
        r.firstNumber = range.text(QStringLiteral("cc"));
        r.lastNumber = range.text(QStringLiteral("mc"));
        r.first = NumberSeries::toNumber(r.firstNumber);
        r.last = r.first + count - 1;
    };
    // Run directly, outside the script, after the script and finish.
    const auto dropWork = [&] {
        d.exec(QStringLiteral("drop table if exists _nnavesky_tisk"));
        d.exec(QStringLiteral("drop  table if exists _nnavesky_smes_tisk"));
    };
    // Reprint without override: the script changes only work tables, so it runs without the series
    // lock.
    if (reprintOnly) {
        s.op.showProgress(QStringLiteral("... strpení ..."));
        const auto progress = qScopeGuard([&] { s.op.hideProgress(); });
        sc.run(s.path(QStringLiteral("predtiskem.sql")));
        finish();
        dropWork();
        return r;
    }

    // One placeholder per label, so three labels give "?,?,?" and three values; they are used by
    // the collision check and the id lookup.
    const QStringList numbers = labelNumbers(prefix, first, count, in.ownNumbering);
    QString marks;
    QVariantList values;
    for (const QString& n : numbers) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        values << n;
    }
    // Without own numbering the counter has a series of its own (year and branch).
    const QString seriesKey = SeriesLock::seriesOf(numbers.first());
    bool busy = false;
    // The loop leaves by return on success, or by break on a collision or a busy series.
    for (int attempt = 1;; ++attempt) {
        // The progress window is gone before any message is shown.
        s.op.showProgress(QStringLiteral("... strpení ..."));
        const auto progress = qScopeGuard([&] { s.op.hideProgress(); });
        try {
            SeriesLock lock(d, seriesKey);
            // Checked under the lock because validate ran before it; with override the script
            // deletes the existing rows instead.
            if (!in.override &&
                !d.query(QStringLiteral("select ccislo from nnavesky_tisk where ccislo in (%1) limit 1")
                             .arg(marks),
                         values)
                     .empty())
                break; // printed by another workstation since the check: nothing is written
            sc.run(s.path(QStringLiteral("predtiskem.sql")));
            finish();
            {
                // Read and closed before the commit: SQLite keeps no statement open past it.
                db::Query ids =
                    d.query(QStringLiteral(
                                "select min(id) as a, max(id) as b from nnavesky_tisk where ccislo in (%1)")
                                .arg(marks),
                            values);
                // First and last register ids of the batch, found by the batch's numbers.
                r.firstId = ids.integer(QStringLiteral("a"));
                r.lastId = ids.integer(QStringLiteral("b"));
            }
            // Committed with the batch's highest number.
            lock.commit(r.lastNumber);
            dropWork();
            return r;
        } catch (const db::DbError& e) {
            if (SeriesLock::conflict(e) && attempt < SeriesLock::kAttempts)
                continue;
            // Errors other than a busy series go to the caller.
            if (!SeriesLock::busy(e))
                throw;
            busy = true;
            break;
        }
    }
    if (busy) {
        s.op.message(SeriesLock::busyMessage(), core::Icon::Error);
        return std::nullopt;
    }
    // After a collision, the first number is replaced by a fresh proposal: the combined next free
    // number, or the next counter without own numbering.
    s.op.message(QStringLiteral("POZOR - možné číslo již tištěné návěsky!"), core::Icon::Error);
    in.firstNumber = in.ownNumbering ? series.combinedNextFree(prefix)
                                     : QString::number(series.nextCounter(s.settings.branchDigit()));
    return std::nullopt;
}

} // namespace vuzuda::printing
