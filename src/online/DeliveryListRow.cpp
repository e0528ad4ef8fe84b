/*
 * Turns an order's optional fields into the finished texts of its list row. A field without a
 * value reads as an empty string, and the conditional parts (token, platform number, delivery
 * time, phone) are added only when their field has text. Nothing is kept between calls.
 */
#include "online/DeliveryListRow.h"

#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "core/PrintFormat.h"
#include "online/DeliveryOrderHelper.h"

namespace {

QString deliveryRowText(const OptText &t)
{
    return t.value_or(QString());
}

bool deliveryRowPlatform(const Order_DetailPojo &order)
{
    const QString type = deliveryRowText(order.order_type);
    return type == DeliveryOrderHelper::URBAN_PIPER || type == DeliveryOrderHelper::WERAFOOD;
}

} // namespace

// The first match wins: an advance order from the customer app is labelled as customer app, and an
// advance order from a platform as advance order, not with its payment mode.
QString DeliveryListRow::channelLabel(const Order_DetailPojo &order)
{
    const QString type = deliveryRowText(order.order_type);
    if (type == DeliveryOrderHelper::CUSTOMER_APP)
        return tr_("customer_app");
    if (deliveryRowText(order.is_advance_order) == u"yes")
        return tr_("advance_order");
    // On these orders the payment mode serves as the platform's name; an empty one falls through
    // to the order type.
    if (deliveryRowPlatform(order) && !deliveryRowText(order.payment_mode).isEmpty())
        return deliveryRowText(order.payment_mode);
    return type;
}

DeliveryListRow DeliveryListRow::of(const Order_DetailPojo &order, const QString &currency)
{
    DeliveryListRow r;
    r.orderNo = deliveryRowText(order.order_no);
    const QString token = deliveryRowText(order.token);
    if (!token.isEmpty())
        r.orderNo += QStringLiteral(" (") + token + u')';
    const QString channelNo = deliveryRowText(order.channel_order_id);
    // With number 12, token 5 and platform number 881 the text is "12 (5)", then the label and 881
    // on a second line.
    if (deliveryRowPlatform(order) && !channelNo.isEmpty())
        r.orderNo += u'\n' + tr_("channel_order_no") + QStringLiteral(": ") + channelNo;
    r.amount = currency + PrintFormat::setFormat(deliveryRowText(order.grand_total));
    r.channel = channelLabel(order);
    const QString pickup = deliveryRowText(order.delivery_pickup_datetime);
    if (deliveryRowText(order.is_advance_order) == u"yes" && !pickup.isEmpty())
        r.delivery = tr_("delivery_time") + QStringLiteral(": ") + pickup;
    r.time = tr_("order_time") + QStringLiteral(": ") + deliveryRowText(order.order_time);
    r.status = OutletHelper::getOrderStatusTxt(deliveryRowText(order.status));
    const QString phone = deliveryRowText(order.cust_phone);
    r.customer = deliveryRowText(order.cust_name);
    if (!phone.isEmpty())
        r.customer += u'\t' + phone;
    return r;
}
