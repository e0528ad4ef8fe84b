/*
 * Puts each item at the foot of the column that is shortest so far. place() does both the
 * measuring and the placing: `apply` decides whether geometry is set, so the height reported and
 * the height used come from the same arithmetic. The last measured height is kept for one width,
 * and changes to the items or the column count go through invalidate(), which drops it.
 */
#include "ui/controls/MasonryLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <vector>

MasonryLayout::MasonryLayout(QWidget *parent, int gap)
    : FlowingLayout(parent, gap)
{
}

MasonryLayout::~MasonryLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void MasonryLayout::setColumns(int columns)
{
    columns = qMax(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    invalidate();
}

void MasonryLayout::insertWidget(int index, QWidget *w)
{
    addChildWidget(w);
    auto *item = new QWidgetItem(w);
    if (index < 0 || index > m_items.size())
        index = int(m_items.size());
    m_items.insert(index, item);
    invalidate();
}

void MasonryLayout::moveItem(int from, int to)
{
    if (from < 0 || from >= m_items.size() || to < 0 || to >= m_items.size() || from == to)
        return;
    m_items.move(from, to);
    invalidate();
}

void MasonryLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *MasonryLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

void MasonryLayout::invalidate()
{
    m_measuredWidth = -1;
    QLayout::invalidate();
}

int MasonryLayout::heightForWidth(int width) const
{
    if (width != m_measuredWidth) {
        m_measuredHeight = place(QRect(0, 0, width, 0), false);
        m_measuredWidth = width;
    }
    return m_measuredHeight;
}

QSize MasonryLayout::minimumSize() const
{
    // The widest item in every column; the height comes from heightForWidth.
    int widest = 0;
    for (QLayoutItem *item : m_items)
        widest = qMax(widest, item->minimumSize().width());
    const QMargins m = contentsMargins();
    // Three columns whose widest item needs 50, with a gap of 8, ask for 150 + 16 = 166 plus the
    // side margins.
    return QSize(widest * m_columns + m_gap * (m_columns - 1) + m.left() + m.right(), m.top() + m.bottom());
}

QSize MasonryLayout::sizeHint() const
{
    int widest = 0;
    for (QLayoutItem *item : m_items)
        widest = qMax(widest, item->sizeHint().width());
    const int width = widest * m_columns + m_gap * (m_columns - 1);
    const QMargins m = contentsMargins();
    // heightForWidth() expects the outer width, since place() takes the margins off again.
    return QSize(width + m.left() + m.right(), heightForWidth(width + m.left() + m.right()));
}

int MasonryLayout::place(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    // Rounding down can leave a few units at the far edge: 300 across 3 columns with a gap of 8
    // gives 284 / 3 = 94, so the columns start at 0, 102 and 204 and end at 298.
    const int width = qMax(0, (area.width() - m_gap * (m_columns - 1)) / m_columns);
    std::vector<int> bottoms(size_t(m_columns), 0);
    bool any = false;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        any = true;
        int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        height = qMax(height, item->minimumSize().height());
        // Ties go to the first column in reading order. Heights 50, 80 and 30 in two columns with
        // a gap of 8: the first two items bring the bottoms to 58 and 88, and the third goes to
        // column 0 at 58, bringing it to 96.
        const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
        const int column = int(shortest - bottoms.begin());
        if (apply) {
            const int offset = column * (width + m_gap);
            // QRect::right() is the last unit inside the rectangle, so one is added to get the
            // edge that columns are counted back from.
            const int x = rtl ? area.right() + 1 - offset - width : area.x() + offset;
            item->setGeometry(QRect(x, area.y() + *shortest, width, height));
        }
        *shortest += height + m_gap;
    }
    // Each bottom includes the gap after its last item, which is taken off here: 96 becomes 88.
    // With no visible items only the margins remain.
    const int used = any ? *std::max_element(bottoms.begin(), bottoms.end()) - m_gap : 0;
    return used + m.top() + m.bottom();
}
