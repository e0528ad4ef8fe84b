#pragma once

#include "core/Json.h"
#include "online/OnlineListReply.h"

#include <QAbstractItemModel>
#include <QStringList>

// The online categories as a tree: each category a row, its `category_item` its children. Holds
// the decoded reply and changes an item only through setItemStatus.
class OnlineCategoryModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        OnRole = OnlineRows::On, // item: `urban_piper_status` is "enable"
        PriceRole = OnlineRows::Price, // item: the text of `online_price`
        IdRole = OnlineRows::Id, // item: the text of `item_id`
        SearchRole = OnlineRows::Search, // a category: its name and its items' names
        IsItemRole = OnlineRows::IsItem,
    };

    using QAbstractItemModel::QAbstractItemModel;

    void setCategories(Json categories);
    const Json &categories() const { return m_categories; }
    // The item at a child index of this model, or null.
    const Json *item(const QModelIndex &index) const;
    // Sets the item's `urban_piper_status` when the row still holds the item `itemId`.
    bool setItemStatus(int categoryRow, int itemRow, const QString &itemId, const QString &status);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &) const override { return 1; }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    static constexpr quintptr CATEGORY = 0;
    const Json &itemsOf(int categoryRow) const;

    Json m_categories = Json::array();
    QStringList m_search;
};
