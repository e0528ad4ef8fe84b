/*
 * Holds JSON replies as constant text, from one pay-mode entry up to a whole summary with its list
 * of cashiers. The small pieces have the shape of the entries inside the large ones, so reading
 * can be checked at either level. Amounts and counts are text, as in "1750.00".
 */
#pragma once

// Replies of the cashier-wise figures, with every key in the order the records write them.
namespace CashierSummaryFixtures {

inline const char *const kPayModeSale = R"({"id":"3","type":"Card","sales":"1750.00","type_id":"2"})";
inline const char *const kPayModeCashOut = R"({"id":"1","type":"Cash","cash_out":"300.00"})";

// The listed Cash sales of 2870.50 are a part of the 4620.50 total, so the list does not add up to
// it.
inline const char *const kCashier = R"({"user_id":"21","user_name":"asha","full_name":"Asha Menon",)"
                                    R"("total_order":"18","total_sales":"4620.50","total_refund":"120.00",)"
                                    R"("total_due":"300.00","cash_in":"200.00","cash_out":"450.00",)"
                                    R"("pay_mode_sales":[{"id":"1","type":"Cash","sales":"2870.50","type_id":"1"}],)"
                                    R"("pay_mode_cash_out":[{"id":"1","type":"Cash","cash_out":"300.00"}],)"
                                    R"("today_sales":"4620.50"})";

// Both pay-mode lists are missing here, not empty, and the amounts have no decimals.
inline const char *const kCashierNoLists = R"({"user_id":"22","user_name":"ravi","full_name":"",)"
                                           R"("total_order":"7","total_sales":"1385","total_refund":"0",)"
                                           R"("total_due":"0","cash_in":"0","cash_out":"0","today_sales":"1385"})";

// The one cashier repeats kCashierNoLists key for key, so change the two together.
inline const char *const kSummary = R"({"settlement_restriction":"off","opening_balance":"500.00",)"
                                    R"("op_time":"2026-03-05 09:00:00","current_time":"2026-03-05 21:30:00",)"
                                    R"("cashier_wise_summary":[{"user_id":"22","user_name":"ravi","full_name":"",)"
                                    R"("total_order":"7","total_sales":"1385","total_refund":"0",)"
                                    R"("total_due":"0","cash_in":"0","cash_out":"0","today_sales":"1385"}]})";

} // namespace CashierSummaryFixtures
