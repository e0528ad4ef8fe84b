#include "kitchen/KitchenHelper.h"

#include "catalog/DBDishes.h"
#include "core/DbTransaction.h"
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
    const std::optional<KitchenDisplayMessage> m = KitchenDisplayMessage::read(json, source, &error);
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
