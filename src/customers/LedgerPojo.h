#pragma once

#include "core/Json.h"

// One entry of a customer's wallet ledger, as the service sends it. Values keep the text form the
// service sent them in; a member read in text form is "null" when the service left it out.
struct LedgerPojo {
    OptText id {};
    OptText customer_id {};
    OptText customer_membership_id {};
    OptText amount {};
    OptText transaction_type {}; // "credit" or "debit"
    OptText current_balance {};
    OptText added_balance {};
    OptText new_balance {}; // the balance after the entry
    OptText minus_balance {};
    OptText transaction_date_time {}; // "yyyy-MM-dd HH:mm:ss"
    OptText outlet_id {};
    OptText user_id {};
    OptText payment_mode {};
    OptText order_id {};
    OptText comment {};
    OptText created_at {};
    OptText updated_at {};
    OptText order_no {}; // set when the entry belongs to an order
    OptText order_time {};
    OptText currency {};
    OptText payment_mode_text {};

    // None (with the reason in *error) when a value is of another kind than the record takes.
    static std::optional<LedgerPojo> fromJson(const Json &obj, QString *error = nullptr);
    // Every key, in the order read; unset ones as null.
    Json toJson() const;

    bool operator==(const LedgerPojo &) const = default;
};
