/*
 * Compares its own copies of the orders with the state's, by order id, and reports the differences
 * as removed, moved, inserted and changed rows. sync() runs at construction and at the state's
 * `changed`, and its steps depend on their order: drop the rows gone, settle the wanted places
 * from the top, cut what is left over, then look at the selection. Minutes and selection also have
 * signals of their own, which report one role.
 */
#include "online/OnlineOrderListModel.h"

#include "online/OnlineOrderListScreenState.h"

#include <QSet>

namespace {

QString onlineModelIdOf(const Order_DetailPojo &o)
{
    // Orders without an id share the empty text, so they count as the same order in a search by
    // id.
    return o.order_id.value_or(QString());
}

// The card's minutes are no field of the order's JSON, yet a card shows them.
bool onlineModelSame(const Order_DetailPojo &a, const Order_DetailPojo &b)
{
    return a.prepTime == b.prepTime && a.toJson() == b.toJson();
}

} // namespace

OnlineOrderListModel::OnlineOrderListModel(OnlineOrderListScreenState &state, QObject *parent)
    : QAbstractListModel(parent)
    , m_state(state)
{
    connect(&state, &OnlineOrderListScreenState::changed, this, &OnlineOrderListModel::sync);
    connect(&state, &OnlineOrderListScreenState::prepTimeChanged, this, &OnlineOrderListModel::prepTimeChanged);
    connect(&state, &OnlineOrderListScreenState::selectionChanged, this, &OnlineOrderListModel::selectionChanged);
    sync();
    m_selected = state.selected();
}

int OnlineOrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OnlineOrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Order_DetailPojo &o = m_rows.at(index.row());
    switch (role) {
    case OrderRole:
        return QVariant::fromValue(o);
    case OrderIdRole:
    case Qt::DisplayRole:
        return onlineModelIdOf(o);
    case PrepTimeRole:
        return m_state.prepTime(onlineModelIdOf(o));
    case SelectedRole:
        return m_selected && *m_selected == onlineModelIdOf(o);
    default:
        return {};
    }
}

QHash<int, QByteArray> OnlineOrderListModel::roleNames() const
{
    return {{OrderRole, "order"}, {OrderIdRole, "orderId"}, {PrepTimeRole, "prepTime"}, {SelectedRole, "selected"}};
}

int OnlineOrderListModel::rowOf(const QString &orderId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (onlineModelIdOf(m_rows[i]) == orderId)
            return i;
    return -1;
}

void OnlineOrderListModel::sync()
{
    const QList<Order_DetailPojo> &wanted = m_state.orders();
    QSet<QString> wantedIds;
    for (const Order_DetailPojo &o : wanted)
        wantedIds.insert(onlineModelIdOf(o));
    // The rows gone first, from the end so the rows before keep their places.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (wantedIds.contains(onlineModelIdOf(m_rows[i])))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // After pass i, rows 0 to i match the wanted list. Rows A B C D with C A E wanted: B and D are
    // already gone, leaving A C; pass 0 moves C up, pass 1 finds A in place, pass 2 inserts E.
    for (int i = 0; i < wanted.size(); ++i) {
        const QString id = onlineModelIdOf(wanted[i]);
        if (i < m_rows.size() && onlineModelIdOf(m_rows[i]) == id) {
            // A changed order is one changed row; its minutes live in the state and go with it.
            if (!onlineModelSame(m_rows[i], wanted[i])) {
                m_rows[i] = wanted[i];
                emit dataChanged(index(i), index(i), {OrderRole, PrepTimeRole});
            }
            continue;
        }
        int from = -1;
        // The search starts below row i, because the rows above are settled. A find is therefore
        // an upward move, for which the target row given to beginMoveRows() is also the final row.
        for (int j = i + 1; j < m_rows.size(); ++j)
            if (onlineModelIdOf(m_rows[j]) == id) {
                from = j;
                break;
            }
        if (from >= 0) {
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            if (!onlineModelSame(m_rows[i], wanted[i])) {
                m_rows[i] = wanted[i];
                emit dataChanged(index(i), index(i), {OrderRole, PrepTimeRole});
            }
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, wanted[i]);
            endInsertRows();
        }
    }
    // Twins of an order the service sent once.
    if (m_rows.size() > wanted.size()) {
        // Rows A A B with A B wanted end as A B A after the walk, so the twin is at the tail and
        // is cut there.
        beginRemoveRows({}, int(wanted.size()), int(m_rows.size()) - 1);
        m_rows.resize(wanted.size());
        endRemoveRows();
    }
    // The selection follows the rows: a reload may have taken the chosen order away.
    selectionChanged();
}

void OnlineOrderListModel::prepTimeChanged(const QString &orderId)
{
    const int row = rowOf(orderId);
    if (row < 0)
        return;
    // The row's copy takes the new minutes too, since sync() compares them. With 20 left in the
    // row and 25 in the state, the next reload would report the whole order as changed and its
    // card would be built again.
    for (const Order_DetailPojo &o : m_state.orders())
        if (onlineModelIdOf(o) == orderId)
            m_rows[row].prepTime = o.prepTime;
    emit dataChanged(index(row), index(row), {PrepTimeRole});
}

void OnlineOrderListModel::selectionChanged()
{
    const std::optional<QString> now = m_state.selected();
    // Makes the call from sync() silent when the selection stayed the same.
    if (now == m_selected)
        return;
    const std::optional<QString> was = m_selected;
    // Set before the signals, because data() reads it when a view asks for the role again.
    m_selected = now;
    for (const std::optional<QString> &id : {was, now}) {
        // No selection, or an order no longer among the rows, gives -1 and is passed over. Going
        // from order 17 to none reports the row of 17 alone.
        const int row = id ? rowOf(*id) : -1;
        if (row >= 0)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
}
