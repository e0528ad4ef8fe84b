#include "kitchen/KDSOrderCard.h"

#include "core/AppLocalizations.h"

#include <QStringList>

namespace {

QString kdsOrderText(const OptText &value)
{
    return value.value_or(QString());
}

} // namespace

namespace KDSOrderCard {

bool shown(const KitchenOrderPojo &order, const QString &searchTxt)
{
    if (!searchTxt.isEmpty() && !kdsOrderText(order.token).contains(searchTxt, Qt::CaseSensitive))
        return false;
    return !order.lines.isEmpty();
}

QString placeText(const KitchenOrderPojo &order)
{
    const QString table = kdsOrderText(order.tableName);
    if (!table.isEmpty())
        return tr_("table") + QStringLiteral(": ") + table;
    const QString sitting = kdsOrderText(order.sitting);
    if (!sitting.isEmpty())
        return sitting;
    const QString type = kdsOrderText(order.orderType);
    if (type == QLatin1String("delivery") || type == QLatin1String("customer_app"))
        return AppLocalizations::of().translate(type);
    const QString payMode = kdsOrderText(order.paymentMode);
    if ((type == QLatin1String("urban_piper") || type == QLatin1String("werafood")) && !payMode.isEmpty())
        return payMode;
    if (type == QLatin1String("barcode_payment"))
        return {};
    return type;
}

QString lineTitle(const OrderDetailPojo &line)
{
    QString name = kdsOrderText(line.dishname);
    const QString weight = kdsOrderText(line.weight), unit = kdsOrderText(line.unit_name);
    if (!weight.isEmpty() && !unit.isEmpty())
        name += QLatin1Char('\t') + weight + unit;
    return kdsOrderText(line.quantity) + QStringLiteral(" x ") + name;
}

QString modifierText(const OrderDetailPojo &line)
{
    if (line.preflag != QStringLiteral("true"))
        return {};
    if (line.preferences_json && !line.preferences_json->isEmpty()) {
        QStringList rows;
        for (const VarPojo &v : *line.preferences_json)
            rows << kdsOrderText(v.quantity) + QStringLiteral(" X ") + kdsOrderText(v.name);
        return rows.join(QLatin1Char('\n'));
    }
    return kdsOrderText(line.pref);
}

KDSCard::Card card(const KitchenOrderPojo &order, const QDateTime &now, bool withActions)
{
    KDSCard::Card c;
    const QString time = kdsOrderText(order.orderTime);
    c.age = KDSCard::ageOf(time, now);
    c.token = tr_("txt_token") + QStringLiteral(": ") + kdsOrderText(order.token);
    c.place = placeText(order);
    c.time = KDSCard::timeOf(time, kdsOrderText(order.userName), now);
    c.customer = kdsOrderText(order.custName).trimmed();
    const QString button = withActions ? QStringLiteral("btn_served") : QString();
    for (const OrderDetailPojo &l : order.lines)
        c.lines << KDSCard::Line {lineTitle(l), modifierText(l), kdsOrderText(l.comment), button};
    if (withActions)
        c.orderButton = QStringLiteral("btn_all_served");
    return c;
}

} // namespace KDSOrderCard
