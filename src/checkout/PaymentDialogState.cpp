#include "checkout/PaymentDialogState.h"

#include "checkout/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/OrderValues.h"
#include "orderentry/PlaceOrderProvider.h"
#include "orderentry/PlaceOrderState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <cmath>

namespace {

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

} // namespace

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

bool PaymentDialogState::quickMode() const
{
    return m_provider && m_provider->quickMode();
}

QString PaymentDialogState::currency() const
{
    return m_provider ? m_provider->currency() : QString();
}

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
    payable = m_map.grandTotal;
    grandTotal = m_map.grandTotal;
    subTotal = m_map.subTotal;
    setItemOffer = m_map.setItemOffer;
    itemDisc = PrintFormat::parseNumber(m_map.itemDisc).value_or(0);
    action = m_map.action;
    offerId = m_map.offerId;
    offerName = m_map.offerName;
    orderNo = m_map.orderNo;
    isPackExist = m_map.isPackExist;
    taxList = m_map.taxList;
    deliveryUpdate = m_map.deliveryUpdate;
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
    deliveryOrderMode = OrderValues::isDeliveryOrder;

    m_startTimer = Platform::clock().createTimer();
    connect(m_startTimer.get(), &ClockTimer::timeout, this, [this] { getInfo(); });
    m_startTimer->start(START_DELAY_MS, false);
}

void PaymentDialogState::getInfo()
{
    if (!m_shown)
        return;
    outletType = KeyConst::retriveString(SettingKey::OutletType);
    addCustomChips();
    deliveryOrderTypes = {tr_("btn_order_now"), tr_("advance_order")};
    deliveryTypes = {tr_("pick_up"), tr_("delivery")};
    readSettings();
    loadPaymentModes();
    chooseOrderType();

    if (m_map.tip) {
        tip = *m_map.tip;
        tipAmount = PrintFormat::parseNumber(tip.value(QStringLiteral("tip_amount")).toString()).value_or(0);
    }

    listen(serviceChargeOn);
    if (action == PlaceOrderState::DELIVERY) {
        packagingField.setText(KeyConst::retriveString(SettingKey::PackagingCharge));
        deliveryOrderType = deliveryOrderTypes.first();
        deliveryType = deliveryTypes.last();
        if (deliveryUpdate)
            restoreDeliveryOrder();
    }
    listenPackaging();
    restoreDiscount(deliveryOrder ? deliveryOrder->discount.value_or(QString()) : QString());

    if (!m_shown)
        return;
    emit changed();
    setDiscountChip();
    setDiscount();
    automaticSettlement();
}

QCoro::Task<void> PaymentDialogState::continueClick()
{
    co_return;
}

QCoro::Task<void> PaymentDialogState::payNowClick()
{
    co_return;
}

QCoro::Task<void> PaymentDialogState::btnPartialClick()
{
    co_return;
}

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

    serviceChargeOn = KeyConst::retriveVal(SettingKey::ServiceCharge);
    if (serviceChargeOn)
        serviceChargeLabel = KeyConst::retriveString(SettingKey::CustomServiceCharge);
    if (serviceChargeLabel.isEmpty())
        serviceChargeLabel = tr_("service_charge");

    businessType = KeyConst::retriveString(SettingKey::BusinessType);
    allowDisplayToken = KeyConst::retriveVal(SettingKey::AllowDisplayToken);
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

void PaymentDialogState::loadPaymentModes()
{
    const bool otherModesAllowed = outletType != OutletType::FoodCourt || allowOtherPaymentMode;
    paymentModes = DBPaymentType::getPaymenttype();
    if (!cardMembership && action != PlaceOrderState::DELIVERY && otherModesAllowed) {
        PaymentMode split;
        split.id = SPLIT_MODE_ID;
        split.type = tr_("txt_split");
        paymentModes.append(split);
    }
    if (action != PlaceOrderState::DELIVERY && walletStatus == u"enable" && walletSettings == u"enable") {
        PaymentMode wallet;
        wallet.id = PlaceOrderState::WALLET_MODE_ID;
        wallet.type = walletName;
        paymentModes.append(wallet);
    }
    paymentMode.reset();
    for (const PaymentMode &mode : std::as_const(paymentModes)) {
        if (mode.isCash()) {
            paymentMode = mode;
            break;
        }
    }
}

void PaymentDialogState::chooseOrderType()
{
    orderTypes.clear();
    if (action == PlaceOrderState::TAKEAWAY) {
        if (businessType == BusinessType::TableService)
            quickOrderTable = KeyConst::retriveVal(SettingKey::QuickOrderTable);
        const bool kitchenBusiness
            = businessType == BusinessType::SelfOrderDining || businessType == BusinessType::TableService;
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

void PaymentDialogState::restoreDeliveryOrder()
{
    deliveryOrder = OrderValues::deliveryOrderDetail;
    if (!deliveryOrder) {
        qWarning() << "a delivery order is being changed but none is held";
        return;
    }
    packagingField.setText(deliveryOrder->packaging_charge.value_or(QString()));
    if (deliveryOrder->is_advance_order == u"yes") {
        deliveryOrderType = deliveryOrderTypes.last();
        const QDateTime when = QDateTime::fromString(
            deliveryOrder->delivery_pickup_datetime.value_or(QString()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (when.isValid()) {
            pickupTime = when;
            pickupTimeField.setText(when.toString(PICKUP_TIME_FORMAT));
        } else {
            qWarning().noquote() << "delivery pick-up time does not read:"
                                 << deliveryOrder->delivery_pickup_datetime.value_or(QString());
        }
    }
    if (deliveryOrder->delivery_type == u"takeaway")
        deliveryType = deliveryTypes.first();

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
    for (const PaymentMode &mode : std::as_const(paymentModes)) {
        if (mode.id == modeId) {
            paymentMode = mode;
            return;
        }
    }
}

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
        const QStringList presets = discountChips.mid(0, discountChips.size() - 1);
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

void PaymentDialogState::automaticSettlement()
{
    if (!quickMode() || action != PlaceOrderState::TAKEAWAY)
        return;
    if (m_map.paymentMode) {
        paymentMode = m_map.paymentMode;
        // The mode's charge is part of what is paid.
        setDiscount();
    }
    paymentStatus = QStringLiteral("paid");
    if (!orderTypes.isEmpty())
        orderType = orderTypes.first();
    if (!paymentMode) {
        qWarning() << "quick mode has no payment mode to settle with";
        emit closeRequested();
        return;
    }
    if (!later.checkPayment)
        return;
    if (paymentMode->id == PlaceOrderState::WALLET_MODE_ID) {
        cardMembership.reset();
        later.checkPayment(m_map.cardMembership.value_or(CustomerPojo()), QString(), m_map.walletBal);
    } else if (paymentMode->isFoodCourtWallet()) {
        later.checkPayment(m_map.cardMembership.value_or(CustomerPojo()), QString(), std::nullopt);
    } else {
        later.checkPayment(OrderValues::selCustomer.value_or(CustomerPojo()), QString(), std::nullopt);
    }
}
