#pragma once

#include "catalog/CatalogSql.h"
#include "checkout/DBPaymentType.h"
#include "dinein/DBTable.h"
#include "dinein/TablePojo.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QTest>

// Table orders, their lines, tables and payment types for the table-order tests.
namespace TableOrderFixtures {

// An order opened at a table by staff 3 of outlet 15.
inline OfflineOrder tableOrder(
    const QString &tableId = QStringLiteral("12"), const QString &orderNo = QStringLiteral("A-1"))
{
    return OfflineOrder {.restaurantid = QStringLiteral("15"),
        .runiqueid = QStringLiteral("u15"),
        .table_id = tableId,
        .userid = QStringLiteral("3"),
        .username = QStringLiteral("Asha"),
        .order_no = orderNo,
        .token_number = QStringLiteral("5"),
        .starttime = QStringLiteral("2026-12-15 09:30:00"),
        .otimestamp = QStringLiteral("1797240600000")};
}

// The new order's id; "" when it was not stored.
inline QString open(const OfflineOrder &o = tableOrder())
{
    const qint64 id = DBOfflineOrder::startOrder(o);
    return id > 0 ? QString::number(id) : QString();
}

// A column of a row as text; "NULL" for NULL and "<none>" when there is no such row.
inline QString column(const QString &id, const char *name, const char *table = DBOfflineOrder::TABLE)
{
    const QList<QVariantMap> rows = CatalogSql::select(
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(QLatin1String(name), QLatin1String(table)), {id});
    if (rows.isEmpty())
        return QStringLiteral("<none>");
    const QVariant v = rows.first().first();
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

// Writes "column=value" pairs ("column=NULL" for NULL) straight into the order's row.
inline void setColumns(const QString &id, const QStringList &pairs)
{
    for (const QString &pair : pairs) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        QVERIFY(
            CatalogSql::execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(DBOfflineOrder::TABLE, name),
                {value == QLatin1String("NULL") ? QVariant() : QVariant(value), id})
            == 1);
    }
}

inline void storeTable(const QString &id, const QString &name)
{
    TablePojo t;
    t.id = id;
    t.name = name;
    QVERIFY(DBTable::Exists(t));
}

// Table "T<id>" with the given status.
inline void addTable(const QString &id, const QString &status = DBTable::STATUS_INACTIVE)
{
    storeTable(id, QStringLiteral("T") + id);
    QVERIFY(CatalogSql::execute(
                QStringLiteral("UPDATE %1 SET table_status = ? WHERE id = ?").arg(DBTable::TABLE), {status, id})
        == 1);
}

inline void storePayType(const QString &id, const QString &name)
{
    PaymentMode m;
    m.id = id;
    m.type = name;
    QVERIFY(DBPaymentType::addType(m) > 0);
}

// One unit of a dish at 20, no taxes; the line id, "" when it was not stored.
inline QString addLine(const QString &orderId, const QString &status = QStringLiteral("0"))
{
    const DishOrderPojo line {.dishid = QStringLiteral("1"),
        .dishname = QStringLiteral("Tea"),
        .qty = QStringLiteral("1"),
        .priceperdish = QStringLiteral("20"),
        .price = QStringLiteral("20"),
        .status = QStringLiteral("0"),
        .prefid = QStringLiteral("0"),
        .price_without_tax = QStringLiteral("20"),
        .priceper_without_tax = QStringLiteral("20")};
    const qint64 id = DBOfflineOrderDetail::addOrderDetail(line, orderId);
    if (id <= 0
        || (status != QLatin1String("0") && !DBOfflineOrderDetail::updateItemStatus(status, QString::number(id))))
        return QString();
    return QString::number(id);
}

} // namespace TableOrderFixtures
