/*
 * Leads a filled cart to the payment dialog through a chain of coroutines that each await at most
 * a few dialogs and pass on what they learned in Args. Quick takeaway orders go by way of payment
 * mode, confirmation, salesman and card; the others go by way of loyalty programme and tip, and
 * both ways meet in paymentMode. A card customer makes a detour: the state recounts the cart with
 * card prices and comes back in through the orderProceed hook. The state may go away while a
 * dialog is open, so m_state is tested again after an await before it is used.
 */
#include "orderentry/Checkout.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "orderentry/CheckoutDialogs.h"
#include "orderentry/CheckoutMap.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "orders/UploadOrderService.h"

CheckoutDialogs::~CheckoutDialogs() = default;

// Hooks the chain into the state. The Task objects are dropped at once, which does not cancel
// them: a QCoro coroutine starts when called and runs on without its Task.
Checkout::Checkout(PlaceOrderState &state, std::unique_ptr<CheckoutDialogs> dialogs)
    : m_state(&state)
    , m_dialogs(std::move(dialogs))
{
    state.later.checkOutClick = [this] { auto run = checkOutClick(); };
    state.later.orderProceed = [this](const CalArgs &cal) {
        // Only these four values survive a recount. The others start unset, as they are gathered
        // by steps that come after it or on paths without one.
        Args args {.cardCust = cal.cardCust,
            .quickCmt = cal.quickCmt,
            .quickOrderPrint = cal.quickOrderPrint,
            .salesman = cal.salesman};
        auto run = orderProceed(std::move(args));
    };
}

// The hooks capture this, so they must be cleared before the checkout goes; otherwise the state
// would call into a destroyed object.
Checkout::~Checkout()
{
    if (m_state) {
        m_state->later.checkOutClick = nullptr;
        m_state->later.orderProceed = nullptr;
    }
}

bool Checkout::quickTakeaway() const
{
    return m_state->quickMode && m_state->action == PlaceOrderState::TAKEAWAY;
}

QString Checkout::grandTotalText() const
{
    return JsonText::number(m_state->grandTotal);
}

QCoro::Task<void> Checkout::checkOutClick()
{
    if (!m_state)
        co_return;
    PlaceOrderState &s = *m_state;
    // A coupon line alone is enough to check out, even with no dishes in the list.
    if (AppConst::dishorederlist.isEmpty() && !s.couponItem) {
        ApiResponse::showMsg(tr_("empty_order"));
        co_return;
    }
    const bool quickMode = s.provider().quickMode();
    const bool askConfirm = KeyConst::retriveVal(SettingKey::QuickOrderAlert);
    const QString cardSetting = KeyConst::retriveString(SettingKey::CustomerCardMembership);

    if (quickMode && s.action == PlaceOrderState::TAKEAWAY) {
        if (!s.paymentMode) {
            ApiResponse::showMsg(tr_("empty_payment_mode"));
            co_return;
        }
        if (s.paymentMode->isFoodCourtWallet()) {
            const QString total = grandTotalText();
            const CheckoutAnswer wallet = co_await m_dialogs->foodCourtWallet(total);
            // The wallet's customer travels as cardCust. An answer without a map ends the checkout
            // and leaves the cart as it is.
            if (m_state && wallet.map) {
                Args args;
                args.cardCust = wallet.customer;
                co_await orderProceed(std::move(args));
            }
            co_return;
        }
        // Without the confirmation there is no one to ask about printing or a comment, so the
        // order prints and has no comment.
        if (!askConfirm) {
            const std::optional<QString> noCmt;
            co_await selectSalesman(cardSetting, true, noCmt);
            co_return;
        }
        const QString message = tr_("complete_checkout");
        const CheckoutAnswer answer = co_await m_dialogs->quickConfirmation(message);
        if (!m_state || !answer.map)
            co_return;
        const QString action = answer.map->value(QStringLiteral("action")).toString();
        // Both "yes" and "noprint" place the order and differ only in printing; "no", or a map
        // without an action, stops here.
        if (action != u"yes" && action != u"noprint")
            co_return;
        const QString cmt = answer.map->value(QStringLiteral("cmt")).toString();
        const bool print = action == u"yes";
        // The canteen wallet already names the customer, so this path skips the salesman and card
        // steps and goes straight to orderProceed.
        if (m_state->paymentMode && m_state->paymentMode->id == PlaceOrderState::WALLET_MODE_ID) {
            const QString total = grandTotalText();
            const CheckoutAnswer wallet = co_await m_dialogs->canteenWallet(total);
            if (!m_state || !wallet.map)
                co_return;
            Args args;
            args.cardCust = wallet.customer;
            args.quickCmt = cmt;
            args.quickOrderPrint = print;
            bool balOk = false;
            const double bal = wallet.map->value(QStringLiteral("bal")).toDouble(&balOk);
            if (balOk)
                args.walletBal = bal;
            co_await orderProceed(std::move(args));
        } else {
            const std::optional<QString> chosen = cmt;
            co_await selectSalesman(cardSetting, print, chosen);
        }
        co_return;
    }

    if (OrderValues::isAppointment)
        co_return;
    if (s.action == PlaceOrderState::TAKEAWAY && cardSetting == u"true") {
        const CheckoutAnswer card = co_await m_dialogs->cardMembership();
        if (!m_state)
            co_return;
        if (card.text == u"skip") {
            Args none;
            co_await orderProceed(std::move(none));
        } else if (card.customer) {
            // Hands over to the recount instead of calling orderProceed, since the totals must
            // first be worked out with the card's prices.
            CalArgs cal;
            cal.cardCust = card.customer;
            m_state->cal(cal);
        }
        co_return;
    }
    Args none;
    co_await orderProceed(std::move(none));
}

// Asks for the salesman if the setting wants one. "skip" goes on without a salesman, but closing
// the dialog with neither a text nor a waiter ends the checkout.
QCoro::Task<void> Checkout::selectSalesman(QString cardSetting, bool quickOrderPrint, std::optional<QString> quickCmt)
{
    const std::optional<Waiter> noSalesman;
    if (!KeyConst::retriveVal(SettingKey::SalesmanSelection)) {
        co_await quickCheckout(cardSetting, quickOrderPrint, quickCmt, noSalesman);
        co_return;
    }
    const CheckoutAnswer answer = co_await m_dialogs->salesman();
    if (!m_state)
        co_return;
    if (answer.text == u"skip") {
        co_await quickCheckout(cardSetting, quickOrderPrint, quickCmt, noSalesman);
    } else if (answer.waiter) {
        const std::optional<Waiter> chosen = answer.waiter;
        co_await quickCheckout(cardSetting, quickOrderPrint, quickCmt, chosen);
    }
}

QCoro::Task<void> Checkout::quickCheckout(
    QString cardSetting, bool quickOrderPrint, std::optional<QString> quickCmt, std::optional<Waiter> salesman)
{
    Args args;
    args.quickCmt = quickCmt;
    args.quickOrderPrint = quickOrderPrint;
    args.salesman = salesman;
    // With card membership off there are no card prices to apply, so the present totals stand and
    // no recount is needed.
    if (cardSetting != u"true") {
        co_await orderProceed(std::move(args));
        co_return;
    }
    const CheckoutAnswer card = co_await m_dialogs->cardMembership();
    if (!m_state)
        co_return;
    if (card.text == u"skip")
        co_await orderProceed(std::move(args));
    else if (card.customer) {
        // The recount puts the card prices on the lines and goes on to orderProceed itself.
        CalArgs cal;
        cal.cardCust = card.customer;
        cal.quickCmt = quickCmt;
        cal.quickOrderPrint = quickOrderPrint;
        cal.salesman = salesman;
        m_state->cal(cal);
    }
}

// Gathers the loyalty and tip answers for orders outside quick takeaway. At most one programme is
// asked, the first one switched on in the order loyalty, Volm, Reelo, even if several settings are
// on.
QCoro::Task<void> Checkout::orderProceed(Args args)
{
    if (!m_state)
        co_return;
    if (quickTakeaway()) {
        co_await paymentMode(std::move(args));
        co_return;
    }
    if (KeyConst::retriveVal(SettingKey::LoyaltyOffer)) {
        const QString total = grandTotalText();
        const std::optional<CustomerPojo> card = args.cardCust;
        const CheckoutAnswer answer = co_await m_dialogs->loyalty(m_state->isPackExist, card, total);
        // Only an explicit false stops. An unset flag does not equal false, so "skip" goes on with
        // no loyalty customer.
        if (!m_state || answer.flag == false)
            co_return;
        args.loyaltyCust = answer.customer;
    } else if (KeyConst::retriveVal(SettingKey::VolmPoint)) {
        const QString total = grandTotalText();
        const std::optional<CustomerPojo> card = args.cardCust;
        const CheckoutAnswer answer = co_await m_dialogs->volm(total, card);
        if (!m_state)
            co_return;
        // A map is a reward to redeem and true means go on without one; anything else, a dismissed
        // dialog included, stops.
        if (answer.map)
            args.volm = answer.map;
        else if (answer.flag != true)
            co_return;
    } else if (KeyConst::retriveVal(SettingKey::Reelo)) {
        const QString total = grandTotalText();
        const std::optional<CustomerPojo> card = args.cardCust;
        const CheckoutAnswer answer = co_await m_dialogs->reelo(total, card);
        if (!m_state || answer.dismissed())
            co_return;
        if (answer.map) {
            const QVariantMap &reelo = *answer.map;
            // "nooffer" keeps the map for the payment dialog though nothing is taken off. A map
            // with neither this nor applyDis set is dropped, and the checkout goes on without
            // Reelo.
            if (reelo.value(QStringLiteral("action")).toString() == u"nooffer") {
                args.reelo = reelo;
            } else if (reelo.value(QStringLiteral("applyDis")).toBool()) {
                args.reelo = reelo;
                // An item reward becomes lines in the cart, so the cart is recounted after they
                // are added. Other rewards leave the lines alone.
                if (reelo.contains(QStringLiteral("itemOffer"))) {
                    m_dialogs->addReeloOfferItems(reelo);
                    m_state->cal();
                }
            }
        }
    }

    if (KeyConst::retriveString(SettingKey::TipCalculation) != u"enable") {
        co_await paymentMode(std::move(args));
        co_return;
    }
    // Read here and not at the start, because a Reelo recount may have been run above.
    const double grand = m_state->grandTotal;
    const double sub = m_state->subTotal;
    const CheckoutAnswer tip = co_await m_dialogs->tip(grand, sub);
    if (!m_state)
        co_return;
    // Leaving the tip dialog without a map abandons the checkout, so Reelo lines added a step
    // earlier have to come out again.
    if (!tip.map) {
        co_await revertReelo(args);
        co_return;
    }
    args.tip = tip.map;
    co_await paymentMode(std::move(args));
}

// Copies the state's totals and the collected answers into one map, opens the payment dialog and
// settles the cart by its answer. The map is a snapshot: later changes to the state do not reach
// it.
QCoro::Task<void> Checkout::paymentMode(Args args)
{
    if (!m_state)
        co_return;
    const PlaceOrderState &s = *m_state;
    CheckoutMap map;
    map.grandTotal = s.grandTotal;
    map.subTotal = s.subTotal;
    map.setItemOffer = s.setItemOffer;
    map.itemDisc = s.itemDisc;
    map.action = s.action;
    map.offerId = s.offerId;
    map.offerName = s.offerName;
    map.orderNo = s.orderNo;
    map.token = s.token;
    map.displayToken = s.displayToken;
    map.isPackExist = s.isPackExist;
    map.taxList = s.taxList;
    map.deliveryUpdate = s.deliveryUpdate;
    // Outside quick takeaway these members stay unset, which tells the payment dialog that they
    // were not given.
    if (s.paymentMode && quickTakeaway()) {
        map.paymentMode = s.paymentMode;
        map.quickOrderPrint = args.quickOrderPrint;
        map.salesman = args.salesman;
        map.walletBal = args.walletBal;
        map.quickComment = args.quickCmt;
    }
    map.cardMembership = args.cardCust;
    map.tip = args.tip;
    map.loyaltyCust = args.loyaltyCust;
    map.volmCust = args.volm;
    map.reeloCust = args.reelo;

    // The callback holds its own QPointer to the state, so a call that comes after the state is
    // gone sends nothing.
    CheckoutDialogs::KdsCallback kds = [self = m_state, this](const QString &json) {
        if (self)
            sendToKDS(json);
    };
    const CheckoutAnswer result = co_await m_dialogs->paymentDialog(std::move(map), std::move(kds));
    if (!m_state)
        co_return;
    // "added" starts an upload, unless one is running, and empties the cart without waiting for
    // the upload to end. No text counts as closed and takes the Reelo lines back; any other text
    // leaves the cart untouched.
    if (result.text == u"added") {
        UploadOrderService *upload = m_state->host().uploadService.data();
        if (upload && !upload->isBusy()) {
            auto step = upload->getData();
            Q_UNUSED(step);
        }
        m_state->clearData();
    } else if (!result.text) {
        co_await revertReelo(args);
    }
}

// Taking args by reference holds because both callers await this call while their own frame keeps
// args. Any kept Reelo answer leads to the removal and a recount, even one that added no lines.
QCoro::Task<void> Checkout::revertReelo(const Args &args)
{
    if (!args.reelo)
        co_return;
    co_await m_dialogs->revertReeloItems();
    if (m_state)
        m_state->cal();
}

void Checkout::sendToKDS(const QString &orderJson)
{
    if (!m_state)
        return;
    if (m_state->sendsToKitchenDisplay())
        m_dialogs->kdsAddToDb(orderJson, m_state->kitchenDisplaySource(), m_state->host().waiterService);
}
