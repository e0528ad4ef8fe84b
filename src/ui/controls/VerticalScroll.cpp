/*
 * Wraps a widget in a new scroll area that has no parent, so the caller must place it.
 */
#include "ui/controls/VerticalScroll.h"

#include <QFrame>
#include <QScrollArea>

QScrollArea *VerticalScroll::over(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}
