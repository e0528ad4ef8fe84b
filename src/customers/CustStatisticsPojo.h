#pragma once

// The figures of a customer that the customer detail dialog loads; order entry only holds and
// resets them.
struct CustStatisticsPojo {
    bool operator==(const CustStatisticsPojo &) const = default;
};
