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
#include <QSqlRecord>
#include <array>

namespace {

// A statement on the line table: "%1" is the table.
QString lineSql(const char *text)
{
    return QString::fromLatin1(text).arg(QLatin1String(DBOfflineOrderDetail::TABLE));
}

// A write that names one line: true when that line was written.
bool writeOneLine(const char *sql, const QVariantList &values, bool keep = false)
{
    return CatalogSql::execute(lineSql(sql), values, keep) == 1;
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
        return writeOneLine("UPDATE %1 SET taxdata = ? WHERE id = ?", {taxJson, lineId}, true);
    // Kept: a table order's finish writes every line's taxes.
    return writeOneLine("UPDATE %1 SET taxdata = ?, disamount = ? WHERE id = ?", {taxJson, *disAmount, lineId}, true);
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

// What a line select reads of the catalog beside each line, in columns of its own: the dish's
// category id, "" when the dish is unknown or has none (its first row, as the catalog's look-ups
// take it), and that category's name, "" when there is none.
enum class LineCatalog { None, Category, CategoryAndName };
constexpr QLatin1StringView kLineCategory("line_cuisine_id");
constexpr QLatin1StringView kLineCategoryName("line_cuisine_name");

// The select of an order's lines, its text made once per kind: "?" the order id, then, for the
// open lines only, the cancelled status.
const QString &lineSelect(bool withCancelled, LineCatalog catalog)
{
    static const std::array<QString, 6> texts = [] {
        const QString dishCategory
            = QStringLiteral("(SELECT d.cusineid FROM %1 d WHERE d.dishid = IFNULL(l.dish_id, '') "
                             "ORDER BY d.id LIMIT 1)")
                  .arg(QLatin1String(DBDishes::TABLE));
        const QString category = QStringLiteral(", IFNULL(%1, '') AS %2").arg(dishCategory, kLineCategory);
        const QString name = QStringLiteral(", IFNULL((SELECT c.cuisine_name FROM %1 c WHERE c.cuisine_id = %2 "
                                            "ORDER BY c.id LIMIT 1), '') AS %3")
                                 .arg(QLatin1String(DBCuisine::TABLE), dishCategory, kLineCategoryName);
        const QString columns[3] = {QString(), category, category + name};
        std::array<QString, 6> out;
        for (int all = 0; all < 2; ++all)
            for (int c = 0; c < 3; ++c)
                out[all * 3 + c] = QStringLiteral("SELECT l.*%1 FROM %2 l WHERE l.order_id = ?%3 ORDER BY l.id")
                                       .arg(columns[c], QLatin1String(DBOfflineOrderDetail::TABLE),
                                           all ? QString() : QStringLiteral(" AND l.status IS NOT ?"));
        return out;
    }();
    return texts[(withCancelled ? 3 : 0) + int(catalog)];
}

QVariantList lineSelectValues(const QString &orderId, bool withCancelled)
{
    if (withCancelled)
        return {orderId};
    return {orderId, DBOfflineOrderDetail::STATUS_CANCELLED};
}

// The rows of an order's lines, in line order; open ones only unless every line is asked for.
// The statements are kept prepared: a table's cart, handheld and upload read them on every open.
QList<CatalogSql::Row> orderLineRows(const QString &orderId, bool withCancelled, LineCatalog catalog)
{
    return CatalogSql::selectRows(lineSelect(withCancelled, catalog), lineSelectValues(orderId, withCancelled), true);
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
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, false, LineCatalog::CategoryAndName);
    const QStringList dishes = orderDishIds(rows);
    const QHash<QString, QList<Pre>> options = DBPreference::getPrefs(dishes);
    const QHash<QString, QList<ComboItem>> combos = DBCombo::getcombos(dishes);
    // Lines and dish ids are filled together, so a position names the same line in both.
    QList<DishOrderPojo> lines;
    QList<int> dishIds;
    lines.reserve(rows.size());
    dishIds.reserve(rows.size());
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
        line->cusineid = row.value(kLineCategory).toString();
        if (!line->cusineid->isEmpty())
            line->cusinenm = row.value(kLineCategoryName).toString();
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
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, true, LineCatalog::None);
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
    // The stored lines keep no category: the catalog's, so the kitchen printers of a category
    // and a reprint find their lines.
    const QList<CatalogSql::Row> rows = orderLineRows(orderId, true, LineCatalog::CategoryAndName);
    QList<Order> lines;
    lines.reserve(rows.size());
    // Lines of one order mostly share their taxes and options: a text read again reuses its items.
    std::optional<QString> lastTaxText, lastVarText;
    QList<Tax> lastTaxes;
    QList<VarPojo> lastVars;
    for (const CatalogSql::Row &row : rows) {
        // Read in the table's column order: a row found by name looks at the next column first.
        const QVariant lineId = row.value(u"id");
        Order o;
        o.dishid = RecordText::fromColumn(row, "dish_id");
        o.dishnm = RecordText::fromColumn(row, "dnm");
        const OptText changed = RecordText::fromColumn(row, "change_dnm");
        if (changed && !changed->isEmpty())
            o.changeName = changed;
        o.quantity = RecordText::fromColumn(row, "qty");
        o.pricePerDish = RecordText::fromColumn(row, "priceperdish");
        o.price = RecordText::fromColumn(row, "price");
        o.salePrice = o.price;
        o.unitSortName = RecordText::fromColumn(row, "sort_nm");
        o.unitId = orEmpty(RecordText::fromColumn(row, "unit_id"), QStringLiteral("0"));
        o.weight = orEmpty(RecordText::fromColumn(row, "weight"));
        o.priceWithoutTax = RecordText::fromColumn(row, "price_without_tax");
        o.salePriceWithoutTax = o.priceWithoutTax;
        o.pricePerDishWithoutTax = RecordText::fromColumn(row, "priceper_without_tax");
        const OptText taxText = RecordText::fromColumn(row, "taxdata");
        o.offerId = lineOfferId(RecordText::fromColumn(row, "offer"), lineId);
        o.discount = orEmpty(RecordText::fromColumn(row, "disamount"));
        const OptText varText = RecordText::fromColumn(row, "var_array");
        o.status = RecordText::fromColumn(row, "status");
        o.preferencesid = RecordText::fromColumn(row, "prefid");
        o.prenm = RecordText::fromColumn(row, "prenm");
        o.dishComment = RecordText::fromColumn(row, "dishcmt");
        const QString category = row.value(kLineCategory).toString();
        if (!category.isEmpty()) {
            o.cusineid = category;
            o.cuisinenm = row.value(kLineCategoryName).toString();
        }

        if (!lastVarText || varText.value_or(QString()) != *lastVarText) {
            const std::optional<QList<VarPojo>> vars
                = RecordText::listColumn<VarPojo>(varText, VarPojo::fromJson, error);
            if (!vars)
                return std::nullopt;
            lastVarText = varText.value_or(QString());
            lastVars = *vars;
        }
        o.preferencesData = lastVars;

        if (!lastTaxText || taxText.value_or(QString()) != *lastTaxText) {
            const std::optional<Json> taxdata = storedList(taxText, error);
            if (!taxdata)
                return std::nullopt;
            QList<Tax> taxes;
            for (const Json &t : *taxdata) {
                if (!t.is_object())
                    continue;
                Tax tax;
                tax.taxId = JsonText::get(t, "id", QString());
                tax.taxName = JsonText::get(t, "txt", QString());
                tax.taxPer = JsonText::get(t, "val", QString());
                tax.taxValue = PrintFormat::setFormat(JsonText::get(t, "tax_value", QString()));
                taxes.append(tax);
            }
            lastTaxText = taxText.value_or(QString());
            lastTaxes = taxes;
        }
        o.taxesData = lastTaxes;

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

// A line's columns under the handheld's keys, in the handheld's order. Handhelds read the unit id
// under "unitname" and the name under "unitid".
constexpr std::pair<const char *, QLatin1StringView> kHandheldKeys[] = {{"cuisine_id", kLineCategory},
    {"dish_id", QLatin1StringView("dish_id")}, {"dish_name", QLatin1StringView("dnm")},
    {"description", QLatin1StringView("description")}, {"price", QLatin1StringView("price")},
    {"priceperdish", QLatin1StringView("priceperdish")}, {"price_without_tax", QLatin1StringView("price_without_tax")},
    {"priceper_without_tax", QLatin1StringView("priceper_without_tax")}, {"comment", QLatin1StringView("dishcmt")},
    {"pre_id", QLatin1StringView("prefid")}, {"pre_nm", QLatin1StringView("prenm")},
    {"pre_array", QLatin1StringView("var_array")}, {"orderdetail_id", QLatin1StringView("id")},
    {"status", QLatin1StringView("status")}, {"discount", QLatin1StringView("discount")},
    {"qty", QLatin1StringView("qty")}, {"sold_by", QLatin1StringView("sold_by")},
    {"sort_nm", QLatin1StringView("sort_nm")}, {"weight", QLatin1StringView("weight")},
    {"purchased_unit_id", QLatin1StringView("purchase_id")}, {"purchased_unit_name", QLatin1StringView("purchase_nm")},
    {"used_unit_id", QLatin1StringView("use_id")}, {"used_unit_name", QLatin1StringView("use_nm")},
    {"unitname", QLatin1StringView("unit_id")}, {"unitid", QLatin1StringView("unit_nm")},
    {"tax_amt", QLatin1StringView("tax_amt")}, {"tot_tax", QLatin1StringView("tot_tax")},
    {"offer", QLatin1StringView("offer")}, {"tot_disc", QLatin1StringView("disamount")},
    {"tax", QLatin1StringView("taxdata")}, {"var_array", QLatin1StringView("var_array")}};
constexpr size_t kHandheldCatalogKeys = 4; // pref_flag, pre, combo_list, combo_flag

// Puts a key a map is known not to hold yet, without looking for it among those it holds.
void putNew(Json &map, const char *key, Json value)
{
    map.get_ref<Json::object_t &>().Json::object_t::Container::emplace_back(key, std::move(value));
}

} // namespace

QList<Json> DBOfflineOrderDetail::getOrderDetailArray(const QString &orderId)
{
    DbTransaction tx;
    // Each line's map is made straight off the statement; the dishes' options and combo members
    // are then read for all lines at once.
    QList<Json> lines;
    QStringList dishIds;
    std::array<int, std::size(kHandheldKeys)> at {};
    int dishAt = -1, idAt = -1;
    const bool read = CatalogSql::eachRow(
        lineSelect(false, LineCatalog::Category), lineSelectValues(orderId, false),
        [&](const QSqlQuery &q) {
            if (dishAt < 0) {
                const QSqlRecord record = q.record();
                for (size_t k = 0; k < at.size(); ++k)
                    at[k] = record.indexOf(kHandheldKeys[k].second);
                dishAt = record.indexOf(QStringLiteral("dish_id"));
                idAt = record.indexOf(QStringLiteral("id"));
            }
            Json m = JsonText::object(at.size() + kHandheldCatalogKeys);
            for (size_t k = 0; k < at.size(); ++k) {
                const QVariant v = q.value(at[k]);
                putNew(m, kHandheldKeys[k].first,
                    at[k] == idAt ? Json(JsonText::toStd(v.toString())) : JsonText::fromVariant(v));
            }
            dishIds << q.value(dishAt).toString();
            lines << std::move(m);
        },
        true);
    if (!read)
        return {};
    QStringList dishes = dishIds;
    dishes.removeDuplicates();
    const QHash<QString, Json> options = DBPreference::getPrefJsons(dishes);
    const QHash<QString, Json> combos = DBCombo::getcomboJsons(dishes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Json &m = lines[i];
        const auto pre = options.constFind(dishIds[i]);
        const bool hasPre = pre != options.cend() && !pre->empty();
        putNew(m, "pref_flag", JsonText::toStd(lineFlag(hasPre)));
        if (hasPre)
            putNew(m, "pre", *pre);
        const auto combo = combos.constFind(dishIds[i]);
        const bool hasCombo = combo != combos.cend() && !combo->empty();
        putNew(m, "combo_list", hasCombo ? *combo : Json::array());
        putNew(m, "combo_flag", JsonText::toStd(lineFlag(hasCombo)));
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
