#include "kitchen/KDSOrder.h"

#include "kitchen/KDSOrderCard.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

// The board keeps maps: each stands for an order by its place in the list, its "items" for the
// order's lines by theirs, so the buttons hand back the records themselves.
KDSOrder::KDSOrder(QWidget *parent)
    : KDSLocalOrder(parent)
{
    setObjectName(QStringLiteral("kdsOrderGrid"));
}

void KDSOrder::setOrders(
    const QList<KitchenOrderPojo> &orders, const QString &searchTxt, AllServClick allServClick, ServClick servClick)
{
    m_orders = orders;
    m_actions = bool(allServClick) || bool(servClick);
    Json list = Json::array();
    for (qsizetype i = 0; i < m_orders.size(); ++i) {
        Json lines = Json::array();
        for (qsizetype j = 0; j < m_orders.at(i).lines.size(); ++j)
            lines.push_back(Json {{"index", j}});
        list.push_back(Json {{"index", i}, {"items", std::move(lines)}});
    }
    LineClick line;
    if (servClick)
        line = [this, servClick](const Json &l, const Json &o) {
            const KitchenOrderPojo *order = orderAt(o);
            const qsizetype j = l.value("index", qsizetype(-1));
            // Copies: the call may redraw the board, which replaces this callback and the records.
            if (order && j >= 0 && j < order->lines.size()) {
                const ServClick call = servClick;
                call(OrderDetailPojo(order->lines.at(j)), KitchenOrderPojo(*order));
            }
        };
    OrderClick all;
    if (allServClick)
        all = [this, allServClick](const Json &o) {
            if (const KitchenOrderPojo *order = orderAt(o)) {
                const AllServClick call = allServClick;
                call(KitchenOrderPojo(*order));
            }
        };
    setData(list, searchTxt, QString(), line, all);
}

const KitchenOrderPojo *KDSOrder::orderAt(const Json &order) const
{
    const qsizetype i = order.value("index", qsizetype(-1));
    return i >= 0 && i < m_orders.size() ? &m_orders.at(i) : nullptr;
}

KDSCard::Card KDSOrder::cardOf(const Json &order) const
{
    const KitchenOrderPojo *o = orderAt(order);
    if (!o)
        return {};
    return KDSOrderCard::card(*o, Platform::clock().now(), m_actions);
}

bool KDSOrder::passes(const Json &order, const QString &searchTxt) const
{
    const KitchenOrderPojo *o = orderAt(order);
    return o && KDSOrderCard::shown(*o, searchTxt);
}
