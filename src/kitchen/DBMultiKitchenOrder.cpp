#include "kitchen/DBMultiKitchenOrder.h"

#include "catalog/CatalogSql.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QStringList>

namespace {

// A statement on the two tables: "{orders}" is the order table, "{lines}" the line table.
QString kdsOrderSql(const char *text)
{
    return QString::fromLatin1(text)
        .replace(QLatin1String("{orders}"), QLatin1String(DBMultiKitchenOrder::TABLE))
        .replace(QLatin1String("{lines}"), QLatin1String(DBMultiKitchenOrderDetail::TABLE));
}

bool kdsOrderWrite(const char *sql, const QVariantList &values)
{
    return CatalogSql::execute(kdsOrderSql(sql), values, true) >= 0;
}

// Statements that must stand or fall together.
bool kdsOrderWrites(std::initializer_list<std::pair<const char *, QVariantList>> writes)
{
    DbTransaction tx;
    for (const auto &[sql, values] : writes)
        if (!kdsOrderWrite(sql, values))
            return false;
    return tx.commit();
}

} // namespace

qint64 DBMultiKitchenOrder::addOrder(const KitchenOrderPojo &order)
{
    QVariantMap row = JsonText::toVariant(
        order.toMap(KeyConst::retriveString(SettingKey::RestId), KeyConst::retriveString(SettingKey::RestUniqId)))
                          .toMap();
    row.insert(QStringLiteral("created_at"), DBMultiKitchenOrderDetail::storedAt(Platform::clock().now()));
    return CatalogSql::insert(TABLE, row);
}

OptText DBMultiKitchenOrder::isOrderExist(const QString &orderId, const QString &orderNo)
{
    const QVariant id = CatalogSql::scalar(
        kdsOrderSql("SELECT id FROM {orders} WHERE order_id = ? AND order_no = ? ORDER BY id LIMIT 1"),
        {orderId, orderNo}, true);
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toString();
}

bool DBMultiKitchenOrder::deleteOrder(const QString &orderId, const QString &orderNo)
{
    // Every copy goes: sources other than table orders store the same order again on each send.
    return kdsOrderWrites({
        {"DELETE FROM {lines} WHERE order_id IN "
         "(SELECT CAST(id AS TEXT) FROM {orders} WHERE order_id = ? AND order_no = ?)",
            {orderId, orderNo}},
        {"DELETE FROM {orders} WHERE order_id = ? AND order_no = ?", {orderId, orderNo}},
    });
}

bool DBMultiKitchenOrder::updateServerStatus(const QString &rowId)
{
    return kdsOrderWrite("UPDATE {orders} SET status = ? WHERE id = ?", {NOT_SERVED, rowId});
}

bool DBMultiKitchenOrder::serverItem(const QString &rowId)
{
    return kdsOrderWrites({
        {"UPDATE {lines} SET status = ? WHERE order_id = ?", {DBMultiKitchenOrderDetail::STATUS_SERVED, rowId}},
        {"UPDATE {orders} SET status = ? WHERE id = ?", {SERVED, rowId}},
    });
}

bool DBMultiKitchenOrder::serverItemList(const QString &lineIds, const QString &rowId)
{
    DbTransaction tx;
    if (!updateOrderItemStatus(lineIds, DBMultiKitchenOrderDetail::STATUS_SERVED))
        return false;
    const int left = DBMultiKitchenOrderDetail::notServerItemCnt(rowId);
    if (left < 0)
        return false;
    if (left == 0 && !kdsOrderWrite("UPDATE {orders} SET status = ? WHERE id = ?", {SERVED, rowId}))
        return false;
    return tx.commit();
}

bool DBMultiKitchenOrder::updateOrderItemStatus(const QString &lineIds, const QString &status)
{
    const QStringList ids = CatalogSql::splitIds(lineIds);
    if (ids.isEmpty())
        return true;
    const QString sql
        = kdsOrderSql("UPDATE {lines} SET status = ? WHERE id IN (%1)").arg(CatalogSql::placeholders(ids.size()));
    return CatalogSql::execute(sql, QVariantList {status} + CatalogSql::values(ids)) >= 0;
}

bool DBMultiKitchenOrder::serverAllItem()
{
    return kdsOrderWrites({
        {"UPDATE {lines} SET status = ?", {DBMultiKitchenOrderDetail::STATUS_SERVED}},
        {"UPDATE {orders} SET status = ?", {SERVED}},
    });
}

bool DBMultiKitchenOrder::deleteAll()
{
    return kdsOrderWrites({
        {"DELETE FROM {lines}", {}},
        {"DELETE FROM {orders}", {}},
    });
}

int DBMultiKitchenOrder::moveTable(const QString &orderId, const QString &tableId, const QString &tableName)
{
    return CatalogSql::execute(kdsOrderSql("UPDATE {orders} SET table_id = ?, table_nm = ? WHERE order_id = ?"),
        {tableId, tableName, orderId});
}
