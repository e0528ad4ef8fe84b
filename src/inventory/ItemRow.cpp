/*
 * Builds a bordered, collapsible block for one category and fills it with tappable item rows in
 * batches. The constructor sets up the frame and the section, then asks makeItems for the first
 * batch. Later calls go on from the number of rows already made, so m_rows matches the start of
 * m_items. Each new row adds its least height to a running sum, which madeHeight reads.
 */
#include "inventory/ItemRow.h"

#include "inventory/InvRowText.h"
#include "ui/controls/ExpandableSection.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ItemRowUI::ItemRowUI(
    const StockItemPojo &item, const QColor &divider, std::function<void(const StockItemPojo &)> onTap, QWidget *parent)
    : InvTapRow(
        [item, onTap = std::move(onTap)] {
            // Calling a std::function that holds no target throws, so a row without a handler
            // ignores the tap.
            if (onTap)
                onTap(item);
        },
        divider, parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(8);
    m_name = rowLabel(item.stockItemName, QStringLiteral("stockItemName"));
    m_stock = rowLabel(InvRowText::itemStock(item), QStringLiteral("stockFigure"), Qt::AlignTrailing);
    l->addWidget(m_name, 6);
    l->addWidget(m_stock, 4);
}

ItemRow::ItemRow(const CatInventoryPojo &category, std::function<void(const StockItemPojo &)> onTap, int firstItems,
    QWidget *parent)
    : QWidget(parent)
    , m_items(category.inventoryItemData)
    , m_onTap(std::move(onTap))
    , m_divider(ColorHelper::theme().divider)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("itemRowBox"));
    // The selector by object name keeps the border off the widgets inside the box.
    box->setStyleSheet(QStringLiteral("#itemRowBox{border:1px solid %1;}").arg(m_divider.name()));
    auto *inBox = new QVBoxLayout(box);
    inBox->setContentsMargins(1, 1, 1, 1);
    const bool open = true;
    m_section = new ExpandableSection(category.cuisineName, open, {.titleSize = 18, .dividers = false});
    inBox->addWidget(m_section);
    l->addWidget(box);
    makeItems(firstItems < 0 ? itemCount() : firstItems);
}

void ItemRow::makeItems(int count)
{
    // With 10 items, 4 rows made and a count of 20, end is min(24, 10) = 10; a negative count adds
    // nothing.
    const int end = int(qMin(m_rows.size() + qMax(count, 0), m_items.size()));
    for (qsizetype i = m_rows.size(); i < end; ++i) {
        auto *row = new ItemRowUI(m_items.at(i), m_divider, m_onTap);
        m_section->bodyLayout()->addWidget(row);
        m_rows.append(row);
        m_itemsHeight += row->leastHeight();
    }
}

int ItemRow::madeHeight() const
{
    // The heading, the box's frame and the gap under it.
    const int heading = m_section->header()->minimumHeight() + 2 + 8;
    // With a heading of 40 and rows summing to 100 this gives 150 open and 50 closed.
    return m_section->isOpen() ? heading + m_itemsHeight : heading;
}
