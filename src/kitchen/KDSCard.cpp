#include "kitchen/KDSCard.h"

#include "core/AppLocalizations.h"
#include "core/RelativeTime.h"
#include "core/SettingKeys.h"

namespace {

const QString kdsOrderTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString kdsText(const Json &map, const char *key)
{
    return JsonText::get(map, key, QString(), true);
}

std::optional<QDateTime> kdsOrderTime(const QString &text)
{
    const QDateTime at = QDateTime::fromString(text, kdsOrderTimeFormat);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

bool kdsOpen(const QString &status)
{
    return status == QLatin1String("1") || status == QLatin1String("4");
}

} // namespace

namespace KDSCard {

const Json &items(const Json &order)
{
    static const Json none = Json::array();
    if (!order.is_object())
        return none;
    const auto it = order.find("items");
    return it != order.end() && it->is_array() ? *it : none;
}

bool shown(const Json &order, const QString &searchTxt)
{
    if (!searchTxt.isEmpty() && !kdsText(order, "token_number").contains(searchTxt, Qt::CaseSensitive))
        return false;
    return !items(order).empty();
}

Age age(const Json &order, const QDateTime &now)
{
    return ageOf(kdsText(order, "order_time"), now);
}

Age ageOf(const QString &orderTime, const QDateTime &now)
{
    const std::optional<QDateTime> at = kdsOrderTime(orderTime);
    if (!at)
        return Age::Fresh;
    const qint64 ms = at->msecsTo(now);
    if (ms <= FRESH_MS)
        return Age::Fresh;
    return ms <= LATE_MS ? Age::Older : Age::Late;
}

QString tokenText(const Json &order)
{
    return tr_("txt_token") + QStringLiteral(": ") + kdsText(order, "token_number");
}

QString placeText(const Json &order)
{
    const QString name = kdsText(order, "table_nm");
    const QString tableId = kdsText(order, "table_id");
    if (!name.isEmpty() && !tableId.isEmpty() && tableId != QLatin1String("0"))
        return tr_("table") + QStringLiteral(": ") + name;
    if (!name.isEmpty() && tableId == QLatin1String("0"))
        return name;
    const QString type = kdsText(order, "order_type");
    if (type == QLatin1String("delivery") || type == QLatin1String("customer_app"))
        return AppLocalizations::of().translate(type);
    if (type == QLatin1String("barcode_payment"))
        return {};
    return type;
}

QString timeText(const Json &order, const QDateTime &now)
{
    return timeOf(kdsText(order, "order_time"), kdsText(order, "user_name"), now);
}

QString timeOf(const QString &orderTime, const QString &staff, const QDateTime &now)
{
    QString out;
    if (kdsOrderTime(orderTime))
        out = RelativeTime::ago(orderTime, now) + QStringLiteral(", ");
    return out + staff;
}

QString customerText(const Json &order)
{
    return kdsText(order, "cust_name").trimmed();
}

QString effectiveStatus(const Json &line, const QString &viewType)
{
    const QString status = kdsText(line, "status");
    if (viewType == KitchenView::ServeView
        && (status == QLatin1String("0") || status == QLatin1String("1") || status == QLatin1String("4")))
        return QStringLiteral("1");
    return status;
}

QString lineButton(const Json &line, const QString &viewType)
{
    const QString status = effectiveStatus(line, viewType);
    if (status == QLatin1String("0"))
        return QStringLiteral("accept");
    if (kdsOpen(status))
        return QStringLiteral("btn_served");
    return {};
}

QString orderButton(const Json &order, const QString &viewType)
{
    bool fresh = false, open = false;
    for (const Json &l : items(order)) {
        const QString status = kdsText(l, "status");
        fresh = fresh || status == QLatin1String("0");
        open = open || kdsOpen(status);
    }
    if (viewType == KitchenView::ServeView) {
        open = open || fresh;
        fresh = false;
    }
    if (fresh)
        return QStringLiteral("btn_all_accept");
    return open ? QStringLiteral("btn_all_served") : QString();
}

Line line(const Json &l, const QString &viewType)
{
    return {kdsText(l, "qty") + QStringLiteral(" x ") + kdsText(l, "dnm"), kdsText(l, "prenm"), kdsText(l, "dishcmt"),
        lineButton(l, viewType)};
}

Card card(const Json &order, const QString &viewType, const QDateTime &now)
{
    Card c;
    c.age = age(order, now);
    c.token = tokenText(order);
    c.place = placeText(order);
    c.time = timeText(order, now);
    c.customer = customerText(order);
    for (const Json &l : items(order))
        c.lines << line(l, viewType);
    c.orderButton = orderButton(order, viewType);
    return c;
}

} // namespace KDSCard
