/*
 * A table model over a register query that fetches rows lazily in chunks of kChunk. open() maps
 * the fixed columns() list onto the query's field positions, and each fetched row stores only
 * those values in column order. m_order keeps every row's fetch position, so a sort can go back to
 * fetch order. Sorting cycles through ascending, descending and off, first fetches every row, and
 * moves persistent indexes along with the rows. Backgrounds mark the sort column and, when
 * enabled, liquidated rows.
 */
#include "RegisterModel.h"

#include "printing/NumberSeries.h"
#include "register/GapCheck.h"
#include "register/RegisterQuery.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

namespace vuzuda::ui::reg {

namespace {
// Index 10 in columns() is the "tisk" column, whose values are shown as times.
constexpr int kTimeColumn = 10;

// These columns are sorted through NumberSeries::toNumber on their text rather than as strings.
bool numericField(const QString& f) {
    return f == QLatin1String("minc") || f == QLatin1String("maxc") || f == QLatin1String("pocet");
}

// Print times as the operator reads them; SQLite gives them as text.
QString shown(const QVariant& v, bool time) {
    // When the value converts to neither a QDateTime nor the SQLite text format, its raw text is
    // shown unchanged.
    if (!time)
        return v.toString();
    QDateTime t = v.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : v.toString();
}
} // namespace

const QList<RegisterModel::Column>& RegisterModel::columns() {
    static const QList<Column> c{
        {QStringLiteral("minc"), QStringLiteral("od"), 86},
        {QStringLiteral("maxc"), QStringLiteral("do"), 83},
        {QStringLiteral("pocet"), QStringLiteral("počet"), 38},
        {QStringLiteral("typ"), QString(), 53},
        {QStringLiteral("druh1"), QStringLiteral("druh"), 102},
        {QStringLiteral("odruda"), QStringLiteral("odrůda"), 106},
        {QStringLiteral("generace1"), QStringLiteral("gener."), 40},
        {QStringLiteral("partie"), QString(), 104},
        {QStringLiteral("hmotnost1"), QStringLiteral("hmot1"), 42},
        {QStringLiteral("hmotnost2"), QStringLiteral("hmot2"), 38},
        {QStringLiteral("tisk"), QStringLiteral("ze dne"), 115},
        {QStringLiteral("dodavatel3"), QStringLiteral("čsl.dod."), 42},
        {QStringLiteral("dodavatel1"), QStringLiteral("dodavatel"), 0},
    };
    return c;
}

RegisterModel::RegisterModel(QObject* parent) : QAbstractTableModel(parent) {}

// Resets the model to no rows; rows arrive only when a view calls fetchMore. A column the query
// lacks keeps index -1 and shows empty cells.
void RegisterModel::open(db::Query query) {
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    m_fieldIndex.clear();
    const QStringList fields = query.fields();
    for (const Column& c : columns()) {
        // The computed columns come last; a copied column of the same name must not win.
        const int i = int(fields.lastIndexOf(c.field));
        m_fieldIndex.append(i >= 0 ? i : int(fields.indexOf(c.field)));
    }
    m_query.emplace(std::move(query));
    m_open = true;
    endResetModel();
    // A sorting chosen earlier in the run applies to the new lines as well.
    if (m_sortColumn >= 0)
        applySort();
}

void RegisterModel::close() {
    beginResetModel();
    m_query.reset();
    m_rows.clear();
    m_order.clear();
    m_open = false;
    endResetModel();
}

int RegisterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns().size());
}

bool RegisterModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_query && !m_query->eof();
}

void RegisterModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    QList<QVariantList> chunk;
    // Reads up to kChunk rows and copies only the mapped fields, so a row's list index equals its
    // column index.
    for (int n = 0; n < kChunk && !m_query->eof(); ++n, m_query->next()) {
        QVariantList row;
        row.reserve(m_fieldIndex.size());
        for (int i : m_fieldIndex)
            row.append(i >= 0 ? m_query->value(i) : QVariant());
        chunk.append(std::move(row));
    }
    if (chunk.isEmpty())
        return;
    // New rows get fetch positions continuing from the current row count, so they never clash with
    // positions already in m_order, even after a sort.
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(chunk.size()) - 1);
    for (int k = 0; k < chunk.size(); ++k)
        m_order.append(first + k);
    m_rows += chunk;
    endInsertRows();
}

void RegisterModel::fetchAll() {
    while (canFetchMore({}))
        fetchMore({});
}

// Looks the field up in columns() by name; an unknown field or an out-of-range row returns an
// invalid QVariant.
QVariant RegisterModel::value(int row, const QString& field) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    for (int c = 0; c < columns().size(); ++c)
        if (columns().at(c).field == field)
            return m_rows.at(row).at(c);
    return {};
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariantList& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shown(row.at(index.column()), index.column() == kTimeColumn);
    // The sort column's colour takes precedence over liquidation shading. Column 5 is odruda,
    // which is compared with the liquidated label.
    case Qt::BackgroundRole:
        if (index.column() == m_sortColumn)
            return kSortColour;
        if (m_shade && row.at(5).toString() == vuzuda::reg::kLiquidatedLabel)
            return kLiquidationColour;
        return QColor(Qt::white);
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns().size())
        return columns().at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Does nothing when the setting is unchanged; otherwise it repaints only the backgrounds of every
// cell.
void RegisterModel::setShadeLiquidation(bool on) {
    if (m_shade == on)
        return;
    m_shade = on;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// Example: three clicks on column 4 sort ascending, then descending, then set the column to -1,
// which restores fetch order through m_order.
void RegisterModel::cycleSort(int column) {
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_sortOrder = Qt::AscendingOrder;
    } else if (m_sortOrder == Qt::AscendingOrder) {
        m_sortOrder = Qt::DescendingOrder;
    } else {
        m_sortColumn = -1;
    }
    applySort();
}

void RegisterModel::applySort() {
    // All rows must be present before sorting, otherwise rows fetched later would be appended out
    // of order.
    fetchAll();
    emit layoutAboutToBeChanged();
    QList<int> perm(m_rows.size());
    std::iota(perm.begin(), perm.end(), 0);
    if (m_sortColumn < 0) {
        // With no sort column, the fetch positions alone decide the order.
        std::sort(perm.begin(), perm.end(), [this](int a, int b) { return m_order.at(a) < m_order.at(b); });
    } else {
        const int c = m_sortColumn;
        const bool numeric = numericField(columns().at(c).field);
        const auto less = [&](int a, int b) {
            const QVariant& x = m_rows.at(a).at(c);
            const QVariant& y = m_rows.at(b).at(c);
            if (numeric)
                return vuzuda::printing::NumberSeries::toNumber(x.toString()) <
                       vuzuda::printing::NumberSeries::toNumber(y.toString());
            if (x.metaType().id() == QMetaType::QDateTime && y.metaType().id() == QMetaType::QDateTime)
                return x.toDateTime() < y.toDateTime();
            return QString::localeAwareCompare(x.toString(), y.toString()) < 0;
        };
        // stable_sort keeps rows that compare equal in their current order; descending swaps the
        // arguments instead of negating the comparison.
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            return m_sortOrder == Qt::AscendingOrder ? less(a, b) : less(b, a);
        });
    }
    QList<QVariantList> rows;
    QList<int> order;
    rows.reserve(perm.size());
    for (int p : perm) {
        rows.append(m_rows.at(p));
        order.append(m_order.at(p));
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // perm maps new position to old row, so indexOf on an old row gives its new position for each
    // persistent index.
    for (const QModelIndex& i : before)
        after.append(index(int(perm.indexOf(i.row())), i.column()));
    m_rows = std::move(rows);
    m_order = std::move(order);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

} // namespace vuzuda::ui::reg
