#include "kitchen/KitchenHelper.h"

#include "catalog/DBDishes.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrder.h"

#include <QDebug>

KitchenHelper::KitchenHelper(WaiterService *server)
    : m_server(server)
{ }

bool KitchenHelper::addToDb(const QString &json, const QString &source)
{
    const std::optional<bool> storedNew = write(json, source);
    if (!storedNew)
        return false;
    if (*storedNew)
        sendKDSAlert();
    refreshKDS();
    return true;
}

std::optional<bool> KitchenHelper::write(const QString &json, const QString &source)
{
    QString error;
    return write(KitchenDisplayMessage::read(json, source, &error), source, error);
}

std::optional<bool> KitchenHelper::write(const Json &order, const QString &source)
{
    QString error;
    return write(KitchenDisplayMessage::read(order, source, &error), source, error);
}

std::optional<bool> KitchenHelper::write(
    const std::optional<KitchenDisplayMessage> &m, const QString &source, const QString &error)
{
    if (!m) {
        qWarning().noquote() << "kitchen display: refused an order from" << source << "-" << error;
        return std::nullopt;
    }
    DbTransaction tx;
    const std::optional<bool> storedNew = store(*m, source);
    if (!storedNew || !tx.commit()) {
        qWarning().noquote() << "kitchen display: an order from" << source << "could not be stored";
        return std::nullopt;
    }
    return storedNew;
}

std::optional<bool> KitchenHelper::store(const KitchenDisplayMessage &m, const QString &source)
{
    const std::optional<bool> storedNew = storeMessage(m, source);
    // A table order's message: no card of an ended table order stays beside what it stored.
    if (storedNew && source == KitchenDisplayMessage::TABLE_SOURCE && !dropEndedCards(false))
        return std::nullopt;
    return storedNew;
}

std::optional<bool> KitchenHelper::storeMessage(const KitchenDisplayMessage &m, const QString &source)
{
    if (m.endsOrder())
        return DBMultiKitchenOrder::deleteOrder(m.orderId, m.orderNo) ? std::optional(false) : std::nullopt;
    bool insert = true;
    if (m.action == KitchenDisplayMessage::Action::RemoveItem) {
        if (m.detailIds) {
            // Only the named lines go; the order stays as stored.
            if (!m.detailIds->isEmpty() && !DBMultiKitchenOrderDetail::deleteById(*m.detailIds))
                return std::nullopt;
            insert = false;
        } else if (!DBMultiKitchenOrder::deleteOrder(m.orderId, m.orderNo)) {
            return std::nullopt;
        }
    }
    // A delivery order comes again whenever its status moves: its new copy replaces the old.
    if (m.isDelivery() && !DBMultiKitchenOrder::deleteOrder(m.orderId, m.orderNo))
        return std::nullopt;
    if (!insert || m.lines.isEmpty())
        return false;
    OptText rowId;
    if (source == KitchenDisplayMessage::TABLE_SOURCE) {
        rowId = DBMultiKitchenOrder::isOrderExist(m.orderId, m.orderNo);
        if (rowId && !DBMultiKitchenOrder::updateServerStatus(*rowId))
            return std::nullopt;
    }
    const bool storedNew = !rowId;
    if (storedNew) {
        const qint64 id = DBMultiKitchenOrder::addOrder(m.record());
        if (id < 0)
            return std::nullopt;
        rowId = QString::number(id);
    }
    if (!storeLines(m, *rowId))
        return std::nullopt;
    return storedNew;
}

bool KitchenHelper::storeLines(const KitchenDisplayMessage &m, const QString &rowId)
{
    // The category of each new line's dish, all in one read.
    QStringList dishIds;
    for (const KitchenDisplayMessage::Line &line : m.lines)
        if (!line.changed && JsonText::filled(line.detail.dishid))
            dishIds << *line.detail.dishid;
    const QHash<QString, QString> categories = DBDishes::getCuisineIds(dishIds);
    for (const KitchenDisplayMessage::Line &line : m.lines) {
        if (line.changed) {
            if (!DBMultiKitchenOrderDetail::updateOrderDetail(line.detail))
                return false;
            continue;
        }
        OrderDetailPojo detail = line.detail;
        if (JsonText::filled(detail.dishid)) {
            // A known dish gives its category, none when its row names none.
            if (const auto category = categories.constFind(*detail.dishid); category != categories.cend())
                detail.cusineid = category->isEmpty() ? OptText() : OptText(*category);
        }
        if (DBMultiKitchenOrderDetail::addOrderDetail(detail, rowId) < 0)
            return false;
    }
    return true;
}

std::optional<bool> KitchenHelper::moveTable(const QString &orderId)
{
    const OfflineOrder order = DBOfflineOrder::getOrderData(orderId);
    if (!order.id)
        return std::nullopt;
    const int moved = DBMultiKitchenOrder::moveTable(orderId, order.table_id.value_or(QString()), order.tableLabel());
    if (moved < 0)
        return std::nullopt;
    return moved > 0;
}

namespace {

// The card a table order's lines are shown on, as the intake stores it.
KitchenOrderPojo kitchenCardOf(const OfflineOrder &order)
{
    KitchenOrderPojo k;
    k.orderId = order.id;
    k.orderNo = order.order_no.value_or(QString());
    k.token = order.token_number.value_or(QString());
    k.orderTime = order.starttime.value_or(QString());
    k.userName = order.username.value_or(QString());
    k.userId = order.userid.value_or(QString());
    k.tableId = order.table_id.value_or(QString());
    k.tableName = order.tableLabel();
    k.orderType = QString();
    k.custName = QString();
    return k;
}

} // namespace

std::optional<bool> KitchenHelper::mergeOrders(const QStringList &fromOrderIds, const QString &toOrderId)
{
    const OfflineOrder target = DBOfflineOrder::getOrderData(toOrderId);
    if (!target.id)
        return std::nullopt;
    QList<std::pair<QString, QString>> from;
    for (const QString &id : fromOrderIds) {
        const OfflineOrder merged = DBOfflineOrder::getOrderData(id);
        if (merged.id && *merged.id != toOrderId)
            from.append({id, merged.order_no.value_or(QString())});
    }
    const int changed = DBMultiKitchenOrder::mergeOrders(from, kitchenCardOf(target));
    if (changed < 0)
        return std::nullopt;
    return changed > 0;
}

std::optional<bool> KitchenHelper::moveLines(
    const QString &fromOrderId, const QString &toOrderId, const QList<DBMultiKitchenOrder::MovedLine> &lines)
{
    const OfflineOrder source = DBOfflineOrder::getOrderData(fromOrderId);
    const OfflineOrder target = DBOfflineOrder::getOrderData(toOrderId);
    if (!source.id || !target.id)
        return std::nullopt;
    const int changed = DBMultiKitchenOrder::moveLines(
        {fromOrderId, source.order_no.value_or(QString())}, lines, kitchenCardOf(target));
    if (changed < 0)
        return std::nullopt;
    return changed > 0;
}

std::optional<bool> KitchenHelper::dropEndedCards(bool goneToo)
{
    const int dropped
        = DBMultiKitchenOrder::dropEndedTableOrders(goneToo && !KeyConst::retriveVal(SettingKey::DineinView));
    if (dropped < 0)
        return std::nullopt;
    return dropped > 0;
}

bool KitchenHelper::serverRuns() const
{
    return m_server && m_server->running();
}

void KitchenHelper::refreshKDS() const
{
    if (serverRuns())
        m_server->refreshKDS();
}

void KitchenHelper::sendKDSAlert() const
{
    if (serverRuns())
        m_server->replyMsg(NEW_ORDER_ALERT);
}
