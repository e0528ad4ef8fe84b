/*
 * Sums the orders stored on this terminal for a time window into two lists, one per payment mode
 * and one per dish. load() empties the old result, then reads counter orders from their stored
 * JSON and table orders from database rows. Each order is first read into an OrderTake, and
 * addTake() merges it only when that reading succeeded, so a rejected order leaves no partial
 * amounts. checkParam() and checkItem() merge through two hashes that hold list positions.
 * Changing the window loads nothing, so load() must run before the lists are read or printed.
 */
#include "dayclose/DeviceSummaryState.h"

#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOrder.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QVariant>
#include <cmath>

namespace {

// Stops at the minute because lowerBound() and upperBound() append their own seconds.
const QString kDeviceQueryFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// A figure of a stored order: a JSON number, or a text that reads as a finite number.
std::optional<double> deviceFigure(const Json &v)
{
    double n = 0;
    if (v.is_number()) {
        n = v.get<double>();
    } else if (v.is_string()) {
        bool ok = false;
        n = JsonText::fromStd(v.get<std::string>()).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return std::isfinite(n) ? std::optional(n) : std::nullopt;
}

std::optional<double> deviceFigure(const QString &text)
{
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional(n) : std::nullopt;
}

QString deviceText(const Json &map, const char *key)
{
    return JsonText::get(map, key, QString(), true);
}

// A list member as the order keeps it: the list itself, or the JSON text of one. Absent or null:
// an empty list; anything else: none.
std::optional<Json> deviceList(const Json &v)
{
    if (v.is_null())
        return Json::array();
    if (v.is_array())
        return v;
    if (!v.is_string())
        return std::nullopt;
    const QString text = JsonText::fromStd(v.get<std::string>());
    // A blank text is treated like an absent list, so an order saved with an empty split column
    // can still be read.
    if (text.trimmed().isEmpty())
        return Json::array();
    std::optional<Json> parsed = JsonText::parse(text);
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    return parsed;
}

Json deviceMember(const Json &map, const char *key)
{
    // A missing key comes back as JSON null, which deviceList() reads as an empty list and
    // deviceFigure() as no figure.
    const auto it = map.find(key);
    return it == map.end() ? Json() : *it;
}

// A count as text: whole when it is whole.
QString deviceCount(double n)
{
    // The bound keeps the cast inside the range of qint64 and in the range where a double holds
    // whole numbers exactly. So 3.0 gives "3", while 2.5 goes through JsonText::number().
    return n == std::floor(n) && std::abs(n) < 1e15 ? QString::number(qint64(n)) : JsonText::number(n);
}

} // namespace

// What one order adds, read whole before any of it is merged.
struct DeviceSummaryState::OrderTake {
    double amount = 0;
    QList<PayModeSale> modes;
    QList<RItemSalePojo> items;
    QString tableId; // a table order's id, whose lines are summed by the store
};

DeviceSummaryState::DeviceSummaryState()
    : m_restId(KeyConst::retriveString(SettingKey::RestId))
    , m_restUniqId(KeyConst::retriveString(SettingKey::RestUniqId))
{
    // One clock reading serves both bounds, so they name the same day even if midnight passes
    // between the two assignments.
    const QDate today = Platform::clock().now().toLocalTime().date();
    m_start = QDateTime(today, QTime(0, 0));
    m_end = QDateTime(today, QTime(23, 59, 59));
}

void DeviceSummaryState::setStart(const QDateTime &start)
{
    m_start = start;
    if (m_start > m_end)
        m_end = m_start;
}

void DeviceSummaryState::setEnd(const QDateTime &end)
{
    m_end = end;
    // An end before the start is raised to the start, so the window still holds one minute: both
    // bounds at 10:15 query 10:15:00 to 10:15:59.
    if (m_start > m_end)
        m_end = m_start;
}

QString DeviceSummaryState::lowerBound() const
{
    return m_start.toString(kDeviceQueryFormat) + QStringLiteral(":00");
}

QString DeviceSummaryState::upperBound() const
{
    // Fixed seconds of 59 take in the whole last minute: an end of 18:30 becomes 18:30:59.
    return m_end.toString(kDeviceQueryFormat) + QStringLiteral(":59");
}

QDate DeviceSummaryState::firstPickable(bool forStart) const
{
    return forStart ? QDate(2018, 1, 1) : m_start.date();
}

QDateTime DeviceSummaryState::lastPickable()
{
    const QDateTime now = Platform::clock().now().toLocalTime();
    // At 14:20 this gives 15:00. Adding seconds to a date and time, not to the hour alone, carries
    // 23:10 over to 00:00 of the next day.
    return QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600);
}

QDateTime DeviceSummaryState::picked(const QDateTime &bound, QDate date, std::optional<QTime> time)
{
    const QTime at = time.value_or(bound.time());
    // With no time picked, a bound of 23:59:59 becomes 23:59:00; upperBound() puts the 59 seconds
    // back for the query.
    return QDateTime(date, QTime(at.hour(), at.minute()));
}

bool DeviceSummaryState::paidBy(
    QString mode, QString name, Json amount, const Json &parts, const Json &splits, OrderTake &take, QString *why)
{
    // This step comes first because the part payment replaces the order's mode, name and amount,
    // and its own mode may be "0", which then needs the split step below. Entries after the first
    // are not read.
    if (mode == u"-2") {
        const std::optional<Json> list = deviceList(parts);
        if (!list || list->empty() || !list->front().is_object()) {
            *why = u"no part payment"_qs;
            return false;
        }
        const Json &first = list->front();
        amount = deviceMember(first, "amount");
        mode = deviceText(first, "payment_mode");
        name = deviceText(first, "payment_mode_text");
    }
    const std::optional<double> value = deviceFigure(amount);
    if (!value) {
        *why = u"an amount that is no number"_qs;
        return false;
    }
    // The take is filled before the splits are checked, so after a false return it may be half
    // filled and the caller has to drop it, as counterTake() and tableTake() do.
    take.amount = *value;
    if (mode != u"0") {
        take.modes.append(PayModeSale {{}, mode, name, JsonText::text(amount)});
        return true;
    }
    // The amount stays whole while the shares go to their modes: an order of 100 split into 60 and
    // 40 adds 100 to the total and one entry each of 60 and 40.
    const std::optional<Json> list = deviceList(splits);
    if (!list) {
        *why = u"a split list that is no list"_qs;
        return false;
    }
    for (const Json &split : *list) {
        // An entry that is not an object becomes null, which fails the figure check below and so
        // rejects the whole order.
        const Json share = split.is_object() ? deviceMember(split, "split_amount") : Json();
        if (!deviceFigure(share)) {
            *why = u"a split amount that is no number"_qs;
            return false;
        }
        take.modes.append(PayModeSale {
            {}, deviceText(split, "payment_mode"), deviceText(split, "payment_mode_text"), JsonText::text(share)});
    }
    return true;
}

std::optional<DeviceSummaryState::OrderTake> DeviceSummaryState::counterTake(const Json &order, QString *why)
{
    // Filled locally and returned only when payment and lines have all been read; one unreadable
    // line drops the order with its payment.
    OrderTake take;
    if (!paidBy(deviceText(order, "pay_mode"), deviceText(order, "pay_mode_text"), deviceMember(order, "grand_total"),
            deviceMember(order, "part_payment_amt"), deviceMember(order, "split_data"), take, why))
        return std::nullopt;
    const std::optional<Json> lines = deviceList(deviceMember(order, "order"));
    if (!lines) {
        *why = u"lines that are no list"_qs;
        return std::nullopt;
    }
    for (const Json &line : *lines) {
        const Json price = line.is_object() ? deviceMember(line, "price") : Json();
        const Json quantity = line.is_object() ? deviceMember(line, "quantity") : Json();
        const std::optional<double> lineAmount = deviceFigure(price);
        // The quantity is only checked here. The price goes in as it stands and is not multiplied
        // by it.
        if (!lineAmount || !deviceFigure(quantity)) {
            *why = u"a line whose price or quantity is no number"_qs;
            return std::nullopt;
        }
        RItemSalePojo item;
        item.dishId = deviceText(line, "dishid");
        item.quantity = JsonText::text(quantity);
        item.price = JsonText::text(price);
        const QString discount = deviceText(line, "discount");
        // Without a discount the price keeps its stored text. With one, a price of 12.5 and a
        // discount of 2.5 give 10.
        if (!discount.isEmpty()) {
            const std::optional<double> off = deviceFigure(discount);
            if (!off) {
                *why = u"a line discount that is no number"_qs;
                return std::nullopt;
            }
            item.price = JsonText::number(*lineAmount - *off);
        }
        take.items.append(std::move(item));
    }
    return take;
}

std::optional<DeviceSummaryState::OrderTake> DeviceSummaryState::tableTake(const QVariantMap &row, QString *why)
{
    // A missing column reads as an empty text. The columns reach paidBy() as JSON strings, so
    // deviceList() parses the list columns, and an empty grand total is refused as no number.
    const auto column = [&row](const char *name) { return row.value(QLatin1String(name)).toString(); };
    OrderTake take;
    take.tableId = column("id");
    // A table order names its mode only through a part payment.
    if (!paidBy(column("pay_mode"), QString(), JsonText::toStd(column("grand_total")),
            JsonText::toStd(column("part_amt")), JsonText::toStd(column("splitdata")), take, why))
        return std::nullopt;
    return take;
}

void DeviceSummaryState::addTake(const OrderTake &take)
{
    m_total += take.amount;
    for (const PayModeSale &mode : take.modes)
        checkParam(mode);
    // Empty for a table order, whose dishes load() adds from a separate query.
    for (const RItemSalePojo &item : take.items)
        checkItem(item);
}

void DeviceSummaryState::load()
{
    m_payModes.clear();
    m_items.clear();
    // The hashes must be emptied together with the lists, or their positions would point at rows
    // that are gone.
    m_typeAt.clear();
    m_dishAt.clear();
    m_total = 0;

    const QList<QVariantMap> counter = DBOrder::deviceSummary(lowerBound(), upperBound());
    // Only this outlet's orders that stand count as sales; the number follows once they are known.
    checkParam(PayModeSale {{}, totalSalesId, tr_("total_sales"), QStringLiteral("0")});
    int sold = 0;
    for (const QVariantMap &row : counter) {
        const QString id = row.value(QStringLiteral("id")).toString();
        const std::optional<Json> order = JsonText::parse(row.value(QStringLiteral("orderdata")).toString());
        if (!order || !order->is_object()) {
            AppConst::printLogString(u"device summary: order "_qs + id + u" does not read as an order"_qs);
            continue;
        }
        // An order without a status is taken as "3" and so counts; "4" is the one status skipped.
        const QString status = JsonText::has(*order, "order_status") ? deviceText(*order, "order_status") : u"3"_qs;
        if (deviceText(*order, "restaurant_id") != m_restId || deviceText(*order, "rest_unique_id") != m_restUniqId
            || status == u"4")
            continue;
        // Counted ahead of counterTake(), because an order whose figures cannot be read still
        // belongs in the number of sales.
        ++sold;
        QString why;
        const std::optional<OrderTake> take = counterTake(*order, &why);
        if (!take) {
            AppConst::printLogString(u"device summary: order "_qs + id + u" left out, "_qs + why);
            continue;
        }
        addTake(*take);
    }
    checkParam(PayModeSale {{}, totalSalesId, tr_("total_sales"), QString::number(sold)});

    const QList<QVariantMap> tables = DBOrder::dineinSummary(lowerBound(), upperBound(), m_restId, m_restUniqId);
    // checkParam() adds to the row made at the start, so 5 counter orders and 2 table orders take
    // it from 0 to 5 and then to 7.
    checkParam(PayModeSale {{}, totalSalesId, tr_("total_sales"), QString::number(tables.size())});
    QStringList tableIds;
    for (const QVariantMap &row : tables) {
        QString why;
        const std::optional<OrderTake> take = tableTake(row, &why);
        if (!take) {
            AppConst::printLogString(u"device summary: table order "_qs + row.value(QStringLiteral("id")).toString()
                + u" left out, "_qs + why);
            continue;
        }
        addTake(*take);
        // Only ids of merged orders are collected, so the dishes of an order left out are not
        // summed either.
        tableIds.append(take->tableId);
    }
    // Without this test the query would run with an empty id list.
    if (!tableIds.isEmpty()) {
        for (const QVariantMap &row : DBOrder::dineinItems(tableIds.join(u','))) {
            const QVariant p = row.value(QStringLiteral("p"));
            const QVariant q = row.value(QStringLiteral("q"));
            const QVariant dis = row.value(QStringLiteral("dis"));
            const std::optional<double> price = p.isNull() ? std::nullopt : deviceFigure(p.toString());
            const std::optional<double> qty = q.isNull() ? std::nullopt : deviceFigure(q.toString());
            // No discount means zero, whereas a missing price or quantity leaves the row out.
            const std::optional<double> off
                = dis.isNull() || dis.toString().isEmpty() ? std::optional(0.0) : deviceFigure(dis.toString());
            // Only this dish row is dropped; the amounts and modes of the table orders were merged
            // above and stay.
            if (!price || !qty || !off) {
                AppConst::printLogString(u"device summary: table dish "_qs
                    + row.value(QStringLiteral("dish_id")).toString() + u" left out"_qs);
                continue;
            }
            RItemSalePojo item;
            item.dishId = row.value(QStringLiteral("dish_id")).toString();
            item.quantity = deviceCount(*qty);
            item.price = JsonText::number(*price - *off);
            checkItem(std::move(item));
        }
    }
    // Has to follow both loops, since m_total is complete only here.
    checkParam(PayModeSale {{}, totalAmountId, tr_("total_sales_amount"), JsonText::number(m_total)});
}

void DeviceSummaryState::checkParam(PayModeSale entry)
{
    // Entries without a type id share the empty key and so end up in one row.
    const QString typeId = entry.typeId.value_or(QString());
    if (const auto at = m_typeAt.constFind(typeId); at != m_typeAt.cend()) {
        PayModeSale &kept = m_payModes[*at];
        const QString mine = kept.sales.value_or(QString());
        const QString theirs = entry.sales.value_or(QString());
        // The order count is added as whole numbers, while money goes through doubles. A text that
        // does not read as a number adds 0 in either case.
        if (typeId == totalSalesId)
            kept.sales = QString::number(mine.toLongLong() + theirs.toLongLong());
        else
            kept.sales = JsonText::number(deviceFigure(mine).value_or(0) + deviceFigure(theirs).value_or(0));
        return;
    }
    // Runs only for a new row, so the name met first stays when later entries of the same id carry
    // another one.
    if (!JsonText::filled(entry.type))
        entry.type = DBPaymentType::getName(typeId);
    // The size before the append is the position the entry is about to take: with two rows present
    // it is stored as 2. Swapping the two lines would store a position one too high.
    m_typeAt.insert(typeId, m_payModes.size());
    m_payModes.append(std::move(entry));
}

void DeviceSummaryState::checkItem(RItemSalePojo item)
{
    if (const auto at = m_dishAt.constFind(item.dishId); at != m_dishAt.cend()) {
        RItemSalePojo &kept = m_items[*at];
        // Figures are kept as text, so both are parsed, added and written back: prices 10 and 4.5
        // give 14.5, and quantities 2 and 1 give "3".
        kept.price = JsonText::number(deviceFigure(kept.price.value_or(QString())).value_or(0)
            + deviceFigure(item.price.value_or(QString())).value_or(0));
        kept.quantity = deviceCount(deviceFigure(kept.quantity.value_or(QString())).value_or(0)
            + deviceFigure(item.quantity.value_or(QString())).value_or(0));
        return;
    }
    // The catalogue is asked once per dish, when its row is created; merged lines return above.
    item.dishName = DBDishes::getDisheName(item.dishId);
    m_dishAt.insert(item.dishId, m_items.size());
    m_items.append(std::move(item));
}

Json DeviceSummaryState::printData() const
{
    // Rows are copied in list order, so the print data keeps the order load() gave them.
    Json sales = Json::array();
    for (const PayModeSale &mode : m_payModes)
        sales.push_back(mode.toJson());
    Json items = Json::array();
    for (const RItemSalePojo &item : m_items)
        items.push_back(item.toJson());
    return Json {{"sales", std::move(sales)}, {"itemSales", std::move(items)}};
}
