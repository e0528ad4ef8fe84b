/*
 * Paints the rows of the long report lists straight from model roles, without a widget for each
 * row. ReportLines::makeList() joins a model and a delegate; the view then takes the row heights
 * from sizeHint() and has paint() draw the contents. The two methods of a delegate add up the same
 * line heights and paddings, so a change in one needs the same change in the other. Columns are
 * worked out left to right, and drawReportText() mirrors them for the row's direction.
 */
#include "reports/ReportLineDelegates.h"

#include "reports/CashFlowModel.h"
#include "reports/ItemSalesModel.h"
#include "reports/PurchaseRowsModel.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>

namespace {

constexpr int kReportLinePadX = 16;

int lineOf(int pixelSize, bool bold = false)
{
    return QFontMetrics(ColorHelper::font(pixelSize, bold)).lineSpacing();
}

// Draws `text` in `rect` laid out left to right, mirrored for a right-to-left row; cut with an
// ellipsis rather than overflowing.
void drawReportText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, Qt::Alignment align,
    const QString &text, const QFont &font, bool wrap = false)
{
    // A column can shrink to nothing in a narrow row, as the delegates clamp the start width at 0.
    if (text.isEmpty() || rect.width() <= 0)
        return;
    painter->setFont(font);
    // Mirrored within the whole row, not the column: in a row 300 wide, a rectangle at 16 with
    // width 100 moves to 300 - 16 - 100 = 184 when the row runs right to left.
    const QRect shown = QStyle::visualRect(option.direction, option.rect, rect);
    const Qt::Alignment visual = QStyle::visualAlignment(option.direction, align);
    const QFontMetrics fm(font);
    // Wrapped text is measured first, since the bounding rectangle can outgrow the one given. It
    // is drawn wrapped only if both height and width fit; too many lines, or one word wider than
    // the column, fall through to a single line with an ellipsis.
    if (wrap) {
        const QRect needed = fm.boundingRect(shown, int(visual) | Qt::TextWordWrap, text);
        if (needed.height() <= shown.height() && needed.width() <= shown.width()) {
            painter->drawText(shown, int(visual) | Qt::TextWordWrap, text);
            return;
        }
    }
    painter->drawText(shown, int(visual), fm.elidedText(text, Qt::ElideRight, shown.width()));
}

// A figure over its second line, or alone and centred in the whole height without one.
void drawReportPair(QPainter *painter, const QStyleOptionViewItem &option, const QRect &column, const QString &first,
    const QString &second, int firstLine)
{
    const QFont main = ColorHelper::font(CashFlowRowDelegate::textSize);
    if (second.isEmpty()) {
        drawReportText(painter, option, column, Qt::AlignCenter, first, main);
        return;
    }
    // The first text gets `firstLine` pixels and the second the rest of the column, so the column
    // must be taller than `firstLine`.
    drawReportText(
        painter, option, QRect(column.left(), column.top(), column.width(), firstLine), Qt::AlignCenter, first, main);
    drawReportText(painter, option,
        QRect(column.left(), column.top() + firstLine, column.width(), column.height() - firstLine), Qt::AlignCenter,
        second, ColorHelper::font(CashFlowRowDelegate::subSize));
}

} // namespace

QListView *ReportLines::makeList(
    QAbstractItemModel *model, QStyledItemDelegate *delegate, bool uniform, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setModel(model);
    // The view does not own its delegate, so the list becomes the parent and deletes it. The
    // delegate must therefore come from `new` and serve one list.
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setFrameShape(QFrame::NoFrame);
    // With uniform sizes the view applies one row's height to all rows. That suits the purchase
    // and item sale rows, but not the cash flow rows, which grow when they have a note.
    list->setUniformItemSizes(uniform);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setResizeMode(QListView::Adjust);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    return list;
}

void CashFlowRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const VelkoTheme &theme = ColorHelper::theme();
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap under the box is part of the row's height, which is how the boxes stand apart
    // without any spacing in the list.
    const QRect box = option.rect.adjusted(0, 0, -1, -gap);
    painter->setPen(theme.divider);
    painter->setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel pen on pixel centres; with antialiasing on, the straight
    // edges would otherwise smear over two pixels.
    painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter->setPen(theme.text);
    const int main = lineOf(textSize);
    const int sub = lineOf(subSize);
    const QRect inner = box.adjusted(padding, padding, -padding, -padding);
    const int third = inner.width() / 3;
    const int top = main + sub;
    const QRect first(inner.left(), inner.top(), third, top);
    const QRect second(inner.left() + third, inner.top(), third, top);
    // The last column takes what the division leaves over: an inner width of 100 gives columns of
    // 33, 33 and 34.
    const QRect last(inner.left() + 2 * third, inner.top(), inner.width() - 2 * third, top);
    // Four pixels stay free before the amount. The column is as high as a main and a sub line, so
    // a long date may wrap as far as that height allows.
    drawReportText(painter, option, first.adjusted(0, 0, -4, 0), Qt::AlignLeading | Qt::AlignVCenter,
        index.data(CashFlowModel::DateRole).toString(), ColorHelper::font(textSize), true);
    drawReportPair(painter, option, second, index.data(CashFlowModel::AmountRole).toString(),
        index.data(CashFlowModel::PaymentModeRole).toString(), main);
    drawReportPair(painter, option, last, index.data(CashFlowModel::DirectionRole).toString(),
        index.data(CashFlowModel::CategoryRole).toString(), main);
    const QString note = index.data(CashFlowModel::NoteRole).toString();
    if (!note.isEmpty()) {
        drawReportText(painter, option, QRect(inner.left(), inner.top() + top + 4, inner.width(), sub),
            Qt::AlignTrailing | Qt::AlignVCenter, note, ColorHelper::font(subSize));
    }
    painter->restore();
}

QSize CashFlowRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int sub = lineOf(subSize);
    // Mirrors paint(): with a main line of 22 and a sub line of 19 a row is 20 + 22 + 19 + 12 = 73
    // high. A note adds its own line and the 4 pixels above it, making 96.
    int height = 2 * padding + lineOf(textSize) + sub + gap;
    if (!index.data(CashFlowModel::NoteRole).toString().isEmpty())
        height += sub + 4;
    return {option.rect.width(), height};
}

void ItemSaleRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const VelkoTheme &theme = ColorHelper::theme();
    painter->setPen(theme.text);
    const QFont font = ColorHelper::font(textSize);
    const QFontMetrics fm(font);
    const int line = fm.lineSpacing();
    // The extra pixel at the bottom is kept for the divider, which is drawn on the row's last
    // line.
    const QRect inner = option.rect.adjusted(kReportLinePadX, padding, -kReportLinePadX, -padding - 1);
    const QString price = index.data(ItemSalesModel::PriceRole).toString();
    const QString payMode = index.data(ItemSalesModel::PayModeRole).toString();
    // The figures keep their width up to half the row; the dish takes the rest.
    const int endWidth = qMin(inner.width() / 2, qMax(fm.horizontalAdvance(price), fm.horizontalAdvance(payMode)) + 2);
    const int startWidth = qMax(0, inner.width() - endWidth - 10);
    drawReportText(painter, option, QRect(inner.left(), inner.top(), startWidth, line),
        Qt::AlignLeading | Qt::AlignVCenter, index.data(ItemSalesModel::FirstLineRole).toString(), font);
    drawReportText(painter, option, QRect(inner.left(), inner.top() + line, startWidth, line),
        Qt::AlignLeading | Qt::AlignVCenter, index.data(ItemSalesModel::OrderNoRole).toString(), font);
    // QRect::right() is the last pixel inside, so + 1 makes the column end exactly at the inner
    // edge.
    const int endLeft = inner.right() + 1 - endWidth;
    drawReportText(painter, option, QRect(endLeft, inner.top(), endWidth, line), Qt::AlignTrailing | Qt::AlignVCenter,
        price, font);
    drawReportText(painter, option, QRect(endLeft, inner.top() + line, endWidth, line),
        Qt::AlignTrailing | Qt::AlignVCenter, payMode, font);
    painter->setPen(theme.divider);
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(), option.rect.bottom());
    painter->restore();
}

QSize ItemSaleRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Two text lines, the padding above and below and the divider's pixel. No model data goes in,
    // so the rows share one height.
    return {option.rect.width(), 2 * lineOf(textSize) + 2 * padding + 1};
}

void PurchaseRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const VelkoTheme &theme = ColorHelper::theme();
    painter->setPen(theme.text);
    const QFont name = ColorHelper::font(nameSize, true);
    const QFont font = ColorHelper::font(textSize);
    const QFontMetrics fm(font);
    const int nameLine = lineOf(nameSize, true);
    const int line = fm.lineSpacing();
    const QRect inner = option.rect.adjusted(kReportLinePadX, padding, -kReportLinePadX, -padding - 1);
    drawReportText(painter, option, QRect(inner.left(), inner.top(), inner.width(), nameLine),
        Qt::AlignLeading | Qt::AlignVCenter, index.data(PurchaseRowsModel::NameRole).toString(), name);
    const QStringList start = index.data(PurchaseRowsModel::StartLinesRole).toStringList();
    const QStringList end = index.data(PurchaseRowsModel::EndLinesRole).toStringList();
    int endWidth = 0;
    // The widest of the end lines sets the width for them all, so they form one column, again held
    // to half the row.
    for (const QString &text : end)
        endWidth = qMax(endWidth, fm.horizontalAdvance(text) + 2);
    endWidth = qMin(endWidth, inner.width() / 2);
    const int startWidth = qMax(0, inner.width() - endWidth - 10);
    // The name has the full width to itself; both columns begin 4 pixels below it.
    const int top = inner.top() + nameLine + 4;
    // Both loops step by the same line height, so the start and end texts of the same position
    // stand side by side. A start list with fewer entries leaves its lower lines blank.
    for (qsizetype i = 0; i < start.size(); ++i)
        drawReportText(painter, option, QRect(inner.left(), top + int(i) * line, startWidth, line),
            Qt::AlignLeading | Qt::AlignVCenter, start.at(i), font);
    for (qsizetype i = 0; i < end.size(); ++i)
        drawReportText(painter, option, QRect(inner.right() + 1 - endWidth, top + int(i) * line, endWidth, line),
            Qt::AlignTrailing | Qt::AlignVCenter, end.at(i), font);
    painter->setPen(theme.divider);
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(), option.rect.bottom());
    painter->restore();
}

QSize PurchaseRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Three lines at the end always; the start holds three at most.
    return {option.rect.width(), 2 * padding + lineOf(nameSize, true) + 4 + 3 * lineOf(textSize) + 1};
}
