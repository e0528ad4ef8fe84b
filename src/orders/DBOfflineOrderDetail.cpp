#include "orders/DBOfflineOrderDetail.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPreference.h"
#include "catalog/RecordText.h"
#include "core/AppConst.h"
#include "core/DbTransaction.h"
#include "core/PrintFormat.h"
#include "orders/DBOfflineOrder.h"

#include <QDebug>
#include <QSet>

namespace {

// A statement on the line table: "%1" is the table.
QString lineSql(const char *text)
{
    return QString::fromLatin1(text).arg(QLatin1String(DBOfflineOrderDetail::TABLE));
}

// A write that names one line: true when that line was written.
bool writeOneLine(const char *sql, const QVariantList &values)
{
    return CatalogSql::execute(lineSql(sql), values) == 1;
}

int lineCount(const char *sql, const QVariantList &values)
{
    return CatalogSql::scalar(lineSql(sql), values).toInt();
}

bool lineError(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QString orEmpty(const OptText &t, const QString &fallback = QString())
{
    return t ? *t : fallback;
}

QString lineFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// A stored JSON list; empty text or NULL is an empty list.
std::optional<Json> storedList(const OptText &text, QString *error)
{
    if (!text || text->isEmpty())
        return Json::array();
    std::optional<Json> parsed = JsonText::parse(*text);
    if (!parsed || !parsed->is_array()) {
        if (error)
            *error = QStringLiteral("stored line list is not a JSON list");
        return std::nullopt;
    }
    return parsed;
}

// A line's offer: the offer object, or a bare offer id (a JSON number or string). Text that does
// not decode counts as no offer; it is logged, as nothing else would show it.
std::optional<Json> lineOffer(const OptText &text, const QVariant &lineId)
{
    if (!JsonText::filled(text))
        return std::nullopt;
    std::optional<Json> offer = JsonText::parse(*text);
    if (offer && (offer->is_object() || offer->is_string() || offer->is_number()))
        return offer;
    qWarning().noquote() << "table-order line" << lineId.toString() << "has an offer that does not decode:" << *text;
    return std::nullopt;
}

// The offer id of a line: the offer's "id", or the bare id; "" without one.
QString lineOfferId(const OptText &text, const QVariant &lineId)
{
    const std::optional<Json> offer = lineOffer(text, lineId);
    if (!offer)
        return QString();
    if (offer->is_object())
        return JsonText::get(*offer, "id", QString(), /*nullAsMissing=*/true);
    return JsonText::text(*offer);
}

qint64 insertLine(const DishOrderPojo &line, const QString &orderId, const OptText &addTime, QString *error)
{
    std::optional<Json> row = line.toMap(orderId, error);
    if (!row)
        return -1;
    if (addTime)
        (*row)["add_time"] = JsonText::toStd(*addTime);
    const qint64 id = CatalogSql::insertRow(DbSchema::OfflineOrderDetail, *row);
    if (id < 0)
        lineError(error, QStringLiteral("the line could not be stored"));
    return id;
}

} // namespace

qint64 DBOfflineOrderDetail::addOrderDetail(const DishOrderPojo &line, const QString &orderId, QString *error)
{
    return insertLine(line, orderId, std::nullopt, error);
}

qint64 DBOfflineOrderDetail::checkOrderItem(const QString &orderId, const DishOrderPojo &line, QString *error)
{
    return checkOrderItems(orderId, {line}, error).constLast();
}

QList<qint64> DBOfflineOrderDetail::checkOrderItems(
    const QString &orderId, const QList<DishOrderPojo> &lines, QString *error)
{
    QList<qint64> results;
    results.reserve(lines.size());
    DbTransaction tx;
    // A line is known again by its dish and the handheld's time; a dish or time of no text
    // matches nothing, as in SQL.
    QSet<std::pair<QString, QString>> stored;
    bool read = false;
    const auto key = [](const QVariant &dish, const QVariant &time) -> std::optional<std::pair<QString, QString>> {
        if (dish.isNull() || time.isNull())
            return std::nullopt;
        return std::pair(dish.toString(), time.toString());
    };
    for (const DishOrderPojo &line : lines) {
        if (!JsonText::filled(line.oi_time)) {
            lineError(error, QStringLiteral("the line has no oi_time"));
            results << NO_OI_TIME;
            return results;
        }
        if (!read) {
            bool failed = false;
            const QList<QVariantMap> rows = CatalogSql::select(
                lineSql("SELECT dish_id, add_time FROM %1 WHERE order_id = ?"), {orderId}, true, &failed);
            if (failed) {
                lineError(error, QStringLiteral("the order's lines could not be read"));
                results << NOT_STORED;
                return results;
            }
            for (const QVariantMap &row : rows)
                if (const auto k = key(row.value(QStringLiteral("dish_id")), row.value(QStringLiteral("add_time"))))
                    stored.insert(*k);
            read = true;
        }
        const auto k = key(RecordText::column(line.dishid), *line.oi_time);
        if (k && stored.contains(*k)) {
            results << ALREADY_STORED;
            continue;
        }
        // The handheld's time is kept, so that the same line sent again is known.
        const qint64 id = insertLine(line, orderId, line.oi_time, error);
        if (id < 0) {
            results << NOT_STORED;
            return results;
        }
        if (k)
            stored.insert(*k);
        results << id;
    }
    if (!tx.commit() && !results.isEmpty())
        results.last() = NOT_STORED;
    return results;
}

bool DBOfflineOrderDetail::updateOrderDetail(const DishOrderPojo &line, QString *error)
{
    const std::optional<Json> columns = line.toUpdateMap(error);
    if (!columns)
        return false;
    if (!JsonText::filled(line.orderdetailid))
        return lineError(error, QStringLiteral("the line is not stored"));
    QStringList sets;
    QVariantList values;
    for (auto it = columns->begin(); it != columns->end(); ++it) {
        sets << JsonText::fromStd(it.key()) + QStringLiteral(" = ?");
        values << JsonText::toVariant(it.value());
    }
    values << *line.orderdetailid;
    const QString sql
        = QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(QLatin1String(TABLE), sets.join(QStringLiteral(", ")));
    if (CatalogSql::execute(sql, values) != 1)
        return lineError(error, QStringLiteral("the line could not be written"));
    return true;
}

bool DBOfflineOrderDetail::updateTax(
    const QString &taxJson, const QString &lineId, const std::optional<QString> &disAmount)
{
    if (!disAmount)
        return writeOneLine("UPDATE %1 SET taxdata = ? WHERE id = ?", {taxJson, lineId});
    return writeOneLine("UPDATE %1 SET taxdata = ?, disamount = ? WHERE id = ?", {taxJson, *disAmount, lineId});
}

bool DBOfflineOrderDetail::updateDiscountOffer(const DishOrderPojo &line)
{
    const QString lineId = orEmpty(line.orderdetailid);
    const Json values {{"disamount", JsonText::of(line.tot_disc)}, {"offer", JsonText::of(line.offer)}};
    AppConst::printLogString(lineId + QStringLiteral("-update:") + JsonText::dump(values));
    return writeOneLine("UPDATE %1 SET disamount = ?, offer = ? WHERE id = ?",
        {RecordText::column(line.tot_disc), RecordText::column(line.offer), lineId});
}

bool DBOfflineOrderDetail::updateItemStatus(const QString &status, const QString &lineId)
{
    return writeOneLine("UPDATE %1 SET status = ? WHERE id = ?", {status, lineId});
}

bool DBOfflineOrderDetail::updateOrderItemStatus(const QString &status, const QString &lineIds)
{
    const QStringList ids = CatalogSql::splitIds(lineIds);
    if (ids.isEmpty())
        return true;
    const QString sql = lineSql("UPDATE %1 SET status = ? WHERE id IN (%2)").arg(CatalogSql::placeholders(ids.size()));
    return CatalogSql::execute(sql, QVariantList {status} + CatalogSql::values(ids)) >= 0;
}

bool DBOfflineOrderDetail::cancelItem(const QString &lineId)
{
    return updateItemStatus(STATUS_CANCELLED, lineId);
}

bool DBOfflineOrderDetail::cancelOrderItem(const QString &orderId)
{
    return CatalogSql::execute(lineSql("UPDATE %1 SET status = ? WHERE order_id = ?"), {STATUS_CANCELLED, orderId})
        >= 0;
}

bool DBOfflineOrderDetail::changeOrderId(const QString &lineId, const QString &orderId)
{
    return writeOneLine("UPDATE %1 SET order_id = ? WHERE id = ?", {orderId, lineId});
}

QString DBOfflineOrderDetail::orderIdOf(const QString &lineId)
{
    const QVariant id = CatalogSql::scalar(lineSql("SELECT order_id FROM %1 WHERE id = ?"), {lineId});
    return id.isValid() && !id.isNull() ? id.toString() : QString();
}

QStringList DBOfflineOrderDetail::runningLines(const QString &lineIds, const QString &tableId)
{
    const QStringList ids = CatalogSql::splitIds(lineIds);
    if (ids.isEmpty())
        return {};
    const QString sql
        = QStringLiteral("SELECT l.id FROM %1 l JOIN %2 o ON o.id = l.order_id "
                         "WHERE l.id IN (%3) AND o.order_status = ? AND o.table_id = ?")
              .arg(QLatin1String(TABLE), QLatin1String(DBOfflineOrder::TABLE), CatalogSql::placeholders(ids.size()));
    QSet<QString> running;
    for (const QVariantMap &row :
        CatalogSql::select(sql, CatalogSql::values(ids) + QVariantList {DBOfflineOrder::STATUS_RUNNING, tableId}))
        running.insert(row.value(QStringLiteral("id")).toString());
    QStringList out;
    for (const QString &id : ids)
        if (running.contains(id) && !out.contains(id))
            out << id;
    return out;
}

bool DBOfflineOrderDetail::moveLines(const QStringList &fromOrderIds, const QString &toOrderId)
{
    if (fromOrderIds.isEmpty())
        return true;
    const QString sql = lineSql("UPDATE %1 SET order_id = ? WHERE order_id IN (%2)")
                            .arg(CatalogSql::placeholders(fromOrderIds.size()));
    return CatalogSql::execute(sql, QVariantList {toOrderId} + CatalogSql::values(fromOrderIds)) >= 0;
}

bool DBOfflineOrderDetail::serverAll()
{
    return CatalogSql::execute(
               lineSql("UPDATE %1 SET status = ? WHERE status IS NOT ?"), {STATUS_SERVED, STATUS_CANCELLED})
        >= 0;
}

namespace {

// The rows of an order's lines, in line order; open ones only unless every line is asked for.
// Both statements are kept prepared: a table's cart, handheld and upload read them on every open.
QList<CatalogSql::Row> orderLineRows(const QString &orderId, bool withCancelled)
{
    if (withCancelled)
        return CatalogSql::selectRows(lineSql("SELECT * FROM %1 WHERE order_id = ? ORDER BY id"), {orderId}, true);
    return CatalogSql::selectRows(lineSql("SELECT * FROM %1 WHERE order_id = ? AND status IS NOT ? ORDER BY id"),
        {orderId, DBOfflineOrderDetail::STATUS_CANCELLED}, true);
}

// The dish ids of the rows, each once: the catalog is asked once for all of them, not per line.
QStringList orderDishIds(const QList<CatalogSql::Row> &rows)
{
    QStringList ids;
    for (const CatalogSql::Row &row : rows)
        ids << row.value(u"dish_id").toString();
    ids.removeDuplicates();
    return ids;
}

void putCombo(DishOrderPojo &line, const QList<ComboItem> &members)
{
    line.combolist = members;
    line.comboflag = lineFlag(!members.isEmpty());
}

} // namespace

bool DBOfflineOrderDetail::getOrderDetail(const QString &orderId, QString *error)
{
    AppConst::dishorederlist.clear();
    AppConst::selidlist.clear();
    DbTransaction tx;
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, false);
    const QStringList dishes = orderDishIds(rows);
    const QHash<QString, QList<Pre>> options = DBPreference::getPrefs(dishes);
    const QHash<QString, QList<ComboItem>> combos = DBCombo::getcombos(dishes);
    const QHash<QString, QString> categories = DBDishes::getCuisineIds(dishes);
    const QHash<QString, QString> categoryNames = DBCuisine::getCategorynms(categories.values());
    // Lines and dish ids are filled together, so a position names the same line in both.
    QList<DishOrderPojo> lines;
    QList<int> dishIds;
    for (const CatalogSql::Row &row : rows) {
        std::optional<DishOrderPojo> line = DishOrderPojo::fromLocalJson(row, error);
        if (!line)
            return false;
        const QString dishId = orEmpty(line->dishid);
        const QList<Pre> pre = options.value(dishId);
        if (!pre.isEmpty())
            line->pre = pre;
        line->preflag = lineFlag(!pre.isEmpty());
        putCombo(*line, combos.value(dishId));
        line->cusineid = categories.value(dishId);
        if (!line->cusineid->isEmpty())
            line->cusinenm = categoryNames.value(*line->cusineid);
        line->tempQty = line->qty;
        dishIds << dishId.toInt();
        lines << std::move(*line);
    }
    tx.commit();
    AppConst::selidlist = dishIds;
    AppConst::dishorederlist = lines;
    return true;
}

std::optional<QList<DishOrderPojo>> DBOfflineOrderDetail::orderDetail(const QString &orderId, QString *error)
{
    DbTransaction tx;
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, true);
    const QStringList dishes = orderDishIds(rows);
    const QHash<QString, QString> categories = DBDishes::getCuisineIds(dishes);
    const QHash<QString, QList<ComboItem>> combos = DBCombo::getcombos(dishes);
    QList<DishOrderPojo> lines;
    for (const CatalogSql::Row &row : rows) {
        std::optional<DishOrderPojo> line = DishOrderPojo::fromLocalJson(row, error);
        if (!line)
            return std::nullopt;
        const QString dishId = orEmpty(line->dishid);
        if (!categories.contains(dishId))
            continue; // the dish left the catalog
        line->cusineid = categories.value(dishId);
        line->preflag = lineFlag(false);
        if (JsonText::filled(line->prefid)) {
            const QList<Pre> chosen = DBPreference::getModifier(dishId, *line->prefid);
            if (!chosen.isEmpty()) {
                line->pre = chosen;
                line->preflag = lineFlag(true);
            }
        }
        putCombo(*line, combos.value(dishId));
        lines << std::move(*line);
    }
    tx.commit();
    return lines;
}

std::optional<QList<Order>> DBOfflineOrderDetail::getOrderDetailByOrderId1(const QString &orderId, QString *error)
{
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, true);
    // The stored lines keep no category: the catalog's, so the kitchen printers of a category
    // and a reprint find their lines.
    const QHash<QString, QString> categories = DBDishes::getCuisineIds(orderDishIds(rows));
    const QHash<QString, QString> categoryNames = DBCuisine::getCategorynms(categories.values());
    QList<Order> lines;
    for (const CatalogSql::Row &row : rows) {
        Order o;
        o.dishid = RecordText::fromColumn(row, "dish_id");
        o.dishnm = RecordText::fromColumn(row, "dnm");
        const QString category = categories.value(orEmpty(o.dishid));
        if (!category.isEmpty()) {
            o.cusineid = category;
            o.cuisinenm = categoryNames.value(category);
        }
        const OptText changed = RecordText::fromColumn(row, "change_dnm");
        if (changed && !changed->isEmpty())
            o.changeName = changed;
        o.price = RecordText::fromColumn(row, "price");
        o.salePrice = o.price;
        o.pricePerDish = RecordText::fromColumn(row, "priceperdish");
        o.priceWithoutTax = RecordText::fromColumn(row, "price_without_tax");
        o.salePriceWithoutTax = o.priceWithoutTax;
        o.pricePerDishWithoutTax = RecordText::fromColumn(row, "priceper_without_tax");
        o.dishComment = RecordText::fromColumn(row, "dishcmt");
        o.preferencesid = RecordText::fromColumn(row, "prefid");
        o.prenm = RecordText::fromColumn(row, "prenm");
        o.quantity = RecordText::fromColumn(row, "qty");
        o.status = RecordText::fromColumn(row, "status");
        o.unitId = orEmpty(RecordText::fromColumn(row, "unit_id"), QStringLiteral("0"));
        o.weight = orEmpty(RecordText::fromColumn(row, "weight"));
        o.unitSortName = RecordText::fromColumn(row, "sort_nm");
        o.discount = orEmpty(RecordText::fromColumn(row, "disamount"));
        o.offerId = lineOfferId(RecordText::fromColumn(row, "offer"), row.value(u"id"));

        o.preferencesData
            = RecordText::listColumn<VarPojo>(RecordText::fromColumn(row, "var_array"), VarPojo::fromJson, error);
        if (!o.preferencesData)
            return std::nullopt;

        const std::optional<Json> taxdata = storedList(RecordText::fromColumn(row, "taxdata"), error);
        if (!taxdata)
            return std::nullopt;
        o.taxesData = QList<Tax>();
        for (const Json &t : *taxdata) {
            if (!t.is_object())
                continue;
            Tax tax;
            tax.taxId = JsonText::get(t, "id", QString());
            tax.taxName = JsonText::get(t, "txt", QString());
            tax.taxPer = JsonText::get(t, "val", QString());
            tax.taxValue = PrintFormat::setFormat(JsonText::get(t, "tax_value", QString()));
            o.taxesData->append(tax);
        }

        const QString dis = *o.discount;
        if (!dis.isEmpty() && dis != QLatin1String("0")) {
            const double d = dis.toDouble();
            const double price = orEmpty(o.price).toDouble();
            const double priceWt = orEmpty(o.priceWithoutTax).toDouble();
            o.salePrice = PrintFormat::setFormat(QString::number(price - d, 'g', 17));
            const double share = price != 0 ? d * priceWt / price : 0;
            o.salePriceWithoutTax = PrintFormat::setFormat(QString::number(priceWt - share, 'g', 17));
        }
        lines << o;
    }
    return lines;
}

namespace {

// A catalog map with its keys in the given order.
Json keyedAs(const QVariantMap &map, std::initializer_list<const char *> keys)
{
    Json o = Json::object();
    for (const char *key : keys)
        o[key] = JsonText::fromVariant(map.value(QString::fromLatin1(key)));
    return o;
}

} // namespace

QList<Json> DBOfflineOrderDetail::getOrderDetailArray(const QString &orderId)
{
    DbTransaction tx;
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, false);
    const QStringList dishes = orderDishIds(rows);
    const QHash<QString, QString> categories = DBDishes::getCuisineIds(dishes);
    const QHash<QString, QList<QVariantMap>> options = DBPreference::getPrefArrays(dishes);
    const QHash<QString, QList<QVariantMap>> combos = DBCombo::getcomboArrays(dishes);
    QList<Json> lines;
    for (const CatalogSql::Row &row : rows) {
        const QString dishId = row.value(u"dish_id").toString();
        Json m = Json::object();
        const auto put = [&](const char *key, const char *column) {
            m[key] = JsonText::fromVariant(row.value(QLatin1StringView(column)));
        };
        m["cuisine_id"] = JsonText::toStd(categories.value(dishId));
        put("dish_id", "dish_id");
        put("dish_name", "dnm");
        put("description", "description");
        put("price", "price");
        put("priceperdish", "priceperdish");
        put("price_without_tax", "price_without_tax");
        put("priceper_without_tax", "priceper_without_tax");
        put("comment", "dishcmt");
        put("pre_id", "prefid");
        put("pre_nm", "prenm");
        put("pre_array", "var_array");
        m["orderdetail_id"] = JsonText::toStd(row.value(u"id").toString());
        put("status", "status");
        put("discount", "discount");
        put("qty", "qty");
        put("sold_by", "sold_by");
        put("sort_nm", "sort_nm");
        put("weight", "weight");
        put("purchased_unit_id", "purchase_id");
        put("purchased_unit_name", "purchase_nm");
        put("used_unit_id", "use_id");
        put("used_unit_name", "use_nm");
        // Handhelds read the unit id under "unitname" and the name under "unitid".
        put("unitname", "unit_id");
        put("unitid", "unit_nm");
        put("tax_amt", "tax_amt");
        put("tot_tax", "tot_tax");
        put("offer", "offer");
        put("tot_disc", "disamount");
        put("tax", "taxdata");
        put("var_array", "var_array");
        const QList<QVariantMap> pre = options.value(dishId);
        m["pref_flag"] = JsonText::toStd(lineFlag(!pre.isEmpty()));
        if (!pre.isEmpty())
            m["pre"] = JsonText::array(pre, [](const QVariantMap &p) {
                return keyedAs(p, {"pre_id", "pre_nm", "pre_price", "pre_type", "type"});
            });
        const QList<QVariantMap> combo = combos.value(dishId);
        m["combo_list"] = JsonText::array(combo, [](const QVariantMap &c) {
            return keyedAs(c, {"item_id", "item_name", "qty", "dish_id"});
        });
        m["combo_flag"] = JsonText::toStd(lineFlag(!combo.isEmpty()));
        lines << std::move(m);
    }
    tx.commit();
    return lines;
}

QList<QVariantMap> DBOfflineOrderDetail::statusCount(const QString &orderId)
{
    const QStringList order {STATUS_NEW, STATUS_PREPARING, STATUS_PREPARED, STATUS_SERVED};
    const QList<QVariantMap> rows = CatalogSql::select(
        lineSql("SELECT status, COUNT(*) AS cnt FROM %1 WHERE order_id = ? AND status IN (?,?,?,?) GROUP BY status"),
        QVariantList {orderId} + CatalogSql::values(order));
    QList<QVariantMap> counts;
    for (const QString &status : order)
        for (const QVariantMap &row : rows)
            if (row.value(QStringLiteral("status")).toString() == status)
                counts << QVariantMap {{QStringLiteral("cnt"), row.value(QStringLiteral("cnt")).toInt()},
                    {QStringLiteral("status"), status}};
    return counts;
}

QStringList DBOfflineOrderDetail::billedLines(const QString &orderId)
{
    QStringList keys;
    for (const QVariantMap &row :
        CatalogSql::select(lineSql("SELECT id, qty, price FROM %1 WHERE order_id = ? AND status IS NOT ? ORDER BY id"),
            {orderId, STATUS_CANCELLED}))
        keys << row.value(QStringLiteral("id")).toString() + u':' + row.value(QStringLiteral("qty")).toString() + u':'
                + row.value(QStringLiteral("price")).toString();
    return keys;
}

int DBOfflineOrderDetail::getPendingcount(const QString &orderId)
{
    return lineCount("SELECT COUNT(*) FROM %1 WHERE order_id = ? AND status IN (?,?,?)",
        {orderId, STATUS_NEW, STATUS_PREPARING, STATUS_PREPARED});
}

int DBOfflineOrderDetail::getCount(const QString &orderId, bool *ok)
{
    const QVariant count = CatalogSql::scalar(lineSql("SELECT COUNT(*) FROM %1 WHERE order_id = ?"), {orderId});
    if (ok)
        *ok = count.isValid();
    return count.toInt();
}

QStringList DBOfflineOrderDetail::checkBogoList(const DishOrderPojo &line)
{
    QStringList tied;
    if (!JsonText::filled(line.orderdetailid))
        return tied;
    const QString lineId = *line.orderdetailid;
    const QString dishId = orEmpty(line.dishid);
    // Only the lines of the order the given line belongs to: the same dish at another table is
    // another customer's offer.
    const QList<QVariantMap> rows
        = CatalogSql::select(lineSql("SELECT id, offer FROM %1 WHERE order_id = (SELECT order_id FROM %1 WHERE id = ?) "
                                     "AND offer LIKE ? AND status IS NOT ? AND id <> ? ORDER BY id"),
            {lineId, QStringLiteral("%bogo%"), STATUS_CANCELLED, lineId});
    for (const QVariantMap &row : rows) {
        const QVariant id = row.value(QStringLiteral("id"));
        const std::optional<Json> offer = lineOffer(RecordText::fromColumn(row, "offer"), id);
        if (!offer || !offer->is_object() || JsonText::get(*offer, "discount_type", QString()) != QLatin1String("bogo"))
            continue;
        const QString referred = JsonText::get(*offer, "referODId", QString(), /*nullAsMissing=*/true);
        const bool named = referred.trimmed().isEmpty()
            ? CatalogSql::splitIds(JsonText::get(*offer, "paid_item_id", QString(), true)).contains(dishId)
            : CatalogSql::splitIds(referred).contains(lineId);
        if (named)
            tied << id.toString();
    }
    return tied;
}
