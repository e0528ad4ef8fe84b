#include "inventory/ItemStockState.h"

#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QDebug>
#include <QPointer>

ItemStockState::ItemStockState(QObject *parent)
    : QObject(parent)
{ }

void ItemStockState::load()
{
    getData();
}

QCoro::Task<void> ItemStockState::getData()
{
    const int generation = ++m_generation;
    m_reply.reset();
    emit changed();
    QPointer<ItemStockState> self(this);
    const Json reply = co_await cuisineDishAPI::getInventoryItem();
    if (!self || generation != m_generation)
        co_return;
    fillData(reply);
    emit changed();
}

void ItemStockState::fillData(const Json &reply)
{
    if (!reply.is_array()) {
        m_reply = reply.is_object() ? reply : Json::object();
        return;
    }
    m_reply = Json {{"success", 1}};
    // A retry reads the whole list again: each item shows once.
    m_items.clear();
    QList<InventoryRowsModel::Row> rows;
    for (const Json &element : reply) {
        QString error;
        std::optional<StockItemPojo> item = StockItemPojo::fromJson(element, &error);
        if (!item) {
            qWarning().noquote() << "item stock: row left out:" << error;
            continue;
        }
        rows.append({item->stockItemName, stockText(*item)});
        m_items.append(std::move(*item));
    }
    m_rows.setRows(std::move(rows));
}

ItemStockState::Body ItemStockState::body() const
{
    if (!m_reply)
        return Body::Busy;
    if (api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (api_service::isFailure(*m_reply))
        return Body::Failed;
    return m_items.isEmpty() ? Body::Empty : Body::List;
}

QString ItemStockState::stockText(const StockItemPojo &item)
{
    return item.actualStock + u' ' + item.purchasedUnitName;
}
