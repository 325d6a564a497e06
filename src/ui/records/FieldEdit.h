#pragma once
// An edit bound to one column of a result set, as the data-aware edits of the label
// editor: shows the buffer, writes what the user types into the buffer (edit mode,
// nothing posted), and reports when the focus moves on to another control, which
// runs the field's exit handler. A date column shows "dd.mm.yyyy".

#include <QLineEdit>

namespace vuzuda::db {
class RecordSet;
}

namespace vuzuda::ui::records {

class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldEdit(db::RecordSet& set, QString column, int width, QWidget* parent = nullptr);

    const QString& column() const { return m_column; }
    void setDate(bool on);
    // Shows the buffer again (after the set was opened, reset or the column changed).
    void refresh();

signals:
    // The focus moved to another control of the window.
    void left(const QString& column, const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed(const QString& text);
    QString shown() const;

    db::RecordSet& m_set;
    QString m_column;
    bool m_date = false;
    bool m_writing = false;
};

} // namespace vuzuda::ui::records
