#include "inventory/POModels.h"

#include "core/PrintFormat.h"

void POListModel::setOrders(QList<POPojo> orders)
{
    beginResetModel();
    m_orders = std::move(orders);
    endResetModel();
}

const POPojo *POListModel::order(int row) const
{
    return row >= 0 && row < m_orders.size() ? &m_orders.at(row) : nullptr;
}

int POListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_orders.size());
}

QVariant POListModel::data(const QModelIndex &index, int role) const
{
    const POPojo *o = index.isValid() ? order(index.row()) : nullptr;
    if (!o)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QStringList {o->purchaseOrderNo.value_or(QString()), o->dateTime.value_or(QString()),
            o->status.value_or(QString())}
            .join(u' ');
    case NumberRole:
        return o->purchaseOrderNo.value_or(QString());
    case DateRole:
        return o->dateTime.value_or(QString());
    case StatusRole:
        return o->status.value_or(QString());
    case IdRole:
        return o->id;
    default:
        return {};
    }
}

void POLinesModel::setLines(QList<PurchaseDetails> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int POLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant POLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const PurchaseDetails &l = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QStringList {l.itemName.value_or(QString()), l.orderQty, PrintFormat::setFormat(l.price),
            PrintFormat::setFormat(l.total)}
            .join(u' ');
    case NameRole:
        return l.itemName.value_or(QString());
    case QtyRole:
        return l.orderQty;
    case PriceRole:
        return PrintFormat::setFormat(l.price);
    case TotalRole:
        return PrintFormat::setFormat(l.total);
    default:
        return {};
    }
}
