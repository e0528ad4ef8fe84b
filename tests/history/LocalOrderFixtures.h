/*
 * Builds takeaway and table orders and writes them into the terminal's own database for tests. An
 * order from counterOrder becomes text through textOf, and insertOutbox stores that text as a row
 * waiting to be sent; insertTableOrder and insertTable fill the table side directly. Everything
 * goes through DBCuisine::database(), so that database must be open with its tables created before
 * the first insert. The inserts return false when the statement fails, so a test should check
 * them.
 */
#pragma once

#include "OrderFixtures.h"
#include "catalog/DBCuisine.h"
#include "core/Json.h"
#include "orders/DBOrder.h"
#include "orders/SendOrderPojo.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Orders kept on the terminal, as checkout and the table finish leave them.
namespace LocalOrderFixtures {

// Starts from a paid order and overwrites the token, customer and status, so with no token given
// the display token is a null string.
inline SendOrderPojo counterOrder(const QString &orderNo, const QString &token = QString(), int lines = 2)
{
    SendOrderPojo p = OrderFixtures::paidOrder(lines, QStringLiteral("15"), orderNo);
    p.displayToken = token;
    p.custName = QStringLiteral("Asha");
    p.custPhone = QStringLiteral("98200");
    p.orderStatus = QStringLiteral("3");
    return p;
}

inline QString textOf(const SendOrderPojo &p)
{
    return JsonText::fromStd(p.toJson(true).dump());
}

// The text is stored as given, without parsing. The id is chosen by the caller and is what column
// later looks the row up by.
inline bool insertOutbox(int id, const QString &data, const QString &state = DBOrder::SEND_NO)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(
        "INSERT INTO tblorder(id, orderdata, issend, ordertime, user_id) VALUES(?, ?, ?, '2026-12-15 10:00:00', '3')");
    q.addBindValue(id);
    q.addBindValue(data);
    q.addBindValue(state);
    return q.exec();
}

// Table and column names cannot be bound as SQL values, so they are pasted into the text and must
// be literals from the test. A failed query, a missing row and a NULL value all come back as an
// empty string.
inline QString column(const char *table, const char *name, int id)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(QLatin1String(name), QLatin1String(table)));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// A table order; table "0" with a sitting label is an order of the other sittings.
inline bool insertTableOrder(int id, const QString &orderStatus, const QString &sendStatus,
    const QString &tableId = QStringLiteral("0"), const QString &sitting = QString(),
    const QString &brand = QStringLiteral("b15"))
{
    QSqlQuery q(DBCuisine::database());
    q.prepare("INSERT INTO tblofflineorderInfo(id, restaurantid, runiqueid, table_id, order_no, order_status, "
              "send_status, start_time, grand_total, total_amt, cust_name, cust_phone, extra2, brand_id) "
              "VALUES(?, '15', 'u15', ?, ?, ?, ?, '2026-12-15 09:00:00', '105.0', '100.0', 'Ravi', '', ?, ?)");
    // Values are bound in the order of the question marks, so a new column needs its place in both
    // lists. The order number derives from the id, for example T7 for id 7, and a null sitting is
    // stored as NULL rather than as empty text.
    for (const QVariant &v : QVariantList {id, tableId, QStringLiteral("T%1").arg(id), orderStatus, sendStatus,
             sitting.isNull() ? QVariant() : QVariant(sitting), brand})
        q.addBindValue(v);
    return q.exec();
}

// The id is bound as text, the form in which insertTableOrder takes its tableId, so table 3 is
// matched by "3".
inline bool insertTable(int id, const QString &name)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare("INSERT INTO tbltable(table_id, table_name) VALUES(?, ?)");
    q.addBindValue(QString::number(id));
    q.addBindValue(name);
    return q.exec();
}

} // namespace LocalOrderFixtures
