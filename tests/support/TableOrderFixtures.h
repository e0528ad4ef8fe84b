#pragma once

#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "orders/Waiter.h"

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

// The table row's column, NULL for an invalid value.
inline void setTableColumn(const QString &tableId, const char *name, const QVariant &value)
{
    QVERIFY(CatalogSql::execute(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(DBTable::TABLE, QLatin1String(name)),
                {value, tableId})
        == 1);
}

// The ids of the tables, in list order.
inline QStringList ids(const QList<TablePojo> &tables)
{
    QStringList out;
    for (const TablePojo &t : tables)
        out << t.id;
    return out;
}

// Makes the database refuse one kind of statement on a table (of the rows `when` names, when
// given), as a full disk would half-way.
inline void refuse(const QString &event, const char *table, const QString &when = QString())
{
    const QString only = when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when;
    QVERIFY(CatalogSql::execute(
                QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON %2%3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(event, QLatin1String(table), only))
        >= 0);
}

// A cashier of the staff list, as the start dialog offers them.
inline Waiter cashier(qint64 id, const QString &userName, const QString &fullName)
{
    Waiter w;
    w.id = id;
    w.userName = userName;
    w.fullName = fullName;
    w.role = QStringLiteral("Cashier");
    w.kdkShow = QStringLiteral("no");
    return w;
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

// The two halves of a tax held in the price, CGST and SGST, at that rate each and of that amount.
inline QList<TaxData> taxHalves(const QString &rate, const QString &amount)
{
    QList<TaxData> taxes;
    for (const char *name : {"CGST", "SGST"}) {
        TaxData t;
        t.id = t.text = QLatin1String(name);
        t.value = rate;
        t.taxAmount = QStringLiteral("1");
        t.taxValue = amount;
        taxes << t;
    }
    return taxes;
}

// The line's price and discount as stored (a NULL or "" discount too).
inline void setLinePrice(const QString &lineId, const QString &price, const QVariant &disamount)
{
    QVERIFY(CatalogSql::execute(
                QStringLiteral("UPDATE %1 SET price = ?, disamount = ? WHERE id = ?").arg(DBOfflineOrderDetail::TABLE),
                {price, disamount, lineId})
        == 1);
}

// The dishes of the handheld tests: Tea (1) and Coffee (2) of category 4.
inline void storeCatalog()
{
    QString error;
    QVERIFY2(DBDishes::addDishes(Json::array({{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "20"}},
                                     {{"dishid", 2}, {"cusineid", "4"}, {"dishname", "Coffee"}, {"price", "200"}}}),
                 &error),
        qPrintable(error));
}

// The floor of the handheld tests: tables 11, 12 and 13 free; table 14 running order "A-14"
// (staff 3), with table 15 merged into it.
struct Floor {
    QString mergedOrder; // the order at table 14
};

inline Floor storeFloor()
{
    storeCatalog();
    for (const QString id : {"11", "12", "13"})
        addTable(id);
    addTable("14", DBTable::STATUS_ACTIVE);
    addTable("15", DBTable::STATUS_ACTIVE);
    Floor f;
    if (!DBTable::mergeInto({"15"}, "14"))
        return f;
    f.mergedOrder = open(tableOrder("14", "A-14"));
    if (!f.mergedOrder.isEmpty())
        setColumns(f.mergedOrder, {"is_merged=yes"});
    return f;
}

// The posted form of the order that tst_outgoingtableorder stores (a cash payment at table 12
// with a cashier, a bill discount, a discounted line with VAT and a cancelled one), as the record
// and its lines define it.
inline constexpr const char *kRoundTripOrder = R"({
  "bill_amt_discount": "10.00",
  "discount": "{\"discount_amount\":\"10.00\",\"discount_per\":\"0\"}",
  "cust_address": "", "cust_email": "", "cust_name": "Mira", "cust_phone": "5550101", "cust_tax_id": "",
  "grand_total": "90.00",
  "order": [
    {"discount": "10", "dish_comment": null, "dishid": "1", "dishname": "Masala tea", "preferencesid": "0",
     "prenm": "", "price": "100.0", "price_per_dish": "50", "price_per_dish_without_tax": "47.62",
     "price_without_tax": "95.24", "quantity": "2",
     "taxes_data": [{"tax_id": "3", "tax_name": "VAT", "tax_per": "5", "tax_value": "4.76"}],
     "unit_id": "0", "weight": "", "preferences_data": [], "status": "0",
     "sale_price": "90.00", "sale_price_without_tax": "85.72"},
    {"discount": "0", "dish_comment": null, "dishid": "1", "dishname": "Tea", "preferencesid": "0",
     "prenm": null, "price": "20.0", "price_per_dish": "20", "price_per_dish_without_tax": "20",
     "price_without_tax": "20.0", "quantity": "1", "taxes_data": [], "unit_id": "0", "weight": "",
     "preferences_data": [], "status": "3", "sale_price": "20.0", "sale_price_without_tax": "20.0"}
  ],
  "order_comment": "window seat", "order_no": "A-1", "order_time": "2026-12-15 09:30:00",
  "end_time": "2026-12-15 10:00:00", "order_timestamp": "1797240600000", "order_type": "dinein",
  "pay_mode": "1", "pay_mode_text": "Cash", "rest_unique_id": "u15", "restaurant_id": "15",
  "cash": "100.00", "return_cash": "10.00",
  "taxes": [{"tax_name": "VAT", "tax_per": "5", "tax_value": "4.76"}],
  "is_split": "no", "total_split": "0", "split_data": [],
  "token": "5", "total_amt": "95.24", "user_id": "3", "order_status": "3",
  "orderid": "1", "tableid": "12", "no_of_people": "4", "driver_id": "8", "brand_id": "7",
  "platform_type": "tavikorn"
})";

} // namespace TableOrderFixtures
