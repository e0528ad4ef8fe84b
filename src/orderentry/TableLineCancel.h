#pragma once

#include "catalog/DishOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// What the row of a sent table-order line does: cancel it (with the free lines its offer gave),
// and move it through the kitchen statuses. Works on the live order screen's open order.
class TableLineCancel
{
public:
    // Asks the cancel-item PIN, or yes/no without one, then checkBogoItem.
    static QCoro::Task<void> delDineInItem(int position, DishOrderPojo line, QObject *context);
    // Server-held: cancels the line on the service. Local: asks whether the free lines tied to it
    // go too, then cancelItem.
    static QCoro::Task<void> checkBogoItem(int position, DishOrderPojo line, QObject *context);
    // Cancels the line and the lines of `delBogoIds` in the table order (all or none), takes them
    // out of the cart, tells the kitchen display and prints their cancellation ticket.
    static QCoro::Task<void> cancelItem(
        int position, DishOrderPojo line, QObject *context, QStringList delBogoIds = {});
    // The cancellation ticket of the cancelled lines of the open table order.
    static QCoro::Task<void> cancelItemPrint(QList<DishOrderPojo> lines, QObject *context);
    // Opens the status dialog of a line not cancelled and stores what it answers.
    static QCoro::Task<void> statusClick(int position, DishOrderPojo line, QObject *context);
};
