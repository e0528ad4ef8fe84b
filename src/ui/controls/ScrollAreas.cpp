#include "ui/controls/ScrollAreas.h"

#include <QFrame>
#include <QScrollArea>

QScrollArea *ScrollAreas::plain(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

QScrollArea *ScrollAreas::upDown(QWidget *content)
{
    QScrollArea *scroll = plain(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}
