/*
 * Holds one row of a select in a buffer: open() runs the statement and copies its first row into
 * m_original and m_values, setValue() and setText() change the buffer and add the column's index
 * to m_modified, post() writes just those columns with an update found by the original key value,
 * and cancel() restores m_original. m_db doubles as the open flag, and the reset, valueChanged and
 * editingChanged signals tell views when to read the buffer again.
 */
#include "RecordSet.h"

#include "Db.h"
#include "DbError.h"
#include "core/ColumnValue.h"

#include <algorithm>

namespace vuzuda::db {

RecordSet::RecordSet(QString table, QString key, QObject* parent)
    : QObject(parent), m_table(std::move(table)), m_key(std::move(key)) {
    // Table and key names are put into the update text without binding, so both are checked once
    // here.
    Db::requireIdentifier(m_table);
    Db::requireIdentifier(m_key);
}

void RecordSet::open(Db& db, const QString& sql, const QVariantList& values) {
    // The statement runs before any member changes, so a failing query leaves the previous row and
    // edits in place.
    Query q = db.query(sql, values);
    m_db = &db;
    m_sql = sql;
    m_params = values;
    m_columns = q.fields();
    m_original.clear();
    m_textual.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant v = q.value(i);
        // The type comes from the first row's value; on an empty result it is invalid
        // (UnknownType), so every column counts as text.
        const int type = v.typeId();
        m_textual << (type == QMetaType::QString || type == QMetaType::QByteArray ||
                      type == QMetaType::UnknownType);
        // With no row m_original stays empty, which is how isEmpty() and edit() know that nothing
        // can be edited.
        if (!q.empty())
            m_original << v;
    }
    m_values = m_original;
    m_modified.clear();
    setEditing(false);
    emit reset();
}

void RecordSet::reopen() {
    if (!m_db)
        throw DbError(QStringLiteral("Record set %1 is not open").arg(m_table));
    open(*m_db, m_sql, m_params);
}

void RecordSet::close() {
    m_db = nullptr;
    m_columns.clear();
    m_textual.clear();
    m_original.clear();
    m_values.clear();
    m_modified.clear();
    setEditing(false);
    emit reset();
}

bool RecordSet::hasColumn(const QString& column) const {
    for (const QString& c : m_columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Matched case-insensitively, as in hasColumn(); a closed set has no columns, so its error says
// the set is not open.
int RecordSet::indexOf(const QString& column) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    if (!m_db)
        throw DbError(QStringLiteral("Record set %1 is not open").arg(m_table));
    throw DbError(QStringLiteral("Field '%1' not found").arg(column));
}

QVariant RecordSet::value(const QString& column) const {
    // A closed set reads as null without throwing, while an open set still throws for an unknown
    // column.
    if (!m_db)
        return {};
    const int i = indexOf(column);
    return m_values.isEmpty() ? QVariant() : m_values[i];
}

QString RecordSet::text(const QString& column) const {
    return core::ColumnValue::text(value(column));
}

qint64 RecordSet::integer(const QString& column) const {
    return core::ColumnValue::integer(value(column));
}

void RecordSet::edit() {
    if (!m_db || m_values.isEmpty())
        throw DbError(QStringLiteral("Record set %1 has no row to edit").arg(m_table));
    setEditing(true);
}

void RecordSet::setValue(const QString& column, const QVariant& value) {
    const int i = indexOf(column);
    edit();
    const QVariant& before = m_values[i];
    // Values are compared by null-ness and text form, so "5" over an integer 5 counts as the same
    // value.
    const bool same = before.isNull() == value.isNull() && before.toString() == value.toString();
    // A same value on a column not yet modified still marks it, so post() writes it, but emits no
    // valueChanged.
    if (same && m_modified.contains(i))
        return;
    m_values[i] = value;
    m_modified.insert(i);
    if (!same)
        emit valueChanged(m_columns[i]);
}

void RecordSet::setText(const QString& column, const QString& text) {
    const int i = indexOf(column);
    // An index beyond m_textual counts as text, so only a known non-text column turns empty text
    // into NULL.
    if (text.isEmpty() && !m_textual.value(i, true))
        setValue(column, QVariant());
    else
        setValue(column, core::ColumnValue::stored(text));
}

bool RecordSet::isModified(const QString& column) const {
    return m_modified.contains(indexOf(column));
}

void RecordSet::post() {
    if (!m_editing)
        return;
    if (!m_modified.isEmpty()) {
        QStringList sets;
        QVariantList values;
        QList<int> changed(m_modified.begin(), m_modified.end());
        // Sorted so that the SET list follows the column order of the result.
        std::sort(changed.begin(), changed.end());
        for (int i : changed) {
            // Column names come from the result, never from input; still checked.
            Db::requireIdentifier(m_columns[i]);
            sets << m_columns[i] + QStringLiteral(" = ?");
            values << m_values[i];
        }
        // The key value comes from m_original, so a row whose key column was edited is still found
        // by its old key.
        values << m_original[indexOf(m_key)];
        m_db->exec(QStringLiteral("update %1 set %2 where %3 = ?")
                       .arg(m_table, sets.join(QStringLiteral(", ")), m_key),
                   values);
        // Reached only after the update succeeded; if exec throws, the edits and edit mode remain
        // for another post() or cancel().
        m_original = m_values;
        m_modified.clear();
    }
    setEditing(false);
}

void RecordSet::cancel() {
    const bool hadChanges = !m_modified.isEmpty();
    m_values = m_original;
    m_modified.clear();
    setEditing(false);
    // reset is emitted only when the buffer actually went back to other values.
    if (hadChanges)
        emit reset();
}

void RecordSet::setEditing(bool on) {
    if (m_editing == on)
        return;
    m_editing = on;
    // Emitted only on a real change, because setEditing(false) is called by open, close, post and
    // cancel alike.
    emit editingChanged(on);
}

} // namespace vuzuda::db
