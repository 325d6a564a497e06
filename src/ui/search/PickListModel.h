#pragma once
// The list of values of the pick dialog as a Qt model over search::PickList, so a
// list of thousands of rows is filtered without building items.

#include "search/PickList.h"

#include <QAbstractListModel>

namespace vuzuda::ui::search {

class PickListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PickListModel(const vuzuda::search::PickList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The list changed as a whole (new column, filter).
    void refresh();
    // Row height of the list: text height plus 2.
    void setRowHeight(int height);

private:
    const vuzuda::search::PickList& m_list;
    int m_rowHeight = 0;
};

} // namespace vuzuda::ui::search
