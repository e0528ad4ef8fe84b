#include "lan/TableOrderWrites.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/TaxBasis.h"
#include "catalog/WeightPrice.h"
#include "core/AmountInput.h"
#include "core/DbTransaction.h"
#include "core/PrintFormat.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace TableOrderWrites {

namespace {

// The new running order that a handheld's "startNewOrder" or "splitOrder" names, started now;
// the sitting label only for a sitting.
template <typename Request> OfflineOrder newTableOrder(const Request &request, bool sitting, const Outlet &outlet)
{
    const QDateTime now = Platform::clock().now();
    OfflineOrder o {.restaurantid = outlet.restId,
        .runiqueid = outlet.restUniqId,
        .table_id = request.table_id,
        .userid = request.userid,
        .username = request.usernm,
        .order_no = request.order_no,
        .token_number = request.token_number,
        .starttime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        .otimestamp = QString::number(now.toMSecsSinceEpoch()),
        .cust_name = request.cust_nm,
        .cust_phone = request.cust_ph,
        .no_of_people = request.noppl};
    o.sitting = sitting ? request.sitting : std::nullopt;
    return o;
}

bool isSitting(const OptText &sitting, const QString &tableId)
{
    return sitting && tableId == u"0";
}

OfflineOrder paymentOf(const LanProtocol::TablePayment &p)
{
    OfflineOrder o;
    o.cash = p.cash;
    o.cust_address = p.cust_address;
    o.cust_email = p.cust_email;
    o.cust_name = p.cust_name;
    o.cust_phone = p.cust_phone;
    o.extra1 = p.cust_tax_no;
    o.grand_total = p.grand_total;
    o.order_comment = p.order_comment;
    o.pay_mode = p.pay_mode;
    o.return_cash = p.return_cash;
    o.total_amt = p.total_amt;
    o.tax = p.taxes;
    o.is_split = p.issplit;
    o.splitdata = p.split_array;
    o.rounding_json = p.rounding_json;
    o.redeem_points = p.redeem_points;
    o.trans_id = p.trans_id;
    o.tip = p.tip;
    o.extra_charges = p.extra_charges;
    return o;
}

// The order's own table and the tables merged into it, whatever table the request named.
bool freeTablesOf(const OfflineOrder &order)
{
    const QString tableId = order.table_id.value_or(QString());
    if (tableId.isEmpty() || tableId == u"0")
        return true;
    return DBTable::releaseTables(tableId, order.is_merged);
}

// Handhelds send computed prices with more places than a keypad types.
const AmountInput &lineMoney()
{
    static const AmountInput money(AmountInput::Kind::Money, 0, AmountInput::MONEY_MAX, 6);
    return money;
}

std::optional<double> lineAmountOf(const OptText &text)
{
    const AmountInput::Reading r = lineMoney().read(text.value_or(QString()));
    if (r.status != AmountInput::Reading::Status::Number)
        return std::nullopt;
    return r.value;
}

std::optional<double> lineCountOf(const QString &text)
{
    const AmountInput::Reading r = AmountInput::weight().read(text);
    if (r.status != AmountInput::Reading::Status::Number || r.value <= 0)
        return std::nullopt;
    return r.value;
}

// Prices agree to the cent.
bool samePrice(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// What the chosen modifiers add to one unit of the line: each one an option of the dish, charged
// at the option's price as the cart charges it (the dish's first tax says whether the price holds
// the tax, its rates together how much), and every option named in "pre_id" among them. None when
// one is not so.
std::optional<double> modifiersPerUnit(const LanProtocol::HandheldLine &l, const DishPojo &dish, double qty)
{
    const TaxBasis tax = TaxBasis::firstFlag(dish.taxData);
    QStringList carried;
    double sum = 0;
    for (const LanProtocol::LineVariant &v : l.var_array) {
        const QString id = v.id.value_or(QString());
        const auto option = std::find_if(
            dish.pre.cbegin(), dish.pre.cend(), [&](const Pre &p) { return !id.isEmpty() && p.preid == id; });
        const std::optional<double> count = lineCountOf(v.quantity);
        const std::optional<double> amount = lineAmountOf(v.amount);
        if (option == dish.pre.cend() || !count || !amount)
            return std::nullopt;
        const double listed
            = JsonText::filled(option->preprice) ? PrintFormat::parseNumber(*option->preprice).value_or(0) : 0;
        const TaxBasis::Charge charged = tax.charge(listed);
        if (!samePrice(*amount, charged.withTax))
            return std::nullopt;
        if (JsonText::filled(v.amount_wt)) {
            const std::optional<double> withoutTax = lineAmountOf(v.amount_wt);
            if (!withoutTax || !samePrice(*withoutTax, charged.withoutTax))
                return std::nullopt;
        }
        carried << id;
        // A modifier's quantity counts its portions on the whole line.
        sum += *amount * *count / qty;
    }
    if (JsonText::filled(l.pre_id) && *l.pre_id != u"0")
        for (const QString &id : l.pre_id->split(u',', Qt::SkipEmptyParts))
            if (!carried.contains(id.trimmed()))
                return std::nullopt;
    return sum;
}

// The price of a weighed line's weight: the weight in one of the dish's units, priced by the rule
// of the counter's weighed line. None when the weight is no number above 0 or the unit is not the
// dish's.
std::optional<double> weightPriceOf(const LanProtocol::HandheldLine &l, const DishPojo &dish, double unitPrice)
{
    const std::optional<double> weight = lineCountOf(l.weight.value_or(QString()));
    if (!weight)
        return std::nullopt;
    const WeightPrice units(dish.purchasedUnitId.value_or(QString()), dish.usedUnitId.value_or(QString()));
    return units.price(unitPrice, *weight, l.u_id.value_or(QString()));
}

bool soldByWeight(const DishPojo &dish)
{
    return dish.soldBy.value_or(QString()) == u"weight";
}

// The offer a line names, when it is a buy-one-get-one offer.
std::optional<Json> bogoOfferOf(const LanProtocol::HandheldLine &l)
{
    std::optional<Json> offer = JsonText::parse(l.offer.value_or(QString()));
    if (!offer || !offer->is_object() || JsonText::get(*offer, "discount_type") != u"bogo")
        return std::nullopt;
    return offer;
}

// A line given free by a buy-one-get-one offer: priced 0, the offer named.
bool isFreeLine(const LanProtocol::HandheldLine &l)
{
    const std::optional<double> unit = lineAmountOf(l.price);
    return unit && samePrice(*unit, 0) && bogoOfferOf(l);
}

// A free line as the counter's offer rule gives one: the offer it names is one the catalog holds on
// a dish the request's paid lines qualify for (DBDishes::bogoOfferFor, the rule of the counter's
// cart), the line's dish is one of the offer's free dishes, and the free lines of that offer in the
// request take no more than the qualified offer gives (DBDishes::bogoFreeUnits).
bool freeLineAllowed(const LanProtocol::HandheldLine &l, const QList<LanProtocol::HandheldLine> &request)
{
    const QString offerId = JsonText::get(bogoOfferOf(l).value_or(Json::object()), "id", QString());
    if (offerId.isEmpty())
        return false;
    QList<DBDishes::BogoLine> paid;
    QList<int> present;
    QStringList paidDishes;
    double taken = 0;
    for (const LanProtocol::HandheldLine &p : request) {
        if (isFreeLine(p)) {
            if (JsonText::get(*bogoOfferOf(p), "id", QString()) == offerId)
                taken += lineCountOf(p.qty.value_or(QString())).value_or(0);
            continue;
        }
        paid << DBDishes::BogoLine {.dishId = p.dish_id, .qty = p.qty, .open = true};
        bool ok = false;
        const int id = p.dish_id.trimmed().toInt(&ok);
        if (ok)
            present << id;
        if (!paidDishes.contains(p.dish_id))
            paidDishes << p.dish_id;
    }
    for (const QString &dishId : std::as_const(paidDishes)) {
        const std::optional<Json> offer = DBDishes::bogoOfferFor(dishId, paid, present);
        if (!offer || JsonText::get(*offer, "id", QString()) != offerId)
            continue;
        if (!CatalogSql::splitIds(JsonText::get(*offer, "free_item_id", QString())).contains(l.dish_id.trimmed()))
            continue;
        if (taken <= DBDishes::bogoFreeUnits(*offer) + 0.0001)
            return true;
    }
    return false;
}

// The dish of a line the catalog allows: a known dish, a quantity above 0 that the keypad takes,
// and prices as the cart would make them, the dish's sold-by read from its catalog row whatever
// the request says. "priceperdish" is the dish's price (for an open-price dish any amount the
// amount fields take); "price" is one unit with its modifiers, which the order store multiplies by
// the quantity: the dish's price and what the modifiers add, the modifiers alone when the dish's
// options are "Single" ones, the open price alone. A dish sold by weight prices its part by the
// line's weight in one of the dish's units as the counter's weighed line does (WeightPrice); the
// modifiers come on top. A free line of a buy-one-get-one offer (price 0) is allowed as
// freeLineAllowed says. None when the line is not allowed.
std::optional<DishPojo> allowedDish(const LanProtocol::HandheldLine &l, const QList<LanProtocol::HandheldLine> &request)
{
    if (l.dish_id.isEmpty())
        return std::nullopt;
    const std::optional<double> qty = lineCountOf(l.qty.value_or(QString()));
    const std::optional<double> each = lineAmountOf(l.priceperdish);
    const std::optional<double> unit = lineAmountOf(l.price);
    if (!qty || !each || !unit)
        return std::nullopt;
    const bool plain = l.var_array.isEmpty() && (!JsonText::filled(l.pre_id) || *l.pre_id == u"0");
    std::optional<DishPojo> dish;
    std::optional<double> modifiers = 0;
    if (plain) {
        // The plain line needs only the dish's row.
        const std::optional<QVariantMap> row = DBDishes::getItemById(l.dish_id);
        if (!row)
            return std::nullopt;
        dish = DishPojo::fromMap(*row, false);
    } else {
        dish = DBDishes::getDishData(l.dish_id);
        if (!dish)
            return std::nullopt;
        modifiers = modifiersPerUnit(l, *dish, *qty);
        if (!modifiers)
            return std::nullopt;
    }
    if (isFreeLine(l))
        return plain && freeLineAllowed(l, request) ? dish : std::nullopt;
    // The part of one unit's price a weighed line weighs, and what comes on top of it.
    double weighedPart = 0;
    double onTop = 0;
    if (dish->allowOpenPrice.value_or(QString()) == u"true") {
        weighedPart = *each;
    } else if (std::any_of(dish->pre.cbegin(), dish->pre.cend(), [](const Pre &p) { return p.isSingle(); })) {
        // One "Single" option among the dish's, chosen or not, and the options' prices replace the dish's.
        if (!samePrice(*each, *modifiers))
            return std::nullopt;
        weighedPart = *modifiers;
    } else {
        const std::optional<double> listed = PrintFormat::parseNumber(dish->price.value_or(QString()));
        if (!listed || !samePrice(*each, *listed))
            return std::nullopt;
        weighedPart = *listed;
        onTop = *modifiers;
    }
    const std::optional<double> part = soldByWeight(*dish) ? weightPriceOf(l, *dish, weighedPart) : weighedPart;
    if (!part || !samePrice(*unit, *part + onTop))
        return std::nullopt;
    return dish;
}

// A handheld's line as the order store takes it; none when its taxes cannot be read. The name, the
// sold-by and the unit pair are the catalog dish's; the weight and its unit only on a weighed
// line; the comment bounded as the counter's note is.
std::optional<DishOrderPojo> orderLineOf(const LanProtocol::HandheldLine &l, const DishPojo &dish)
{
    const bool weighed = soldByWeight(dish);
    DishOrderPojo d {.dishid = l.dish_id,
        .dishname = dish.dishname.value_or(QString()),
        .qty = l.qty,
        .priceperdish = l.priceperdish,
        .price = l.price,
        .prefid = l.pre_id,
        .prenm = l.pre_nm,
        .cusineid = l.cuisine_id,
        .preflag = l.pref_flag,
        .dish_comment = DishOrderPojo::boundComment(l.comment),
        .sold_by = weighed ? QStringLiteral("weight") : QStringLiteral("each"),
        .price_without_tax = l.price_wt,
        .priceper_without_tax = l.priceper_wt,
        .tax_amt = l.tax_amt,
        .tot_tax = l.tot_tax,
        .offer = l.offer,
        .tot_disc = l.tot_disc,
        .oi_time = l.oi_time};
    if (weighed) {
        const bool purchase = l.u_id == dish.purchasedUnitId;
        d.purchase_id = dish.purchasedUnitId;
        d.purchase_nm = dish.purchasedUnitName;
        d.use_id = dish.usedUnitId;
        d.use_nm = dish.usedUnitName;
        d.unitid = l.u_id;
        d.unitname = purchase ? dish.purchasedUnitName : dish.usedUnitName;
        d.weight = l.weight;
        d.sort_nm = l.sortnm;
    }
    QList<TaxData> taxes;
    if (l.taxdata.is_array()) {
        for (const Json &t : l.taxdata) {
            std::optional<TaxData> tax = TaxData::fromLocalJson(t);
            if (!tax)
                return std::nullopt;
            taxes << std::move(*tax);
        }
    }
    d.taxlist = taxes;
    QList<VarPojo> variants;
    for (const LanProtocol::LineVariant &v : l.var_array) {
        VarPojo p;
        p.id = v.id;
        p.name = v.name;
        p.amount = v.amount;
        p.amountWt = v.amount_wt;
        p.quantity = v.quantity;
        variants << p;
    }
    d.varPojoList = variants;
    return d;
}

// The line as the kitchen display gets it: as stored.
Json kitchenLineOf(const LanProtocol::HandheldLine &l, const DishOrderPojo &stored, qint64 lineId)
{
    QStringList names;
    for (const LanProtocol::LineVariant &v : l.var_array)
        names << v.name.value_or(QString());
    Json k = JsonText::object(10);
    k["dishid"] = JsonText::toStd(l.dish_id);
    k["dishname"] = JsonText::of(stored.dishname);
    k["quantity"] = JsonText::of(l.qty);
    k["prenm"] = JsonText::toStd(names.join(QLatin1Char(',')));
    k["detail_id"] = JsonText::toStd(QString::number(lineId));
    k["isnew"] = true;
    k["dish_comment"] = JsonText::of(stored.dish_comment);
    k["weight"] = JsonText::of(stored.weight);
    k["unit_name"] = JsonText::of(stored.unitname);
    k["unit_sort_name"] = JsonText::of(stored.sort_nm);
    return k;
}

std::optional<double> discountPercentOf(const OptText &orderDiscount)
{
    const std::optional<Json> record = JsonText::parse(orderDiscount.value_or(QString()));
    if (!record || !record->is_object() || !record->contains("discount_per"))
        return std::nullopt;
    return PrintFormat::parseNumber(JsonText::get(*record, "discount_per", QString(), true));
}

double amountOf(const OptText &text)
{
    return PrintFormat::parseNumber(text.value_or(QString())).value_or(0);
}

} // namespace

std::optional<LanProtocol::StartedOrder> start(const LanProtocol::StartNewOrder &request, const Outlet &outlet)
{
    const bool sitting = isSitting(request.sitting, request.table_id);
    // Told to the handheld only once the log is on the disk (DbConnection::flushLog).
    DbTransaction tx(DbTransaction::Sync::Deferred);
    if (!sitting && !DBTable::claimFree(request.table_id))
        return std::nullopt;
    const OfflineOrder order = newTableOrder(request, sitting, outlet);
    const qint64 id = DBOfflineOrder::startOrder(order);
    if (id < 0)
        return std::nullopt;
    LanProtocol::StartedOrder started {.order_id = QString::number(id),
        .table_nm = sitting ? QString() : DBTable::getTableName(request.table_id),
        .ordertime = *order.starttime,
        .sitting = order.sitting};
    if (!tx.commit())
        return std::nullopt;
    return started;
}

bool runsHere(const QString &orderId, const Outlet &outlet)
{
    return !orderId.isEmpty() && DBOfflineOrder::isRunningAt(orderId, outlet.restId, outlet.restUniqId);
}

std::optional<Json> addLines(const LanProtocol::UpdateOrder &request, const Outlet &outlet)
{
    if (!request.lineError.isEmpty() || !runsHere(request.oid, outlet))
        return std::nullopt;
    QList<DishOrderPojo> lines;
    for (const LanProtocol::HandheldLine &l : request.lines) {
        const std::optional<DishPojo> dish = allowedDish(l, request.lines);
        std::optional<DishOrderPojo> line = dish ? orderLineOf(l, *dish) : std::nullopt;
        if (!line)
            return std::nullopt;
        lines << std::move(*line);
    }
    DbTransaction tx;
    Json kitchen = Json::array();
    const QList<qint64> ids = DBOfflineOrderDetail::checkOrderItems(request.oid, lines);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = ids.at(i);
        if (id == DBOfflineOrderDetail::ALREADY_STORED)
            continue; // sent again: stored and in the kitchen already
        if (id < 0)
            return std::nullopt;
        kitchen.push_back(kitchenLineOf(request.lines.at(i), lines.at(i), id));
    }
    if (!DBOfflineOrder::updatePhonePe(request.oid) || !tx.commit())
        return std::nullopt;
    return kitchen;
}

Ended cancel(const QString &orderId)
{
    Ended e {.order = DBOfflineOrder::getOrderData(orderId)};
    // An order without lines is deleted by its cancel, so a repeat finds none.
    if (!e.order.id || e.order.order_status == DBOfflineOrder::STATUS_CANCELLED) {
        e.outcome = Outcome::AlreadyDone;
        return e;
    }
    if (e.order.order_status != DBOfflineOrder::STATUS_RUNNING)
        return e;
    DbTransaction tx;
    if (DBOfflineOrder::cancelorder(orderId) && freeTablesOf(e.order) && tx.commit())
        e.outcome = Outcome::Done;
    return e;
}

Ended finish(const LanProtocol::FinishOrder &request)
{
    Ended e {.order = DBOfflineOrder::getOrderData(request.order_id)};
    if (e.order.order_status == DBOfflineOrder::STATUS_FINISHED) {
        e.outcome = Outcome::AlreadyDone;
        return e;
    }
    if (e.order.order_status != DBOfflineOrder::STATUS_RUNNING)
        return e;
    DbTransaction tx;
    if (DBOfflineOrder::finishorder(paymentOf(request.payment), request.order_id) == 1 && freeTablesOf(e.order)
        && spreadDiscount(request.order_id, e.order.order_discount) && tx.commit())
        e.outcome = Outcome::Done;
    return e;
}

std::optional<Split> split(const LanProtocol::SplitOrder &request, const Outlet &outlet)
{
    const bool sitting = isSitting(request.sitting, request.table_id);
    if (!sitting && DBTable::getTableStatus(request.table_id) != DBTable::STATUS_ACTIVE)
        return std::nullopt;
    const OfflineOrder payment = paymentOf(request.payment);
    DbTransaction tx;
    if (request.order_id) {
        const OfflineOrder order = DBOfflineOrder::getOrderData(*request.order_id);
        if (order.order_status != DBOfflineOrder::STATUS_RUNNING)
            return std::nullopt;
        if (DBOfflineOrder::finishorder(payment, *request.order_id) != 1 || !freeTablesOf(order) || !tx.commit())
            return std::nullopt;
        return Split {.wholeOrder = order};
    }
    const QStringList moving
        = DBOfflineOrderDetail::runningLines(request.order_detail_ids.value_or(QString()), request.table_id);
    if (moving.isEmpty())
        return std::nullopt;
    const qint64 id = DBOfflineOrder::startOrder(newTableOrder(request, sitting, outlet));
    if (id < 0)
        return std::nullopt;
    const QString newId = QString::number(id);
    for (const QString &line : moving)
        if (!DBOfflineOrderDetail::changeOrderId(line, newId))
            return std::nullopt;
    if (DBOfflineOrder::finishorder(payment, newId) != 1 || !tx.commit())
        return std::nullopt;
    return Split {.movedLines = moving};
}

bool setItemStatus(
    const LanProtocol::UpdateItemStatus &request, const std::function<bool(const QString &, const QString &)> &kitchen)
{
    DbTransaction tx;
    return DBOfflineOrderDetail::updateItemStatus(request.status, request.id)
        && (!kitchen || kitchen(request.id, request.status)) && tx.commit();
}

bool cancelLine(const LanProtocol::CancelItem &request, const Outlet &outlet)
{
    const QString orderId = DBOfflineOrderDetail::orderIdOf(request.orderdetail_id);
    if (!runsHere(orderId, outlet) || (JsonText::filled(request.order_id) && *request.order_id != orderId))
        return false;
    DbTransaction tx;
    if (!DBOfflineOrderDetail::cancelItem(request.orderdetail_id))
        return false;
    if (JsonText::filled(request.order_id) && !DBOfflineOrder::updatePhonePe(*request.order_id))
        return false;
    return tx.commit();
}

bool spreadDiscount(const QString &orderId, const OptText &orderDiscount)
{
    const std::optional<double> percent = discountPercentOf(orderDiscount);
    if (!percent || *percent <= 0)
        return true;
    const double p = *percent;
    const std::optional<QList<DishOrderPojo>> lines = DBOfflineOrderDetail::orderDetail(orderId);
    if (!lines)
        return false;
    DbTransaction tx;
    for (const DishOrderPojo &line : *lines) {
        QList<TaxData> taxes = line.taxlist.value_or(QList<TaxData>());
        for (TaxData &t : taxes) {
            const double v = PrintFormat::parseNumber(t.taxValue).value_or(0);
            if (v > 0)
                t.taxValue = PrintFormat::money(v - v * p / 100);
        }
        const QString taxJson = taxes.isEmpty()
            ? QStringLiteral("")
            : JsonText::dump(JsonText::array(taxes, [](const TaxData &t) { return t.toLocalJson(); }));
        const double discount = amountOf(line.tot_disc) + p * amountOf(line.price) / 100;
        const std::optional<QString> stored = discount > 0 ? std::optional(PrintFormat::money(discount)) : std::nullopt;
        if (!DBOfflineOrderDetail::updateTax(taxJson, line.orderdetailid.value_or(QString()), stored))
            return false;
    }
    return tx.commit();
}

} // namespace TableOrderWrites
