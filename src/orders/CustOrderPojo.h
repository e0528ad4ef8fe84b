#pragma once

#include "core/Json.h"

// One order of a customer's order history, as the service lists it.
struct CustOrderPojo {
    OptText order_id {};
    OptText order_no {};
    OptText token {};
    OptText order_time {};
    OptText order_timestamp {};
    OptText grand_total {};
    OptText status {}; // "4" = cancelled
    OptText username {};
    OptText name {};
    OptText status_text {};
    OptText part_payment_flag {}; // "yes" when the order was partly paid
    OptText part_payment_amt {}; // JSON text: the part payments, each with an "amount"
    OptText pay_mode {}; // "-2" = partial payment
    OptText payment_mode {};

    static std::optional<CustOrderPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;

    bool operator==(const CustOrderPojo &) const = default;
};
