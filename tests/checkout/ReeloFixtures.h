/*
 * Builds member replies with their coupons, and the dishes and cart lines those coupons apply to.
 * itemCoupon() names dishes 11 and 12, which storeDishes() puts in the catalogue and cart() can
 * add to the order.
 */
#pragma once

#include "catalog/DBDishes.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/Json.h"

#include <QString>

// Look-up replies of a Reelo member, the coupons they hold, and the cart and dishes the item
// coupons name.
namespace ReeloFixtures {

inline Json coupon(const char *code, const char *name, Json minimum, const char *on = "bill")
{
    Json c {{"coupon_code", code}, {"coupon_name", name}};
    // A discarded minimum leaves the key out; a null one stays in the reply as null.
    if (!minimum.is_discarded())
        c["min_bill_amount_for_redemption"] = minimum;
    c["discount_on"] = on;
    c["discount_type"] = "fixed";
    c["discount_value"] = 20;
    return c;
}

inline Json itemCoupon()
{
    Json c = coupon("TEA1", "Free tea", 0, "item");
    c["products"] = Json::array({{{"_id", "11"}, {"quantity", 2}}, {{"_id", "12"}, {"quantity", 1}}});
    // "Points Value" comes second on purpose of the lookup: code that took the first extra field
    // would read "x" instead of 40.
    c["extra_fields"] = Json::array({{{"name", "Shown"}, {"value", "x"}}, {{"name", "Points Value"}, {"value", 40}}});
    return c;
}

// The member reply: points 300 of which 100 redeemable from a bill above 200.
inline Json member(const char *points, const char *coupons, Json couponList = Json::array(), Json minimum = 200)
{
    Json m {{"success", 1}, {"coupon_discount", coupons}, {"loyalty_points_discount", points}, {"loyalty_points", 300},
        {"total_redeemable_points", 100}};
    if (!minimum.is_discarded())
        m["min_bill_for_redemption"] = minimum;
    m["coupons"] = std::move(couponList);
    return m;
}

inline bool storeDishes()
{
    QString error;
    return DBDishes::addDishes(Json::array({{{"dishid", 11}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "20"}},
                                   {{"dishid", 12}, {"cusineid", "4"}, {"dishname", "Coffee"}, {"price", "30"}}}),
        &error);
}

inline void cart(const QString &dishId, const QString &qty)
{
    DishOrderPojo line;
    line.dishid = dishId;
    line.qty = qty;
    // Appends to the shared list, so lines left by an earlier test remain unless the caller clears
    // them.
    AppConst::dishorederlist.append(line);
}

} // namespace ReeloFixtures
