#pragma once

#include "catalog/ComboItem.h"
#include "catalog/Pre.h"
#include "catalog/VarPojo.h"
#include "orders/Tax.h"

// One line of an order as the service sends it back (fields named after its keys), or of an
// order stored on the terminal (fromLocalJson).
struct OrderDetailPojo {
    OptText cusineid {};
    OptText cusinenm {};
    OptText dishid {};
    OptText dishname {};
    OptText quantity {};
    OptText priceperdish {};
    OptText price {};
    OptText orderdetailid {};
    OptText status {};
    OptText discount {};
    OptText comment {};
    OptText offer_id {};
    OptText weight {};
    OptText unit_id {};
    OptText unit_name {};
    OptText soldBy {};
    OptText display_name {};
    OptText pref {};
    std::optional<QList<Pre>> pre {}; // the chosen modifier options
    std::optional<QList<Tax>> taxes_data {};
    OptText offers {};
    OptText discount_amount {};
    OptText preflag = QStringLiteral("false");
    OptText combo_flag = QStringLiteral("false");
    std::optional<QList<ComboItem>> combo_item {};
    std::optional<QList<ComboItem>> package_item {};
    OptText price_per_dish_without_tax {};
    OptText price_without_tax {};
    std::optional<QList<VarPojo>> preferences_json {}; // the chosen modifiers with their amounts
    OptText hsn_no {};
    OptText tip {};
    OptText mrp {};
    OptText saving_amt {};

    static std::optional<OrderDetailPojo> fromJson(const Json &obj, QString *error = nullptr);
    // From the JSON of a stored order line (Order::toJson).
    static std::optional<OrderDetailPojo> fromLocalJson(const Json &line, QString *error = nullptr);
    Json toJson() const;
    // The kitchen-display item row of this line for the given kitchen order.
    Json toMap(const QString &orderId) const;
};
