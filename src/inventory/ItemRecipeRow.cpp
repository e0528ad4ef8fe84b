/*
 * Lays out a material's name and stock figure in one line and shares the width between them by the
 * screen's orientation. The constructor and the screen watch both go through fitScreen, which
 * needs the layout and both labels to exist.
 */
#include "inventory/ItemRecipeRow.h"

#include "inventory/InvRowText.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>

ItemRecipeRow::ItemRecipeRow(const ReceipeStockPojo &material, std::function<void()> onTap, QWidget *parent)
    : InvTapRow(std::move(onTap), ColorHelper::theme().divider, parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 12, 16, 12);
    m_name = rowLabel(material.recipeItemName, QStringLiteral("recipeItemName"));
    m_stock = rowLabel(InvRowText::recipeStock(material), QStringLiteral("stockFigure"), Qt::AlignTrailing);
    m_row->addWidget(m_name);
    m_row->addWidget(m_stock);
    m_watch = new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); });
    fitScreen(m_watch->screen());
}

void ItemRecipeRow::fitScreen(QSize screen)
{
    m_portrait = ScreenWatch::isPortrait(screen);
    m_row->setSpacing(m_portrait ? 5 : 10);
    // Upright, 300 pixels left for the labels split into 180 and 120.
    m_row->setStretch(0, m_portrait ? 6 : 1);
    m_row->setStretch(1, m_portrait ? 4 : 0);
    // On a wide screen the figure keeps its own width, on one line.
    QSizePolicy p = m_stock->sizePolicy();
    // Changing a copy of the current policy keeps the height-for-width flag that rowLabel set.
    p.setHorizontalPolicy(m_portrait ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    m_stock->setSizePolicy(p);
    m_stock->setWordWrap(m_portrait);
}
