/*
 * Binds a line edit to one column of a db::RecordSet: refresh copies the buffer into the text,
 * typed writes the user's edits back, and a focus loss reports the field being left. The m_writing
 * flag keeps the change notification raised by the edit's own write from rewriting the text under
 * the cursor. Date columns are shown as dd.MM.yyyy and stored as yyyy-MM-dd.
 */
#include "ui/records/FieldEdit.h"

#include "db/RecordSet.h"

#include <QDate>
#include <QFocusEvent>

namespace vuzuda::ui::records {

namespace {
// The main window paints every widget carrying this property as a data field.
constexpr const char* kDataField = "dataField";

QDate readDate(const QString& text) {
    // Tries the day-first form, then ISO; text matching neither gives an invalid date.
    for (const char* format : {"d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

FieldEdit::FieldEdit(db::RecordSet& set, QString column, int width, QWidget* parent)
    : QLineEdit(parent), m_set(set), m_column(std::move(column)) {
    setMaxLength(width);
    setProperty(kDataField, m_column);
    // Room for the width in characters, within reason.
    setMinimumWidth(fontMetrics().averageCharWidth() * qBound(3, width, 30) + 12);
    connect(this, &QLineEdit::textEdited, this, &FieldEdit::typed);
    connect(&m_set, &db::RecordSet::reset, this, &FieldEdit::refresh);
    connect(&m_set, &db::RecordSet::valueChanged, this, [this](const QString& changed) {
        if (changed.compare(m_column, Qt::CaseInsensitive) == 0)
            refresh();
    });
    refresh();
}

void FieldEdit::setDate(bool on) {
    m_date = on;
    refresh();
}

QString FieldEdit::shown() const {
    const QString value = m_set.text(m_column);
    if (!m_date || value.isEmpty())
        return value;
    // Only the first ten characters are parsed, so a stored value with a time part still shows as
    // a date; an unparsable value is shown as stored.
    const QDate d = readDate(value.left(10));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : value;
}

void FieldEdit::refresh() {
    // The read-only state is updated even while writing, but then the text is left alone.
    setReadOnly(!m_set.isOpen() || m_set.isEmpty() || !m_set.hasColumn(m_column));
    if (m_writing)
        return;
    const QString text = m_set.hasColumn(m_column) ? shown() : QString();
    if (text != this->text())
        setText(text);
}

void FieldEdit::typed(const QString& text) {
    if (isReadOnly())
        return;
    m_writing = true;
    if (!m_date) {
        m_set.setText(m_column, text);
    } else if (text.trimmed().isEmpty()) {
        m_set.setValue(m_column, QVariant());
    } else if (const QDate d = readDate(text); d.isValid()) {
        m_set.setValue(m_column, d.toString(QStringLiteral("yyyy-MM-dd")));
    }
    m_writing = false;
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A half-typed date goes back to the stored one.
    if (m_date && !isReadOnly())
        setText(shown());
    // Another window coming up or a menu opening is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Read-only fields report nothing when left.
    if (!isReadOnly())
        emit left(m_column, text());
}

} // namespace vuzuda::ui::records
