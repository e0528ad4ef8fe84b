#include "orders/DBOfflineOrder.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/RecordText.h"
#include "checkout/DBPaymentType.h"
#include "core/DbTransaction.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "customers/FieldPojo.h"
#include "dinein/DBTable.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QSqlQuery>

std::optional<QVariantMap> DBOfflineOrder::getLastOrder(const QString &userId)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT start_time, order_no FROM %1 WHERE user_id = ? AND restaurantid = ? "
                             "AND runiqueid = ? ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(TABLE)));
    q.addBindValue(userId);
    q.addBindValue(KeyConst::retriveString(QStringLiteral("rest_id")));
    q.addBindValue(KeyConst::retriveString(QStringLiteral("rest_uniq_id")));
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

namespace {

QString sqlOf(const QString &text)
{
    return text.arg(QLatin1String(DBOfflineOrder::TABLE));
}

int countOf(const QString &text, const QVariantList &values)
{
    const QList<QVariantMap> rows = CatalogSql::select(sqlOf(text), values);
    return rows.isEmpty() ? 0 : rows.first().first().toInt();
}

bool filledText(const OptText &t)
{
    return t && !t->isEmpty() && *t != QLatin1String("null");
}

QString nameOf(const char *table, const char *nameColumn, const char *keyColumn, const QString &id)
{
    const QList<QVariantMap> rows
        = CatalogSql::select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                 .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(keyColumn)),
            {id});
    return rows.isEmpty() ? QString() : rows.first().first().toString();
}

} // namespace

int DBOfflineOrder::getPendingcount()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE send_status IS NOT 'yes'"), {});
}

int DBOfflineOrder::getFailcount()
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE send_status = ?"), {DBOrder::SEND_QUEUE});
}

QList<QVariantMap> DBOfflineOrder::getPending()
{
    return CatalogSql::select(
        sqlOf(QStringLiteral("SELECT * FROM %1 WHERE send_status = ? AND order_status IN ('3', '4') ORDER BY id")),
        {DBOrder::SEND_NO});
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

std::optional<SendOrderPojo> DBOfflineOrder::getSendData(const QString &orderId, bool chkStatus, QString *error)
{
    DbTransaction tx;
    QString where;
    QVariantList values;
    if (orderId.isNull()) {
        where = QStringLiteral("send_status = ? AND order_status IN ('3', '4') ORDER BY id LIMIT 1");
        values << DBOrder::SEND_NO;
    } else {
        where = QStringLiteral("id = ?") + (chkStatus ? QStringLiteral(" AND order_status IN ('3', '4')") : QString());
        values << orderId;
    }
    const QList<QVariantMap> rows
        = CatalogSql::select(sqlOf(QStringLiteral("SELECT * FROM %1 WHERE ")) + where, values);
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantMap &row = rows.first();

    SendOrderPojo p;
    p.orderId = row.value(QStringLiteral("id")).toString();
    p.cash = RecordText::fromColumn(row, "cash");
    p.custAddress = RecordText::fromColumn(row, "cust_address");
    p.custEmail = RecordText::fromColumn(row, "cust_email");
    p.custName = RecordText::fromColumn(row, "cust_name");
    p.custPhone = RecordText::fromColumn(row, "cust_phone");
    p.custBirthDate = RecordText::fromColumn(row, "cust_birthdate");
    p.customerCustomFields
        = RecordText::listColumn<FieldPojo>(RecordText::fromColumn(row, "cust_custom"), FieldPojo::fromJson, error);
    if (!p.customerCustomFields)
        return std::nullopt;
    p.discount = RecordText::fromColumn(row, "order_discount");
    p.grandTotal = RecordText::fromColumn(row, "grand_total");
    p.orderComment = RecordText::fromColumn(row, "order_comment");
    p.orderNo = RecordText::fromColumn(row, "order_no");
    p.orderTime = RecordText::fromColumn(row, "start_time");
    p.endTime = RecordText::fromColumn(row, "end_time");
    p.orderTimestamp = RecordText::fromColumn(row, "order_timestamp");
    p.orderType = QStringLiteral("dinein");
    p.payMode = RecordText::fromColumn(row, "pay_mode");
    p.payModeTxt = p.payMode && !p.payMode->isEmpty()
        ? nameOf(DBPaymentType::TABLE, "type", "payment_type_id", *p.payMode)
        : QString();
    p.restaurantId = RecordText::fromColumn(row, "restaurantid");
    p.restUniqueId = RecordText::fromColumn(row, "runiqueid");
    if (filledText(RecordText::fromColumn(row, "brand_id")))
        p.brandId = RecordText::fromColumn(row, "brand_id");
    p.returnCash = RecordText::fromColumn(row, "return_cash");
    p.tableId = RecordText::fromColumn(row, "table_id");
    p.tableName = p.tableId == QStringLiteral("0") || !p.tableId
        ? QString()
        : nameOf(DBTable::TABLE, "table_name", "id", *p.tableId);
    p.token = RecordText::fromColumn(row, "token_number");
    p.userId = RecordText::fromColumn(row, "user_id");
    p.driverId = RecordText::fromColumn(row, "cashier_id");
    p.totalAmt = RecordText::fromColumn(row, "total_amt");
    p.orderStatus = RecordText::fromColumn(row, "order_status");
    p.noOfPeople = RecordText::fromColumn(row, "no_people");
    p.custTaxId = RecordText::fromColumn(row, "extra1");
    p.offerId = RecordText::fromColumn(row, "offerid");
    p.offerName = RecordText::fromColumn(row, "offername");
    p.billAmtDiscount = RecordText::fromColumn(row, "billdiscountamt");
    p.taxes = RecordText::listColumn<Tax>(RecordText::fromColumn(row, "tax"), Tax::fromJson, error);
    if (!p.taxes)
        return std::nullopt;
    p.isSplit = RecordText::fromColumn(row, "is_split");
    p.splitData = p.isSplit == QStringLiteral("yes")
        ? RecordText::listColumn<SplitPojo>(RecordText::fromColumn(row, "splitdata"), SplitPojo::fromJson, error)
        : QList<SplitPojo>();
    if (!p.splitData)
        return std::nullopt;
    p.totalSplit = QString::number(p.splitData->size());
    p.roundingJson = RecordText::fromColumn(row, "rounding_json");
    p.redeemPoints = RecordText::fromColumn(row, "redeem_points");
    p.txnId = RecordText::fromColumn(row, "trans_id");
    p.sitting = RecordText::fromColumn(row, "extra2");
    p.tip = RecordText::fromColumn(row, "tip");
    p.serviceCharge = RecordText::fromColumn(row, "service_charge");
    p.customerMembershipId = RecordText::fromColumn(row, "cardmembershipid");
    p.partPaymentAmt = RecordText::fromColumn(row, "part_amt");
    p.partPaymentFlag = RecordText::fromColumn(row, "part_flag");
    p.extraCharges = RecordText::fromColumn(row, "extra_charges");
    p.reeloRedemption = RecordText::fromColumn(row, "reelo_data");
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
