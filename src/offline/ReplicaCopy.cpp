#include "offline/ReplicaCopy.h"

#include "core/AppState.h"
#include "core/Operator.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/Trace.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <algorithm>

namespace vuzuda::offline {

namespace {

// A shared value as the local column gets it. Values are bound, so text, numbers and
// blobs arrive as they are; dates become the text form the program reads back. NULL
// stays NULL (an empty QVariant: a null QString would be bound as empty text).
QVariant localValue(const QVariant& v) {
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return v;
    }
}

// One prepared insert run for every row. The trace gets the statement once, not each
// row: a copy of the whole catalogue would push everything else out of "monitor.log".
class BulkInsert {
public:
    BulkInsert(db::Db& db, const QString& sql) : m_query(db.handle()) {
        if (db.trace())
            db.trace()->record(db.name(), sql + QStringLiteral(" -- for each row"));
        if (!m_query.prepare(sql))
            throw db::DbError(m_query.lastError().text(), m_query.lastError().nativeErrorCode());
    }
    void run(const QVariantList& values) {
        for (qsizetype i = 0; i < values.size(); ++i)
            m_query.bindValue(int(i), values.at(i));
        if (!m_query.exec())
            throw db::DbError(m_query.lastError().text(), m_query.lastError().nativeErrorCode());
    }

private:
    QSqlQuery m_query;
};

// Hides the progress window however the copy ends.
struct ProgressShown {
    core::Operator& op;
    ~ProgressShown() { op.hideProgress(); }
};

} // namespace

ReplicaCopy::ReplicaCopy(db::Db& shared, db::Db& local, core::AppState& state, core::Operator& op)
    : m_shared(shared), m_local(local), m_state(state), m_op(op) {}

QString ReplicaCopy::progressText(const QString& table) {
    return QStringLiteral("... ukládání %1 ...").arg(table);
}

QString ReplicaCopy::progressText(const QString& table, int row, int rows) {
    return QStringLiteral("... ukládání %1 %2/%3 ...").arg(table).arg(row).arg(rows);
}

void ReplicaCopy::ensureLocalColumns(const QString& table) {
    // A replica older than the column would shift the copied columns by one.
    if (table == QLatin1String("nnavesky_nast") &&
        m_local
            .query(QStringLiteral(
                "SELECT name FROM PRAGMA_TABLE_INFO('nnavesky_nast') where name = 'druhy_rlp'"))
            .empty())
        m_local.exec(QStringLiteral("alter table nnavesky_nast add druhy_rlp char(255)"));
}

ReplicaCopy::Outcome ReplicaCopy::copy(const QString& table, const RowFilter& filter) {
    if (m_state.cancel)
        return Outcome::Skipped;
    db::Db::requireIdentifier(table);
    m_op.showProgress(progressText(table));
    ProgressShown shown{m_op};
    m_state.cancel = false;

    ensureLocalColumns(table);
    const auto localColumns =
        m_local.query(QStringLiteral("select * from %1 limit 0").arg(table)).fields().size();
    // Read before the local table is touched: a lost server leaves it as it was.
    db::Query rows =
        m_shared.query(QStringLiteral("select * from %1 where %2").arg(table, filter.where), filter.values);
    // Columns matched by position, named as the shared table names them.
    const QStringList names = rows.fields().mid(0, std::min<qsizetype>(localColumns, rows.fields().size()));
    for (const QString& name : names)
        db::Db::requireIdentifier(name);
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table, names.join(QLatin1Char(',')),
                                    QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));

    m_local.begin();
    try {
        m_local.exec(QStringLiteral("delete from %1").arg(table));
        const int count = rows.size();
        if (!rows.empty())
            m_op.showProgress(progressText(table, 1, count));
        BulkInsert inserts(m_local, insert);
        QVariantList values(names.size());
        for (int row = 1; !rows.eof(); rows.next(), ++row) {
            if (row % 10 == 0) {
                if (m_state.cancel) {
                    m_local.rollback();
                    return Outcome::Cancelled;
                }
                m_op.showProgress(progressText(table, row, count));
            }
            for (qsizetype i = 0; i < names.size(); ++i)
                values[i] = localValue(rows.value(int(i)));
            inserts.run(values);
        }
        m_local.commit();
    } catch (const db::DbError&) {
        m_local.rollback();
        throw;
    }
    return Outcome::Copied;
}

} // namespace vuzuda::offline
