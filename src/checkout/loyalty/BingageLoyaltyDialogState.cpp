/*
 * Drives the loyalty step through three replies: memberReply, transReply and transBody. A look-up
 * fills memberReply, and the show... methods derive from it whether the sign-up, member, redeem or
 * OTP part is visible, so state changes are followed by changed() for the view to redraw.
 * Redeeming runs redeem, initTrans, then verifyOTP; the last needs both the reply and the body
 * initTrans stored. Skipping for a member, saving a sign-up and a verified OTP all meet in
 * billingBingage, which packs the result and emits closeWith. Methods that wait for a request and
 * then touch the state first check through a QPointer that the object still exists.
 */
#include "checkout/loyalty/BingageLoyaltyDialogState.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DishOrderPojo.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "customers/CustomerDialogState.h"
#include "customers/DBCustomer.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>
#include <algorithm>

namespace {

// The same code reads differently by request: after a look-up it opens the sign-up form, after
// initTrans or verifyOTP it is a refusal whose message is shown.
constexpr int kBingageNotMember = 417;

// A key holding null still counts as present. A null "balance" therefore makes hasBalance true,
// while bingageText turns it into an empty text that counts as 0.
bool bingageHas(const std::optional<Json> &reply, const char *key)
{
    return reply && reply->is_object() && reply->contains(key);
}

// A back-office refusal: "success" with a "message".
bool bingageRefused(const Json &reply)
{
    return reply.is_object() && reply.contains("success") && reply.contains("message");
}

// Bingage's own refusal: "code" 417 with a "message".
bool bingageCodeRefused(const Json &reply)
{
    return reply.is_object() && reply.contains("message") && JsonText::get(reply, "code") == u"417";
}

// A failed request also arrives as a Json value, so callers need this test besides is_object()
// before they store a reply as Bingage's answer.
bool bingageLayerFailure(const Json &reply)
{
    return api_service::isNoNetwork(reply) || api_service::isFailure(reply);
}

QString bingageFilled(const OptText &text)
{
    return text.value_or(QString()).trimmed();
}

QString bingageText(const Json &reply, const char *key)
{
    return reply.is_object() && reply.contains(key) && !reply[key].is_null() ? JsonText::text(reply[key]) : QString();
}

// Text that is no number counts as 0. An unreadable invoice amount thus makes maximum() at most 0,
// and redeem() refuses whatever is typed.
double bingageNumber(const QString &text)
{
    return PrintFormat::parseNumber(text.trimmed()).value_or(0);
}

} // namespace

// m_invoice is computed from m_inputs after the move, which works because m_inputs is declared
// before m_invoice in the class. Swapping the two declarations would read a text not yet
// constructed.
BingageLoyaltyDialogState::BingageLoyaltyDialogState(Inputs inputs, QObject *ctx, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_invoice(bingageNumber(m_inputs.invoiceAmount))
    , m_ctx(ctx)
{ }

// Defined here because the header only forward-declares ClockTimer, and destroying the unique_ptr
// needs the complete type.
BingageLoyaltyDialogState::~BingageLoyaltyDialogState() = default;

void BingageLoyaltyDialogState::initState()
{
    getData();
    m_checkTimer = Platform::clock().createTimer();
    connect(m_checkTimer.get(), &ClockTimer::timeout, this, [this] { checkCardCust(); });
    m_checkTimer->start(CHECK_DELAY_MS, false);
}

void BingageLoyaltyDialogState::getData()
{
    localCustomers = DBCustomer::searchList();
    emit changed();
}

void BingageLoyaltyDialogState::checkCardCust()
{
    std::optional<CustomerPojo> customer = m_inputs.cardCust;
    if (!customer)
        customer = OrderValues::selCustomer;
    if (!customer)
        return;
    // A customer without a phone gives an empty text: the field is still set to it, but no look-up
    // follows.
    phoneText = bingageFilled(customer->phone_no);
    emit phoneFilled(phoneText);
    CustomerDialogState::cacheCustomer(*customer);
    if (!phoneText.isEmpty())
        searchCust();
}

QCoro::Task<void> BingageLoyaltyDialogState::searchClick()
{
    if (phoneText.trimmed().isEmpty()) {
        ApiResponse::showMsg(tr_("empty_search"));
        co_return;
    }
    if (dropFocus)
        dropFocus();
    co_await searchCust();
}

// Clears the earlier member and any started transaction before asking, so the view drops the old
// member and OTP form while the request runs. A refusal or failed request leaves memberReply
// empty, and then neither the member nor the sign-up part shows.
QCoro::Task<void> BingageLoyaltyDialogState::searchCust()
{
    transReply.reset();
    transBody.reset();
    memberReply.reset();
    redeemError.clear();
    emit changed();
    // The dialog may be closed while the request runs, so no member may be touched after the await
    // until this pointer is checked.
    QPointer<BingageLoyaltyDialogState> self(this);
    const Json reply = co_await orderAPI::getBingageMember(phoneText.trimmed(), m_ctx);
    if (!self)
        co_return;
    // A 417 reply without "success" is not caught here on purpose of the flow: it is stored like a
    // member's reply, because showSignUp reads its code.
    if (bingageRefused(reply))
        ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
    else if (reply.is_object() && !bingageLayerFailure(reply))
        memberReply = reply;
    emit changed();
}

bool BingageLoyaltyDialogState::showSignUp() const
{
    return memberReply && JsonText::get(*memberReply, "code") == QString::number(kBingageNotMember);
}

bool BingageLoyaltyDialogState::showMember() const
{
    return bingageHas(memberReply, "memberId");
}

QString BingageLoyaltyDialogState::balanceText() const
{
    return bingageHas(memberReply, "balance") ? bingageText(*memberReply, "balance") : QString();
}

bool BingageLoyaltyDialogState::hasBalance() const
{
    return bingageHas(memberReply, "balance");
}

// Gives way to the OTP form as soon as transReply is set, and stays hidden for a balance that is
// missing, unreadable or 0.
bool BingageLoyaltyDialogState::showRedeemForm() const
{
    return showMember() && !transReply && hasBalance() && bingageNumber(balanceText()) > 0;
}

bool BingageLoyaltyDialogState::balanceShort() const
{
    return bingageNumber(balanceText()) < m_invoice;
}

QString BingageLoyaltyDialogState::memberName() const
{
    return memberReply ? bingageText(*memberReply, "name") : QString();
}

QString BingageLoyaltyDialogState::memberPhone() const
{
    return memberReply ? bingageText(*memberReply, "contactNumber") : QString();
}

QString BingageLoyaltyDialogState::payableLine() const
{
    return tr_("txt_payable_amount") + QStringLiteral(": ") + PrintFormat::setFormat(m_inputs.invoiceAmount);
}

QString BingageLoyaltyDialogState::balanceLine() const
{
    return tr_("current_balance") + QStringLiteral(": ") + PrintFormat::setFormat(balanceText());
}

// With an invoice of 250 and a balance of 100 this is 100; with a balance of 400 it is 250.
double BingageLoyaltyDialogState::maximum() const
{
    return std::min(m_invoice, bingageNumber(balanceText()));
}

std::optional<QString> BingageLoyaltyDialogState::nameError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return tr_("empty_name");
    return std::nullopt;
}

std::optional<QString> BingageLoyaltyDialogState::phoneError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return tr_("empty_phone");
    return std::nullopt;
}

std::optional<QString> BingageLoyaltyDialogState::otpError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return tr_("empty_otp");
    return std::nullopt;
}

QCoro::Task<void> BingageLoyaltyDialogState::redeem()
{
    if (dropFocus)
        dropFocus();
    redeemError.clear();
    const QString typed = redeemText.trimmed();
    bool ok = false;
    const double value = typed.toDouble(&ok);
    // A text that is no amount above 0 is refused as empty would be.
    if (typed.isEmpty() || !ok || !(value > 0)) {
        redeemError = tr_("empty_value");
    } else if (value > maximum()) {
        // The limit itself is allowed: with a maximum of 100, "100" goes through and "100.5" gets
        // this message.
        redeemError = tr_("txt_max") + u' ' + JsonText::number(maximum()) + u' ' + tr_("txt_allowd");
    }
    if (!redeemError.isEmpty()) {
        emit changed();
        co_return;
    }
    redeemAmount = typed;
    co_await initTrans();
}

Json BingageLoyaltyDialogState::createObj() const
{
    const bool member = showMember();
    Json body = Json::object();
    body["outlet_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    body["contactNo"] = JsonText::toStd(member ? memberPhone() : signUpPhone);
    body["customerName"] = JsonText::toStd(member ? memberName() : signUpName);
    body["email"] = "";
    body["invoiceAmount"] = JsonText::toStd(m_inputs.invoiceAmount);
    // The invoice number is the current time to the second, so a later call can produce a
    // different one. That is why verifyOTP reuses the stored transBody instead of building the
    // body again.
    body["invoiceNo"] = JsonText::toStd(Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    Json products = Json::array();
    for (const DishOrderPojo &line : std::as_const(AppConst::dishorederlist)) {
        const QString dishId = line.dishid.value_or(QString());
        QString category;
        // The line's own cuisine id wins; without one the dish's cuisine is looked up, and a line
        // with neither keeps an empty category.
        if (JsonText::filled(line.cusineid))
            category = DBCuisine::getCategorynm(*line.cusineid);
        else if (!dishId.isEmpty())
            category = DBCuisine::getCategorynm(DBDishes::getCuisineId(dishId));
        Json product = Json::object();
        product["productName"] = JsonText::toStd(line.dishname.value_or(QString()));
        product["productCategory"] = JsonText::toStd(category);
        product["productCode"] = JsonText::toStd(dishId);
        product["productCost"] = JsonText::toStd(line.price.value_or(QString()));
        product["productCount"] = JsonText::toStd(line.qty.value_or(QString()));
        products.push_back(std::move(product));
    }
    body["productList"] = std::move(products);
    return body;
}

// Drops the previous transaction first, so a refused or failed start leaves nothing for verifyOTP
// to confirm and the redeem form stays in view.
QCoro::Task<void> BingageLoyaltyDialogState::initTrans()
{
    transReply.reset();
    transBody.reset();
    Json body = createObj();
    body["orderType"] = "Cash";
    body["isBillingWithRedeem"] = false;
    body["redeemVerify"] = "";
    Json detail = Json::object();
    detail["amount"] = JsonText::toStd(redeemAmount);
    detail["offerName"] = "string";
    detail["redeemOnBill"] = true;
    body["redeemDetails"] = Json::array({std::move(detail)});
    QPointer<BingageLoyaltyDialogState> self(this);
    const Json reply = co_await orderAPI::initTransBingage(body, m_ctx);
    if (!self)
        co_return;
    if (bingageRefused(reply) || bingageCodeRefused(reply)) {
        ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
    } else if (reply.is_object() && !bingageLayerFailure(reply)) {
        // Body and reply are stored together, and only for an accepted start. The body is moved
        // after the request has finished with it.
        transBody = std::move(body);
        transReply = reply;
    }
    emit changed();
}

// Takes "transactionId" from the reply, whereas verifyOTP uses "transactionIdOtp". No member is
// read after the await, so there is no QPointer check; using one there would require it.
QCoro::Task<void> BingageLoyaltyDialogState::resendOtp()
{
    if (dropFocus)
        dropFocus();
    if (!transReply)
        co_return;
    const Json reply = co_await orderAPI::resendOTPBingage(bingageText(*transReply, "transactionId"), m_ctx);
    if (reply.is_object() && reply.contains("message"))
        ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
}

QCoro::Task<void> BingageLoyaltyDialogState::verifyOTP()
{
    if (dropFocus)
        dropFocus();
    if (!transReply || !transBody)
        co_return;
    const QString started = bingageText(*transReply, "transactionIdOtp");
    QPointer<BingageLoyaltyDialogState> self(this);
    const Json reply = co_await orderAPI::verifyOTPBingage(started, otpText.trimmed(), m_ctx);
    if (!self)
        co_return;
    co_await Platform::clock().delay(VERIFY_WAIT_MS);
    // A new search during the wait clears the transaction, so the state is checked again and not
    // just the object.
    if (!self || !transReply || !transBody)
        co_return;
    if (bingageRefused(reply) || bingageCodeRefused(reply)) {
        ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
        co_return;
    }
    // The OTP counts as accepted when the reply repeats the id that was sent; otherwise the dialog
    // stays open without a message.
    if (!reply.is_object() || bingageLayerFailure(reply) || !reply.contains("transactionIdOtp")
        || bingageText(reply, "transactionIdOtp") != started)
        co_return;
    // Works on a copy, leaving transBody as it was sent, and marks the bill as a redemption
    // carrying the confirmed id.
    Json body = *transBody;
    body["isBillingWithRedeem"] = true;
    body["redeemVerify"] = JsonText::toStd(started);
    billingBingage(body);
}

// The amount goes out as a number, "50" becoming 50.0, and the body as JSON text that billOf
// parses back.
void BingageLoyaltyDialogState::billingBingage(const Json &body)
{
    const bool member = showMember();
    QVariantMap result {{QStringLiteral("action"), QStringLiteral("redeem")},
        {QStringLiteral("custName"), member ? memberName() : signUpName},
        {QStringLiteral("custPhone"), member ? memberPhone() : signUpPhone},
        {QStringLiteral("payAmt"), bingageNumber(redeemAmount)}, {BILL_KEY, JsonText::dump(body)}};
    emit closeWith(result);
}

void BingageLoyaltyDialogState::skip()
{
    if (dropFocus)
        dropFocus();
    // An amount from an earlier redeem attempt may still be held; without this reset a skipped
    // redemption would report it as payAmt.
    redeemAmount = QStringLiteral("0");
    if (showMember())
        billingBingage(createObj());
    else
        emit closeWith(QStringLiteral("skip"));
}

// Repeats the field checks and trims before createObj runs, so the body and the result map carry
// the same name and phone.
void BingageLoyaltyDialogState::save()
{
    if (nameError(signUpName) || phoneError(signUpPhone))
        return;
    signUpName = signUpName.trimmed();
    signUpPhone = signUpPhone.trimmed();
    redeemAmount = QStringLiteral("0");
    billingBingage(createObj());
}

// Gives nothing when the key is absent, the text does not parse, or it parses to something other
// than an object.
std::optional<Json> BingageLoyaltyDialogState::billOf(const QVariantMap &redeem)
{
    if (!redeem.contains(BILL_KEY))
        return std::nullopt;
    std::optional<Json> body = JsonText::parse(redeem.value(BILL_KEY).toString());
    if (!body || !body->is_object())
        return std::nullopt;
    return body;
}
