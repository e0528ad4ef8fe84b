#include "orders/LocalOrderPojo.h"

namespace {
QString textOf(const QVariantMap &row, const char *column)
{
    const QVariant v = row.value(QLatin1String(column));
    return v.isNull() ? QStringLiteral("null") : v.toString();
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
