#include "kitchen/DBMultiKitchenOrder.h"

#include "catalog/CatalogSql.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "orders/DBOfflineOrder.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QStringList>

namespace {

// A statement on the two tables: "{orders}" is the order table, "{lines}" the line table.
QString kdsOrderSql(QString text)
{
    return text.replace(QLatin1String("{orders}"), QLatin1String(DBMultiKitchenOrder::TABLE))
        .replace(QLatin1String("{lines}"), QLatin1String(DBMultiKitchenOrderDetail::TABLE));
}

QString kdsOrderSql(const char *text)
{
    return kdsOrderSql(QString::fromLatin1(text));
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

namespace {

// The card rows of a source order, by id.
QStringList kdsCardRows(const std::pair<QString, QString> &order)
{
    QStringList rows;
    for (const QVariantMap &row :
        CatalogSql::select(kdsOrderSql("SELECT id FROM {orders} WHERE order_id = ? AND order_no = ? ORDER BY id"),
            {order.first, order.second}, true))
        rows << row.value(QStringLiteral("id")).toString();
    return rows;
}

// The card has work again when a line of it is not served.
bool kdsWorkAgain(const QString &rowId)
{
    return kdsOrderWrite("UPDATE {orders} SET status = ? WHERE id = ? AND EXISTS "
                         "(SELECT 1 FROM {lines} WHERE order_id = ? AND COALESCE(status, '') != ?)",
        {DBMultiKitchenOrder::NOT_SERVED, rowId, rowId, DBMultiKitchenOrderDetail::STATUS_SERVED});
}

// The target's card, stored from the record when it has none; none when the write failed.
OptText kdsTargetCard(const KitchenOrderPojo &target)
{
    if (const OptText row
        = DBMultiKitchenOrder::isOrderExist(target.orderId.value_or(QString()), target.orderNo.value_or(QString())))
        return row;
    const qint64 id = DBMultiKitchenOrder::addOrder(target);
    return id < 0 ? OptText() : OptText(QString::number(id));
}

} // namespace

int DBMultiKitchenOrder::mergeOrders(const QList<std::pair<QString, QString>> &from, const KitchenOrderPojo &target)
{
    DbTransaction tx;
    QStringList rows;
    for (const auto &order : from)
        rows << kdsCardRows(order);
    if (rows.isEmpty())
        return tx.commit() ? 0 : -1;
    const int changed = int(rows.size());
    OptText keep = isOrderExist(target.orderId.value_or(QString()), target.orderNo.value_or(QString()));
    if (!keep) {
        keep = rows.takeFirst();
        if (!kdsOrderWrite("UPDATE {orders} SET order_id = ?, order_no = ?, token_number = ?, table_id = ?, "
                           "table_nm = ? WHERE id = ?",
                {target.orderId.value_or(QString()), target.orderNo.value_or(QString()),
                    target.token.value_or(QString()), target.tableId.value_or(QString()),
                    target.tableName.value_or(QString()), *keep}))
            return -1;
    }
    for (const QString &row : std::as_const(rows))
        if (!kdsOrderWrite("UPDATE {lines} SET order_id = ? WHERE order_id = ?", {*keep, row})
            || !kdsOrderWrite("DELETE FROM {orders} WHERE id = ?", {row}))
            return -1;
    if (!kdsWorkAgain(*keep) || !tx.commit())
        return -1;
    return changed;
}

int DBMultiKitchenOrder::moveLines(
    const std::pair<QString, QString> &from, const QList<MovedLine> &lines, const KitchenOrderPojo &target)
{
    DbTransaction tx;
    const QStringList rows = kdsCardRows(from);
    if (rows.isEmpty() || lines.isEmpty())
        return tx.commit() ? 0 : -1;
    const QString inRows = CatalogSql::placeholders(rows.size());
    const OptText card = kdsTargetCard(target);
    if (!card)
        return -1;
    int changed = 0;
    for (const MovedLine &l : lines) {
        const QVariantList where = QVariantList {l.detailId} + CatalogSql::values(rows);
        if (l.partId.isEmpty()) {
            const int n = CatalogSql::execute(
                kdsOrderSql("UPDATE {lines} SET order_id = ? WHERE detail_id = ? AND order_id IN (") + inRows + u')',
                QVariantList {*card} + where, true);
            if (n < 0)
                return -1;
            changed += n;
            continue;
        }
        // The part: a copy of the kitchen line on the target's card, under its own line id.
        const int n
            = CatalogSql::execute(kdsOrderSql("INSERT INTO {lines} (order_id, dish_id, dnm, qty, status, unit_nm, "
                                              "weight, cuisine_id, detail_id, prenm, dishcmt, created_at) "
                                              "SELECT ?, dish_id, dnm, ?, status, unit_nm, weight, cuisine_id, "
                                              "?, prenm, dishcmt, created_at FROM {lines} WHERE detail_id = ? "
                                              "AND order_id IN (")
                    + inRows + u')',
                QVariantList {*card, l.partQty, l.partId} + where, true);
        if (n < 0
            || CatalogSql::execute(
                   kdsOrderSql("UPDATE {lines} SET qty = ? WHERE detail_id = ? AND order_id IN (") + inRows + u')',
                   QVariantList {l.restQty} + where, true)
                < 0)
            return -1;
        changed += n;
    }
    for (const QString &row : rows)
        if (!kdsOrderWrite("DELETE FROM {orders} WHERE id = ? AND NOT EXISTS "
                           "(SELECT 1 FROM {lines} WHERE order_id = ?)",
                {row, row}))
            return -1;
    if (!kdsWorkAgain(*card))
        return -1;
    // A card stored for the move that got no line is none.
    if (changed == 0
        && !kdsOrderWrite("DELETE FROM {orders} WHERE id = ? AND NOT EXISTS (SELECT 1 FROM {lines} WHERE order_id = ?)",
            {*card, *card}))
        return -1;
    return tx.commit() ? changed : -1;
}

int DBMultiKitchenOrder::dropEndedTableOrders(bool unheldToo)
{
    // A card of a table order: the intake stored a table id with it. Its order is found by id and
    // number; the number keeps a card of an order id used again apart.
    const QString tableCard = QStringLiteral("COALESCE(k.table_id, '') != ''");
    const QString held
        = QStringLiteral("SELECT 1 FROM %1 o WHERE o.id = CAST(k.order_id AS INTEGER) AND o.order_no = k.order_no")
              .arg(QLatin1String(DBOfflineOrder::TABLE));
    QString ended = QStringLiteral("EXISTS (") + held + QStringLiteral(" AND o.order_status != ?)");
    QVariantList values {DBOfflineOrder::STATUS_RUNNING};
    if (unheldToo)
        ended = u'(' + ended + QStringLiteral(" OR NOT EXISTS (") + held + QStringLiteral("))");
    const QString cards
        = QStringLiteral("SELECT k.id FROM {orders} k WHERE ") + tableCard + QStringLiteral(" AND ") + ended;
    DbTransaction tx;
    const QStringList rows = [&] {
        QStringList ids;
        for (const QVariantMap &row : CatalogSql::select(kdsOrderSql(cards), values, true))
            ids << row.value(QStringLiteral("id")).toString();
        return ids;
    }();
    if (rows.isEmpty())
        return tx.commit() ? 0 : -1;
    const QString in = CatalogSql::placeholders(rows.size());
    if (CatalogSql::execute(
            kdsOrderSql("DELETE FROM {lines} WHERE order_id IN (") + in + u')', CatalogSql::values(rows), true)
            < 0
        || CatalogSql::execute(
               kdsOrderSql("DELETE FROM {orders} WHERE id IN (") + in + u')', CatalogSql::values(rows), true)
            < 0
        || !tx.commit())
        return -1;
    return int(rows.size());
}

int DBMultiKitchenOrder::moveTable(const QString &orderId, const QString &tableId, const QString &tableName)
{
    return CatalogSql::execute(kdsOrderSql("UPDATE {orders} SET table_id = ?, table_nm = ? WHERE order_id = ?"),
        {tableId, tableName, orderId});
}
