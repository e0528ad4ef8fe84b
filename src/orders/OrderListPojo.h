/*
 * Holds an order list entry as optional texts, amounts and ids included, so nothing is converted
 * or rounded between fromJson and toJson.
 */
#pragma once

#include "core/Json.h"

// One row of the server order lists.
struct OrderListPojo {
    OptText order_id {};
    OptText order_no {};
    OptText display_token {};
    OptText user_id {};
    OptText start_time {};
    OptText total_amt {};
    OptText grand_total {};
    OptText table_id {};
    OptText table_name {};
    OptText status {};
    // Unset when the reply lacked the key; toJson does not write it.
    OptText foc_order_status {};
    OptText status_text {};
    // After fromJson an absent key shows as an empty text, not as unset.
    OptText order_type {};
    OptText cash {};
    OptText change_cash {};
    OptText username {};
    OptText pay_mode {};
    OptText payment_mode {};
    OptText cust_name {};
    OptText cust_phone {};
    OptText cust_email {};
    OptText cust_address {};
    OptText cust_tax_id {};
    OptText txn_id {};
    OptText sitting {};

    static std::optional<OrderListPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
