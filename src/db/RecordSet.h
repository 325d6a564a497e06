#pragma once
// One editable row of a table, the way the label editor works on it: opened by a
// select, edited in a buffer, written back by post() with bound values (only the
// columns that changed, so statements that wrote other columns meanwhile are kept),
// or dropped by cancel(). Serves the record result set (`nnavesky`) and the
// component result set (`nnavesky_smes`).

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vuzuda::db {

class Db;

class RecordSet : public QObject {
    Q_OBJECT
public:
    explicit RecordSet(QString table, QString key = QStringLiteral("id"), QObject* parent = nullptr);

    const QString& table() const { return m_table; }

    // Runs the statement and stands on its first row; pending edits are dropped.
    void open(Db& db, const QString& sql, const QVariantList& values = {});
    // The same statement again (pending edits are dropped).
    void reopen();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Open without a row (a closed set reads as empty, too).
    bool isEmpty() const { return m_values.isEmpty(); }
    Db* db() const { return m_db; }

    QStringList columns() const { return m_columns; }
    bool hasColumn(const QString& column) const;
    // Values of the buffer; an empty set reads as empty text and 0. A column the
    // statement did not return is a DbError.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;

    void edit();
    bool editing() const { return m_editing; }
    // Puts the set into edit mode; a DbError on a closed or empty set.
    void setValue(const QString& column, const QVariant& value);
    // Text typed into a field: empty text is NULL in a column that does not hold text.
    void setText(const QString& column, const QString& text);
    bool modified() const { return !m_modified.isEmpty(); }
    bool isModified(const QString& column) const;

    // Writes the changed columns of the row (by its key) and leaves edit mode.
    void post();
    // Back to the values that were read; leaves edit mode.
    void cancel();

signals:
    // Opened, reopened, closed or cancelled: every value may be new.
    void reset();
    void valueChanged(const QString& column);
    void editingChanged(bool editing);

private:
    int indexOf(const QString& column) const;
    void setEditing(bool on);

    QString m_table;
    QString m_key;
    Db* m_db = nullptr;
    QString m_sql;
    QVariantList m_params;
    QStringList m_columns;
    QList<bool> m_textual;   // whether a column holds text (by the driver's field type)
    QVariantList m_original; // as read
    QVariantList m_values;   // the buffer; empty when there is no row
    QSet<int> m_modified;
    bool m_editing = false;
};

} // namespace vuzuda::db
