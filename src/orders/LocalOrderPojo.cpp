/*
 * Turns outbox rows into records of plain text and back into column maps for writing. A NULL
 * column is read as the text "null" and a null QString is written as that same text, so a missing
 * value has one form in both directions.
 */
#include "orders/LocalOrderPojo.h"

#include <QSqlQuery>

namespace {
QString outboxColumnText(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("null") : v.toString();
}

// A key missing from the map gives an invalid QVariant, which counts as null, so an absent column
// reads as "null" too.
QString textOf(const QVariantMap &row, const char *column)
{
    return outboxColumnText(row.value(QLatin1String(column)));
}

// Only a null QString becomes "null"; an empty one that is not null stays empty.
QString stored(const QString &field)
{
    return field.isNull() ? QStringLiteral("null") : field;
}
} // namespace

LocalOrderPojo LocalOrderPojo::fromMap(const QVariantMap &row)
{
    LocalOrderPojo p;
    p.id = textOf(row, "id");
    p.orderdata = textOf(row, "orderdata");
    p.issend = textOf(row, "issend");
    p.ordertime = textOf(row, "ordertime");
    p.user_id = textOf(row, "user_id");
    return p;
}

LocalOrderPojo LocalOrderPojo::fromRow(const QSqlQuery &q)
{
    LocalOrderPojo p;
    p.id = outboxColumnText(q.value(0));
    p.orderdata = outboxColumnText(q.value(1));
    p.issend = outboxColumnText(q.value(2));
    p.ordertime = outboxColumnText(q.value(3));
    p.user_id = outboxColumnText(q.value(4));
    return p;
}

QVariantMap LocalOrderPojo::toMap() const
{
    return {{QStringLiteral("orderdata"), stored(orderdata)}, {QStringLiteral("issend"), stored(issend)},
        {QStringLiteral("ordertime"), stored(ordertime)}, {QStringLiteral("user_id"), stored(user_id)}};
}

QVariantMap LocalOrderPojo::toStatusMap(const QString &status)
{
    return {{QStringLiteral("issend"), status}};
}

QVariantMap LocalOrderPojo::toOrderStatusMap(const QString &orderJson)
{
    return {{QStringLiteral("orderdata"), orderJson}};
}
