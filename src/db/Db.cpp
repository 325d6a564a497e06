/*
 * Wraps one named Qt SQL connection for MySQL or SQLite and turns every failure into a DbError.
 * open or openSqlite sets up the connection. exec runs statements, keeping prepared copies of
 * statements that carry values for reuse. query returns a Query, and on MySQL it inlines values as
 * escaped literals instead of binding them. Every statement passes through traceAndCheck, which
 * records it and refuses to run it when the connection is closed. close discards the prepared
 * cache, and it must run before the QSqlDatabase is removed in the destructor.
 */
#include "Db.h"

#include "DbError.h"
#include "Trace.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

namespace vuzuda::db {

namespace {
// Prepared statements kept for reuse by exec(); enough for the loops of a command.
constexpr std::size_t kPreparedCache = 32;

// A null QString is an empty text here, never SQL NULL (that is an empty QVariant).
QVariant bindable(const QVariant& v) {
    // Turns a null QString into an empty one, so that an unset text field is stored as '' rather
    // than NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QString(QLatin1String(""));
    return v;
}

QString errorText(const QSqlError& e) {
    QString t = e.text().trimmed();
    // Some driver errors have no text; the fixed wording keeps the DbError message from being
    // blank.
    return t.isEmpty() ? QStringLiteral("Database error") : t;
}
} // namespace

Db::Db(QString name, Dialect dialect, Trace* trace)
    : m_name(std::move(name)), m_dialect(dialect), m_trace(trace) {}

Db::~Db() {
    // The connection is closed and the prepared queries are released before removeDatabase, so no
    // QSqlQuery is still using the connection when it is removed.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Db::handle() const {
    // Passing false looks up the connection without opening it, so calling handle() never starts a
    // connection attempt.
    return QSqlDatabase::database(m_name, false);
}

QSqlDatabase Db::added() {
    // The driver is loaded on first use: an offline start never loads the MySQL client.
    if (!QSqlDatabase::contains(m_name))
        QSqlDatabase::addDatabase(
            m_dialect == Dialect::MySql ? QStringLiteral("QMYSQL") : QStringLiteral("QSQLITE"), m_name);
    return handle();
}

// Any earlier connection is closed first, which also empties the prepared cache, because those
// queries belong to the old session.
bool Db::open(const ConnectParams& params, QString* error) {
    if (m_dialect == Dialect::Sqlite)
        return openSqlite(params.database, error);
    close();
    // The parameters are stored before the attempt, so params() reports what was last tried even
    // when the open fails.
    m_params = params;
    QSqlDatabase db = added();
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    // With a timeout of 5 the options read "MYSQL_OPT_CONNECT_TIMEOUT=5"; with 0 they are cleared,
    // so no option from an earlier open is kept.
    db.setConnectOptions(params.connectTimeout > 0
                             ? QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(params.connectTimeout)
                             : QString());
    // The trace line shows the user, host, port and database but leaves out the password.
    if (m_trace)
        m_trace->record(m_name, QStringLiteral("connect %1@%2:%3/%4")
                                    .arg(params.user, params.host)
                                    .arg(params.port)
                                    .arg(params.database));
    if (!db.open()) {
        if (error)
            *error = errorText(db.lastError());
        return false;
    }
    return true;
}

bool Db::openSqlite(const QString& file, QString* error) {
    close();
    // The MySQL parameters are reset, so params() then holds only the file name.
    m_params = ConnectParams{};
    m_params.database = file;
    QSqlDatabase db = added();
    // The driver would create a missing file; a missing local database is an error instead.
    if (!QFile::exists(file)) {
        if (error)
            *error = QStringLiteral("Database file not found: %1").arg(file);
        return false;
    }
    db.setDatabaseName(file);
    if (m_trace)
        m_trace->record(m_name, QStringLiteral("open %1").arg(file));
    if (!db.open()) {
        if (error)
            *error = errorText(db.lastError());
        return false;
    }
    return true;
}

bool Db::isOpen() const {
    return handle().isOpen();
}

void Db::close() {
    m_prepared.clear();
    QSqlDatabase db = handle();
    if (db.isOpen())
        db.close();
}

void Db::traceAndCheck(const QString& sql, const QVariantList& values) {
    if (m_trace)
        m_trace->record(m_name, sql, values);
    // The statement is recorded before the check, so the trace also shows statements refused
    // because the connection is closed.
    if (!handle().isOpen())
        throw DbError(QStringLiteral("Not connected (%1)").arg(m_name));
}

QSqlQuery Db::runFresh(const QString& sql, const QVariantList& values) {
    traceAndCheck(sql, values);
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    // A statement without values runs directly; one with values is prepared and bound by position
    // in the order of its "?" marks.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(errorText(q.lastError()), q.lastError().nativeErrorCode());
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), q.lastError().nativeErrorCode());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values.at(i)));
    if (!q.exec())
        throw DbError(errorText(q.lastError()), q.lastError().nativeErrorCode());
    return q;
}

void Db::begin() {
    // SQLite uses "begin immediate" to take the write lock at the start, as the header describes.
    exec(isMySql() ? QStringLiteral("start transaction") : QStringLiteral("begin immediate"));
}

void Db::commit() {
    exec(QStringLiteral("commit"));
}

void Db::rollback() {
    // isOpen is checked first so that rollback on a closed connection is skipped rather than
    // refused by traceAndCheck.
    try {
        if (isOpen())
            exec(QStringLiteral("rollback"));
    } catch (const DbError&) {
        // Nothing open to roll back (the server may have rolled back itself).
    }
}

void Db::exec(const QString& sql, const QVariantList& values) {
    // Statements without values are never cached; each of them runs as a fresh query.
    if (values.isEmpty()) {
        QSqlQuery q = runFresh(sql, values);
        m_affected = q.numRowsAffected();
        return;
    }
    traceAndCheck(sql, values);
    // Statements run in loops are prepared once and kept.
    auto it = m_prepared.find(sql);
    // The cache is keyed by the exact SQL text. When it is full, the entry that comes first in key
    // order is dropped, which is not necessarily the oldest one.
    if (it == m_prepared.end()) {
        if (m_prepared.size() >= kPreparedCache)
            m_prepared.erase(m_prepared.begin());
        auto fresh = std::make_unique<QSqlQuery>(handle());
        fresh->setForwardOnly(true);
        if (!fresh->prepare(sql))
            throw DbError(errorText(fresh->lastError()), fresh->lastError().nativeErrorCode());
        it = m_prepared.emplace(sql, std::move(fresh)).first;
    }
    QSqlQuery& q = *it->second;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values.at(i)));
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        // A failed prepared query is dropped from the cache, so the next call with the same text
        // prepares it again.
        m_prepared.erase(it);
        throw DbError(errorText(error), error.nativeErrorCode());
    }
    m_affected = q.numRowsAffected();
    // finish frees the result set of a cached SELECT, so it is ready to run again.
    if (q.isSelect())
        q.finish();
}

// Without values both dialects take the same path; SQLite always binds its values.
Query Db::query(const QString& sql, const QVariantList& values) {
    // The MySQL driver cannot fetch some rows of server-prepared statements (long text columns),
    // so row-returning statements carry their values as literals escaped by the client library.
    if (m_dialect == Dialect::MySql && !values.isEmpty())
        return Query(runFresh(inlineValues(sql, values), {}));
    return Query(runFresh(sql, values));
}

qint64 Db::lastInsertId() {
    Query q = query(forms().lastInsertId());
    // The value is read from the column aliased posl in the dialect's statement.
    return q.integer(QStringLiteral("posl"));
}

bool Db::isIdentifier(const QString& name) {
    // A name must start with a letter or an underscore, then use only letters, digits and
    // underscores. For example, "vz_2" passes, while "2x" and "a-b" are rejected.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

void Db::requireIdentifier(const QString& name) {
    if (!isIdentifier(name))
        throw DbError(QStringLiteral("Invalid name: %1").arg(name));
}

bool Db::hasColumn(const QString& table, const QString& column) {
    requireIdentifier(table);
    if (m_dialect == Dialect::MySql) {
        // "limit 1,0" returns no rows, but the result still carries the table's field list, which
        // hasField then checks.
        Query q = query(QStringLiteral("select * from %1 limit 1,0").arg(table));
        return q.hasField(column);
    }
    if (!hasTable(table))
        throw DbError(QStringLiteral("no such table: %1").arg(table));
    // The table and column names are bound as values, and the column name is compared without
    // regard to case.
    Query q = query(QStringLiteral("SELECT name FROM PRAGMA_TABLE_INFO(?) where name = ? collate nocase"),
                    {table, column});
    return !q.empty();
}

bool Db::hasTable(const QString& table) {
    if (m_dialect == Dialect::MySql)
        return !query(QStringLiteral("show tables like ?"), {table}).empty();
    return !query(QStringLiteral("select name from sqlite_master where type = 'table' and name = ?"), {table})
                .empty();
}

QString Db::literal(const QVariant& given) const {
    const QVariant value = bindable(given);
    // Only an empty QVariant becomes NULL, because bindable has already turned a null QString into
    // ''.
    if (value.isNull())
        return QStringLiteral("NULL");
    QSqlField field(QString(), value.metaType());
    field.setValue(value);
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        // formatValue escapes for the driver: backslash escapes on MySQL, doubled quotes on SQLite.
        QSqlDriver* drv = QSqlDatabase::contains(m_name) ? handle().driver() : nullptr;
        // The driver's own escaping is used whenever it is available: for SQLite at any time, and
        // for MySQL only while connected. Otherwise the hand-written escaping below is used.
        if (drv && (m_dialect == Dialect::Sqlite || handle().isOpen()))
            return drv->formatValue(field);
        if (m_dialect == Dialect::Sqlite) {
            QString s = value.toString();
            s.replace(QLatin1Char('\''), QStringLiteral("''"));
            return QLatin1Char('\'') + s + QLatin1Char('\'');
        }
        QString s = value.toString();
        // Backslashes are doubled first, so the backslash added before each quote is not doubled
        // again.
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    if (value.typeId() == QMetaType::QDateTime)
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
               QLatin1Char('\'');
    if (value.typeId() == QMetaType::QDate)
        return QLatin1Char('\'') + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Numbers and any other remaining types use their plain text form, without quotes.
    return value.toString();
}

QString Db::inlineValues(const QString& sql, const QVariantList& values) const {
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    int next = 0;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quoted text everything is copied as it is, so a "?" there is not a placeholder.
        // For example, "a = ? and b = '?'" with {5} becomes "a = 5 and b = '?'".
        if (!quote.isNull()) {
            out += c;
            // On MySQL, a backslash inside quotes copies the next character as well, so \' does
            // not end the quoted text.
            if (c == QLatin1Char('\\') && m_dialect == Dialect::MySql && i + 1 < sql.size())
                out += sql.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            if (next >= values.size())
                throw DbError(QStringLiteral("Too few values for statement: %1").arg(sql));
            out += literal(values.at(next++));
        } else {
            out += c;
        }
    }
    // The number of placeholders and values must match exactly; extra values are an error, just as
    // missing ones are.
    if (next != values.size())
        throw DbError(QStringLiteral("Too many values for statement: %1").arg(sql));
    return out;
}

void Db::blobFromFile(const QString& table, const QString& column, qint64 id, const QString& file) {
    requireIdentifier(table);
    requireIdentifier(column);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot open file %1").arg(file));
    // The whole file is read into memory and bound as a byte array to the row with that id.
    exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, column), {f.readAll(), id});
}

void Db::blobToFile(const Query& row, const QString& column, const QString& file) const {
    QFile f(file);
    // The file is opened and truncated before the column is read, so it already exists even if a
    // later step fails.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QStringLiteral("Cannot write file %1").arg(file));
    const QVariant v = row.value(column);
    // A column that is not binary, such as a memo column, is written out as UTF-8 text.
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    if (f.write(bytes) != bytes.size())
        throw DbError(QStringLiteral("Cannot write file %1").arg(file));
}

} // namespace vuzuda::db
