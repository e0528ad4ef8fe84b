/*
 * Turns a drawn table bill into a settled order. initState takes the figures from the bill map,
 * then each change of mode or tendered cash reworks payable, charge, rounding and change and emits
 * changed. Continue runs through the PIN, the UPI code and the mode's own dialog, part payment
 * enters by its own button, and both meet in checkPayment, which takes any integrated payment
 * before finish. The finish works on an Attempt, a set of copies, and writes either to the local
 * database or to the service; keep moves the copies into the state once that write has succeeded.
 */
#include "checkout/dinein/DineInPaymentDialogState.h"

#include "catalog/DBDiscount.h"
#include "catalog/DBPaymentType.h"
#include "checkout/CashTender.h"
#include "checkout/PaymentIntegrateHelper.h"
#include "checkout/SettlementTotals.h"
#include "checkout/loyalty/BingageLoyaltyDialogState.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/MoneyFigures.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/TableOrderSend.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/LoyaltyPosts.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <cmath>
#include <utility>

namespace {

// Null, empty, unreadable and non-finite texts all come out as 0, so the sums below can take
// stored and dialog texts without checking each one.
double dineInValue(const OptText &text)
{
    if (!text || text->isEmpty())
        return 0;
    const std::optional<double> v = PrintFormat::parseNumber(*text);
    return v && std::isfinite(*v) ? *v : 0;
}

// A share of a divisor that may be nothing: a zero divisor gives 0, never "inf" or "nan".
double dineInShare(double amount, double divisor)
{
    // An amount of 30 on a divisor of 200 gives 15, a percentage and not a fraction.
    return divisor != 0 ? amount * 100 / divisor : 0;
}

// Fills the customer and the comment and leaves the split rows, points, wallet balance and payment
// record at their defaults; callers add those they have.
SettlementInputs dineInSettle(CustomerPojo customer, QString comment = QString())
{
    SettlementInputs in;
    in.customer = std::move(customer);
    in.comment = std::move(comment);
    return in;
}

} // namespace

// One finish's figures, made on copies so a refused finish leaves the state as it was.
struct DineInPaymentDialogState::Attempt {
    // Already less the Bingage redemption, unlike the state's own payable, which keeps the full
    // figure until keep runs.
    double payable = 0;
    double changeDue = 0;
    // Percentage of bill discount that each line's taxes and discount are worked with; 0 leaves
    // the lines untouched.
    double percent = 0; // p
    OfflineOrder detail; // with the Bingage discount when there is one
    // Tells the writers that discountJson, billAmt and the offer fields of detail were filled and
    // have to be stored.
    bool bingage = false;
    QString discountJson;
    QString billAmt; // money text of b
    struct LineWrite {
        QString lineId;
        // Empty when the line carries no taxes.
        QString taxJson;
        // None when the line ends up without a discount, as opposed to a discount of zero.
        std::optional<QString> disAmount;
    };
    QList<DishOrderPojo> lines; // the cart with its taxes cut
    QList<LineWrite> lineWrites;
    // One entry for each cart line, in cart order, changed or not; the service record is sent with
    // these.
    QList<Order> onlineLines;
};

DineInPaymentDialogState::DineInPaymentDialogState(OfflineOrder &detail, DineInPaymentMap map,
    std::function<void(const QString &)> kdsCallback, PlaceOrderProvider *provider, QObject *context, QObject *parent)
    : QObject(parent)
    , m_detail(detail)
    , m_map(std::move(map))
    , m_kdsCallback(std::move(kdsCallback))
    , m_provider(provider)
    , m_context(context)
{
    // The bill's rounding is taken off again because reCalculate rounds anew after the payment
    // mode's charge is added.
    payable = m_map.bill.grandTotal - m_map.bill.roundDiff;
}

DineInPaymentDialogState::~DineInPaymentDialogState() = default;

// Must run before the page reads the figures. The bill's values are copied first because getInfo
// ends in reCalculate, which emits changed, and a listener may then read any of them.
void DineInPaymentDialogState::initState()
{
    const BillResult &b = m_map.bill;
    payable = b.grandTotal - b.roundDiff;
    subTotal = b.subTotal;
    orderNo = m_map.orderNo;
    taxList = b.taxList;
    discountPojo = b.discountPojo;
    onlinedetail = m_map.onlinedetail;
    loyaltyCust = b.loyaltyCust;
    reelo = b.reelo;
    volm = b.volm;
    getInfo();
}

// Reads the settings, builds the list of payment modes, preselects cash and takes the discount,
// service charge and tip from the bill. The closing reCalculate needs the settings and the chosen
// mode in place.
void DineInPaymentDialogState::getInfo()
{
    outletType = KeyConst::retriveString(SettingKey::OutletType);
    restId = KeyConst::retriveString(SettingKey::RestId);
    restUniqId = KeyConst::retriveString(SettingKey::RestUniqId);
    serviceChargeOn = KeyConst::retriveVal(SettingKey::ServiceCharge);
    if (serviceChargeOn) {
        serviceChargeLabel = KeyConst::retriveString(SettingKey::CustomServiceCharge);
        // With no label of the outlet's own the translated standard text is used; with the charge
        // off the label is not touched.
        if (serviceChargeLabel.isEmpty())
            serviceChargeLabel = tr_("service_charge");
    }
    amountPoint = dineInValue(KeyConst::retriveString(SettingKey::AmountPoint));
    askCustomer = KeyConst::retriveVal(SettingKey::TakeCustomer);
    roundOn = KeyConst::retriveVal(SettingKey::IsRoundingOn);
    walletName = KeyConst::retriveString(SettingKey::WalletName);
    paymentWiseCharges = KeyConst::retriveString(SettingKey::PaymentWiseCharges);
    const QString walletStatus = KeyConst::retriveString(SettingKey::WalletStatus);
    const QString walletSettings = KeyConst::retriveString(SettingKey::WalletSettings);

    // A food court gets the two split modes only when its setting for other payment modes is on;
    // other outlet types get them regardless.
    const bool splitAllowed
        = outletType != OutletType::FoodCourt || KeyConst::retriveVal(SettingKey::AllowOtherPaymentMode);
    paymentModes = DBPaymentType::getPaymenttype();
    // The appended modes are not among the stored payment types. Their fixed ids are what
    // paymentDone and offersPartPayment compare with later.
    const auto append = [this](const QString &id, const QString &type) {
        PaymentMode m;
        m.id = id;
        m.type = type;
        paymentModes.append(m);
    };
    if (splitAllowed) {
        append(SPLIT_MODE_ID, tr_("txt_split"));
        // Lines of a table order kept on the service are not the terminal's to move.
        if (!m_map.onlinedetail)
            append(SPLIT_ITEMS_MODE_ID, tr_("split_items"));
    }
    // Both texts must read "enable"; one alone does not bring the wallet mode.
    if (walletStatus == u"enable" && walletSettings == u"enable")
        append(WALLET_MODE_ID, walletName);
    // The first cash mode in the list is preselected. When there is none the choice stays empty,
    // and continueClick asks for a mode instead of settling.
    paymentMode.reset();
    for (const PaymentMode &m : std::as_const(paymentModes)) {
        if (m.isCash()) {
            paymentMode = m;
            break;
        }
    }

    const QString discountJson = m_map.bill.discountJson;
    // An empty text and a plain "0" both stand for no discount, and a text that does not parse to
    // an object is passed over, so billDiscount keeps its value in all these cases.
    if (!discountJson.isEmpty() && discountJson != u"0") {
        const std::optional<Json> d = JsonText::parse(discountJson);
        if (d && d->is_object())
            billDiscount = dineInValue(JsonText::get(*d, "discount_amount", QString(), true));
    }
    if (!m_map.bill.serviceCharge.isEmpty())
        serviceCharge = dineInValue(m_map.bill.serviceCharge);
    if (m_map.tip) {
        tip = *m_map.tip;
        tipAmount = dineInValue(tip.value(QStringLiteral("tip_amount")).toString());
    }
    // From here on each edit of the tendered field reaches changeCal. The listener captures this,
    // which is why dispose takes it off again.
    tendered.setListener([this] { changeCal(); });
    reCalculate();
}

// Works payable out from the bill each time, not from the previous payable, so repeated mode
// changes don't pile up charges. A grand total of 250 with a rounding of 0.50 starts at 249.50; a
// 2 percent mode charge adds 4.99 to make 254.49; if the round format turns that into 254,
// roundDiff is -0.49 and payable 254.
void DineInPaymentDialogState::reCalculate()
{
    double a = m_map.bill.grandTotal - m_map.bill.roundDiff;
    // Cleared first, otherwise the charge of the mode chosen before would stay when the new mode
    // has none.
    modeCharge = 0;
    if (paymentWiseCharges == u"enable" && paymentMode) {
        const double per = paymentMode->chargePercent();
        if (per != 0) {
            // In money, as the bill prints it, so the rounding is worked from the printed rows.
            modeCharge = MoneyFigures::value(per * a / 100);
            a = MoneyFigures::value(a + modeCharge);
        }
    }
    // The rounding comes last, over the sum with the mode charge, so that the amount asked for is
    // itself a rounded one.
    if (roundOn) {
        const double r = dineInValue(roundHelper.applyRoundFormat(a));
        roundDiff = MoneyFigures::value(r - a);
        payable = r;
    } else {
        payable = a;
    }
    // Negative while less than the payable is typed, and 0 for a non-cash mode or an empty field.
    changeDue = 0;
    if (isCashMode() && tendered.hasValue())
        changeDue = *tendered.value() - payable;
    setAmountChip();
}

// The chips depend on payable, so this follows each recalculation. Modes other than cash get an
// empty list. The signal is sent from here, once all figures of reCalculate are set.
void DineInPaymentDialogState::setAmountChip()
{
    amountChips = isCashMode() ? SettlementTotals::cashAmountChips(payable, weightHelper) : QStringList();
    emit changed();
}

// The light counterpart of reCalculate for typing: payable and the chips don't depend on the
// tendered amount, so only the change is worked again.
void DineInPaymentDialogState::changeCal()
{
    changeDue = 0;
    if (isCashMode() && tendered.hasValue())
        changeDue = *tendered.value() - payable;
    emit changed();
}

// A new mode can bring its own charge, and with it a new rounding, new chips and a new change,
// hence the full recalculation.
void DineInPaymentDialogState::choosePaymentMode(const PaymentMode &mode)
{
    paymentMode = mode;
    reCalculate();
}

// Removing the listener keeps a later edit of the tendered field from calling into a page that is
// going away.
void DineInPaymentDialogState::dispose()
{
    m_shown = false;
    tendered.setListener(nullptr);
}

// Works out one finish without touching the state. The stored discount gives the starting
// percentage, and a Bingage redemption is added to it. With no earlier discount, a redemption of
// 100 on an original grand total of 1000 gives p = 10: a line tax of 18 becomes 16.20, and a line
// priced 200 gains a discount of 20. The online flag decides whether line changes go into the
// service entries or into the local line writes.
DineInPaymentDialogState::Attempt DineInPaymentDialogState::prepare(const SettlementInputs &, bool online) const
{
    Attempt a;
    a.payable = payable;
    a.changeDue = changeDue;
    a.detail = m_detail;
    const double f = bingageOffer ? dineInValue(bingageOffer->discountAmt) : 0;
    if (bingageOffer) {
        a.payable -= f;
        // The change was worked against the full payable, so it has to be taken again from the
        // reduced one; an empty field leaves it as it was.
        if (!tendered.text().isEmpty())
            a.changeDue = tendered.value().value_or(0) - a.payable;
    }

    // p is the percentage, amount the discount amount kept in the JSON and b the discount on the
    // bill itself. They are tracked apart because each is stored in its own field.
    double p = 0;
    double amount = 0;
    double b = 0;
    QString type;
    const std::optional<Json> stored
        = JsonText::filled(m_detail.order_discount) ? JsonText::parse(*m_detail.order_discount) : std::nullopt;
    // The percentage stored with the order counts even without a Bingage offer: the lines below
    // are then cut by it alone.
    if (stored && stored->is_object()) {
        if (stored->contains("discount_per"))
            p = dineInValue(JsonText::get(*stored, "discount_per", QString(), true));
        if (stored->contains("discount_amount"))
            amount = dineInValue(JsonText::get(*stored, "discount_amount", QString(), true));
        if (stored->contains("discount_type"))
            type = JsonText::get(*stored, "discount_type", QString(), true);
        if (JsonText::filled(m_detail.bill_amt_discount))
            b = dineInValue(m_detail.bill_amt_discount);
    }
    const bool withoutTax = m_provider && m_provider->discountPriceWithoutTax();
    if (bingageOffer) {
        // The percentage is taken afresh from the whole bill discount, old and new together, on
        // the base the provider's setting selects. A redemption of 0 leaves the stored figures as
        // they are.
        if (f > 0) {
            b += f;
            p = dineInShare(b, withoutTax ? m_map.bill.subTotal : m_map.originalGrand);
            amount += f;
        }
        Json discount = Json::object();
        discount["discount_amount"] = JsonText::toStd(PrintFormat::money(amount));
        discount["discount_per"] = JsonText::toStd(PrintFormat::money(p));
        if (!type.isEmpty())
            discount["discount_type"] = JsonText::toStd(type);
        QString ids = bingageOffer->id.value_or(QString());
        QString names = bingageOffer->name.value_or(QString());
        // The new offer goes in front of those the order already has: id 7 on an order holding 3
        // gives "7,3". The names are joined in the same order so that the two lists stay in step.
        if (JsonText::filled(m_detail.offerid)) {
            ids += u',' + *m_detail.offerid;
            names += u',' + m_detail.offernm.value_or(QString());
        }
        a.bingage = true;
        a.discountJson = JsonText::dump(discount);
        a.billAmt = PrintFormat::money(b);
        a.detail.bill_amt_discount = a.billAmt;
        a.detail.order_discount = a.discountJson;
        a.detail.offerid = ids;
        a.detail.offernm = names;
    }
    a.percent = p;

    // A copy of the shared cart; the cart itself is replaced in keep, after the finish has been
    // accepted.
    a.lines = AppConst::dishorederlist;
    for (DishOrderPojo &line : a.lines) {
        const double price = dineInValue(line.price);
        const double priceWt = dineInValue(line.price_without_tax);
        // Id and prices are set even when no discount applies, so the service still gets an entry
        // for the line.
        Order entry;
        entry.orderDetailId = line.orderdetailid;
        entry.salePrice = line.price;
        entry.salePriceWithoutTax = line.price_without_tax;
        if (p > 0) {
            Json taxes = Json::array();
            QList<Tax> onlineTaxes;
            if (line.taxlist) {
                for (TaxData &t : *line.taxlist) {
                    double v = dineInValue(t.taxValue);
                    // A tax of zero or less is not reduced, only rewritten as money text.
                    if (v > 0)
                        v -= p * v / 100;
                    t.taxValue = PrintFormat::money(v);
                    taxes.push_back(t.toLocalJson());
                    onlineTaxes << Tax {.taxId = t.id, .taxName = t.text, .taxPer = t.value, .taxValue = t.taxValue};
                }
            }
            const double base = withoutTax ? priceWt : price;
            // The line's earlier discount is included, so d is its total discount and not just the
            // share of the bill discount.
            const double d = dineInValue(line.tot_disc) + p * base / 100;
            if (d > 0)
                line.tot_disc = PrintFormat::money(d);
            if (online) {
                if (!onlineTaxes.isEmpty())
                    entry.taxesData = onlineTaxes;
                if (d > 0) {
                    entry.discount = PrintFormat::money(d);
                    // Puts the discount as a percentage of its own base, then takes the same
                    // percentage off the price without tax. With price 200, price without tax 180
                    // and d = 20 on the taxed price, q is 10 and the two prices become 180 and
                    // 162.
                    const double q = dineInShare(d, withoutTax ? priceWt : price);
                    entry.salePrice = PrintFormat::money(price - d);
                    entry.salePriceWithoutTax = PrintFormat::money(priceWt - q * priceWt / 100);
                }
            } else if (JsonText::filled(line.orderdetailid)) {
                // Reached for a local finish. The row is addressed by its line id, so a line
                // without one gets no write.
                a.lineWrites.append({*line.orderdetailid, taxes.empty() ? QString() : JsonText::dump(taxes),
                    d > 0 ? std::optional<QString>(PrintFormat::money(d)) : std::nullopt});
            }
        }
        a.onlineLines << entry;
    }
    return a;
}

// Shared by the local record and the service record, so both carry the same tax rows with their
// values in money form.
QList<Tax> DineInPaymentDialogState::billTaxes() const
{
    QList<Tax> taxes;
    for (const TaxInvoicePojo &t : taxList)
        taxes << Tax {
            .taxName = t.tax_name, .taxPer = t.tax_per, .taxValue = PrintFormat::money(dineInValue(t.tax_value))};
    return taxes;
}

// Builds the payment side of the order from an empty record, using the attempt's payable and not
// the state's. Order matters inside: the part payment block replaces mode and cash fields set
// further up. onlineRecord calls it too, so a field changed here changes what the service
// receives.
OfflineOrder DineInPaymentDialogState::finishRecord(const SettlementInputs &in, const Attempt &a) const
{
    const CustomerPojo &c = in.customer;
    OfflineOrder r;
    r.receiptCnt = 0;
    r.cust_name = c.name;
    r.cust_address = c.address;
    r.cust_email = c.email;
    r.cust_phone = c.phone_no;
    r.extra1 = c.tax_id;
    r.cust_birthdate = c.birth_date;
    if (c.customer_custom_fields && !c.customer_custom_fields->isEmpty())
        r.customFields = c.customer_custom_fields;
    if (isCashMode()) {
        // An empty field is the exact amount; the change is in whole coins.
        const CashTender cash = CashTender::of(tendered.text(), a.payable);
        r.cash = cash.cash;
        r.return_cash = cash.changeText();
    } else {
        // Cash and change are set to empty texts for other modes instead of being left unset.
        r.cash = QString();
        r.return_cash = QString();
    }
    r.grand_total = PrintFormat::money(a.payable);
    r.order_comment = in.comment;
    r.pay_mode = paymentMode ? paymentMode->id : OptText();
    r.paymentTypeName = paymentMode ? paymentMode->type : OptText();
    if (!in.transactionObj.isEmpty())
        r.trans_id = in.transactionObj;
    r.total_amt = PrintFormat::money(subTotal);

    r.tax = QString();
    if (!taxList.isEmpty())
        r.tax = JsonText::dump(JsonText::array(billTaxes()));
    if (in.splitArray) {
        r.is_split = QStringLiteral("yes");
        r.splitdata
            = JsonText::dump(JsonText::array(*in.splitArray, [](const SplitPojo &s) { return s.toLocalJson(); }));
    } else {
        r.is_split = QStringLiteral("no");
        r.splitdata = QString();
    }
    // The second figure is the amount before rounding: a payable of 254 with a roundDiff of -0.49
    // is stored with 254.49.
    if (roundOn)
        r.rounding_json = JsonText::dump(
            RoundHelper::roundingObject(PrintFormat::money(roundDiff), PrintFormat::money(a.payable - roundDiff)));
    if (in.pointJSON)
        r.redeem_points = JsonText::dump(*in.pointJSON);
    // Has to follow the cash and mode assignments above, as it overrides them. The order itself is
    // marked with the part payment id, while the mode really used and the amount taken stay in the
    // row that partialClick built.
    if (partPayments && !partPayments->isEmpty()) {
        r.part_flag = QStringLiteral("yes");
        r.part_amt = JsonText::dump(JsonText::array(*partPayments, [](const Json &row) { return row; }));
        r.pay_mode = PART_PAY_MODE_ID;
        r.paymentTypeName = QString();
        r.cash = QString();
        r.return_cash = QString();
    }
    // Written when the page was opened with a tip, and otherwise left as an empty text.
    r.tip = m_map.tip ? JsonText::dump(JsonText::fromVariant(tip)) : QString();
    // A charge is recorded only when reCalculate found one for the chosen mode, and its value is
    // the same rounded figure that went into payable.
    if (paymentWiseCharges == u"enable" && modeCharge != 0 && paymentMode) {
        Json charge = Json::object();
        charge["type"] = "payment_mode_wise";
        charge["payment_mode_id"] = JsonText::of(paymentMode->id);
        charge["payment_mode_name"] = JsonText::of(paymentMode->type);
        charge["charges_per"] = JsonText::of(paymentMode->charge_per);
        charge["charges_value"] = JsonText::toStd(PrintFormat::money(modeCharge));
        r.extra_charges = JsonText::dump(Json::array({charge}));
    }
    // A coupon code takes precedence over a redeemed amount; with neither, no Reelo data is
    // stored.
    if (reelo) {
        const QString coupon = reelo->value(QStringLiteral("coupon_code")).toString();
        const QString redeemed = reelo->value(QStringLiteral("discount_value")).toString();
        if (!coupon.isEmpty())
            r.reelo_data = JsonText::dump(Json {{"reward_id", JsonText::toStd(coupon)}});
        else if (!redeemed.isEmpty())
            r.reelo_data = JsonText::dump(Json {{"redeemed_amount", JsonText::toStd(redeemed)}});
    }
    r.id = m_detail.id;
    r.table_id = m_detail.table_id;
    return r;
}

// Starts from the service's own copy of the order, when there is one, and lays the settlement over
// it.
SendOrderPojo DineInPaymentDialogState::onlineRecord(const SettlementInputs &in, const Attempt &a) const
{
    // The payment fields are those a local finish would store.
    const OfflineOrder local = finishRecord(in, a);
    SendOrderPojo r;
    // Must come before the assignments below, which would otherwise be overwritten by the older
    // values of the service copy.
    if (onlinedetail)
        r.fromOrderJson(*onlinedetail);
    const CustomerPojo &c = in.customer;
    r.restaurantId = restId;
    r.restUniqueId = restUniqId;
    r.custName = local.cust_name;
    r.custAddress = local.cust_address;
    r.custEmail = local.cust_email;
    r.custPhone = local.cust_phone;
    r.custTaxId = local.extra1;
    r.custBirthDate = local.cust_birthdate;
    if (local.customFields)
        r.customerCustomFields = local.customFields;
    r.cash = local.cash;
    r.returnCash = local.return_cash;
    r.grandTotal = local.grand_total;
    r.orderComment = local.order_comment;
    r.payMode = local.pay_mode;
    r.payModeTxt = local.paymentTypeName;
    r.txnId = local.trans_id;
    if (paymentMode && paymentMode->id == WALLET_MODE_ID) {
        // A wallet customer without a card sends no membership id rather than an empty one.
        if (c.cardData && !c.cardData->isEmpty() && JsonText::filled(c.cardData->first().id))
            r.customerMembershipId = c.cardData->first().id;
        if (in.walletBal)
            r.walletBal = PrintFormat::money(*in.walletBal);
    }
    r.totalAmt = local.total_amt;
    r.tableId = m_detail.table_id;
    // The bill discount the table's bill kept (or the Bingage one), as the counter uploads it: a
    // money text, "0.00" for none, never the service copy's own form.
    r.billAmtDiscount = PrintFormat::money(dineInValue(a.detail.bill_amt_discount));
    // Without a Bingage redemption these three keep what the service copy held, as nothing about
    // the offer has changed.
    if (a.bingage) {
        r.discount = a.discountJson;
        r.offerId = a.detail.offerid;
        r.offerName = a.detail.offernm;
    }
    r.updateOrder = a.onlineLines;
    // The taxes are sent as rows here, whereas the local record keeps the same rows as JSON text.
    if (!taxList.isEmpty())
        r.taxes = billTaxes();
    r.isSplit = local.is_split;
    if (in.splitArray) {
        r.splitData = *in.splitArray;
        r.totalSplit = QString::number(in.splitArray->size());
    }
    r.roundingJson = local.rounding_json;
    // The balance goes along only with redeemed points; it was set by offerPoints or by the
    // loyalty dialog's answer.
    if (in.pointJSON) {
        r.redeemPoints = local.redeem_points;
        r.balLoyaltyPoint = balLoyalty;
    }
    // part_flag is set only when partPayments has a row, so first() has one to read. The due
    // amount is the attempt's payable less that part: 900 with 300 paid leaves 600.
    if (local.part_flag) {
        r.partPaymentFlag = local.part_flag;
        r.partPaymentAmt = local.part_amt;
        r.paymentStatus = QStringLiteral("unpaid");
        r.partAmtDue = PrintFormat::money(
            a.payable - dineInValue(JsonText::get(partPayments->first(), "amount", QString(), true)));
    }
    r.tip = local.tip;
    r.extraCharges = local.extra_charges;
    r.orderId = m_detail.id;
    return r;
}

// Expects the caller to hold an open transaction: it stops at the first failed write and returns
// false, and undoing the earlier writes is left to the caller's rollback. The discount update has
// to hit exactly one row, so an order that is no longer there counts as a failure.
bool DineInPaymentDialogState::writeDiscountAndLines(const Attempt &a) const
{
    const QString id = m_detail.id.value_or(QString());
    if (a.bingage
        && DBOfflineOrder::updateDiscount(id, a.discountJson, a.detail.offerid.value_or(QString()),
               a.detail.offernm.value_or(QString()), a.billAmt, m_detail.service_charge.value_or(QString()))
            != 1)
        return false;
    for (const Attempt::LineWrite &w : a.lineWrites)
        if (!DBOfflineOrderDetail::updateTax(w.taxJson, w.lineId, w.disAmount))
            return false;
    return true;
}

// Compares the stored lines with those the bill was drawn from; a map without billed lines passes
// unchecked. It is more than a test: on a difference it also asks for the page to close as
// RELOADED, so a caller getting false has only to stop.
bool DineInPaymentDialogState::billStillHolds()
{
    if (!m_map.billedLines || DBOfflineOrderDetail::billedLines(m_detail.id.value_or(QString())) == *m_map.billedLines)
        return true;
    AppConst::printLogString(
        QStringLiteral("table order %1: its lines changed since the bill was drawn; nothing settled")
            .arg(m_detail.id.value_or(QString())));
    emit closeRequested(RELOADED);
    return false;
}

// Answers true for table id "0", so the chain of conditions in a finish can go on to its commit.
bool DineInPaymentDialogState::releaseTable() const
{
    // An order of another sitting has no table to free.
    return m_detail.table_id == u"0"
        || DBTable::releaseTables(m_detail.table_id.value_or(QString()), m_detail.is_merged);
}

// Call it only after the finish was accepted, since it brings the reduced payable and the new
// discount into the state. Run on a failed attempt, it would make the next prepare count the same
// redemption again.
void DineInPaymentDialogState::keep(const Attempt &a)
{
    payable = a.payable;
    changeDue = a.changeDue;
    m_detail.bill_amt_discount = a.detail.bill_amt_discount;
    m_detail.order_discount = a.detail.order_discount;
    m_detail.offerid = a.detail.offerid;
    m_detail.offernm = a.detail.offernm;
    // Without a percentage the lines in the attempt are unchanged copies, so the shared cart is
    // left alone.
    if (a.percent > 0)
        AppConst::dishorederlist = a.lines;
}

// Takes the order by value and adds the local order id and the finish action to its JSON. Without
// a callback nothing is sent and nothing fails.
void DineInPaymentDialogState::sendToKds(SendOrderPojo order) const
{
    if (!m_kdsCallback)
        return;
    Json j = order.toJson();
    j["orderid"] = JsonText::toStd(m_detail.id.value_or(QString()));
    j["action"] = "finishOrder";
    m_kdsCallback(JsonText::dump(j));
}

// No held bill counts as success, which lets the local finish use it as one more condition before
// its commit.
bool DineInPaymentDialogState::keepBingage(const LoyaltyPosts::OrderRef &ref) const
{
    return !bingageBill || LoyaltyPosts::keepBingage(*bingageBill, m_detail.order_no.value_or(QString()), ref);
}

void DineInPaymentDialogState::keepBingageOnService()
{
    // The order stands on the service already; a post not kept is only lost.
    if (!keepBingage(LoyaltyPosts::OrderRef::onService()))
        AppConst::printLogString(QStringLiteral("the Bingage sale of %1 was not kept")
                                     .arg(m_detail.order_no.value_or(QString())));
    // Dropped whether it was kept or not, so the same sale cannot be stored a second time.
    bingageBill.reset();
}

// Runs after the finish, outside its transaction. Only lines whose offer text contains
// "reelo_offer" are written, and only while the Reelo setting is on and the bill carries Reelo
// data.
void DineInPaymentDialogState::writeReeloLines() const
{
    if (!KeyConst::retriveVal(SettingKey::Reelo) || !reelo)
        return;
    for (const DishOrderPojo &line : std::as_const(OfferHelper::offerItemList)) {
        if (!line.offer || !line.offer->contains(u"reelo_offer"))
            continue;
        AppConst::printLogString(JsonText::dump(line.toJson()));
        // The order stands already; a line left unwritten only loses its offer mark.
        if (JsonText::filled(line.orderdetailid) && !DBOfflineOrderDetail::updateDiscountOffer(line))
            qWarning().noquote() << "the Reelo offer of line" << *line.orderdetailid << "was not stored";
    }
}

void DineInPaymentDialogState::refreshOrderScreen()
{
    // With no order entry page open there is nothing to refresh.
    if (const PlaceOrderState *page = PlaceOrderState::current())
        TableOrderSend::notifyOrderRefresh(*page);
}

// Shows the finished order, then asks the page to close as ADDED. The answer is true even if the
// state was destroyed while the success page was up, because the order is settled by then.
QCoro::Task<bool> DineInPaymentDialogState::succeed(SendOrderPojo order, std::optional<OfflineOrder> record)
{
    QPointer<DineInPaymentDialogState> guard(this);
    if (hooks.showOrderSuccess) {
        // A copy, because the state and its hooks may be gone before the awaited call returns.
        const auto show = hooks.showOrderSuccess;
        co_await show(std::move(order), KIND_DINEIN, m_detail.receiptCnt, std::move(record));
    } else {
        AppConst::printLogString(QStringLiteral("table order finished: %1").arg(order.orderNo.value_or(QString())));
    }
    if (guard)
        emit closeRequested(ADDED);
    co_return true;
}

// Follows the split page's "finishOrder" answer. Nothing is written here: the order is read back,
// sent to the kitchen callback and shown. If it can't be read the page still closes as ADDED.
QCoro::Task<void> DineInPaymentDialogState::finishSplit()
{
    const std::optional<SendOrderPojo> order = DBOfflineOrder::getSendData(m_detail.id.value_or(QString()));
    if (!order) {
        qWarning().noquote() << "the split order" << m_detail.id.value_or(QString()) << "cannot be read back";
        emit closeRequested(ADDED);
        co_return;
    }
    sendToKds(*order);
    if (hooks.notifyOrderRefresh)
        hooks.notifyOrderRefresh();
    co_await succeed(*order, std::nullopt);
}

// The local finish: prepare the copies, write them, and only after a successful write update the
// state, the kitchen callback, the order screen and the loyalty data. A failure before that point
// clears m_finishing so that the cashier can try again.
QCoro::Task<bool> DineInPaymentDialogState::finishOrder(SettlementInputs in)
{
    // A second tap while the first finish is still waiting ends here. After a success the flag
    // stays set, so a settled order is not finished again from this page.
    if (m_finishing)
        co_return false;
    m_finishing = true;
    QPointer<DineInPaymentDialogState> guard(this);
    const Attempt a = prepare(in, false);
    const OfflineOrder record = finishRecord(in, a);
    const QString id = m_detail.id.value_or(QString());
    bool done = false;
    // The food court wallet needs a request between its database writes, so it has its own routine
    // with two transactions. The lines are compared here first because that routine does not do
    // it.
    if (outletType == OutletType::FoodCourt && paymentMode && paymentMode->isFoodCourtWallet()) {
        if (!billStillHolds()) {
            m_finishing = false;
            co_return false;
        }
        done = co_await finishFoodCourt(record, a);
    } else {
        DbTransaction tx;
        // What is settled is what the table order holds as it is stored: a line a handheld added
        // since the bill was drawn stops the finish here.
        if (!billStillHolds()) {
            // Nothing has been written yet. A payment already taken for this order is logged with
            // its record, so that it can be traced.
            tx.rollback();
            if (!in.transactionObj.isEmpty())
                qWarning().noquote() << "table order" << id << "not settled; its payment record was"
                                     << in.transactionObj;
            m_finishing = false;
            co_return false;
        }
        // A row merged away or closed elsewhere changes nothing: the table and the cart stay. The
        // Bingage sale is kept with the finished order, and sent once the order is uploaded.
        const bool stood = writeDiscountAndLines(a) && DBOfflineOrder::finishorder(record, id) == 1 && releaseTable()
            && keepBingage(LoyaltyPosts::OrderRef::tableOrder(id)) && tx.commit();
        // The conditions stop at the first failure and the commit is the last of them, so a false
        // result means the rollback leaves order, lines, table and Bingage sale as they were.
        if (!stood) {
            tx.rollback();
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
        } else {
            // The sale was stored within the transaction; clearing it stops the
            // keepBingageOnService call further down from storing it again. On the food court path
            // it is still set there.
            bingageBill.reset();
        }
        done = stood;
    }
    // Must precede any use of a member, as the food court request may have outlived the page.
    if (!guard)
        co_return false;
    if (!done) {
        m_finishing = false;
        co_return false;
    }
    keep(a);
    // Read back after the commit, so the kitchen gets the order as stored. If that fails the
    // finish still stands and the success step receives an empty order.
    const std::optional<SendOrderPojo> order = DBOfflineOrder::getSendData(id);
    if (order)
        sendToKds(*order);
    if (hooks.notifyOrderRefresh)
        hooks.notifyOrderRefresh();
    writeReeloLines();
    if (bingageBill)
        keepBingageOnService();
    const bool closed = co_await succeed(order.value_or(SendOrderPojo()), record);
    co_return closed;
}

// Stores the payment, posts the order to the service, then finishes the order and frees the table.
// A failure after the post can be retried: m_foodCourtTaken remembers that the service accepted
// it, and the next run goes straight to the last step.
QCoro::Task<bool> DineInPaymentDialogState::finishFoodCourt(OfflineOrder record, Attempt a)
{
    QPointer<DineInPaymentDialogState> guard(this);
    const QString id = m_detail.id.value_or(QString());
    {
        // The inner block ends this transaction before the request is awaited, so it is not held
        // open while the network answers.
        DbTransaction tx;
        if (!writeDiscountAndLines(a) || DBOfflineOrder::updateFCorder(record, id) != 1 || !tx.commit()) {
            tx.rollback();
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
            co_return false;
        }
    }
    if (!m_foodCourtTaken) {
        std::optional<SendOrderPojo> order = DBOfflineOrder::getSendData(id, false);
        if (!order) {
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
            co_return false;
        }
        // Set on the copy that is sent; the stored row is finished only after the service has
        // answered.
        order->orderStatus = DBOfflineOrder::STATUS_FINISHED;
        const Json reply = co_await orderAPI::sendFoodCourtOrder(*order, m_context.data());
        if (!guard)
            co_return false;
        // Only status "200" counts as taken. With any other reply the order stays unfinished,
        // though the payment fields are already stored.
        if (!reply.is_object() || JsonText::get(reply, "status", QString(), true) != u"200")
            co_return false;
        // Posting again would charge the wallet twice.
        m_foodCourtTaken = true;
    }
    // Finishing the order and freeing the table belong together, so a failure of either undoes
    // both.
    DbTransaction tx;
    const bool stood = DBOfflineOrder::finishFCOrder(id) == 1 && releaseTable() && tx.commit();
    if (!stood) {
        tx.rollback();
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
    }
    co_return stood;
}

// Finishes the order at the service in a single request. Local order rows are not written on this
// path; the state, the kitchen callback and the held Bingage sale follow once the reply is
// accepted.
QCoro::Task<bool> DineInPaymentDialogState::finishOnlineOrder(SettlementInputs in)
{
    if (m_finishing)
        co_return false;
    m_finishing = true;
    QPointer<DineInPaymentDialogState> guard(this);
    const Attempt a = prepare(in, true);
    const SendOrderPojo record = onlineRecord(in, a);
    const Json reply = co_await orderAPI::finish_table_order(record, m_context.data());
    if (!guard)
        co_return false;
    // find needs an object, so for any other reply end() stands in and the test below rejects it.
    const auto success = reply.is_object() ? reply.find("success") : reply.end();
    // The service reports success as "0". Any other value, a missing field or a reply that is no
    // object is a refusal, and the state stays ready for another try. The service's message is
    // shown only when the reply holds both fields.
    if (!reply.is_object() || success == reply.end() || JsonText::text(*success) != u"0") {
        if (reply.is_object() && success != reply.end() && reply.contains("message"))
            ApiResponse::showMsg(JsonText::get(reply, "message", QString(), true));
        m_finishing = false;
        co_return false;
    }
    keep(a);
    sendToKds(record);
    keepBingageOnService();
    const bool closed = co_await succeed(record, std::nullopt);
    co_return closed;
}

// The settlement steps. Every dialog is a copy of its member, taken before it is awaited, and
// every step checks that the state still lives once its dialog has answered: the finish or the
// cashier may close the dialog meanwhile.

bool DineInPaymentDialogState::bingageInUse()
{
    // Both are needed: the setting, and a stored Bingage discount to book the redemption under.
    return KeyConst::retriveVal(SettingKey::BingageLoyalty) && DBDiscount::isBingageExist();
}

// Call it only when volm or reelo is set, since reelo is dereferenced whenever volm is missing.
// volm wins when both are there, and only the phone number is filled.
CustomerPojo DineInPaymentDialogState::memberCustomer() const
{
    const QVariantMap &member = volm ? *volm : *reelo;
    CustomerPojo c;
    c.phone_no = member.value(QStringLiteral("phone")).toString();
    return c;
}

QCoro::Task<void> DineInPaymentDialogState::continueClick()
{
    // Drops a part left from an earlier, abandoned attempt; finishRecord would otherwise store
    // this full payment as a part payment.
    partPayments.reset();
    if (!paymentMode) {
        ApiResponse::showMsg(tr_("empty_payment_mode"));
        co_return;
    }
    // Less cash than is due settles nothing: part payment and credit are the ways to take less.
    if (isCashMode() && CashTender::refusedShown(tendered.text(), payable))
        co_return;
    co_await doneClick();
}

// Asks for a PIN before settling a bill with a manual discount. That takes three things together:
// the setting reads "enable", the bill's own discount is above 0, and no offer accounts for it.
QCoro::Task<void> DineInPaymentDialogState::doneClick()
{
    // An offer's discount needs no PIN. The bill's own amount, not "discount_amount", which
    // also holds the item discounts.
    const bool offer = JsonText::filled(m_detail.offerid) || discountPojo.has_value();
    const bool guarded = KeyConst::retriveString(SettingKey::PinManualDiscountStatus) == u"enable"
        && dineInValue(m_map.bill.billAmtDis) > 0 && !offer;
    if (!guarded) {
        co_await checkUPI();
        co_return;
    }
    const auto pad = dialogs.pinPad;
    // Without a PIN pad to ask, the settlement stops here instead of going on unasked.
    if (!pad)
        co_return;
    QPointer<DineInPaymentDialogState> self(this);
    // Handed to the pad, which calls it with a typed code. A refused code shows the message and
    // returns false. It captures nothing, so it doesn't depend on the state's lifetime.
    std::function<bool(const QString &)> check = [](const QString &code) {
        if (KeyConst::checkPin(SettingKey::PinManualDiscount, code) == KeyConst::PinCheck::Accepted)
            return true;
        ApiResponse::showMsg(tr_("invalid_pwd"));
        return false;
    };
    const bool passed = co_await pad(std::move(check));
    if (self && passed)
        co_await checkUPI();
}

// Shows the payment code only when both UPI settings are filled and the chosen mode is the one
// they name; otherwise the step passes straight on.
QCoro::Task<void> DineInPaymentDialogState::checkUPI()
{
    const QString upiId = KeyConst::retriveString(SettingKey::UpiId);
    const QString upiMode = KeyConst::retriveString(SettingKey::UpiPaymentMode);
    if (upiId.isEmpty() || upiMode.isEmpty() || !paymentMode || paymentMode->id != upiMode) {
        co_await paymentDone();
        co_return;
    }
    const auto qr = dialogs.upiQr;
    if (!qr)
        co_return;
    QPointer<DineInPaymentDialogState> self(this);
    // The code carries payable as it stands before any loyalty redemption, as those dialogs come
    // later. Only the answer "continue" leads on; closing the dialog settles nothing.
    const std::optional<QString> answer = co_await qr(JsonText::number(payable));
    if (self && answer == u"continue")
        co_await paymentDone();
}

// Picks the dialog the chosen mode needs. Split by items, food court wallet, wallet and split each
// have their own and skip the loyalty steps. The other modes go through the Bingage, member,
// points or customer step. A dialog that is absent or closed without an answer ends the run with
// nothing settled.
QCoro::Task<void> DineInPaymentDialogState::paymentDone()
{
    // An offer held from an earlier run would still be deducted in prepare, so each run starts
    // without one.
    bingageOffer.reset();
    bingageBill.reset();
    const QString m = paymentMode ? paymentMode->id.value_or(QString()) : QString();
    const bool bingage = bingageInUse();
    const QString amount = JsonText::number(payable);
    QPointer<DineInPaymentDialogState> self(this);
    if (m == SPLIT_ITEMS_MODE_ID) {
        const auto splitBill = dialogs.splitBill;
        if (!splitBill)
            co_return;
        const QVariantMap args {{QStringLiteral("grand"), m_map.originalGrand},
            {QStringLiteral("orderId"), m_detail.id.value_or(QString())},
            {QStringLiteral("discountPojo"),
                m_map.bill.discountPojo ? QVariant(m_map.bill.discountPojo->toMap()) : QVariant()}};
        const std::optional<QString> answer = co_await splitBill(args);
        if (!self || !answer)
            co_return;
        // A changed order sends the page back to order entry, while a finished one goes on to
        // finishSplit. Other answers leave the page open.
        if (*answer == RESET_ORDER)
            emit closeRequested(RESET_ORDER);
        else if (*answer == u"finishOrder")
            co_await finishSplit();
        co_return;
    }
    if (paymentMode && paymentMode->isFoodCourtWallet()) {
        const auto wallet = dialogs.foodCourtWallet;
        if (!wallet)
            co_return;
        const CheckoutAnswer answer = co_await wallet(amount);
        if (self && answer.map)
            co_await checkPayment(dineInSettle(answer.customer.value_or(CustomerPojo())));
        co_return;
    }
    if (m == WALLET_MODE_ID) {
        const auto wallet = dialogs.custWallet;
        if (!wallet)
            co_return;
        const CheckoutAnswer answer = co_await wallet(amount, m_detail, std::nullopt);
        if (!self || !answer.map)
            co_return;
        SettlementInputs in = dineInSettle(answer.customer.value_or(CustomerPojo()));
        const QVariant bal = answer.map->value(QStringLiteral("bal"));
        // The balance is passed on only if the dialog gave one; onlineRecord then leaves the field
        // out instead of sending 0.
        if (bal.isValid())
            in.walletBal = dineInValue(bal.toString());
        co_await checkPayment(std::move(in));
        co_return;
    }
    if (m == SPLIT_MODE_ID) {
        const auto split = dialogs.split;
        if (!split)
            co_return;
        const std::optional<QList<SplitPojo>> rows = co_await split(amount);
        if (!self || !rows)
            co_return;
        // The customer stays empty here; the split rows carry the payment.
        SettlementInputs in;
        in.splitArray = *rows;
        co_await checkPayment(std::move(in));
        co_return;
    }
    // Bingage comes first. A Reelo or volm member on the bill is already known and is not asked
    // for again. After that come the own points, then the customer dialog if the setting asks for
    // it, and last a direct settlement.
    if (bingage) {
        co_await openBingageLoyalty(false);
    } else if (!reelo && !volm) {
        if (amountPoint != 0)
            co_await openLoyaltyDialog();
        else if (askCustomer)
            co_await openCustomerDialog();
        else
            co_await checkPayment({});
    } else {
        co_await checkPayment(dineInSettle(memberCustomer()));
    }
}

// The entry for paying a part. All leftovers of an earlier run are cleared, then the loyalty
// scheme in use decides which step comes first.
QCoro::Task<void> DineInPaymentDialogState::btnPartialClick()
{
    bingageOffer.reset();
    bingageBill.reset();
    partPayments.reset();
    if (bingageInUse())
        co_await openBingageLoyalty(true);
    else if (amountPoint != 0 && KeyConst::retriveVal(SettingKey::LoyaltyOffer))
        // The points step would settle the whole bill without a word: the part is asked all the
        // same, for the points customer when one is chosen, with the points the offer redeems.
        co_await partialClick(loyaltyCust, std::nullopt, offerPoints());
    else if (amountPoint != 0)
        co_await openLoyaltyDialog();
    else
        co_await partialClick();
}

// Asks for the part, records it and goes on to the customer or straight to payment. payAmt is the
// amount due after a Bingage redemption; without it the part is taken from payable. The pointJSON
// is handed through to the settlement.
QCoro::Task<void> DineInPaymentDialogState::partialClick(
    std::optional<CustomerPojo> c, std::optional<QString> payAmt, std::optional<Json> pointJSON)
{
    const auto partial = dialogs.partial;
    if (!partial)
        co_return;
    QPointer<DineInPaymentDialogState> self(this);
    const QString offered = payAmt ? *payAmt : JsonText::number(payable);
    const std::optional<QString> typed = co_await partial(offered, QString());
    if (!self || !typed)
        co_return;
    // The part must leave something due and be something: 0 or "." would store a part of nothing.
    const std::optional<double> part = PrintFormat::parseNumber(*typed);
    // The limit is the amount the dialog offered. Of 500 due, 200 is accepted, while 0 and 500 are
    // both refused, since the full amount belongs to the continue button.
    const double due = payAmt ? dineInValue(*payAmt) : payable;
    if (!part || !std::isfinite(*part) || *part <= 0 || *part >= due) {
        ApiResponse::showMsg(tr_("partial_amount_invalid"));
        co_return;
    }
    if (!paymentMode) {
        ApiResponse::showMsg(tr_("empty_payment_mode"));
        co_return;
    }
    // Keeps the real mode, amount and time of the part, because finishRecord replaces the order's
    // own mode with the part payment id.
    Json row = Json::object();
    row["payment_mode"] = JsonText::of(paymentMode->id);
    row["payment_mode_text"] = JsonText::of(paymentMode->type);
    row["amount"] = JsonText::toStd(PrintFormat::money(*part));
    row["paid_at"] = JsonText::toStd(Platform::clock().now().toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_qs));
    // Always a single row; the due amount and the integrated payment both read the first one.
    partPayments = QList<Json> {row};

    const CustomerPojo customer = c.value_or(CustomerPojo());
    // Name and phone must both be filled; a customer with only one of them is asked for again
    // below.
    const bool named = JsonText::filled(customer.name) && JsonText::filled(customer.phone_no);
    SettlementInputs settle = dineInSettle(customer);
    settle.pointJSON = pointJSON;
    if (OrderValues::isDeliveryOrder && named) {
        co_await checkPayment(std::move(settle));
    } else if (!reelo && !volm) {
        // With the own points in use the payable stays: a held Bingage redemption comes off it
        // once, when the payment is taken and when the order is finished.
        if (amountPoint != 0 || named)
            co_await checkPayment(std::move(settle));
        else
            co_await openCustomerDialog();
    } else {
        co_await checkPayment(dineInSettle(memberCustomer()));
    }
}

// Gives the points the bill's offer redeems, or none when there is no loyalty customer or the
// discount is not of the points type. It also sets balLoyalty, so it should be called just before
// the settlement that uses it.
std::optional<Json> DineInPaymentDialogState::offerPoints()
{
    if (!loyaltyCust || !discountPojo || discountPojo->type != u"loyalty_points_wise")
        return std::nullopt;
    const double p = dineInValue(discountPojo->minimumLoyaltyBalance);
    Json point = Json::object();
    point["redeem_points"] = p;
    point["redeem_amount"] = JsonText::toStd(PrintFormat::setFormat(QStringLiteral("0")));
    point["points_per_one_currency"] = JsonText::toStd(KeyConst::retriveString(SettingKey::AmountPoint));
    // Points less the redeemed ones plus payable, rounded to a whole number: 300 points, 100
    // redeemed and 250 payable give 450.
    balLoyalty = QString::number(std::llround(dineInValue(loyaltyCust->points) - p + payable));
    return point;
}

// Settles with the own points. With the offer setting on, the customer and points come from the
// bill and no dialog is shown; otherwise the loyalty dialog answers with a new amount, a customer
// or a skip.
QCoro::Task<void> DineInPaymentDialogState::openLoyaltyDialog()
{
    // An old balance must not go out with the points of this settlement.
    balLoyalty.clear();
    OrderValues::deliveryOrderDetail.reset();
    if (KeyConst::retriveVal(SettingKey::LoyaltyOffer)) {
        if (!loyaltyCust) {
            co_await checkPayment({});
        } else if (const std::optional<Json> point = offerPoints()) {
            SettlementInputs in = dineInSettle(*loyaltyCust);
            in.pointJSON = point;
            co_await checkPayment(std::move(in));
        } else {
            co_await checkPayment(dineInSettle(*loyaltyCust));
        }
        co_return;
    }
    const auto loyalty = dialogs.custLoyalty;
    if (!loyalty)
        co_return;
    QPointer<DineInPaymentDialogState> self(this);
    LoyaltyDialogInput input;
    input.partial = partPayments && !partPayments->isEmpty();
    input.amount = JsonText::number(payable);
    const CheckoutAnswer answer = co_await loyalty(std::move(input));
    if (!self)
        co_return;
    if (answer.map) {
        const QVariantMap &m = *answer.map;
        if (m.contains(QStringLiteral("balLoyalty")))
            balLoyalty = m.value(QStringLiteral("balLoyalty")).toString();
        const double payAmt = dineInValue(m.value(QStringLiteral("payamt")).toString());
        // Must run before payable is replaced, as it needs the old figure. A change of 20 on 480
        // means 500 was given, so a new amount of 450 gives 20 + 480 - 450 = 50.
        if (changeDue > 0)
            changeDue = changeDue + payable - payAmt;
        payable = payAmt;
        SettlementInputs in = dineInSettle(answer.customer.value_or(CustomerPojo()));
        const QVariant json = m.value(QStringLiteral("json"));
        // The points may arrive as JSON text or as a structured value; both end up as the same
        // kind of object.
        if (json.typeId() == QMetaType::QString)
            in.pointJSON = JsonText::parse(json.toString());
        else if (json.isValid())
            in.pointJSON = JsonText::fromVariant(json);
        co_await checkPayment(std::move(in));
    } else if (answer.customer) {
        co_await checkPayment(dineInSettle(*answer.customer));
    } else if (answer.text == u"skip") {
        co_await checkPayment({});
    }
}

// Holds the redemption in bingageOffer and bingageBill and leaves payable alone, because prepare
// and allowOnlinePayment each take it off for themselves. With 500 payable and 100 redeemed, the
// part dialog is offered 400.
QCoro::Task<void> DineInPaymentDialogState::openBingageLoyalty(bool part)
{
    bingageOffer.reset();
    bingageBill.reset();
    const auto bingage = dialogs.bingageLoyalty;
    if (!bingage)
        co_return;
    QPointer<DineInPaymentDialogState> self(this);
    const CheckoutAnswer answer = co_await bingage(std::nullopt, JsonText::number(payable));
    if (!self)
        co_return;
    if (answer.map) {
        const QVariantMap &m = *answer.map;
        const QList<DiscountPojo> offers = DBDiscount::getBingage();
        if (m.value(QStringLiteral("action")).toString() != u"redeem" || offers.isEmpty())
            co_return;
        const double r = dineInValue(m.value(QStringLiteral("payAmt")).toString());
        // The first stored Bingage discount supplies id and name; its amount is replaced by what
        // the customer redeemed.
        DiscountPojo offer = offers.first();
        offer.discountAmt = PrintFormat::money(r);
        bingageOffer = offer;
        bingageBill = BingageLoyaltyDialogState::billOf(m);
        CustomerPojo c;
        c.name = m.value(QStringLiteral("custName")).toString();
        c.phone_no = m.value(QStringLiteral("custPhone")).toString();
        // When the redemption covers the whole bill no part is left to ask for, so even the part
        // payment button leads to a full settlement.
        if (part && payable - r > 0)
            co_await partialClick(c, PrintFormat::money(payable - r));
        else
            co_await checkPayment(dineInSettle(c));
    } else if (answer.text == u"skip") {
        if (part)
            co_await partialClick();
        else
            co_await checkPayment({});
    }
}

// Asks who the customer is and settles with the answer and its comment. An answer without a map
// counts as closed, and nothing is settled.
QCoro::Task<void> DineInPaymentDialogState::openCustomerDialog()
{
    OrderValues::deliveryOrderDetail.reset();
    const auto customer = dialogs.customer;
    if (!customer)
        co_return;
    QPointer<DineInPaymentDialogState> self(this);
    CustomerDialogInput input;
    input.partial = partPayments && !partPayments->isEmpty();
    input.paymentModeName = paymentMode ? paymentMode->type.value_or(QString()) : QString();
    input.tableOrder = m_detail;
    const CheckoutAnswer answer = co_await customer(std::move(input));
    if (!self || !answer.map)
        co_return;
    co_await checkPayment(dineInSettle(
        answer.customer.value_or(CustomerPojo()), answer.map->value(QStringLiteral("comment")).toString()));
}

// The common gate of the full and the part payment. An integrated mode has to take its money
// before finish; other modes go there directly.
QCoro::Task<void> DineInPaymentDialogState::checkPayment(SettlementInputs in)
{
    // Before any payment is taken: the bill must still be the table order's.
    if (!billStillHolds())
        co_return;
    // Paytm and Razorpay modes settle here as plain modes: the dine-in flow has no terminal step for them.
    static const PaymentIntegrateHelper::Mode providers[] = {
        {SettingKey::BharatPePayModeQrCode, "bharatpe", "qr_code"},
        {SettingKey::BharatPePayModeCm, "bharatpe", "card_machine"},
        {SettingKey::NmiPayMode, "nmi", "nmi"},
        {SettingKey::PineLabsPayMode, "pinelab", "pinelab"},
    };
    // Looked up by the id of the chosen mode; with no mode chosen an empty id is passed.
    const PaymentIntegrateHelper::Mode *chosen = PaymentIntegrateHelper::modeFor(
        paymentMode ? paymentMode->id.value_or(QString()) : QString(), providers);
    if (chosen)
        co_await allowOnlinePayment(
            QString::fromLatin1(chosen->provider), QString::fromLatin1(chosen->kind), std::move(in));
    else
        co_await finish(std::move(in));
}

// Runs the provider's payment and finishes only with its record in hand; an absent or empty record
// leaves the order open.
QCoro::Task<void> DineInPaymentDialogState::allowOnlinePayment(QString provider, QString kind, SettlementInputs in)
{
    double amount = payable;
    // A part was already entered against the reduced due, so the redemption is not taken off it
    // again. With 500 payable and 100 redeemed, a part of 150 charges 150, and no part charges
    // 400.
    if (partPayments && !partPayments->isEmpty())
        amount = dineInValue(JsonText::get(partPayments->first(), "amount", QString(), true));
    else if (bingageOffer)
        amount -= dineInValue(bingageOffer->discountAmt);
    PaymentIntegrateHelper helper;
    helper.type = kind;
    helper.provider = provider;
    helper.orderNo = orderNo;
    helper.token = m_map.token;
    helper.amount = PrintFormat::money(amount);
    helper.context = m_context;
    helper.dialogs = dialogs.payment;
    QPointer<DineInPaymentDialogState> self(this);
    const std::optional<QString> record = co_await helper.initIntegrate();
    if (!self || !record || record->isEmpty())
        co_return;
    // Carried to the order as its transaction id, and logged by finishOrder if the bill turns out
    // to have changed meanwhile.
    in.transactionObj = *record;
    co_await finish(std::move(in));
}

// The provider's dine-in view decides where the order is settled. Without a provider it is the
// local database.
QCoro::Task<void> DineInPaymentDialogState::finish(SettlementInputs in)
{
    if (m_provider && m_provider->dineinView())
        co_await finishOnlineOrder(std::move(in));
    else
        co_await finishOrder(std::move(in));
}

// Split, split by items, wallet and the "foc" type take no part payment. With no mode chosen the
// answer is true, and partialClick then reports the missing mode itself.
bool DineInPaymentDialogState::offersPartPayment() const
{
    if (!paymentMode)
        return true;
    const QString id = paymentMode->id.value_or(QString());
    return id != SPLIT_ITEMS_MODE_ID && id != WALLET_MODE_ID && id != SPLIT_MODE_ID && paymentMode->type != u"foc";
}
