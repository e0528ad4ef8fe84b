#pragma once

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
    std::optional<QList<Json>> pre {}; // modifier options {"preid", "pretype", "prenm", "preprice", "type"}
    std::optional<QList<Tax>> taxes_data {};
    OptText offers {};
    OptText discount_amount {};
    OptText preflag = QStringLiteral("false");
    OptText combo_flag = QStringLiteral("false");
    std::optional<QList<Json>> combo_item {}; // {"item_id", "item_name", "qty"}
    std::optional<QList<Json>> package_item {}; // {"item_id", "item_name", "qty"}
    OptText price_per_dish_without_tax {};
    OptText price_without_tax {};
    std::optional<QList<Json>>
        preferences_json {}; // chosen modifiers {"amount", "amount_wt", "id", "name", "quantity"}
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
