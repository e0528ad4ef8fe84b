/*
 * Sends the loyalty requests for VOLM, Reelo and Bingage to the service and returns its replies
 * unread. A method fills a form, or takes a JSON body, and awaits ApiResponse::post. Nothing is
 * remembered between calls, so the caller carries the phone, coupon, points or transaction id from
 * one step to the next. A redemption with a one-time code takes two calls: one has the code sent,
 * the next submits it along with the details it belongs to. Where an outlet id is added, it is
 * read from the settings at that moment.
 */
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/orderAPI.h"

// All the values are texts, so swapped arguments would still compile; note that payableAmount
// comes before redeemablePoints here, while the form lists them the other way round.
QCoro::Task<Json> orderAPI::initVOLMTrans(
    QString contactNumber, QString billAmount, QString payableAmount, QString redeemablePoints, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("contact_number"), contactNumber},
        {QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("bill_amount"), billAmount}, {QStringLiteral("redeemable_points"), redeemablePoints},
        {QStringLiteral("payable_amount"), payableAmount}};
    // No spinner is shown even with a ctx; ctx decides just whether messages may appear.
    const Ui ui {.spinner = false, .messages = ctx != nullptr};
    co_return co_await ApiResponse::post(QStringLiteral("volm_init_transaction"), std::move(form), ui);
}

// Takes no ctx and posts with QUIET, so the reply is where a caller learns of a failure.
QCoro::Task<Json> orderAPI::initTransReelo(SendOrderPojo order, std::optional<QVariantMap> reeloCust)
{
    Json body = order.toReeloJson(reeloCust);
    // Set after toReeloJson has built the body, so it replaces any customer_key already there. The
    // setting is converted because the JSON value holds a std::string, not a QString.
    body["customer_key"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    co_return co_await ApiResponse::post(
        QStringLiteral("reelo_add_award_points_to_customer_by_fetching_bill"), std::move(body), QUIET);
}

// The bill is identified by its order number, sent as transaction_id; an order id would not be the
// same value.
QCoro::Task<Json> orderAPI::deleteBillReelo(QString orderNo, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("transaction_id"), orderNo}};
    const Ui ui {.spinner = false, .messages = ctx != nullptr};
    co_return co_await ApiResponse::post(QStringLiteral("reelo_revert_points_delete_bill"), std::move(form), ui);
}

namespace {

// The member's phone and the outlet, as every Reelo look-up and OTP step begins.
api_service::Form reeloMemberForm(const QString &phone)
{
    // The Reelo forms name the outlet restaurant_id, while the Bingage and VOLM forms send the
    // same setting as outlet_id, so this form cannot serve those.
    return {{QStringLiteral("contact_number"), phone},
        {QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)}};
}

} // namespace

QCoro::Task<Json> orderAPI::getReeloMember(QString phone, QObject *ctx)
{
    api_service::Form form = reeloMemberForm(phone);
    co_return co_await ApiResponse::post(
        QStringLiteral("reelo_get_customer_loyalty_details"), std::move(form), uiFor(ctx));
}

// Asks for a one-time code for either a coupon or points. The coupon wins: with a coupon code and
// 50 points given, just coupon_code is sent. With neither, the form holds the phone and outlet
// alone.
QCoro::Task<Json> orderAPI::sendOTPReelo(
    QString phone, std::optional<QString> couponCode, std::optional<double> points, QObject *ctx)
{
    api_service::Form form = reeloMemberForm(phone);
    if (couponCode)
        form.append({QStringLiteral("coupon_code"), *couponCode});
    else if (points)
        form.append({QStringLiteral("points"), JsonText::number(*points)});
    co_return co_await ApiResponse::post(
        QStringLiteral("reelo_authenticate_redemption_send_otp"), std::move(form), uiFor(ctx));
}

// The second step after sendOTPReelo with points. Both write the number through JsonText::number,
// so the same amount has the same text in both requests.
QCoro::Task<Json> orderAPI::checkOTPReeloPoints(QString phone, double points, QString otp, QObject *ctx)
{
    api_service::Form form = reeloMemberForm(phone);
    form.append({QStringLiteral("points"), JsonText::number(points)});
    form.append({QStringLiteral("otp"), otp});
    co_return co_await ApiResponse::post(QStringLiteral("reelo_redeem_points_check_otp"), std::move(form), uiFor(ctx));
}

// The coupon counterpart of checkOTPReeloPoints, for a code requested with a coupon; it has its
// own endpoint and sends no points.
QCoro::Task<Json> orderAPI::checkOTPReelo(QString phone, QString couponCode, QString otp, QObject *ctx)
{
    api_service::Form form = reeloMemberForm(phone);
    form.append({QStringLiteral("coupon_code"), couponCode});
    form.append({QStringLiteral("otp"), otp});
    co_return co_await ApiResponse::post(QStringLiteral("reelo_redeem_coupon_check_otp"), std::move(form), uiFor(ctx));
}

QCoro::Task<Json> orderAPI::getBingageMember(QString phone, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("contact_number"), phone}};
    co_return co_await ApiResponse::post(QStringLiteral("bingage_get_member_info"), std::move(form), uiFor(ctx));
}

// The body goes out as the caller built it. No outlet id is added, unlike in the Bingage calls
// that build a form.
QCoro::Task<Json> orderAPI::initTransBingage(Json body, QObject *ctx)
{
    co_return co_await ApiResponse::post(QStringLiteral("bingage_init_transaction"), std::move(body), uiFor(ctx));
}

QCoro::Task<Json> orderAPI::resendOTPBingage(QString transactionId, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("transactionId"), transactionId},
        {QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)}};
    co_return co_await ApiResponse::post(QStringLiteral("bingage_user_add_balance"), std::move(form), uiFor(ctx));
}

// The keys transactionId and otpCode are in camel case here, unlike the otp key of the Reelo
// checks; they are part of the request and must stay as spelled.
QCoro::Task<Json> orderAPI::verifyOTPBingage(QString transactionId, QString otp, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("transactionId"), transactionId}, {QStringLiteral("otpCode"), otp},
        {QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)}};
    co_return co_await ApiResponse::post(QStringLiteral("bingage_verify_otp"), std::move(form), uiFor(ctx));
}

// Like initTransBingage, this adds nothing to the caller's body, so any transaction id has to be
// in it already.
QCoro::Task<Json> orderAPI::transBillingBingage(Json body, QObject *ctx)
{
    co_return co_await ApiResponse::post(QStringLiteral("bingage_transaction_billing"), std::move(body), uiFor(ctx));
}

// Asks about rewards for a given bill amount without starting a transaction; initVOLMTrans does
// that. Its Ui comes from uiFor, so the spinner is not forced off as it is there.
QCoro::Task<Json> orderAPI::getVOLMInfo(QString contactNumber, QString billAmount, QObject *ctx)
{
    api_service::Form form {{QStringLiteral("contact_number"), contactNumber},
        {QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("bill_amount"), billAmount}};
    co_return co_await ApiResponse::post(QStringLiteral("volm_customer_reward_info"), std::move(form), uiFor(ctx));
}
