/*
 * Holds the running table orders and carries out the service calls behind the table screen.
 * getData makes sure a catalog and tables are stored, then fetchActiveTables replaces
 * runningTables and emits changed, as it also does on each timer tick. A new order needs
 * createToken first, because startOrder sends the orderNo and token it left in the members;
 * startedRecord then turns the reply into a card record. fetchOrderDetail and result convert a
 * service order into the cart's form. Coroutines that use members after a wait check a QPointer to
 * the state first.
 */
#include "dinein/TableScreenState.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "dinein/DineInScreenState.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/DBTable.h"
#include "orders/GenerateToken.h"
#include "orders/orderAPI.h"
#include "orders/tableAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

namespace {

// Keeps "no number" apart from zero: absent or unreadable text gives nullopt, while "0" gives 0.
// Callers choose the fallback themselves.
std::optional<double> cloudLineNumber(const OptText &t)
{
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double v = t->toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The type test comes before get<int>(), which would throw on text. A reply holding "1" as a
// string therefore does not count as 1.
bool cloudReplyIs(const Json &reply, int success)
{
    return reply.is_object() && reply.contains("success") && reply["success"].is_number_integer()
        && reply["success"].get<int>() == success;
}

} // namespace

TableScreenState::TableScreenState(QObject *parent)
    : QObject(parent)
{ }

TableScreenState::~TableScreenState() = default;

void TableScreenState::startRefresh(QObject *context)
{
    // The timer is created and connected just once, so stopping and starting again does not double
    // the requests. The context of the first call stays in use.
    if (!m_refresh) {
        m_refresh = Platform::clock().createTimer();
        connect(m_refresh.get(), &ClockTimer::timeout, this,
            [this, ctx = QPointer<QObject>(context)] { fetchActiveTables(ctx); });
    }
    const bool repeating = true;
    m_refresh->start(refreshMs, repeating);
}

bool TableScreenState::refreshing() const
{
    return m_refresh && m_refresh->isActive();
}

void TableScreenState::stopRefresh()
{
    if (m_refresh)
        m_refresh->stop();
}

void TableScreenState::decideGrid(bool landscape)
{
    // A stored or earlier choice wins; only an undecided grid takes its width from the
    // orientation.
    if (cardsPerRow == 0)
        cardsPerRow = landscape ? 3 : 1;
}

QCoro::Task<void> TableScreenState::getData(QObject *context)
{
    QPointer<TableScreenState> self(this);
    cardsPerRow = DineInScreenState::storedCardsPerRow(cardsPerRow);
    // The download runs once: tables it could not store must not start it over and over.
    for (bool downloaded = false;;) {
        if (DBCuisine::getDataCounts() == 0) {
            noCatalog = true;
            co_return;
        }
        if (DBTable::getDataCounts() > 0) {
            noCatalog = false;
            co_await fetchActiveTables(context);
            co_return;
        }
        if (downloaded)
            co_return;
        downloaded = true;
        // False also covers an empty table list, so the loop ends and emptyTable is left for the
        // view to show.
        const bool stored = co_await fetchTables();
        if (!self || !stored)
            co_return;
    }
}

QCoro::Task<bool> TableScreenState::fetchTables()
{
    QPointer<TableScreenState> self(this);
    const Json reply = co_await cuisineDishAPI::getAllTables();
    if (!self)
        co_return false;
    // Success is a bare array; other shapes are status replies. Only code 101 brings up the
    // no-network message, the rest end quietly.
    if (!reply.is_array()) {
        if (cloudReplyIs(reply, 101))
            ApiResponse::showMsg(tr_("api_no_net_msg"));
        co_return false;
    }
    // Set only from a real list, so a failed request keeps the earlier answer.
    emptyTable = reply.empty();
    if (emptyTable)
        co_return false;
    QString error;
    if (!DBTable::mergeTables(reply, &error)) {
        qWarning("cloud tables: the outlet's tables were not stored: %s", qPrintable(error));
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> TableScreenState::fetchActiveTables(QObject *context)
{
    QPointer<TableScreenState> self(this);
    QList<ActiveTablePojo> list = co_await tableAPI::getActiveTables(context);
    if (!self)
        co_return;
    // The list is replaced whole, even by an empty one, so references into the old list do not
    // survive this call.
    runningTables = std::move(list);
    emit changed();
}

QCoro::Task<void> TableScreenState::createToken()
{
    QPointer<TableScreenState> self(this);
    GenerateToken generator;
    const QMap<QString, QString> numbers = co_await generator.generateToken();
    if (!self)
        co_return;
    // A missing key yields an empty text. The pair stays in the members until the next call
    // overwrites it.
    orderNo = numbers.value(QStringLiteral("orderno"));
    token = numbers.value(QStringLiteral("token"));
}

QCoro::Task<Json> TableScreenState::startOrder(TablePojo table, QString people, QDateTime now, QObject *context)
{
    QPointer<TableScreenState> self(this);
    // The number is marked as used before the request goes out. If that fails nothing is sent, and
    // the empty object returned satisfies neither alreadyActive() nor startedRecord(), so the
    // caller opens nothing.
    if (!GenerateToken::useUp(orderNo)) {
        qWarning("cloud tables: the order number was not stored; table %s is not started", qPrintable(table.id));
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return Json::object();
    }
    const Json reply = co_await tableAPI::startOrder(
        table.id, orderNo, token, people, QString::number(now.toMSecsSinceEpoch()), context);
    // The service may have taken a start whose answer was lost: the cards show what it holds.
    if (self && api_service::isFailure(reply))
        co_await fetchActiveTables(context);
    co_return reply;
}

bool TableScreenState::alreadyActive(const Json &reply)
{
    // Matches only the text "3"; an integer 3 is not equal to it. The other codes go through
    // cloudReplyIs(), which takes integers only, so the two tests cannot both match one reply.
    return reply.is_object() && reply.contains("success") && reply["success"] == "3";
}

std::optional<ActiveTablePojo> TableScreenState::startedRecord(
    const Json &reply, const TablePojo &table, const QString &people, const QDateTime &now) const
{
    // Code 1 is a newly started order and 2 one that already exists on the service. Other codes
    // give no record.
    const bool existing = cloudReplyIs(reply, 2);
    if (!existing && !cloudReplyIs(reply, 1))
        return std::nullopt;
    const QString orderId = JsonText::get(reply, "orderid", QString(), true);
    // A reply without a usable order id cannot be opened, so it counts as not started despite its
    // success code.
    if (orderId.isEmpty() || orderId == QLatin1String("0"))
        return std::nullopt;
    ActiveTablePojo record;
    record.orderId = orderId;
    record.orderNo = JsonText::get(reply, "orderno", QString(), true);
    // A failed write is only logged; the order already exists on the service, so its record is
    // still returned.
    if (!KeyConst::saveString(SettingKey::OrderToken, record.orderNo))
        qWarning("cloud tables: order_token not written");
    // An existing order keeps the token the service reports, while a new one carries the token
    // this terminal sent.
    record.token = existing ? JsonText::get(reply, "token", QString(), true) : token;
    record.tableId = table.id.toLongLong();
    record.tableName = table.name.value_or(QString());
    record.startTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    record.people = people;
    return record;
}

QCoro::Task<bool> TableScreenState::acceptPelmoOrder(
    ActiveTablePojo &record, std::optional<QString> lineIds, QObject *context)
{
    QPointer<TableScreenState> self(this);
    // Remembered now, because record.token is filled in further down and the later steps still
    // depend on how the order arrived. The caller has to keep record alive until the coroutine
    // ends.
    const bool hadToken = JsonText::filled(record.token);
    if (!hadToken) {
        co_await createToken();
        if (!self)
            co_return false;
    }
    const QString no = record.orderNo.isEmpty() ? orderNo : record.orderNo;
    const QString tok = hadToken ? *record.token : token;
    // Only an order without a token consumes a fresh number. One that has a token just gets its
    // new lines accepted.
    if (!hadToken && !GenerateToken::useUp(orderNo)) {
        qWarning(
            "cloud tables: the order number was not stored; order %s is not taken over", qPrintable(record.orderId));
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return false;
    }
    const Json reply = co_await tableAPI::acceptPelmo(record.orderId, no, tok, lineIds, context);
    if (!self || !cloudReplyIs(reply, 1))
        co_return false;
    // The record is changed only after the service has answered 1, so a refused takeover leaves it
    // as it was.
    if (!hadToken) {
        record.token = token;
        record.orderNo = orderNo;
        if (!KeyConst::saveString(SettingKey::OrderToken, orderNo))
            qWarning("cloud tables: order_token not written");
    }
    co_return true;
}

QCoro::Task<std::optional<TableScreenState::Fetched>> TableScreenState::fetchOrderDetail(
    ActiveTablePojo record, QObject *context)
{
    const Json reply = co_await orderAPI::getOrderDetail(record.orderId, context);
    // An order carries no "success" key; its presence marks a status reply instead of an order.
    if (!reply.is_object() || reply.contains("success"))
        co_return std::nullopt;
    QString error;
    std::optional<Order_DetailPojo> server = Order_DetailPojo::fromOrderJson(reply, &error);
    if (!server) {
        qWarning("cloud tables: order %s not read: %s", qPrintable(record.orderId), qPrintable(error));
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return std::nullopt;
    }
    const QString tableId = record.tableId ? QString::number(*record.tableId) : QString();
    // The card's values replace whatever the reply held for these fields, so both copies in
    // Fetched start from the same id, table and token.
    server->order_id = record.orderId;
    server->order_no = record.orderNo;
    server->table_name = record.tableName;
    server->table_id = tableId;
    server->sitting = record.sitting;
    server->token = record.token;
    server->order_time = record.startTime;

    Fetched f;
    OfflineOrder &d = f.detail;
    d.id = record.orderId;
    d.table_id = tableId;
    d.order_no = record.orderNo;
    d.token_number = record.token;
    d.starttime = record.startTime;
    d.otimestamp = server->order_timestamp;
    d.order_discount = server->discount;
    d.offerid = server->offer_id;
    d.offernm = server->offer_name;
    d.bill_amt_discount = server->bill_amt_discount;
    d.service_charge = server->service_charge;
    d.no_of_people = record.people;
    d.tblnm = record.tableName;
    d.sitting = record.sitting;
    d.receiptCnt = 0;
    // Without a token the order is taken over as a whole, so no separate list of pending lines is
    // built.
    if (JsonText::filled(record.token)) {
        QStringList ids, cats;
        for (const OrderDetailPojo &line : server->order_details.value_or(QList<OrderDetailPojo>())) {
            // Status "-1" marks a line still waiting to be accepted.
            if (line.status != QLatin1String("-1"))
                continue;
            f.pending << line;
            if (JsonText::filled(line.orderdetailid))
                ids << *line.orderdetailid;
            if (JsonText::filled(line.cusineid))
                cats << *line.cusineid;
        }
        f.lineIds = ids.join(QLatin1Char(','));
        f.catIds = cats.join(QLatin1Char(','));
    }
    // Moved last, since the loop above still reads the lines from server.
    f.server = std::move(*server);
    co_return f;
}

CloudTableOrder TableScreenState::result(const Fetched &fetched)
{
    CloudTableOrder r {fetched.detail, {}, {}, fetched.server};
    // itemList and idList grow together, so the same index means the same line in both. A missing
    // or non-numeric dish id becomes 0 and keeps the lists aligned.
    for (const OrderDetailPojo &line : fetched.server.order_details.value_or(QList<OrderDetailPojo>())) {
        r.itemList << toCartLine(line);
        r.idList << line.dishid.value_or(QString()).toLongLong();
    }
    return r;
}

DishOrderPojo TableScreenState::toCartLine(const OrderDetailPojo &line)
{
    DishOrderPojo d;
    // The line comes from an order the service already holds, so it must not look like one just
    // added to the cart.
    d.isnew = false;
    d.dishid = line.dishid;
    d.dishname = line.dishname;
    d.orderdetailid = line.orderdetailid;
    d.status = line.status;
    d.preflag = line.preflag;
    d.sold_by = line.soldBy;
    d.weight = line.weight;
    d.price = line.price;
    d.price_without_tax = line.price_without_tax;
    d.priceperdish = line.priceperdish;
    d.cusineid = line.cusineid;
    d.pre = line.pre;
    d.qty = line.quantity;
    d.tempQty = line.quantity;
    d.dish_comment = line.comment;
    d.unitid = line.unit_id;
    d.unitname = line.unit_name;
    d.sort_nm = line.display_name;
    d.priceper_without_tax = line.price_per_dish_without_tax;
    d.tot_disc = line.discount;
    d.discount = line.discount_amount;
    d.offer = line.offers;
    d.varPojoList = line.preferences_json;

    const bool offer = JsonText::filled(d.offer);
    const std::optional<double> disc = cloudLineNumber(d.tot_disc);
    // The percent is derived only for a plain discount, not for an offer: 5 off a price of 20
    // gives 25. An unreadable discount leaves discper unset.
    if (disc && *disc > 0 && !offer) {
        // A free line has no meaningful percent; keep the text a number.
        const double price = cloudLineNumber(d.price).value_or(0);
        d.discper = JsonText::number(price == 0 ? 0.0 : *disc * 100 / price);
    }

    if (line.taxes_data) {
        QList<TaxData> taxes;
        double rate = 0, amount = 0;
        for (const Tax &t : *line.taxes_data) {
            TaxData e;
            e.id = t.taxId.value_or(QString());
            e.text = t.taxName.value_or(QString());
            e.value = t.taxPer.value_or(QString());
            // The names cross over here: the service's taxValue is the amount, while the entry's
            // own taxValue is set to zero.
            e.taxAmount = t.taxValue.value_or(QString());
            e.taxValue = QStringLiteral("0");
            // Rates and amounts are summed separately, so taxes of 5 and 2.5 percent give a
            // tot_tax of 7.5. Unreadable values count as zero.
            rate += cloudLineNumber(t.taxPer).value_or(0);
            amount += cloudLineNumber(t.taxValue).value_or(0);
            taxes << e;
        }
        d.taxlist = taxes;
        d.tot_tax = JsonText::number(rate);
        d.tax_amt = JsonText::number(amount);
        // For a line with an offer, the stored dish's tax amount replaces the sum; if the dish is
        // not found, the sum stays.
        if (offer) {
            if (const std::optional<DishPojo> dish = DBDishes::getDishData(d.dishid.value_or(QString())))
                d.tax_amt = dish->taxAmt;
        }
    } else {
        // Text zeros keep both totals readable as numbers for a line without tax data.
        d.tot_tax = QStringLiteral("0");
        d.tax_amt = QStringLiteral("0");
    }

    QStringList ids, names;
    // preferences_json wins over pre when both are filled. Its names carry the quantity, so 2 of
    // "Cheese" becomes "2XCheese", whereas pre gives the bare name. With neither, prefid and prenm
    // are not set here.
    if (line.preferences_json && !line.preferences_json->isEmpty()) {
        for (const VarPojo &v : *line.preferences_json) {
            ids << v.id.value_or(QString());
            names << v.quantity.value_or(QString()) + QLatin1Char('X') + v.name.value_or(QString());
        }
        d.prefid = ids.join(QLatin1Char(','));
        d.prenm = names.join(QLatin1Char(','));
    } else if (line.pre && !line.pre->isEmpty()) {
        for (const Pre &p : *line.pre) {
            ids << p.preid.value_or(QString());
            names << p.prenm.value_or(QString());
        }
        d.prefid = ids.join(QLatin1Char(','));
        d.prenm = names.join(QLatin1Char(','));
    }
    return d;
}
