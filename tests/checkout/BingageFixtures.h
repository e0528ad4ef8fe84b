/*
 * Supplies the loyalty service's replies, a small catalogue, a three-line cart and the exact
 * request texts expected for them. The pieces depend on each other: storeCatalog() stores dish 11
 * under category 4, fillCart() refers to both, and kProducts holds the names that result.
 * transactionText() extends billingText(), so a change to the billing body reaches both
 * expectations.
 */
#pragma once

#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/Json.h"

#include <QString>

// Bingage replies and the cart a sale bills: a line with its category, one whose category is
// found through its dish, and one with neither.
namespace BingageFixtures {

inline const std::string kMemberInfo = "bingage_get_member_info";
inline const std::string kInitTrans = "bingage_init_transaction";
inline const std::string kResend = "bingage_user_add_balance";
inline const std::string kVerify = "bingage_verify_otp";
inline const std::string kBilling = "bingage_transaction_billing";

inline Json member(Json balance = 400)
{
    Json m {{"memberId", "M-7"}, {"name", "Asha Rao"}, {"contactNumber", "9810000001"}};
    // A discarded value leaves the key out, whereas a null one is kept as "balance": null, so a
    // test can tell the two cases apart.
    if (!balance.is_discarded())
        m["balance"] = std::move(balance);
    return m;
}

inline Json notMember()
{
    return {{"code", 417}, {"message", "Customer is not a member"}};
}

inline Json started()
{
    return {{"transactionId", "T-100"}, {"transactionIdOtp", "OTP-100"}};
}

inline bool storeCatalog()
{
    CuisinePojo drinks;
    drinks.cuisineId = QStringLiteral("4");
    drinks.cuisineName = QStringLiteral("Drinks");
    QString error;
    // The dish is added only if the category was stored, and either failure gives false. The error
    // text is dropped.
    return DBCuisine::addCuisine(drinks) >= 0
        && DBDishes::addDishes(
            Json::array({{{"dishid", 11}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "20"}}}), &error);
}

inline DishOrderPojo line(
    const char *dishId, const char *cuisineId, const char *name, const char *price, const char *qty)
{
    DishOrderPojo l;
    // An empty string leaves the field as DishOrderPojo built it instead of assigning empty text.
    // The pointers are read at once, so they must not be null.
    if (*dishId)
        l.dishid = QString::fromLatin1(dishId);
    if (*cuisineId)
        l.cusineid = QString::fromLatin1(cuisineId);
    l.dishname = QString::fromLatin1(name);
    l.price = QString::fromLatin1(price);
    l.qty = QString::fromLatin1(qty);
    return l;
}

inline void fillCart()
{
    AppConst::dishorederlist
        = {line("11", "4", "Tea", "40", "2"), line("11", "", "Tea", "20", "1"), line("", "", "Open item", "15.5", "1")};
}

// The products of that cart, as billed.
inline const char *kProducts
    = R"([{"productName":"Tea","productCategory":"Drinks","productCode":"11","productCost":"40","productCount":"2"},)"
      R"({"productName":"Tea","productCategory":"Drinks","productCode":"11","productCost":"20","productCount":"1"},)"
      R"({"productName":"Open item","productCategory":"","productCode":"","productCost":"15.5","productCount":"1"}])";

// The billing body of a sale to `phone` and `name` at `invoiceNo`.
inline QString billingText(const QString &phone, const QString &name, const QString &invoiceNo)
{
    // The values are spliced in without escaping, so a quote in a name would break the JSON. The
    // amount 250.0 is fixed and not summed from the cart, so the sale under test has to come to
    // that.
    return uR"({"outlet_id":"4","contactNo":")"_qs + phone + uR"(","customerName":")"_qs + name
        + uR"(","email":"","invoiceAmount":"250.0","invoiceNo":")"_qs + invoiceNo + uR"(","productList":)"_qs
        + QString::fromLatin1(kProducts) + u'}';
}

// The transaction body of the member's redemption of 50, before and after its OTP.
inline QString transactionText(const QString &invoiceNo, const QString &verified = QString())
{
    QString text = billingText(QStringLiteral("9810000001"), QStringLiteral("Asha Rao"), invoiceNo);
    // Takes off the closing brace so that the redemption fields can follow productList. An empty
    // `verified` gives isBillingWithRedeem false and an empty redeemVerify; a code such as "1234"
    // gives true and carries the code.
    text.chop(1);
    return text + uR"(,"orderType":"Cash","isBillingWithRedeem":)"_qs + (verified.isEmpty() ? u"false"_qs : u"true"_qs)
        + uR"(,"redeemVerify":")"_qs + verified
        + uR"(","redeemDetails":[{"amount":"50","offerName":"string","redeemOnBill":true}]})"_qs;
}

} // namespace BingageFixtures
