/*
 * Loads the dishes and keeps three views of them: the full list, the part that matches the search,
 * and the text rows built from that part. Each change of the shown list ends in showRows, so row n
 * of the model is dish n of shown() and a clicked row can be used as an index into it.
 */
#include "inventory/ItemRecipeConsumptionState.h"

#include "itemmaster/cuisineDishAPI.h"

#include <QDebug>
#include <QPointer>

ItemRecipeConsumptionState::ItemRecipeConsumptionState(QObject *parent)
    : QObject(parent)
{ }

void ItemRecipeConsumptionState::load()
{
    getData();
}

QCoro::Task<void> ItemRecipeConsumptionState::getData()
{
    // Numbers this read. If load is called again before the reply arrives, the older reply fails
    // the isLatest test and is thrown away.
    const int load = m_load.start();
    m_reply.reset();
    emit changed();
    QPointer<ItemRecipeConsumptionState> self(this);
    const Json reply = co_await cuisineDishAPI::getItems();
    // The pointer is tested first, since m_load is gone with the object.
    if (!self || !m_load.isLatest(load))
        co_return;
    fillData(reply);
    emit changed();
}

void ItemRecipeConsumptionState::fillData(const Json &reply)
{
    if (!reply.is_array()) {
        // A refusal keeps the dishes of the last list.
        m_reply = reply.is_object() ? reply : Json::object();
        return;
    }
    m_reply = Json::object();
    m_all.clear();
    for (const Json &element : reply) {
        // An element that cannot be read is logged and skipped, and the rest of the list is kept.
        QString error;
        std::optional<DishPojo> dish = DishPojo::fromJson(element, &error);
        if (!dish) {
            qWarning().noquote() << "recipe consumption: dish left out:" << error;
            continue;
        }
        m_all.append(std::make_shared<DishPojo>(std::move(*dish)));
    }
    m_shown = m_all;
    // A search typed before the reply still holds.
    if (!m_search.isEmpty())
        search(m_search);
    else
        showRows();
}

void ItemRecipeConsumptionState::search(const QString &text)
{
    m_search = text;
    m_shown.clear();
    for (const Dish &dish : std::as_const(m_all))
        if (matches(*dish, text))
            m_shown.append(dish);
    showRows();
    emit searched();
}

bool ItemRecipeConsumptionState::matches(const DishPojo &dish, const QString &text)
{
    if (text.isEmpty())
        return true;
    // An absent field counts as empty. A dish named "Cola" with barcode 5012 is found by "col" as
    // well as by "501".
    for (const OptText *field : {&dish.dishname, &dish.barcodeNo, &dish.prodctNo})
        if (field->value_or(QString()).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

void ItemRecipeConsumptionState::showRows()
{
    QList<InventoryRowsModel::Row> rows;
    rows.reserve(m_shown.size());
    for (const Dish &dish : std::as_const(m_shown))
        rows.append({dish->dishname.value_or(QString()), dish->purchasedUnitName.value_or(QString())});
    m_rows.setRows(std::move(rows));
}

ItemRecipeConsumptionState::Body ItemRecipeConsumptionState::body() const
{
    return LatestLoad::page(m_reply, Body::List);
}
