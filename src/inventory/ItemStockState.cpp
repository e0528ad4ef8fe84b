/*
 * Loads the stock list in a coroutine and turns the reply into items and display rows. Each load
 * takes a number, drops the old reply and signals; after the wait only the latest load may fill
 * the data and signal again.
 */
#include "inventory/ItemStockState.h"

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
    const int load = m_load.start();
    m_reply.reset();
    emit changed();
    // This object can be destroyed during the wait, so the pointer is tested before the member
    // m_load is read.
    QPointer<ItemStockState> self(this);
    const Json reply = co_await cuisineDishAPI::getInventoryItem();
    if (!self || !m_load.isLatest(load))
        co_return;
    fillData(reply);
    emit changed();
}

void ItemStockState::fillData(const Json &reply)
{
    // Anything but an array leaves items and rows untouched; a non-object is stored as an empty
    // object.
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
        // The row copies its texts before the item is moved away.
        rows.append({item->stockItemName, stockText(*item)});
        m_items.append(std::move(*item));
    }
    m_rows.setRows(std::move(rows));
}

ItemStockState::Body ItemStockState::body() const
{
    return LatestLoad::page(m_reply, m_items.isEmpty() ? Body::Empty : Body::List);
}

QString ItemStockState::stockText(const StockItemPojo &item)
{
    return item.actualStock + u' ' + item.purchasedUnitName;
}
