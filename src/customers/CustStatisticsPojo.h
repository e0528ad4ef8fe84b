#pragma once

// The figures of the customer chosen for the open order, as the customer detail dialog loads them.
struct CustStatisticsPojo {
    bool operator==(const CustStatisticsPojo &) const = default;
};
