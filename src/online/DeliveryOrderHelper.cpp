/*
 * Carries an online order from one status to the next. A button key enters act, which picks the
 * step; the step gathers its payment, rider or numbers through dialogs and ends in post, which
 * sends the status and, once the service took it, updates the order held here, refreshes the host,
 * prints and informs the kitchen. Cancelling differs: its dialog does the work and post is not
 * used. The dialogs, print ports, payment page and list hooks are shared by all helpers and have
 * to be set beforehand, as an unset one skips its step. A payment taken at the door is stored in
 * the settings until its post succeeds.
 */
#include "online/DeliveryOrderHelper.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/LogMask.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "online/weraFoodAPI.h"
#include "orders/GenerateToken.h"
#include "orders/LoyaltyPosts.h"
#include "orders/PendingCountService.h"
#include "orders/orderAPI.h"

#include <QDebug>
#include <QScopeGuard>

#include <algorithm>

namespace {

// This and the next three functions each hold one table for the whole process, built on first use
// and replaced as a whole by its setter. Until then its functions are empty, which is why callers
// test each one before calling it.
DeliveryOrderPorts &deliveryPorts()
{
    static DeliveryOrderPorts ports;
    return ports;
}

DeliveryPaymentPage &deliveryPaymentPage()
{
    static DeliveryPaymentPage page;
    return page;
}

OnlineOrderListHooks &onlineList()
{
    static OnlineOrderListHooks hooks;
    return hooks;
}

DeliveryOrderDialogs &deliveryDialogs()
{
    static DeliveryOrderDialogs dialogs;
    return dialogs;
}

// The sum of the `amount` of every entry of a part payment list; 0 for text that is no list.
double sumOfPartPayments(const OptText &entries)
{
    const std::optional<Json> list = JsonText::parse(entries.value_or(QString()));
    if (!list || !list->is_array())
        return 0;
    // An entry without an amount, or with one that is no number, adds 0: amounts of 100, 50.5 and
    // "x" give 150.5.
    double sum = 0;
    for (const Json &entry : *list)
        if (entry.is_object() && entry.contains("amount"))
            sum += PrintFormat::parseNumber(JsonText::text(entry["amount"])).value_or(0);
    return sum;
}

// A key of the payment page's result; none when it is absent or null.
OptText paidField(const Json &result, const char *key)
{
    if (!JsonText::has(result, key) || JsonText::isNull(result, key))
        return std::nullopt;
    return JsonText::get(result, key);
}

bool isFailureReply(const Json &reply)
{
    // A reply without a success field is not a failure, so refetch goes on to read it as an order.
    const QString success = JsonText::get(reply, "success", QString());
    return success == u"101" || success == u"102";
}

void putGiven(api_service::Form &body, const QString &key, const OptText &value)
{
    // An absent value leaves the field out of the post, while a present but empty one is sent as
    // an empty field.
    if (value)
        body.append({key, *value});
}

// The result points into the form, so it is valid only while the form lives unchanged. Null means
// the field was not posted.
const QString *fieldOf(const api_service::Form &body, const QString &key)
{
    for (const auto &field : body)
        if (field.first == key)
            return &field.second;
    return nullptr;
}

// The fields of a status post that a payment at the door fills, under their names as kept.
struct HeldPaymentField {
    const char *key;
    OptText OrderStatusArgs::*field;
};
// keepPayment and heldPayment both walk this table, so a new row is enough to have a field stored
// and restored. The keys belong to the stored text and are not always the names posted ("grand"
// goes out as "grand_total"). Renaming one would lose that field from payments already stored.
const HeldPaymentField kHeldPaymentFields[] = {
    {"cash", &OrderStatusArgs::cash},
    {"grand", &OrderStatusArgs::grand},
    {"member_id", &OrderStatusArgs::memberId},
    {"part_payment_amt", &OrderStatusArgs::partPayAmt},
    {"part_paid_at", &OrderStatusArgs::partTm},
    {"pay_mode", &OrderStatusArgs::payMode},
    {"payment_status", &OrderStatusArgs::paymentStatus},
    {"rounding_json", &OrderStatusArgs::rJSON},
    {"return_cash", &OrderStatusArgs::retCash},
    {"txn_id", &OrderStatusArgs::txnId},
};

QString heldPaymentKey(const QString &orderId)
{
    // Outlet 12 and order 345 give "12/345", so equal order ids of two outlets used on one
    // terminal do not share an entry.
    return KeyConst::retriveString(SettingKey::RestId) + u'/' + orderId;
}

Json heldPayments()
{
    const std::optional<Json> map = JsonText::parse(KeyConst::retriveString(SettingKey::HeldDoorPayments));
    // Missing or unreadable text gives an empty object, so callers can look up, add or erase
    // without a test of their own.
    return map && map->is_object() ? *map : Json::object();
}

bool saveHeldPayments(const Json &map)
{
    return KeyConst::saveString(SettingKey::HeldDoorPayments, map.empty() ? QString() : JsonText::dump(map));
}

// Outlets of these business types print no kitchen tickets.
bool printsNoKitchenTickets(const QString &businessType)
{
    return businessType == u"2" || businessType == u"4";
}

} // namespace

// Shared by the helper and its running coroutines. Each coroutine holds the shared pointer, not
// the helper, so a step waiting on a dialog or a reply can finish after the helper was destroyed,
// as happens when a screen makes a new helper for a fresh copy. The context and server turn null
// when their objects go; the provider is a plain pointer and must outlive every running step.
struct DeliveryOrderHelper::Data {
    QString source;
    Order_DetailPojo order;
    QPointer<QObject> context;
    const PlaceOrderProvider *provider = nullptr;
    QPointer<WaiterService> server;
    std::function<void()> refresh;
    Action kitchenPrint;
    Action print;
    bool aggregator = false;
    bool rtl = false;
    // Sent only with status 1, and replaced by the list's own minutes when the list has some for
    // this order.
    QString prepMinutes;
    // True from the start to the end of a status action; act alone sets and clears it.
    bool busy = false;

    QString orderType() const { return order.order_type.value_or(QString()); }
    bool isKiosk() const { return order.platform_type.value_or(QString()).startsWith(u"kiosk"); }
    QString businessType() const { return provider ? provider->type() : QString(); }
};

DeliveryOrderHelper::DeliveryOrderHelper(QString source, Order_DetailPojo order, Host host)
    : m_d(std::make_shared<Data>())
{
    m_d->source = std::move(source);
    const OptText type = order.order_type;
    // Worked out once from the order given. A later refetch replaces the order but leaves this
    // flag as it is.
    m_d->aggregator = type == URBAN_PIPER || type == WERAFOOD;
    m_d->order = std::move(order);
    m_d->context = host.context;
    m_d->provider = host.provider;
    m_d->server = host.server;
    m_d->refresh = std::move(host.refresh);
    m_d->kitchenPrint = std::move(host.kitchenPrint);
    m_d->print = std::move(host.print);
    m_d->rtl = host.rtl;
}

const QString &DeliveryOrderHelper::source() const
{
    return m_d->source;
}

const Order_DetailPojo &DeliveryOrderHelper::order() const
{
    return m_d->order;
}

bool DeliveryOrderHelper::isAggregator() const
{
    return m_d->aggregator;
}

bool DeliveryOrderHelper::isRtl() const
{
    return m_d->rtl;
}

const QString &DeliveryOrderHelper::preparationMinutes() const
{
    return m_d->prepMinutes;
}

void DeliveryOrderHelper::setPreparationMinutes(const QString &minutes)
{
    m_d->prepMinutes = minutes;
}

void DeliveryOrderHelper::setPorts(DeliveryOrderPorts ports)
{
    deliveryPorts() = std::move(ports);
}

void DeliveryOrderHelper::setPaymentPage(DeliveryPaymentPage page)
{
    deliveryPaymentPage() = std::move(page);
}

const DeliveryPaymentPage &DeliveryOrderHelper::paymentPage()
{
    return deliveryPaymentPage();
}

void DeliveryOrderHelper::setOnlineOrderList(OnlineOrderListHooks list)
{
    onlineList() = std::move(list);
}

void DeliveryOrderHelper::setDialogs(DeliveryOrderDialogs dialogs)
{
    deliveryDialogs() = std::move(dialogs);
}

const DeliveryOrderDialogs &DeliveryOrderHelper::dialogs()
{
    return deliveryDialogs();
}

QList<OrderStatusButton> DeliveryOrderHelper::statusBtn() const
{
    return statusBtn(m_d->order, m_d->aggregator, m_d->rtl);
}

// As the steps below post them, 1 is accepted, 7 ready, 5 out with a rider, 3 completed and 4
// cancelled; 6 still waits to be accepted. A customer app order at 7 offers dispatch when it has
// an address and delivered when it has none. An aggregator order at 1 offers ready and cancel, an
// own order at 1 only dispatch. 3 and 4 offer nothing. The order of the add calls is the order on
// screen.
QList<OrderStatusButton> DeliveryOrderHelper::statusBtn(const Order_DetailPojo &order, bool agg, bool rtl)
{
    using Fill = OrderStatusButton::Fill;
    const QString status = order.status.value_or(QString());
    const bool ca = order.order_type == CUSTOMER_APP;
    const bool address = !order.cust_address.value_or(QString()).isEmpty();
    QList<OrderStatusButton> buttons;
    const auto add = [&](const char *labelKey, const char *key, Fill fill) {
        OrderStatusButton b;
        b.key = QString::fromLatin1(key);
        b.label = tr_(labelKey).toUpper();
        b.fill = fill;
        // The gap goes on the side facing the button before, so the first has none and a
        // right-to-left row mirrors it.
        if (!buttons.isEmpty())
            (rtl ? b.gapRight : b.gapLeft) = BUTTON_GAP;
        buttons.append(b);
    };
    if (status == u"1" && (ca || agg))
        add("status_ready", "ready", Fill::Orange);
    if ((status == u"1" && !ca && !agg) || (status == u"7" && ca && address))
        add("txt_dispatch", "dispatch", Fill::Orange);
    if (status == u"5" || (status == u"7" && (agg || (ca && !address))))
        add("txt_delivered", "delivered", Fill::Orange);
    if (status == u"6")
        add("accept", "accept_order", Fill::Main);
    if ((status == u"1" && !ca && agg) || (status == u"5" && !ca) || status == u"6")
        add("status_cancel", "cancel_order", Fill::Orange);
    return buttons;
}

QString DeliveryOrderHelper::imgTxt() const
{
    // Lower-cased first, so the match ignores case. An unknown mode gives an empty name.
    const QString mode = m_d->order.payment_mode.value_or(QString()).toLower();
    if (mode == u"zomato")
        return QStringLiteral("img_zomato.jpeg");
    if (mode == u"foodpanda")
        return QStringLiteral("img_foodpanda.jpeg");
    if (mode == u"swiggy")
        return QStringLiteral("img_swiggy.png");
    if (mode == u"ubereats")
        return QStringLiteral("img_ubereats.png");
    return QString();
}

bool DeliveryOrderHelper::isPartPaid(const Order_DetailPojo &order)
{
    // Either mark is enough; they are not required to agree.
    return order.pay_mode == u"-2" || order.part_payment_flag == u"yes";
}

// A total of 500 with parts of 200 and 100 leaves 200; parts of 600 leave 0, not a negative sum.
// The answer is also 0 for an order that is not part paid or whose list is empty or unreadable, so
// 0 alone does not prove the order is paid; paidInFull tests the list as well.
double DeliveryOrderHelper::remainingDue(const Order_DetailPojo &order)
{
    if (!isPartPaid(order))
        return 0;
    const std::optional<Json> entries = JsonText::parse(order.part_payment_amt.value_or(QString()));
    if (!entries || !entries->is_array() || entries->empty())
        return 0;
    const double grand = PrintFormat::parseNumber(order.grand_total.value_or(QString())).value_or(0);
    return std::max(0.0, grand - sumOfPartPayments(order.part_payment_amt));
}

double DeliveryOrderHelper::partPaid(const Order_DetailPojo &order)
{
    return sumOfPartPayments(order.part_payment_amt);
}

// None means nothing is kept for the order, which differs from a kept payment with unset fields.
// Only values stored as text are restored; the rest stay unset, and bodyOf then leaves them out of
// the post just as it did the first time.
std::optional<DeliveryOrderHelper::Status> DeliveryOrderHelper::heldPayment(const QString &orderId)
{
    if (orderId.isEmpty())
        return std::nullopt;
    const Json map = heldPayments();
    const std::string key = JsonText::toStd(heldPaymentKey(orderId));
    if (!map.contains(key) || !map[key].is_object())
        return std::nullopt;
    const Json &kept = map[key];
    Status args;
    for (const HeldPaymentField &f : kHeldPaymentFields)
        if (kept.contains(f.key) && kept[f.key].is_string())
            args.*f.field = JsonText::text(kept[f.key]);
    return args;
}

bool DeliveryOrderHelper::paymentWaiting(const Order_DetailPojo &order)
{
    // A completed or cancelled order no longer waits, even while an entry for it is still stored.
    if (order.status == u"3" || order.status == u"4")
        return false;
    return heldPayment(order.order_id.value_or(QString())).has_value();
}

void DeliveryOrderHelper::forgetSettledPayment(const Order_DetailPojo &order)
{
    const QString orderId = order.order_id.value_or(QString());
    // Acts only on an order at 3 or 4. For an open order the entry may be the one record that the
    // customer has paid, so it has to stay.
    if ((order.status != u"3" && order.status != u"4") || orderId.isEmpty())
        return;
    const Json map = heldPayments();
    const std::string key = JsonText::toStd(heldPaymentKey(orderId));
    if (!map.contains(key))
        return;
    // Logged before the erase, with masking, because the entry cannot be read back afterwards.
    AppConst::printLogString(u"online order "_qs + orderId
        + u" is settled on the service; the door payment kept for it is dropped: "_qs
        + JsonText::fromStd(LogMask::masked(map[key]).dump()));
    dropPayment(orderId);
}

// Reads the whole map, replaces this order's entry and writes the map back, so payments of other
// orders are kept. Unset fields are left out and therefore come back unset. False means the
// settings did not take it.
bool DeliveryOrderHelper::keepPayment(const QString &orderId, const Status &args)
{
    Json kept = Json::object();
    for (const HeldPaymentField &f : kHeldPaymentFields)
        if (const OptText &value = args.*f.field)
            kept[f.key] = JsonText::toStd(*value);
    Json map = heldPayments();
    map[JsonText::toStd(heldPaymentKey(orderId))] = kept;
    return saveHeldPayments(map);
}

void DeliveryOrderHelper::dropPayment(const QString &orderId)
{
    Json map = heldPayments();
    // With nothing kept under the key, the settings are not written at all.
    if (map.erase(JsonText::toStd(heldPaymentKey(orderId))) == 0)
        return;
    if (!saveHeldPayments(map))
        qWarning("online order %s: its payment was sent but is still kept", qPrintable(orderId));
}

QCoro::Task<void> DeliveryOrderHelper::btnClick(QString key)
{
    // Hands over the shared data instead of the helper, which the coroutine therefore does not
    // need to outlive.
    return act(m_d, std::move(key));
}

QCoro::Task<void> DeliveryOrderHelper::act(std::shared_ptr<Data> d, QString key)
{
    // A second status tap while one runs (the list's fetch shows no spinner) would post twice. The
    // prints stay free: a status post runs them through the host, which may call back in here.
    const bool posts = key != u"print" && key != u"kitchen_print";
    if (posts && d->busy)
        co_return;
    if (posts)
        d->busy = true;
    // Clears the flag however the action ends, whether by an early return, a closed dialog or an
    // exception. A print that runs meanwhile has posts false and leaves the flag to the action
    // that set it.
    const auto done = qScopeGuard([d, posts] {
        if (posts)
            d->busy = false;
    });
    if (d->source == LIST) {
        // The order behind a list row may be older than the service's, so the step below decides
        // on a fresh copy when one can be had.
        co_await refetch(d);
        const OnlineOrderListHooks list = onlineList();
        if (list.hideDetail)
            list.hideDetail();
    }
    // A print key ends in ownAction and not in runAction: a host's print may call btnClick, and
    // runAction would then call the host again without end. ownAction ignores keys it does not
    // know.
    if (key == u"ready")
        co_await post(d, u"7"_qs, {});
    else if (key == u"accept_order")
        co_await acceptOrder(d);
    else if (key == u"cancel_order")
        co_await protectedCancel(d);
    else if (key == u"delivered")
        co_await delivered(d);
    else if (key == u"dispatch")
        co_await dispatch(d);
    else
        co_await ownAction(d, key);
}

QCoro::Task<void> DeliveryOrderHelper::refetch(std::shared_ptr<Data> d)
{
    const OptText orderId = d->order.order_id;
    const Json reply = co_await orderAPI::orderDeliveryDetail(orderId.value_or(QString()));
    // On a failed reply the copy already held stays, and the action goes on with it.
    if (!reply.is_object() || isFailureReply(reply))
        co_return;
    QString why;
    std::optional<Order_DetailPojo> fresh = Order_DetailPojo::fromJson(reply, &why);
    if (!fresh) {
        qWarning("online order %s: the fresh copy does not read (%s); acting on the one shown",
            qPrintable(orderId.value_or(QString())), qPrintable(why));
        co_return;
    }
    // The id asked for is put back whatever the reply held, since later posts and the kept payment
    // are addressed by it.
    fresh->order_id = orderId;
    d->order = std::move(*fresh);
}

QCoro::Task<void> DeliveryOrderHelper::acceptOrder(std::shared_ptr<Data> d)
{
    GenerateToken generator;
    // The numbers are only proposed here; post marks the order number as used just before it sends
    // it.
    const QMap<QString, QString> numbers = co_await generator.generateToken();
    OptText minutes;
    // The table is copied, here and in the other steps, so that replacing it while a dialog is
    // open cannot destroy the function that is running.
    const DeliveryOrderDialogs dialogs = deliveryDialogs();
    if (d->orderType() == WERAFOOD && dialogs.preparationTime) {
        const std::optional<QString> chosen = co_await dialogs.preparationTime(d->context.data());
        // Closing the dialog without a choice does not stop the acceptance; the order is accepted
        // without a preparation time.
        if (chosen)
            minutes = *chosen;
    }
    Status args;
    args.orderNo = numbers.value(u"orderno"_qs);
    args.tok = numbers.value(u"token"_qs);
    args.preparationTm = minutes;
    co_await post(d, u"1"_qs, std::move(args));
}

// Asks for the PIN when the setting is "enable" and for a plain yes otherwise. If the dialog
// needed is not set, nothing is cancelled, so a missing PIN pad does not fall back to the plain
// question.
QCoro::Task<void> DeliveryOrderHelper::protectedCancel(std::shared_ptr<Data> d)
{
    const DeliveryOrderDialogs dialogs = deliveryDialogs();
    if (KeyConst::retriveString(SettingKey::PinCancelOrderStatus) == u"enable") {
        if (!dialogs.pinPad)
            co_return;
        // No PIN to compare with lets no code pass.
        const std::function<bool(const QString &)> check = [](const QString &code) {
            if (KeyConst::checkPin(SettingKey::PinCancelOrder, code) == KeyConst::PinCheck::Accepted)
                return true;
            ApiResponse::showMsg(tr_("invalid_pwd"));
            return false;
        };
        const bool passed = co_await dialogs.pinPad(d->context.data(), tr_("type_outlet_pin"), check);
        if (passed)
            co_await cancelOrderDialog(d);
    } else {
        if (!dialogs.confirm)
            co_return;
        const bool yes
            = co_await dialogs.confirm(d->context.data(), tr_("alert_titlecancel_order"), tr_("alert_msg_cancel_order"));
        if (yes)
            co_await cancelOrderDialog(d);
    }
}

QCoro::Task<void> DeliveryOrderHelper::cancelOrderDialog(std::shared_ptr<Data> d)
{
    const DeliveryOrderDialogs dialogs = deliveryDialogs();
    if (!dialogs.cancelOrder)
        co_return;
    const Order_DetailPojo &o = d->order;
    // A part paid order hands the dialog the sum of its parts, another order its whole total: with
    // a total of 500 and parts of 200 and 100 the amount is 300, without parts it is 500.
    const double refund = isPartPaid(o) ? sumOfPartPayments(o.part_payment_amt)
                                        : PrintFormat::parseNumber(o.grand_total.value_or(QString())).value_or(0);
    const bool cancelled
        = co_await dialogs.cancelOrder(d->context.data(), d->order, d->order.order_id.value_or(QString()), refund);
    if (!cancelled)
        co_return;
    // No status is posted here, so the copy is changed by hand once the dialog reports success,
    // and before the refresh, so that code reading the order during the refresh sees it cancelled.
    d->order.status = QStringLiteral("4");
    d->order.status_text = tr_("status_cancel");
    if (d->refresh)
        d->refresh();
    const QString orderNo = d->order.order_no.value_or(QString());
    const Json cancel {{"action", "cancelOrder"}, {"orderid", JsonText::toStd(d->order.order_id.value_or(QString()))},
        {"order_no", JsonText::toStd(orderNo)}};
    toKitchen(*d, JsonText::dump(cancel));
    // The bill's Reelo points go back only for the outlet's own delivery orders.
    if (KeyConst::retriveVal(SettingKey::Reelo) && d->orderType() == u"delivery")
        co_await LoyaltyPosts::revertReelo(orderNo, d->context.data());
}

// Picks the payment that goes with status 3. The aggregator test comes before the plain paid one
// because such an order is reported as paid whatever its payment status says, and needs that
// status in its post. An own paid order leaves it unset, as bodyOf would not send it. What remains
// is unpaid and has to go through the payment dialog.
QCoro::Task<void> DeliveryOrderHelper::delivered(std::shared_ptr<Data> d)
{
    const Order_DetailPojo &o = d->order;
    const bool paid = o.payment_status == u"paid";
    Status args;
    if (d->orderType() == CUSTOMER_APP && paid) {
        // The app's payment entries stand for its pay mode.
        args.grand = o.grand_total;
        args.rJSON = o.rounding_json;
        args.payMode = o.part_payment_amt;
        args.paymentStatus = QStringLiteral("paid");
    } else if (d->aggregator) {
        args.grand = o.grand_total;
        args.rJSON = o.rounding_json;
        args.payMode = o.pay_mode;
        args.paymentStatus = QStringLiteral("paid");
    } else if (paid) {
        args.payMode = o.pay_mode;
        args.cash = o.cash;
        args.retCash = o.change_cash;
        args.grand = o.grand_total;
    } else {
        co_await paymentModeDialog(d);
        co_return;
    }
    co_await post(d, u"3"_qs, std::move(args));
}

QCoro::Task<void> DeliveryOrderHelper::dispatch(std::shared_ptr<Data> d)
{
    const Order_DetailPojo &o = d->order;
    // Collected at the counter, whatever the own order's type: there is no rider to choose.
    const bool ownDelivery = d->orderType() != CUSTOMER_APP && !d->aggregator;
    if (ownDelivery && o.delivery_type == u"takeaway") {
        // Collected at the counter: no rider, the order is completed.
        if (o.payment_status == u"paid") {
            Status args;
            args.payMode = o.pay_mode;
            args.cash = o.cash;
            args.retCash = o.change_cash;
            args.grand = o.grand_total;
            co_await post(d, u"3"_qs, std::move(args));
        } else {
            co_await paymentModeDialog(d);
        }
    } else if (o.driver_id.value_or(QString()).isEmpty() || o.driver_id == u"0") {
        // No rider yet; an id of "0" counts as none, just like an empty one.
        co_await fetchDrivers(d);
    } else {
        // A rider is already set, so this tap goes on to the payment and completes the order
        // instead of sending it out again.
        co_await paymentModeDialog(d);
    }
}

QCoro::Task<void> DeliveryOrderHelper::fetchDrivers(std::shared_ptr<Data> d)
{
    const QList<Waiter> drivers = co_await orderAPI::getDriverList(d->context.data());
    const DeliveryOrderDialogs dialogs = deliveryDialogs();
    if (!dialogs.dispatch)
        co_return;
    // Three outcomes: no choice posts nothing, self takes the payment and completes the order
    // without a rider, and a chosen rider moves it to status 5. A rider without an id is posted
    // with an empty driver_id.
    const std::optional<DispatchDialogState::Choice> choice
        = co_await dialogs.dispatch(d->context.data(), drivers, d->order);
    if (!choice)
        co_return;
    if (choice->self) {
        co_await paymentModeDialog(d);
    } else if (choice->driver) {
        Status args;
        args.driverId = choice->driver->id ? QString::number(*choice->driver->id) : QString();
        args.driver = choice->driver;
        if (d->orderType() == CUSTOMER_APP)
            args.payMode = d->order.pay_mode;
        co_await post(d, u"5"_qs, std::move(args));
    }
}

QCoro::Task<void> DeliveryOrderHelper::paymentModeDialog(std::shared_ptr<Data> d)
{
    const QString orderId = d->order.order_id.value_or(QString());
    // Paid at the door before, its post not taken: it goes again, the customer is not asked again.
    if (std::optional<Status> held = heldPayment(orderId)) {
        const bool resent = co_await post(d, u"3"_qs, std::move(*held));
        // Dropped only once the service took it; after another failure it stays for the next tap.
        if (resent)
            dropPayment(orderId);
        co_return;
    }
    // Paid already, or its parts cover it: completed with what was paid, never charged again.
    if (std::optional<Status> paid = paidInFull(*d)) {
        co_await post(d, u"3"_qs, std::move(*paid));
        co_return;
    }
    const DeliveryPaymentPage page = deliveryPaymentPage();
    if (!page)
        co_return;
    const double due = remainingDue(d->order);
    const std::optional<Json> paid = co_await page(d->context.data(), d->provider, d->order, due);
    // A page closed without a result leaves no trace: nothing is kept and nothing is posted.
    if (!paid || !paid->is_object())
        co_return;
    const Json &r = *paid;
    Status args;
    args.cash = paidField(r, "cash");
    args.retCash = paidField(r, "changeCash");
    args.rJSON = paidField(r, "rounding");
    args.memberId = paidField(r, "memId");
    args.txnId = paidField(r, "txn_id");
    const OptText entries = paidField(r, "partArray");
    if (d->orderType() == CUSTOMER_APP) {
        // bodyOf sends the part payment fields for own orders only, so a customer app order has to
        // carry its entries in pay_mode. Without entries the single mode goes there. Its total is
        // the order's own, not the one the page returned.
        args.payMode = entries && !entries->isEmpty() ? entries : paidField(r, "payMode");
        args.grand = d->order.grand_total.value_or(QString());
        args.paymentStatus = QStringLiteral("paid");
    } else {
        args.payMode = paidField(r, "payMode");
        if (const OptText grand = paidField(r, "grand"))
            args.grand = PrintFormat::setFormat(*grand);
        args.partPayAmt = entries;
        args.partTm = paidField(r, "lastUpdate");
    }
    // Stored before the post, so that a lost connection or a closed program does not lose the fact
    // that the customer paid; the next tap finds it through heldPayment. An order without an id
    // has no key to store it under. If storing fails, the post is still tried.
    if (!orderId.isEmpty() && !keepPayment(orderId, args))
        qWarning("online order %s: the payment taken could not be kept until it is sent", qPrintable(orderId));
    // Success removes the kept entry. After a failure the host is refreshed if the entry is there,
    // so it can ask paymentWaiting again.
    const bool taken = co_await post(d, u"3"_qs, args);
    if (taken)
        dropPayment(orderId);
    else if (d->refresh && heldPayment(orderId))
        d->refresh();
}

std::optional<DeliveryOrderHelper::Status> DeliveryOrderHelper::paidInFull(const Data &d)
{
    const Order_DetailPojo &o = d.order;
    const bool paid = o.payment_status == u"paid";
    // The list has to hold something first, because remainingDue also answers 0 for an empty or
    // unreadable one. With a total of 300, parts of 100 and 200 cover it; 100 alone leaves 200,
    // and the payment page is asked.
    const bool partsCover = !JsonText::parse(o.part_payment_amt.value_or(QString())).value_or(Json()).empty()
        && isPartPaid(o) && remainingDue(o) <= 0;
    if (!paid && !partsCover)
        return std::nullopt;
    Status args;
    args.grand = o.grand_total;
    if (d.orderType() == CUSTOMER_APP) {
        // The app's payment entries stand for its pay mode.
        args.rJSON = o.rounding_json;
        args.payMode = o.part_payment_amt;
        args.paymentStatus = QStringLiteral("paid");
    } else {
        args.payMode = o.pay_mode;
        args.cash = o.cash;
        args.retCash = o.change_cash;
        if (partsCover)
            args.partPayAmt = o.part_payment_amt;
    }
    return args;
}

QCoro::Task<void> DeliveryOrderHelper::updateOrderStatus(QString status, Status args)
{
    // Posts directly, without the busy test and the fresh copy of act, and does not tell the
    // caller whether the service took the status.
    co_await post(m_d, std::move(status), std::move(args));
}

void DeliveryOrderHelper::sendToKDS(const QString &json) const
{
    toKitchen(*m_d, json);
}

SendOrderPojo DeliveryOrderHelper::recordOf(const Order_DetailPojo &order)
{
    SendOrderPojo record;
    record.fromOrderJson(order);
    return record;
}

QCoro::Task<void> DeliveryOrderHelper::ownAction(std::shared_ptr<Data> d, QString key)
{
    const DeliveryOrderPorts ports = deliveryPorts();
    if (key == u"print") {
        if (ports.printBill && d->provider)
            co_await ports.printBill(d->context.data(), *d->provider, recordOf(d->order));
    } else if (key == u"kitchen_print") {
        // The first line's category leads, empty or not; later lines add theirs when they have one.
        QString categories;
        // Category ids "3", "" and "4" give "3,4"; "", "4" and "7" give ",4,7". An id found on
        // several lines is repeated.
        const QList<OrderDetailPojo> lines = d->order.order_details.value_or(QList<OrderDetailPojo>());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString id = lines.at(i).cusineid.value_or(QString());
            if (i == 0)
                categories = id;
            else if (!id.isEmpty())
                categories += u',' + id;
        }
        if (ports.printKitchen)
            co_await ports.printKitchen(d->context.data(), recordOf(d->order), categories);
    }
}

// Prefers the host's own print and falls back to the ports. post uses it after an acceptance.
QCoro::Task<void> DeliveryOrderHelper::runAction(std::shared_ptr<Data> d, QString key)
{
    const Action action = key == u"print" ? d->print : d->kitchenPrint;
    if (action)
        co_await action(key);
    else
        co_await ownAction(std::move(d), std::move(key));
}

void DeliveryOrderHelper::toKitchen(const Data &d, const QString &json)
{
    // Outlets of other business types get no kitchen message, so callers need not test the type
    // themselves.
    const QString type = d.businessType();
    if (type != BusinessType::SelfOrderDining && type != BusinessType::TableService)
        return;
    KitchenHelper(d.server.data()).addToDb(json, d.orderType());
}

// Builds one of three forms: own orders get the part payment and membership fields and stop there,
// without an order number; weraFood orders add numbers, rider and preparation time; the remaining
// types add numbers and, on acceptance, the minutes. It also writes to its arguments: a kiosk's
// numbers go into the status arguments and the list's minutes into the shared data.
api_service::Form DeliveryOrderHelper::bodyOf(Data &d, const QString &status, Status &a)
{
    api_service::Form body;
    putGiven(body, u"driver_id"_qs, a.driverId);
    putGiven(body, u"txn_id"_qs, a.txnId);
    putGiven(body, u"cash"_qs, a.cash);
    putGiven(body, u"return_cash"_qs, a.retCash);
    putGiven(body, u"pay_mode"_qs, a.payMode);
    putGiven(body, u"rounding_json"_qs, a.rJSON);
    putGiven(body, u"grand_total"_qs, a.grand);
    const QString type = d.orderType();
    if (type != CUSTOMER_APP && !d.aggregator) {
        putGiven(body, u"part_payment_amt"_qs, a.partPayAmt);
        putGiven(body, u"part_pay_last_updated_at"_qs, a.partTm);
        putGiven(body, u"customer_membership_id"_qs, a.memberId);
        return body;
    }
    // A kiosk gave its order its numbers and keeps them.
    if (status == u"1" && d.isKiosk()) {
        // Replaces the numbers acceptOrder had proposed. post leaves these out of the used
        // numbers, as the terminal did not make them.
        a.orderNo = d.order.order_no;
        a.tok = d.order.token;
    }
    putGiven(body, u"order_no"_qs, a.orderNo);
    putGiven(body, u"token"_qs, a.tok);
    putGiven(body, u"payment_status"_qs, a.paymentStatus);
    if (type == WERAFOOD) {
        if (a.driver) {
            // The rider is named here in addition to the driver_id added above.
            body.append({u"rider_name"_qs, a.driver->userName});
            body.append({u"rider_number"_qs, QString()});
        }
        putGiven(body, u"preparation_time"_qs, a.preparationTm);
        return body;
    }
    // The minutes are the acceptance's: a later status would send the card's minutes again.
    if (status != u"1")
        return body;
    const OnlineOrderListHooks list = onlineList();
    if (list.prepTime && d.order.order_id) {
        // The list's minutes win: with 10 set on the helper and 25 in the list, 25 is sent. If the
        // list has none, the helper's value stays.
        const OptText kept = list.prepTime(*d.order.order_id);
        if (kept)
            d.prepMinutes = *kept;
    }
    if (!d.prepMinutes.isEmpty())
        body.append({u"prep_time_mins"_qs, d.prepMinutes});
    return body;
}

// True only when the service took the status. On false the order held here is unchanged, so the
// same button can be tapped again. The arguments come by value because bodyOf may fill them in.
QCoro::Task<bool> DeliveryOrderHelper::post(std::shared_ptr<Data> d, QString status, Status args)
{
    const api_service::Form body = bodyOf(*d, status, args);
    // Null when the status carries no number, as for own orders; then no number is used up.
    const QString *postedNo = fieldOf(body, u"order_no"_qs);
    // A number the terminal made is used up before it leaves, so it is never given out again.
    if (postedNo && !d->isKiosk() && !GenerateToken::useUp(*postedNo)) {
        qWarning("online order %s: its new number was not stored; the status is not sent",
            qPrintable(d->order.order_id.value_or(QString())));
        ApiResponse::showMsg(tr_("order_not_stored"));
        co_return false;
    }
    const QString orderId = d->order.order_id.value_or(QString());
    QObject *ctx = d->context.data();
    const QString type = d->orderType();
    Json reply;
    // This type is tested first because the aggregator flag is true for it as well and would send
    // it down the second path.
    if (type == WERAFOOD)
        reply = co_await weraFoodAPI::changeStatusOrderApp(orderId, status, body, ctx);
    else if (type == CUSTOMER_APP || d->aggregator)
        reply = co_await orderAPI::changeStatusCustApp(orderId, status, body, ctx);
    else
        reply = co_await orderAPI::updateStatus(orderId, status, body, ctx);
    if (!orderAPI::succeeded(reply))
        co_return false;

    // Comes before the refresh and the prints, since the bill and the kitchen record are made from
    // this copy and need the new number and token.
    applyTaken(*d, status, body, args);
    if (d->refresh)
        d->refresh();
    if (status == u"1") {
        if (printsNoKitchenTickets(d->businessType())) {
            runAction(d, u"print"_qs);
        } else {
            // Awaited, so the bill is done before the kitchen ticket starts. The last print of
            // either branch is not awaited: it starts at once and the rest of post goes on beside
            // it.
            co_await runAction(d, u"print"_qs);
            runAction(d, u"kitchen_print"_qs);
        }
        SendOrderPojo record = recordOf(d->order);
        // The user comes from this terminal's settings and replaces whatever the order brought
        // along.
        record.userId = KeyConst::retriveString(SettingKey::WaiterId);
        record.userName = KeyConst::retriveString(SettingKey::UserName);
        toKitchen(*d, JsonText::dump(record.toJson()));
    }
    const OnlineOrderListHooks list = onlineList();
    // Only an action begun in the detail reloads the list next to it.
    if (d->source == DETAIL && list.refreshBesideDetail)
        list.refreshBesideDetail();
    // The accepted order no longer waits: the badge follows the service's count now, not at the
    // next poll.
    if (status == u"1")
        co_await PendingCountService::refreshBadge();
    co_return true;
}

// Takes the numbers from the form that was sent and not from the arguments, so the copy matches
// what was posted; a number that was not posted stays as it was.
void DeliveryOrderHelper::applyTaken(Data &d, const QString &status, const api_service::Form &body, const Status &a)
{
    Order_DetailPojo &o = d.order;
    o.status = status;
    // The numbers the service now holds are the order's: its bill, kitchen display and the next
    // numbers made here follow them. A kiosk's stay its own.
    if (!d.isKiosk()) {
        if (const QString *no = fieldOf(body, u"order_no"_qs)) {
            o.order_no = *no;
            if (!KeyConst::saveString(SettingKey::OrderToken, *no))
                qWarning("online order: the accepted number was not stored as the last one");
        }
        if (const QString *token = fieldOf(body, u"token"_qs))
            o.token = *token;
    }
    if (status == u"3") {
        // Completing an order counts as paying it, also for own orders, whose post carries no
        // payment status. The kitchen message and the stock record are built after the changes
        // above, so they hold the final number and status.
        o.payment_status = QStringLiteral("paid");
        const Json finish {{"action", "finishOrder"}, {"orderid", JsonText::toStd(o.order_id.value_or(QString()))},
            {"order_no", JsonText::toStd(o.order_no.value_or(QString()))}};
        toKitchen(d, JsonText::dump(finish));
        const DeliveryOrderPorts ports = deliveryPorts();
        if (ports.lowerStock)
            ports.lowerStock(recordOf(o));
    }
    // Set only when this post brought one, so a transaction id from an earlier payment is not
    // wiped.
    if (a.txnId)
        o.txn_id = a.txnId;
}
