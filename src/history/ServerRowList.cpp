/*
 * Builds a list view without a parent over the caller's model, with rows painted by
 * OrderRowDelegate; the caller has to place or delete it.
 */
#include "history/ServerRowList.h"

#include "history/OrderRowDelegate.h"

#include <QFrame>
#include <QListView>

QListView *ServerRowList::make(QAbstractItemModel *model)
{
    auto *list = new QListView;
    list->setObjectName(QStringLiteral("orderRows"));
    list->setModel(model);
    // setItemDelegate takes no ownership, so the list is made the delegate's parent.
    list->setItemDelegate(new OrderRowDelegate(list));
    list->setFrameShape(QFrame::NoFrame);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A row fits the list's width: its texts are cut short instead.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    return list;
}
