#include "kitchen/DBMultiKitchenOrderDetail.h"

#include "catalog/CatalogSql.h"
#include "catalog/RecordText.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

#include <QStringList>
#include <string>
#include <vector>

namespace {

// A statement on the line table: "%1" is the table.
QString kdsLineSql(const char *text)
{
    return QString::fromLatin1(text).arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE));
}

bool kdsLineWrite(const char *sql, const QVariantList &values)
{
    return CatalogSql::execute(kdsLineSql(sql), values) >= 0;
}

const QStringList &kdsLineColumnNames()
{
    static const QStringList names = DbSchema::columns(DbSchema::MultiKitchenOrderDetail);
    return names;
}

// The same names as JSON keys, made once for every line listed.
const std::vector<std::string> &kdsLineKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const QString &name : kdsLineColumnNames())
            out.push_back(JsonText::toStd(name));
        return out;
    }();
    return keys;
}

std::optional<QList<Json>> kdsLines(const QString &where, const QVariantList &values)
{
    QList<Json> out;
    const QString sql
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY id")
              .arg(DBMultiKitchenOrderDetail::lineColumns(), QLatin1String(DBMultiKitchenOrderDetail::TABLE), where);
    const bool read = CatalogSql::eachRow(
        sql, values, [&out](const QSqlQuery &q) { out.append(DBMultiKitchenOrderDetail::lineRow(q, 0)); });
    if (!read)
        return std::nullopt;
    return out;
}

} // namespace

QString DBMultiKitchenOrderDetail::storedAt(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 DBMultiKitchenOrderDetail::addOrderDetail(const OrderDetailPojo &line, const QString &orderRowId)
{
    Json row = line.toMap(orderRowId);
    row["created_at"] = JsonText::toStd(storedAt(Platform::clock().now()));
    return CatalogSql::insertRow(DbSchema::MultiKitchenOrderDetail, row);
}

bool DBMultiKitchenOrderDetail::updateOrderDetail(const OrderDetailPojo &line)
{
    if (!JsonText::filled(line.orderdetailid))
        return true;
    return kdsLineWrite("UPDATE %1 SET qty = ?, prenm = ?, status = ? WHERE detail_id = ?",
        {RecordText::column(line.quantity), RecordText::column(line.pref), STATUS_NEW, *line.orderdetailid});
}

bool DBMultiKitchenOrderDetail::deleteById(const QString &detailIds)
{
    const QStringList ids = CatalogSql::splitIds(detailIds);
    if (ids.isEmpty())
        return true;
    const QString sql = kdsLineSql("DELETE FROM %1 WHERE detail_id IN (%2)").arg(CatalogSql::placeholders(ids.size()));
    return CatalogSql::execute(sql, CatalogSql::values(ids)) >= 0;
}

bool DBMultiKitchenOrderDetail::serverItem(const QString &lineId)
{
    return updateItemStatus(lineId, STATUS_SERVED);
}

bool DBMultiKitchenOrderDetail::updateItemStatus(const QString &lineId, const QString &status)
{
    return kdsLineWrite("UPDATE %1 SET status = ? WHERE id = ?", {status, lineId});
}

bool DBMultiKitchenOrderDetail::updateDetailStatus(const QString &detailId, const QString &status)
{
    return kdsLineWrite("UPDATE %1 SET status = ? WHERE detail_id = ?", {status, detailId});
}

int DBMultiKitchenOrderDetail::notServerItemCnt(const QString &orderRowId)
{
    const QVariant n = CatalogSql::scalar(
        kdsLineSql("SELECT COUNT(*) FROM %1 WHERE order_id = ? AND status IS NOT ?"), {orderRowId, STATUS_SERVED});
    return n.isValid() ? n.toInt() : -1;
}

std::optional<QList<Json>> DBMultiKitchenOrderDetail::getDetails(const QString &orderRowId, const QString &status)
{
    return kdsLines(QStringLiteral("order_id = ? AND status = ?"), {orderRowId, status});
}

std::optional<QList<Json>> DBMultiKitchenOrderDetail::getAllPending(const QString &orderRowId)
{
    return kdsLines(QStringLiteral("order_id = ? AND status IN (?, ?)"), {orderRowId, STATUS_NEW, STATUS_PREPARING});
}

QString DBMultiKitchenOrderDetail::lineColumns(const QString &alias)
{
    if (alias.isEmpty())
        return kdsLineColumnNames().join(QStringLiteral(", "));
    QStringList out;
    for (const QString &c : kdsLineColumnNames())
        out << alias + u'.' + c;
    return out.join(QStringLiteral(", "));
}

Json DBMultiKitchenOrderDetail::lineRow(const QSqlQuery &q, int first)
{
    const std::vector<std::string> &keys = kdsLineKeys();
    Json line = JsonText::object(keys.size());
    // The first column is the row id.
    line[keys[0]] = q.value(first).toLongLong();
    for (size_t i = 1; i < keys.size(); ++i) {
        const QVariant v = q.value(first + int(i));
        line[keys[i]] = v.isNull() ? Json() : Json(JsonText::toStd(v.toString()));
    }
    return line;
}
