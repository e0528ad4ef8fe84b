/*
 * Fills rows with chips and wraps to a new row at the right edge. Measuring and placing share one
 * routine, place(), so the height reported for a width matches the rows later laid out in it.
 * Items enter through addItem() and belong to the layout until takeAt() hands them back.
 */
#include "ui/controls/ChipFlowLayout.h"

#include <QStyle>
#include <QWidget>

ChipFlowLayout::ChipFlowLayout(QWidget *parent, int gap)
    : FlowingLayout(parent, gap)
{
}

// Frees the items still held. Deleting a widget's item does not delete the widget.
ChipFlowLayout::~ChipFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ChipFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ChipFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int ChipFlowLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize ChipFlowLayout::minimumSize() const
{
    // The widest chip; everything else can wrap.
    QSize least;
    for (QLayoutItem *item : m_items)
        least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize ChipFlowLayout::sizeHint() const
{
    // One row of everything; the height comes from heightForWidth.
    int width = 0;
    int height = 0;
    for (QLayoutItem *item : m_items) {
        const QSize s = item->sizeHint();
        // The gap is added only after some width is counted: chips of 40 and 50 with a gap of 3
        // ask for 93.
        width += (width ? m_gap : 0) + s.width();
        height = qMax(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

int ChipFlowLayout::place(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Qt::LayoutDirection dir = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // Raised to the minimum last, so the minimum wins where it conflicts with the maximum.
        QSize s = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
        // A chip wider than the area is narrowed to it; one whose height depends on its width may
        // then grow taller below.
        s.setWidth(qMin(s.width(), area.width()));
        if (item->hasHeightForWidth())
            s.setHeight(qMax(s.height(), item->heightForWidth(s.width())));
        // QRect::right() is the last pixel inside, hence the + 1: in an area 100 wide, chips of 50
        // and 47 with a gap of 3 end at exactly 100 and share the row.
        if (x > area.x() && x + s.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        // Positions are reckoned left to right and mirrored only here, so measuring needs no
        // direction.
        if (apply)
            item->setGeometry(QStyle::visualRect(dir, area, QRect(QPoint(x, y), s)));
        x += s.width() + m_gap;
        rowHeight = qMax(rowHeight, s.height());
    }
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
