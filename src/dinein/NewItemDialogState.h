#pragma once

#include "catalog/DishOrderPojo.h"

#include <QList>
#include <QString>

// What goes to the kitchen when a table order's new items are sent: the new lines, then the sent
// lines whose quantity changed.
class NewItemDialogState
{
public:
    // Over the cart lines followed by the offer lines: every new line in order, then every sent
    // line whose quantity is not the one already sent.
    static QList<DishOrderPojo> linesToSend(const QList<DishOrderPojo> &cart, const QList<DishOrderPojo> &offers);
    // The dish name, with the modifier names on a second line after two tabs.
    static QString rowText(const DishOrderPojo &line);
    // The whole quantity of the line, not what it changed by.
    static QString qtyText(const DishOrderPojo &line);

    // Copies the shared cart and offer lines; later changes of the cart do not reach it.
    NewItemDialogState();

    QList<DishOrderPojo> lines;
};
