#pragma once

#include "core/Json.h"

// One membership card of a customer, as the service lists it in the customer's "card_data". Its
// id is the customer's membership id. Values keep the text form the service sent them in.
struct CardPojo {
    OptText id {};
    OptText customer_id {};
    OptText outlet_id {};
    OptText card_number {};
    OptText card_issue_date {};
    OptText card_expiry_date {};
    OptText current_balance {}; // only when the service sent the key
    OptText created_at {};
    OptText updated_at {};

    // None (with the reason in *error) when a value is of another kind than the record takes.
    static std::optional<CardPojo> fromJson(const Json &obj, QString *error = nullptr);
    // All nine keys, unset ones as null.
    Json toJson() const;

    bool operator==(const CardPojo &) const = default;
};
