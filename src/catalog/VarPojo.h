#pragma once

#include "catalog/CatalogJson.h"

// One chosen variation on a cart or order line.
class VarPojo
{
public:
    Text id;
    Text name;
    Text amount; // price of one unit of the option as charged
    Text amountWt; // the same without tax
    Text quantity = QStringLiteral("1");

    static VarPojo fromJson(const Json &obj, QString *error = nullptr);
    // Cart lines and order posts.
    Json toJson() const;
    // Stored table-order lines: the amounts multiplied by the quantity.
    Json toDineinJson() const;
};
