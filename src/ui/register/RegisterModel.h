#pragma once
// The lines of the register window: one print batch each, read from the list
// query in chunks as the grid scrolls to them, sortable in memory by a column.

#include "db/Query.h"

#include <QAbstractTableModel>
#include <QColor>
#include <optional>

namespace vuzuda::ui::reg {

class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width;
    };
    static const QList<Column>& columns();
    static constexpr int kChunk = 256;
    static inline const QColor kLiquidationColour{238, 238, 238};
    static inline const QColor kSortColour{227, 250, 211};

    explicit RegisterModel(QObject* parent = nullptr);

    // Takes over an opened result; rows are read on demand.
    void open(db::Query query);
    void close();
    bool isOpen() const { return m_open; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // A value of a line by field name ("minc", "dodavatel1", …).
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const { return value(row, field).toString(); }
    // Rows read so far; fetchAll reads the rest.
    int loaded() const { return int(m_rows.size()); }
    void fetchAll();

    // Title clicks: ascending, descending, then the query's order again.
    void cycleSort(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Grey liquidation lines are shown only in single-row mode.
    void setShadeLiquidation(bool on);

private:
    void applySort();

    std::optional<db::Query> m_query;
    QList<int> m_fieldIndex; // result column of each grid column
    QList<QVariantList> m_rows;
    QList<int> m_order; // query position of each row, to undo a sorting
    bool m_open = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_shade = true;
};

} // namespace vuzuda::ui::reg
