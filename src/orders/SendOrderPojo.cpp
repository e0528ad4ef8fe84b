/*
 * Moves an order between its struct, its JSON forms and a server order, and works out the bill
 * discount and the cash question from it. fromJson and fromOrderJson fill the record; toJson
 * writes the posted or stored form, toDineinJson a short table form, and toDineinFinishJson takes
 * most of its values from the result of toJson. Whether an absent value is left out, written as
 * null or given a default is decided key by key by the small helpers at the top. The platform tag
 * source is the one state shared by all records, and toJson asks it on each call.
 */
#include "orders/SendOrderPojo.h"

#include "catalog/DBPaymentType.h"
#include "catalog/RoundHelper.h"
#include "orders/Order_DetailPojo.h"

using JsonText::filled;
using JsonText::of;
using JsonText::putFilled;

namespace {

// The function-local static is built on first use, so the source can be set or read during static
// initialisation without depending on link order.
std::function<QString()> &platformTagSource()
{
    static std::function<QString()> source;
    return source;
}

Json str(const QString &s)
{
    return JsonText::toStd(s);
}

// The ways a key is written besides putFilled (only when non-empty): always (null or a default
// when absent), or whenever the value is set.
void always(Json &j, const char *key, const OptText &v)
{
    j[key] = of(v);
}
// An empty text counts as set and is written as it is; only an unset value takes the default.
void orDefault(Json &j, const char *key, const OptText &v, const QString &def)
{
    j[key] = str(v ? *v : def);
}
// Here an empty text takes the default too, so a bill discount of "" goes out as "0".
void orDefaultWhenEmpty(Json &j, const char *key, const OptText &v, const QString &def)
{
    j[key] = str(filled(v) ? *v : def);
}
// An empty text is still written, which is the difference from putFilled.
void set(Json &j, const char *key, const OptText &v)
{
    if (v)
        j[key] = str(*v);
}

// An unset list leaves the key out, while a set but empty list still writes it.
template <typename T, typename F> void setList(Json &j, const char *key, const std::optional<QList<T>> &items, F write)
{
    if (items)
        j[key] = JsonText::array(*items, write);
}

// Unlike the lists written through setList alone, an empty one is left out as well.
void customFields(Json &j, const std::optional<QList<FieldPojo>> &fields, bool full)
{
    if (!fields || fields->isEmpty())
        return;
    setList(
        j, "customer_custom_fields", fields, [full](const FieldPojo &f) { return full ? f.toJson() : f.toSendJson(); });
}

} // namespace

// The function is kept, not its result, so a tag that changes later shows in the next order
// written.
void SendOrderPojo::setPlatformTag(std::function<QString()> tag)
{
    platformTagSource() = std::move(tag);
}

// Found by argument-dependent lookup when a record is turned into a Json. It relies on isStore
// being false by default, so custom fields go out in their short form.
void to_json(Json &j, const SendOrderPojo &p)
{
    j = p.toJson();
}

// toDineinFinishJson looks its values up in this result by key, so a key renamed or dropped here
// disappears from the finish form without an error.
Json SendOrderPojo::toJson(bool isStore) const
{
    // Room for every key below, so the lines already in are never copied as it fills.
    Json j = JsonText::object(72);
    orDefaultWhenEmpty(j, "bill_amt_discount", billAmtDiscount, QStringLiteral("0"));
    putFilled(j, "discount", discount);
    orDefault(j, "cust_address", custAddress, QString());
    orDefault(j, "cust_email", custEmail, QString());
    orDefault(j, "cust_name", custName, QString());
    orDefault(j, "cust_phone", custPhone, QString());
    orDefault(j, "cust_tax_id", custTaxId, QString());
    // The text "null" is skipped like an unset value, but an empty text is still written.
    if (custBirthDate && *custBirthDate != QLatin1String("null"))
        j["cust_birth_date"] = str(*custBirthDate);
    putFilled(j, "cust_profile", custProfile);
    putFilled(j, "txn_id", txnId);
    set(j, "customer_data", customerData);
    customFields(j, customerCustomFields, isStore);
    // Keys written with always stay in the body when unset: an order without a grand total carries
    // grand_total as null.
    always(j, "grand_total", grandTotal);
    setList(j, "order", order, [](const Order &o) { return o.toJson(); });
    always(j, "order_comment", orderComment);
    always(j, "order_no", orderNo);
    always(j, "order_time", orderTime);
    putFilled(j, "end_time", endTime);
    always(j, "order_timestamp", orderTimestamp);
    always(j, "order_type", orderType);
    always(j, "pay_mode", payMode);
    always(j, "pay_mode_text", payModeTxt);
    always(j, "rest_unique_id", restUniqueId);
    always(j, "restaurant_id", restaurantId);
    always(j, "cash", cash);
    orDefault(j, "return_cash", returnCash, QString());
    putFilled(j, "rounding_json", roundingJson);
    putFilled(j, "service_charge", serviceCharge);
    set(j, "redeem_points", redeemPoints);
    set(j, "part_amt_due", partAmtDue);
    set(j, "customer_membership_id", customerMembershipId);
    setList(j, "taxes", taxes, [](const Tax &t) { return t.toJson(); });
    // An unset flag is stated as "no", so the key is present for unsplit orders too.
    orDefault(j, "is_split", isSplit, QStringLiteral("no"));
    always(j, "total_split", totalSplit);
    setList(j, "split_data", splitData, [](const SplitPojo &s) { return s.toJson(); });
    always(j, "token", token);
    putFilled(j, "display_token", displayToken);
    orDefault(j, "total_amt", totalAmt, QStringLiteral("0"));
    always(j, "user_id", userId);
    set(j, "user_name", userName);
    putFilled(j, "offer_id", offerId);
    putFilled(j, "offer_name", offerName);
    putFilled(j, "order_status", orderStatus);
    putFilled(j, "send_sms", sendSms);
    putFilled(j, "payment_status", paymentStatus);
    putFilled(j, "part_payment_flag", partPaymentFlag);
    putFilled(j, "part_payment_amt", partPaymentAmt);
    putFilled(j, "wallet_bal", walletBal);
    set(j, "delivery_type", deliveryType);
    putFilled(j, "packaging_charge", packagingCharge);
    putFilled(j, "delivery_charge", deliveryCharge);
    putFilled(j, "delivery_pickup_datetime", deliveryPickTime);
    putFilled(j, "is_advance_order", isAdvanceOrder);
    putFilled(j, "orderid", orderId);
    putFilled(j, "tableid", tableId);
    putFilled(j, "sitting", sitting);
    putFilled(j, "no_of_people", noOfPeople);
    putFilled(j, "tip", tip);
    putFilled(j, "extra_charges", extraCharges);
    putFilled(j, "current_bal_loyalty", balLoyaltyPoint);
    putFilled(j, "driver_id", driverId);
    putFilled(j, "brand_id", brandId);
    putFilled(j, "salesman_id", salesmanId);
    putFilled(j, "food_court_id", foodCourtId);
    putFilled(j, "food_court_uniqueid", foodCourtUniqueid);
    putFilled(j, "item_album_img_url", imgUrl);
    putFilled(j, "reelo_redemption", reeloRedemption);
    // Taken by reference, so the function is not copied for each order. With no source installed
    // the key is still written, as null.
    const auto &tag = platformTagSource();
    j["platform_type"] = tag ? str(tag()) : Json(nullptr);
    return j;
}

// Either list's key is missing when that list is unset, while the three ids are written as null in
// that case.
Json SendOrderPojo::toDineinJson() const
{
    Json j = JsonText::object(5);
    always(j, "rest_unique_id", restUniqueId);
    always(j, "restaurant_id", restaurantId);
    always(j, "orderid", orderId);
    setList(j, "order", order, [](const Order &o) { return o.toJson(); });
    setList(j, "updateOrder", updateOrder, [](const Order &o) { return o.toJson(); });
    return j;
}

// The finish of a table order carries the posted form's values, written by the same rules, in its
// own order; the table order's ids are always present, and the changed lines go in their update form.
Json SendOrderPojo::toDineinFinishJson() const
{
    // Built with isStore false, so customer_custom_fields is copied in its short form.
    const Json posted = toJson();
    Json j = JsonText::object(40);
    // Copies a key only when toJson wrote it, so what was left out there stays out here: an order
    // with an empty tip has no tip key in either form.
    const auto copy = [&](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            if (const auto it = posted.find(key); it != posted.end())
                j[key] = *it;
    };
    // Written directly and not copied, because toJson drops both ids when they are empty.
    always(j, "orderid", orderId);
    always(j, "tableid", tableId);
    // The run of copied keys breaks before cust_birth_date and cust_profile because they follow
    // another rule here: a birth date of "null" or an empty profile, both left out by toJson, is
    // written in this form.
    copy({"pay_mode", "rest_unique_id", "restaurant_id", "cust_address", "cust_email", "cust_name", "cust_phone",
        "cust_tax_id", "txn_id"});
    set(j, "cust_birth_date", custBirthDate);
    set(j, "cust_profile", custProfile);
    copy({"customer_custom_fields", "grand_total", "order_comment", "cash", "return_cash", "rounding_json",
        "redeem_points", "customer_membership_id", "taxes", "is_split", "total_split", "split_data", "total_amt", "tip",
        "extra_charges"});
    setList(j, "updateOrder", updateOrder, [](const Order &o) { return o.toUpdateJson(); });
    copy({"part_payment_flag", "part_payment_amt", "service_charge", "bill_amt_discount", "discount", "offer_id",
        "offer_name"});
    return j;
}

// Keys are read one after another and finish settles the outcome, so a record leaves this method
// only through that last call.
std::optional<SendOrderPojo> SendOrderPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    SendOrderPojo p;
    // An absent key becomes an empty text instead of staying unset. The difference shows in
    // cust_birth_date, which toJson writes whenever it is set: a record read without the key is
    // written with an empty one.
    auto textOrEmpty = [&r](const char *key) { return r.has(key) ? r.text(key) : OptText(QString()); };
    p.billAmtDiscount = r.text("bill_amt_discount");
    p.discount = r.formIfPresent("discount");
    p.cash = r.text("cash");
    p.custAddress = r.text("cust_address");
    p.custEmail = textOrEmpty("cust_email");
    p.custName = textOrEmpty("cust_name");
    p.custPhone = textOrEmpty("cust_phone");
    p.custTaxId = textOrEmpty("cust_tax_id");
    p.custBirthDate = textOrEmpty("cust_birth_date");
    p.custProfile = r.text("cust_profile");
    p.grandTotal = r.text("grand_total");
    p.isSplit = r.text("is_split");
    p.orderComment = r.text("order_comment");
    p.orderNo = r.text("order_no");
    p.orderTime = r.text("order_time");
    p.orderTimestamp = r.text("order_timestamp");
    p.orderType = r.text("order_type");
    p.payMode = r.text("pay_mode");
    r.text("platform_type"); // kind checked only; the tag is the current one when posted
    p.restUniqueId = r.text("rest_unique_id");
    p.restaurantId = r.text("restaurant_id");
    p.returnCash = r.text("return_cash");
    p.roundingJson = r.text("rounding_json");
    p.serviceCharge = r.text("service_charge");
    p.token = r.text("token");
    p.displayToken = r.text("display_token");
    p.totalAmt = r.text("total_amt");
    p.totalSplit = r.text("total_split");
    p.userId = r.text("user_id");
    p.userName = r.text("user_name");
    p.payModeTxt = r.text("pay_mode_text");
    p.offerId = r.text("offer_id");
    p.offerName = r.text("offer_name");
    // Keys read with formIfPresent may hold a number as well as a text and are kept as text; those
    // read with text accept no other kind of value. Swapping the two calls changes which orders
    // are refused.
    p.orderStatus = r.formIfPresent("order_status");
    p.redeemPoints = r.formIfPresent("redeem_points");
    p.sendSms = r.formIfPresent("send_sms");
    p.txnId = r.formIfPresent("txn_id");
    p.paymentStatus = r.text("payment_status");
    p.partPaymentAmt = r.text("part_payment_amt");
    p.partPaymentFlag = r.text("part_payment_flag");
    p.partAmtDue = r.text("part_amt_due");
    p.customerMembershipId = r.text("customer_membership_id");
    p.walletBal = r.text("wallet_bal");
    p.customerData = r.text("customer_data");
    p.deliveryType = r.text("delivery_type");
    p.packagingCharge = r.text("packaging_charge");
    p.deliveryCharge = r.text("delivery_charge");
    p.deliveryPickTime = r.text("delivery_pickup_datetime");
    p.isAdvanceOrder = r.text("is_advance_order");
    p.orderId = r.text("orderid");
    p.tableId = r.formIfPresent("tableid");
    p.sitting = r.text("sitting");
    p.noOfPeople = r.text("no_of_people");
    p.tip = r.text("tip");
    p.channelOrderId = r.formIfPresent("channel_order_id");
    p.extraCharges = r.formIfPresent("extra_charges");
    p.brandId = r.text("brand_id");
    p.salesmanId = r.text("salesman_id");
    p.foodCourtId = r.text("food_court_id");
    p.foodCourtUniqueid = r.text("food_court_uniqueid");
    p.imgUrl = r.text("item_album_img_url");
    p.reeloRedemption = r.text("reelo_redemption");
    p.taxes = r.list<Tax>("taxes", Tax::fromJson);
    p.splitData = r.list<SplitPojo>("split_data", SplitPojo::fromJson);
    p.order = r.list<Order>("order", Order::fromJson);
    p.customerCustomFields = r.list<FieldPojo>("customer_custom_fields", FieldPojo::fromJson, true);
    return r.finish(std::move(p), "order record", error);
}

// Assigns without checking, so a value the server left unset clears what this record held before.
// Fields not named here keep their old value, which matters when a record is filled twice.
void SendOrderPojo::fromOrderJson(const Order_DetailPojo &s)
{
    extraCharges = s.extra_charges;
    tableName = s.table_name;
    sitting = s.sitting;
    tableId = s.table_id;
    discount = s.discount;
    cash = s.cash;
    custAddress = s.cust_address;
    custEmail = s.cust_email;
    custName = s.cust_name;
    custPhone = s.cust_phone;
    custTaxId = s.cust_tax_id;
    custBirthDate = s.cust_birth_date;
    customerData = s.customer_data;
    grandTotal = s.grand_total;
    isSplit = s.is_split;
    orderComment = s.order_comment;
    orderTime = s.order_time;
    orderTimestamp = s.order_timestamp;
    orderType = s.order_type;
    payMode = s.pay_mode;
    // The server's change_cash is this record's return_cash; the two names mean the same amount
    // here.
    returnCash = s.change_cash;
    roundingJson = s.rounding_json;
    serviceCharge = s.service_charge;
    orderNo = s.order_no;
    token = s.token;
    displayToken = s.display_token;
    totalAmt = s.amount; // the sub-total, sent as "amount" or "total_amt"
    totalSplit = s.total_split;
    // This is the mode's display name, while pay_mode above is its id. tookCash relies on that
    // split, as it tries the name first and looks the id up only without one.
    payModeTxt = s.payment_mode;
    offerId = s.offer_id;
    offerName = s.offer_name;
    orderStatus = s.status;
    redeemPoints = s.redeem_points;
    txnId = s.txn_id;
    paymentStatus = s.payment_status;
    partPaymentAmt = s.part_payment_amt;
    partPaymentFlag = s.part_payment_flag;
    // Copied as values: a caller changing the server order's lists leaves this record alone.
    taxes = s.taxes_data;
    splitData = s.split_data;
    deliveryType = s.delivery_type;
    packagingCharge = s.packaging_charge;
    deliveryCharge = s.delivery_charge;
    deliveryPickTime = s.delivery_pickup_datetime;
    isAdvanceOrder = s.is_advance_order;
    orderId = s.order_id;
    channelOrderId = s.channel_order_id;

    // Built apart and moved in at the end, so order is always set afterwards: a server order
    // without lines gives an empty list, not an unset one, and toJson still writes the key.
    QList<Order> lines;
    if (s.order_details) {
        lines.reserve(s.order_details->size());
        for (const OrderDetailPojo &d : *s.order_details) {
            // A new Order for each line, so fields not assigned below keep their defaults and
            // nothing carries over from the line before.
            Order o;
            o.dishComment = d.comment;
            o.dishid = d.dishid;
            o.dishnm = d.dishname;
            o.preferencesData = d.preferences_json;
            o.price = d.price;
            o.pricePerDish = d.priceperdish;
            o.priceWithoutTax = d.price_without_tax;
            o.pricePerDishWithoutTax = d.price_per_dish_without_tax;
            o.quantity = d.quantity;
            o.unitId = d.unit_id;
            o.unitNm = d.unit_name;
            o.unitSortName = d.display_name;
            o.weight = d.weight;
            o.offerId = d.offer_id;
            o.discount = d.discount;
            o.taxesData = d.taxes_data;
            o.cusineid = d.cusineid;
            o.cuisinenm = d.cusinenm;
            o.comboItems = d.combo_item;
            o.mrp = d.mrp;
            o.savingAmt = d.saving_amt;
            // Ids and names are collected in step, so the same position in both texts means the
            // same option. A missing part is filled with the word null to hold its place: ids 4
            // and 7 with names Hot and unset give "4,7" and "Hot,null".
            QStringList ids, names;
            if (d.pre) {
                for (const Pre &pre : *d.pre) {
                    ids << pre.preid.value_or(QStringLiteral("null"));
                    names << pre.prenm.value_or(QStringLiteral("null"));
                }
            }
            // A line without options gets two empty texts here, so both fields end up set rather
            // than unset.
            o.preferencesid = ids.join(QLatin1Char(','));
            o.prenm = names.join(QLatin1Char(','));
            lines.append(std::move(o));
        }
    }
    order = std::move(lines);
}

// Sums everything that stands above the discount on the bill, then leaves the working out to
// MoneyFigures, which gets the grand total, the discount given and that sum.
MoneyFigures::BillDiscount SendOrderPojo::billDiscount() const
{
    // An unset text, or one that is no finite number, counts as 0, so a single unreadable figure
    // does not spoil the whole sum.
    const auto number = [](const OptText &text) { return MoneyFigures::finiteNumber(text).value_or(0); };
    const QString discountText = discount.value_or(QString());
    double given = 0;
    // An empty text and "0" both mean no discount. Anything else is read as a JSON map, and only
    // its discount_amount counts.
    if (!discountText.isEmpty() && discountText != u"0"_qs)
        given = number(JsonText::get(JsonText::mapOfText(discount), "discount_amount", QString(), true));
    // With a subtotal of 100, a service charge of 10, one tax of 5.50 and a rounding of -0.50,
    // above ends at 115.
    double above = number(totalAmt) + number(serviceCharge) + number(packagingCharge) + number(deliveryCharge);
    for (const Tax &tax : taxes.value_or(QList<Tax>()))
        above += number(tax.taxValue);
    // The extra charges are held as text with a list of maps inside, so each entry's charges_value
    // is added by key.
    for (const Json &charge : JsonText::mapsOfText(extraCharges))
        above += number(JsonText::get(charge, "charges_value", QString(), true));
    above += number(RoundHelper::extractRoundJSON(roundingJson.value_or(QString())));
    return MoneyFigures::billDiscount(number(grandTotal), given, above);
}

// Asks the bill's own mode first, then the split rows, then the part payments, and stops at the
// first that is cash.
bool SendOrderPojo::tookCash() const
{
    // A given name wins over the id, so the catalog is asked only when the name is empty. Spaces
    // and case do not matter: " CASH " matches. With neither name nor id the text is empty and
    // does not match.
    const auto cash = [](const OptText &id, const OptText &name) {
        const QString shown = JsonText::filled(name) ? *name
            : JsonText::filled(id)                   ? DBPaymentType::getName(*id)
                                                     : QString();
        return shown.trimmed().compare(u"cash"_qs, Qt::CaseInsensitive) == 0;
    };
    if (cash(payMode, payModeTxt))
        return true;
    // A row read by SplitPojo::fromJson has a mode name only when the JSON sent one, so other rows
    // are judged by the name found for their id.
    for (const SplitPojo &part : splitData.value_or(QList<SplitPojo>()))
        if (cash(part.paymentMode, part.paymentModeName))
            return true;
    // Part payments are kept as text holding a list of maps, unlike the typed split rows, so id
    // and name are fetched by key.
    for (const Json &part : JsonText::mapsOfText(partPaymentAmt))
        if (cash(JsonText::get(part, "payment_mode", QString(), true),
                JsonText::get(part, "payment_mode_text", QString(), true)))
            return true;
    return false;
}
