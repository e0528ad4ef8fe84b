#pragma once

#include "orders/SendOrderPojo.h"

#include <QString>

// The terminal's running stock of the dishes it tracks, lowered for every finished order between
// two catalog syncs. The database is synchronous, so adjustments of the same dish row never
// overlap: each write lands before the next read.
class Invhelper
{
public:
    // Lowers the stock for every line of the order, all lines in one transaction.
    void addOrder(const SendOrderPojo &order);
    // Lowers one dish's stock; a line whose texts do not read as numbers is dropped silently.
    void minusInv(
        const QString &dishId, const QString &quantity, const QString &weight = {}, const QString &unitId = {});
};
