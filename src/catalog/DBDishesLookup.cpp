// The read side of the dish table: look-ups and offer rules.
#include "catalog/DBDishes.h"
#include "catalog/DishSearchIndex.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// Name of the joined category column; not a dish column, so the raw rows never carry it.
const QString kCategoryName = QStringLiteral("cat_name_lookup");

// Whole dish rows with the name of their category's first row, in one statement: a missing
// category gives NULL, a repeated cuisine_id never repeats a dish.
const QString &dishSelect()
{
    static const QString text
        = QStringLiteral("SELECT d.*, (SELECT c.cuisine_name FROM %1 c WHERE c.cuisine_id = d.cusineid "
                         "ORDER BY c.id LIMIT 1) AS %2 FROM %3 d")
              .arg(QLatin1String(DBCuisine::TABLE), kCategoryName, QLatin1String(DBDishes::TABLE));
    return text;
}

bool allowItemOffer()
{
    return KeyConst::retriveVal(SettingKey::AllowItemOffer);
}

void applyOfferRules(DishPojo &dish, bool allowOffer, bool applyMembership);
void setCategoryName(DishPojo &dish, const std::optional<QString> &joined);

// The dishes of a dish select, read by column position: no map is made per row. `expected` rows
// are made room for; `keep` keeps the statement prepared (CatalogSql::eachRow).
QList<DishPojo> readDishes(const QString &sql, const QVariantList &values, int expected = 0, bool keep = false)
{
    const bool allow = allowItemOffer();
    QList<DishPojo> dishes;
    dishes.reserve(expected);
    std::optional<DishPojo::RowColumns> columns;
    int nameAt = -1;
    CatalogSql::eachRow(
        sql, values,
        [&](const QSqlQuery &q) {
            if (!columns) {
                columns.emplace(q.record());
                nameAt = q.record().indexOf(kCategoryName);
            }
            DishPojo dish = DishPojo::fromRow(q, *columns, false);
            applyOfferRules(dish, allow, false);
            setCategoryName(dish, nameAt < 0 ? std::nullopt : std::optional<QString>(q.value(nameAt).toString()));
            dishes.append(std::move(dish));
        },
        keep);
    return dishes;
}

// `keep` for the look-ups of every order line.
std::optional<QVariantMap> firstRow(const QString &sql, const QVariantList &values, bool keep = false)
{
    QList<QVariantMap> rows = CatalogSql::select(sql + QStringLiteral(" LIMIT 1"), values, keep);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.takeFirst();
}

// A scan's look-up: its statement is kept prepared between scans.
std::optional<DishPojo> firstDish(const QString &column, const QString &value)
{
    QList<DishPojo> dishes = readDishes(
        dishSelect() + QStringLiteral(" WHERE d.%1 = ? ORDER BY d.id LIMIT 1").arg(column), {value}, 1, true);
    if (dishes.isEmpty())
        return std::nullopt;
    return dishes.takeFirst();
}

bool isBogo(const OptText &offers)
{
    if (!JsonText::filled(offers))
        return false;
    const auto offer = JsonText::parse(*offers);
    return offer && offer->is_object() && JsonText::get(*offer, "discount_type") == QLatin1String("bogo");
}

// The offer rules every dish read obeys.
void applyOfferRules(DishPojo &dish, bool allowOffer, bool applyMembership)
{
    if (allowOffer || applyMembership) {
        if (isBogo(dish.offers))
            dish.offers = QString();
    } else {
        dish.offers = QString();
        dish.discountAmount = QString();
    }
}

// Rows of the dish selects carry the name already (`joined`); other rows look it up.
void setCategoryName(DishPojo &dish, const std::optional<QString> &joined)
{
    if (!JsonText::filled(dish.cusineid))
        return;
    dish.cusinenm = joined ? *joined : DBCuisine::getCategorynm(*dish.cusineid);
}

// A cart quantity as whole pieces: a weighed line with a fraction counts its whole part.
int wholeQty(const OptText &qty)
{
    if (!qty)
        return 0;
    bool ok = false;
    const double v = qty->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? int(std::floor(v)) : 0;
}

std::optional<int> wholeNumber(const Json &value)
{
    if (value.is_number_integer())
        return int(value.get<qint64>());
    bool ok = false;
    const int v = JsonText::text(value).trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Quantities and set sizes of an offer are whole numbers, whether the JSON holds text or a number.
int bogoWhole(const Json &value)
{
    if (value.is_number_integer())
        return int(value.get<qint64>());
    bool ok = false;
    const double v = JsonText::text(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? int(std::floor(v)) : 0;
}

} // namespace

DishPojo DBDishes::dishInfo(const QVariantMap &row, bool allowOffer, bool applyMembership)
{
    DishPojo dish = DishPojo::fromMap(row, applyMembership);
    applyOfferRules(dish, allowOffer, applyMembership);
    const auto joined = row.constFind(kCategoryName);
    setCategoryName(dish, joined == row.cend() ? std::nullopt : std::optional<QString>(joined->toString()));
    return dish;
}

namespace {

// A dish's related rows: its combo (and package) members, its options and, with options, its
// modifier categories (asked for only then).
template <typename Modifiers>
void setParts(DishPojo &dish, const QList<ComboItem> &combo, const QList<Pre> &pre, Modifiers modifiers)
{
    dish.comboItem = combo;
    dish.pre = pre;
    // Package members live beside combo members.
    if (dish.itemType == QStringLiteral("package"))
        dish.packageItem = combo;
    dish.comboFlag = dish.comboItem.isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
    dish.packageFlag = dish.packageItem.isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
    if (!dish.pre.isEmpty()) {
        dish.preflag = QStringLiteral("true");
        dish.modifierCat = modifiers();
    }
}

} // namespace

DishPojo DBDishes::dishDescription(const QVariantMap &row, bool allowOffer)
{
    DishPojo dish = dishInfo(row, allowOffer);
    const QString id = dish.dishid.value_or(QString());
    setParts(dish, DBCombo::getcombo(id), DBPreference::getPref(id), [&] { return DBModifier::getModifierList(id); });
    return dish;
}

QList<DishPojo> DBDishes::getDishes(const QString &category, std::optional<int> limitNo, std::optional<int> page)
{
    const bool alpha = KeyConst::retriveVal(SettingKey::ItemsAlphabetical);
    const QString byName = QStringLiteral(" ORDER BY d.dishnmae COLLATE NOCASE ASC, d.id ASC");
    const QString stored = QStringLiteral(" ORDER BY d.id");
    QString sql = dishSelect();
    QVariantList values;
    if (category == QLatin1String("0")) {
        sql += alpha ? byName : stored;
    } else if (category == QLatin1String("-1")) {
        sql += stored;
    } else if (category == QLatin1String("-2")) {
        sql += QStringLiteral(" WHERE d.best_selling = ?") + stored;
        values << QStringLiteral("true");
    } else {
        sql += QStringLiteral(" WHERE d.cusineid = ?") + (alpha ? byName : stored);
        values << category;
    }
    if (limitNo && page) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        values << *limitNo << qMax(0, *page - 1) * *limitNo;
    }
    return readDishes(sql, values, limitNo && page ? *limitNo : 0);
}

QList<DishPojo> DBDishes::getItemList(const QString &commaIds)
{
    const QStringList ids = CatalogSql::splitIds(commaIds);
    if (ids.isEmpty())
        return {};
    const QString sql = dishSelect()
        + QStringLiteral(" WHERE d.dishid IN (%1) ORDER BY d.id").arg(CatalogSql::placeholders(ids.size()));
    const bool allow = allowItemOffer();
    QList<DishPojo> dishes;
    for (const QVariantMap &row : CatalogSql::select(sql, CatalogSql::values(ids))) {
        QVariantMap raw = row;
        raw.remove(kCategoryName);
        AppConst::printLog(raw);
        dishes.append(dishInfo(row, allow));
    }
    return dishes;
}

QList<DishPojo> DBDishes::filterItems1(const QString &text)
{
    return readDishes(dishSelect() + QStringLiteral(" WHERE d.dishnmae LIKE ? ORDER BY d.id"),
        {QLatin1Char('%') + text + QLatin1Char('%')});
}

QList<DishPojo> DBDishes::filterItems(const QString &text)
{
    // Beyond this many matches one IN list of ids is no cheaper than the plain search.
    constexpr qsizetype kMostIds = 500;
    if (const std::optional<QList<qint64>> ids = DishSearchIndex::find(text)) {
        if (ids->isEmpty())
            return {};
        if (ids->size() <= kMostIds)
            return dishesOfRows(*ids);
    }
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    // The ids are found on the search index alone; only the matching rows are read whole.
    return readDishes(dishSelect()
            + QStringLiteral(" WHERE d.id IN (SELECT id FROM %1 WHERE dishnmae LIKE ? OR batch_no LIKE ? "
                             "OR barcode_no LIKE ? OR prodct_no LIKE ?) ORDER BY d.id")
                  .arg(QLatin1String(TABLE)),
        {pattern, pattern, pattern, pattern});
}

QList<qint64> DBDishes::filterItemRows(const QString &text)
{
    if (std::optional<QList<qint64>> ids = DishSearchIndex::find(text))
        return std::move(*ids);
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    QList<qint64> ids;
    CatalogSql::eachRow(QStringLiteral("SELECT id FROM %1 WHERE dishnmae LIKE ? OR batch_no LIKE ? OR barcode_no "
                                       "LIKE ? OR prodct_no LIKE ? ORDER BY id")
                            .arg(QLatin1String(TABLE)),
        {pattern, pattern, pattern, pattern}, [&](const QSqlQuery &q) { ids.append(q.value(0).toLongLong()); });
    return ids;
}

QList<DishPojo> DBDishes::dishesOfRows(const QList<qint64> &rows)
{
    if (rows.isEmpty())
        return {};
    QVariantList values;
    values.reserve(rows.size());
    for (const qint64 id : rows)
        values << id;
    return readDishes(
        dishSelect() + QStringLiteral(" WHERE d.id IN (%1) ORDER BY d.id").arg(CatalogSql::placeholders(rows.size())),
        values, int(rows.size()));
}

std::optional<DishPojo> DBDishes::getItemByBarcode(const QString &code)
{
    DbTransaction tx;
    auto dish = firstDish(QStringLiteral("barcode_no"), code);
    // Some labels drop the leading zero the barcode was stored with.
    if (!dish)
        dish = firstDish(QStringLiteral("barcode_no"), QLatin1Char('0') + code);
    tx.commit();
    return dish;
}

std::optional<DishPojo> DBDishes::getItemByProductNo(const QString &productNo)
{
    return firstDish(QStringLiteral("prodct_no"), productNo);
}

namespace {

DBDishes::Batch *s_batch = nullptr;

} // namespace

DBDishes::Batch::Batch(const QStringList &dishIds)
    : m_ids(dishIds)
    , m_outer(s_batch)
{
    m_ids.removeDuplicates();
    s_batch = this;
}

DBDishes::Batch::~Batch()
{
    s_batch = m_outer;
}

const QHash<QString, DishPojo> &DBDishes::Batch::dishes()
{
    if (m_dishes)
        return *m_dishes;
    m_dishes.emplace();
    if (m_ids.isEmpty())
        return *m_dishes;
    DbStatementScope tx;
    // The first row of each dish, as getDishData's select takes it.
    const QStringList keys = CatalogSql::keptKeys(m_ids);
    const QList<DishPojo> read = readDishes(dishSelect()
            + QStringLiteral(" WHERE d.dishid IN (%1) ORDER BY d.id").arg(CatalogSql::placeholders(keys.size())),
        CatalogSql::values(keys), 0, keys.size() <= CatalogSql::KEPT_KEYS);
    QStringList found;
    for (const DishPojo &dish : read) {
        const QString id = dish.dishid.value_or(QString());
        if (!m_dishes->contains(id)) {
            m_dishes->insert(id, dish);
            found << id;
        }
    }
    const QHash<QString, QList<ComboItem>> combos = DBCombo::getcombos(found);
    const QHash<QString, QList<Pre>> options = DBPreference::getPrefs(found);
    QStringList withOptions;
    for (const QString &id : std::as_const(found))
        if (!options.value(id).isEmpty())
            withOptions << id;
    const QHash<QString, QList<ModifierCat>> modifiers = DBModifier::getModifierLists(withOptions);
    for (auto it = m_dishes->begin(); it != m_dishes->end(); ++it)
        setParts(*it, combos.value(it.key()), options.value(it.key()), [&] { return modifiers.value(it.key()); });
    tx.commit();
    return *m_dishes;
}

const QHash<QString, QVariantMap> &DBDishes::Batch::rows()
{
    if (m_rows)
        return *m_rows;
    m_rows.emplace();
    const QHash<QString, QList<QVariantMap>> groups = CatalogSql::selectIn(TABLE, "dishid", m_ids);
    for (auto it = groups.begin(); it != groups.end(); ++it)
        m_rows->insert(it.key(), it.value().first());
    return *m_rows;
}

std::optional<DishPojo> DBDishes::getDishData(const QString &dishId)
{
    // A dish the batch did not find is read alone, as without one.
    if (s_batch && s_batch->m_ids.contains(dishId)) {
        const QHash<QString, DishPojo> &dishes = s_batch->dishes();
        if (const auto found = dishes.constFind(dishId); found != dishes.cend())
            return *found;
    }
    const bool allow = allowItemOffer();
    // The dish's row and its parts of one snapshot.
    DbStatementScope tx;
    const auto row = firstRow(dishSelect() + QStringLiteral(" WHERE d.dishid = ? ORDER BY d.id"), {dishId}, true);
    if (!row)
        return std::nullopt;
    DishPojo dish = dishDescription(*row, allow);
    tx.commit();
    return dish;
}

DishPojo DBDishes::getMembershipOffer(const QString &dishId)
{
    const bool allow = allowItemOffer();
    const auto row = firstRow(dishSelect() + QStringLiteral(" WHERE d.dishid = ? ORDER BY d.id"), {dishId});
    return row ? dishInfo(*row, allow, true) : DishPojo();
}

std::optional<QVariantMap> DBDishes::getItemById(const QString &dishId)
{
    if (s_batch && s_batch->m_ids.contains(dishId)) {
        const QHash<QString, QVariantMap> &rows = s_batch->rows();
        if (const auto found = rows.constFind(dishId); found != rows.cend())
            return *found;
    }
    return firstRow(QStringLiteral("SELECT * FROM %1 WHERE dishid = ? ORDER BY id").arg(TABLE), {dishId}, true);
}

QString DBDishes::getCuisineId(const QString &dishId)
{
    return getCuisineIds({dishId}).value(dishId);
}

QHash<QString, QString> DBDishes::getCuisineIds(const QStringList &dishIds)
{
    return CatalogSql::firstValuesIn(TABLE, "dishid", dishIds, "cusineid");
}

QString DBDishes::getDisheName(const QString &dishId)
{
    return CatalogSql::scalar(
        QStringLiteral("SELECT dishnmae FROM %1 WHERE dishid = ? ORDER BY id LIMIT 1").arg(TABLE), {dishId})
        .toString();
}

std::optional<Json> DBDishes::bogoOffersByItem(const DishOrderPojo &line)
{
    QList<BogoLine> lines;
    lines.reserve(AppConst::dishorederlist.size());
    for (const DishOrderPojo &cartLine : std::as_const(AppConst::dishorederlist))
        lines << BogoLine {.dishId = cartLine.dishid,
            .qty = cartLine.qty,
            .open = cartLine.isnew.value_or(false) && !JsonText::filled(cartLine.bogoId)};
    return bogoOfferFor(line.dishid.value_or(QString()), lines, AppConst::selidlist);
}

std::optional<Json> DBDishes::bogoOfferFor(
    const QString &dishId, const QList<BogoLine> &lines, const QList<int> &present)
{
    std::optional<Json> result;
    const auto rows = CatalogSql::select(
        QStringLiteral("SELECT dishid, offer FROM %1 WHERE offer LIKE ? AND dishid = ? ORDER BY id").arg(TABLE),
        {QStringLiteral("%bogo%"), dishId});
    for (const QVariantMap &row : rows) {
        const QString offerText = row.value(QStringLiteral("offer")).toString();
        const auto parsed = JsonText::parse(offerText);
        if (!parsed || !parsed->is_object() || JsonText::get(*parsed, "discount_type") != QLatin1String("bogo"))
            continue;
        const Json &offer = *parsed;
        // An offer without a whole-number minimum cannot be qualified for.
        const auto minimum
            = offer.contains("paid_item_min_qty") ? wholeNumber(offer["paid_item_min_qty"]) : std::nullopt;
        if (!minimum)
            continue;
        const QStringList paidItems = CatalogSql::splitIds(JsonText::get(offer, "paid_item_id", QString()));
        const QString rowDish = row.value(QStringLiteral("dishid")).toString();
        bool idOk = false;
        const int rowDishNo = rowDish.trimmed().toInt(&idOk);
        if (!idOk || !present.contains(rowDishNo))
            continue;

        int sum = 0;
        QStringList positions;
        for (qsizetype pos = 0; pos < lines.size(); ++pos) {
            const BogoLine &l = lines.at(pos);
            if (!l.dishId || !paidItems.contains(l.dishId->trimmed()) || !l.open)
                continue;
            sum += wholeQty(l.qty);
            positions << QString::number(pos);
        }
        if (sum >= *minimum) {
            Json qualified = offer;
            qualified["paid_item_id"] = JsonText::toStd(rowDish);
            qualified["cart_paid_item_qty"] = sum;
            qualified["cart_paid_item_pos"] = JsonText::toStd(positions.join(QLatin1Char(',')));
            qualified["origin"] = JsonText::toStd(offerText);
            result = qualified;
        }
    }
    return result;
}

int DBDishes::bogoSetSize(const Json &offer)
{
    const int minimum
        = offer.is_object() && offer.contains("paid_item_min_qty") ? bogoWhole(offer["paid_item_min_qty"]) : 0;
    if (minimum <= 0)
        AppConst::printLogString(QStringLiteral("offer ") + JsonText::get(offer, "id", QString())
            + QStringLiteral(" has no usable paid_item_min_qty: not applied"));
    return std::max(minimum, 0);
}

int DBDishes::bogoFreeUnits(const Json &qualified)
{
    const int setSize = bogoSetSize(qualified);
    if (setSize == 0)
        return 0;
    const int sets = bogoWhole(qualified.value("cart_paid_item_qty", Json(0))) / setSize;
    // Chosen by the cashier: up to free_item_qty a set in all; given without a choice: one of each
    // free dish a set.
    if (JsonText::get(qualified, "auto_selection", QString()) == u"true")
        return sets * int(CatalogSql::splitIds(JsonText::get(qualified, "free_item_id", QString())).size());
    const int perSet = qualified.contains("free_item_qty") ? bogoWhole(qualified["free_item_qty"]) : 0;
    return sets * std::max(perSet, 0);
}
