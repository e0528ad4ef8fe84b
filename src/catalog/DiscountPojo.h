#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// A bill-level offer: reached by a bill amount, bought with loyalty points, or tied to an outside
// loyalty service.
struct DiscountPojo {
    static constexpr const char *BILL_AMOUNT_KIND = "Bill Amount";

    OptText id;
    OptText name;
    OptText discountType; // "percentage", "amount", "free_items" or "complementary"
    OptText discountPercentage;
    OptText discountAmt;
    OptText billAmt;
    OptText itemId; // comma list of the dishes a "free_items" offer picks from
    OptText type; // offer kind
    OptText maxAmtDiscount;
    OptText minimumLoyaltyBalance;

    static std::optional<DiscountPojo> fromJson(const Json &obj, QString *error = nullptr);
    static DiscountPojo fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    Json toJson() const;
};
