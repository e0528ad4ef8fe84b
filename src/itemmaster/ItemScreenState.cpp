/*
 * Holds the values of one item, loads the lists they are chosen from and turns them into the
 * request that saves or deletes it. The constructor fills the values from a record; getData() then
 * resolves the ids to names and supplies defaults where an id is empty. Setters and choosers emit
 * changed(), whereas the public value members can be written without a signal. A stored record
 * decides between update and insert.
 */
#include "itemmaster/ItemScreenState.h"

#include "catalog/dataAPI.h"
#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QPointer>

ItemScreenState::ItemScreenState(std::optional<Json> record, QObject *parent)
    : QObject(parent)
    , m_record(std::move(record))
{
    currency = KeyConst::retriveString(SettingKey::Currency);
    // A record that is not a JSON object counts as none, so the item is treated as new from here
    // on.
    if (!m_record || !m_record->is_object()) {
        m_record.reset();
        return;
    }
    const Json &r = *m_record;
    // The keys are the service's spelling and must stay as they are. Some differ from those of
    // itemForm(): "cusineid" is read here, "cuisine_id" is sent.
    const auto text = [&r](const char *key) { return JsonText::get(r, key, QString()); };
    name = text("dishname");
    cuisineId = text("cusineid");
    barcode = text("barcode_no");
    batchNo = text("batch_no");
    productNo = text("prodct_no");
    // A group is identified by "cat_id" inside an item record but by "id" in the loaded group list
    // that groupNames() searches.
    if (const auto it = r.find("modifier_cat"); it != r.end() && it->is_array())
        for (const Json &group : *it)
            if (group.is_object() && group.contains("cat_id"))
                groupIds.append(JsonText::get(group, "cat_id", QString()));
    // A record that does not say is an untracked item sold by the piece, as the radios show it.
    if (const QString track = text("composite_item_track_stock"); !track.isEmpty())
        trackStock = track;
    if (const QString sold = text("sold_by"); !sold.isEmpty())
        soldBy = sold;
    price = text("price");
    costPrice = text("costing_price");
    description = text("description");
    lowStock = text("low_stock");
    defaultSaleValue = text("default_sale_value");
    // Has to follow the reading of soldBy. For an item sold by the piece the ids stay empty, and
    // findUnits() later gives them a default.
    if (byWeight()) {
        purchaseUnitId = text("purchased_unit_id");
        usedUnitId = text("used_unit_id");
    }
}

void ItemScreenState::setTrackStock(const QString &value)
{
    trackStock = value;
    emit changed();
}

void ItemScreenState::setSoldBy(const QString &value)
{
    soldBy = value;
    emit changed();
}

QCoro::Task<void> ItemScreenState::getData()
{
    QPointer<ItemScreenState> self(this);
    currency = KeyConst::retriveString(SettingKey::Currency);
    UiHook::current().showProgress();
    // Emptied first, so a failed read leaves empty lists rather than those of an earlier load.
    m_categories.clear();
    m_groups = Json::array();
    m_units = Json::array();
    // The reads depend on each other: groups are requested only if a usable category exists, and
    // units only if the groups came as an array.
    const Json cuisines = co_await cuisineDishAPI::getCuisines();
    if (!self)
        co_return;
    if (cuisines.is_array()) {
        for (const Json &c : cuisines)
            if (c.is_object() && JsonText::get(c, "type", QString()) != u"combo")
                if (auto pojo = CuisinePojo::fromJson(c))
                    m_categories.append(*pojo);
        if (m_categories.isEmpty()) {
            // Only combo categories are no place for an item either.
            emit noCategories();
        } else {
            // A new item gets the first category. A known id gets its name from the list; an id
            // not found there is kept, with an empty name.
            if (cuisineId.isEmpty()) {
                cuisineId = m_categories.first().cuisineId.value_or(QString());
                cuisineName = m_categories.first().cuisineName.value_or(QString());
            } else {
                cuisineName.clear();
                for (const CuisinePojo &c : std::as_const(m_categories))
                    if (c.cuisineId.value_or(QString()) == cuisineId)
                        cuisineName = c.cuisineName.value_or(QString());
            }
            const Json groups = co_await cuisineDishAPI::getAllVariations();
            if (!self)
                co_return;
            if (groups.is_array()) {
                m_groups = groups;
                const Json units = co_await dataAPI::getUnits();
                if (!self)
                    co_return;
                if (units.is_array()) {
                    m_units = units;
                    findUnits();
                }
            }
        }
    }
    UiHook::current().hideProgress();
    emit changed();
}

Json ItemScreenState::unitById(const Json &units, const QString &id)
{
    for (const Json &unit : units)
        if (unit.is_object() && JsonText::get(unit, "id", QString()) == id)
            return unit;
    // An empty object lets callers read a unit's name or type as empty text without a separate
    // check.
    return Json::object();
}

void ItemScreenState::findUnits()
{
    // An id naming no loaded unit is kept (and sent); its field shows nothing.
    const auto find = [this](QString &id, Json &unit) {
        // Without an id the first loaded unit is the default: with units of ids 3 and 5, an empty
        // id becomes "3". This also happens for items sold by the piece, so the units are ready if
        // the user switches to weight.
        if (id.isEmpty() && !m_units.empty() && m_units.front().is_object()) {
            unit = m_units.front();
            id = JsonText::get(unit, "id", QString());
        } else {
            unit = unitById(m_units, id);
        }
    };
    find(purchaseUnitId, m_purchaseUnit);
    find(usedUnitId, m_usedUnit);
}

void ItemScreenState::chooseCategory(const CuisinePojo &category)
{
    cuisineId = category.cuisineId.value_or(QString());
    cuisineName = category.cuisineName.value_or(QString());
    emit changed();
}

void ItemScreenState::choosePurchaseUnit(const Json &unit)
{
    m_purchaseUnit = unit;
    purchaseUnitId = JsonText::get(unit, "id", QString());
    // Both units must share a unit_type. If the used unit was of type "volume" and a purchase unit
    // of type "weight" is chosen, that unit becomes the used unit too; with equal types the used
    // unit stays.
    if (JsonText::get(unit, "unit_type", QString()) != JsonText::get(m_usedUnit, "unit_type", QString())) {
        m_usedUnit = unit;
        usedUnitId = purchaseUnitId;
    }
    emit changed();
}

void ItemScreenState::chooseUsedUnit(const Json &unit)
{
    m_usedUnit = unit;
    usedUnitId = JsonText::get(unit, "id", QString());
    emit changed();
}

Json ItemScreenState::usedUnitChoices() const
{
    // Without a known purchase unit the type is empty, and only units lacking a type match.
    const QString type = JsonText::get(m_purchaseUnit, "unit_type", QString());
    Json choices = Json::array();
    for (const Json &unit : m_units)
        if (unit.is_object() && JsonText::get(unit, "unit_type", QString()) == type)
            choices.push_back(unit);
    return choices;
}

void ItemScreenState::setGroupIds(const QStringList &ids)
{
    groupIds = ids;
    emit changed();
}

void ItemScreenState::removeAllGroups()
{
    groupIds.clear();
    emit changed();
}

QString ItemScreenState::groupNames() const
{
    QStringList names;
    // Names follow the order of the loaded list, not of groupIds. Ids 7 and 2 with loaded groups 2
    // "Size" and 7 "Extras" give "Size,Extras". An id without a loaded group adds no name but
    // stays assigned.
    for (const Json &group : m_groups)
        if (group.is_object() && groupIds.contains(JsonText::get(group, "id", QString())))
            names.append(JsonText::get(group, "category_name", QString()));
    return names.join(u',');
}

QString ItemScreenState::unitSuffix() const
{
    const QString unit = JsonText::get(m_purchaseUnit, "unit_name", QString());
    if (!byWeight() || unit.isEmpty())
        return {};
    return u'/' + unit;
}

QString ItemScreenState::variationValue() const
{
    // Groups are not sent for an item sold by weight, though groupIds keeps them in case the user
    // switches back. Sold by the piece, ids 2 and 7 give "2,7".
    if (groupIds.isEmpty() || byWeight())
        return {};
    return groupIds.join(u',');
}

api_service::Form ItemScreenState::itemForm() const
{
    api_service::Form form = api_service::outletForm();
    const auto add = [&form](const char *key, const QString &value) { form.append({QString::fromLatin1(key), value}); };
    add("dish_name", name);
    add("item_type", QStringLiteral("composite_item"));
    add("cuisine_id", cuisineId);
    add("composite_item_track_stock", trackStock);
    add("barcode_no", barcode);
    add("batch_no", batchNo);
    add("prodct_no", productNo);
    add("description", description);
    add("modifier_cat_id", variationValue());
    add("price", price);
    add("in_stock", QString());
    // The amount stays in the state while tracking is off, but an empty value is sent.
    add("low_stock", tracked() ? lowStock : QString());
    add("sold_by", soldBy);
    add("costing_price", costPrice);
    if (m_record)
        add("id", JsonText::get(*m_record, "dishid", QString()));
    if (byWeight()) {
        add("purchased_unit_id", purchaseUnitId);
        add("used_unit_id", usedUnitId);
        add("default_sale_value", defaultSaleValue);
    }
    return form;
}

QCoro::Task<Json> ItemScreenState::send(bool isDel)
{
    // Deletion needs just the record's id, so no form is built for it.
    if (isDel && m_record)
        co_return co_await dataAPI::deleteItem(JsonText::get(*m_record, "dishid", QString()));
    api_service::Form form = itemForm();
    if (m_record)
        co_return co_await dataAPI::updateItem(std::move(form));
    co_return co_await dataAPI::insertItem(std::move(form));
}

std::optional<QString> ItemScreenState::priceProblem(const QString &text, bool required)
{
    if (text.isEmpty()) {
        if (required)
            return tr_("empty_price");
        return std::nullopt;
    }
    const AmountInput::Reading reading = AmountInput::money().read(text);
    // The text is not empty here, yet the reader found no amount in it; that is refused even where
    // the price is optional.
    if (reading.status == AmountInput::Reading::Status::Empty)
        return tr_("invalid_amount");
    if (reading.refused())
        return reading.message;
    return std::nullopt;
}
