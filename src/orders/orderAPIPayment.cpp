// The electronic-payment endpoints: the service drives the card terminals and QR providers.
#include "orders/orderAPI.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

// The common start of the payment requests: outlet fields, waiter, order number, timestamp and
// amount, followed by the provider's own fields. These are appended, not merged as in
// putStatusFields, so a key repeated in fields would be in the form twice.
api_service::Form orderAPI::initiateForm(
    const QString &orderNo, const QString &timestamp, const QString &amount, const api_service::Form &fields)
{
    return outletForm({{u"user_id"_qs, KeyConst::retriveString(SettingKey::WaiterId)}, {u"order_no"_qs, orderNo},
               {u"order_timestamp"_qs, timestamp}, {u"amount"_qs, amount}})
        + fields;
}

// The amount and timestamp are passed on as text without checks, as in the other initiating calls,
// so the caller must supply them in the form the service expects.
QCoro::Task<Json> orderAPI::initTransPineLab(
    QString orderNo, QString timestamp, QString amount, QString paymentMode, int choice, QObject *ctx)
{
    // The positional values are spinner and messages: a ctx brings the spinner, but messages stay
    // off, so the caller has to report a failure from the reply.
    const Ui ui {ctx != nullptr, false};
    // The numeric choice is sent as text, 1 becoming "1". The key allowed_payement_type is part of
    // the request as spelled, so changing its letters would change what the service receives.
    api_service::Form form = initiateForm(orderNo, timestamp, amount,
        {{u"payment_mode"_qs, paymentMode}, {u"payment_type"_qs, u"uploadbilledtransaction"_qs},
            {u"allowed_payement_type"_qs, QString::number(choice)}});
    co_return co_await ApiResponse::post(u"init_txn_pine_labs"_qs, std::move(form), ui);
}

// The payment mode comes from the settings at the time of the call, while the payment type is the
// caller's choice; the other initiating calls take the mode from an argument or a fixed text.
QCoro::Task<Json> orderAPI::initRazorpay(
    QString orderNo, QString timestamp, QString amount, QString paymentType, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = initiateForm(orderNo, timestamp, amount,
        {{u"payment_mode"_qs, KeyConst::retriveString(SettingKey::RazorpayPaymentMode)},
            {u"payment_type"_qs, paymentType}});
    co_return co_await ApiResponse::post(u"initiate_payment_ezetap_razorpay"_qs, std::move(form), ui);
}

// The mode and type are fixed here, so a caller chooses just the order, time and amount.
QCoro::Task<Json> orderAPI::paytmSaleRequest(QString orderNo, QString timestamp, QString amount, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = initiateForm(
        orderNo, timestamp, amount, {{u"payment_mode"_qs, u"paytm"_qs}, {u"payment_type"_qs, u"edc"_qs}});
    co_return co_await ApiResponse::post(u"sale_request_paytm"_qs, std::move(form), ui);
}

// The one initiating call that sends a payment_mode but no payment_type.
QCoro::Task<Json> orderAPI::initNMI(QString orderNo, QString timestamp, QString amount, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = initiateForm(orderNo, timestamp, amount, {{u"payment_mode"_qs, u"nmi"_qs}});
    co_return co_await ApiResponse::post(u"nmi_initiate_transaction"_qs, std::move(form), ui);
}

// Starts a terminal payment. The edc type and this endpoint belong together, and its progress is
// asked for through checkStatusBharatPe, not the QR check.
QCoro::Task<Json> orderAPI::initBharatPe(QString orderNo, QString timestamp, QString amount, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = initiateForm(
        orderNo, timestamp, amount, {{u"payment_mode"_qs, u"bharatpe"_qs}, {u"payment_type"_qs, u"edc"_qs}});
    co_return co_await ApiResponse::post(u"bharatpe_edc_initiate_transaction"_qs, std::move(form), ui);
}

// Same provider as initBharatPe, but with the dynamicqr type and a separate endpoint; follow it
// with checkStatusQRBharatPe.
QCoro::Task<Json> orderAPI::initQRBharatPe(QString orderNo, QString timestamp, QString amount, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = initiateForm(
        orderNo, timestamp, amount, {{u"payment_mode"_qs, u"bharatpe"_qs}, {u"payment_type"_qs, u"dynamicqr"_qs}});
    co_return co_await ApiResponse::post(u"bharatpe_dynamicqr_initiate_transaction"_qs, std::move(form), ui);
}

// Needs both the transaction id and the Plutus reference. It asks once and returns; any repetition
// and its delay are up to the caller.
QCoro::Task<Json> orderAPI::checkPinelabStatus(QString transactionId, QString plutusReference)
{
    api_service::Form form
        = outletForm({{u"transaction_id"_qs, transactionId}, {u"plutus_transaction_reference_id"_qs, plutusReference}});
    co_return co_await ApiResponse::post(u"check_pine_labs_txn_status"_qs, std::move(form), QUIET);
}

// Takes the same pair of ids as checkPinelabStatus. It posts with QUIET, so whether the
// cancellation worked has to be read from the reply.
QCoro::Task<Json> orderAPI::cancelPineLab(QString transactionId, QString plutusReference)
{
    api_service::Form form
        = outletForm({{u"transaction_id"_qs, transactionId}, {u"plutus_transaction_reference_id"_qs, plutusReference}});
    co_return co_await ApiResponse::post(u"cancel_pine_labs_txn"_qs, std::move(form), QUIET);
}

// Makes one request per call and returns the reply uninterpreted, as do the other status checks;
// deciding whether a payment is finished is left to the caller.
QCoro::Task<Json> orderAPI::checkStatusRazorpay(QString transactionId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"transaction_status_ezetap_razorpay"_qs, outletForm(u"transaction_id"_qs, transactionId), ui);
}

// Has no ctx, unlike checkStatusRazorpay, and posts with QUIET; a caller that ignores the reply
// will not notice a refused cancellation.
QCoro::Task<Json> orderAPI::cancelRazorpay(QString transactionId)
{
    co_return co_await ApiResponse::post(
        u"cancel_transaction_ezetap_razorpay"_qs, outletForm(u"transaction_id"_qs, transactionId), QUIET);
}

QCoro::Task<Json> orderAPI::checkPaytmStatus(QString transactionId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"transaction_status_paytm"_qs, outletForm(u"transaction_id"_qs, transactionId), ui);
}

QCoro::Task<Json> orderAPI::checkStatusBharatPe(QString transactionId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"bharatpe_edc_check_txn_status"_qs, outletForm(u"transaction_id"_qs, transactionId), ui);
}

// Takes the id of a QR transaction; a terminal transaction of the same provider is checked at a
// different endpoint by checkStatusBharatPe.
QCoro::Task<Json> orderAPI::checkStatusQRBharatPe(QString transactionId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"bharatpe_dynamicqr_check_txn_status"_qs, outletForm(u"transaction_id"_qs, transactionId), ui);
}

QCoro::Task<Json> orderAPI::checkStatusNMI(QString transactionId, QObject *ctx)
{
    const Ui ui = uiFor(ctx);
    co_return co_await ApiResponse::post(
        u"nmi_check_txn_status"_qs, outletForm(u"transaction_id"_qs, transactionId), ui);
}

// Records how an order was paid, along with the stored waiter id; it does not start or check a
// payment. A reply that is not a JSON object becomes nullopt, while an object is returned even if
// it reports a refusal.
QCoro::Task<std::optional<Json>> orderAPI::updateOrderPayment(
    QString orderId, QString payMode, QObject *ctx, std::optional<QString> txnId)
{
    const Ui ui = uiFor(ctx);
    api_service::Form form = outletForm({{u"order_id"_qs, orderId}, {u"pay_mode"_qs, payMode},
        {u"user_id"_qs, KeyConst::retriveString(SettingKey::WaiterId)}});
    // Without a transaction id the key is omitted, not sent empty, so the request shows the
    // difference between no id and an empty one.
    if (txnId)
        form.append({u"txn_id"_qs, *txnId});
    const Json reply = co_await ApiResponse::post(u"update_order_payment_mode"_qs, std::move(form), ui);
    if (!reply.is_object())
        co_return std::nullopt;
    co_return reply;
}
