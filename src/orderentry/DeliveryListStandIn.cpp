/*
 * Offers two ways out to the order screen: start a new delivery order, or fetch an existing one by
 * its id. updateClick() reads the order, leaves it in OrderValues::deliveryOrderDetail and then
 * closes, so the order is in place before the opener gets the answer. All exits go through
 * close(), which lets only the first result through.
 */
#include "orderentry/DeliveryListStandIn.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

DeliveryListStandIn::DeliveryListStandIn(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("DeliveryList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Going back pops an invalid variant rather than a text, which DeliveryOrderEdit::openList()
    // takes as no choice made.
    layout->addWidget(velkoAppBar::backBar(tr_("delivery"), this, [this] { close({}); }));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->addStretch(1);
    auto *newOrder = new VelkoButton(tr_("new_order"), [this] { newOrderClick(); });
    newOrder->setObjectName(QStringLiteral("newOrder"));
    body->addWidget(newOrder);
    body->addSpacing(24);
    m_orderId = new QLineEdit;
    m_orderId->setObjectName(QStringLiteral("orderId"));
    m_orderId->setPlaceholderText(tr_("delivery_order_id"));
    body->addWidget(m_orderId);
    auto *update = new VelkoButton(tr_("update_order"), [this] { updateClick(); });
    update->setObjectName(QStringLiteral("updateOrder"));
    body->addWidget(update);
    body->addStretch(1);
    layout->addLayout(body, 1);
}

void DeliveryListStandIn::newOrderClick()
{
    close(QStringLiteral("new_order"));
}

QCoro::Task<void> DeliveryListStandIn::updateClick()
{
    QPointer<DeliveryListStandIn> self(this);
    const QString id = m_orderId->text().trimmed();
    // One read at a time: a second click during a request, or a click after closing, does nothing.
    if (id.isEmpty() || m_reading || m_closed)
        co_return;
    m_reading = true;
    const Json reply = co_await orderAPI::orderDeliveryDetail(id);
    if (!self)
        co_return;
    // Released before the reply is judged, so the user can try again after a failed read.
    m_reading = false;
    std::optional<Order_DetailPojo> order;
    if (reply.is_object() && reply.contains("order_details"))
        order = Order_DetailPojo::fromJson(reply);
    if (!order) {
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    // A reply without its own order id takes the one that was asked for, so the stored order can
    // still be identified.
    if (!JsonText::filled(order->order_id))
        order->order_id = id;
    OrderValues::deliveryOrderDetail = order;
    close(QStringLiteral("updateDeliveryOrder"));
}

void DeliveryListStandIn::close(const QVariant &result)
{
    if (m_closed)
        return;
    // Set before the pop, so a further call cannot pop a second route from the navigator.
    m_closed = true;
    if (Navigator *nav = m_scope.navigator())
        nav->pop(result);
}
