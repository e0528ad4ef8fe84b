#pragma once

#include "core/Json.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

class QObject;

// Request functions of the order endpoints. Each returns the reply as decoded, or the request
// layer's {"success": 101} / {"success": 102}. With a screen context the busy spinner shows and
// the no-network and failure texts appear.
// `ctx` of each post is the screen that asks for it: with one, the busy spinner and the
// no-network and failure texts show; without one (the upload service) the post is silent. Only
// whether there is one matters; it is never touched, so it may be gone before the reply comes.
class orderAPI
{
public:
    // The outlet's logo, receipt-footer picture and footer text: a list of {text, value}
    // entries, or the request layer's failure map. The reply is returned as it came.
    static QCoro::Task<Json> get_rest_logo_footer();

    // Posts one stored counter order to take_away_order_add. The row is claimed first ("no" to
    // "queue"; on demand also from refused); when it cannot be claimed (sent, or being sent by
    // someone else) nothing is posted and the reply is an empty object. The reply then sets the
    // row: success -> "no", status 200 -> "yes", 418 -> refused, anything else stays "queue".
    static QCoro::Task<Json> sendOrder(
        SendOrderPojo order, QString rowId, QString brandId = QString(), QObject *ctx = nullptr, bool onDemand = false);
    // Outbox rows whose post is under way in this process.
    static QSet<QString> &inFlight();

    static QCoro::Task<Json> getOnlineCnt();

    static QCoro::Task<Json> sendDeliveryOrder(SendOrderPojo order, QObject *ctx);
    // An empty object when the reply is not an object.
    static QCoro::Task<Json> updateDeliveryOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendFoodCourtOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendFOCOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendPackOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> bookAppointment(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> generateInvoiceByJson(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendEmailTakeAway(SendOrderPojo order, QObject *ctx);

    // The posted body of a counter order: "tableid" moves to "table_id" at the end.
    static Json takeAwayBody(const SendOrderPojo &order);
    // The posted body of a food-court order (table and food-court ids as that endpoint wants).
    static Json foodCourtBody(const SendOrderPojo &order);
};
