/*
 * Turns each geometry the layout receives into a placing pass of the subclass; the base class call
 * stores the rectangle.
 */
#include "ui/controls/FlowingLayout.h"

FlowingLayout::FlowingLayout(QWidget *parent, int gap)
    : QLayout(parent)
    , m_gap(gap)
{
    setContentsMargins(0, 0, 0, 0);
}

void FlowingLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}
