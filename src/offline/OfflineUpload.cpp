#include "offline/OfflineUpload.h"

#include "db/DbError.h"
#include "db/Script.h"
#include "db/Session.h"
#include "printing/SeriesLock.h"

#include <QStringList>

namespace vuzuda::offline {

namespace {
struct ProgressShown {
    core::Operator& op;
    ~ProgressShown() { op.hideProgress(); }
};

QString numbersText(int row, int rows) {
    return QStringLiteral("... ukládání kcisel %1/%2 ...").arg(row).arg(rows);
}
} // namespace

OfflineUpload::OfflineUpload(db::Session& session) : m_s(session) {}

void OfflineUpload::run() {
    db::Db& shared = m_s.main;
    db::Db& local = m_s.local;
    m_uploaded = 0;
    m_s.op.showProgress(QStringLiteral("... OFFLINE data na SQL ..."));
    ProgressShown shown{m_s.op};

    QStringList numbers;
    for (db::Query q = local.query(QStringLiteral("select id, ccislo from nnavesky_tisk")); !q.eof();
         q.next())
        numbers << q.text(QStringLiteral("ccislo"));

    // Creating an index ends any open transaction, so it comes before the one below.
    const bool indexed = !shared
                              .query(QStringLiteral("show index from nnavesky_tisk where key_name = ?"),
                                     {QStringLiteral("ccislo")})
                              .empty();
    if (!indexed)
        shared.exec(QStringLiteral("CREATE INDEX ccislo ON nnavesky_tisk (ccislo);"));

    // The series of these numbers are held from the check to the commit: a workstation printing
    // on one of them now writes its batch before or after, never into the same numbers.
    QStringList series;
    for (const QString& n : numbers)
        series << printing::SeriesLock::seriesOf(n);
    printing::SeriesLock lock(shared, series);

    shared.exec(QStringLiteral("drop temporary table if exists _zoffline"));
    shared.exec(QStringLiteral("CREATE temporary TABLE `_zoffline` (\n"
                               " `id` int(5) NOT NULL AUTO_INCREMENT, \n"
                               " `ccislo` varchar(12) DEFAULT NULL, \n"
                               "PRIMARY KEY (`id`))"));
    m_s.op.showProgress(numbersText(1, int(numbers.size())));
    for (int row = 1; row <= numbers.size(); ++row) {
        if (row % 10 == 0)
            m_s.op.showProgress(numbersText(row, int(numbers.size())));
        shared.exec(QStringLiteral("insert into _zoffline set ccislo = ?"), {numbers.at(row - 1)});
    }
    m_s.op.showProgress(QStringLiteral("... zápis na SQL ..."));
    // Only the numbers the shared register does not know remain.
    shared.exec(QStringLiteral(
        "delete from _zoffline where ccislo in (select nnavesky_tisk.ccislo from nnavesky_tisk)"));

    // The local row of each missing number, all columns but the id (the shared register
    // gives its own), named so that a newer shared table with more columns takes it too.
    db::Script script(shared);
    int statements = 0;
    QString last;
    for (db::Query missing = shared.query(QStringLiteral("select * from _zoffline")); !missing.eof();
         missing.next()) {
        db::Query row = local.query(QStringLiteral("select * from nnavesky_tisk where ccislo = ?"),
                                    {missing.text(QStringLiteral("ccislo"))});
        if (row.empty())
            continue;
        const QStringList columns = row.fields().mid(1);
        QVariantList values;
        for (qsizetype i = 1; i <= columns.size(); ++i)
            values << (row.value(int(i)).isNull() ? QVariant() : row.value(int(i)));
        for (const QString& c : columns)
            db::Db::requireIdentifier(c);
        script.add(QStringLiteral("insert into nnavesky_tisk (%1) values (%2)")
                       .arg(columns.join(QLatin1Char(',')),
                            QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   values);
        last = qMax(last, missing.text(QStringLiteral("ccislo")));
        ++statements;
    }
    if (statements == 0)
        return;

    // One transaction: a server lost midway leaves nothing half-written.
    m_s.op.showProgress(QStringLiteral("... uložení na SQL ..."));
    script.run(m_s.path(QString::fromLatin1(kScriptFile)));
    lock.commit(last);
    m_uploaded = statements;
}

} // namespace vuzuda::offline
