/*
 * Lays out a chosen line as two rows of text above a one-pixel rule, with taps handled by
 * InvTapRow. The two classes at the end only map their data to the four texts; InvLineBlock does
 * the layout for both. It passes no divider colour to its base, because it adds its own rule at
 * the bottom.
 */
#include "inventory/ListItemRow.h"

#include "inventory/InvRowText.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

InvLineBlock::InvLineBlock(const Texts &texts, std::function<void()> onTap, QWidget *parent)
    : InvTapRow(std::move(onTap), std::nullopt, parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *first = new QHBoxLayout;
    first->setContentsMargins(16, 10, 16, 4);
    m_name = rowLabel(texts.name, QStringLiteral("lineName"));
    m_quantity = rowLabel(texts.quantity, QStringLiteral("lineQuantity"), Qt::AlignTrailing);
    // The quantity stays on one line, while the name has the stretch and takes the remaining
    // width.
    m_quantity->setWordWrap(false);
    m_quantity->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    first->addWidget(m_name, 1);
    first->addWidget(m_quantity);
    l->addLayout(first);
    auto *second = new QHBoxLayout;
    second->setContentsMargins(16, 4, 16, 10);
    // Without a date no label is made: m_date stays null and the price has the second row to
    // itself.
    if (!texts.date.isEmpty()) {
        m_date = rowLabel(texts.date, QStringLiteral("lineDate"));
        m_date->setWordWrap(false);
        m_date->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        second->addWidget(m_date);
    }
    m_price = rowLabel(texts.price, QStringLiteral("linePrice"), Qt::AlignTrailing);
    second->addWidget(m_price, 1);
    l->addLayout(second);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    l->addWidget(line);
}

ListItemRow::ListItemRow(const StockItemPojo &line, std::function<void()> onTap, QWidget *parent)
    : InvLineBlock(
        {line.stockItemName, InvRowText::withUnit(line.addStock, line.unitName), line.stockDate, line.totalPrice},
        std::move(onTap), parent)
{ }

ListRecipeRow::ListRecipeRow(const ReceipeStockPojo &line, std::function<void()> onTap, QWidget *parent)
    : InvLineBlock(
        {line.recipeItemName, InvRowText::withUnit(line.addStock, line.unitName), line.stockDate, line.price},
        std::move(onTap), parent)
{ }
