/*
 * Serves prepared row texts to a view under the roles of OrderListModel, so the same delegate can
 * draw them. The rows are replaced as a whole through setRows().
 */
#include "history/OrderRowsModel.h"

#include "core/AppConst.h"

#include <QVariant>

int OrderRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OrderRowsModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, which row() answers with null.
    const Row *r = row(index.row());
    if (!r)
        return {};
    const OrderListModel::RowTexts &t = r->texts;
    switch (role) {
    case Qt::DisplayRole:
    case OrderListModel::TitleRole:
        return t.title;
    case OrderListModel::AmountRole:
        return t.amount;
    case OrderListModel::KindRole:
        return t.kind;
    case OrderListModel::CustomerRole:
        return t.customer;
    case OrderListModel::TimeRole:
        return t.time;
    case OrderListModel::CancelledRole:
        return t.cancelled;
    default:
        return {};
    }
}

void OrderRowsModel::setRows(QList<Row> rows)
{
    // The reset makes views drop their old indexes; pointers got from row() do not outlive it.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const OrderRowsModel::Row *OrderRowsModel::row(int at) const
{
    if (at < 0 || at >= m_rows.size())
        return nullptr;
    return &m_rows.at(at);
}

void OrderRowsModel::logLeftOut(const QString &what, const QString &why)
{
    AppConst::printLog(QVariant(what + QStringLiteral(": row left out: ") + why));
}
