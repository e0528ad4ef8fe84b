/*
 * Runs the Reelo redemption as a sequence of requests and keeps what the view shows in plain
 * fields. searchCust loads the member and sorts out which points and coupons this bill qualifies
 * for; setView, chooseCoupon and setRedeemText record the choice; verifyCoupon has the OTP sent,
 * and verifyOTP confirms it and closes with the redemption map. phone, chosenCoupon and maximum
 * carry the data from one step to the next, so the order matters. Each request can outlive the
 * dialog, so the code checks that the object still exists before going on.
 */
#include "checkout/reelo/ReeloDialogState.h"

#include "catalog/DBDishes.h"
#include "catalog/DishOrderPojo.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QStringList>

namespace {

constexpr int kReeloLookUpDelayMs = 10;

// A member of a Reelo reply as a number: a JSON number or a text that reads as one.
std::optional<double> reeloNumber(const Json &obj, const char *key)
{
    // A missing key, a wrong type and an unreadable text all give nullopt, so callers choose their
    // own default. The text " 12.5 " gives 12.5, while "abc" gives nothing.
    if (!obj.is_object() || !obj.contains(key))
        return std::nullopt;
    const Json &v = obj[key];
    if (v.is_number())
        return v.get<double>();
    if (v.is_string()) {
        bool ok = false;
        const double d = JsonText::fromStd(v.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// The status is compared as text, and a reply that is not an object counts as refused.
bool reeloAccepted(const Json &reply)
{
    return reply.is_object() && JsonText::get(reply, "status_code") == u"200";
}

// The reply's own message, else the one inside `response`; empty when it has neither.
QString reeloMessage(const Json &reply)
{
    if (!reply.is_object())
        return {};
    if (reply.contains("message") && !reply["message"].is_null())
        return JsonText::text(reply["message"]);
    if (reply.contains("response") && reply["response"].is_object() && reply["response"].contains("message")
        && !reply["response"]["message"].is_null())
        return JsonText::text(reply["response"]["message"]);
    return {};
}

// The request layer's no-network and failure maps: the request has shown their texts.
bool reeloLayerFailure(const Json &reply)
{
    return api_service::isNoNetwork(reply) || api_service::isFailure(reply);
}

// Makes a missing phone and a blank one the same empty string, so initState needs a single isEmpty
// test.
QString reeloFilled(const OptText &text)
{
    return text.value_or(QString()).trimmed();
}

} // namespace

// m_bill reads m_inputs because inputs has been moved from by then, which means m_inputs must stay
// declared before m_bill. A bill text that is no number gives 0.
ReeloDialogState::ReeloDialogState(Inputs inputs, QObject *ctx, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_bill(m_inputs.billAmount.trimmed().toDouble())
    , m_ctx(ctx)
{ }

ReeloDialogState::~ReeloDialogState() = default;

void ReeloDialogState::initState()
{
    // A table order is the sole source when there is one, even if its phone is blank. Otherwise
    // the first candidate with a non-blank phone is taken, so a card customer without a phone
    // falls through to the order's customer.
    if (m_inputs.tableOrder) {
        phoneText = reeloFilled(m_inputs.tableOrder->cust_phone);
    } else {
        const QString candidates[] = {
            m_inputs.cardCust ? reeloFilled(m_inputs.cardCust->phone_no) : QString(),
            OrderValues::selCustomer ? reeloFilled(OrderValues::selCustomer->phone_no) : QString(),
            OrderValues::deliveryOrderDetail ? reeloFilled(OrderValues::deliveryOrderDetail->cust_phone) : QString(),
        };
        for (const QString &c : candidates)
            if (!c.isEmpty()) {
                phoneText = c;
                break;
            }
    }
    if (phoneText.isEmpty())
        return;
    m_lookUpTimer = Platform::clock().createTimer();
    connect(m_lookUpTimer.get(), &ClockTimer::timeout, this, [this] { searchCust(); });
    m_lookUpTimer->start(kReeloLookUpDelayMs, false);
}

// Drops the replies, flags, coupons, limits and errors of the last look-up and unlocks the amount
// field again. phoneText stays, since searchCust reads it right after this call.
void ReeloDialogState::reset()
{
    couponFlag.clear();
    pointsFlag.clear();
    appliesTo.clear();
    memberReply.reset();
    otpReply.reset();
    chosenCoupon.reset();
    couponList.clear();
    points.reset();
    maximum.reset();
    minBillNotice.reset();
    redeemEditable = true;
    redeemError.clear();
    otpError.clear();
    phone.clear();
}

QCoro::Task<void> ReeloDialogState::searchCust()
{
    if (dropFocus)
        dropFocus();
    reset();
    // Announced before the request too, so the previous member's offers are gone from the screen
    // during the wait.
    emit changed();
    QPointer<ReeloDialogState> self(this);
    const QString asked = phoneText;
    const Json reply = co_await orderAPI::getReeloMember(asked, m_ctx);
    // Closing the dialog destroys this object while the request is pending; the guard ends the
    // coroutine before it touches a member.
    if (!self)
        co_return;
    phone = phoneText;
    if (reply.is_object() && JsonText::get(reply, "success") == u"1") {
        couponFlag = JsonText::get(reply, "coupon_discount", QString());
        pointsFlag = JsonText::get(reply, "loyalty_points_discount", QString());
        memberReply = reply;
        if (pointsFlag == u"true") {
            view = LOYALTY;
            const double minimum = reeloNumber(reply, "min_bill_for_redemption").value_or(0);
            // The bill must be above the minimum, not equal to it: with a minimum of 500, a bill
            // of 500 gets the notice and a bill of 501 gets the points. A missing minimum counts
            // as 0.
            if (m_bill > minimum) {
                points = reeloNumber(reply, "loyalty_points").value_or(0);
                maximum = reeloNumber(reply, "total_redeemable_points").value_or(0);
            } else {
                minBillNotice = minimum;
            }
        }
        // Runs after the points block on purpose of order: when both flags are "true" the dialog
        // opens on the coupon view, with the points still loaded for the other tab.
        if (couponFlag == u"true") {
            view = COUPON;
            const Json coupons = reply.value("coupons", Json::array());
            for (std::size_t i = 0; coupons.is_array() && i < coupons.size(); ++i) {
                Json coupon = coupons[i];
                if (!coupon.is_object())
                    continue;
                // A missing or blank minimum leaves 0, so such a coupon fits every bill of 0 or
                // more. Here a bill equal to the minimum is enough.
                double minimum = 0;
                if (JsonText::get(coupon, "min_bill_amount_for_redemption", QString(), true).trimmed().size())
                    minimum = reeloNumber(coupon, "min_bill_amount_for_redemption").value_or(0);
                if (minimum <= m_bill) {
                    // refId is the position in the reply, not in couponList. If the second of
                    // three coupons is filtered out, the remaining two carry 0 and 2. It tells
                    // coupons apart even when their other fields are alike.
                    coupon["refId"] = int(i);
                    couponList.append(coupon);
                }
            }
        }
    } else if (reply.is_object() && !reeloLayerFailure(reply)) {
        // The layer's own failures were shown by the request; a refusal shows what it says.
        if (const QString message = reeloMessage(reply); !message.isEmpty())
            ApiResponse::showMsg(message);
    }
    emit changed();
}

bool ReeloDialogState::showOffers() const
{
    return !showAddWithReelo() && memberReply && couponFlag == u"true" && !couponList.isEmpty() && view == COUPON;
}

void ReeloDialogState::setView(const QString &to)
{
    view = to;
    // The choice has to go when points are picked, because verifyOTP takes the coupon path
    // whenever chosenCoupon is set, whatever the view.
    if (to == LOYALTY)
        chosenCoupon.reset();
    emit changed();
}

void ReeloDialogState::chooseCoupon(int index)
{
    // An index outside the list is ignored without a signal.
    if (index < 0 || index >= couponList.size())
        return;
    const Json &coupon = couponList.at(index);
    // Tapping the chosen coupon again clears it. Tapping one whose items are not in the cart also
    // clears an earlier choice, so the user is left with none selected and a message.
    if (chosenCoupon && (*chosenCoupon)["refId"] == coupon["refId"]) {
        chosenCoupon.reset();
    } else if (checkItemExist(coupon)) {
        chosenCoupon = coupon;
    } else {
        chosenCoupon.reset();
        ApiResponse::showMsg(NOT_IN_CART);
    }
    emit changed();
}

bool ReeloDialogState::checkItemExist(const Json &coupon)
{
    // Only item coupons with a product list depend on the cart; others pass.
    if (JsonText::get(coupon, "discount_on", QString()) != u"item" || !coupon.contains("products")
        || !coupon["products"].is_array())
        return true;
    for (const Json &product : coupon["products"]) {
        const QString dishId = JsonText::get(product, "_id", QString(), true);
        const double wanted = reeloNumber(product, "quantity").value_or(0);
        // One matching product is enough. The cart quantity is cut to a whole number first: a line
        // of "2.9" counts as 2 and meets a wanted 2 but not 3. Lines are compared one by one and
        // not added up, so two lines of 1 do not meet a wanted 2.
        for (const DishOrderPojo &line : std::as_const(AppConst::dishorederlist))
            if (line.dishid.value_or(QString()) == dishId
                && int(line.qty.value_or(QString()).trimmed().toDouble()) >= wanted)
                return true;
    }
    return false;
}

QString ReeloDialogState::setRedeemText(const QString &text)
{
    redeemText = text;
    bool ok = false;
    const double typed = text.toDouble(&ok);
    // Caps the number at the maximum and returns the text the field should show: with a maximum of
    // 120, "500" becomes 120 and "80" stays as typed. Text that is not a number passes through and
    // is judged later by pointsValue.
    if (ok && maximum && typed > *maximum)
        redeemText = JsonText::number(*maximum);
    // Typing removes an old error, and changed is emitted just then, so ordinary keystrokes cause
    // no redraw.
    if (!redeemError.isEmpty()) {
        redeemError.clear();
        emit changed();
    }
    return redeemText;
}

std::optional<double> ReeloDialogState::pointsValue()
{
    // Outside the points view the amount does not matter, and 0 lets the coupon path continue
    // without an error. nullopt is kept for invalid input.
    if (view != LOYALTY)
        return 0.0;
    // A blank field means redeem everything allowed: with a maximum of 80 it gives 80.
    if (redeemText.trimmed().isEmpty())
        return maximum.value_or(0);
    bool ok = false;
    const double typed = redeemText.trimmed().toDouble(&ok);
    // Zero, negative and unreadable amounts are refused. This sets the error text but emits
    // nothing; the caller emits changed.
    if (!ok || typed <= 0) {
        redeemError = tr_("invalid_redeem_points");
        return std::nullopt;
    }
    return typed;
}

QCoro::Task<void> ReeloDialogState::redeemCoupon()
{
    if (!chosenCoupon) {
        ApiResponse::showMsg(tr_("offer_not_selected"));
        co_return;
    }
    co_await verifyCoupon();
}

QCoro::Task<void> ReeloDialogState::verifyCoupon()
{
    if (dropFocus)
        dropFocus();
    redeemError.clear();
    // Checked before the request, so an invalid amount sends no OTP.
    const std::optional<double> value = pointsValue();
    if (!value) {
        emit changed();
        co_return;
    }
    std::optional<QString> couponCode;
    // The view decides which of the two optional values is filled: a coupon code outside the
    // points view, an amount inside it, and not both.
    if (chosenCoupon && view != LOYALTY)
        couponCode = JsonText::get(*chosenCoupon, "coupon_code", QString(), true);
    std::optional<double> pointsAsked;
    if (maximum && view == LOYALTY)
        pointsAsked = *value;
    QPointer<ReeloDialogState> self(this);
    const Json reply = co_await orderAPI::sendOTPReelo(phone, couponCode, pointsAsked, m_ctx);
    if (!self)
        co_return;
    if (reeloAccepted(reply)) {
        // From here on the amount is fixed. Clearing memberReply makes showOffers false, and
        // otpReply records that the code was sent.
        redeemEditable = false;
        memberReply.reset();
        otpReply = reply;
        if (chosenCoupon && JsonText::get(*chosenCoupon, "discount_on", QString()) == u"item"
            && chosenCoupon->contains("products") && (*chosenCoupon)["products"].is_array()) {
            // Turns the product ids into dish names joined by commas, which the view shows under
            // the chosen coupon.
            QStringList names;
            for (const Json &product : (*chosenCoupon)["products"])
                names << DBDishes::getDisheName(JsonText::get(product, "_id", QString(), true));
            appliesTo = names.join(u',');
        }
    } else if (reply.is_object() && !reeloLayerFailure(reply)) {
        if (const QString message = reeloMessage(reply); !message.isEmpty())
            ApiResponse::showMsg(message);
    }
    emit changed();
}

QCoro::Task<void> ReeloDialogState::verifyOTP()
{
    if (dropFocus)
        dropFocus();
    otpError.clear();
    if (otpText.trimmed().isEmpty()) {
        otpError = tr_("empty_value");
        emit changed();
        co_return;
    }
    // Worked out again from the same text and maximum as in verifyCoupon. The field is read-only
    // by now, so both requests carry the same amount.
    const std::optional<double> value = pointsValue();
    if (!value) {
        emit changed();
        co_return;
    }
    QPointer<ReeloDialogState> self(this);
    // A copy taken before the wait, so the result is built from the very coupon whose code was
    // sent, even if the choice changes meanwhile.
    const std::optional<Json> coupon = chosenCoupon;
    Json reply;
    if (!coupon) {
        reply = co_await orderAPI::checkOTPReeloPoints(phone, *value, otpText.trimmed(), m_ctx);
    } else {
        const QString code = JsonText::get(*coupon, "coupon_code", QString(), true);
        reply = co_await orderAPI::checkOTPReelo(phone, code, otpText.trimmed(), m_ctx);
    }
    if (!self)
        co_return;
    if (reeloAccepted(reply)) {
        QVariantMap result;
        if (coupon) {
            // The result starts as the whole coupon, refId included, and the redemption keys are
            // added on top, replacing any of the same name.
            result = JsonText::toVariant(*coupon).toMap();
            result[QStringLiteral("phone")] = phone;
            result[QStringLiteral("applyDis")] = true;
            if (JsonText::get(*coupon, "discount_on", QString()) == u"item")
                result[QStringLiteral("itemOffer")] = true;
        } else {
            result = {{QStringLiteral("phone"), phone}, {QStringLiteral("applyDis"), true},
                {QStringLiteral("discount_value"), *value}};
        }
        // No member is used after this, as closing may destroy the object.
        emit closeWith(result);
        co_return;
    }
    if (reply.is_object() && !reeloLayerFailure(reply)) {
        if (const QString message = reeloMessage(reply); !message.isEmpty())
            ApiResponse::showMsg(message);
    }
    emit changed();
}

// Carries the phone of the last look-up so the caller can still link the order to it; it is empty
// if no look-up has finished.
void ReeloDialogState::noOffer()
{
    emit closeWith(
        QVariantMap {{QStringLiteral("action"), QStringLiteral("nooffer")}, {QStringLiteral("phone"), phone}});
}

QString ReeloDialogState::couponLabel(const Json &coupon)
{
    QString label = JsonText::get(coupon, "coupon_name", QString(), true);
    // Adds at most one extra line, from the first field named "Points Value": a coupon "Gold" with
    // the value 50 reads "Gold" and below it "Points Value:50".
    if (coupon.is_object() && coupon.contains("extra_fields") && coupon["extra_fields"].is_array())
        for (const Json &field : coupon["extra_fields"])
            if (JsonText::get(field, "name", QString(), true) == u"Points Value") {
                label += u'\n' + JsonText::get(field, "name", QString(), true) + u':'
                    + JsonText::get(field, "value", QString(), true);
                break;
            }
    return label;
}

QString ReeloDialogState::pointsText() const
{
    // Unset numbers print as 0, so this can be called on each redraw, even before a look-up.
    return tr_("txt_points") + QStringLiteral(": ") + JsonText::number(points.value_or(0))
        + QStringLiteral("\nMax points for redeem: ") + JsonText::number(maximum.value_or(0));
}

QString ReeloDialogState::noticeText() const
{
    return QStringLiteral("For redeem allow minimum bill amount ") + JsonText::number(minBillNotice.value_or(0)) + u'.';
}
