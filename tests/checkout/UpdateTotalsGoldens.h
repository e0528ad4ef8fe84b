#pragma once

// The texts the update totals test compares with (kept out of the test file: moc misreads raw
// strings that hold quotes).
namespace UpdateTotalsGoldens {

inline constexpr const char *offerDiscount
    = R"({"discount_amount":30.0,"discount_per":10.0,"discount_type":"percentage"})";
inline constexpr const char *roundingRule = R"({"rule_tag":1,"val_interval":1,"rounding_id":7})";
inline constexpr const char *roundedWhole
    = R"({"rounding_id":"7","cash_rounding":"0.00","interval_val":"1","original_total":"300.00"})";
inline constexpr const char *roundedFraction
    = R"({"rounding_id":"7","cash_rounding":"-0.40","interval_val":"1","original_total":"300.40"})";
inline constexpr const char *body
    = R"({"refund_amount":"255.00","order_detail_ids":"70002","cash":"","return_cash":"",)"
      R"("total_amt":"255.00","grand_total":"270.00","order_comment":"No onion",)"
      R"("discount":"{\"discount_amount\":30.0,\"discount_per\":10.0}","offer_id":"",)"
      R"("bill_amt_discount":"30.00","rounding_json":"","part_payment_flag":"no",)"
      R"("order_id":"9101","taxes":[{"tax_name":"CGST","tax_per":"2.5","tax_value":"22.50"},)"
      R"({"tax_name":"SGST","tax_per":"2.5","tax_value":"22.50"}]})";

} // namespace UpdateTotalsGoldens
