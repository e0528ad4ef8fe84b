/*
 * Paints a name and its detail side by side in one row rectangle, between the base class's
 * beginRow and endRow calls. The height depends on the font alone and not on the row, which is
 * what lets makeList declare all rows equally tall.
 */
#include "inventory/InventoryRowDelegate.h"

#include "inventory/InventoryRowsModel.h"
#include "ui/theme/ColorHelper.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>

namespace {
constexpr int kInvRowPadX = 16;
constexpr int kInvRowPadY = 12;
constexpr int kInvRowGap = 5;
constexpr int kInvRowMinHeight = 52;
} // namespace

void InventoryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    beginRow(painter, option);
    const QRect inner = option.rect.adjusted(kInvRowPadX, 0, -kInvRowPadX, -1);
    const QString name = index.data(InventoryRowsModel::NameRole).toString();
    const QString detail = index.data(InventoryRowsModel::DetailRole).toString();
    const QFontMetrics fm = painter->fontMetrics();
    const bool rtl = option.direction == Qt::RightToLeft;
    // The name takes what the detail leaves; a long name is cut, never the figure.
    const int detailWidth = detail.isEmpty() ? 0 : fm.horizontalAdvance(detail) + 2;
    // With 300 pixels inside, a name of 280 and a detail of 58, the detail gets 60 and the name
    // min(282, 300 - 60 - 5) = 235, so it is cut. The floor of 0 covers a detail wider than the
    // row.
    const int nameWidth = qMax(0, qMin(fm.horizontalAdvance(name) + 2, inner.width() - detailWidth - kInvRowGap));
    QRect nameRect(inner.left(), inner.top(), nameWidth, inner.height());
    QRect detailRect(inner.left() + nameWidth + kInvRowGap, inner.top(), detailWidth, inner.height());
    if (rtl) {
        nameRect.moveRight(inner.right());
        detailRect.moveRight(nameRect.left() - kInvRowGap);
    }
    // With room enough the rectangle is 2 pixels wider than the text, so the strict comparison
    // still counts the name as fitting.
    const bool fits = fm.horizontalAdvance(name) < nameRect.width();
    painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeading,
        fits ? name : fm.elidedText(name, Qt::ElideRight, nameRect.width()));
    if (!detail.isEmpty())
        painter->drawText(detailRect, Qt::AlignVCenter | Qt::AlignLeading, detail);
    endRow(painter, option, kInvRowPadX);
}

QSize InventoryRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics fm(ColorHelper::font(fontSize));
    // A font 20 pixels high needs 44 and gets the minimum of 52; one of 30 gets 54.
    return {option.rect.width(), qMax(kInvRowMinHeight, fm.height() + 2 * kInvRowPadY)};
}

QListView *InventoryRowDelegate::makeList(QAbstractItemModel *model, QWidget *parent)
{
    QListView *list = RowDelegate::list(model, new InventoryRowDelegate, parent);
    list->setUniformItemSizes(true);
    return list;
}
