/*
 * Brings delivery orders into the order screen. openList() pushes a list route, waits for its
 * answer and either switches the screen to a new delivery order or loads the server order the list
 * left in OrderValues::deliveryOrderDetail. Loading first refuses orders with dishes unknown to
 * the catalog, then clears the screen, and setItemList() fills the cart through cartLine(). Server
 * lines hold totals for their whole quantity where cart lines hold unit amounts, so much of the
 * work is dividing. The cart lists and the order values are shared state, which makes the order of
 * the steps matter.
 */
#include "orderentry/DeliveryOrderEdit.h"

#include "catalog/DBDishes.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "lan/WaiterService.h"
#include "online/OnlineOrderListScreenState.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QPointer>
#include <algorithm>

namespace {

// Absent or unreadable text counts as 0, so one bad field does not stop an order from loading.
double deliveryNumber(const OptText &t)
{
    return PrintFormat::parseNumber(t.value_or(QString())).value_or(0);
}

QString deliveryDecimal(double value)
{
    return JsonText::number(value);
}

// The order's discount JSON as a map, or none when it is empty, "0" or no map.
std::optional<Json> discountMap(const Order_DetailPojo &order)
{
    const QString text = order.discount.value_or(QString());
    if (text.isEmpty() || text == u"0")
        return std::nullopt;
    std::optional<Json> map = JsonText::parse(text);
    if (!map || !map->is_object())
        return std::nullopt;
    return map;
}

} // namespace

void DeliveryOrderEdit::attach(PlaceOrderState &state)
{
    // The stored callback can be called after the screen state is gone, so it keeps a guarded
    // pointer and then does nothing.
    QPointer<PlaceOrderState> s(&state);
    state.later.deliveryClick = [s] {
        if (s)
            deliveryClick(s.data());
    };
    state.later.refreshOrderLists = [] { OnlineOrderListScreenState::refreshOpenLists(); };
}

QCoro::Task<void> DeliveryOrderEdit::deliveryClick(PlaceOrderState *state)
{
    QObject *waiters = state ? state->host().waiterService.data() : nullptr;
    co_await openList(state, QStringLiteral("DeliveryList"), waiters);
}

QCoro::Task<void> DeliveryOrderEdit::onlineClick(PlaceOrderState *state, QObject *server)
{
    co_await openList(state, QStringLiteral("OnlineOrderList"), server);
}

QCoro::Task<void> DeliveryOrderEdit::openList(PlaceOrderState *state, QString route, QObject *server)
{
    QPointer<PlaceOrderState> self(state);
    if (!self)
        co_return;
    Navigator *nav = self->scope().navigator();
    if (!nav)
        co_return;
    // The list stores the order it was asked to change; a refused change gives back the one held.
    const std::optional<Order_DetailPojo> held = OrderValues::deliveryOrderDetail;
    const QVariant answer = co_await nav->pushNamed(route, QVariant::fromValue(server));
    if (!self)
        co_return;
    // Leaving the list without a choice gives no text. An order being changed keeps its own token,
    // and a dine-in order takes none here.
    if (answer.typeId() != QMetaType::QString) {
        // The list may have taken order numbers meanwhile.
        if (self->action != PlaceOrderState::DINEIN && !self->deliveryUpdate)
            self->createToken();
        co_return;
    }
    const QString text = answer.toString();
    if (text == u"new_order") {
        // A takeaway or new delivery cart is kept and merely becomes a delivery order; a dine-in
        // order or one loaded for a change is cleared first.
        if (self->action == PlaceOrderState::DINEIN || self->deliveryUpdate)
            self->clearData({.loadingOrder = true});
        OrderValues::isDeliveryOrder = true;
        OrderValues::isAppointment = false;
        self->action = PlaceOrderState::DELIVERY;
        self->deliveryUpdate = false;
        if (self->host().titleChange)
            self->host().titleChange(tr_("delivery"));
        emit self->changed();
        co_return;
    }
    if (text != u"updateDeliveryOrder" || !OrderValues::deliveryOrderDetail)
        co_return;
    // A working copy: setItemList() rewrites discounts in it, and the shared value is replaced
    // only once the order is accepted.
    Order_DetailPojo order = *OrderValues::deliveryOrderDetail;
    // Saving the change without a line would drop it from the server order.
    if (const std::optional<QString> missing = missingDish(order)) {
        // The screen has not been touched yet, so putting the held order back undoes the list's
        // store completely.
        OrderValues::deliveryOrderDetail = held;
        ApiResponse::showMsg(tr_("delivery_dish_missing").arg(*missing));
        co_return;
    }
    OrderValues::deliveryOrderDetail = order;
    self->clearData({.isDeliveryUpdate = true, .loadingOrder = true});
    OrderValues::isDeliveryOrder = true;
    OrderValues::isAppointment = false;
    self->action = PlaceOrderState::DELIVERY;
    self->deliveryUpdate = true;
    if (self->host().titleChange)
        self->host().titleChange(tr_("delivery"));
    // Token and number come after clearData(), so that the server order's own values are the ones
    // that stand.
    self->token = order.token.value_or(QString());
    self->orderNo = order.order_no.value_or(QString());
    setItemList(*self, order);
    // Stored a second time because setItemList() has changed the line discounts and the discount
    // JSON in the local copy.
    OrderValues::deliveryOrderDetail = order;
}

// Falls back to the dish id when the line has no name. With neither, the result is an empty text
// but still a value, so the order is refused all the same.
std::optional<QString> DeliveryOrderEdit::missingDish(const Order_DetailPojo &order)
{
    for (const OrderDetailPojo &line : order.order_details.value_or(QList<OrderDetailPojo>()))
        if (!DBDishes::getDishData(line.dishid.value_or(QString())))
            return line.dishname.value_or(line.dishid.value_or(QString()));
    return std::nullopt;
}

// 0 also stands for a discount given as a plain amount; setItemList() then leaves the line
// discounts alone.
double DeliveryOrderEdit::orderDiscountPer(const Order_DetailPojo &order)
{
    const std::optional<Json> map = discountMap(order);
    if (!map || !JsonText::has(*map, "discount_per"))
        return 0;
    return PrintFormat::parseNumber(JsonText::get(*map, "discount_per", QString(), true)).value_or(0);
}

// Changes `order` as well as the cart, so the caller must go on with the changed order. The
// percentage is read once before the loop, because the discount JSON is rewritten inside it.
double DeliveryOrderEdit::setItemList(PlaceOrderState &state, Order_DetailPojo &order)
{
    const double per = orderDiscountPer(order);
    double sum = 0;
    double orderShare = 0;
    QList<DishOrderPojo> cart;
    QList<int> ids;
    // An absent list becomes an empty one so that it can be walked. Without lines, neither the
    // shared lists nor the totals are touched here.
    if (!order.order_details)
        order.order_details = QList<OrderDetailPojo>();
    for (OrderDetailPojo &line : *order.order_details) {
        const double price = deliveryNumber(line.price);
        if (per > 0) {
            // The line carries its share of the order discount; it goes back to the order. A line
            // never keeps less than nothing.
            const double discount = deliveryNumber(line.discount);
            // With 10 per cent on a line of 200 discounted by 30, the order's share is 20 and the
            // line keeps 10. If the line's discount is only 15, it keeps 0 and just 15 goes back
            // to the order.
            const double kept = std::max(0.0, discount - per * price / 100);
            orderShare += std::max(0.0, discount - kept);
            line.discount = PrintFormat::setFormat(deliveryDecimal(kept));
        }
        const double discount = deliveryNumber(line.discount);
        if (discount > 0)
            sum -= discount;
        const std::optional<DishPojo> dish = DBDishes::getDishData(line.dishid.value_or(QString()));
        if (dish) {
            cart << cartLine(line, *dish);
            ids << line.dishid.value_or(QString()).toInt();
        }
        if (std::optional<Json> map = discountMap(order)) {
            // The order's own discount only: the line discounts travel on the lines.
            double amount = orderShare;
            // A discount without a percentage keeps its own amount, with a negative one raised to
            // 0; otherwise the amount is the share gathered from the lines so far.
            if (per <= 0)
                amount = std::max(
                    0.0, PrintFormat::parseNumber(JsonText::get(*map, "discount_amount", QString(), true)).value_or(0));
            (*map)["discount_amount"] = JsonText::toStd(deliveryDecimal(amount));
            order.discount = JsonText::dump(*map);
        }
        // The discount and both lists are brought up to the current line before the recount, so
        // cal() never runs with only one of them updated.
        AppConst::dishorederlist = cart;
        AppConst::selidlist = ids;
        state.cal();
    }
    return sum;
}

// What was ordered and charged comes from the server line; cuisine, tax list and units of purchase
// and use come from the catalog dish. The steps build on each other: the tax per unit must be
// settled before the price without tax is derived from it.
DishOrderPojo DeliveryOrderEdit::cartLine(const OrderDetailPojo &line, const DishPojo &dish)
{
    DishOrderPojo c;
    c.dishid = line.dishid;
    c.dishname = line.dishname;
    c.qty = line.quantity;
    c.status = line.status;
    c.orderdetailid = line.orderdetailid;
    c.dish_comment = line.comment;
    c.isnew = true;
    c.preflag = JsonText::filled(line.preflag) ? *line.preflag : QStringLiteral("false");
    c.sold_by = JsonText::filled(line.soldBy) ? *line.soldBy : QStringLiteral("each");
    c.unitid = line.unit_id;
    c.unitname = line.unit_name;
    c.weight = line.weight;
    c.sort_nm = line.display_name;

    const double qtyRead = deliveryNumber(line.quantity);
    // A line without a quantity is taken as one unit rather than dividing by nothing.
    const double qty = qtyRead > 0 ? qtyRead : 1;
    const double price = deliveryNumber(line.price);
    // The server's price covers the whole quantity: 210 for 2 gives a unit price of 105.
    c.price = deliveryDecimal(price / qty);
    c.discount = line.discount_amount;
    c.offer = line.offers;
    c.tot_disc = line.discount;
    const bool hasOffer = JsonText::filled(line.offers);
    const double discount = deliveryNumber(line.discount);
    // The percentage is worked out on the whole line, so 21 off 210 gives 10. Lines with an offer
    // get none, and a price of 0 is kept out of the division.
    if (discount > 0 && !hasOffer && price > 0)
        c.discper = PrintFormat::setFormat(deliveryDecimal(discount * 100 / price));

    c.cusineid = dish.cusineid;
    c.cusinenm = dish.cusinenm;
    c.taxlist = dish.taxData;
    c.pre = dish.pre;
    c.allow_open_price = dish.allowOpenPrice;
    // `sold_by` was given its default above, so a line that does not say how it is sold counts as
    // "each" and skips these units.
    if (c.sold_by == u"weight") {
        c.purchase_id = dish.purchasedUnitId;
        c.purchase_nm = dish.purchasedUnitName;
        c.use_id = dish.usedUnitId;
        c.use_nm = dish.usedUnitName;
    }

    const QList<Tax> taxes = line.taxes_data.value_or(QList<Tax>());
    const bool withoutTaxGiven = JsonText::filled(line.price_without_tax);
    if (!taxes.isEmpty()) {
        double amount = 0;
        double rate = 0;
        for (const Tax &t : taxes) {
            amount += deliveryNumber(t.taxValue);
            rate += deliveryNumber(t.taxPer);
        }
        // Amounts are added up and divided by the quantity, while rates are only added: two taxes
        // of 6 and 4 at 3 and 2 per cent on 2 units give 5 per unit at a total rate of 5.
        c.tax_amt = deliveryDecimal(amount / qty);
        c.tot_tax = deliveryDecimal(rate);
    } else if (withoutTaxGiven && *line.price_without_tax != line.price.value_or(QString())
        && !dish.taxData.isEmpty()) {
        double rate = 0;
        for (const TaxData &t : dish.taxData)
            rate += PrintFormat::parseNumber(t.value).value_or(0);
        c.tot_tax = deliveryDecimal(rate);
        // Without tax entries the tax is the gap between the two prices: 210 with and 200 without
        // tax for 2 units gives 5 each. The rate is then the sum of the catalog's rates.
        c.tax_amt = deliveryDecimal((price - deliveryNumber(line.price_without_tax)) / qty);
    } else {
        c.tax_amt = QStringLiteral("0");
        c.tot_tax = QStringLiteral("0");
    }
    // For an offer line the catalog's tax amount replaces the one worked out above; the rate
    // stays.
    if (hasOffer)
        c.tax_amt = dish.taxAmt;

    const double dishDiscount = deliveryNumber(dish.discountAmount);
    // A discount on the catalog dish overrides the line's total discount but is held to the line
    // price: 3 units at 30 off a line of 80 give 80, not 90.
    if (dishDiscount > 0)
        c.tot_disc = PrintFormat::setFormat(deliveryDecimal(std::min(qty * dishDiscount, price)));
    c.priceperdish = JsonText::filled(line.priceperdish) ? line.priceperdish : dish.price;
    if (withoutTaxGiven) {
        c.priceper_without_tax = line.price_per_dish_without_tax;
        c.price_without_tax = deliveryDecimal(deliveryNumber(line.price_without_tax) / qty);
    } else {
        // Takes the unit tax off the unit price, as in 105 less 5 for 100, and therefore needs the
        // final tax_amt.
        const QString unit = deliveryDecimal(price / qty - deliveryNumber(c.tax_amt));
        c.priceper_without_tax = unit;
        c.price_without_tax = unit;
    }

    const QList<VarPojo> chosen = line.preferences_json.value_or(QList<VarPojo>());
    const QList<Pre> options = line.pre.value_or(QList<Pre>());
    if (!chosen.isEmpty()) {
        QList<VarPojo> perUnit;
        QStringList ids;
        QString names;
        for (VarPojo v : chosen) {
            // A choice's amounts cover its own quantity, so 60 for 3 becomes 20; a missing or zero
            // quantity counts as 1. The loop variable is a copy, which leaves the server line
            // unchanged.
            const double times = deliveryNumber(v.quantity) > 0 ? deliveryNumber(v.quantity) : 1;
            v.amount = deliveryDecimal(deliveryNumber(v.amount) / times);
            v.amountWt = deliveryDecimal(deliveryNumber(v.amountWt) / times);
            if (perUnit.isEmpty())
                names = v.quantity.value_or(QString()) + u" X "_qs + v.name.value_or(QString());
            else
                names += u',' + v.name.value_or(QString());
            ids << v.id.value_or(QString());
            perUnit << v;
        }
        c.prenm = names;
        c.prefid = ids.join(u',');
        c.varPojoList = perUnit;
    } else if (!options.isEmpty()) {
        // Used only when the line has no detailed choices: names and ids are joined in the same
        // order, and varPojoList stays unset.
        QStringList names;
        QStringList ids;
        for (const Pre &p : options) {
            names << p.prenm.value_or(QString());
            ids << p.preid.value_or(QString());
        }
        c.prenm = names.join(u',');
        c.prefid = ids.join(u',');
    } else {
        c.prenm = QString();
        c.prefid = QStringLiteral("0");
    }
    c.hsn_no = line.hsn_no;
    return c;
}
