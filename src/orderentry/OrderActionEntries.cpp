/*
 * Works out from plain values which entries the bar gets, their order, highlight and width,
 * without touching a widget. Search and quick are always present, camera depends on the business
 * type, delivery on the firm flag, and table on both.
 */
#include "orderentry/OrderActionEntries.h"

QList<OrderActionEntry> OrderActionEntries::entries(const QString &businessType, bool dorven, const QString &action)
{
    QList<OrderActionEntry> out;
    auto add = [&](OrderActionEntry::Kind kind, const QString &key, const QString &label) {
        OrderActionEntry e {kind, key, label};
        // The search entry has no key, so it is never the highlighted one.
        e.highlighted = !key.isEmpty() && key == action;
        // For type "1", dorven false and action "dinein" the shares are 23, 23, 31 and 23,
        // together 100. With a camera entry the sum differs, so only their proportions count.
        e.share = kind == OrderActionEntry::Camera ? CAMERA_SHARE : e.highlighted ? HIGHLIGHTED_SHARE : PLAIN_SHARE;
        out.append(e);
    };
    if (businessType == u"2" || businessType == u"4")
        add(OrderActionEntry::Camera, QString(), QString());
    add(OrderActionEntry::Search, QString(), QStringLiteral("txt_search"));
    if (!dorven)
        add(OrderActionEntry::Delivery, QStringLiteral("delivery"), QStringLiteral("delivery"));
    if ((businessType == u"1" || businessType == u"3") && !dorven)
        add(OrderActionEntry::Table, QStringLiteral("dinein"), QStringLiteral("table"));
    add(OrderActionEntry::Quick, QStringLiteral("takeaway"), QStringLiteral("quick"));
    return out;
}

QString OrderActionEntries::badgeText(int onlineCnt)
{
    return onlineCnt > 0 ? QString::number(onlineCnt) : QString();
}
