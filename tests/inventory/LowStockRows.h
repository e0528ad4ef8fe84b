#pragma once

#include "core/Json.h"

// Stock alert rows as the service sends them (kept out of the test source for moc).
inline Json expiryRow(const char *name, const char *days)
{
    return {{"item_name", name}, {"added_stock", "10"}, {"unit", "l"}, {"mfg_date", "2026-12-10"},
        {"exp_date", "2026-12-17"}, {"expiring_in_days", days}, {"remaining_stock", "3"}};
}

inline Json lowRow(const char *name, const char *inStock)
{
    return {{"dish_name", name}, {"in_stock", inStock}};
}
