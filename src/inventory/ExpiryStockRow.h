#pragma once

#include "core/Json.h"

#include <QString>
#include <array>

// The texts of one stock batch nearing its expiry date, as the service lists it: the item and
// its days left, the added and the remaining quantity, the dates it was made and expires. Each
// value is shown as it comes; the days left are the service's own count.
class ExpiryStockRow
{
public:
    // One column: its first and its second line.
    using Column = std::array<QString, 2>;
    static std::array<Column, 3> cells(const Json &entry);
};
