/*
 * Hints at the size of its content plus the frame. The vertical bar's width is always included, so
 * the content keeps its hinted width when the bar appears.
 */
#include "ui/controls/FitScrollArea.h"

#include <QScrollBar>

FitScrollArea::FitScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize FitScrollArea::sizeHint() const
{
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    const int frame = 2 * frameWidth();
    return QSize(content.width() + frame + verticalScrollBar()->sizeHint().width(), content.height() + frame);
}
