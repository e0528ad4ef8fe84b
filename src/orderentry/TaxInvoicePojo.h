#pragma once

#include "core/Json.h"

// One entry of the cart's tax summary.
struct TaxInvoicePojo {
    OptText tax_id {};
    OptText tax_name {};
    OptText tax_per {};
    OptText tax_value {};

    // "tax_id" only when set, then "tax_name", "tax_per" and "tax_value".
    Json toJson() const;
};
