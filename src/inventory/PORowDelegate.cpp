/*
 * Draws the purchase order list and the read-only lines of one order, each with its own delegate
 * in a list view made here. A delegate's sizeHint fixes the row height and its paint lays the
 * texts into it, so both must use the same paddings, gap and column split. Rectangles are mirrored
 * by hand for right-to-left layouts.
 */
#include "inventory/PORowDelegate.h"

#include "inventory/POModels.h"
#include "ui/theme/ColorHelper.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>

namespace {

constexpr int kPoRowPadX = 16;
constexpr int kPoRowPadY = 10;
constexpr int kPoRowGap = 4;
constexpr int kPoLineMinHeight = 52;

QListView *poList(QAbstractItemModel *model, QStyledItemDelegate *delegate, QWidget *parent, bool taps)
{
    QListView *list = RowDelegate::list(model, delegate, parent, taps);
    // Adjust lays the rows out again after a resize, which wrapped lines need because their height
    // follows the width.
    list->setResizeMode(QListView::Adjust);
    list->setWordWrap(true);
    return list;
}

// A text cut to its rectangle's width when it does not fit.
void poText(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    const QFontMetrics fm = painter->fontMetrics();
    const QString shown = fm.horizontalAdvance(text) < rect.width() ? text : fm.elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, flags, shown);
}

} // namespace

void PORowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    beginRow(painter, option);
    const QFontMetrics fm = painter->fontMetrics();
    // The extra pixel off the bottom is the one sizeHint adds beyond the paddings; no text goes
    // there.
    const QRect inner = option.rect.adjusted(kPoRowPadX, kPoRowPadY, -kPoRowPadX, -kPoRowPadY - 1);
    const QString number = index.data(POListModel::NumberRole).toString();
    const QString date = index.data(POListModel::DateRole).toString();
    const QString status = index.data(POListModel::StatusRole).toString();
    const QRect top(inner.left(), inner.top(), inner.width(), fm.height());
    const QRect below(inner.left(), top.bottom() + 1 + kPoRowGap, inner.width(), fm.height());
    // The date keeps its width, as far as the number leaves room (at least half the row); the
    // number takes what is left.
    const int numberNeeds = fm.horizontalAdvance(number) + kPoRowGap * 2;
    // With 300 px inside, a number 100 wide needs 108, so a date 120 wide gets its full 122 and
    // the number 170. Beside a number 280 wide, a date 200 wide is held to 150 and the number is
    // cut to 142.
    const int dateWidth = qMin(fm.horizontalAdvance(date) + 2, qMax(inner.width() / 2, inner.width() - numberNeeds));
    QRect numberRect = top.adjusted(0, 0, -dateWidth - kPoRowGap * 2, 0);
    QRect dateRect(top.right() - dateWidth + 1, top.top(), dateWidth, top.height());
    if (option.direction == Qt::RightToLeft) {
        numberRect.moveRight(top.right());
        dateRect.moveLeft(top.left());
    }
    poText(painter, numberRect, Qt::AlignVCenter | Qt::AlignLeading, number);
    poText(painter, dateRect, Qt::AlignVCenter | Qt::AlignTrailing, date);
    poText(painter, below, Qt::AlignVCenter | Qt::AlignTrailing, status);
    endRow(painter, option);
}

QSize PORowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics fm(ColorHelper::font(fontSize));
    // Two text lines, the gap, both paddings and the divider pixel: a font height of 24 gives 48 +
    // 4 + 20 + 1 = 73, from which paint gets back 52 for its texts.
    return {option.rect.width(), 2 * fm.height() + kPoRowGap + 2 * kPoRowPadY + 1};
}

QListView *PORowDelegate::makeList(POListModel *orders, QWidget *parent)
{
    auto *list = poList(orders, new PORowDelegate, parent, true);
    // Holds because PORowDelegate::sizeHint ignores the index. The list of order lines does not
    // set this, since its heights depend on the item name.
    list->setUniformItemSizes(true);
    return list;
}

namespace {

// The columns of a read-only line, by parts of five: the item two, the rest one each.
QList<QRect> poLineColumns(const QRect &inner, bool rtl)
{
    const int part = inner.width() / 5;
    QList<QRect> out;
    int x = inner.left();
    for (int span : {2, 1, 1, 1}) {
        // The first column also takes what the division by five leaves over: 503 px gives 203,
        // 100, 100, 100.
        const int w = span == 2 ? inner.width() - 3 * part : part;
        out.append(QRect(x, inner.top(), w, inner.height()));
        x += w;
    }
    // Mirrors each column within inner: at width 500 from 0, the item column 0 to 199 moves to 300
    // to 499.
    if (rtl)
        for (QRect &r : out)
            r.moveLeft(inner.left() + inner.right() - r.right());
    return out;
}

} // namespace

void POLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    beginRow(painter, option, false);
    const QRect inner = option.rect.adjusted(0, kPoRowPadY, 0, -kPoRowPadY - 1);
    const QList<QRect> cols = poLineColumns(inner, option.direction == Qt::RightToLeft);
    const int roles[] = {POLinesModel::NameRole, POLinesModel::QtyRole, POLinesModel::PriceRole, POLinesModel::TotalRole};
    for (int c = 0; c < 4; ++c) {
        const QString text = index.data(roles[c]).toString();
        const QRect r = cols.at(c).adjusted(4, 0, -4, 0);
        if (c == 0)
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text);
        else
            poText(painter, r, Qt::AlignCenter, text);
    }
    endRow(painter, option);
}

QSize POLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics fm(ColorHelper::font(fontSize));
    // A long item name wraps within its two parts.
    const int width = option.rect.width() > 0 ? option.rect.width() : 500;
    // The same column and inset as in paint: width 500 leaves the name 192 px. Mirroring changes
    // no widths, so the direction does not matter here.
    const QRect name = poLineColumns(QRect(0, 0, width, 1000), false).first().adjusted(4, 0, -4, 0);
    const QRect needed
        = fm.boundingRect(name, Qt::AlignLeading | Qt::TextWordWrap, index.data(POLinesModel::NameRole).toString());
    // With a font height of 24, one line gives 45 and is raised to 52, while two wrapped lines
    // give 48 + 21 = 69.
    return {width, qMax(kPoLineMinHeight, qMax(needed.height(), fm.height()) + 2 * kPoRowPadY + 1)};
}

QListView *POLineDelegate::makeList(POLinesModel *lines, QWidget *parent)
{
    return poList(lines, new POLineDelegate, parent, false);
}
