#pragma once

#include "orders/DishOrderPojo.h"

#include <QList>
#include <QStringList>

// The offer engine. For now only its shared state: the cart's offer lines and, at the same
// positions, the group ids of the offers applied to them.
class OfferHelper
{
public:
    static inline QList<DishOrderPojo> offerItemList;
    static inline QStringList offerIds;
};
