#pragma once

#include "catalog/ComboItem.h"
#include "catalog/VarPojo.h"
#include "orders/Tax.h"

#include <QStringList>

// One line of an order record; values as text, as the builders produced them.
struct Order {
    OptText orderDetailId {};
    OptText dishComment {};
    OptText dishid {};
    OptText dishnm {};
    OptText hsnNo {};
    OptText changeName {};
    OptText preferencesid {};
    OptText prenm {};
    OptText price {};
    OptText mrp {};
    OptText savingAmt {};
    OptText pricePerDish {};
    OptText pricePerDishWithoutTax {};
    OptText priceWithoutTax {};
    OptText quantity {};
    OptText status {};
    OptText weight {};
    OptText discount {};
    OptText offerId {};
    std::optional<QList<Tax>> taxesData {};
    OptText unitId {};
    OptText unitNm {};
    OptText unitSortName {};
    OptText combo {}; // read, never written: printed under the line
    OptText package {}; // read, never written: printed under the line
    OptText packId {};
    OptText orderId {};
    // The chosen modifiers with their amounts.
    std::optional<QList<VarPojo>> preferencesData {};
    OptText cusineid {};
    OptText cuisinenm {};
    OptText salePrice {};
    OptText salePriceWithoutTax {};
    // Combo members as a server order sent them; never written.
    std::optional<QList<ComboItem>> comboItems {};

    static std::optional<Order> fromJson(const Json &obj, QString *error = nullptr);
    // The category list of the kitchen tickets from the lines' category ids, in line order: the
    // first always, later empty ones left out.
    static QString categoryList(const QStringList &lineCategoryIds);
    Json toJson() const;
    Json toUpdateJson() const;
};
