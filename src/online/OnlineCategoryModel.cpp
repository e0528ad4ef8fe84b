/*
 * Serves a JSON array of categories as a two-level tree and keeps a parallel list of lower-cased
 * search texts, one per category. Each index says in its internal id where it belongs: 0 for a
 * category, the category's row plus one for an item. index(), parent(), item() and data() all
 * depend on that code and must change together. itemsOf() answers a bad row or a malformed
 * category with an empty array, so its callers only need to check the item's row.
 */
#include "online/OnlineCategoryModel.h"

#include "online/OnlineListReply.h"

namespace {

const Json &onlineNoItems()
{
    // Static, because itemsOf() hands out a reference that must outlive the call.
    static const Json none = Json::array();
    return none;
}

} // namespace

void OnlineCategoryModel::setCategories(Json categories)
{
    // The search texts are rebuilt within the reset, so they match m_categories row for row by the
    // time a view or filter reads again.
    beginResetModel();
    m_categories = categories.is_array() ? std::move(categories) : Json::array();
    m_search.clear();
    m_search.reserve(qsizetype(m_categories.size()));
    // One lower-cased text per category, its name and its items' names a line each, so a keystroke
    // asks one contains() per category and never lower-cases again.
    for (const Json &c : m_categories) {
        QString text = JsonText::get(c, "category_name", QString());
        const Json &items = c.is_object() && c.contains("category_item") ? c["category_item"] : onlineNoItems();
        if (items.is_array()) {
            // "Drinks" with the items "Tea" and "Cola" becomes "drinks", "tea" and "cola" on three
            // lines; the breaks keep a one-line search from matching across two names.
            for (const Json &i : items)
                text += u'\n' + JsonText::get(i, "item_name", QString());
        }
        m_search.append(text.toLower());
    }
    endResetModel();
}

const Json &OnlineCategoryModel::itemsOf(int categoryRow) const
{
    if (categoryRow < 0 || size_t(categoryRow) >= m_categories.size())
        return onlineNoItems();
    const Json &c = m_categories[size_t(categoryRow)];
    if (!c.is_object() || !c.contains("category_item") || !c["category_item"].is_array())
        return onlineNoItems();
    return c["category_item"];
}

const Json *OnlineCategoryModel::item(const QModelIndex &index) const
{
    // An index of a filter over this model gives null here; it has to be mapped to the source
    // first.
    if (!index.isValid() || index.model() != this || index.internalId() == CATEGORY)
        return nullptr;
    const Json &items = itemsOf(int(index.internalId() - 1));
    if (index.row() < 0 || size_t(index.row()) >= items.size())
        return nullptr;
    return &items[size_t(index.row())];
}

bool OnlineCategoryModel::setItemStatus(int categoryRow, int itemRow, const QString &itemId, const QString &status)
{
    const Json &items = itemsOf(categoryRow);
    if (itemRow < 0 || size_t(itemRow) >= items.size())
        return false;
    // The bounds check above passes only when the category and its item array exist, so this path
    // can be followed as it stands.
    Json &item = m_categories[size_t(categoryRow)]["category_item"][size_t(itemRow)];
    // A fetch may have replaced the list while the switch was on its way.
    if (JsonText::get(item, "item_id", QString()) != itemId || !item.is_object())
        return false;
    item["urban_piper_status"] = JsonText::toStd(status);
    // Built through its category, so the signal names the item and not the category with the same
    // row number. The status is no part of the search texts, so m_search stays valid.
    const QModelIndex at = index(itemRow, 0, index(categoryRow, 0));
    emit dataChanged(at, at);
    return true;
}

QModelIndex OnlineCategoryModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return size_t(row) < m_categories.size() ? createIndex(row, 0, CATEGORY) : QModelIndex();
    if (parent.internalId() != CATEGORY || size_t(row) >= itemsOf(parent.row()).size())
        return {};
    // Items of category row 2 carry the id 3. The plus one keeps the items of row 0 apart from
    // CATEGORY.
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex OnlineCategoryModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == CATEGORY)
        return {};
    // Undoes the code of index(): an item with the id 3 has the category at row 2 as its parent.
    return createIndex(int(child.internalId() - 1), 0, CATEGORY);
}

int OnlineCategoryModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_categories.size());
    if (parent.internalId() != CATEGORY)
        return 0;
    return int(itemsOf(parent.row()).size());
}

QVariant OnlineCategoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == CATEGORY) {
        if (size_t(index.row()) >= m_categories.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return JsonText::get(m_categories[size_t(index.row())], "category_name", QString());
        case SearchRole:
            return m_search.value(index.row());
        case IsItemRole:
            return false;
        default:
            return {};
        }
    }
    const Json *row = item(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return JsonText::get(*row, "item_name", QString());
    case OnRole:
        return JsonText::get(*row, "urban_piper_status", QString()) == u"enable";
    case PriceRole: {
        // Without a price the role gives an invalid QVariant, which a reader can tell from an
        // empty text.
        const std::optional<QString> price = OnlineReplyText::price(*row, "online_price");
        return price ? QVariant(*price) : QVariant();
    }
    case IdRole:
        return JsonText::get(*row, "item_id", QString());
    case SearchRole:
        // Worked out at each request, unlike a category's text, which comes ready from m_search.
        return JsonText::get(*row, "item_name", QString()).toLower();
    case IsItemRole:
        return true;
    default:
        return {};
    }
}
