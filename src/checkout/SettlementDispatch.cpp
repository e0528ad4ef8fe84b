/*
 * Turns the state of a payment dialog into an order record and carries it to the service or the
 * local order table, then prints it and keeps its loyalty posts. buildjson is the way in: it
 * settles the free line, builds the record and hands it to dispatch, which picks the route by
 * action and payment mode. The dialog's state may go away during an await, so dispatch copies what
 * later steps need into a Run, and m_state is tested again before use. The Outcome tells the
 * dialog whether to stay open for another try or to close.
 */
#include "checkout/SettlementDispatch.h"

#include "checkout/PaymentDialogState.h"
#include "checkout/SettlementPorts.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "orderentry/HeldCart.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBOrder.h"
#include "orders/GenerateToken.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <functional>

namespace {

constexpr double kDefaultFocLimit = 200;

// A reply that is no object, or whose status is the text "200" and not a number, counts as
// refused.
bool replyStatus200(const Json &reply)
{
    return reply.is_object() && reply.contains("status") && reply["status"].is_number() && reply["status"] == 200;
}

// Missing or unreadable text counts as 0, so the sums and comparisons here need no case of their
// own for it.
double dispatchAmount(const OptText &text)
{
    return PrintFormat::parseNumber(text.value_or(QString())).value_or(0);
}

// Before a post leaves: once it may have reached the service, its number is given out no more.
bool numberUsedUp(const QString &orderNo)
{
    if (GenerateToken::useUp(orderNo))
        return true;
    qWarning().noquote() << "the order number was not stored; the order is not sent:" << orderNo;
    ApiResponse::showMsg(tr_("order_not_stored"));
    return false;
}

// The service holds the order: a restored held cart it came from leaves the queue.
void settledHeldCart()
{
    if (!HeldCart::settleRestored())
        qWarning().noquote() << "the held cart" << HeldCart::restoredRow() << "stays in the queue";
}

// The canteen card's balance on the customer's local row: lowered only by an order that stands.
bool storeLocalWalletBalance(const std::optional<OrderRecordBuilder::Built::LocalWalletBalance> &bal)
{
    if (!bal || DBCustomer::updateCustBal(bal->balance, bal->custId))
        return true;
    qWarning().noquote() << "the local wallet balance of customer" << bal->custId << "was not written";
    return false;
}

// Takes the day's new total, not the amount to add. The date goes with it because dispatch ignores
// a total saved on another day.
void saveFocUse(double used)
{
    KeyConst::saveString(SettingKey::FocUsedVal, JsonText::number(used));
    KeyConst::saveString(SettingKey::FocDate, Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

// The record and what the dispatch reads of the dialog, taken once after the build.
struct SettlementDispatch::Run {
    SendOrderPojo record;
    QList<DishOrderPojo> lines;
    QString action;
    bool deliveryUpdate = false;
    bool isPackExist = false;
    bool quickOrderPrint = true;
    bool quickMode = false;
    QString orderNo;
    QString displayToken;
    std::optional<PaymentMode> paymentMode;
    double payable = 0;
    bool billDue = false;
    bool allowDisplayToken = false;
    bool kitchenBusiness = false;
    QString userId;
    std::optional<QVariantMap> volmCust;
    std::optional<QVariantMap> reeloCust;
    std::optional<Json> bingageBill;
    std::optional<OrderRecordBuilder::Built::LocalWalletBalance> localWalletBalance;
    std::function<void(const QString &)> kdsCallback;
};

SettlementDispatch::SettlementDispatch(PaymentDialogState &state, SettlementPorts &ports, QObject *screen)
    : m_state(&state)
    , m_ports(ports)
    , m_screen(screen)
{ }

QString SettlementDispatch::categoryList(const QList<Order> &lines)
{
    // A line without a category adds an empty entry here; Order::categoryList gets one entry a
    // line, duplicates included.
    QStringList ids;
    for (const Order &line : lines)
        ids << line.cusineid.value_or(QString());
    return Order::categoryList(ids);
}

QCoro::Task<std::optional<DishOrderPojo>> SettlementDispatch::complementaryLine(OptText chosenDishId)
{
    PaymentDialogState &state = *m_state;
    if (!state.billOffer)
        co_return std::nullopt;
    // Other kinds of offer bring no extra line, and the bill goes on without one.
    const QString kind = state.billOffer->discountType.value_or(QString());
    if (kind != u"complementary" && kind != u"free_items")
        co_return std::nullopt;
    const QString offerId = state.billOffer->id.value_or(QString());

    // A second attempt after a refused post finds its free line still in the cart.
    if (m_freeLine && m_freeOfferId == offerId) {
        // Dish and offer alone could match another line of the cart; the time it was punched
        // narrows it to the one added earlier.
        const auto same = [this](const DishOrderPojo &l) {
            return l.dishid == m_freeLine->dishid && l.offer == m_freeLine->offer && l.oi_time == m_freeLine->oi_time;
        };
        if (std::any_of(AppConst::dishorederlist.cbegin(), AppConst::dishorederlist.cend(), same)) {
            // A recomputation since then has left it out of the bill discount again.
            if (state.dis_amt != m_disAmtWithFree) {
                // With a free line worth 50 and a discount of 70 remembered, a recomputed 20
                // becomes 70 again. Had it still been 70, nothing would be added, so the line is
                // not counted twice.
                state.setDisAmt(state.dis_amt + dispatchAmount(m_freeLine->tot_disc));
                m_disAmtWithFree = state.dis_amt;
            }
            co_return m_freeLine;
        }
    }
    ItemPunchHelper helper;
    // A copy, because the state that owns the offer may be gone before the await returns.
    const DiscountPojo offer = *state.billOffer;
    std::optional<DishOrderPojo> line = co_await helper.addComplementary(offer, nullptr, chosenDishId);
    // Without a line there is nothing to discount, and without the state nowhere to put it;
    // buildjson tests m_state itself before it goes on.
    if (!line || !m_state)
        co_return line;
    m_state->setDisAmt(m_state->dis_amt + dispatchAmount(line->tot_disc));
    // Remembered with its offer and the resulting discount, so that a second attempt reuses this
    // line instead of adding another.
    m_freeLine = line;
    m_freeOfferId = offerId;
    m_disAmtWithFree = m_state->dis_amt;
    co_return line;
}

QCoro::Task<SettlementDispatch::Outcome> SettlementDispatch::buildjson(SettlementInputs in)
{
    if (!m_state)
        co_return Outcome::StayOpen;
    const std::optional<DishOrderPojo> freeLine = co_await complementaryLine(in.chosenFreeDishId);
    if (!m_state)
        co_return Outcome::StayOpen;
    PaymentDialogState &state = *m_state;

    // A couponLine set on this object wins over the coupon of the current order screen; with
    // neither, the cart lines are built without one.
    std::optional<DishOrderPojo> coupon;
    if (couponLine)
        coupon = *couponLine;
    else if (PlaceOrderState *screen = PlaceOrderState::current())
        coupon = screen->couponItem;
    const QList<DishOrderPojo> lines = OrderRecordBuilder::cartLines(state.action, coupon);
    // Read before the build, which can change both in the state; comparing them afterwards shows
    // whether it did.
    const double ptCharge = state.ptCharge;
    const double roundiff = state.roundiff;
    QString error;
    std::optional<OrderRecordBuilder::Built> built
        = OrderRecordBuilder::build(state, in, lines, freeLine, Platform::clock().now(), &error);
    if (!built) {
        qWarning().noquote() << "the order was not built:" << error;
        co_return Outcome::StayOpen;
    }
    const bool zeroedCharges = state.ptCharge != ptCharge || state.roundiff != roundiff;
    const Outcome outcome = co_await dispatch(std::move(*built));
    // An unpaid delivery took its charge and rounding out of this record only: the next attempt
    // starts from the whole amount again.
    if (outcome != Outcome::Added && zeroedCharges && m_state)
        m_state->setDiscount();
    co_return outcome;
}

QCoro::Task<SettlementDispatch::Outcome> SettlementDispatch::dispatch(OrderRecordBuilder::Built built)
{
    // The state may be read through this reference only up to the first await below. Whatever a
    // later step needs of it must be copied into the Run here.
    const PaymentDialogState &state = *m_state;
    Run run;
    run.record = std::move(built.record);
    run.lines = std::move(built.lines);
    run.action = state.action;
    run.deliveryUpdate = state.deliveryUpdate;
    run.isPackExist = state.isPackExist;
    run.quickOrderPrint = state.quickOrderPrint;
    run.quickMode = state.quickMode();
    run.orderNo = state.orderNo;
    run.displayToken = state.checkoutMap().displayToken;
    run.paymentMode = state.paymentMode;
    run.payable = state.payable;
    // The total has to exceed the minimum: at a printMinAmt of 100, a bill of exactly 100 is not
    // printed.
    run.billDue = state.autoPrint && dispatchAmount(run.record.grandTotal) > state.printMinAmt;
    run.allowDisplayToken = state.allowDisplayToken;
    run.kitchenBusiness
        = state.businessType == BusinessType::SelfOrderDining || state.businessType == BusinessType::TableService;
    run.userId = state.userId;
    run.volmCust = state.volmCust;
    run.reeloCust = state.reeloCust;
    run.bingageBill = state.bingageBill;
    run.localWalletBalance = std::move(built.localWalletBalance);
    run.kdsCallback = state.kdsCallback();

    // Deliveries branch off first, so the payment mode does not matter to their route and they
    // never touch the FOC allowance.
    if (run.action == PlaceOrderState::DELIVERY)
        co_return co_await deliveryPost(std::move(run));

    if (run.paymentMode && run.paymentMode->isFoc()) {
        // With the check switched off the order is stored like any other, and the day's use is
        // neither compared nor raised.
        if (!KeyConst::retriveVal(SettingKey::CheckFoc))
            co_return co_await store(std::move(run), false, std::nullopt);
        const QString today = Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd"));
        const QString day = KeyConst::retriveString(SettingKey::FocDate);
        const QString limitText = KeyConst::retriveString(SettingKey::FocLimitVal);
        // An empty setting means the default of 200, while text that is not a number means 0,
        // which sends every order above zero to focPost.
        const double limit = limitText.isEmpty() ? kDefaultFocLimit : PrintFormat::parseNumber(limitText).value_or(0);
        const double used
            = day.isEmpty() || day != today ? 0 : dispatchAmount(KeyConst::retriveString(SettingKey::FocUsedVal));
        const double free = limit - used;
        const double amount = dispatchAmount(run.record.grandTotal);
        // With a limit of 200 and 150 used today, 50 is free: an order of 50 is stored and the use
        // becomes 200, while one of 50.01 goes to focPost, which leaves the saved use as it is.
        if (free < 0 || amount > free)
            co_return co_await focPost(std::move(run));
        co_return co_await store(std::move(run), false, used + amount);
    }

    if (run.paymentMode && run.paymentMode->isFoodCourtWallet()) {
        if (!numberUsedUp(run.orderNo))
            co_return Outcome::StayOpen;
        const Json reply = co_await orderAPI::sendFoodCourtOrder(run.record, m_screen.data());
        // After a refusal quick mode closes its dialog without a result; otherwise the dialog
        // stays open. Nothing has been stored at this point.
        if (!replyStatus200(reply))
            co_return run.quickMode ? Outcome::CloseWithoutResult : Outcome::StayOpen;
        // The service has the order already, so the local row is marked as sent.
        co_return co_await store(std::move(run), true, std::nullopt);
    }
    co_return co_await store(std::move(run), false, std::nullopt);
}

QCoro::Task<SettlementDispatch::Outcome> SettlementDispatch::deliveryPost(Run run)
{
    // One co_await a statement: GCC 12 mishandles a conditional of two.
    Json reply;
    // An update keeps the number its order already has; only a new delivery uses one up, and it
    // does so before the post leaves.
    if (run.deliveryUpdate) {
        reply = co_await orderAPI::updateDeliveryOrder(run.record, m_screen.data());
    } else {
        if (!numberUsedUp(run.orderNo))
            co_return Outcome::StayOpen;
        reply = co_await orderAPI::sendDeliveryOrder(run.record, m_screen.data());
    }
    // Both signs are needed: a "success" that reads "1" and a numeric status of 200.
    const bool accepted = reply.is_object() && reply.contains("success")
        && JsonText::text(reply["success"]) == QLatin1String("1") && replyStatus200(reply);
    if (!accepted)
        co_return Outcome::StayOpen;
    settledHeldCart();
    Json j = run.record.toJson();
    QString orderId;
    if (run.deliveryUpdate) {
        orderId = run.record.orderId.value_or(QString());
    } else {
        KeyConst::saveString(SettingKey::OrderToken, run.orderNo);
        const Json order = reply.contains("order") ? reply["order"] : Json();
        // A reply without an order object leaves the id empty; the order is accepted all the same,
        // and the kitchen callback gets the empty id.
        orderId = order.is_object() ? JsonText::get(order, "order_id", QString(), true) : QString();
    }
    j["order_id"] = JsonText::toStd(orderId);
    if (run.kdsCallback)
        run.kdsCallback(JsonText::dump(j));
    // Deliveries print no labels. The number of bills printed goes on to the success page.
    const int bills = co_await printAll(run, false, true);
    keepOnService(run);
    co_await m_ports.showOrderSuccess(run.record, run.action, bills);
    co_return Outcome::Added;
}

QCoro::Task<SettlementDispatch::Outcome> SettlementDispatch::store(Run run, bool sent, std::optional<double> focUsed)
{
    // Bookings go to the service at once and get no local row, so they leave before the
    // transaction is opened.
    if (run.isPackExist || OrderValues::isAppointment)
        co_return co_await bookingPost(std::move(run), focUsed);

    SendOrderPojo &record = run.record;
    record.brandId = KeyConst::retriveString(SettingKey::BrandId);
    Json j = record.toJson(true);
    LocalOrderPojo row;
    row.ordertime = record.orderTime.value_or(QString());
    row.issend = sent ? DBOrder::SEND_YES : DBOrder::SEND_NO;
    // The text is taken before the row has an id; the id is added below only to the JSON for the
    // kitchen callback and to the record.
    row.orderdata = JsonText::dump(j);
    row.user_id = run.userId;
    AppConst::printLogString(row.orderdata);
    {
        // The allowance, the row and the numbers stand or fall together, before anything prints.
        DbTransaction tx;
        // A transaction that did not begin skips every write below and ends in the same rollback
        // and message as a failed one.
        bool written = tx.isActive();
        if (written && focUsed)
            saveFocUse(*focUsed);
        const qint64 id = written ? DBOrder::addOrder(row) : -1;
        written = id >= 0;
        if (written) {
            j["order_id"] = JsonText::toStd(QString::number(id));
            record.orderId = QString::number(id);
            // From here each step runs only if those before it succeeded, and the commit comes
            // last, so one failure undoes the whole set.
            KeyConst::saveString(SettingKey::OrderToken, run.orderNo);
            // A restored held cart leaves the queue with the order it became, never before.
            written = GenerateToken::useUp(run.orderNo) && HeldCart::settleRestored();
            if (written && run.allowDisplayToken) {
                KeyConst::saveString(SettingKey::DisplayToken, run.displayToken);
                KeyConst::saveString(SettingKey::DisplayTokenDate, record.orderTime.value_or(QString()));
            }
            // The loyalty posts stand or fall with their order too. Quick mode's take-away
            // earns no award.
            const bool awards = !(run.quickMode && run.action == PlaceOrderState::TAKEAWAY);
            // The posts are tied to the new row's id, which is why they can be kept only after
            // addOrder.
            written = written && keepLoyalty(run, LoyaltyPosts::OrderRef::outbox(QString::number(id)), awards);
            written = written && storeLocalWalletBalance(run.localWalletBalance);
            written = written && tx.commit();
        }
        if (!written) {
            tx.rollback();
            qWarning().noquote() << "the order was not stored:" << record.orderNo.value_or(QString());
            ApiResponse::showMsg(tr_("order_not_stored"));
            co_return Outcome::StayOpen;
        }
    }
    // Only after the commit: a rolled-back order must still find its redemption in the state on
    // the next try.
    loyaltyKept(run);
    if (run.kdsCallback)
        run.kdsCallback(JsonText::dump(j));

    // This path ends without a success page, so it keeps the order's number, token and amount as
    // the last quick order.
    if (run.quickMode && run.action == PlaceOrderState::TAKEAWAY) {
        Json last = Json::object();
        last["order_no"] = JsonText::of(record.orderNo);
        last["token"] = JsonText::of(record.token);
        last["amount"] = JsonText::of(record.grandTotal);
        KeyConst::saveString(SettingKey::LastQuickOrder, JsonText::dump(last));
        if (run.quickOrderPrint)
            co_await printAll(run, true, false);
        // No success dialog on this path, so its stock is lowered here.
        m_ports.lowerStock(record);
        co_return Outcome::Added;
    }
    AppConst::printLogString(QStringLiteral("--------Calling start-------"));
    const int bills = co_await printAll(run, true, true);
    // The page marks its first bill the original while none has printed.
    co_await m_ports.showOrderSuccess(record, run.action, bills);
    co_return Outcome::Added;
}

QCoro::Task<SettlementDispatch::Outcome> SettlementDispatch::bookingPost(Run run, std::optional<double> focUsed)
{
    // The number stays used even when the service refuses, since the post may have arrived;
    // failing to store that stops the booking before it is sent.
    if (!numberUsedUp(run.orderNo))
        co_return Outcome::StayOpen;
    Json reply;
    if (OrderValues::isAppointment)
        reply = co_await orderAPI::bookAppointment(run.record, m_screen.data());
    else
        reply = co_await orderAPI::sendPackOrder(run.record, m_screen.data());
    if (!replyStatus200(reply))
        co_return Outcome::StayOpen;
    settledHeldCart();
    // Written after acceptance, so a refused booking takes nothing from the day's allowance.
    if (focUsed)
        saveFocUse(*focUsed);
    // The service holds the order: a balance not written is only logged.
    storeLocalWalletBalance(run.localWalletBalance);
    const int bills = co_await printAll(run, false, true);
    keepOnService(run);
    co_await m_ports.showOrderSuccess(run.record, run.action, bills);
    co_return Outcome::Added;
}

QCoro::Task<SettlementDispatch::Outcome> SettlementDispatch::focPost(Run run)
{
    if (!numberUsedUp(run.orderNo))
        co_return Outcome::StayOpen;
    const Json reply = co_await orderAPI::sendFOCOrder(run.record, m_screen.data());
    // Refused or unsent, the order would exist nowhere: the dialog stays open for another try.
    if (!replyStatus200(reply))
        co_return Outcome::StayOpen;
    // The order stands from here on, so no later step may return StayOpen: another try would send
    // it twice.
    settledHeldCart();
    KeyConst::saveString(SettingKey::OrderToken, run.orderNo);
    // The count of bills is dropped because this path opens no success page.
    co_await printAll(run, false, true);
    keepOnService(run);
    co_return Outcome::Added;
}

// Prints one after the other: bill, kitchen ticket, labels. Only a bill that the port reports as
// printed is counted, so the result is 0 or 1. The Run is held by reference, so the caller must
// await this before letting go of it.
QCoro::Task<int> SettlementDispatch::printAll(const Run &run, bool withLabels, bool showProgress)
{
    int bills = 0;
    if (run.billDue) {
        AppConst::printLogString(QStringLiteral("call cash counter print"));
        if (co_await m_ports.printBill(run.record, showProgress))
            ++bills;
    }
    if (run.kitchenBusiness) {
        AppConst::printLogString(QStringLiteral("Calling KOT print"));
        const QString catIds = categoryList(run.record.order.value_or(QList<Order>()));
        co_await m_ports.printKot(run.record, catIds, run.lines, showProgress);
    }
    // Either printer setting is enough. Callers that post to the service pass false, so only
    // locally stored orders get labels.
    if (withLabels
        && (KeyConst::retriveVal(SettingKey::LabelPrinterOn) || KeyConst::retriveVal(SettingKey::BarcodePrinterOn))) {
        AppConst::printLogString(QStringLiteral("Calling Label/Barcode print"));
        co_await m_ports.printLabels(run.record, run.lines, showProgress);
    }
    co_return bills;
}

// Returns false as soon as one post cannot be kept; store then rolls the order back, while
// keepOnService only logs it. Nothing to keep counts as success.
bool SettlementDispatch::keepLoyalty(const Run &run, const LoyaltyPosts::OrderRef &ref, bool awards)
{
    const QString orderNo = run.record.orderNo.value_or(QString());
    // Comes before the test of awards, so quick mode's take-away still keeps its Bingage bill.
    if (run.bingageBill && !m_ports.keepBingage(ref, orderNo, *run.bingageBill))
        return false;
    if (!awards)
        return true;
    // At most one award is kept: a Volm customer goes first, and Reelo is tried only without one.
    if (run.volmCust)
        return m_ports.keepVolm(ref, orderNo, run.volmCust->value(QStringLiteral("phone")).toString(),
            run.record.grandTotal.value_or(QString()), PrintFormat::setFormat(JsonText::number(run.payable)),
            run.volmCust->value(QStringLiteral("redeem_point")).toString());
    if (KeyConst::retriveVal(SettingKey::Reelo))
        return m_ports.keepReelo(ref, run.record, run.reeloCust);
    return true;
}

// For orders the service has accepted: the posts refer to no local row, and awards are always
// wanted here. The redemption is forgotten even if keeping them failed.
void SettlementDispatch::keepOnService(const Run &run)
{
    // The order stands on the service already; a post not kept is only lost.
    if (!keepLoyalty(run, LoyaltyPosts::OrderRef::onService(), true))
        AppConst::printLogString(QStringLiteral("the loyalty posts of %1 were not kept")
                                     .arg(run.record.orderNo.value_or(QString())));
    loyaltyKept(run);
}

// Called once the order stands, by the local path after its commit and by the others through
// keepOnService. The state may be gone by then, and there is nothing left to reset.
void SettlementDispatch::loyaltyKept(const Run &run)
{
    // Billed once: a later pass of the same dialog starts from a new redemption.
    if (run.bingageBill && m_state)
        m_state->bingageBill.reset();
}
