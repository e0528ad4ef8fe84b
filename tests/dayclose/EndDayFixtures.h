/*
 * Supplies one cash day and a list of notes and coins as JSON text, for a test to parse and alter
 * as it needs.
 */
#pragma once

// Replies of the day's figures.
namespace EndDayFixtures {

// Every key in the order BalancePojo writes them.
inline const char *const kDay = R"({"settlement_restriction":"off","denomination_json":"[]",)"
                                R"("opening_balance":"500","op_time":"2026-03-05 09:00:00",)"
                                R"("current_time":"2026-03-05 21:30:00","total_order":"25","total_sales":"6005.5",)"
                                R"("total_refund":"120","total_due":"300","cash_in":"200","cash_out":"450",)"
                                R"("expected_amount":"100","closing_balance":"0",)"
                                R"("pay_mode_sales":[{"id":"1","type":"Cash","sales":"4255.5","type_id":"1"}]})";

// The two notes have neither count nor total. The coin has both, the count as text and the total
// as a number: 1 x 10 = 10.
inline const char *const kNotes = R"([{"key":"Note 100","value":100},{"key":"Note 50","value":50},)"
                                  R"({"key":"Coin 10","value":10,"count":"1","total":10}])";

} // namespace EndDayFixtures
