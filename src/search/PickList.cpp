#include "search/PickList.h"

#include "core/ColumnValue.h"

#include <algorithm>

namespace vuzuda::search {

namespace {

bool isBinary(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray;
}

} // namespace

PickList::PickList(const core::PickRequest& request) : m_table(request.table) {
    // Offered columns: the ones the caller names (when present in the table), else every
    // column except binary ones.
    auto binaryColumn = [this](int c) {
        return std::any_of(m_table.rows.cbegin(), m_table.rows.cend(),
                           [c](const QVariantList& r) { return c < r.size() && isBinary(r[c]); });
    };
    if (!request.fields.isEmpty()) {
        for (const QString& f : request.fields) {
            const int c = m_table.columnIndex(f);
            if (c >= 0) {
                m_columns.append(m_table.columns[c]);
                m_columnIndex.append(c);
            }
        }
    } else {
        for (int c = 0; c < m_table.columns.size(); ++c) {
            if (!binaryColumn(c)) {
                m_columns.append(m_table.columns[c]);
                m_columnIndex.append(c);
            }
        }
    }

    m_listShown = request.mode != core::SearchMode::Normal;
    m_parts = request.mode == core::SearchMode::Context;
    m_start = m_table.rows.isEmpty() ? -1 : std::clamp(request.startRow, 0, int(m_table.rows.size()) - 1);
    m_current = m_start;

    const QString wanted = request.searchColumn.isEmpty() ? request.displayColumn : request.searchColumn;
    int first = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(wanted, Qt::CaseInsensitive) == 0) {
            first = i;
            break;
        }
    }
    chooseColumn(first);
    if (!request.initialText.isEmpty())
        editText(request.initialText);
}

QString PickList::displayText(const QVariant& value) {
    return core::ColumnValue::shown(value);
}

void PickList::chooseColumn(int index) {
    m_column = m_columns.isEmpty() ? -1 : std::clamp(index, 0, int(m_columns.size()) - 1);

    m_all.clear();
    m_kind = Kind::Text;
    if (m_column >= 0) {
        const int c = m_columnIndex[m_column];
        bool anyValue = false, allInteger = true, allNumber = true;
        for (int r = 0; r < m_table.rows.size(); ++r) {
            const QVariant v = c < m_table.rows[r].size() ? m_table.rows[r][c] : QVariant();
            if (!v.isNull()) {
                anyValue = true;
                allInteger = allInteger && core::ColumnValue::isInteger(v);
                allNumber = allNumber && core::ColumnValue::isNumber(v);
            }
            const QString t = displayText(v);
            m_all.append({r, t, t.toUpper()});
        }
        if (anyValue && allInteger)
            m_kind = Kind::Integer;
        else if (anyValue && allNumber)
            m_kind = Kind::Number;
    }
    rebuild();
}

// The list of the chosen column from its first row; the result goes back to the
// first row and the search text starts empty (parts) or with the first value.
void PickList::rebuild() {
    if (!m_listShown) {
        m_shown.clear();
        m_selected = -1;
        m_text.clear();
        return;
    }
    m_shown.clear();
    for (int i = 0; i < m_all.size(); ++i)
        m_shown.append(i);
    if (!m_all.isEmpty())
        m_current = m_all.first().row;
    m_text = m_parts || m_all.isEmpty() ? QString() : m_all.first().text;
    setSelection(m_shown.isEmpty() ? -1 : 0);
}

void PickList::setListShown(bool on) {
    m_listShown = on;
    rebuild();
}

void PickList::setParts(bool on) {
    m_parts = on;
    if (!m_listShown)
        return;
    if (on) {
        filter(m_text);
    } else {
        // Back to the whole list, positioned by what the operator has typed.
        m_shown.clear();
        for (int i = 0; i < m_all.size(); ++i)
            m_shown.append(i);
        jumpTo(m_text);
    }
}

void PickList::editText(const QString& text) {
    m_text = text;
    if (!m_listShown)
        return;
    if (m_parts)
        filter(text);
    else
        jumpTo(text);
}

// Binary search for the first value not less than the text. The full values are
// compared: for a sorted list that gives the same place as comparing their first
// characters, and a prefix cut in the middle of "ch" cannot spoil the order.
void PickList::jumpTo(const QString& text) {
    if (m_shown.isEmpty()) {
        setSelection(-1);
        return;
    }
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_order.less(m_all[m_shown[mid]].text, text))
            lo = mid + 1;
        else
            hi = mid;
    }
    setSelection(std::min(lo, count() - 1));
}

void PickList::filter(const QString& text) {
    const QString upper = text.toUpper();
    m_shown.clear();
    for (int i = 0; i < m_all.size(); ++i)
        if (upper.isEmpty() || m_all[i].upper.contains(upper))
            m_shown.append(i);
    setSelection(m_shown.isEmpty() ? -1 : 0);
}

void PickList::setSelection(int index) {
    m_selected = index;
    if (index >= 0)
        m_current = m_all[m_shown[index]].row;
}

bool PickList::accepts(QChar c) const {
    switch (m_kind) {
    case Kind::Integer:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case Kind::Number:
        return c.isDigit() || QStringLiteral("+-.,eE").contains(c);
    case Kind::Text:
        break;
    }
    return true;
}

QString PickList::text(int index) const {
    return index >= 0 && index < count() ? m_all[m_shown[index]].text : QString();
}

void PickList::select(int index) {
    if (index < 0 || index >= count())
        return;
    setSelection(index);
    if (!m_parts)
        m_text = text(index);
}

void PickList::move(int delta) {
    if (count() == 0)
        return;
    const int from = m_selected < 0 ? (delta > 0 ? -1 : count()) : m_selected;
    select(std::clamp(from + delta, 0, count() - 1));
}

bool PickList::okIsDefault() const {
    if (!m_listShown)
        return true;
    return m_selected >= 0 && (m_parts || m_text == text(m_selected));
}

bool PickList::accept() {
    if (m_listShown)
        return true;
    // Without the list the result is located by the whole text, case ignored.
    const QString upper = m_text.toUpper();
    for (const Entry& e : m_all) {
        if (e.upper == upper) {
            m_current = e.row;
            return true;
        }
    }
    return false;
}

int PickList::cancel() {
    m_current = m_start;
    return m_current;
}

} // namespace vuzuda::search
