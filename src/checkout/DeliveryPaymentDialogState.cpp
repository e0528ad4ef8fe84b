/*
 * Turns a stored order and the cashier's choices into one result map. getInfo() has to run first:
 * it loads the modes and the payable text and installs the listener that keeps the change current.
 * A change of mode works out the totals again from the order's own text, then the amount chips,
 * then the change. done() checks the mode and the cash, runs an electronic payment where the mode
 * calls for one, and goes on to checkoutClick(), which builds the map with result() and emits
 * settled(). These steps share payable, grandTotal and cashRounding.
 */
#include "checkout/DeliveryPaymentDialogState.h"

#include "catalog/DBPaymentType.h"
#include "checkout/CashTender.h"
#include "checkout/PaymentIntegrateHelper.h"
#include "checkout/SettlementTotals.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>

namespace {

// A missing text and one that does not parse both give 0.
double deliveryPayNumber(const OptText &text)
{
    return text ? PrintFormat::parseNumber(*text).value_or(0) : 0;
}

// Only the exact text "enable" switches a setting on; an empty or different text leaves it off.
bool deliveryPayIsEnabled(QLatin1StringView key)
{
    return KeyConst::retriveString(key) == u"enable";
}

} // namespace

DeliveryPaymentDialogState::DeliveryPaymentDialogState(
    Order_DetailPojo order, double remaining, const PlaceOrderProvider *provider, QObject *context, QObject *parent)
    : QObject(parent)
    , m_order(std::move(order))
    , m_remaining(remaining)
    , m_provider(provider)
    , m_context(context)
{ }

void DeliveryPaymentDialogState::getInfo()
{
    roundOn = KeyConst::retriveVal(SettingKey::IsRoundingOn);
    walletName = KeyConst::retriveString(SettingKey::WalletName);
    // The list is replaced, not extended, so a second call does not add the wallet twice.
    paymentModes = DBPaymentType::getPaymenttype();
    const QString type = m_order.order_type.value_or(QString());
    const bool aggregatorOrApp = type == u"customer_app" || type == u"urban_piper" || type == u"werafood";
    // Both wallet settings must be on. An order without a type reads as an empty text, matches
    // none of the three names and is offered the wallet.
    if (!aggregatorOrApp && deliveryPayIsEnabled(SettingKey::WalletStatus)
        && deliveryPayIsEnabled(SettingKey::WalletSettings)) {
        PaymentMode wallet;
        wallet.id = WALLET_MODE_ID;
        wallet.type = walletName;
        wallet.is_rounding = QStringLiteral("off");
        paymentModes.append(wallet);
    }
    // Kept as unrounded text: every change of mode parses it again, so the rounding of one mode
    // never carries over into the next.
    payableText = m_order.grand_total.value_or(QString());
    // A part-paid order owes only the remainder, while grandTotal stays the whole bill: with a
    // total of 500 and 200 remaining, payable is 200 and grandTotal 500.
    if (m_order.part_payment_flag == u"yes")
        payableText = JsonText::number(m_remaining);
    payable = PrintFormat::parseNumber(payableText).value_or(0);
    grandTotal = deliveryPayNumber(m_order.grand_total);
    // Chips and keypad only set this text; the change follows from here.
    amount.setListener([this] {
        changeCal();
        emit changed();
    });
    emit changed();
}

QString DeliveryPaymentDialogState::currency() const
{
    return m_provider ? m_provider->currency() : QString();
}

QString DeliveryPaymentDialogState::subTotalText() const
{
    return m_order.amount.value_or(QString());
}

double DeliveryPaymentDialogState::rounded(double value)
{
    const QString text = roundHelper.applyRoundFormat(value);
    // An amount the rule leaves as it is counts as no rounding, also where formatting alone
    // would move it by a fraction of the smallest coin.
    if (text == PrintFormat::money(value))
        return value;
    // If the rule's text cannot be read as a number, the value stays unrounded.
    return PrintFormat::parseNumber(text).value_or(value);
}

// The order of steps matters: the chips are built from the rounded payable and the change is
// measured against it, so both come after the rounding.
void DeliveryPaymentDialogState::choosePaymentMode(const PaymentMode &mode)
{
    paymentMode = mode;
    // Cash entered earlier means nothing in another mode. A switch from one cash mode to another
    // keeps it.
    if (!mode.isCash())
        amount.clear();
    grandTotal = deliveryPayNumber(m_order.grand_total);
    payable = PrintFormat::parseNumber(payableText).value_or(0);
    cashRounding = 0;
    if (roundOn && mode.isRoundingOn()) {
        const double roundedGrand = rounded(grandTotal);
        // The signed difference on the whole bill: a rule that takes 99.60 to 100 gives 0.40, and
        // one that takes 100.40 to 100 gives -0.40, which showsRounding() does not show.
        cashRounding = roundedGrand - grandTotal;
        grandTotal = roundedGrand;
        payable = rounded(payable);
    }
    setAmountChip();
    changeCal();
    emit changed();
}

// Takes the totals back to their unrounded values. The entered amount stays, but with no mode
// isCashMode() is false, so the chips are emptied and the change is 0.
void DeliveryPaymentDialogState::clearPaymentMode()
{
    paymentMode.reset();
    grandTotal = deliveryPayNumber(m_order.grand_total);
    payable = PrintFormat::parseNumber(payableText).value_or(0);
    cashRounding = 0;
    setAmountChip();
    changeCal();
    emit changed();
}

void DeliveryPaymentDialogState::setAmountChip()
{
    // The chips start from what is due after rounding, so the first one is the exact amount.
    amountChips = isCashMode() ? SettlementTotals::cashAmountChips(payable, weightHelper) : QStringList();
    // A chip that the new list still holds stays chosen; otherwise the selection goes, but the
    // amount text is left alone.
    if (!amountChips.contains(amountChip)) {
        amountChip.clear();
        customAmount = false;
    }
}

void DeliveryPaymentDialogState::chooseAmountChip(const QString &chip)
{
    amountChip = chip;
    // The last chip stands for a custom amount and empties the field for the keypad; any other
    // puts its own text there. The empty check comes first because last() needs an entry.
    customAmount = !amountChips.isEmpty() && chip == amountChips.last();
    amount.setText(customAmount ? QString() : chip);
}

// Drops the selection only. The amount text does not change, so its listener does not run and
// changed() is emitted here.
void DeliveryPaymentDialogState::clearAmountChip()
{
    amountChip.clear();
    customAmount = false;
    emit changed();
}

void DeliveryPaymentDialogState::changeCal()
{
    // Measured against what the title shows and the order settles for: the amount after rounding.
    changeDue = 0;
    // No cash mode or no amount leaves the change at 0. Otherwise it can be negative: with 180
    // payable, 200 gives 20 and 150 gives -30.
    if (!isCashMode() || !amount.hasValue())
        return;
    // In whole coins: the posted change carries no binary remainder (0.4, not 0.4000000000000057).
    const double change = *amount.value() - payable;
    changeDue = PrintFormat::parseNumber(PrintFormat::money(change)).value_or(change);
}

// Earlier payments alone make a part payment only for a "customer_app" order; other types need the
// flag. A missing type or flag matches neither text.
bool DeliveryPaymentDialogState::isPartPayment() const
{
    const bool earlier = !m_order.part_payment_amt.value_or(QString()).isEmpty();
    return (m_order.order_type == u"customer_app" && earlier) || m_order.part_payment_flag == u"yes";
}

std::optional<Json> DeliveryPaymentDialogState::result(const std::optional<QString> &txnId) const
{
    Json r = Json::object();
    if (isCashMode()) {
        // An empty field is the exact amount; the change is in whole coins.
        const CashTender cash = CashTender::of(amount.text(), payable);
        r["cash"] = JsonText::toStd(cash.cash);
        r["changeCash"] = JsonText::toStd(cash.changeText());
    } else {
        r["cash"] = "";
        r["changeCash"] = "";
    }
    // The exact comparison with 0 works because rounded() returns its argument untouched when the
    // rule changes nothing, so the difference is then exactly 0.
    if (cashRounding != 0) {
        const Json rounding
            = RoundHelper::roundingObject(PrintFormat::money(cashRounding), PrintFormat::money(payable - cashRounding));
        r["rounding"] = rounding.dump();
    }
    const bool part = isPartPayment();
    if (part) {
        const QString earlier = m_order.part_payment_amt.value_or(QString());
        Json list = Json::array();
        // Without earlier payments the list starts empty and this payment becomes its first entry.
        if (!earlier.isEmpty()) {
            const std::optional<Json> read = JsonText::parse(earlier);
            if (!read || !read->is_array()) {
                // Settling would replace what was paid before with this payment alone.
                qWarning().noquote() << "delivery payment: earlier part payments of order"
                                     << m_order.order_no.value_or(QString()) << "are not a list:" << earlier;
                return std::nullopt;
            }
            list = *read;
        }
        // Read once, so that paid_at and lastUpdate carry the same time.
        const QString paidAt = Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        Json entry = Json::object();
        entry["payment_mode"] = JsonText::toStd(paymentMode ? paymentMode->id.value_or(QString()) : QString());
        entry["payment_mode_text"] = JsonText::toStd(paymentMode ? paymentMode->type.value_or(QString()) : QString());
        // The entry records what was due, not the cash handed over: 200 given for 180 is entered
        // as 180.
        entry["amount"] = JsonText::toStd(PrintFormat::money(payable));
        entry["paid_at"] = JsonText::toStd(paidAt);
        if (txnId)
            entry["txn_id"] = JsonText::toStd(*txnId);
        list.push_back(entry);
        r["partArray"] = list.dump();
        r["lastUpdate"] = JsonText::toStd(paidAt);
        // A part payment keeps the order's own pay_mode here; the mode chosen now is in the list
        // entry.
        r["payMode"] = JsonText::toStd(m_order.pay_mode.value_or(QString()));
    } else {
        r["payMode"] = JsonText::toStd(paymentMode ? paymentMode->id.value_or(QString()) : QString());
    }
    r["grand"] = JsonText::toStd(JsonText::number(grandTotal));
    // A part payment already has the number in its list entry.
    if (txnId && !part)
        r["txn_id"] = JsonText::toStd(*txnId);
    return r;
}

QCoro::Task<void> DeliveryPaymentDialogState::done()
{
    if (!paymentMode) {
        ApiResponse::showMsg(tr_("empty_payment_type"));
        co_return;
    }
    // Less cash than is due settles nothing: the order would be posted paid.
    if (isCashMode() && CashTender::refusedShown(amount.text(), payable))
        co_return;
    // A second tap while a payment or the wallet runs would settle twice.
    if (m_busy)
        co_return;
    // Set only after the checks above, so a refused tap does not block the next one.
    m_busy = true;
    QPointer<DeliveryPaymentDialogState> self(this);
    static const PaymentIntegrateHelper::Mode providers[] = {
        {SettingKey::BharatPePayModeQrCode, "bharatpe", "qr_code"},
        {SettingKey::BharatPePayModeCm, "bharatpe", "card_machine"},
        {SettingKey::NmiPayMode, "nmi", "nmi"},
    };
    // A mode that matches no row of the table gives null and is settled without an electronic
    // payment.
    const PaymentIntegrateHelper::Mode *chosen
        = PaymentIntegrateHelper::modeFor(paymentMode->id.value_or(QString()), providers);
    if (chosen)
        co_await allowOnlinePayment(QString::fromLatin1(chosen->provider), QString::fromLatin1(chosen->kind));
    else
        co_await checkoutClick();
    if (self)
        m_busy = false;
}

QCoro::Task<void> DeliveryPaymentDialogState::allowOnlinePayment(QString provider, QString kind)
{
    PaymentIntegrateHelper helper;
    helper.type = kind;
    helper.provider = provider;
    helper.orderNo = m_order.order_no.value_or(QString());
    helper.token = m_order.token.value_or(QString());
    // The charge is payable, not grandTotal, so a part-paid order is charged only what it still
    // owes.
    helper.amount = PrintFormat::money(payable);
    helper.context = m_context;
    helper.dialogs = dialogs.payment;
    QPointer<DeliveryPaymentDialogState> self(this);
    const std::optional<QString> record = co_await helper.initIntegrate();
    // No record, or an empty one, settles nothing; done() then clears m_busy and the cashier can
    // try again.
    if (!self || !record || record->isEmpty())
        co_return;
    // The order's status post carries the transaction number, not the provider's whole reply.
    co_await checkoutClick(PaymentIntegrateHelper::transactionNumber(*record));
}

QCoro::Task<void> DeliveryPaymentDialogState::checkoutClick(std::optional<QString> txnId)
{
    // Built before the wallet dialog opens, so an unreadable list of earlier payments stops a
    // wallet settlement before the customer is asked for anything.
    std::optional<Json> r = result(txnId);
    if (!r) {
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    if (!isWalletMode()) {
        emit settled(*r);
        co_return;
    }
    // A copy of its own, so the callable outlives this object if the page closes during the wait.
    const auto wallet = dialogs.custWallet;
    if (!wallet) {
        ApiResponse::showMsg(tr_("not_available_yet"));
        co_return;
    }
    std::optional<CustomerPojo> customer;
    if (!m_order.cust_phone.value_or(QString()).isEmpty())
        customer = CustomerPojo(m_order.cust_name.value_or(QString()), *m_order.cust_phone);
    QPointer<DeliveryPaymentDialogState> self(this);
    const CheckoutAnswer answer = co_await wallet(JsonText::number(grandTotal), std::nullopt, customer);
    // An answer without a map settles nothing and leaves the page open.
    if (!self || !answer.map)
        co_return;
    if (answer.customer && answer.customer->cardData && !answer.customer->cardData->isEmpty()) {
        if (const OptText &memId = answer.customer->cardData->first().id)
            (*r)["memId"] = JsonText::toStd(*memId);
    }
    emit settled(*r);
}
