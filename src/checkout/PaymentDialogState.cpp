/*
 * Runs the settlement of a cart from the opening of its page until the order is handed to the
 * record builder. initState copies the cart, and after a short delay getInfo reads settings, loads
 * payment modes and restores an order being changed. Footer taps then pass through choice,
 * salesman, PIN and UPI checks to paymentDone, or through btnPartialClick to partialClick, and
 * both find the customer to settle for. The settling paths meet in checkPayment, which may charge
 * an online provider before settle. The steps are coroutines that share the state's fields, so
 * leftovers of an earlier attempt are cleared at their start.
 */
#include "checkout/PaymentDialogState.h"

#include "catalog/DBDiscount.h"
#include "catalog/DBPaymentType.h"
#include "checkout/CashTender.h"
#include "checkout/loyalty/BingageLoyaltyDialogState.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

#include <QDebug>
#include <cmath>

namespace {

// Lets callers compare and multiply without a check: text that does not parse, or parses to
// infinity or NaN, counts as 0. An empty setting does so silently; other text leaves a warning in
// the log.
double paymentSettingNumber(QLatin1StringView key)
{
    const QString text = KeyConst::retriveString(key);
    const std::optional<double> v = PrintFormat::parseNumber(text);
    if (!v || !std::isfinite(*v)) {
        if (!text.isEmpty())
            qWarning().noquote() << "setting" << key << "is not a number:" << text;
        return 0;
    }
    return *v;
}

// Only shows the message. The caller has to return by itself to stop the flow.
void settlementStop(const char *key)
{
    ApiResponse::showMsg(tr_(key));
}

// Name and phone must both be present; a customer known by phone alone counts as not filled, and
// the part payment path then asks for one.
bool customerFilled(const std::optional<CustomerPojo> &c)
{
    return c && !c->name.value_or(QString()).isEmpty() && !c->phone_no.value_or(QString()).isEmpty();
}

// The customer a delivery order already carries on the service.
CustomerPojo deliveryOrderCustomer(const Order_DetailPojo &order)
{
    // Fields missing from the order become empty strings, so the customer built here has no unset
    // value among them.
    CustomerPojo c;
    c.name = order.cust_name.value_or(QString());
    c.phone_no = order.cust_phone.value_or(QString());
    c.email = order.cust_email.value_or(QString());
    c.address = order.cust_address.value_or(QString());
    c.tax_id = order.cust_tax_id.value_or(QString());
    c.birth_date = order.cust_birth_date.value_or(QString());
    return c;
}

// The name stays unset, so customerFilled says no. The phone alone is still enough for
// checkPayment to keep this customer and not put another in its place.
CustomerPojo phoneOnlyCustomer(const std::optional<QVariantMap> &loyalty)
{
    CustomerPojo c;
    c.phone_no = loyalty ? loyalty->value(QStringLiteral("phone")).toString() : QString();
    return c;
}

} // namespace

// Each row ties a setting that holds a payment mode id to the provider and kind to charge with.
// checkPayment takes the first row whose setting equals the chosen mode's id, so the row order
// decides when two settings hold the same id.
const std::array<PaymentDialogState::OnlineProvider, 6> PaymentDialogState::ONLINE_PROVIDERS {{
    {SettingKey::BharatPePayModeQrCode, "bharatpe", "qr_code"},
    {SettingKey::BharatPePayModeCm, "bharatpe", "card_machine"},
    {SettingKey::NmiPayMode, "nmi", "nmi"},
    {SettingKey::PaytmPayModeCm, "paytm", "card_machine"},
    {SettingKey::RazorpayPaymentMode, "razorpay", "razorpay"},
    {SettingKey::PineLabsPayMode, "pinelab", "pinelab"},
}};

// Keeps the cart map without reading it: initState copies its values out, and automaticSettlement
// and allowOnlinePayment go back to it later.
PaymentDialogState::PaymentDialogState(
    CheckoutMap map, std::function<void(const QString &)> kdsCallback, PlaceOrderProvider *provider, QObject *parent)
    : SettlementTotals(parent)
    , pickupTime(Platform::clock().now())
    , m_map(std::move(map))
    , m_kdsCallback(std::move(kdsCallback))
    , m_provider(provider)
{
    outletHelper.loadIds();
}

PaymentDialogState::~PaymentDialogState() = default;

// The provider may be null; the flow is then the ordinary one, which waits for a tap.
bool PaymentDialogState::quickMode() const
{
    return m_provider && m_provider->quickMode();
}

QString PaymentDialogState::currency() const
{
    return m_provider ? m_provider->currency() : QString();
}

// The dishes are keyed by offer id, so only the one belonging to the bill offer now chosen is
// returned. No offer, an offer without an id, or no dish held for it gives none.
std::optional<DishPojo> PaymentDialogState::freeDish() const
{
    if (!billOffer || !billOffer->id)
        return std::nullopt;
    const auto it = freeDishes.constFind(*billOffer->id);
    if (it == freeDishes.cend())
        return std::nullopt;
    return *it;
}

void PaymentDialogState::initState()
{
    // payable and grandTotal start equal. Later steps lower payable, for instance when loyalty
    // points are redeemed, and it is the amount the wallet, split and UPI dialogs are given.
    payable = m_map.grandTotal;
    grandTotal = m_map.grandTotal;
    subTotal = m_map.subTotal;
    setItemOffer = m_map.setItemOffer;
    // Text that is not a number counts as no item discount.
    itemDisc = PrintFormat::parseNumber(m_map.itemDisc).value_or(0);
    action = m_map.action;
    offerId = m_map.offerId;
    offerName = m_map.offerName;
    orderNo = m_map.orderNo;
    isPackExist = m_map.isPackExist;
    taxList = m_map.taxList;
    deliveryUpdate = m_map.deliveryUpdate;
    // These optional values are copied only when the cart brings them, so a value already set on
    // the state is not wiped by a missing one.
    if (m_map.cardMembership)
        cardMembership = m_map.cardMembership;
    if (m_map.loyaltyCust)
        loyaltyCust = m_map.loyaltyCust;
    if (m_map.volmCust)
        volmCust = m_map.volmCust;
    if (m_map.reeloCust)
        reeloCust = m_map.reeloCust;
    if (m_map.quickOrderPrint)
        quickOrderPrint = *m_map.quickOrderPrint;
    if (m_map.salesman)
        salesman = m_map.salesman;
    // Taken once from the shared flag. The later steps test this copy, so they agree with each
    // other even if the flag changes while the page is open.
    deliveryOrderMode = OrderValues::isDeliveryOrder;

    m_startTimer = Platform::clock().createTimer();
    // Passing this as the context object drops the connection when the state is destroyed, so the
    // lambda cannot run on a deleted object.
    connect(m_startTimer.get(), &ClockTimer::timeout, this, [this] { getInfo(); });
    m_startTimer->start(START_DELAY_MS, false);
}

// Second half of the start-up, and its order matters: the outlet type and settings must be read
// before the payment modes and order types that depend on them, and the modes must be loaded
// before a restored order looks up its own.
void PaymentDialogState::getInfo()
{
    // dispose clears this flag; after that nothing is read and no signal goes out from here.
    if (!m_shown)
        return;
    outletType = KeyConst::retriveString(SettingKey::OutletType);
    addCustomChips();
    // The positions in both lists carry meaning. advanceChosen and deliveryChosen compare with the
    // last entry, and restoreDeliveryOrder picks by first and last, so a reordered or longer list
    // changes what they decide.
    deliveryOrderTypes = {tr_("btn_order_now"), tr_("advance_order")};
    deliveryTypes = {tr_("pick_up"), tr_("delivery")};
    readSettings();
    loadPaymentModes();
    chooseOrderType();

    // The tip arrives as a map whose amount is read through its text; an unreadable amount counts
    // as 0.
    if (m_map.tip) {
        tip = *m_map.tip;
        tipAmount = PrintFormat::parseNumber(tip.value(QStringLiteral("tip_amount")).toString()).value_or(0);
    }

    listen(serviceChargeOn);
    if (action == PlaceOrderState::DELIVERY) {
        // These are defaults for a new delivery: the outlet's packaging charge, order now, and
        // delivery rather than pick-up. restoreDeliveryOrder must come after them because it
        // writes the values of the order being changed over them.
        packagingField.setText(KeyConst::retriveString(SettingKey::PackagingCharge));
        deliveryOrderType = deliveryOrderTypes.first();
        deliveryType = deliveryTypes.last();
        if (deliveryUpdate)
            restoreDeliveryOrder();
    }
    listenPackaging();
    // Without a held delivery order the text is empty and restoreDiscount returns at once.
    restoreDiscount(deliveryOrder ? deliveryOrder->discount.value_or(QString()) : QString());

    if (!m_shown)
        return;
    emit changed();
    setDiscountChip();
    setDiscount();
    // A QCoro task starts running at the call and goes on after its Task object is gone, so
    // getInfo returns while a quick settlement may still be waiting for an answer.
    auto run = automaticSettlement();
}

// Shuts the state down ahead of its destruction: a pending start no longer fires, and text written
// to the fields afterwards reaches no listener.
void PaymentDialogState::dispose()
{
    m_shown = false;
    m_startTimer.reset();
    for (SettlementText *field : {&serviceChargePerField, &serviceChargeAmtField, &discountAmtField, &discountPerField,
             &tenderedField, &packagingField, &pickupTimeField})
        field->setListener(nullptr);
}

void PaymentDialogState::readSettings()
{
    userId = KeyConst::retriveString(SettingKey::WaiterId);
    userName = KeyConst::retriveString(SettingKey::UserName);
    restaurantId = KeyConst::retriveString(SettingKey::RestId);
    restUniqueId = KeyConst::retriveString(SettingKey::RestUniqId);

    // The outlet's own label is read only while the service charge is on. If it is off, or the
    // label is empty, the translated standard text is used.
    serviceChargeOn = KeyConst::retriveVal(SettingKey::ServiceCharge);
    if (serviceChargeOn)
        serviceChargeLabel = KeyConst::retriveString(SettingKey::CustomServiceCharge);
    if (serviceChargeLabel.isEmpty())
        serviceChargeLabel = tr_("service_charge");

    businessType = KeyConst::retriveString(SettingKey::BusinessType);
    allowDisplayToken = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
    // Zero switches the points step off: paymentDone and btnPartialClick open the points loyalty
    // only when this is not 0, so a setting that does not read as a number also means no points.
    amountPoint = paymentSettingNumber(SettingKey::AmountPoint);
    takeCustomer = KeyConst::retriveVal(SettingKey::TakeCustomer);
    roundOn = KeyConst::retriveVal(SettingKey::IsRoundingOn);
    printOrderType = KeyConst::retriveVal(SettingKey::PrintOrderType);
    walletName = KeyConst::retriveString(SettingKey::WalletName);
    advanceOrder = KeyConst::retriveString(SettingKey::AdvanceOrder);
    autoPrint = KeyConst::retriveVal(SettingKey::AutoPrint);
    paymentWiseCharges = KeyConst::retriveString(SettingKey::PaymentWiseCharges);
    walletStatus = KeyConst::retriveString(SettingKey::WalletStatus);
    walletSettings = KeyConst::retriveString(SettingKey::WalletSettings);
    packTakeaway = KeyConst::retriveVal(SettingKey::PackTakeaway);
    discountWithoutTax = KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
    printMinAmt = paymentSettingNumber(SettingKey::PrintMinAmount);
    salesmanSelection = KeyConst::retriveVal(SettingKey::SalesmanSelection);
    canteen = KeyConst::retriveVal(SettingKey::Canteen);
    allowOtherPaymentMode = KeyConst::retriveVal(SettingKey::AllowOtherPaymentMode);
}

// Builds the list of modes and preselects one. The split and wallet entries do not come from the
// database; they carry fixed ids that paymentDone later recognises to open their dialogs.
void PaymentDialogState::loadPaymentModes()
{
    // A food court gets the split entry only when other payment modes are allowed; in other
    // outlets this test has no effect.
    const bool otherModesAllowed = outletType != OutletType::FoodCourt || allowOtherPaymentMode;
    paymentModes = DBPaymentType::getPaymenttype();
    if (!cardMembership && action != PlaceOrderState::DELIVERY && otherModesAllowed) {
        PaymentMode split;
        split.id = SPLIT_MODE_ID;
        split.type = tr_("txt_split");
        paymentModes.append(split);
    }
    // Both wallet settings must read "enable"; one alone does not bring the wallet chip.
    if (action != PlaceOrderState::DELIVERY && walletStatus == u"enable" && walletSettings == u"enable") {
        PaymentMode wallet;
        wallet.id = PlaceOrderState::WALLET_MODE_ID;
        wallet.type = walletName;
        paymentModes.append(wallet);
    }
    // The first cash mode becomes the default. If the list has none, no mode is selected and the
    // steps that need one stop with a message.
    paymentMode.reset();
    for (const PaymentMode &mode : std::as_const(paymentModes)) {
        if (mode.isCash()) {
            paymentMode = mode;
            break;
        }
    }
}

// Sets the order type from the action. orderTypes is filled only when the cashier has a choice to
// make, so an empty list means the type is fixed. Actions other than take-away and delivery leave
// orderType as it was.
void PaymentDialogState::chooseOrderType()
{
    orderTypes.clear();
    if (action == PlaceOrderState::TAKEAWAY) {
        if (businessType == BusinessType::TableService)
            quickOrderTable = KeyConst::retriveVal(SettingKey::QuickOrderTable);
        const bool kitchenBusiness
            = businessType == BusinessType::SelfOrderDining || businessType == BusinessType::TableService;
        // With this test met, take-away and dine-in are offered and take-away is preselected. If
        // printOrderType is off, for example, the same outlet gets plain take-away and no choice.
        if (!outletHelper.checkdorven() && kitchenBusiness && printOrderType) {
            orderTypes = {tr_("txt_take_away"), tr_("dinein")};
            orderType = orderTypes.first();
        } else {
            orderType = tr_("txt_take_away");
        }
    } else if (action == PlaceOrderState::DELIVERY) {
        orderType = tr_("delivery");
    }
}

// Puts the values of the order being changed over the defaults set by getInfo. What is missing or
// unreadable in the order mostly leaves the default in place.
void PaymentDialogState::restoreDeliveryOrder()
{
    deliveryOrder = OrderValues::deliveryOrderDetail;
    // The page then goes on with the defaults, and the later steps that look at deliveryOrder
    // treat it as absent.
    if (!deliveryOrder) {
        qWarning() << "a delivery order is being changed but none is held";
        return;
    }
    packagingField.setText(deliveryOrder->packaging_charge.value_or(QString()));
    if (deliveryOrder->is_advance_order == u"yes") {
        deliveryOrderType = deliveryOrderTypes.last();
        const QDateTime when = QDateTime::fromString(
            deliveryOrder->delivery_pickup_datetime.value_or(QString()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // If the time does not read, the field stays empty while the advance order stays chosen,
        // so deliveryChoicesGiven asks for a time before the order can settle.
        if (when.isValid()) {
            pickupTime = when;
            pickupTimeField.setText(when.toString(PICKUP_TIME_FORMAT));
        } else {
            qWarning().noquote() << "delivery pick-up time does not read:"
                                 << deliveryOrder->delivery_pickup_datetime.value_or(QString());
        }
    }
    // Any other delivery type keeps the default, which is delivery.
    if (deliveryOrder->delivery_type == u"takeaway")
        deliveryType = deliveryTypes.first();

    // This local hides the modeId() method for the rest of the function: it is the order's stored
    // mode, not the one now selected.
    QString modeId = deliveryOrder->pay_mode.value_or(QString());
    if (deliveryOrder->part_payment_flag == u"yes") {
        // A part-paid order: the mode of its first part.
        modeId.clear();
        const std::optional<Json> parts = JsonText::parse(deliveryOrder->part_payment_amt.value_or(QString()));
        if (parts && parts->is_array() && !parts->empty())
            modeId = JsonText::get(parts->front(), "payment_mode", QString(), true);
    }
    if (modeId.isEmpty())
        return;
    // When the stored mode is no longer in the list, the selection stays at the cash default made
    // by loadPaymentModes.
    for (const PaymentMode &mode : std::as_const(paymentModes)) {
        if (mode.id == modeId) {
            paymentMode = mode;
            return;
        }
    }
}

// Brings back the discount stored as JSON on a delivery order, either a percentage or an amount.
// Empty text and "0" both mean no discount; if both keys are present the percentage wins.
void PaymentDialogState::restoreDiscount(const QString &discountJson)
{
    if (discountJson.isEmpty() || discountJson == u"0")
        return;
    const std::optional<Json> discount = JsonText::parse(discountJson);
    if (!discount || !discount->is_object()) {
        qWarning().noquote() << "delivery order discount does not read:" << discountJson;
        return;
    }
    if (JsonText::has(*discount, "discount_per")) {
        QString text = JsonText::get(*discount, "discount_per", QString(), true);
        if (text.isEmpty())
            text = QStringLiteral("0");
        const double percent = PrintFormat::parseNumber(text).value_or(0);
        if (percent <= 0)
            return;
        // As a chip tap would: a preset chip of that value lights, any other value is the custom
        // chip with its field showing the value.
        discountKind = QStringLiteral("per");
        // The last chip is the custom one and is left out of the search, so discountChips must
        // already hold it when this runs.
        const QStringList presets = discountChips.mid(0, discountChips.size() - 1);
        // Values are compared as numbers, not text: a stored 10.00 lights a chip reading 10. A
        // stored 12 with presets 5 and 10 finds no match and goes to the custom chip.
        for (const QString &chip : presets) {
            if (PrintFormat::parseNumber(chip) == percent) {
                chooseDiscountChip(chip);
                return;
            }
        }
        chooseDiscountChip(discountChips.last());
        discountPerField.setText(text);
    } else if (JsonText::has(*discount, "discount_amount")) {
        const double amount
            = PrintFormat::parseNumber(JsonText::get(*discount, "discount_amount", QString(), true)).value_or(0);
        // The kind first, so the field's rule applies the amount with its percent.
        discountKind = QStringLiteral("amount");
        dis_amt = amount;
        discountAmtField.setText(JsonText::number(amount));
    }
}

// Settles a quick-mode take-away without a tap, going straight to checkPayment and past the
// salesman, PIN, UPI and customer steps. In other cases it returns at once and the form waits for
// the cashier.
QCoro::Task<void> PaymentDialogState::automaticSettlement()
{
    if (!quickMode() || action != PlaceOrderState::TAKEAWAY)
        co_return;
    // The mode chosen before the dialog opened replaces the cash default. Without one, the default
    // from loadPaymentModes is used.
    if (m_map.paymentMode) {
        paymentMode = m_map.paymentMode;
        // The mode's charge is part of what is paid.
        setDiscount();
    }
    paymentStatus = QStringLiteral("paid");
    if (!orderTypes.isEmpty())
        orderType = orderTypes.first();
    // The form is never shown in quick mode, so every stop closes the dialog rather than leave
    // the cashier in front of a spinner.
    if (!paymentMode) {
        settlementStop("empty_payment_mode");
        emit closeRequested();
        co_return;
    }
    // This object may be deleted while a step waits for an answer. The QPointer turns null then,
    // and no member may be touched after that.
    QPointer<PaymentDialogState> self(this);
    SettlementOutcome outcome = SettlementOutcome::StayOpen;
    // The customer is read from the cart map, which still holds it after the state's own
    // cardMembership is cleared. The wallet balance comes from the cart too, as no wallet dialog
    // is shown here.
    if (paymentMode->id == PlaceOrderState::WALLET_MODE_ID) {
        cardMembership.reset();
        outcome = co_await checkPayment(
            m_map.cardMembership.value_or(CustomerPojo()), QString(), std::nullopt, std::nullopt, m_map.walletBal);
    } else if (paymentMode->isFoodCourtWallet()) {
        outcome = co_await checkPayment(m_map.cardMembership.value_or(CustomerPojo()), QString());
    } else {
        outcome = co_await checkPayment(OrderValues::selCustomer.value_or(CustomerPojo()), QString());
    }
    // For the other outcomes settle has already sent its signal, so only StayOpen has to be turned
    // into a close here.
    if (self && outcome == SettlementOutcome::StayOpen)
        emit closeRequested();
}

QString PaymentDialogState::payableText() const
{
    return JsonText::number(payable);
}

// Empty when no mode is chosen or it has no id, so comparing it with the fixed ids simply fails
// and needs no null check.
QString PaymentDialogState::modeId() const
{
    return paymentMode ? paymentMode->id.value_or(QString()) : QString();
}

QString PaymentDialogState::modeName() const
{
    return paymentMode ? paymentMode->type.value_or(QString()) : QString();
}

// Takes both: the setting alone is not enough when the discount table has no Bingage entry.
bool PaymentDialogState::bingageInUse()
{
    return KeyConst::retriveVal(SettingKey::BingageLoyalty) && DBDiscount::isBingageExist();
}

// The size test covers the time before getInfo has filled the list, when there is no last entry to
// compare with.
bool PaymentDialogState::advanceChosen() const
{
    return deliveryOrderTypes.size() > 1 && deliveryOrderType == deliveryOrderTypes.last();
}

// Reports the first missing choice and returns false, so one message shows at a time. An advance
// order needs a pick-up time. With the flag true, as for part payment, that holds only while the
// advanceOrder setting reads "true"; with false, as in deliveryClick, it holds whatever the
// setting says.
bool PaymentDialogState::deliveryChoicesGiven(bool timeOnlyWithAdvanceOrders) const
{
    const char *missing = nullptr;
    if (deliveryOrderType.isEmpty())
        missing = "empty_delivery_type";
    else if (deliveryType.isEmpty())
        missing = "empty_order_type";
    else if ((!timeOnlyWithAdvanceOrders || advanceOrder == u"true") && advanceChosen()
        && pickupTimeField.text().isEmpty())
        missing = "empty_pickup_delivery_time";
    if (missing)
        settlementStop(missing);
    return !missing;
}

bool PaymentDialogState::deliveryChosen() const
{
    return deliveryTypes.size() > 1 && deliveryType == deliveryTypes.last();
}

// The first part already paid on a delivery order being changed. A value here makes deliveryClick
// ask what to do with that part, and partialClick hands it to its dialog. An unreadable or empty
// list of parts counts as none.
std::optional<QString> PaymentDialogState::earlierPart() const
{
    if (!deliveryUpdate || !deliveryOrder || deliveryOrder->part_payment_flag != u"yes")
        return std::nullopt;
    const std::optional<Json> parts = JsonText::parse(deliveryOrder->part_payment_amt.value_or(QString()));
    if (!parts || !parts->is_array() || parts->empty())
        return std::nullopt;
    return JsonText::get(parts->front(), "amount", QString(), true);
}

// Although const, this clears the shared OrderValues entry; the deliveryOrder member stays. An
// order being changed is kept, because its details are still in use.
void PaymentDialogState::clearEditedDeliveryOrder() const
{
    if (!deliveryUpdate)
        OrderValues::deliveryOrderDetail.reset();
}

// True without a mode as well, since partialClick checks for one itself. The free mode is
// recognised by its type text, the wallet and split modes by id.
bool PaymentDialogState::offersPartPayment() const
{
    return !paymentMode
        || (paymentMode->id != PlaceOrderState::WALLET_MODE_ID && paymentMode->id != SPLIT_MODE_ID
            && paymentMode->type != u"foc");
}

// Settles as unpaid. Part payments of an earlier attempt must go first, or allowOnlinePayment
// would charge that old part in place of the full amount.
QCoro::Task<void> PaymentDialogState::continueClick()
{
    partPayments.reset();
    // Set before the empty order type check below, so an appointment passes it without a choice.
    if (OrderValues::isAppointment)
        orderType = QStringLiteral("appointment");
    paymentStatus = QStringLiteral("unpaid");
    // In delivery mode an order may go on without a payment mode; payNowClick and partialClick
    // insist on one there too.
    if (!deliveryOrderMode && !paymentMode) {
        settlementStop("empty_payment_mode");
        co_return;
    }
    if (action != PlaceOrderState::DINEIN && orderType.isEmpty()) {
        settlementStop("empty_order_type");
        co_return;
    }
    if (deliveryOrderMode)
        co_await deliveryClick();
    else
        co_await doneClick();
}

QCoro::Task<void> PaymentDialogState::payNowClick()
{
    partPayments.reset();
    if (!paymentMode) {
        settlementStop("empty_payment_mode");
        co_return;
    }
    paymentStatus = QStringLiteral("paid");
    co_await deliveryClick();
}

// Checks the delivery choices, then handles two special cases before doneClick: an earlier part
// payment and a PELMO order.
QCoro::Task<void> PaymentDialogState::deliveryClick()
{
    if (!deliveryChoicesGiven(false))
        co_return;
    QPointer<PaymentDialogState> self(this);
    // Yes settles with no part recorded, as the callers have cleared partPayments. No asks for a
    // new part. A dismissed question leaves the page as it was.
    if (const std::optional<QString> earlier = earlierPart()) {
        if (!dialogs.question)
            co_return;
        const QString message
            = currency() + PrintFormat::setFormat(*earlier) + u' ' + tr_("alert_msg_remove_partial_amount");
        const std::optional<bool> yes = co_await dialogs.question(tr_("alert_title_remove_partial"), message);
        if (!self || !yes)
            co_return;
        if (*yes)
            co_await doneClick();
        else
            co_await btnPartialClick();
        co_return;
    }
    if (orderNo.startsWith(u"PELMO")) {
        // The packaging charge is taken from the outlet's current details, so the order does not
        // settle when they cannot be fetched. A charge type other than the two below leaves the
        // order's charge alone.
        const std::optional<Restaurant> outlet = co_await authenticationAPI::getOutletDetail();
        if (!self || !outlet)
            co_return;
        if (!deliveryOrder) {
            qWarning() << "a Pelmo order without its delivery order: no packaging set";
        } else if (outlet->packChargeType == u"perorder") {
            deliveryOrder->packaging_charge = outlet->packagingCharge;
        } else if (outlet->packChargeType == u"peritem") {
            // Quantities are cut to whole units line by line before they are summed. Lines of 2
            // and 1.5 with a charge of 10 give 2 + 1 = 3 units and a packaging charge of 30.
            double units = 0;
            for (const DishOrderPojo &line : std::as_const(AppConst::dishorederlist))
                units += std::trunc(PrintFormat::parseNumber(line.qty.value_or(QString())).value_or(0));
            const double charge = PrintFormat::parseNumber(outlet->packagingCharge).value_or(0);
            deliveryOrder->packaging_charge = PrintFormat::setFormat(JsonText::number(charge * units));
        }
    }
    co_await doneClick();
}

QCoro::Task<void> PaymentDialogState::doneClick()
{
    // Less cash than is due settles nothing: part payment and credit are the ways to take less.
    if (isCashMode() && CashTender::refusedShown(tenderedField.text(), payable))
        co_return;
    QPointer<PaymentDialogState> self(this);
    // Each gate below must pass before the next is shown: cash tendered, salesman, discount PIN,
    // then the UPI code.
    if (quickMode() && action == PlaceOrderState::TAKEAWAY) {
        // The salesman chosen on the order screen stays.
    } else if (salesmanSelection) {
        salesman.reset();
        if (!dialogs.salesman)
            co_return;
        // Dismissing the dialog stops the settlement, but an answer without a waiter goes on with
        // no salesman.
        const CheckoutAnswer chosen = co_await dialogs.salesman();
        if (!self || chosen.dismissed())
            co_return;
        if (chosen.waiter)
            salesman = chosen.waiter;
    } else {
        salesman.reset();
    }
    if (salesman)
        qDebug().noquote() << "salesman:" << (salesman->id ? QString::number(*salesman->id) : QStringLiteral("null"))
                           << salesman->displayName();

    // The PIN protects discounts typed by hand. A discount that comes from an offer, whether from
    // the cart or chosen here, needs none.
    const bool offerApplied = !offerId.isEmpty() || billOffer;
    if (!offerApplied && KeyConst::retriveString(SettingKey::PinManualDiscountStatus) == u"enable"
        && totalDiscount > 0) {
        // Asked with an empty code just to learn whether a PIN exists, so the pad is not opened
        // when no code could be accepted.
        if (KeyConst::checkPin(SettingKey::PinManualDiscount, QString()) == KeyConst::PinCheck::NotSet) {
            settlementStop("pin_not_set");
            co_return;
        }
        if (!dialogs.pinPad)
            co_return;
        // Given to the pad to judge a typed code. It captures nothing, so it does not depend on
        // this object still being there.
        std::function<bool(const QString &)> check = [](const QString &code) {
            if (KeyConst::checkPin(SettingKey::PinManualDiscount, code) == KeyConst::PinCheck::Accepted)
                return true;
            settlementStop("invalid_pwd");
            return false;
        };
        const bool accepted = co_await dialogs.pinPad(std::move(check));
        if (!self || !accepted)
            co_return;
    }
    co_await checkUPI();
}

// The QR code is shown only when a UPI id is set and the chosen mode is the one named in the
// settings; other modes pass straight on to paymentDone.
QCoro::Task<void> PaymentDialogState::checkUPI()
{
    const QString upiId = KeyConst::retriveString(SettingKey::UpiId);
    const QString upiMode = KeyConst::retriveString(SettingKey::UpiPaymentMode);
    if (!upiId.isEmpty() && !upiMode.isEmpty() && paymentMode && modeId() == upiMode) {
        if (!dialogs.upiQr)
            co_return;
        QPointer<PaymentDialogState> self(this);
        // A dismissed dialog gives an empty optional, which also differs from "continue", so
        // closing the code stops the settlement.
        const std::optional<QString> answer = co_await dialogs.upiQr(payableText());
        if (!self || answer != u"continue")
            co_return;
    }
    co_await paymentDone();
}

// Chooses how the customer is found, by the first case that fits: PELMO order, food court wallet,
// wallet, split, own loyalty, outside loyalty. A redemption left from an earlier attempt is
// cleared first so that it is not recorded again.
QCoro::Task<void> PaymentDialogState::paymentDone()
{
    loyaltyOffer.reset();
    bingageBill.reset();
    const bool bingage = bingageInUse();
    QPointer<PaymentDialogState> self(this);
    // Such an order brings its own customer and comment, so no dialog is opened, not even for a
    // wallet or split mode.
    if (orderNo.startsWith(u"PELMO")) {
        const Order_DetailPojo order = deliveryOrder.value_or(Order_DetailPojo());
        co_await checkPayment(deliveryOrderCustomer(order), order.order_comment.value_or(QString()));
        co_return;
    }
    if (paymentMode && paymentMode->isFoodCourtWallet()) {
        if (!dialogs.foodCourtWallet)
            co_return;
        const CheckoutAnswer a = co_await dialogs.foodCourtWallet(payableText());
        // A map in the answer marks a completed dialog. A missing customer is passed on empty, and
        // checkPayment then looks for one.
        if (self && a.map)
            co_await checkPayment(a.customer.value_or(CustomerPojo()), QString());
        co_return;
    }
    if (modeId() == PlaceOrderState::WALLET_MODE_ID) {
        CheckoutAnswer a;
        if (canteen) {
            if (!dialogs.canteenWallet)
                co_return;
            a = co_await dialogs.canteenWallet(payableText());
        } else {
            if (!dialogs.custWallet)
                co_return;
            a = co_await dialogs.custWallet(payableText(), std::nullopt, std::nullopt);
        }
        if (!self || !a.map)
            co_return;
        // A balance that does not read is passed on as no balance rather than 0.
        const std::optional<double> bal = PrintFormat::parseNumber(a.map->value(QStringLiteral("bal")).toString());
        co_await checkPayment(a.customer.value_or(CustomerPojo()), QString(), std::nullopt, std::nullopt, bal);
        co_return;
    }
    // No customer is asked for with a split; the empty one lets checkPayment use the changed
    // order's customer or the one chosen beforehand.
    if (modeId() == SPLIT_MODE_ID) {
        if (!dialogs.split)
            co_return;
        const std::optional<QList<SplitPojo>> rows = co_await dialogs.split(payableText());
        if (self && rows)
            co_await checkPayment(CustomerPojo(), QString(), std::nullopt, rows);
        co_return;
    }
    // One customer step runs at most from here: Bingage first, then points, then the plain
    // customer dialog. The "foc" mode skips the points step, and asksForCustomer then makes it
    // open the customer dialog.
    if (!outsideLoyalty()) {
        if (bingage)
            co_await openBingageLoyalty(false);
        else if (amountPoint != 0 && modeName() != u"foc")
            co_await openLoyaltyDialog(false);
        else if (asksForCustomer())
            co_await openCustomerDialog();
        else
            co_await checkPayment(cardMembership.value_or(CustomerPojo()), QString());
        co_return;
    }
    // A delivery still opens the customer dialog, because the customer built from outside loyalty
    // carries a phone and no address.
    if (action == PlaceOrderState::DELIVERY && deliveryChosen())
        co_await openCustomerDialog();
    else
        co_await checkPayment(phoneOnlyCustomer(volmCust ? volmCust : reeloCust), QString());
}

bool PaymentDialogState::asksForCustomer() const
{
    return modeName() == u"foc" || deliveryOrderMode || takeCustomer || isPackExist;
}

// Works in two ways. With the loyalty offer setting on, no loyalty dialog is opened and the
// customer must come with the cart; otherwise the dialog answers with a redemption, a plain
// customer or a skip.
QCoro::Task<void> PaymentDialogState::openLoyaltyDialog(bool partial)
{
    balLoyalty.clear();
    clearEditedDeliveryOrder();
    if (KeyConst::retriveVal(SettingKey::LoyaltyOffer)) {
        // No loyalty customer came with the cart: the customer is asked for as without the
        // offer, so a part paid or a delivery never settles without one. A delivery being
        // changed keeps its own.
        if (!customerFilled(loyaltyCust)) {
            // Called without a customer or an amount, partialClick asks for the part and, unless
            // outside loyalty supplies the customer, opens the customer dialog itself.
            if (partial) {
                co_await partialClick();
                co_return;
            }
            if (asksForCustomer() && !deliveryUpdate) {
                co_await openCustomerDialog();
                co_return;
            }
        }
        const CustomerPojo cust = loyaltyCust.value_or(CustomerPojo());
        std::optional<Json> points;
        // Points data is built only for this type of offer; for other offers points stays empty
        // and the order settles without it.
        if (loyaltyCust && billOffer && billOffer->type == u"loyalty_points_wise") {
            const double minimum
                = PrintFormat::parseNumber(billOffer->minimumLoyaltyBalance.value_or(QString())).value_or(0);
            points = Json::object();
            (*points)["redeem_points"] = minimum;
            (*points)["redeem_amount"] = JsonText::toStd(PrintFormat::setFormat(QStringLiteral("0")));
            (*points)["points_per_one_currency"] = JsonText::toStd(KeyConst::retriveString(SettingKey::AmountPoint));
            const double have = PrintFormat::parseNumber(loyaltyCust->points.value_or(QString())).value_or(0);
            balLoyalty = QString::number(std::llround(have - minimum + payable));
        }
        // A part payment still asks for the part: settling here would record the whole bill paid.
        if (partial)
            co_await partialClick(cust, payableText(), points);
        else
            co_await checkPayment(cust, QString(), points);
        co_return;
    }
    if (!dialogs.custLoyalty)
        co_return;
    LoyaltyDialogInput input;
    input.isPackExist = isPackExist;
    input.member = cardMembership;
    input.partial = partial;
    if (action == PlaceOrderState::DELIVERY)
        input.deliveryTypeLabel = deliveryType;
    input.amount = payableText();
    QPointer<PaymentDialogState> self(this);
    const CheckoutAnswer a = co_await dialogs.custLoyalty(std::move(input));
    if (!self)
        co_return;
    // The answer is read in this order: a map brings a points result with the amount left to pay,
    // a customer alone settles without points, and "skip" goes on with no customer. A dismissed
    // dialog fits none of them and changes nothing.
    if (a.map) {
        const QVariantMap &m = *a.map;
        if (m.contains(QStringLiteral("balLoyalty")))
            balLoyalty = m.value(QStringLiteral("balLoyalty")).toString();
        const CustomerPojo cust = a.customer.value_or(CustomerPojo());
        const QString payAmt = m.value(QStringLiteral("payamt")).toString();
        const Json json = JsonText::fromVariant(m.value(QStringLiteral("json")));
        if (partial) {
            co_await partialClick(cust, payAmt, json);
            co_return;
        }
        const double amount = PrintFormat::parseNumber(payAmt).value_or(payable);
        // The change must grow by what the points took off, and this has to run before payable is
        // overwritten. With 500 due, 600 tendered and 100 change, points that lower the amount to
        // 450 give 100 + 500 - 450 = 150.
        if (changeDue > 0)
            changeDue += payable - amount;
        payable = amount;
        co_await checkPayment(cust, QString(), json);
    } else if (a.customer) {
        if (partial)
            co_await partialClick(*a.customer, payableText());
        else
            co_await checkPayment(*a.customer, QString());
    } else if (a.text == u"skip") {
        if (partial)
            co_await partialClick();
        else
            co_await checkPayment(CustomerPojo(), QString());
    }
}

// A redemption is applied as extra bill discount and also kept as an offer and a bill for the
// record. Any answer other than "redeem" or "skip" ends the step without settling.
QCoro::Task<void> PaymentDialogState::openBingageLoyalty(bool partial)
{
    loyaltyOffer.reset();
    bingageBill.reset();
    if (!dialogs.bingageLoyalty)
        co_return;
    QPointer<PaymentDialogState> self(this);
    const CheckoutAnswer a = co_await dialogs.bingageLoyalty(cardMembership, payableText());
    if (!self)
        co_return;
    if (a.map && a.map->value(QStringLiteral("action")).toString() == u"redeem") {
        const QVariantMap &m = *a.map;
        const double redeemed = PrintFormat::parseNumber(m.value(QStringLiteral("payAmt")).toString()).value_or(0);
        // Saved because writing the discount field below recomputes payable, and the redemption
        // must come off only once. With 500 due and 80 redeemed, the part payment dialog is given
        // 420.
        const double before = payable;
        const QList<DiscountPojo> rows = DBDiscount::getBingage();
        if (!rows.isEmpty()) {
            DiscountPojo offer = rows.first();
            offer.discountAmt = PrintFormat::setFormat(JsonText::number(redeemed));
            loyaltyOffer = offer;
        } else {
            qWarning() << "a Bingage redemption without a Bingage offer";
        }
        bingageBill = BingageLoyaltyDialogState::billOf(m);
        // Applied as bill discount; the recomputation runs to its end before the next step.
        discountAmtField.setText(JsonText::number(dis_amt + redeemed));
        const CustomerPojo cust(
            m.value(QStringLiteral("custName")).toString(), m.value(QStringLiteral("custPhone")).toString());
        // When the redemption covers the whole amount there is nothing left to pay in parts, so
        // the order settles directly.
        if (partial && before - redeemed > 0)
            co_await partialClick(cust, PrintFormat::setFormat(JsonText::number(before - redeemed)));
        else
            co_await checkPayment(cust, QString());
    } else if (a.text == u"skip") {
        // A skip in a delivery still needs a customer: the one chosen beforehand is used, and only
        // without one is the dialog opened.
        if (partial)
            co_await partialClick();
        else if (action != PlaceOrderState::DELIVERY)
            co_await checkPayment(CustomerPojo(), QString());
        else if (OrderValues::selCustomer)
            co_await checkPayment(*OrderValues::selCustomer, QString());
        else
            co_await openCustomerDialog();
    }
}

// Last resort for finding a customer. Nothing settles unless the dialog answers with a map, which
// also carries the order comment.
QCoro::Task<void> PaymentDialogState::openCustomerDialog()
{
    clearEditedDeliveryOrder();
    if (!dialogs.customer)
        co_return;
    CustomerDialogInput input;
    // partialClick fills partPayments before it comes here, so this tells the dialog that only a
    // part is being paid.
    input.partial = partPayments && !partPayments->isEmpty();
    input.isPackExist = isPackExist;
    if (action == PlaceOrderState::DELIVERY)
        input.deliveryTypeLabel = deliveryType;
    input.paymentModeName = modeName();
    input.member = cardMembership;
    QPointer<PaymentDialogState> self(this);
    const CheckoutAnswer a = co_await dialogs.customer(std::move(input));
    if (self && a.map)
        co_await checkPayment(a.customer.value_or(CustomerPojo()), a.map->value(QStringLiteral("comment")).toString());
}

// Entry to part payment. It clears the part and redemption of an earlier attempt, then lets the
// loyalty step in use run before partialClick asks for the amount.
QCoro::Task<void> PaymentDialogState::btnPartialClick()
{
    partPayments.reset();
    loyaltyOffer.reset();
    bingageBill.reset();
    const bool bingage = bingageInUse();
    if (deliveryOrderMode && !deliveryChoicesGiven(true))
        co_return;
    if (outsideLoyalty())
        co_await partialClick();
    else if (bingage)
        co_await openBingageLoyalty(true);
    else if (amountPoint != 0)
        co_await openLoyaltyDialog(true);
    else
        co_await partialClick();
}

// Asks for the part to pay now, records it and goes on to settle. The arguments come from a
// loyalty step; calls without them mean no loyalty or a skipped one.
QCoro::Task<void> PaymentDialogState::partialClick(
    std::optional<CustomerPojo> c, std::optional<QString> payAmt, std::optional<Json> pointJSON)
{
    if (!dialogs.partial)
        co_return;
    QPointer<PaymentDialogState> self(this);
    const std::optional<QString> typed
        = co_await dialogs.partial(payAmt.value_or(payableText()), earlierPart().value_or(QString()));
    if (!self || !typed)
        co_return;
    // Nothing paid now is no part payment: it would record the order part paid with nothing
    // paid, and ask a card terminal to charge nothing.
    const std::optional<double> part = PrintFormat::parseNumber(*typed);
    // The part must lie strictly between nothing and the full amount: with 500 due, 200 passes
    // while 0 and 500 are refused.
    if (!part || !std::isfinite(*part) || *part >= payable || *part <= 0) {
        settlementStop("partial_amount_invalid");
        co_return;
    }
    if (!paymentMode) {
        settlementStop("empty_payment_mode");
        co_return;
    }
    if (orderType.isEmpty()) {
        settlementStop("empty_order_type");
        co_return;
    }
    // Replaces the list with a single row. allowOnlinePayment charges the amount of this first
    // row, not the whole bill.
    partPayments = QList<QVariantMap> {{
        {QStringLiteral("payment_mode"), modeId()},
        {QStringLiteral("payment_mode_text"), modeName()},
        {QStringLiteral("amount"), PrintFormat::setFormat(*typed)},
        {QStringLiteral("paid_at"), Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    }};
    if (deliveryOrderMode && customerFilled(c)) {
        co_await checkPayment(*c, QString());
        co_return;
    }
    if (outsideLoyalty()) {
        co_await checkPayment(phoneOnlyCustomer(volmCust ? volmCust : reeloCust), QString());
        co_return;
    }
    // A loyalty step that was skipped brings no amount: the part goes on as without points.
    if (amountPoint != 0 && payAmt) {
        // Points lower what the whole bill costs, so payable takes the loyalty step's amount,
        // while the part paid now stays in partPayments.
        payable = PrintFormat::parseNumber(*payAmt).value_or(payable);
        co_await checkPayment(c.value_or(CustomerPojo()), QString(), pointJSON);
    } else if (customerFilled(c)) {
        co_await checkPayment(*c, QString());
    } else {
        co_await openCustomerDialog();
    }
}

// The common end of the settling paths. It completes the customer, then sends the order through an
// online charge or straight to settle, and returns the outcome so that quick mode can close the
// dialog.
QCoro::Task<SettlementOutcome> PaymentDialogState::checkPayment(CustomerPojo customer, QString comment,
    std::optional<Json> pointJSON, std::optional<QList<SplitPojo>> splitArray, std::optional<double> walletBal)
{
    // An update settled without asking for a customer (no loyalty customer, say) keeps the
    // order's own: an empty one would wipe the name, phone and address on the service.
    const bool noCustomer = customer.name.value_or(QString()).isEmpty() && customer.phone_no.value_or(QString()).isEmpty();
    // The changed order's own customer comes before the one chosen on the home screen. Its comment
    // is used only when none was passed in.
    if (deliveryUpdate && deliveryOrder && noCustomer) {
        customer = deliveryOrderCustomer(*deliveryOrder);
        if (comment.isEmpty())
            comment = deliveryOrder->order_comment.value_or(QString());
    } else if (noCustomer && OrderValues::selCustomer) {
        // The customer chosen for this order on the home screen is the order's customer.
        customer = *OrderValues::selCustomer;
    }
    SettlementInputs in;
    in.customer = std::move(customer);
    in.comment = std::move(comment);
    in.pointJSON = std::move(pointJSON);
    in.splitArray = std::move(splitArray);
    in.walletBal = walletBal;
    const QString id = modeId();
    // An empty id has to be kept out of the search, as it would equal a provider setting that is
    // empty and start a charge.
    if (!id.isEmpty()) {
        for (const OnlineProvider &p : ONLINE_PROVIDERS) {
            if (KeyConst::retriveString(p.settingKey) == id)
                co_return co_await allowOnlinePayment(QLatin1String(p.provider), QLatin1String(p.kind), std::move(in));
        }
    }
    co_return co_await settle(std::move(in));
}

// Charges through the provider before the order is built, so the transaction record can go into
// it. The helper lives in the coroutine's frame and so lasts through the wait.
QCoro::Task<SettlementOutcome> PaymentDialogState::allowOnlinePayment(
    QString provider, QString kind, SettlementInputs in)
{
    PaymentIntegrateHelper helper;
    helper.type = std::move(kind);
    helper.provider = std::move(provider);
    helper.orderNo = orderNo;
    helper.token = m_map.token;
    // Only the part is charged when one was recorded: with 500 due and a part of 200, the provider
    // is asked for 200.
    const QString amount = partPayments && !partPayments->isEmpty()
        ? partPayments->first().value(QStringLiteral("amount")).toString()
        : JsonText::number(payable);
    helper.amount = PrintFormat::setFormat(amount);
    helper.context = screen;
    helper.dialogs = dialogs.payment;
    QPointer<PaymentDialogState> self(this);
    const std::optional<QString> record = co_await helper.initIntegrate();
    // No record, or an empty one, means no order is built; the page stays open for another try or
    // another mode.
    if (!self || !record || record->isEmpty())
        co_return SettlementOutcome::StayOpen;
    in.transactionObj = *record;
    co_return co_await settle(std::move(in));
}

// Hands the collected inputs to the record builder and turns its outcome into a signal: settled
// for an added order, closeRequested for a close without result. StayOpen sends nothing, which
// leaves the decision to the caller.
QCoro::Task<SettlementOutcome> PaymentDialogState::settle(SettlementInputs in)
{
    if (!later.buildjson) {
        qWarning() << "no record builder: the order is not settled";
        co_return SettlementOutcome::StayOpen;
    }
    QPointer<PaymentDialogState> self(this);
    const SettlementOutcome outcome = co_await later.buildjson(std::move(in));
    // The builder may outlive this object. The outcome is still returned, but no signal can be
    // sent any more.
    if (!self)
        co_return outcome;
    if (outcome == SettlementOutcome::Added)
        emit settled();
    else if (outcome == SettlementOutcome::CloseWithoutResult)
        emit closeRequested();
    co_return outcome;
}
