/*
 * Read-only list model over a PickList that it does not own: the row count and row texts come
 * straight from the list, and refresh() resets the model after the list has changed underneath it.
 */
#include "ui/search/PickListModel.h"

#include <QSize>

namespace vuzuda::ui::search {

PickListModel::PickListModel(const vuzuda::search::PickList& list, QObject* parent)
    : QAbstractListModel(parent), m_list(list) {}

int PickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list.count();
}

QVariant PickListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_list.count())
        return {};
    if (role == Qt::DisplayRole)
        return m_list.text(index.row());
    // A fixed row height applies only once it has been set above 0; the width of 0 leaves the
    // width to the view.
    if (role == Qt::SizeHintRole && m_rowHeight > 0)
        return QSize(0, m_rowHeight);
    return {};
}

void PickListModel::refresh() {
    beginResetModel();
    endResetModel();
}

void PickListModel::setRowHeight(int height) {
    m_rowHeight = height;
    refresh();
}

} // namespace vuzuda::ui::search
