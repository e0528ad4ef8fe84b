/*
 * Paints a stock line as two bands, each with a leading and a trailing text taken from the roles
 * of InvLinesModel. The trailing text is measured first and the leading one is elided into what is
 * left. Row height depends on the font alone, which is what lets makeList() ask for uniform item
 * sizes.
 */
#include "inventory/InvLineDelegate.h"

#include "core/AppLocalizations.h"
#include "inventory/InvLinesModel.h"
#include "ui/theme/ColorHelper.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>

namespace {
constexpr int kLinePadX = 16;
constexpr int kLinePadY = 10;
constexpr int kLineGap = 8;
constexpr int kLineMinHeight = 64;

// `lead` at the reading start, `trail` at the end of `rect`; the trailing text is never cut.
void drawLinePair(QPainter *p, const QRect &rect, const QString &lead, const QString &trail, bool rtl)
{
    const QFontMetrics fm = p->fontMetrics();
    const int trailWidth = trail.isEmpty() ? 0 : qMin(rect.width(), fm.horizontalAdvance(trail) + 2);
    // With a width of 200 and a trailing text of 58, the trail takes 60 and the lead gets 200 - 60
    // - 8 = 132.
    const int leadWidth = qMax(0, rect.width() - trailWidth - (trail.isEmpty() ? 0 : kLineGap));
    QRect leadRect(rect.left(), rect.top(), leadWidth, rect.height());
    // QRect::right() is left + width - 1, hence the + 1: for 0 to 199 and a trail of 60 it starts
    // at 140.
    QRect trailRect(rect.right() - trailWidth + 1, rect.top(), trailWidth, rect.height());
    if (rtl) {
        leadRect.moveRight(rect.right());
        trailRect.moveLeft(rect.left());
    }
    if (!lead.isEmpty())
        p->drawText(leadRect, Qt::AlignVCenter | Qt::AlignLeading, fm.elidedText(lead, Qt::ElideRight, leadWidth));
    if (!trail.isEmpty())
        p->drawText(trailRect, Qt::AlignVCenter | Qt::AlignTrailing, trail);
}
} // namespace

void InvLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    beginRow(painter, option);
    // The extra pixel at the bottom is the one sizeHint() adds, kept clear for the divider.
    const QRect inner = option.rect.adjusted(kLinePadX, kLinePadY, -kLinePadX, -kLinePadY - 1);
    const int half = inner.height() / 2;
    const QRect first(inner.left(), inner.top(), inner.width(), half);
    // Takes the odd pixel: an inner height of 43 splits into 21 and 22.
    const QRect second(inner.left(), inner.top() + half, inner.width(), inner.height() - half);
    const bool rtl = option.direction == Qt::RightToLeft;
    drawLinePair(painter, first, index.data(InvLinesModel::NameRole).toString(),
        index.data(InvLinesModel::QuantityRole).toString(), rtl);
    // After a write of unknown fate the stock as read again stands beside the line.
    const QString date = index.data(InvLinesModel::DateRole).toString();
    const QString stock = index.data(InvLinesModel::StockRole).toString();
    const QString stockText = stock.isEmpty() ? QString() : tr_("current_stock") + u": "_qs + stock;
    const QString lead = date.isEmpty() ? stockText : stockText.isEmpty() ? date : date + u"  "_qs + stockText;
    drawLinePair(painter, second, lead, index.data(InvLinesModel::PriceRole).toString(), rtl);
    endRow(painter, option);
}

QSize InvLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics fm(ColorHelper::font(fontSize));
    // A font height of 20 gives 40 + 20 + 9 = 69; one of 15 gives 59 and is raised to 64.
    return {option.rect.width(), qMax(kLineMinHeight, 2 * fm.height() + 2 * kLinePadY + 8 + 1)};
}

QListView *InvLineDelegate::makeList(QAbstractItemModel *model, QWidget *parent)
{
    QListView *list = RowDelegate::list(model, new InvLineDelegate, parent);
    list->setUniformItemSizes(true);
    return list;
}
