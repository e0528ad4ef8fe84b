#pragma once

#include "inventory/ItemPojo.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/StockItemPojo.h"

#include <QString>

// The texts of the inventory rows: stock figures with two decimals and the unit name, and a chosen
// line's quantity with its unit.
namespace InvRowText {

// A stock figure with exactly two decimals; "" for an empty text. A text that reads as no number
// is shown as the service sent it rather than as a made-up 0.00.
QString twoDecimals(const QString &figure);
// `figure`, then a blank and `unit` when there is one (also a chosen line's quantity: "3 kg",
// a piece line's "3").
QString withUnit(const QString &figure, const QString &unit);
// A catalogue item's `actualStock` in its purchased unit ("5.00 box").
QString itemStock(const StockItemPojo &item);
// A raw material's stock: `inStock` when its purchased and used units are one unit, else `actualStock`.
QString recipeStock(const ReceipeStockPojo &material);
// A transfer row's stock in its purchased unit ("20.00 kg"); "" when none was sent.
QString transferStock(const ItemPojo &item);

} // namespace InvRowText
