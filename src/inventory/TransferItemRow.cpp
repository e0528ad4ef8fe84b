/*
 * Lays out two tappable rows over InvTapRow: one for an item on offer with its stock, one for a
 * chosen line with its quantity. Both take their texts when they are built and do not follow later
 * changes of the item. A changed item therefore needs a new row.
 */
#include "inventory/TransferItemRow.h"

#include "core/AppLocalizations.h"
#include "inventory/InvRowText.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TransferItemRowUI::TransferItemRowUI(const ItemPojo &item, std::function<void()> onTap, QWidget *parent)
    : InvTapRow(std::move(onTap), ColorHelper::theme().divider, parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(16, 12, 16, 12);
    m_name = rowLabel(item.name(), QStringLiteral("transferItemName"));
    m_stock = rowLabel(InvRowText::transferStock(item), QStringLiteral("transferItemStock"), Qt::AlignTrailing);
    // Stretch 6 to 4: of 300 free pixels the name gets about 180 and the stock 120.
    l->addWidget(m_name, 6);
    l->addWidget(m_stock, 4);
    setMinimumHeight(48);
}

QString TransferItemRow::quantityText(const ItemPojo &line)
{
    return InvRowText::withUnit(line.transferStock.value_or(QString()), line.unitName.value_or(QString()));
}

TransferItemRow::TransferItemRow(
    const ItemPojo &line, std::function<void()> onTap, const QString &stock, QWidget *parent)
    : InvTapRow(std::move(onTap), std::nullopt, parent)
{
    auto *l = new QVBoxLayout(this);
    // No margins here, so the divider runs the full width; the inner row brings its own.
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 12);
    m_name = rowLabel(line.name(), QStringLiteral("transferLineName"));
    m_quantity = rowLabel(quantityText(line), QStringLiteral("transferLineQuantity"), Qt::AlignTrailing);
    // The quantity stays on one line at its own width, and the name takes the rest.
    m_quantity->setWordWrap(false);
    m_quantity->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_name, 1);
    row->addWidget(m_quantity);
    l->addLayout(row);
    if (!stock.isEmpty()) {
        QLabel *now = rowLabel(tr_("current_stock") + u": "_qs + stock, QStringLiteral("transferLineStock"));
        // No top margin: the row above already leaves 12 below itself.
        now->setContentsMargins(16, 0, 16, 12);
        l->addWidget(now);
    }
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    l->addWidget(divider);
    setMinimumHeight(48);
}
