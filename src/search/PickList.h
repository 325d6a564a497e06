#pragma once
// What the search and pick dialog does, without the widgets: the columns it
// offers, the list of values of the chosen column, positioning (jump to the first
// value not less than the typed text) and filtering (values containing it), the
// row the result stands on, and which row OK and cancel give back.

#include "core/Operator.h"
#include "search/CzechOrder.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vuzuda::search {

class PickList {
public:
    explicit PickList(const core::PickRequest& request);

    // The column chooser ("Prohledávat").
    const QStringList& columns() const { return m_columns; }
    int column() const { return m_column; }
    void chooseColumn(int index);

    // "zobrazit výběr" and "hledat i části".
    bool listShown() const { return m_listShown; }
    void setListShown(bool on);
    bool parts() const { return m_parts; }
    void setParts(bool on);

    // "Co hledat": the operator changed the text (typing, or "X" with an empty text).
    const QString& searchText() const { return m_text; }
    void editText(const QString& text);
    // Whether the chosen column takes this character (numbers take digits and signs).
    bool accepts(QChar c) const;

    // The list as shown: its values, the selected entry (-1: none).
    int count() const { return static_cast<int>(m_shown.size()); }
    QString text(int index) const;
    int selected() const { return m_selected; }
    // The operator selected an entry (mouse or keys): the result follows it and,
    // without "hledat i části", the search text becomes its value.
    void select(int index);
    // Up/Down (±1) and Page Up/Down (±pageSize()): moves the selection within the list.
    void move(int delta);
    // Rows that Page Up/Down move by; the dialog sets what its list shows.
    int pageSize() const { return m_pageSize; }
    void setPageSize(int rows) { m_pageSize = rows > 0 ? rows : 1; }

    // The row the result stands on; -1 in an empty table.
    int currentRow() const { return m_current; }
    bool okIsDefault() const;

    // OK: true when the dialog may close with currentRow(); false means
    // "Record not found" (list hidden and no row equals the search text).
    bool accept();
    // "storno": back to the row that was current when the dialog opened.
    int cancel();

    // Display text of a value, as the list shows it.
    static QString displayText(const QVariant& value);

private:
    enum class Kind { Text, Integer, Number };
    struct Entry {
        int row;
        QString text;
        QString upper;
    };
    void rebuild();
    void jumpTo(const QString& text);
    void filter(const QString& text);
    void setSelection(int index);

    core::DataTable m_table;
    CzechOrder m_order;
    QStringList m_columns;
    QList<int> m_columnIndex; // position of each offered column in the table
    int m_column = -1;
    Kind m_kind = Kind::Text;
    bool m_listShown = false;
    bool m_parts = false;
    QString m_text;
    QList<Entry> m_all; // every row of the chosen column, in the table's order
    QList<int> m_shown; // indexes into m_all of the entries on the list
    int m_selected = -1;
    int m_current = -1;
    int m_start = -1;
    int m_pageSize = 10;
};

} // namespace vuzuda::search
