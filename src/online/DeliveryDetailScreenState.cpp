/*
 * Fetches a delivery order, turns it into the rows and buttons a screen shows, and carries out
 * what the user taps. A reply passes through take(), which reads the order and makes a
 * DeliveryOrderHelper for it; body() then derives the page from the reply and that helper.
 * DeliveryDetailRows::of() works from its arguments alone, so the texts and rules for an order can
 * be followed without the state. Whatever changes the order or page ends in changed, while the
 * preparation minutes have their own signal. The coroutines that touch the state after a wait hold
 * a QPointer to it, since the screen may close meanwhile.
 */
#include "online/DeliveryDetailScreenState.h"

#include "catalog/RoundHelper.h"
#include "core/AppLocalizations.h"
#include "core/MoneyFigures.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>

namespace {

QString detailText(const OptText &t)
{
    return t.value_or(QString());
}

// A member of a decoded map as text; empty when missing or null.
QString detailMember(const Json &obj, const char *key)
{
    return obj.is_object() && obj.contains(key) && !obj.at(key).is_null() ? JsonText::text(obj.at(key)) : QString();
}

// The JSON text of an order field; none (logged) when it does not read.
std::optional<Json> detailDecoded(const OptText &text, const char *what)
{
    std::optional<Json> value = JsonText::parse(detailText(text));
    // Only a field that holds something is worth a warning; a blank one is simply absent from the
    // order.
    if (!value && JsonText::filled(text))
        qWarning("delivery detail: %s does not read", what);
    return value;
}

// Both an empty text and the all-zero date count as no time set, and callers treat the two as
// equal.
bool detailZeroTime(const QString &t)
{
    return t.isEmpty() || t == u"0000-00-00 00:00:00";
}

struct DetailMoney {
    QString currency;
    QString operator()(const QString &amount) const { return currency + PrintFormat::setFormat(amount); }
};

// Appends the bill from subtotal to grand total, leaving out amounts that are blank. While doing
// so it sums the rows other than the discount, so that the discount shown can be checked against
// the grand total at the end.
void addDetailTotals(QList<DeliveryDetailRows::Row> &rows, const Order_DetailPojo &o, const DetailMoney &money,
    const QString &rounding)
{
    using Row = DeliveryDetailRows::Row;
    // What the rows other than the discount add up to, in money; unknown once one is no number.
    double rest = 0;
    bool known = true;
    // A blank amount adds no row and leaves the sum alone. An amount that is no number still gets
    // its row, but known turns false and stays so, because the sum can no longer be relied on.
    const auto add = [&](const QString &label, const QString &amount, double sign = 1) {
        if (amount.isEmpty())
            return;
        rows << Row {label, money(amount)};
        const std::optional<double> v = MoneyFigures::finiteNumber(amount);
        known = known && v;
        rest += v ? sign * MoneyFigures::value(*v) : 0;
    };
    qsizetype discountRow = -1;
    double discountValue = 0;
    add(tr_("txt_subtotal"), detailText(o.amount));
    for (const Tax &t : o.taxes_data.value_or(QList<Tax>()))
        add(detailText(t.taxName), detailText(t.taxValue));
    if (JsonText::filled(o.extra_charges)) {
        const std::optional<Json> charges = detailDecoded(o.extra_charges, "extra_charges");
        if (charges && charges->is_array())
            for (const Json &c : *charges)
                add(detailMember(c, "payment_mode_name") + u'(' + detailMember(c, "charges_per") + QStringLiteral("%)"),
                    detailMember(c, "charges_value"));
    }
    add(tr_("txt_packaging_charge"), detailText(o.packaging_charge));
    add(tr_("delivery_charges"), detailText(o.delivery_charge));
    const QString discount = detailText(o.discount);
    // A discount of plain "0" means there is none. Anything else is read as JSON, and a row
    // appears only when its discount_amount is above zero.
    if (!discount.isEmpty() && discount != u"0") {
        const std::optional<Json> d = detailDecoded(o.discount, "discount");
        const QString amount = d ? detailMember(*d, "discount_amount") : QString();
        const std::optional<double> value = PrintFormat::parseNumber(amount);
        if (value && *value > 0) {
            QString label = tr_("txt_discount");
            if (JsonText::filled(o.offer_name))
                label += QStringLiteral("\n(") + *o.offer_name + u')';
            // The row's place is kept as an index, because the rows added later may move the
            // list's storage. The discount stays out of rest, as it is the figure to be checked.
            discountRow = rows.size();
            discountValue = *value;
            rows << Row {label, money(amount)};
        }
    }
    // A missing charge arrives as text that is no number ("null"): no row then.
    const std::optional<double> service = PrintFormat::parseNumber(detailText(o.service_charge));
    if (service && *service != 0)
        add(tr_("service_charge"), *o.service_charge);
    add(tr_("cash_rounding"), rounding);
    if (JsonText::filled(o.redeem_points)) {
        const std::optional<Json> p = detailDecoded(o.redeem_points, "redeem_points");
        if (p && p->is_object()) {
            // Added by hand instead of through add(), since it has a third text with the points'
            // worth and lowers the bill. A subtotal of 100 with 10 redeemed leaves rest at 90.
            rows << Row {tr_("redeem_point") + u'(' + detailMember(*p, "redeem_points") + u')',
                money(detailMember(*p, "redeem_amount")),
                u'(' + detailMember(*p, "points_per_one_currency") + u' ' + tr_("txt_points") + QStringLiteral("=1)")};
            const std::optional<double> v = MoneyFigures::finiteNumber(detailMember(*p, "redeem_amount"));
            known = known && v;
            rest -= v ? MoneyFigures::value(*v) : 0;
        }
    }
    if (JsonText::filled(o.tip)) {
        const std::optional<Json> tip = detailDecoded(o.tip, "tip");
        if (tip && tip->is_object())
            add(tr_("txt_tip"), detailMember(*tip, "tip_amount"));
    }
    const std::optional<double> grand = MoneyFigures::finiteNumber(o.grand_total);
    // The check needs a discount row, a grand total that is a number and a sum without gaps. For a
    // subtotal of 100, tax of 5, packaging of 10, discount of 15 and grand total of 100,
    // billDiscount() is given 100, 15 and 115. The row is rewritten only if the answer differs
    // from 15.
    if (discountRow >= 0 && known && grand) {
        const double shown = MoneyFigures::billDiscount(*grand, discountValue, rest).discount;
        if (shown != discountValue)
            rows[discountRow].value = money.currency + PrintFormat::money(shown);
    }
    // Added after the check, because add() would otherwise count the grand total into rest.
    add(tr_("txt_grand_total"), detailText(o.grand_total));
}

// Each split gives two rows, the amount and then its payment type, so two splits make four rows.
QList<DeliveryDetailRows::Row> detailSplitRows(const Order_DetailPojo &o, const DetailMoney &money)
{
    QList<DeliveryDetailRows::Row> rows;
    for (const SplitPojo &s : o.split_data.value_or(QList<SplitPojo>()))
        rows << DeliveryDetailRows::Row {tr_("txt_amount_paid"), money(detailText(s.splitAmount))}
             << DeliveryDetailRows::Row {tr_("payment_type"), detailText(s.paymentMode)};
    return rows;
}

} // namespace

// Takes the code from the order's extra JSON and, failing that, for a "zomato" payment mode, the
// last four characters of the customer's phone: "5550100" gives "0100". A phone shorter than four
// characters gives none, and the result is then empty.
QString DeliveryDetailRows::otpOf(const Order_DetailPojo &o)
{
    QString otp;
    const QString extra = detailText(o.extra_json);
    // A cheap search that spares parsing when the word does not occur. A hit elsewhere in the text
    // does no harm, as the member is still looked up by name.
    if (extra.contains(u"otp"_qs)) {
        const std::optional<Json> map = JsonText::parse(extra);
        if (map && map->is_object())
            otp = detailMember(*map, "otp");
    }
    const QString phone = detailText(o.cust_phone);
    if (otp.isEmpty() && detailText(o.payment_mode).toLower() == u"zomato" && phone.size() >= 4)
        otp = phone.right(4);
    return otp;
}

// Lists the parts already paid, two rows each, and then what remains. A field that does not read
// or is no list gives no rows.
QList<DeliveryDetailRows::Row> DeliveryDetailRows::partRows(const Order_DetailPojo &o, const QString &currency)
{
    const DetailMoney money {currency};
    QList<Row> rows;
    const std::optional<Json> parts = detailDecoded(o.part_payment_amt, "part_payment_amt");
    if (!parts || !parts->is_array())
        return rows;
    double sum = 0;
    for (const Json &p : *parts) {
        const QString amount = detailMember(p, "amount");
        // A part that is no number counts as 0 in the sum, though its row still shows the text it
        // came with.
        sum += PrintFormat::parseNumber(amount).value_or(0);
        rows << Row {tr_("txt_amount_paid"), money(amount)} << Row {tr_("payment_type"), detailMember(p, "payment_mode_text")};
    }
    const std::optional<double> grand = PrintFormat::parseNumber(detailText(o.grand_total));
    // What is due after every part, as the payment at delivery counts them.
    if (!parts->empty() && grand)
        rows << Row {tr_("amount_due"), currency + PrintFormat::money(std::max(0.0, *grand - sum))};
    return rows;
}

// Decides every text, row and button of the detail page from the order and a few settings. Blank
// fields give blank texts or no row, which the screen then leaves out.
DeliveryDetailRows DeliveryDetailRows::of(const Order_DetailPojo &o, const QString &currency, const QString &rounding,
    const QString &businessType, const QString &picture)
{
    const DetailMoney money {currency};
    const QString type = detailText(o.order_type);
    const QString status = detailText(o.status);
    const bool aggregator = type == DeliveryOrderHelper::URBAN_PIPER || type == DeliveryOrderHelper::WERAFOOD;
    DeliveryDetailRows r;
    r.picture = picture;
    if (aggregator) {
        r.typeText = detailText(o.payment_mode);
        if (const QString otp = otpOf(o); !otp.isEmpty())
            r.typeText += u'\n' + tr_("txt_otp") + u':' + otp;
    } else if (type == DeliveryOrderHelper::CUSTOMER_APP || type.toLower() == u"delivery") {
        r.typeText = detailText(o.delivery_type).toLower() == u"delivery" ? tr_("delivery").toUpper()
                                                                        : tr_("txt_take_away").toUpper();
    }
    r.number = tr_("invoice_no") + QStringLiteral(" #") + detailText(o.order_no);
    // The display token wins over the plain one, and only one of them is shown: order 1042 with
    // display token 17 ends in "#1042(17)".
    if (JsonText::filled(o.display_token))
        r.number += u'(' + *o.display_token + u')';
    else if (JsonText::filled(o.token))
        r.number += u'(' + *o.token + u')';
    if (aggregator && JsonText::filled(o.channel_order_id))
        r.channel = tr_("channel_order_no") + QStringLiteral(".:") + *o.channel_order_id;
    r.status = OutletHelper::getOrderStatusTxt(status);
    if (JsonText::filled(o.order_time))
        r.orderTime = tr_("order_time") + QStringLiteral(": ") + *o.order_time;
    const QString pickup = detailText(o.delivery_pickup_datetime);
    if (!detailZeroTime(pickup))
        r.deliveryTime = tr_("delivery_time") + QStringLiteral(": ") + pickup;

    addDetailTotals(r.totals, o, money, rounding);
    const QList<Row> splits = detailSplitRows(o, money);
    // The splits follow the grand total here and are listed once more among the customer lines
    // below.
    r.totals << splits;

    using Kind = Line::Kind;
    const auto line = [&r](Kind kind, const QString &label, const QString &value = {}) {
        r.customer << Line {kind, label, value};
    };
    if (JsonText::filled(o.cust_name))
        // The texts end in their own colon.
        line(Kind::Text, tr_("txt_customer_name") + u' ' + *o.cust_name);
    if (JsonText::filled(o.cust_phone))
        line(Kind::Phone, tr_("txt_customer_phone") + u' ', *o.cust_phone);
    if (JsonText::filled(o.note))
        line(Kind::Note, tr_("txt_note") + QStringLiteral(": ") + *o.note);
    if (JsonText::filled(o.item_album_img_url))
        line(Kind::Image, QStringLiteral("View Image"), *o.item_album_img_url);
    if (JsonText::filled(o.driver_name))
        line(Kind::Row, tr_("driver_name"), *o.driver_name);
    if (JsonText::filled(o.rider_status)) {
        const std::optional<Json> riders = detailDecoded(o.rider_status, "rider_status");
        // The list must not be empty, because front() and back() below need an entry. The phone
        // comes from the first entry and the status from the last; with one entry both come from
        // it.
        if (riders && riders->is_array() && !riders->empty()) {
            if (const QString phone = detailMember(riders->front(), "phone"); !phone.isEmpty())
                line(Kind::Phone, tr_("txt_phone") + QStringLiteral(": "), phone);
            if (const QString state = detailMember(riders->back(), "status"); !state.isEmpty())
                line(Kind::Row, tr_("driver_status"), state);
        }
    }
    if (JsonText::filled(o.appointment_start_time))
        line(Kind::Text, tr_("start_datetime") + QStringLiteral(": ") + *o.appointment_start_time);
    if (JsonText::filled(o.appointment_end_time))
        line(Kind::Text, tr_("end_datetime") + QStringLiteral(": ") + *o.appointment_end_time);
    if (detailText(o.delivery_type) == u"delivery" && JsonText::filled(o.cust_address))
        line(Kind::Text, tr_("delivery_address") + u'\n' + *o.cust_address);
    for (const Row &s : splits)
        line(Kind::Row, s.label, s.value);
    if (detailText(o.pay_mode) == u"-2" && status != u"4")
        for (const Row &p : partRows(o, currency))
            line(Kind::Row, p.label, p.value);

    r.preparationBar = type == DeliveryOrderHelper::URBAN_PIPER && status == u"6";
    // The same key opens the time dialog in both cases; only the label tells whether a time is
    // already set.
    if ((status == u"1" || status == u"5" || status == u"7") && type == DeliveryOrderHelper::CUSTOMER_APP)
        r.timeRow << Button {u"delivery_time"_qs,
            tr_(detailZeroTime(pickup) ? "set_delivery_time" : "update_delivery_time").toUpper()};
    if (status == u"7" && aggregator && detailText(o.payment_mode).toLower() == u"zomato")
        r.timeRow << Button {u"rider_info"_qs, tr_("update_rider_info").toUpper()};
    // Status "6" offers no prints at all. In the others the kitchen print joins the plain one only
    // for the two business types named here.
    if (status != u"6") {
        r.printRow << Button {u"print"_qs, tr_("btn_print").toUpper()};
        if (businessType == BusinessType::SelfOrderDining || businessType == BusinessType::TableService)
            r.printRow << Button {u"kitchen_print"_qs, tr_("btn_kitchen_print").toUpper()};
    }
    // There are two separate ways in. In status "1" the order must be neither from the customer
    // app nor from an aggregator, and must be marked "unpaid"; in status "6" the prefix of the
    // order number decides, whatever the type or payment.
    r.updateOrder = (status == u"1" && type != DeliveryOrderHelper::CUSTOMER_APP && !aggregator
                        && detailText(o.payment_status) == u"unpaid")
                    || (status == u"6" && detailText(o.order_no).startsWith(u"PELMO"));
    return r;
}

// Starts nothing by itself, so the owner can set the dialogs and connect the signals before
// calling getInfo(). The order begins as the one passed in, to be replaced by the fetched one.
DeliveryDetailScreenState::DeliveryDetailScreenState(
    DeliveryDetailArgs args, const PlaceOrderProvider *provider, QObject *context, bool rtl, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_provider(provider)
    , m_context(context)
    , m_rtl(rtl)
    , m_order(m_args.order)
{ }

void DeliveryDetailScreenState::getInfo()
{
    m_order = m_args.order;
    m_businessType = m_provider ? m_provider->type() : QString();
    // Emitted before the request, so on the first call the screen shows its waiting page while the
    // reply is out.
    emit changed();
    getData();
}

QCoro::Task<void> DeliveryDetailScreenState::getData()
{
    QPointer<DeliveryDetailScreenState> self(this);
    const QString id = detailText(m_args.order.order_id);
    const Json reply = co_await orderAPI::orderDeliveryDetail(id);
    // A screen gone meanwhile builds nothing; a reply that is no map leaves the page as it was.
    if (!self || !reply.is_object())
        co_return;
    take(reply);
    emit changed();
}

// Takes in a reply: keeps it for body(), reads the order, puts back a time the user has just set,
// and makes a new helper. The caller emits changed afterwards.
void DeliveryDetailScreenState::take(const Json &reply)
{
    m_reply = reply;
    QString why;
    std::optional<Order_DetailPojo> order = Order_DetailPojo::fromJson(reply, &why);
    if (!order) {
        // Shown as the failure text, never as an order half read.
        if (body() == Body::Order)
            qWarning("delivery detail: the order does not read (%s)", qPrintable(why));
        // Without a helper, body() answers Failed, or NoNetwork when the reply says "101". m_order
        // keeps its earlier value.
        m_helper.reset();
        return;
    }
    // The order keeps the id this screen was opened with, which is also the one getData() asks
    // for.
    order->order_id = m_args.order.order_id;
    // The service may still answer with the old time just after a new one was set. If 18:00 was
    // changed to 19:30 and the reply says 18:00, the page stays at 19:30. Any other time in the
    // reply is taken as newer, and the remembered one is dropped. An empty and an all-zero time
    // count as the same here.
    if (m_setTime) {
        const QString fetched = detailText(order->delivery_pickup_datetime);
        const bool unchanged
            = fetched == m_setTime->before || (detailZeroTime(fetched) && detailZeroTime(m_setTime->before));
        if (unchanged)
            order->delivery_pickup_datetime = m_setTime->at;
        else
            m_setTime.reset();
    }
    m_order = *order;
    // Done before the helper is made, so the helper and rows() start from the same order.
    DeliveryOrderHelper::forgetSettledPayment(m_order);
    const QString type = detailText(m_order.order_type);
    m_aggregator = type == DeliveryOrderHelper::URBAN_PIPER || type == DeliveryOrderHelper::WERAFOOD;
    m_rounding = JsonText::filled(m_order.rounding_json) ? RoundHelper::extractRoundJSON(*m_order.rounding_json)
                                                         : QString();
    // The helper's work can outlast this object, so its refresh callback checks that the state
    // still exists.
    QPointer<DeliveryDetailScreenState> self(this);
    DeliveryOrderHelper::Host host;
    host.context = m_context.data();
    host.provider = m_provider;
    host.server = m_args.server.data();
    host.refresh = [self] {
        if (self)
            self->refreshLayout();
    };
    host.rtl = m_rtl;
    m_helper = std::make_unique<DeliveryOrderHelper>(DeliveryOrderHelper::DETAIL, m_order, std::move(host));
}

// The order of the tests matters. No reply yet means Loading, whatever else is set; "101" is
// tested before the missing helper, since such a reply may carry no readable order and would
// otherwise show as Failed. An order is shown only when a helper exists.
DeliveryDetailScreenState::Body DeliveryDetailScreenState::body() const
{
    if (!m_reply)
        return Body::Loading;
    const QString success = detailMember(*m_reply, "success");
    if (success == u"101")
        return Body::NoNetwork;
    if (success == u"102" || !m_helper)
        return Body::Failed;
    return Body::Order;
}

// Drops the reply first, so body() goes back to Loading and the waiting page shows.
// refreshLayout(), in contrast, leaves the current order in view until the new one arrives.
void DeliveryDetailScreenState::retry()
{
    m_reply.reset();
    m_helper.reset();
    emit changed();
    getData();
}

// Lets whoever opened this screen refresh as well, if it asked to, and then fetches the order
// again.
void DeliveryDetailScreenState::refreshLayout()
{
    if (m_args.refresh)
        m_args.refresh();
    getData();
}

DeliveryDetailRows DeliveryDetailScreenState::rows() const
{
    const QString currency = m_provider ? m_provider->currency() : QString();
    const QString img = m_helper ? m_helper->imgTxt() : QString();
    // Without a helper, or when it names no picture, the logo is used.
    const QString picture = img.isEmpty() ? QStringLiteral(":/assets/images/ui/logo_horizontal.png")
                                          : DeliveryOrderHelper::PICTURE_FOLDER + img;
    DeliveryDetailRows r = DeliveryDetailRows::of(m_order, currency, m_rounding, m_businessType, picture);
    // Put first so that it heads the customer card, which then appears even for an order with no
    // customer details.
    if (DeliveryOrderHelper::paymentWaiting(m_order))
        r.customer.prepend({DeliveryDetailRows::Line::Kind::Note, tr_("door_payment_waiting")});
    return r;
}

QList<OrderStatusButton> DeliveryDetailScreenState::statusButtons() const
{
    return m_helper ? m_helper->statusBtn() : QList<OrderStatusButton>();
}

// Handles the keys that need this screen's dialogs or its route, and hands the others to the
// helper. Before an order has been read there is no helper, and such keys do nothing.
void DeliveryDetailScreenState::btnClick(const QString &key)
{
    if (key == u"update_order") {
        // The order is stored before the signal, because the signal's handler may close this
        // screen at once.
        OrderValues::deliveryOrderDetail = m_order;
        emit closeWith(UPDATE_RESULT);
    } else if (key == u"invoice") {
        return;
    } else if (key == u"rider_info") {
        openRider();
    } else if (key == u"delivery_time") {
        openDeliveryTime();
    } else if (m_helper) {
        // The prints run beside whatever comes next; the helper's work outlives this screen.
        m_helper->btnClick(key);
    }
}

QCoro::Task<void> DeliveryDetailScreenState::openDeliveryTime()
{
    if (!dialogs.deliveryTime)
        co_return;
    QPointer<DeliveryDetailScreenState> self(this);
    const QString id = detailText(m_args.order.order_id);
    const std::optional<QString> at = co_await dialogs.deliveryTime(id);
    if (!self || !at)
        co_return;
    // The old time has to be noted before the next line overwrites it; take() compares the next
    // reply with it.
    self->m_setTime = SetTime {*at, detailText(self->m_order.delivery_pickup_datetime)};
    self->m_order.delivery_pickup_datetime = *at;
    // Shows the new time right away, without waiting for the fetch that follows.
    emit self->changed();
    self->refreshLayout();
}

// Copies both texts before the wait and touches nothing of this object after it, so no check for a
// closed screen is needed.
QCoro::Task<void> DeliveryDetailScreenState::openRider()
{
    if (!dialogs.rider)
        co_return;
    const QString orderNo = detailText(m_order.order_no);
    const QString phone = detailText(m_order.cust_phone);
    co_await dialogs.rider(orderNo, phone);
}

// Every change of the minutes passes through here, which keeps the helper and the text on screen
// in step.
void DeliveryDetailScreenState::handMinutes()
{
    if (m_helper)
        m_helper->setPreparationMinutes(m_minutes);
    emit minutesChanged();
}

// Adds five to the minutes: "15" becomes "20". A text that is no whole number, such as an empty
// one, is left as it is.
void DeliveryDetailScreenState::plus()
{
    bool ok = false;
    const int n = m_minutes.toInt(&ok);
    if (!ok)
        return;
    m_minutes = QString::number(n + 5);
    handMinutes();
}

void DeliveryDetailScreenState::minus()
{
    bool ok = false;
    const int n = m_minutes.toInt(&ok);
    // Stops at 5 so the result stays above zero: "10" becomes "5" and "7" becomes "2", while "5"
    // stays.
    if (!ok || n <= 5)
        return;
    m_minutes = QString::number(n - 5);
    handMinutes();
}

// Takes the text as it comes. If it is no number, plus() and minus() do nothing until another
// value is set.
void DeliveryDetailScreenState::setMinutes(const QString &minutes)
{
    m_minutes = minutes;
    handMinutes();
}

QCoro::Task<void> DeliveryDetailScreenState::typeMinutes()
{
    if (!dialogs.minutes)
        co_return;
    QPointer<DeliveryDetailScreenState> self(this);
    const QString current = m_minutes;
    const std::optional<QString> typed = co_await dialogs.minutes(current);
    // An abandoned dialog gives no value, and the earlier minutes stay.
    if (self && typed)
        self->setMinutes(*typed);
}

// Encodes the number so that signs and spaces survive in the address: "+1 555" becomes
// "tel:%2B1%20555".
QString DeliveryDetailScreenState::dialAddress(const QString &phone)
{
    return QStringLiteral("tel:") + QString::fromLatin1(QUrl::toPercentEncoding(phone));
}

// Returns whether the system took the address; a refusal is logged and otherwise left to the
// caller.
bool DeliveryDetailScreenState::dial(const QString &phone)
{
    const QString address = dialAddress(phone);
    if (Platform::urlOpener().open(QUrl(address)))
        return true;
    qWarning().noquote() << "Could not launch " + address;
    return false;
}
