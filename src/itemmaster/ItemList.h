#pragma once

#include "itemmaster/ItemListState.h"
#include "itemmaster/MasterListScreen.h"
#include "ui/controls/ExpandableSection.h"

#include <QPointer>
#include <memory>

class VelkoButton;

// The outlet's items as the service keeps them, under a tile per category (the first "combo"
// category left out). A tile reads its items the first time it opens; "txt_search" leads to the
// item search and the add button to a new item, and a save in either reads the categories again.
class ItemList : public MasterListScreen
{
    Q_OBJECT
public:
    explicit ItemList(AppScope &scope, QWidget *parent = nullptr);

    ItemListState &items() { return *m_parts->items; }
    VelkoButton *searchButton() const { return m_parts->search; }

    // What the rows and actions share with the screen, made before it.
    struct Parts {
        ItemListState *items = new ItemListState;
        QPointer<MasterListScreen> screen;
        VelkoButton *search = nullptr;
        ~Parts() { delete items; }
    };

private:
    ItemList(AppScope &scope, std::shared_ptr<Parts> parts, QWidget *parent);

    std::shared_ptr<Parts> m_parts;
};

// A category's expandable tile: its name and arrow (in the main colour while open), then its item
// rows once read, else the loading line.
class CategoryTile : public ExpandableSection
{
    Q_OBJECT
public:
    CategoryTile(const Json &category, ItemListState &items, std::function<QString()> currency,
        std::function<void()> changed, QWidget *parent = nullptr);

    QString cuisineId() const { return m_id; }
    QWidget *loadingLine() const { return m_loading; }
    class ItemUI *rowsView() const { return m_rows; }

private:
    void opened(bool open);
    void showItems();

    QString m_id;
    ItemListState &m_items;
    QWidget *m_loading;
    class ItemUI *m_rows;
};
