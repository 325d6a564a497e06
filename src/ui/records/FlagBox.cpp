/*
 * Shows a flag column of a db::RecordSet as a check box, enabled only when the set is open, has a
 * record and has the column, and checked only for the exact text "A".
 */
#include "ui/records/FlagBox.h"

#include "db/RecordSet.h"

namespace vuzuda::ui::records {

FlagBox::FlagBox(const QString& caption, db::RecordSet& set, QString column, QWidget* parent)
    : QCheckBox(caption, parent), m_set(set), m_column(std::move(column)) {
    setProperty("dataField", m_column);
    // clicked comes from the user and not from setChecked in refresh, so reloading never reports a
    // toggle; writing the value is left to the receiver of toggledByUser.
    connect(this, &QCheckBox::clicked, this, [this](bool on) { emit toggledByUser(m_column, on); });
    connect(&m_set, &db::RecordSet::reset, this, &FlagBox::refresh);
    connect(&m_set, &db::RecordSet::valueChanged, this, [this](const QString& changed) {
        if (changed.compare(m_column, Qt::CaseInsensitive) == 0)
            refresh();
    });
    refresh();
}

void FlagBox::refresh() {
    const bool usable = m_set.isOpen() && !m_set.isEmpty() && m_set.hasColumn(m_column);
    setEnabled(usable);
    setChecked(usable && m_set.text(m_column) == QLatin1String("A"));
}

} // namespace vuzuda::ui::records
