/*
 * Turns a typed coupon code into the one coupon line of the order screen. apply() asks the
 * service, looks the offered dish up in the local catalog, works out the discount that brings it
 * down to the offer price, and lets either the dish dialog or ItemPunchHelper finish the line. It
 * suspends in between, so it holds the screen state through a QPointer and tests that again before
 * writing to it. remove() and name() work on the finished line.
 */
#include "orderentry/CouponCode.h"

#include "catalog/DBDishes.h"
#include "catalog/DBModifier.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrderState.h"

#include <QPointer>

// No value means the text passes. Only emptiness is refused, so a code made of blanks still goes
// to the service.
std::optional<QString> CouponCode::checkCode(const QString &code)
{
    if (code.isEmpty())
        return tr_("empty_value");
    return std::nullopt;
}

QCoro::Task<void> CouponCode::apply(
    PlaceOrderState *state, QString code, QWidget *context, std::function<void()> dropFocus)
{
    QPointer<PlaceOrderState> screen(state);
    const Json reply = co_await cuisineDishAPI::checkCoupon(code);
    if (!screen)
        co_return;
    // A reply that is no object reads as an empty "success" and ends in the refusal below with the
    // general message.
    const QString success = reply.is_object() ? JsonText::get(reply, "success") : QString();
    // No network or a failed request: the request has said so.
    if (success == u"101"_qs || success == u"102"_qs)
        co_return;
    if (success != u"1"_qs) {
        const QString reason = reply.is_object() ? JsonText::get(reply, "message", QString(), true).trimmed() : QString();
        ApiResponse::showMsg(reason.isEmpty() ? tr_("coupon_not_applied") : reason);
        co_return;
    }
    // This runs before the offer is examined, so the field also loses focus when an accepted code
    // turns out to name no usable dish.
    if (dropFocus)
        dropFocus();
    if (!reply.contains("offer_data") || !reply["offer_data"].is_object()) {
        ApiResponse::showMsg(tr_("coupon_not_applied"));
        co_return;
    }
    const Json &offer = reply["offer_data"];
    std::optional<DishPojo> dish = DBDishes::getDishData(JsonText::get(offer, "item_id", QString()));
    if (!dish) {
        ApiResponse::showMsg(tr_("coupon_dish_missing"));
        co_return;
    }
    const double offerPrice = JsonText::get(offer, "offer_item_price", QString()).toDouble();
    // A dish priced 250 and offered at 199 gets a discount of 51; a missing price or offer price
    // counts as 0.
    dish->discountAmount
        = PrintFormat::setFormat(JsonText::number(dish->price.value_or(QString()).toDouble() - offerPrice));
    dish->offers = JsonText::dump(offer);

    if (dish->preflag.value_or(QString()) == u"true"_qs) {
        if (dish->modifierCat.isEmpty())
            dish->modifierCat = DBModifier::getModifierList(dish->dishid.value_or(QString()));
        const auto &open = ItemPunchHelper::dialogs().dishDetail;
        if (!open) {
            ApiResponse::showMsg(tr_("screen_not_available"));
            co_return;
        }
        // In coupon mode the dialog makes the coupon line and counts the totals itself.
        co_await open(context, *dish, true);
        co_return;
    }
    ItemPunchHelper punch;
    DishOrderPojo line = co_await punch.addCouponOffer(*dish, context);
    if (!screen)
        co_return;
    // The line has to be in place before cal(), or the count would run without it.
    screen->couponItem = std::move(line);
    screen->cal();
}

void CouponCode::remove(PlaceOrderState &state)
{
    state.couponItem.reset();
    state.cal();
}

QString CouponCode::name(const DishOrderPojo &line)
{
    const std::optional<Json> offer = JsonText::parse(line.offer.value_or(QString()));
    return offer ? JsonText::get(*offer, "name", QString(), true) : QString();
}
