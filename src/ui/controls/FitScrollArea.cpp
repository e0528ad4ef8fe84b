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

bool FitScrollArea::hasHeightForWidth() const
{
    return widget() && widget()->hasHeightForWidth();
}

int FitScrollArea::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return QScrollArea::heightForWidth(width);
    // Room is kept for the scroll bar, as in the width asked for: without it the content is wider
    // and needs no more height than this.
    const int frame = 2 * frameWidth();
    const int inner = qMax(1, width - frame - verticalScrollBar()->sizeHint().width());
    return widget()->heightForWidth(inner) + frame;
}
