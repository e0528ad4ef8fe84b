/*
 * Builds the record of an order being settled from the cart lines, the payment dialog's state and
 * the settlement inputs. build converts each cart line through orderLine and gives up at the first
 * one that fails, then fills the order field by field. The order of those steps matters: payment
 * mode, status, totals and cash get general values first, and the delivery and part payment
 * branches replace some of them later. It also has side effects, as it stores the customer's phone
 * number and resets the charge and rounding in the state for an unpaid delivery order.
 */
#include "checkout/OrderRecordBuilder.h"

#include "catalog/RoundHelper.h"
#include "checkout/CashTender.h"
#include "checkout/PaymentDialogState.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"

#include <QDebug>
#include <cmath>

namespace {

QString recordText(const OptText &t)
{
    return t.value_or(QString());
}

// A cart amount: empty counts as 0; a text that is no finite number does not read.
std::optional<double> recordAmount(const OptText &t)
{
    const QString text = recordText(t).trimmed();
    if (text.isEmpty())
        return 0.0;
    const std::optional<double> v = PrintFormat::parseNumber(text);
    // A "nan" or "inf" that parses would otherwise spread through every product and sum made from
    // it.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

QString joinedNames(const QList<ComboItem> &items)
{
    QStringList names;
    for (const ComboItem &item : items)
        names << recordText(item.itemName);
    return names.join(u',');
}

} // namespace

QList<DishOrderPojo> OrderRecordBuilder::cartLines(const QString &action, const std::optional<DishOrderPojo> &coupon)
{
    // A copy of the shared cart list, so appending the offer items and the coupon leaves the cart
    // itself as it was. The coupon goes last and only for a takeaway.
    QList<DishOrderPojo> lines = AppConst::dishorederlist;
    lines += OfferHelper::offerItemList;
    if (action == PlaceOrderState::TAKEAWAY && coupon)
        lines.append(*coupon);
    return lines;
}

std::optional<Order> OrderRecordBuilder::orderLine(
    const DishOrderPojo &line, const PaymentDialogState &state, QString *error)
{
    // Lets each check leave with a single return. The caller may pass no error pointer, and then
    // only the empty result tells of the failure.
    const auto fail = [&](const QString &why) -> std::optional<Order> {
        if (error)
            *error
                = QStringLiteral("cart line %1 (%2): %3").arg(recordText(line.dishid), recordText(line.dishname), why);
        return std::nullopt;
    };
    bool qtyOk = false;
    // Stricter than the amounts: an empty quantity fails instead of counting as 0, and so does
    // "2.0", while " 2 " reads as 2.
    const int q = recordText(line.qty).trimmed().toInt(&qtyOk);
    if (!qtyOk)
        return fail(QStringLiteral("quantity is not a whole number: ") + recordText(line.qty));
    const std::optional<double> p = recordAmount(line.price);
    const std::optional<double> pw = recordAmount(line.price_without_tax);
    const std::optional<double> lineDiscount = recordAmount(line.tot_disc);
    if (!p || !pw || !lineDiscount)
        return fail(QStringLiteral("price, price without tax or discount is not a number"));

    Order o;
    // 12. The offer first, as it is the last way a line can fail.
    const QString offer = recordText(line.offer);
    if (!offer.isEmpty()) {
        // The offer text comes in two shapes: the plain id of the current bill offer, or a JSON
        // map with an id of its own. The plain id is compared first, since it need not parse as a
        // map.
        if (state.billOffer && state.billOffer->id == offer) {
            o.offerId = offer;
        } else {
            const std::optional<Json> obj = JsonText::parse(offer);
            if (!obj || !obj->is_object() || !JsonText::has(*obj, "id"))
                return fail(QStringLiteral("offer is neither the bill offer nor an offer record: ") + offer);
            o.offerId = JsonText::get(*obj, "id", QString(), true);
        }
    }

    // Only an update refers to lines stored earlier; a line without such an id sends "0".
    if (state.deliveryUpdate)
        o.orderDetailId = JsonText::filled(line.orderdetailid) ? *line.orderdetailid : QStringLiteral("0");
    o.dishid = line.dishid;
    o.dishnm = line.dishname;
    if (JsonText::filled(line.changename))
        o.changeName = line.changename;
    o.cusineid = line.cusineid;
    o.quantity = line.qty;
    // The amount of the whole line: 3 at 40 gives 120. The unit prices go along separately in
    // pricePerDish and pricePerDishWithoutTax.
    o.price = PrintFormat::money(q * *p);
    o.pricePerDish = line.priceperdish;
    o.pricePerDishWithoutTax = line.priceper_without_tax;
    o.priceWithoutTax = PrintFormat::money(q * *pw);
    o.preferencesid = line.prefid;
    o.prenm = line.prenm;
    if (line.varPojoList && !line.varPojoList->isEmpty()) {
        // Copies: the cart keeps its unit amounts, so a second settlement gives the same lines.
        QList<VarPojo> chosen;
        for (VarPojo v : *line.varPojoList) {
            // Multiplied by the variation's own quantity, not the line's: 2 at 15 sends 30. A
            // quantity or amount that does not read counts as 0 here and does not fail the line.
            const double n = recordAmount(v.quantity).value_or(0);
            v.amount = PrintFormat::money(n * recordAmount(v.amount).value_or(0));
            v.amountWt = PrintFormat::money(n * recordAmount(v.amountWt).value_or(0));
            chosen << v;
        }
        o.preferencesData = chosen;
    }
    o.weight = JsonText::filled(line.weight) ? *line.weight : QStringLiteral("0");
    o.unitNm = line.unitname;
    o.unitSortName = line.sort_nm;
    o.unitId = JsonText::filled(line.unitid) ? *line.unitid : QStringLiteral("0");
    o.dishComment = line.dish_comment;

    const double d = state.discountPercent;
    if (line.taxlist && !line.taxlist->isEmpty()) {
        QList<Tax> taxes;
        for (const TaxData &t : *line.taxlist) {
            double v = recordAmount(t.taxValue).value_or(0);
            // The tax shrinks by the bill discount's percent: 18 with 10 percent off becomes 18 -
            // 1.8 = 16.2. Taxes of zero or less stay as they are.
            if (d > 0 && v > 0)
                v -= v * d / 100;
            taxes << Tax {.taxId = t.id, .taxName = t.text, .taxPer = t.value, .taxValue = PrintFormat::money(v)};
        }
        o.taxesData = taxes;
    }
    // A combo wins when a line has both lists. It sends its names and its items, a package only
    // its names.
    if (line.combolist && !line.combolist->isEmpty()) {
        o.combo = joinedNames(*line.combolist);
        o.comboItems = *line.combolist;
    } else if (line.packagelist && !line.packagelist->isEmpty()) {
        o.package = joinedNames(*line.packagelist);
    }

    // 13. A bill discount spreads over the line by the same percent.
    double s = *lineDiscount;
    // The line's own discount is already for the full quantity, so only the bill's share is
    // multiplied by it. With 2 at 100, 90 without tax, a line discount of 5 and 10 percent off, s
    // is 5 + 20 = 25, or 5 + 18 = 23 when the discount is on the price without tax.
    if (d > 0)
        s += state.discountWithoutTax ? q * *pw * d / 100 : q * *p * d / 100;
    if (s != 0) {
        o.discount = PrintFormat::money(s);
        // Read back from the money texts set above, so the sale prices are worked out from the
        // same amounts the record carries.
        const double P = recordAmount(o.price).value_or(0);
        const double W = recordAmount(o.priceWithoutTax).value_or(0);
        const double base = state.discountWithoutTax ? W : P;
        // A free line has no price to take the discount from: it stays at 0, never below.
        const double J = base != 0 ? s * 100 / base : 0;
        o.salePrice = PrintFormat::money(std::max(0.0, P - s));
        o.salePriceWithoutTax = PrintFormat::money(std::max(0.0, W - J * W / 100));
    } else {
        // Without a discount the sale prices repeat the prices, and the discount field stays
        // unset.
        o.salePrice = o.price;
        o.salePriceWithoutTax = o.priceWithoutTax;
    }
    if (JsonText::filled(line.hsn_no))
        o.hsnNo = line.hsn_no;
    if (JsonText::filled(line.mrp))
        o.mrp = line.mrp;
    // The cart holds the saving per unit, so it is multiplied by the quantity.
    if (JsonText::filled(line.saving_amt))
        o.savingAmt = PrintFormat::money(q * recordAmount(line.saving_amt).value_or(0));
    return o;
}

QStringList OrderRecordBuilder::distinctFilled(const QStringList &list)
{
    QStringList out;
    // Keeps the order of first appearance: "A", "", "B", "A" gives "A", "B".
    for (const QString &entry : list) {
        if (!entry.isEmpty() && !out.contains(entry))
            out << entry;
    }
    return out;
}

std::optional<OrderRecordBuilder::Built> OrderRecordBuilder::build(PaymentDialogState &state,
    const SettlementInputs &in, QList<DishOrderPojo> lines, const std::optional<DishOrderPojo> &freeLine,
    const QDateTime &now, QString *error)
{
    QList<Order> orderLines;
    orderLines.reserve(lines.size());
    // Runs before anything is stored or changed, so a line that fails leaves the settings and the
    // state untouched. The error text comes from orderLine.
    for (const DishOrderPojo &line : std::as_const(lines)) {
        std::optional<Order> o = orderLine(line, state, error);
        if (!o)
            return std::nullopt;
        orderLines << std::move(*o);
    }

    const CustomerPojo &cust = in.customer;
    const CheckoutMap &map = state.checkoutMap();
    std::optional<Built::LocalWalletBalance> localWalletBalance;
    const QString phone = recordText(cust.phone_no);
    // An order without a phone number keeps the one stored before.
    if (!phone.isEmpty())
        KeyConst::saveString(SettingKey::LastCustomerNo, phone);

    SendOrderPojo r;
    if (state.deliveryUpdate && state.deliveryOrder)
        r.orderId = state.deliveryOrder->order_id;
    r.custName = cust.name;
    r.custAddress = cust.address;
    r.custEmail = cust.email;
    r.custPhone = cust.phone_no;
    r.custTaxId = cust.tax_id;
    r.custBirthDate = cust.birth_date;
    if (cust.customer_custom_fields) {
        r.customerCustomFields = cust.customer_custom_fields;
        AppConst::printLogString(QStringLiteral("----build json %1").arg(cust.customer_custom_fields->size()));
        for (const FieldPojo &f : *cust.customer_custom_fields)
            AppConst::printLog(f.toJson());
    }
    // The membership card goes in as JSON text with the card number as its single key.
    if (state.cardMembership) {
        Json card = Json::object();
        card["card_no"] = JsonText::of(state.cardMembership->cardno);
        r.customerData = JsonText::dump(card);
    }
    r.orderComment = in.comment;
    // A filled quick comment replaces the typed comment; the two are not joined.
    if (map.quickComment && !map.quickComment->isEmpty())
        r.orderComment = *map.quickComment;
    r.token = map.token;
    r.orderNo = state.orderNo;
    if (state.allowDisplayToken)
        r.displayToken = map.displayToken;
    r.order = orderLines;
    r.userId = state.userId;
    r.userName = state.userName;
    r.restaurantId = state.restaurantId;
    r.restUniqueId = state.restUniqueId;
    if (state.outletType == OutletType::FoodCourt) {
        r.foodCourtId = KeyConst::retriveString(SettingKey::FoodCourtId);
        r.foodCourtUniqueid = KeyConst::retriveString(SettingKey::FoodCourtUniqId);
    }
    if (state.salesman && state.salesman->id && state.salesmanSelection)
        r.salesmanId = QString::number(*state.salesman->id);
    const std::optional<PaymentMode> &mode = state.paymentMode;
    if (mode) {
        r.payMode = mode->id;
        r.payModeTxt = mode->type;
    }
    if (mode && mode->id == PlaceOrderState::WALLET_MODE_ID) {
        // A wallet customer without a card still sends the key, empty.
        r.customerMembershipId
            = cust.cardData && !cust.cardData->isEmpty() ? recordText(cust.cardData->first().id) : QString();
        if (in.walletBal)
            r.walletBal = PrintFormat::money(*in.walletBal);
        // The new balance is handed back to the caller and not applied here. It is filled only for
        // a canteen takeaway paid by wallet with a known balance.
        if (in.walletBal && state.action == PlaceOrderState::TAKEAWAY && state.canteen)
            localWalletBalance = Built::LocalWalletBalance {recordText(cust.id), JsonText::number(*in.walletBal)};
    }
    r.orderTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    r.orderTimestamp = QString::number(now.toMSecsSinceEpoch());

    const AppLocalizations &l10n = AppLocalizations::of();
    if (OrderValues::isAppointment) {
        r.orderType = QStringLiteral("appointment");
    } else {
        r.orderType = state.orderType;
        // The state holds the order type as the translated text on screen. The loop finds the key
        // whose translation equals it and sends the English text, so the record does not depend on
        // the chosen language. A text that matches none of the three goes out unchanged.
        for (const char *key : {"txt_take_away", "dinein", "delivery"}) {
            if (state.orderType == l10n.translate(QLatin1String(key))) {
                r.orderType = l10n.translateEn(QLatin1String(key));
                break;
            }
        }
    }
    // Compares the state's translated text; r.orderType may already be English by now and would
    // not match in another language.
    if (state.quickOrderTable && state.orderType == tr_("dinein") && state.assignedTable) {
        r.tableId = state.assignedTable->id;
        r.tableName = state.assignedTable->name;
    }
    // Delivery mode always sends a packaging charge, "0" when the field has no value; a takeaway
    // does so only when packing is on for it. Other orders leave it unset.
    if (state.deliveryOrderMode || (state.packTakeaway && state.orderType == tr_("txt_take_away")))
        r.packagingCharge = state.packagingField.hasValue() ? PrintFormat::setFormat(state.packagingField.text())
                                                            : QStringLiteral("0");
    if (state.action == PlaceOrderState::DELIVERY) {
        r.orderStatus = QStringLiteral("1");
        r.deliveryType = state.deliveryType == tr_("pick_up") ? QStringLiteral("takeaway") : QStringLiteral("delivery");
        r.deliveryPickTime = QString();
        r.isAdvanceOrder = QStringLiteral("no");
        // Both the advance order setting and the chosen delivery order type must agree. Otherwise
        // the empty pick time and "no" set above stand.
        if (state.advanceOrder == u"true" && state.deliveryOrderType == tr_("advance_order")) {
            r.deliveryPickTime = state.pickupTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            r.isAdvanceOrder = QStringLiteral("yes");
        }
    }
    if (mode && mode->isCash()) {
        // An empty field is the exact amount; the change is in whole coins.
        const CashTender cash = CashTender::of(state.tenderedField.text(), state.payable);
        r.cash = cash.cash;
        r.returnCash = cash.changeText();
    } else {
        r.cash = QString();
        r.returnCash = QString();
    }
    // The general totals; an unpaid delivery order replaces the grand total further down.
    r.totalAmt = PrintFormat::money(state.subTotal);
    r.grandTotal = PrintFormat::money(state.payable);
    if (!in.transactionObj.isEmpty())
        r.txnId = in.transactionObj;
    if (in.splitArray && !in.splitArray->isEmpty()) {
        r.totalSplit = QString::number(in.splitArray->size());
        r.splitData = *in.splitArray;
        r.isSplit = QStringLiteral("yes");
    } else {
        r.totalSplit = QStringLiteral("0");
        r.splitData = QList<SplitPojo>();
        r.isSplit = QStringLiteral("no");
    }
    // The starting value, which the delivery and part payment branches below overwrite.
    r.paymentStatus = QStringLiteral("paid");

    if (!state.partPayments || state.partPayments->isEmpty()) {
        if (state.action == PlaceOrderState::DELIVERY) {
            r.partPaymentFlag = QStringLiteral("no");
            r.partPaymentAmt = QString();
            // Delivery starts from "-1" with no mode text, replacing the mode set earlier. The
            // branches below put a real mode back where there is one; an unpaid order keeps "-1".
            r.payMode = QStringLiteral("-1");
            r.payModeTxt = QString();
            r.paymentStatus = state.paymentStatus;
            // Tested before the payment status, so such an order takes its mode and status from
            // the delivery order and skips the paid and unpaid handling, including the change to
            // the grand total.
            if (state.orderNo.startsWith(u"PELMO") && state.deliveryOrder) {
                r.payMode = state.deliveryOrder->pay_mode;
                r.payModeTxt = state.deliveryOrder->payment_mode;
                r.orderStatus = state.deliveryOrder->status;
            } else if (state.paymentStatus == u"paid") {
                r.payMode = mode ? mode->id : OptText();
                r.payModeTxt = mode ? mode->type : OptText();
            } else if (state.paymentStatus == u"unpaid") {
                // An unpaid order is recorded without the payment mode's charge and the rounding:
                // 105 payable with a charge of 4 and a rounding of 1 gives 100. The subtraction
                // must come before the two setters, as it needs the old values.
                r.grandTotal = PrintFormat::money(state.payable - state.ptCharge - state.roundiff);
                state.setPtCharge(0);
                state.setRoundiff(0);
            }
        }
    } else {
        const QList<QVariantMap> &parts = *state.partPayments;
        Json rows = Json::array();
        for (const QVariantMap &row : parts)
            rows.push_back(JsonText::fromVariant(row));
        r.paymentStatus = QStringLiteral("unpaid");
        // Part payments have their own mode id and no mode text; the single payments are in the
        // rows instead. This replaces the mode, and the cash and change set earlier are emptied
        // below.
        r.payMode = QStringLiteral("-2");
        r.payModeTxt = QString();
        r.partPaymentFlag = QStringLiteral("yes");
        r.partPaymentAmt = JsonText::dump(rows);
        // The list is known to have a first row here. Its amount is what comes off the payable:
        // 500 with a first part of 200 leaves 300 due. An unreadable amount counts as 0.
        const double first = recordAmount(parts.first().value(QStringLiteral("amount")).toString()).value_or(0);
        r.partAmtDue = PrintFormat::money(state.payable - first);
        r.cash = QString();
        r.returnCash = QString();
    }

    QStringList ids;
    QStringList names;
    if (!state.offerId.isEmpty()) {
        ids = state.offerId.split(u',');
        names = state.offerName.split(u',');
    }
    // Adds the bill and loyalty offers unless the state's list already names them: "7,9" with bill
    // offer 9 and loyalty offer 12 becomes "7,9,12".
    for (const std::optional<DiscountPojo> *offer : {&state.billOffer, &state.loyaltyOffer}) {
        if (*offer && !ids.contains(recordText((*offer)->id))) {
            ids << recordText((*offer)->id);
            names << recordText((*offer)->name);
        }
    }
    if (!ids.isEmpty()) {
        ids = distinctFilled(ids);
        names = distinctFilled(names);
    }
    // Tested again because dropping empty ids can leave nothing, and then the offer fields stay
    // unset.
    if (!ids.isEmpty()) {
        r.offerId = ids.join(u',');
        r.offerName = names.join(u',');
    }
    // An offer alone is enough to send the discount record, even at 0 percent.
    if (state.discountPercent > 0 || !ids.isEmpty() || state.setItemOffer) {
        const double free = freeLine ? recordAmount(freeLine->tot_disc).value_or(0) : 0;
        Json discount = Json::object();
        // The free line's discount comes on top of the state's total: 50 and 30 send 80. The
        // amount is sent as money text, the percent as a number.
        discount["discount_amount"] = JsonText::toStd(PrintFormat::money(state.totalDiscount + free));
        discount["discount_per"] = state.discountPercent;
        if (state.billOffer)
            discount["discount_type"] = JsonText::of(state.billOffer->discountType);
        r.discount = JsonText::dump(discount);
    }
    r.billAmtDiscount = PrintFormat::money(state.dis_amt);

    // The settled lines: in money, adding up to the tax, with or without a bill discount.
    const QList<TaxInvoicePojo> &taxList
        = state.discountedTaxList.size() == state.taxList.size() ? state.discountedTaxList : state.taxList;
    // The discounted taxes are used only when they match the plain list in length; otherwise the
    // plain list is sent. With no taxes the field stays unset.
    if (!taxList.isEmpty()) {
        QList<Tax> taxes;
        for (const TaxInvoicePojo &t : taxList)
            taxes << Tax {.taxName = t.tax_name,
                .taxPer = t.tax_per,
                .taxValue = PrintFormat::setFormat(recordText(t.tax_value))};
        r.taxes = taxes;
    }
    // The payable already includes the rounding, so the original total takes it off again: 100
    // with a rounding of 0.4 came from 99.6. The id and interval are RoundHelper's latest shared
    // values, so they must still belong to this bill.
    if (state.roundOn) {
        Json rounding = Json::object();
        rounding["rounding_id"] = JsonText::toStd(RoundHelper::lastRoundingId);
        rounding["cash_rounding"] = JsonText::toStd(PrintFormat::money(state.roundiff));
        rounding["interval_val"] = JsonText::toStd(RoundHelper::lastValInterval);
        rounding["original_total"] = JsonText::toStd(PrintFormat::money(state.payable - state.roundiff));
        r.roundingJson = JsonText::dump(rounding);
    }
    if (in.pointJSON) {
        r.redeemPoints = JsonText::dump(*in.pointJSON);
        r.balLoyaltyPoint = state.balLoyalty;
    }
    if (state.serviceCharge > 0)
        r.serviceCharge = PrintFormat::money(state.serviceCharge);
    // The checkout map only decides whether a tip is sent; the value comes from the state.
    if (map.tip)
        r.tip = JsonText::dump(JsonText::fromVariant(state.tip));
    // Needs the setting, a mode and a charge other than 0. The single charge is wrapped in a list.
    if (state.paymentWiseCharges == u"enable" && state.ptCharge != 0 && mode) {
        Json charge = Json::object();
        charge["type"] = "payment_mode_wise";
        charge["payment_mode_id"] = JsonText::of(mode->id);
        charge["payment_mode_name"] = JsonText::of(mode->type);
        charge["charges_per"] = JsonText::of(mode->charge_per);
        charge["charges_value"] = JsonText::toStd(PrintFormat::money(state.ptCharge));
        r.extraCharges = JsonText::dump(Json::array({charge}));
    }
    // The record and the lines are moved out, so nothing may read r or lines after this.
    return Built {std::move(r), std::move(lines), std::move(localWalletBalance)};
}
