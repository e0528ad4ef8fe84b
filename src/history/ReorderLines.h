#pragma once

#include "catalog/DishOrderPojo.h"
#include "orders/OrderDetailPojo.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The lines of an order the service holds turned into new cart lines, so the same order can be
// taken again: prices, quantities, discounts, units and chosen modifiers from the order; name,
// category, taxes, modifier options and units from the terminal's catalog as it is now.
class ReorderLines
{
public:
    struct Result {
        QList<DishOrderPojo> items;
        QList<int> ids; // the dish id of each item, in the same order
    };

    // Every line that can be taken again, in the order's line order. Left out: the free item of
    // a buy-one-get-one offer, a line cancelled on the old order, a dish no longer in the
    // catalog, and a line whose quantity or amounts do not read (logged).
    static Result rebuild(const QList<OrderDetailPojo> &lines, double billDiscountPercent);
    // One line; none when it is left out. `why` says why, empty for a free item or a cancelled line.
    static std::optional<DishOrderPojo> line(OrderDetailPojo l, double billDiscountPercent, QString *why = nullptr);

    // The map a detail closes with: "ids", "items" and "action" "reorder".
    static QVariantMap toMap(const Result &result);
    // A map of toMap; none for any other value, a map of another action among them.
    static std::optional<Result> fromMap(const QVariant &value);
};
