/*
 * Copies the shared cart and offer lists into rows inside a model reset, so attached views drop
 * their old indexes and never see a half-filled list. Later changes to the shared lists show only
 * after another reload.
 */
#include "orderentry/CartListModel.h"

#include "core/AppConst.h"
#include "orderentry/OfferHelper.h"

CartListModel::CartListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void CartListModel::reload(const std::optional<DishOrderPojo> &couponItem)
{
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < AppConst::dishorederlist.size(); ++i) {
        const DishOrderPojo &line = AppConst::dishorederlist.at(i);
        // A line whose isnew is unset counts as new; only an explicit false makes it a sent line.
        m_rows.append({line.isnew.value_or(true) ? NewLine : SentLine, i, line});
    }
    // Extra rows count from 0 again: two offer lines get 0 and 1, and the coupon line then gets 2.
    int extra = 0;
    for (const DishOrderPojo &line : std::as_const(OfferHelper::offerItemList))
        m_rows.append({ExtraLine, extra++, line});
    if (couponItem)
        m_rows.append({ExtraLine, extra, *couponItem});
    endResetModel();
}

int CartListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CartListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.line.dishname.value_or(QString());
    case KindRole:
        return int(row.kind);
    case PositionRole:
        return row.position;
    default:
        return {};
    }
}
