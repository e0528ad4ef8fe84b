#pragma once

#include "catalog/FieldPojo.h"
#include "core/MoneyFigures.h"
#include "orders/Order.h"
#include "orders/SplitPojo.h"
#include "orders/Tax.h"

#include <QVariantMap>
#include <functional>
#include <optional>

struct Order_DetailPojo;

// The order record: its JSON is both the body of the order posts and the stored outbox copy.
// Values are text as the builders wrote them; nothing is computed here.
struct SendOrderPojo {
    OptText billAmtDiscount {};
    OptText custAddress {};
    OptText customerData {};
    OptText custEmail {};
    OptText custName {};
    OptText custPhone {};
    OptText custTaxId {};
    OptText custBirthDate {};
    OptText custProfile {};
    OptText discount {};
    OptText grandTotal {};
    OptText orderComment {};
    OptText orderNo {};
    OptText orderStatus {};
    OptText orderTime {};
    OptText orderTimestamp {};
    OptText orderType {};
    OptText restUniqueId {};
    OptText restaurantId {};
    OptText serviceCharge {};
    OptText token {};
    OptText displayToken {};
    OptText totalAmt {};
    OptText userId {};
    OptText userName {};
    OptText cash {};
    OptText isSplit {};
    OptText payMode {};
    OptText payModeTxt {};
    OptText txnId {};
    OptText returnCash {};
    OptText walletBal {};
    OptText roundingJson {};
    OptText redeemPoints {};
    OptText paymentStatus {};
    OptText totalSplit {};
    OptText offerId {};
    OptText offerName {};
    OptText sendSms {};
    OptText partPaymentAmt {};
    OptText partPaymentFlag {};
    OptText partAmtDue {};
    OptText customerMembershipId {};
    OptText tip {};
    OptText extraCharges {};
    OptText imgUrl {};
    OptText brandId {};
    OptText salesmanId {};
    OptText reeloRedemption {};
    OptText deliveryType {};
    OptText packagingCharge {};
    // What a delivery platform charged for the ride; counter orders carry none.
    OptText deliveryCharge {};
    OptText deliveryPickTime {};
    OptText isAdvanceOrder {};
    OptText orderId {};
    OptText channelOrderId {};
    OptText tableId {};
    OptText noOfPeople {};
    OptText sitting {};
    OptText tableName {}; // printing only, in no JSON form
    OptText endTime {};
    std::optional<QList<Order>> order {};
    std::optional<QList<Order>> updateOrder {};
    std::optional<QList<Tax>> taxes {};
    std::optional<QList<SplitPojo>> splitData {};
    OptText balLoyaltyPoint {};
    OptText driverId {};
    OptText foodCourtId {};
    OptText foodCourtUniqueid {};
    std::optional<QList<FieldPojo>> customerCustomFields {};

    // Fails (nullopt, reason in *error) when a text key holds another kind of value.
    static std::optional<SendOrderPojo> fromJson(const Json &obj, QString *error = nullptr);
    // Fills this record from an order the service sent back; ids, user, brand and custom fields
    // stay for the caller.
    void fromOrderJson(const Order_DetailPojo &server);

    // The bill's amount before its discount and the discount it shows, worked from the record's
    // subtotal, taxes, charges and rounding (MoneyFigures::billDiscount).
    MoneyFigures::BillDiscount billDiscount() const;
    // Whether the till took cash for the order: its pay mode, a split row or a part payment is
    // the outlet's cash type (by name, else by its id's name).
    bool tookCash() const;

    // Posted form, or the stored form when isStore (custom fields whole instead of short).
    Json toJson(bool isStore = false) const;
    Json toDineinJson() const;
    Json toDineinFinishJson() const;
    // The award body of the Reelo loyalty service, without `customer_key`: the customer, the bill
    // and its lines (a line without category takes its dish's from the catalog), and the redemption
    // of `reeloCust` when it holds a coupon or an amount.
    Json toReeloJson(const std::optional<QVariantMap> &reeloCust) const;

    // Source of the "platform_type" value; the application core installs its platform tag.
    static void setPlatformTag(std::function<QString()> tag);
};

// A record met inside another JSON structure is written in its posted form.
void to_json(Json &j, const SendOrderPojo &p);
