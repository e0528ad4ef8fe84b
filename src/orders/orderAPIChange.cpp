// The order endpoints that change orders held by the service, and the invoice and e-mail of a
// past order.
#include "orders/orderAPI.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <algorithm>

// Merges values into fields by key: a key already present gets the new value in its old place, an
// unknown one is added at the end. With fields a=1, orderid=7 and values orderid=9, status=x, the
// result is a=1, orderid=9, status=x. Just the first match is rewritten, so fields should hold a
// key once.
void orderAPI::putStatusFields(api_service::Form &fields, const api_service::Form &values)
{
    for (const auto &value : values) {
        const auto at = std::find_if(
            fields.begin(), fields.end(), [&value](const auto &field) { return field.first == value.first; });
        if (at != fields.end())
            at->second = value.second;
        else
            fields.append(value);
    }
}

// The order id, the status and what outletForm supplies are put over the caller's extra fields, so
// an extra field with one of those keys loses. The parameters are taken by value because a
// coroutine keeps its own copies across the co_await, where a reference could dangle.
QCoro::Task<Json> orderAPI::updateStatus(QString orderId, QString status, api_service::Form fields, QObject *ctx)
{
    // Worked out before the co_await, so ctx is not needed once the coroutine has been suspended
    // and its owner may have gone.
    const Ui ui = uiFor(ctx);
    putStatusFields(fields, outletForm({{u"orderid"_qs, orderId}, {u"status"_qs, status}}));
    co_return co_await ApiResponse::post(u"delivery_update_status"_qs, std::move(fields), ui);
}

// Merges like updateStatus but under other keys: order_id and new_state instead of orderid and
// status, plus the stored waiter id as user_id. A status key in the caller's fields would
// therefore pass through unchanged.
QCoro::Task<Json> orderAPI::changeStatusCustApp(
    QString orderId, QString newState, api_service::Form fields, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    putStatusFields(fields,
        outletForm({{u"order_id"_qs, orderId}, {u"new_state"_qs, newState},
            {u"user_id"_qs, KeyConst::retriveString(SettingKey::WaiterId)}}));
    co_return co_await ApiResponse::post(u"outlet_online_order_update_status"_qs, std::move(fields), ui);
}

// The pickup time goes out as the text it came in; it is neither parsed nor checked here, so the
// caller must format it for the service.
QCoro::Task<Json> orderAPI::updateDeliveryTm(QString orderId, QString pickupDateTime, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = outletForm({{u"orderid"_qs, orderId}, {u"delivery_pickup_datetime"_qs, pickupDateTime}});
    co_return co_await ApiResponse::post(u"update_delivery_pickup_datetime"_qs, std::move(form), ui);
}

// Sends the order number under the key order_id, and without outletForm, so the request holds just
// the two fields listed here.
QCoro::Task<Json> orderAPI::riderWearMask(QString orderNo, QString wearingMask, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form {{u"order_id"_qs, orderNo}, {u"wearing_mask"_qs, wearingMask}};
    co_return co_await ApiResponse::post(u"rider_mask_check"_qs, std::move(form), ui);
}

QCoro::Task<Json> orderAPI::riderBodyTemp(QString orderNo, QString temperature, QString phone, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form {{u"order_id"_qs, orderNo}, {u"temp"_qs, temperature}, {u"phone"_qs, phone}};
    co_return co_await ApiResponse::post(u"rider_body_temperature"_qs, std::move(form), ui);
}

// The reply passes through objectOrEmpty before the caller gets it, whereas updateStatus returns
// the reply untouched.
QCoro::Task<Json> orderAPI::cancelorder(QString orderId, QString reason, QString refundAmount, QString refundPayMode,
    QObject *ctx, std::optional<QString> inventoryConsume)
{
    const Ui ui = uiFor(ctx);
    // The cancellation time is read from the platform clock as the request is built, not taken
    // from the caller. HH is the 24-hour form, so five past three in the afternoon is sent as
    // 15:05:00.
    api_service::Form form = outletForm({{u"orderid"_qs, orderId}, {u"cancellation_reason"_qs, reason},
        {u"cancellation_date_time"_qs, Platform::clock().now().toString(u"yyyy-MM-dd HH:mm:ss"_qs)},
        {u"refund_amount"_qs, refundAmount}, {u"refund_amt_pay_mode"_qs, refundPayMode}});
    // Without a value the key is left out altogether; a present but empty string is still sent as
    // an empty value.
    if (inventoryConsume)
        form.append({u"inventory_consume"_qs, *inventoryConsume});
    const Json reply = co_await ApiResponse::post(u"cancel_order"_qs, std::move(form), ui);
    co_return objectOrEmpty(reply);
}

// The caller's JSON is the whole body. Neither the outlet fields nor an order id are added here,
// so they must already be in it if the endpoint needs them.
QCoro::Task<Json> orderAPI::updateOrderDetail(Json fields, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await ApiResponse::post(u"update_order"_qs, std::move(fields), ui);
    co_return objectOrEmpty(reply);
}

// The name, phone, e-mail, address and tax id keys are sent whether or not the customer has them,
// an absent one as empty text. The birth date and the custom fields are sent just when present.
QCoro::Task<Json> orderAPI::updateOrderCustomer(QString orderId, CustomerPojo customer, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const QString none;
    api_service::Form form = outletForm({{u"order_id"_qs, orderId}, {u"cust_name"_qs, customer.name.value_or(none)},
        {u"cust_phone"_qs, customer.phone_no.value_or(none)}, {u"cust_email"_qs, customer.email.value_or(none)},
        {u"cust_address"_qs, customer.address.value_or(none)}, {u"cust_tax_id"_qs, customer.tax_id.value_or(none)}});
    if (customer.birth_date)
        form.append({u"birth_date"_qs, *customer.birth_date});
    if (customer.customer_custom_fields && !customer.customer_custom_fields->isEmpty()) {
        // A form value is text, so the whole list is packed into one JSON array string: two custom
        // fields become one form entry holding an array of two objects. An empty list adds no
        // entry.
        const Json fields
            = JsonText::array(*customer.customer_custom_fields, [](const FieldPojo &f) { return f.toSendJson(); });
        form.append({u"customer_custom_fields"_qs, JsonText::dump(fields)});
    }
    const Json reply = co_await ApiResponse::post(u"update_order_customer"_qs, std::move(form), ui);
    co_return objectOrEmpty(reply);
}

// Returns nullopt when the reply is not a JSON object, such as null or an array. An object is
// returned without looking inside, so the caller still has to check what it says.
QCoro::Task<std::optional<Json>> orderAPI::updatePayment(
    QString orderId, QString partPayments, QString lastPaidAt, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = outletForm({{u"order_id"_qs, orderId}, {u"part_payment_amt"_qs, partPayments},
        {u"part_pay_last_updated_at"_qs, lastPaidAt}});
    const Json reply = co_await ApiResponse::post(u"part_payment_update"_qs, std::move(form), ui);
    if (!reply.is_object())
        co_return std::nullopt;
    co_return reply;
}

// toDineinJson supplies the complete body; finish_table_order differs in using toDineinFinishJson
// and its own endpoint, so the two bodies are not interchangeable.
QCoro::Task<Json> orderAPI::updateOrder(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await ApiResponse::post(u"dizurezi_update_order"_qs, order.toDineinJson(), ui);
    co_return objectOrEmpty(reply);
}

QCoro::Task<Json> orderAPI::finish_table_order(SendOrderPojo order, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    const Json reply = co_await ApiResponse::post(u"dizurezi_finish_order"_qs, order.toDineinFinishJson(), ui);
    co_return objectOrEmpty(reply);
}

// Builds JSON text of the kind of value a form field can carry; update_discount sends its discount
// argument under discount_data. The amount stays text as given while the percentage is a number:
// "50.00" and 10 give discount_amount "50.00" and discount_per 10. The result is a null string
// when there is no discount to describe.
QString orderAPI::discountData(
    const QString &amount, double percent, const OptText &discountType, const OptText &offerType)
{
    bool number = false;
    const double value = amount.toDouble(&number);
    if (!number || !(value > 0))
        return QString();
    Json data {{"discount_amount", JsonText::toStd(amount)}, {"discount_per", percent}};
    // An empty discount type is still written if it is present, while an empty offer type is
    // dropped like an absent one.
    if (discountType)
        data["discount_type"] = JsonText::toStd(*discountType);
    if (offerType && !offerType->isEmpty())
        data["offer_type"] = JsonText::toStd(*offerType);
    return JsonText::dump(data);
}

// All five texts are sent even when empty, so an empty discount still reaches the service as an
// empty discount_data.
QCoro::Task<Json> orderAPI::update_discount(
    QString orderId, QString discount, QString offerId, QString billAmtDiscount, QString serviceCharge, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = outletForm({{u"order_id"_qs, orderId}, {u"discount_data"_qs, discount},
        {u"offer_id"_qs, offerId}, {u"bill_amt_discount"_qs, billAmtDiscount}, {u"service_charge"_qs, serviceCharge}});
    co_return co_await ApiResponse::post(u"dizurezi_update_discount"_qs, std::move(form), ui);
}

QCoro::Task<Json> orderAPI::cancel_table_order(QString orderId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(u"dizurezi_cancel_order"_qs, outletForm(u"orderid"_qs, orderId), ui);
}

// Names the order line alone; the order it belongs to is not part of the request.
QCoro::Task<Json> orderAPI::cancel_table_dish(QString orderDetailId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"dizurezi_cancel_dish"_qs, outletForm(u"orderdetailid"_qs, orderDetailId), ui);
}

// Uses the key orderid and a Ui taken from ctx, unlike orderDetail, which asks another endpoint
// with order_id and posts with QUIET.
QCoro::Task<Json> orderAPI::getOrderDetail(QString orderId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(u"dizurezi_get_order_by_orderid"_qs, outletForm(u"orderid"_qs, orderId), ui);
}

QCoro::Task<Json> orderAPI::orderServed(QStringList orderDetailIds, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    // Qt compares a null and an empty string as equal, so this drops both kinds. The ids "12", "",
    // "15" are sent as "12,15"; without this step they would go as "12,,15". If nothing is left,
    // the request is still sent with an empty list.
    orderDetailIds.removeAll(QString());
    api_service::Form form {{u"order_detail_ids"_qs, orderDetailIds.join(u',')}};
    form += outletForm();
    co_return co_await ApiResponse::post(u"serve_order"_qs, std::move(form), ui);
}

QCoro::Task<Json> orderAPI::generateInvoice(QString orderId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"generate_invoice_pdf_using_order_id"_qs, outletForm(u"order_id"_qs, orderId), ui);
}

QCoro::Task<Json> orderAPI::sendEmail(QString orderId, QString email, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = outletForm({{u"order_id"_qs, orderId}, {u"cust_email"_qs, email}});
    const Json reply = co_await ApiResponse::post(u"send_order_email_to_customer"_qs, std::move(form), ui);
    // The test reads the raw reply, before objectOrEmpty is applied, and the success message
    // appears just when this call may show messages.
    if (ui.messages && succeeded(reply))
        ApiResponse::showMsg(tr_("email_send_success"));
    co_return objectOrEmpty(reply);
}
