#pragma once

#include "catalog/RecordText.h"

// One chosen variation on a cart or order line.
class VarPojo
{
public:
    OptText id;
    OptText name;
    OptText amount; // price of one unit of the option as charged
    OptText amountWt; // the same without tax
    OptText quantity = QStringLiteral("1");

    static std::optional<VarPojo> fromJson(const Json &obj, QString *error = nullptr);
    // Cart lines and order posts.
    Json toJson() const;
    // Stored table-order lines: the amounts multiplied by the quantity. Fails unless the quantity
    // and both amounts are numbers.
    std::optional<Json> toDineinJson(QString *error = nullptr) const;
};
