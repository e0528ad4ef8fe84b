#include "orders/orderAPI.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "orders/DBOrder.h"
#include "orders/OrderPost.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

QString settingText(const char *key)
{
    return KeyConst::retriveString(QLatin1String(key));
}

// Whether a screen asked for the call: only then the spinner and the messages show. The screen
// itself is never touched, so it may be gone by the time the reply comes.
enum class Ui { Silent, Shown };

Ui uiFor(const QObject *ctx)
{
    return ctx ? Ui::Shown : Ui::Silent;
}

// The shared shape of the order posts: spinner, JSON post, spinner off, the no-network and
// failure texts.
QCoro::Task<Json> postJson(QString endpoint, Json body, Ui ui)
{
    if (ui == Ui::Shown)
        UiHook::current().showProgress();
    Json reply = co_await api_service::apiObjPostHeaderService(endpoint, std::move(body));
    if (ui == Ui::Shown)
        UiHook::current().hideProgress();
    if (ui == Ui::Shown && reply.is_object() && reply.contains("success")) {
        if (api_service::isNoNetwork(reply))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        else if (api_service::isFailure(reply))
            ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
    }
    co_return reply;
}

bool hasStatus200(const Json &reply)
{
    return reply.is_object() && reply.contains("status") && reply["status"].is_number() && reply["status"] == 200;
}

void logNoNetwork(const Json &reply)
{
    if (api_service::isNoNetwork(reply))
        AppConst::printLog(reply);
}

// A refused food-court or FOC order: a reply object without success that is not status 200.
void showIfRefused(const Json &reply, Ui ui, const QString &text)
{
    if (ui == Ui::Shown && reply.is_object() && !reply.contains("success") && !hasStatus200(reply))
        ApiResponse::showMsg(text);
}

QCoro::Task<Json> booking(QString endpoint, SendOrderPojo order, Ui ui)
{
    const Json reply = co_await postJson(endpoint, order.toJson(), ui);
    logNoNetwork(reply);
    if (!reply.is_object() || reply.contains("success") || !reply.contains("status"))
        co_return reply;
    if (!hasStatus200(reply)) {
        if (ui == Ui::Shown)
            ApiResponse::showMsg(tr_("appointment_booking_fail"));
        co_return reply;
    }
    const bool allowDt = KeyConst::retriveVal(QStringLiteral("allow_dt"));
    KeyConst::Batch batch;
    KeyConst::saveString(QStringLiteral("order_token"), order.orderNo.value_or(QStringLiteral("null")));
    if (allowDt) {
        KeyConst::saveString(QStringLiteral("display_token"), order.displayToken.value_or(QStringLiteral("null")));
        KeyConst::saveString(
            QStringLiteral("dt_date"), Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    batch.commit();
    co_return reply;
}

} // namespace

QSet<QString> &orderAPI::inFlight()
{
    static QSet<QString> ids;
    return ids;
}

Json orderAPI::takeAwayBody(const SendOrderPojo &order)
{
    Json body = order.toJson();
    if (body.contains("tableid")) {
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
    co_return reply.value_or(Json::object());
}

QCoro::Task<Json> orderAPI::getOnlineCnt()
{
    const api_service::Form form {{QStringLiteral("restaurant_id"), settingText("rest_id")},
        {QStringLiteral("rest_unique_id"), settingText("rest_uniq_id")}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_online_order_count"), form);
}

QCoro::Task<Json> orderAPI::sendDeliveryOrder(SendOrderPojo order, QObject *ctx)
{
    co_return co_await postJson(QStringLiteral("delivery_order_add"), order.toJson(), uiFor(ctx));
}

QCoro::Task<Json> orderAPI::updateDeliveryOrder(SendOrderPojo order, QObject *ctx)
{
    const Json reply = co_await postJson(QStringLiteral("delivery_update_order"), order.toJson(), uiFor(ctx));
    co_return reply.is_object() ? reply : Json::object();
}

Json orderAPI::foodCourtBody(const SendOrderPojo &order)
{
    Json body = order.toJson();
    if (order.tableId) {
        body.erase("tableid");
        body["table_id"] = JsonText::toStd(*order.tableId);
    }
    if (!order.foodCourtId)
        body["food_court_id"] = JsonText::toStd(settingText("foodcourt_id"));
    if (!order.foodCourtUniqueid)
        body["food_court_uniqueid"] = JsonText::toStd(settingText("foodcourt_uniq_id"));
    return body;
}

QCoro::Task<Json> orderAPI::sendFoodCourtOrder(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await postJson(QStringLiteral("food_court_order_add"), foodCourtBody(order), ui);
    showIfRefused(reply, ui, tr_("order_not_send"));
    co_return reply;
}

QCoro::Task<Json> orderAPI::sendFOCOrder(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await postJson(QStringLiteral("foc_order_add"), order.toJson(), ui);
    logNoNetwork(reply);
    showIfRefused(reply, ui, tr_("foc_order_not_send"));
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
    co_return co_await postJson(QStringLiteral("generate_invoice_pdf_using_order_json"), order.toJson(), uiFor(ctx));
}

QCoro::Task<Json> orderAPI::sendEmailTakeAway(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await postJson(QStringLiteral("send_take_away_order_email_to_customer"), order.toJson(), ui);
    logNoNetwork(reply);
    if (ui == Ui::Shown && reply.is_object() && reply.contains("success") && JsonText::text(reply["success"]) == QLatin1String("1"))
        ApiResponse::showMsg(
            order.sendSms == QStringLiteral("yes") ? tr_("sms_send_success") : tr_("email_send_success"));
    co_return reply;
}

QCoro::Task<Json> orderAPI::get_rest_logo_footer()
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(QStringLiteral("rest_id"))},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(QStringLiteral("rest_uniq_id"))}};
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("get_rest_logo_footer"), std::move(form));
}
