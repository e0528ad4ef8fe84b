#include "orders/LocalOrderPojo.h"

namespace {
QString textOf(const QVariantMap &row, const char *column)
{
    const QVariant v = row.value(QLatin1String(column));
    return v.isNull() ? QStringLiteral("null") : v.toString();
}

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
