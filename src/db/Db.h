#pragma once
// One named database connection with its dialect and the shared statement trace.
// Statements keep their shape but never carry a value in their text: values are
// bound ("?"), or written as the dialect's literals in saved scripts.

#include "Dialect.h"
#include "Query.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>

namespace vuzuda::db {

class Trace;

struct ConnectParams {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString database = QStringLiteral("zelvor");
    QString user = QStringLiteral("root");
    QString password;
    int connectTimeout = 0; // seconds; 0 = the client's default
};

class Db {
public:
    Db(QString name, Dialect dialect, Trace* trace = nullptr);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    const QString& name() const { return m_name; }
    Dialect dialect() const { return m_dialect; }
    DialectForms forms() const { return DialectForms(m_dialect); }
    bool isMySql() const { return m_dialect == Dialect::MySql; }
    QSqlDatabase handle() const;
    // The statement trace this connection records into (nullptr: none).
    Trace* trace() const { return m_trace; }

    // MySQL: connects with params. SQLite: opens params.database as the file name.
    // False with the driver's text in *error when it fails.
    bool open(const ConnectParams& params, QString* error = nullptr);
    bool openSqlite(const QString& file, QString* error = nullptr);
    bool isOpen() const;
    void close();
    const ConnectParams& params() const { return m_params; }

    // Throw DbError on failure.
    void exec(const QString& sql, const QVariantList& values = {});
    Query query(const QString& sql, const QVariantList& values = {});
    // Transactions. SQLite takes its write lock at begin, so two writers queue there and
    // not at their first write. rollback() never throws (it runs on error paths).
    void begin();
    void commit();
    void rollback();

    // Rows affected by the last exec().
    int affectedRows() const { return m_affected; }

    // Id of the row just inserted, read with the dialect's statement.
    qint64 lastInsertId();
    // Whether table has column; an unknown table is a DbError.
    bool hasColumn(const QString& table, const QString& column);
    bool hasTable(const QString& table);

    // A value written as a literal of this dialect (for script text). A null QString is the
    // empty text, as in bound values; SQL NULL is an empty QVariant.
    QString literal(const QVariant& value) const;
    // sql with each "?" outside quotes replaced by the literal of the next value.
    QString inlineValues(const QString& sql, const QVariantList& values) const;

    // Blob and memo columns to and from files.
    void blobFromFile(const QString& table, const QString& column, qint64 id, const QString& file);
    void blobToFile(const Query& row, const QString& column, const QString& file) const;

    // Identifiers never come from input; this guards the few places that take them as text.
    static bool isIdentifier(const QString& name);
    static void requireIdentifier(const QString& name);

private:
    QSqlDatabase added();
    void traceAndCheck(const QString& sql, const QVariantList& values);
    QSqlQuery runFresh(const QString& sql, const QVariantList& values);

    QString m_name;
    Dialect m_dialect;
    Trace* m_trace;
    ConnectParams m_params;
    int m_affected = 0;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
};

} // namespace vuzuda::db
