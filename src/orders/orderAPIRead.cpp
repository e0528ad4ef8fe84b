// The order endpoints that read orders back, and the outlet data used around orders.
#include "orders/orderAPI.h"

#include "core/AppConst.h"

// Needs nothing but the outlet fields. Like the other reads without a ctx it posts with QUIET, so
// a failure shows just in the returned reply.
QCoro::Task<Json> orderAPI::getKitchenOrder()
{
    co_return co_await ApiResponse::post(u"get_not_served_orders"_qs, outletForm(), QUIET);
}

QCoro::Task<Json> orderAPI::orderHistory()
{
    co_return co_await ApiResponse::post(u"order_history"_qs, outletForm(), QUIET);
}

// Fetches one page per call; the page number is text, and the caller advances it.
QCoro::Task<Json> orderAPI::OrderList(QString status, QString pageNo)
{
    api_service::Form form = outletForm({{u"status"_qs, status}, {u"page_no"_qs, pageNo}});
    co_return co_await ApiResponse::post(u"get_orders_list_new"_qs, std::move(form), QUIET);
}

QCoro::Task<Json> orderAPI::advanceOrderList(QString date, QString pageNo)
{
    api_service::Form form = outletForm({{u"page_no"_qs, pageNo}});
    // An empty date means no date filter: the key is left out. getTodaysOrder differs, since there
    // an empty but present date is still sent.
    if (!date.isEmpty())
        form.append({u"date_param"_qs, date});
    co_return co_await ApiResponse::post(u"get_advance_order_list"_qs, std::move(form), QUIET);
}

QCoro::Task<Json> orderAPI::orderDeliveryDetail(QString orderId)
{
    co_return co_await ApiResponse::post(u"get_delivery_order_details"_qs, outletForm(u"order_id"_qs, orderId), QUIET);
}

// The two filters are independent. With just dt given, the form has date_param and no duration;
// with neither, the outlet fields alone are sent.
QCoro::Task<Json> orderAPI::getTodaysOrder(QObject *ctx, std::optional<QString> duration, std::optional<QString> dt)
{
    // A ctx brings the spinner but not messages, so the caller must deal with a failed reply
    // itself.
    const Ui ui {.spinner = ctx != nullptr, .messages = false};
    api_service::Form form = outletForm();
    if (duration)
        form.append({u"duration"_qs, *duration});
    if (dt)
        form.append({u"date_param"_qs, *dt});
    co_return co_await ApiResponse::post(u"get_all_orders"_qs, std::move(form), ui);
}

QCoro::Task<Json> orderAPI::orderByPaymentMode(QString payMode, QString duration, QObject *ctx)
{
    const Ui ui {.spinner = ctx != nullptr, .messages = false};
    api_service::Form form = outletForm({{u"pay_mode"_qs, payMode}, {u"duration"_qs, duration}});
    co_return co_await ApiResponse::post(u"payment_mode_wise_orders"_qs, std::move(form), ui);
}

QCoro::Task<Json> orderAPI::orderDetail(QString orderId)
{
    co_return co_await ApiResponse::post(u"get_order_details"_qs, outletForm(u"order_id"_qs, orderId), QUIET);
}

QCoro::Task<Json> orderAPI::customerorderHistory(QString custId)
{
    co_return co_await ApiResponse::post(u"customer_order_history"_qs, outletForm(u"cust_id"_qs, custId), QUIET);
}

QCoro::Task<Json> orderAPI::getFOCList()
{
    co_return co_await ApiResponse::post(u"foc_order_list"_qs, outletForm(), QUIET);
}

QCoro::Task<Json> orderAPI::getfocOrderDetail(QString orderId)
{
    co_return co_await ApiResponse::post(u"foc_order_details"_qs, outletForm(u"order_id"_qs, orderId), QUIET);
}

// Both ends of the range are sent as given; their format and order are not checked here.
QCoro::Task<Json> orderAPI::getCancelKot(QString startDate, QString endDate)
{
    api_service::Form form = outletForm({{u"start_date"_qs, startDate}, {u"end_date"_qs, endDate}});
    co_return co_await ApiResponse::post(u"cancelled_kot_list"_qs, std::move(form), QUIET);
}

// Turns the reply into typed riders. A reply that is not an array gives an empty list, so the
// result alone does not tell a failed request from an outlet without riders.
QCoro::Task<QList<Waiter>> orderAPI::getDriverList(QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await ApiResponse::post(u"get_driver_list"_qs, outletForm(), ui);
    QList<Waiter> drivers;
    if (!reply.is_array())
        co_return drivers;
    // One unreadable rider must not hide the others from the dispatch dialog.
    for (size_t i = 0; i < reply.size(); ++i) {
        // Declared inside the loop so that a reason left by one rider cannot appear in the log
        // line of another. The logged position counts from zero: the third rider is reported as 2.
        QString why;
        if (std::optional<Waiter> driver = Waiter::fromJson(reply[i], &why))
            drivers.append(std::move(*driver));
        else
            AppConst::printLogString(u"get_driver_list: rider %1 left out: %2"_qs.arg(i).arg(why));
    }
    co_return drivers;
}

QCoro::Task<Json> orderAPI::getAllPrefernces(QObject *ctx, bool showProgress)
{
    // The spinner needs both a ctx and showProgress, while messages need just the ctx. With a ctx
    // and showProgress false, the preferences load without a spinner but may still show messages.
    const Ui ui {.spinner = ctx != nullptr && showProgress, .messages = ctx != nullptr};
    co_return co_await ApiResponse::post(u"get_rest_pref"_qs, outletForm(), ui);
}

QCoro::Task<Json> orderAPI::get_rest_logo_footer()
{
    co_return co_await ApiResponse::post(u"get_rest_logo_footer"_qs, outletForm(), QUIET);
}
