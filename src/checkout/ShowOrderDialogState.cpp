/*
 * Loads a table order's bill into SettlementTotals, restores its saved discount and service
 * charge, and then saves, prints or closes it. initState() starts a timer whose handler copies the
 * CheckoutMap and calls getInfo(), which reads the settings, restores the choices and lists
 * offers. Pay and Print each pass their own PIN rule and meet in payClick(), which stores the
 * discount before it closes or prints. Code that continues after a co_await first checks that the
 * object still exists and that m_shown holds. Dialogs are reached through hooks, so these must be
 * set before Pay, Print or VOLM is used.
 */
#include "checkout/ShowOrderDialogState.h"

#include "catalog/DBDiscount.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/MoneyFigures.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/CartTotals.h"
#include "orders/DBOfflineOrder.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/OtherPrintReceipt.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

SettlementTotals::Options billOptions(PlaceOrderProvider *provider)
{
    SettlementTotals::Options o;
    o.dineIn = true;
    o.billOnly = true;
    // The callback is kept and asked again later, so it holds a guarded pointer and answers false
    // once the provider is gone.
    QPointer<PlaceOrderProvider> p(provider);
    // The order screen may reload its settings while the bill is open.
    o.discountWithoutTax = [p] { return p && p->discountPriceWithoutTax(); };
    return o;
}

} // namespace

ShowOrderDialogState::ShowOrderDialogState(OfflineOrder &detail, CheckoutMap orderData,
    std::optional<Order_DetailPojo> onlineDetail, bool payNow, PlaceOrderProvider *provider, QObject *context,
    QObject *parent)
    : SettlementTotals(billOptions(provider), parent)
    , m_detail(detail)
    , m_map(std::move(orderData))
    , m_onlineDetail(std::move(onlineDetail))
    , m_payNow(payNow)
    , m_provider(provider)
    , m_context(context)
{
    // The custom chip has to be last: the restore loops stop one short of the end to skip it, as
    // it stands for no number. Chips appended after it would break them.
    discountChips.append(CUSTOM_CHIP);
    serviceChargeChips.append(CUSTOM_CHIP);
    outletHelper.loadIds();
}

ShowOrderDialogState::~ShowOrderDialogState() = default;

QString ShowOrderDialogState::currency() const
{
    return m_provider ? m_provider->currency() : QString();
}

// Table id "0" is titled by its sitting. A missing id reads as empty, not as "0", so such an order
// shows its table name.
QString ShowOrderDialogState::title() const
{
    if (m_detail.table_id.value_or(QString()) == u"0")
        return m_detail.sitting.value_or(QString());
    return m_detail.tblnm.value_or(QString());
}

// The order is loaded in a timer's handler and not here, so the page is complete when the first
// figures arrive. Each handler checks m_shown, as the page may have closed in the meantime.
void ShowOrderDialogState::initState()
{
    m_startTimer = Platform::clock().createTimer();
    connect(m_startTimer.get(), &ClockTimer::timeout, this, [this] {
        if (!m_shown)
            return;
        payable = m_map.grandTotal;
        grandTotal = m_map.grandTotal;
        subTotal = m_map.subTotal;
        // The map holds this as text; one that gives no finite number counts as 0.
        // restoreDiscount() subtracts it, so it must be set before getInfo().
        itemDisc = MoneyFigures::finiteNumber(m_map.itemDisc).value_or(0);
        offerId = m_map.offerId;
        offerName = m_map.offerName;
        orderNo = m_map.orderNo;
        taxList = m_map.taxList;
        if (m_map.loyaltyCust)
            loyaltyCust = m_map.loyaltyCust;
        if (m_map.reeloCust)
            reeloCust = m_map.reeloCust;
        // Needed before getInfo(), which derives editable from it.
        receiptCnt = m_detail.receiptCnt;
        getInfo();
        if (m_payNow) {
            m_payNowTimer = Platform::clock().createTimer();
            // Acts as if the cashier had pressed Pay, PIN check included. The timer is started
            // after getInfo(), so the restored discount and charge are already in place.
            connect(m_payNowTimer.get(), &ClockTimer::timeout, this, [this] {
                if (m_shown)
                    payBtnClick();
            });
            m_payNowTimer->start(PAY_NOW_DELAY_MS, false);
        }
    });
    m_startTimer->start(START_DELAY_MS, false);
}

void ShowOrderDialogState::getInfo()
{
    if (!m_shown)
        return;
    volmOn = KeyConst::retriveVal(SettingKey::VolmPoint);
    serviceChargeOn = KeyConst::retriveVal(SettingKey::ServiceCharge);
    serviceChargeLabel.clear();
    // The outlet's own caption is used only while the charge is on; a blank one falls back to the
    // translated default.
    if (serviceChargeOn)
        serviceChargeLabel = KeyConst::retriveString(SettingKey::CustomServiceCharge);
    if (serviceChargeLabel.isEmpty())
        serviceChargeLabel = tr_("service_charge");
    roundOn = KeyConst::retriveVal(SettingKey::IsRoundingOn);
    printUpdateDinein = KeyConst::retriveVal(SettingKey::PrintUpdateDineinOrder);
    // Without the setting, a bill is locked once printed: count 0 gives true, count 1 gives false.
    // With the setting on, the count doesn't matter.
    editable = printUpdateDinein || receiptCnt <= 0;

    listen(serviceChargeOn);
    // One or the other, never both: a Reelo customer's offer takes the place of the discount saved
    // with the order.
    if (reeloCust)
        restoreReelo();
    else
        restoreDiscount();
    restoreServiceCharge();
    emit changed();
    setDiscountChip();
    setDiscount();
}

// Turns the saved discount JSON back into the choices on screen. An empty text or "0" means no
// discount, and an unreadable one is logged and treated alike, so the bill still opens.
void ShowOrderDialogState::restoreDiscount()
{
    const QString stored = m_detail.order_discount.value_or(QString());
    if (stored.isEmpty() || stored == u"0")
        return;
    const std::optional<Json> parsed = JsonText::parse(stored);
    if (!parsed || !parsed->is_object()) {
        qWarning().noquote() << "table order" << m_detail.id.value_or(QString()) << "has an unreadable discount";
        return;
    }
    const Json &obj = *parsed;
    if (JsonText::get(obj, "offer_type", QString(), true) == u"volm_offer") {
        const QString points = m_detail.bill_amt_discount.value_or(QString());
        // Rebuilds the customer from the order, under the keys used elsewhere: payClick() reads
        // "phone" and applyVolm() "redeem_point".
        volmCust = QVariantMap {{QStringLiteral("phone"), m_detail.cust_phone.value_or(QString())},
            {QStringLiteral("redeem_point"), points}};
        const QList<DiscountPojo> volm = DBDiscount::getVolm();
        if (!volm.isEmpty()) {
            billOffer = volm.first();
            billOffer->discountAmt = points;
        }
    }
    const bool hasPer = JsonText::has(obj, "discount_per");
    // A VOLM discount is skipped here even if it carries a percentage, and goes on to the amount
    // branch below.
    if (hasPer && !volmCust) {
        QString p = JsonText::get(obj, "discount_per", QString(), true);
        if (p.isEmpty())
            p = QStringLiteral("0");
        const double value = MoneyFigures::finiteNumber(p).value_or(0);
        if (value > 0) {
            // A value that is a number chip's selects that chip; any other shows in the custom field.
            QString chip;
            for (qsizetype i = 0; i + 1 < discountChips.size(); ++i) {
                // Compared as numbers, not text. With chips "5" and "10", a stored "10.0" selects
                // "10", while 7.5 matches neither, so customDiscount turns true and the custom
                // chip is chosen.
                if (MoneyFigures::finiteNumber(discountChips.at(i)) == value)
                    chip = discountChips.at(i);
            }
            customDiscount = chip.isEmpty();
            discountKind = QStringLiteral("per");
            discountChip = chip.isEmpty() ? CUSTOM_CHIP : chip;
            discountPerField.setText(p);
        }
    }
    if ((!hasPer || volmCust) && JsonText::has(obj, "discount_amount")) {
        // The stored amount holds the item discounts too, which the cart counts again.
        const double stored = MoneyFigures::finiteNumber(JsonText::get(obj, "discount_amount", QString(), true)).value_or(0);
        // For example, 50 stored with item discounts of 20 restores 30. With 15 stored and 20 on
        // the items, the floor of 0 prevents a negative discount.
        dis_amt = std::max(0.0, stored - itemDisc);
        // The amount rule acts here only through a chosen amount offer (VOLM).
        discountAmtField.setText(JsonText::number(dis_amt));
        discountKind = QStringLiteral("amount");
    }
}

// Expects reeloCust to be set, which getInfo() checks. Without a matching offer in the database
// nothing is restored.
void ShowOrderDialogState::restoreReelo()
{
    const QList<DiscountPojo> reelo = DBDiscount::getDiscountByType();
    if (reelo.isEmpty())
        return;
    // The offer keeps its own type: the matching field rule acts through it alone.
    billOffer = reelo.first();
    const QString value = reeloCust->value(QStringLiteral("discount_value")).toString();
    // A coupon that isn't on the bill leaves the offer without a value from here. One on the bill
    // is an amount if "fixed" and a percentage otherwise. A customer without a coupon skips this
    // block and gets the value as an amount.
    if (reeloCust->contains(QStringLiteral("coupon_code"))) {
        if (reeloCust->value(QStringLiteral("discount_on")).toString() != u"bill")
            return;
        if (reeloCust->value(QStringLiteral("discount_type")).toString() != u"fixed") {
            billOffer->discountPercentage = value;
            discountPerField.setText(value);
            return;
        }
    }
    billOffer->discountAmt = value;
    discountAmtField.setText(value);
}

// Only the amount is saved, not the chip, so the chip is worked out backwards from subTotal, which
// must therefore be loaded first.
void ShowOrderDialogState::restoreServiceCharge()
{
    const QString stored = m_detail.service_charge.value_or(QString());
    if (!serviceChargeOn || stored.isEmpty())
        return;
    const std::optional<double> amount = MoneyFigures::finiteNumber(stored);
    if (!amount) {
        qWarning().noquote() << "table order" << m_detail.id.value_or(QString()) << "has an unreadable service charge";
        return;
    }
    // A chip charges a share of S: it is the one stored when its charge reads as the stored amount.
    const QString storedMoney = PrintFormat::money(*amount);
    for (qsizetype i = 0; i + 1 < serviceChargeChips.size(); ++i) {
        const double percent = MoneyFigures::finiteNumber(serviceChargeChips.at(i)).value_or(0);
        // With a subTotal of 200, chip "5" gives 5 * 200 / 100 = 10 and is selected when 10 was
        // stored. Both sides are compared as formatted money, so tiny floating-point differences
        // don't matter. The first match wins; if none fits, the amount field takes the figure.
        if (PrintFormat::money(percent * subTotal / 100) == storedMoney) {
            serviceChargeKind = QStringLiteral("per");
            serviceChargeChip = serviceChargeChips.at(i);
            return;
        }
    }
    serviceChargeKind = QStringLiteral("amount");
    serviceChargeAmtField.setText(JsonText::number(*amount));
}

void ShowOrderDialogState::setDiscountChip()
{
    if (!m_shown)
        return;
    showDiscount = false;
    // Offers are listed only if the order came without one of its own and there is no Reelo
    // customer, so a second offer can't be chosen on top.
    if (offerId.isEmpty() && !reeloCust)
        listOffers(m_detail.offerid.value_or(QString()));
    emit changed();
}

// With the cashier permission on, payment goes straight ahead. Otherwise the outlet PIN is
// required, and without an askPin hook nothing happens at all.
QCoro::Task<void> ShowOrderDialogState::payBtnClick()
{
    if (KeyConst::retriveVal(SettingKey::CashierPermission)) {
        co_await payClick(false);
        co_return;
    }
    if (!hooks.askPin)
        co_return;
    QPointer<ShowOrderDialogState> self(this);
    const bool ok = co_await hooks.askPin(SettingKey::OutletPin, tr_("type_outlet_pin"), QString());
    // self must be tested before m_shown: the object may have been deleted while the PIN pad was
    // open, and m_shown is one of its members.
    if (!self || !m_shown || !ok)
        co_return;
    co_await payClick(false);
}

QCoro::Task<void> ShowOrderDialogState::printBtnClick()
{
    // Only repeat prints are guarded: at count 0 the bill prints without a PIN, from 1 on it needs
    // one if the setting reads "enable".
    const bool guarded = receiptCnt > 0 && KeyConst::retriveString(SettingKey::PinDuplicatePrintStatus) == u"enable";
    if (guarded) {
        if (!hooks.askPin)
            co_return;
        QPointer<ShowOrderDialogState> self(this);
        const bool ok = co_await hooks.askPin(SettingKey::PinDuplicatePrint, QString(), tr_("duplicate_print"));
        if (!self || !m_shown || !ok)
            co_return;
    }
    co_await payClick(true);
}

// Changes offerId and offerName in place. payClick() therefore calls it before anything reads
// them: the saved order, the printed record and billResult().
void ShowOrderDialogState::mergeBillOffer()
{
    if (!billOffer)
        return;
    CartTotals::mergeOffer(offerId, offerName, billOffer->id.value_or(QString()), billOffer->name.value_or(QString()));
}

QString ShowOrderDialogState::discountJson() const
{
    // Written as a negation so that NaN also counts as no discount; a plain "<= 0" would let it
    // through. The empty text is what restoreDiscount() reads as none.
    if (!(totalDiscount > 0))
        return QString();
    OptText discountType;
    OptText offerType;
    if (billOffer) {
        discountType = billOffer->discountType.value_or(QString());
        offerType = billOffer->type;
    }
    return orderAPI::discountData(JsonText::number(totalDiscount), discountPercent, discountType, offerType);
}

// The common path of Pay and Print: save, then close or print. A failed online update ends it with
// the bill still open, while a failed local save is logged and the bill goes on.
QCoro::Task<void> ShowOrderDialogState::payClick(bool print)
{
    // A second press while the first is saving or printing would save, post and print twice.
    if (m_working)
        co_return;
    QPointer<ShowOrderDialogState> self(this);
    m_working = true;
    // Clears m_working on every way out, early returns included; without it one failed update
    // would block both buttons for good. It goes through a guarded pointer, as the state may be
    // gone by then.
    struct Release {
        QPointer<ShowOrderDialogState> state;
        ~Release()
        {
            if (state)
                state->m_working = false;
        }
    } release {self};
    m_detail.tip = QString();
    mergeBillOffer();
    const QString discount = discountJson();
    const QString billAmt = PrintFormat::money(dis_amt);
    const QString charge = serviceCharge > 0 ? PrintFormat::money(serviceCharge) : QStringLiteral("0");

    if (!m_onlineDetail) {
        OptText phone;
        if (volmCust)
            phone = volmCust->value(QStringLiteral("phone")).toString();
        const int rows = DBOfflineOrder::updateDiscount(
            m_detail.id.value_or(QString()), discount, offerId, offerName, billAmt, charge, phone);
        if (rows < 0)
            qWarning().noquote() << "the discount of table order" << m_detail.id.value_or(QString()) << "was not saved";
    } else {
        const QString orderId = m_onlineDetail->order_id.value_or(QString());
        const Json reply = co_await orderAPI::update_discount(orderId, discount, offerId, billAmt, charge, m_context);
        if (!self || !m_shown || !orderAPI::succeeded(reply))
            co_return;
        // billRecord() builds the printed bill from this copy, so it has to carry the discount the
        // server has just accepted.
        m_onlineDetail->offer_id = offerId;
        m_onlineDetail->offer_name = offerName;
        m_onlineDetail->discount = discount;
        m_onlineDetail->bill_amt_discount = billAmt;
    }

    if (!print) {
        emit closeRequested(billResult());
        co_return;
    }

    std::optional<SendOrderPojo> record = billRecord();
    if (!record) {
        // Nothing printed and nothing counted: the cashier can try again or pay.
        ApiResponse::showMsg(tr_("bill_order_unreadable"));
        co_return;
    }
    // this-> is required, as the bool parameter print hides the method. From count 0 with
    // ReprintBill on, the first copy has dupRec false, the count becomes 1, the second has dupRec
    // true, and 2 is stored.
    co_await this->print(*record, receiptCnt > 0);
    if (!self || !m_shown)
        co_return;
    ++receiptCnt;
    if (KeyConst::retriveVal(SettingKey::ReprintBill)) {
        co_await this->print(*record, receiptCnt > 0);
        if (!self || !m_shown)
            co_return;
        ++receiptCnt;
    }
    if (!DBOfflineOrder::updateReceiptCnt(QString::number(receiptCnt), m_detail.id.value_or(QString())))
        qWarning().noquote() << "the bill count of table order" << m_detail.id.value_or(QString()) << "was not saved";
    // Locks the bill as soon as a copy is out. The changed signal below then lets the page drop
    // its sections, since editable is part of their key.
    if (!printUpdateDinein && receiptCnt > 0)
        editable = false;
    emit changed();
}

// Takes the order from the online detail or the local database, then overwrites its totals, offer
// and charge with the figures on screen, so the paper matches the page.
std::optional<SendOrderPojo> ShowOrderDialogState::billRecord()
{
    std::optional<SendOrderPojo> record;
    if (m_onlineDetail) {
        record = SendOrderPojo {};
        record->fromOrderJson(*m_onlineDetail);
    } else {
        QString error;
        const bool chkStatus = false;
        record = DBOfflineOrder::getSendData(m_detail.id.value_or(QString()), chkStatus, &error);
        if (!record) {
            qWarning().noquote() << "table order" << m_detail.id.value_or(QString()) << "cannot be read for its bill"
                                 << error;
            return std::nullopt;
        }
    }
    record->totalAmt = PrintFormat::money(subTotal);
    record->grandTotal = PrintFormat::money(payable);
    record->offerId = offerId;
    record->offerName = offerName;
    record->serviceCharge = PrintFormat::money(serviceCharge);
    record->payMode = QString();
    record->payModeTxt = QString();
    if (roundOn) {
        // original_total takes the rounding back out: payable 100 with roundiff 0.40 gives 99.60,
        // and with -0.30 it gives 100.30.
        Json rounding {{"rounding_id", JsonText::toStd(RoundHelper::lastRoundingId)},
            {"cash_rounding", JsonText::toStd(PrintFormat::money(roundiff))},
            {"interval_val", JsonText::toStd(RoundHelper::lastValInterval)},
            {"original_total", JsonText::toStd(PrintFormat::money(payable - roundiff))}};
        record->roundingJson = JsonText::dump(rounding);
    }
    // An empty list leaves the record's own taxes as they are instead of wiping them.
    if (!discountedTaxList.isEmpty()) {
        QList<Tax> taxes;
        for (const TaxInvoicePojo &line : std::as_const(discountedTaxList)) {
            Tax t;
            t.taxName = line.tax_name;
            t.taxPer = line.tax_per;
            t.taxValue = PrintFormat::setFormat(line.tax_value.value_or(QString()));
            taxes.append(t);
        }
        record->taxes = taxes;
    }
    return record;
}

// The order is taken by value because the coroutine may outlive the caller's expression, and
// payClick() needs its record again for the reprint.
QCoro::Task<void> ShowOrderDialogState::print(SendOrderPojo order, bool dupRec)
{
    if (hooks.printBill) {
        co_await hooks.printBill(std::move(order), dupRec);
        co_return;
    }
    if (!m_provider)
        co_return;
    // Created on the first print and kept as a member, so it stays alive while a print is awaited
    // and serves the next one.
    if (!m_printJob)
        m_printJob = std::make_unique<OtherPrintReceipt>(m_context, *m_provider, PrintFormat::p_placeorder);
    OtherPrintReceipt::PrintRequest request;
    request.orderJson = std::move(order);
    request.dupRec = dupRec;
    co_await m_printJob->createOtherReceiptData(std::move(request));
}

QCoro::Task<void> ShowOrderDialogState::applyVolm()
{
    if (!hooks.openVolm)
        co_return;
    QPointer<ShowOrderDialogState> self(this);
    const std::optional<QVariantMap> result = co_await hooks.openVolm(JsonText::number(payable), m_detail);
    if (!self || !m_shown || !result)
        co_return;
    volmCust = *result;
    const QString points = result->value(QStringLiteral("redeem_point")).toString();
    for (const DiscountPojo &offer : DBDiscount::getVolm()) {
        billOffer = offer;
        billOffer->discountAmt = points;
    }
    // Set last, so whatever reacts to the new text already finds the customer and the offer in
    // place.
    discountAmtField.setText(points);
}

// With customer and offer gone, the section key changes: the discount and offer sections can
// return, and the button offers to apply VOLM again.
void ShowOrderDialogState::removeVolm()
{
    discountAmtField.clear();
    volmCust.reset();
    billOffer.reset();
    emit changed();
}

// Relies on mergeBillOffer() having run, as payClick() ensures. No charge is an empty text here,
// whereas payClick() saves it as "0".
BillResult ShowOrderDialogState::billResult() const
{
    BillResult r;
    r.discountJson = discountJson();
    r.billAmtDis = PrintFormat::money(dis_amt);
    r.offerId = offerId;
    r.offerName = offerName;
    r.disPer = discountPercent;
    r.serviceCharge = serviceCharge > 0 ? PrintFormat::money(serviceCharge) : QString();
    r.discountPojo = billOffer;
    r.taxList = discountedTaxList;
    r.grandTotal = payable;
    r.subTotal = subTotal;
    r.roundDiff = roundiff;
    r.loyaltyCust = loyaltyCust;
    r.volm = volmCust;
    r.reelo = reeloCust;
    return r;
}

// Writes a result back onto the caller's order, and the online detail if there is one, so the next
// opening restores it. Empty discount and charge texts overwrite old ones, which makes the restore
// methods skip them.
void ShowOrderDialogState::keepBillResult(
    OfflineOrder &detail, std::optional<Order_DetailPojo> &online, const BillResult &r)
{
    detail.offerid = r.offerId;
    detail.offernm = r.offerName;
    detail.order_discount = r.discountJson;
    detail.service_charge = r.serviceCharge;
    detail.bill_amt_discount = r.billAmtDis;
    if (online) {
        online->offer_id = r.offerId;
        online->offer_name = r.offerName;
        online->discount = r.discountJson;
        online->service_charge = r.serviceCharge;
        online->bill_amt_discount = r.billAmtDis;
    }
    // VOLM goes before Reelo. If the chosen customer has no phone entry, the order keeps the
    // number it had.
    const std::optional<QVariantMap> &customer = r.volm ? r.volm : r.reelo;
    if (customer && customer->contains(QStringLiteral("phone")))
        detail.cust_phone = customer->value(QStringLiteral("phone")).toString();
}

// m_shown goes first, as it is what resumed coroutines and timer handlers test. The timers may be
// null, for instance when the page closes before the first one has fired.
void ShowOrderDialogState::dispose()
{
    m_shown = false;
    if (m_startTimer)
        m_startTimer->stop();
    if (m_payNowTimer)
        m_payNowTimer->stop();
}
