#include "orders/DBOfflineOrder.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBPaymentType.h"
#include "catalog/FieldPojo.h"
#include "catalog/RecordText.h"
#include "core/DbTransaction.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"
#include "orders/DBTable.h"
#include "orders/Order_DetailPojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QSqlQuery>
#include <utility>

namespace {

QString sqlOf(const QString &text)
{
    return text.arg(QLatin1String(DBOfflineOrder::TABLE));
}

int countOf(const QString &text, const QVariantList &values)
{
    return CatalogSql::scalar(sqlOf(text), values).toInt();
}

// A write of one statement on the order table; the rows changed, or -1.
int writeOrders(const QString &text, const QVariantList &values, bool keep = false)
{
    return CatalogSql::execute(sqlOf(text), values, keep);
}

bool filledText(const OptText &t)
{
    return t && !t->isEmpty() && *t != QLatin1String("null");
}

QString outletId()
{
    return KeyConst::retriveString(SettingKey::RestId);
}

QString outletUniqueId()
{
    return KeyConst::retriveString(SettingKey::RestUniqId);
}

using OrderColumns = QList<std::pair<const char *, QVariant>>;

// Sets the columns, in the given order, on the row of that id. An invalid value is NULL; a text,
// an empty one too, is stored as text (a null QString would otherwise bind as NULL). With `keep`,
// the statement is kept for the next write of the same columns.
int writeOrderColumns(const OrderColumns &columns, const QString &id, bool keep = false)
{
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] : columns) {
        sets << QLatin1String(column) + QStringLiteral(" = ?");
        values << (value.typeId() == QMetaType::QString ? OfflineOrder::columnOf(value.toString()) : value);
    }
    values << id;
    return writeOrders(
        QStringLiteral("UPDATE %1 SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?"), values,
        keep);
}

// The payment as finishorder writes it; a food-court payment leaves the order running and has no
// loyalty redemption.
OrderColumns paymentColumns(const OfflineOrder &o, bool closes)
{
    const auto column = &OfflineOrder::columnOf;
    OrderColumns c {{"cash", column(o.cash)}, {"return_cash", column(o.return_cash)},
        {"cust_address", column(o.cust_address)}, {"cust_email", column(o.cust_email)},
        {"cust_name", column(o.cust_name)}, {"cust_phone", column(o.cust_phone)},
        {"grand_total", column(o.grand_total)}, {"pay_mode", column(o.pay_mode)}, {"total_amt", column(o.total_amt)},
        {"tax", column(o.tax)}};
    if (closes)
        c.append({"order_status", DBOfflineOrder::STATUS_FINISHED});
    c.append({"end_time", Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    c += OrderColumns {{"is_split", column(o.is_split)}, {"splitdata", column(o.splitdata)},
        {"rounding_json", column(o.rounding_json)}, {"redeem_points", column(o.redeem_points)},
        {"extra1", column(o.extra1)}, {"trans_id", column(o.trans_id)}, {"order_comment", column(o.order_comment)},
        {"tip", column(o.tip)}};
    if (o.part_amt)
        c.append({"part_amt", column(o.part_amt)});
    if (o.part_flag)
        c.append({"part_flag", column(o.part_flag)});
    if (JsonText::filled(o.extra_charges))
        c.append({"extra_charges", column(o.extra_charges)});
    if (o.cust_birthdate)
        c.append({"cust_birthdate", column(o.cust_birthdate)});
    if (o.customFields && !o.customFields->isEmpty())
        c.append({"cust_custom", JsonText::dump(JsonText::array(*o.customFields))});
    if (closes && JsonText::filled(o.reelo_data))
        c.append({"reelo_data", column(o.reelo_data)});
    return c;
}

// `keep` for the look-ups of every handheld request.
std::optional<OfflineOrder> firstOrderWhere(const QString &where, const QVariantList &values, bool keep = false)
{
    const QList<QVariantMap> rows = CatalogSql::select(
        sqlOf(QStringLiteral("SELECT * FROM %1 WHERE ")) + where + QStringLiteral(" ORDER BY id LIMIT 1"), values,
        keep);
    if (rows.isEmpty())
        return std::nullopt;
    return OfflineOrder::fromMap(rows.first());
}

// The running unsent table orders on tables marked free, joined with their table.
const char *const kFreeTableRunningOrders
    = " FROM %1 o JOIN %2 t ON t.id = o.table_id WHERE o.table_id IS NOT '0' AND o.send_status = ? "
      "AND o.order_status = ? AND t.table_status = ?";

QString freeTableSql(const char *select)
{
    return QLatin1String(select)
        + QString::fromLatin1(kFreeTableRunningOrders)
              .arg(QLatin1String(DBOfflineOrder::TABLE), QLatin1String(DBTable::TABLE));
}

QVariantList freeTableValues()
{
    return {DBOrder::SEND_NO, DBOfflineOrder::STATUS_RUNNING, DBTable::STATUS_INACTIVE};
}

} // namespace

qint64 DBOfflineOrder::startOrder(OfflineOrder order)
{
    QVariantMap row = order.toMap();
    row.insert(QStringLiteral("brand_id"), KeyConst::retriveString(SettingKey::BrandId));
    return CatalogSql::insert(TABLE, row);
}

OfflineOrder DBOfflineOrder::getOrderData(const QString &id)
{
    DbTransaction tx;
    std::optional<OfflineOrder> o = firstOrderWhere(QStringLiteral("id = ?"), {id}, true);
    if (!o)
        return OfflineOrder();
    o->tblnm = o->table_id == QStringLiteral("0") ? QString() : DBTable::getTableName(o->table_id.value_or(QString()));
    tx.commit();
    return *o;
}

std::optional<QString> DBOfflineOrder::getOrderByTbl(const QString &tableId)
{
    const QVariant id = CatalogSql::scalar(
        sqlOf(QStringLiteral("SELECT id FROM %1 WHERE table_id = ? AND order_status = ? ORDER BY id LIMIT 1")),
        {tableId, STATUS_RUNNING});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toString();
}

bool DBOfflineOrder::isRunningAt(const QString &id, const QString &restaurantid, const QString &runiqueid)
{
    const QVariant found = CatalogSql::scalar(
        sqlOf(QStringLiteral(
            "SELECT 1 FROM %1 WHERE id = ? AND order_status = ? AND restaurantid = ? AND runiqueid = ?")),
        {id, STATUS_RUNNING, restaurantid, runiqueid}, true);
    return found.isValid() && !found.isNull();
}

std::optional<OfflineOrder> DBOfflineOrder::fetchData(const Order_DetailPojo &server)
{
    return firstOrderWhere(QStringLiteral("order_no = ? AND start_time = ?"),
        {RecordText::column(server.order_no), RecordText::column(server.order_time)});
}

std::optional<OfflineOrder> DBOfflineOrder::fetchLocalData(
    const QString &orderNo, const QString &runiqueid, const QString &restaurantid)
{
    return firstOrderWhere(
        QStringLiteral("order_no = ? AND runiqueid = ? AND restaurantid = ?"), {orderNo, runiqueid, restaurantid});
}

int DBOfflineOrder::getPrintCnt(const QString &id)
{
    bool ok = false;
    const int count = CatalogSql::scalar(sqlOf(QStringLiteral("SELECT receipt_cnt FROM %1 WHERE id = ?")), {id})
                          .toString()
                          .trimmed()
                          .toInt(&ok);
    return ok ? count : 0;
}

std::optional<QVariantMap> DBOfflineOrder::getLastOrder(const QString &userId)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT start_time, order_no FROM %1 WHERE user_id = ? AND restaurantid = ? "
                             "AND runiqueid = ? ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(TABLE)));
    q.addBindValue(userId);
    q.addBindValue(outletId());
    q.addBindValue(outletUniqueId());
    if (!q.exec() || !q.next())
        return std::nullopt;
    return QVariantMap {{QStringLiteral("last_order_time"), q.value(0).toString()},
        {QStringLiteral("last_order_no"), q.value(1).toString()}};
}

QString DBOfflineOrder::getLastSitting(const QString &prefix)
{
    // instr() instead of LIKE: a prefix holding "%" or "_" must match literally.
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT extra2, start_time FROM %1 WHERE instr(extra2, ?) = 1 ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(TABLE)));
    q.addBindValue(prefix);
    if (!q.exec() || !q.next())
        return QString();
    const QDateTime started = QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!started.isValid() || started.date() != Platform::clock().now().date())
        return QString();
    return q.value(0).toString();
}

int DBOfflineOrder::finishorder(const OfflineOrder &order, const QString &id)
{
    return writeOrderColumns(paymentColumns(order, true), id);
}

int DBOfflineOrder::updateFCorder(const OfflineOrder &order, const QString &id)
{
    return writeOrderColumns(paymentColumns(order, false), id);
}

int DBOfflineOrder::finishFCOrder(const QString &id)
{
    return writeOrderColumns({{"order_status", STATUS_FINISHED}, {"send_status", DBOrder::SEND_YES}}, id);
}

int DBOfflineOrder::updateDiscount(const QString &id, const QString &orderDiscount, const QString &offerIds,
    const QString &offerNames, const QString &billDiscountAmt, const QString &serviceCharge, const OptText &custPhone)
{
    OrderColumns c {{"order_discount", orderDiscount}, {"offerid", offerIds}, {"offername", offerNames},
        {"billdiscountamt", billDiscountAmt}, {"service_charge", serviceCharge}};
    if (custPhone)
        c.append({"cust_phone", *custPhone});
    return writeOrderColumns(c, id);
}

int DBOfflineOrder::removeServiceCharge(const QString &id)
{
    return writeOrderColumns({{"service_charge", QString()}}, id);
}

bool DBOfflineOrder::updatePhonePe(const QString &id, const std::optional<Json> &transPojo)
{
    // Kept: every handheld line clears it.
    return writeOrderColumns({{"trans_json", transPojo ? JsonText::dump(*transPojo) : QString()}}, id, true) >= 0;
}

bool DBOfflineOrder::updateReceiptCnt(const QString &count, const QString &id)
{
    return writeOrderColumns({{"receipt_cnt", count}}, id) >= 0;
}

bool DBOfflineOrder::updatePT(const QString &payMode, const QString &id)
{
    return writeOrderColumns({{"pay_mode", payMode}}, id) >= 0;
}

int DBOfflineOrder::updatePart(const QString &partAmt, const QString &orderNo)
{
    return writeOrders(
        QStringLiteral(
            "UPDATE %1 SET part_flag = ?, part_amt = ? WHERE order_no = ? AND restaurantid = ? AND runiqueid = ?"),
        {QStringLiteral("no"), partAmt, orderNo, outletId(), outletUniqueId()});
}

bool DBOfflineOrder::cancelorder(const QString &id)
{
    // One transaction: a cancelled order never keeps live lines, and a failed step undoes the others.
    DbTransaction tx;
    bool counted = false;
    const int lines = DBOfflineOrderDetail::getCount(id, &counted);
    if (!counted)
        return false;
    if (lines > 0) {
        if (writeOrderColumns({{"order_status", STATUS_CANCELLED}}, id) < 0
            || !DBOfflineOrderDetail::cancelOrderItem(id))
            return false;
    } else if (writeOrders(QStringLiteral("DELETE FROM %1 WHERE id = ?"), {id}) < 0) {
        return false;
    }
    return tx.commit();
}

bool DBOfflineOrder::addMerged(const QString &selectedTableIds, const QString &mainTableId, const QString &keptOrderId,
    const QString &mergedOrderIds)
{
    // The kept order can never be among those deleted: its lines would go with it.
    QStringList merged = CatalogSql::splitIds(mergedOrderIds);
    merged.removeAll(keptOrderId);
    DbTransaction tx;
    if (!DBTable::mergeInto(CatalogSql::splitIds(selectedTableIds), mainTableId))
        return false;
    // Without the kept order the moved lines would belong to no order.
    if (writeOrderColumns({{"is_merged", QStringLiteral("yes")}}, keptOrderId) != 1)
        return false;
    if (!merged.isEmpty()) {
        if (!DBOfflineOrderDetail::moveLines(merged, keptOrderId))
            return false;
        const QString remove = QStringLiteral("DELETE FROM %1 WHERE id IN (") + CatalogSql::placeholders(merged.size())
            + QStringLiteral(")");
        if (writeOrders(remove, CatalogSql::values(merged)) < 0)
            return false;
    }
    return tx.commit();
}

bool DBOfflineOrder::updateTableId(const QString &id, const QString &tableId)
{
    return writeOrderColumns({{"table_id", tableId}}, id) == 1;
}

QList<OfflineOrder> DBOfflineOrder::getOrders(int page, bool *failed)
{
    QList<OfflineOrder> orders;
    if (page < 1)
        return orders;
    // The names come as sub-selects, so the page stays one statement and one row per order.
    const QString sql = QStringLiteral("SELECT o.*, %2 AS listed_table_name, %3 AS listed_pay_name FROM %1 o "
                                       "WHERE o.order_status IN (?, ?) ORDER BY o.id DESC LIMIT ? OFFSET ?")
                            .arg(QLatin1String(TABLE), DBTable::tableNameSelect(QStringLiteral("o.table_id")),
                                DBPaymentType::nameSelect(QStringLiteral("o.pay_mode")));
    const QList<CatalogSql::Row> rows = CatalogSql::selectRows(
        sql, {STATUS_FINISHED, STATUS_CANCELLED, PAGE_SIZE, qint64(page - 1) * PAGE_SIZE}, false, failed);
    orders.reserve(rows.size());
    for (const CatalogSql::Row &row : rows) {
        OfflineOrder o = OfflineOrder::fromRow(row);
        o.tblnm = o.table_id == u"0" ? QString() : row.value(u"listed_table_name").toString();
        if (JsonText::filled(o.pay_mode))
            o.paymentTypeName = row.value(u"listed_pay_name").toString();
        orders.append(std::move(o));
    }
    return orders;
}

int DBOfflineOrder::getPendingcount()
{
    // "IS NOT 'yes'" as three ranges: the status index answers those without reading every
    // sent row, which only grow in number.
    return countOf(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE send_status IS NULL OR send_status < ? OR send_status > ?"),
        {DBOrder::SEND_YES, DBOrder::SEND_YES});
}

int DBOfflineOrder::getStuckCount()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE send_status IN (?, ?)"),
        {DBOrder::SEND_REFUSED, DBOrder::SEND_ERROR});
}

int DBOfflineOrder::getFailcount()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE send_status = ?"), {DBOrder::SEND_QUEUE});
}

QList<QVariantMap> DBOfflineOrder::getPending(bool *failed)
{
    return CatalogSql::select(
        sqlOf(QStringLiteral("SELECT * FROM %1 WHERE send_status = ? AND order_status IN (?, ?) ORDER BY id")),
        {DBOrder::SEND_NO, STATUS_FINISHED, STATUS_CANCELLED}, false, failed);
}

int DBOfflineOrder::getPendingFinish()
{
    return CatalogSql::scalar(freeTableSql("SELECT COUNT(*)"), freeTableValues()).toInt();
}

QStringList DBOfflineOrder::getActiveOrders()
{
    QStringList ids;
    for (const QVariantMap &row : CatalogSql::select(freeTableSql("SELECT t.table_id"), freeTableValues()))
        ids << QString::number(row.value(QStringLiteral("table_id")).toString().toLongLong());
    return ids;
}

int DBOfflineOrder::getCount()
{
    return CatalogSql::count(TABLE);
}

bool DBOfflineOrder::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

bool DBOfflineOrder::claim(const QString &id, const QStringList &from)
{
    return ROWS.claim(id, from);
}

bool DBOfflineOrder::setSendStatus(const QString &id, const QString &status)
{
    return ROWS.setStatus(id, status);
}

bool DBOfflineOrder::updateStatusqueue(const QString &id)
{
    return setSendStatus(id, DBOrder::SEND_QUEUE);
}

bool DBOfflineOrder::updateStatusfail(const QString &id)
{
    return setSendStatus(id, DBOrder::SEND_NO);
}

bool DBOfflineOrder::updateSendStatus(const QString &id)
{
    return setSendStatus(id, DBOrder::SEND_YES);
}

void DBOfflineOrder::updatestatustoallfail(const QStringList &inFlight)
{
    ROWS.resetQueued(inFlight);
}

namespace {

struct SendOrderColumn {
    OptText SendOrderPojo::*member;
    const char *column;
};

// The header fields both outgoing forms take as stored.
constexpr SendOrderColumn kTableOrderHeader[] = {
    {&SendOrderPojo::cash, "cash"},
    {&SendOrderPojo::custAddress, "cust_address"},
    {&SendOrderPojo::custEmail, "cust_email"},
    {&SendOrderPojo::custName, "cust_name"},
    {&SendOrderPojo::custPhone, "cust_phone"},
    {&SendOrderPojo::custBirthDate, "cust_birthdate"},
    {&SendOrderPojo::discount, "order_discount"},
    {&SendOrderPojo::grandTotal, "grand_total"},
    {&SendOrderPojo::orderComment, "order_comment"},
    {&SendOrderPojo::orderNo, "order_no"},
    {&SendOrderPojo::orderTime, "start_time"},
    {&SendOrderPojo::payMode, "pay_mode"},
    {&SendOrderPojo::returnCash, "return_cash"},
    {&SendOrderPojo::tableId, "table_id"},
    {&SendOrderPojo::token, "token_number"},
    {&SendOrderPojo::userId, "user_id"},
    {&SendOrderPojo::totalAmt, "total_amt"},
    {&SendOrderPojo::orderStatus, "order_status"},
    {&SendOrderPojo::noOfPeople, "no_people"},
    {&SendOrderPojo::custTaxId, "extra1"},
    {&SendOrderPojo::offerId, "offerid"},
    {&SendOrderPojo::offerName, "offername"},
    {&SendOrderPojo::billAmtDiscount, "billdiscountamt"},
    {&SendOrderPojo::isSplit, "is_split"},
    {&SendOrderPojo::roundingJson, "rounding_json"},
    {&SendOrderPojo::redeemPoints, "redeem_points"},
    {&SendOrderPojo::txnId, "trans_id"},
    {&SendOrderPojo::sitting, "extra2"},
    {&SendOrderPojo::tip, "tip"},
    {&SendOrderPojo::serviceCharge, "service_charge"},
    {&SendOrderPojo::partPaymentAmt, "part_amt"},
    {&SendOrderPojo::partPaymentFlag, "part_flag"},
    {&SendOrderPojo::extraCharges, "extra_charges"},
};

// What only the full record carries; unset stays unset.
constexpr SendOrderColumn kTableOrderSendOnly[] = {
    {&SendOrderPojo::endTime, "end_time"},
    {&SendOrderPojo::orderTimestamp, "order_timestamp"},
    {&SendOrderPojo::restaurantId, "restaurantid"},
    {&SendOrderPojo::restUniqueId, "runiqueid"},
    {&SendOrderPojo::driverId, "cashier_id"},
    {&SendOrderPojo::customerMembershipId, "cardmembershipid"},
    {&SendOrderPojo::reeloRedemption, "reelo_data"},
};

// None when no row matches, or (with *error) when the table could not be read.
std::optional<QVariantMap> tableOrderRow(const QString &where, const QVariantList &values, QString *error)
{
    bool failed = false;
    const QList<QVariantMap> rows
        = CatalogSql::select(sqlOf(QStringLiteral("SELECT * FROM %1 WHERE ")) + where, values, true, &failed);
    if (failed && error)
        *error = QStringLiteral("the table orders could not be read");
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// The header of both forms; false (with *error) when a stored list cannot be read.
bool tableOrderHeader(const QVariantMap &row, SendOrderPojo &p, QString *error)
{
    p.orderId = row.value(QStringLiteral("id")).toString();
    for (const SendOrderColumn &c : kTableOrderHeader)
        p.*c.member = RecordText::fromColumn(row, c.column);
    p.payModeTxt = JsonText::filled(p.payMode) ? DBPaymentType::getName1(*p.payMode) : QString();
    p.customerCustomFields
        = RecordText::listColumn<FieldPojo>(RecordText::fromColumn(row, "cust_custom"), FieldPojo::fromJson, error);
    if (!p.customerCustomFields)
        return false;
    p.taxes = RecordText::listColumn<Tax>(RecordText::fromColumn(row, "tax"), Tax::fromJson, error);
    if (!p.taxes)
        return false;
    // Split rows count only for a split bill, whatever the column still holds.
    p.splitData = p.isSplit == QStringLiteral("yes")
        ? RecordText::listColumn<SplitPojo>(RecordText::fromColumn(row, "splitdata"), SplitPojo::fromJson, error)
        : QList<SplitPojo>();
    if (!p.splitData)
        return false;
    p.totalSplit = QString::number(p.splitData->size());
    return true;
}

} // namespace

std::optional<SendOrderPojo> DBOfflineOrder::getSendData(const QString &orderId, bool chkStatus, QString *error)
{
    // The row, the names and the lines from one state of the tables.
    DbTransaction tx;
    const QString closed = QStringLiteral("order_status IN (?, ?)");
    std::optional<QVariantMap> row;
    if (orderId.isNull())
        row = tableOrderRow(QStringLiteral("send_status = ? AND ") + closed + QStringLiteral(" ORDER BY id LIMIT 1"),
            {DBOrder::SEND_NO, STATUS_FINISHED, STATUS_CANCELLED}, error);
    else if (chkStatus)
        row = tableOrderRow(
            QStringLiteral("id = ? AND ") + closed, {orderId, STATUS_FINISHED, STATUS_CANCELLED}, error);
    else
        row = tableOrderRow(QStringLiteral("id = ?"), {orderId}, error);
    if (!row)
        return std::nullopt;

    SendOrderPojo p;
    if (!tableOrderHeader(*row, p, error))
        return std::nullopt;
    for (const SendOrderColumn &c : kTableOrderSendOnly)
        p.*c.member = RecordText::fromColumn(*row, c.column);
    p.orderType = QStringLiteral("dinein");
    if (filledText(RecordText::fromColumn(*row, "brand_id")))
        p.brandId = RecordText::fromColumn(*row, "brand_id");
    p.tableName = p.tableId == QStringLiteral("0") ? QString() : DBTable::getTableName1(p.tableId.value_or(QString()));
    const std::optional<QList<Order>> lines = DBOfflineOrderDetail::getOrderDetailByOrderId1(*p.orderId, error);
    if (!lines)
        return std::nullopt;
    p.order = *lines;

    for (OptText *f : {&p.cash, &p.custAddress, &p.custEmail, &p.custName, &p.custPhone, &p.discount, &p.payMode})
        if (!*f)
            *f = QString();
    if (!p.grandTotal)
        p.grandTotal = QStringLiteral("0");
    tx.commit();
    return p;
}

std::optional<SendOrderPojo> DBOfflineOrder::getOrderById(const QString &orderId, QString *error)
{
    DbTransaction tx;
    const std::optional<QVariantMap> row = tableOrderRow(QStringLiteral("id = ?"), {orderId}, error);
    if (!row)
        return std::nullopt;
    SendOrderPojo p;
    if (!tableOrderHeader(*row, p, error))
        return std::nullopt;
    if (!p.grandTotal)
        p.grandTotal = QStringLiteral("");
    tx.commit();
    return p;
}
