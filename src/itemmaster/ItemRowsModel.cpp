/*
 * Presents a JSON array of item records as a flat list, with data() reaching each record through
 * the bounds check of item().
 */
#include "itemmaster/ItemRowsModel.h"

ItemRowsModel::ItemRowsModel(std::function<QString()> currency, QObject *parent)
    : QAbstractListModel(parent)
    , m_currency(std::move(currency))
{ }

int ItemRowsModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ItemRowsModel::data(const QModelIndex &index, int role) const
{
    const Json *record = item(index.row());
    if (!record || !index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return JsonText::get(*record, "dishname", QString());
    if (role == PriceRole)
        return priceText(*record, m_currency ? m_currency() : QString());
    return {};
}

void ItemRowsModel::setItems(Json items)
{
    beginResetModel();
    // Anything but an array becomes an empty list, so rowCount() and item() can rely on m_items
    // being an array.
    m_items = items.is_array() ? std::move(items) : Json::array();
    endResetModel();
}

const Json *ItemRowsModel::item(int row) const
{
    if (row < 0 || row >= int(m_items.size()))
        return nullptr;
    return &m_items[size_t(row)];
}

QString ItemRowsModel::priceText(const Json &item, const QString &currency)
{
    return currency + JsonText::get(item, "price", QString());
}
