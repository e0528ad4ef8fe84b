/*
 * Builds the bodies of order requests, posts them and turns the replies into what callers store or
 * show. Most calls go straight to ApiResponse::post, with the choice of spinner and messages taken
 * from the screen pointer before the wait, so the pointer is not needed afterwards. A counter
 * order goes through OrderPost instead, which works on the outbox row and the shared set of rows
 * being posted. Both appointment calls share one routine that also saves the order's tokens once
 * the service accepts.
 */
#include "orders/orderAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "orders/DBOrder.h"
#include "orders/OrderPost.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

QString settingText(QLatin1StringView key)
{
    return KeyConst::retriveString(key);
}

bool hasStatus200(const Json &reply)
{
    // The status must be a number: a reply holding the text "200" does not pass. The lookups come
    // after contains, since the reply is const and a missing key cannot be added.
    return reply.is_object() && reply.contains("status") && reply["status"].is_number() && reply["status"] == 200;
}

void logNoNetwork(const Json &reply)
{
    if (api_service::isNoNetwork(reply))
        AppConst::printLog(reply);
}

// A refused food-court or FOC order: a reply object without success that is not status 200.
void showIfRefused(const Json &reply, bool messages, const QString &text)
{
    if (messages && reply.is_object() && !reply.contains("success") && !hasStatus200(reply))
        ApiResponse::showMsg(text);
}

} // namespace

api_service::Form orderAPI::outletForm(const api_service::Form &fields)
{
    return api_service::outletForm() + fields;
}

bool orderAPI::succeeded(const Json &reply)
{
    // Compared as text against exactly "1", so the request layer's 101 and 102 do not count as
    // success.
    return reply.is_object() && reply.contains("success") && JsonText::text(reply["success"]) == QLatin1String("1");
}

QSet<QString> &orderAPI::inFlight()
{
    // One set for the whole process, handed out by reference; sendOrder passes its address on,
    // which stays valid while a post is suspended.
    static QSet<QString> ids;
    return ids;
}

Json orderAPI::takeAwayBody(const SendOrderPojo &order)
{
    Json body = order.toJson();
    if (body.contains("tableid")) {
        // The value is copied out first, because erasing the key would destroy it.
        Json table = body["tableid"];
        body.erase("tableid");
        body["table_id"] = table;
    }
    return body;
}

QCoro::Task<Json> orderAPI::sendOrder(SendOrderPojo order, QString rowId, QString brandId, QObject *ctx, bool onDemand)
{
    OrderPost::Store store {DBOrder::ROWS, &inFlight()};
    const std::optional<Json> reply = co_await OrderPost::post(
        store, QStringLiteral("take_away_order_add"), takeAwayBody(order), rowId, brandId, ctx, onDemand);
    // When nothing was posted the caller gets an empty object, which holds neither "success" nor
    // "status" and so does not pass succeeded().
    co_return reply.value_or(Json::object());
}

QCoro::Task<Json> orderAPI::getOnlineCnt()
{
    co_return co_await ApiResponse::post(QStringLiteral("get_online_order_count"), outletForm(), QUIET);
}

QCoro::Task<Json> orderAPI::sendDeliveryOrder(SendOrderPojo order, QObject *ctx)
{
    co_return co_await ApiResponse::post(QStringLiteral("delivery_order_add"), order.toJson(), uiFor(ctx));
}

QCoro::Task<Json> orderAPI::updateDeliveryOrder(SendOrderPojo order, QObject *ctx)
{
    const Json reply = co_await ApiResponse::post(QStringLiteral("delivery_update_order"), order.toJson(), uiFor(ctx));
    co_return objectOrEmpty(reply);
}

Json orderAPI::foodCourtBody(const SendOrderPojo &order)
{
    Json body = order.toJson();
    // Decided by the order's own field, not by the body as in takeAwayBody, and the table goes out
    // as text. Without a table the body stays as toJson wrote it.
    if (order.tableId) {
        body.erase("tableid");
        body["table_id"] = JsonText::toStd(*order.tableId);
    }
    // The setting stands in for an id that is unset; one that is set but empty is sent as it is.
    if (!order.foodCourtId)
        body["food_court_id"] = JsonText::toStd(settingText(SettingKey::FoodCourtId));
    if (!order.foodCourtUniqueid)
        body["food_court_uniqueid"] = JsonText::toStd(settingText(SettingKey::FoodCourtUniqId));
    return body;
}

QCoro::Task<Json> orderAPI::sendFoodCourtOrder(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await ApiResponse::post(QStringLiteral("food_court_order_add"), foodCourtBody(order), ui);
    // The message adds to the reply and does not replace it: the caller still receives the refusal
    // to act on.
    showIfRefused(reply, ui.messages, tr_("order_not_send"));
    co_return reply;
}

QCoro::Task<Json> orderAPI::sendFOCOrder(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await ApiResponse::post(QStringLiteral("foc_order_add"), order.toJson(), ui);
    logNoNetwork(reply);
    showIfRefused(reply, ui.messages, tr_("foc_order_not_send"));
    co_return reply;
}

// Takes the order by value, so its number and token are still there to save after the wait.
QCoro::Task<Json> orderAPI::booking(QString endpoint, SendOrderPojo order, Ui ui)
{
    const Json reply = co_await ApiResponse::post(endpoint, order.toJson(), ui);
    logNoNetwork(reply);
    // A reply with "success", such as the request layer's 101 or 102, goes back here without the
    // booking message and without touching the saved tokens. What goes on holds a "status" and no
    // "success".
    if (!reply.is_object() || reply.contains("success") || !reply.contains("status"))
        co_return reply;
    if (!hasStatus200(reply)) {
        if (ui.messages)
            ApiResponse::showMsg(tr_("appointment_booking_fail"));
        co_return reply;
    }
    const bool allowDt = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
    KeyConst::Batch batch;
    // Reached on status 200 alone, so a refused booking leaves the earlier tokens in place. An
    // order without a number stores the text "null", which readers of the setting have to expect.
    KeyConst::saveString(SettingKey::OrderToken, order.orderNo.value_or(QStringLiteral("null")));
    if (allowDt) {
        KeyConst::saveString(SettingKey::DisplayToken, order.displayToken.value_or(QStringLiteral("null")));
        // The time is taken after the reply, so it marks the acceptance and not the moment of the
        // request.
        KeyConst::saveString(
            SettingKey::DisplayTokenDate, Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    batch.commit();
    co_return reply;
}

QCoro::Task<Json> orderAPI::sendPackOrder(SendOrderPojo order, QObject *ctx)
{
    co_return co_await booking(QStringLiteral("book_walk_in_appointment"), order, uiFor(ctx));
}

QCoro::Task<Json> orderAPI::bookAppointment(SendOrderPojo order, QObject *ctx)
{
    co_return co_await booking(QStringLiteral("book_appointment"), order, uiFor(ctx));
}

QCoro::Task<Json> orderAPI::generateInvoiceByJson(SendOrderPojo order, QObject *ctx)
{
    co_return co_await ApiResponse::post(
        QStringLiteral("generate_invoice_pdf_using_order_json"), order.toJson(), uiFor(ctx));
}

QCoro::Task<Json> orderAPI::sendEmailTakeAway(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply
        = co_await ApiResponse::post(QStringLiteral("send_take_away_order_email_to_customer"), order.toJson(), ui);
    logNoNetwork(reply);
    // The same endpoint serves both channels; sendSms picks the wording, and any value other than
    // "yes" is reported as an e-mail.
    if (ui.messages && succeeded(reply))
        ApiResponse::showMsg(
            order.sendSms == QStringLiteral("yes") ? tr_("sms_send_success") : tr_("email_send_success"));
    co_return reply;
}

QCoro::Task<std::optional<CustStatisticsPojo>> orderAPI::getCustDetail(QString phone, QObject *ctx)
{
    // Built by hand because uiFor would turn the spinner on together with the messages.
    const Ui ui {.spinner = false, .messages = ctx != nullptr};
    api_service::Form form {{QStringLiteral("phone_no"), phone}};
    const Json reply = co_await ApiResponse::post(QStringLiteral("customer_analytics"), std::move(form), ui);
    logNoNetwork(reply);
    // The failure replies are objects as well, so they are sorted out before the parser could take
    // one for a customer's figures.
    if (api_service::isNoNetwork(reply) || api_service::isFailure(reply))
        co_return std::nullopt;
    QString why;
    std::optional<CustStatisticsPojo> figures = CustStatisticsPojo::fromJson(reply, &why);
    // An unreadable reply is logged with the parser's reason and gives the caller the same empty
    // result as a failed request.
    if (!figures)
        AppConst::printLogString(QStringLiteral("customer_analytics: ") + why);
    co_return figures;
}
