/*
 * Supplies fixed JSON data, one function per slip, which map() parses anew on each call, so a test
 * can alter its result without touching another's. Like figures have different keys from slip to
 * slip, such as total_orders in sales() and total_order in salesSummary().
 */
#pragma once

#include "core/Json.h"

// Data maps of the report slips, as their screens hand them to the cash-printer job.
namespace SlipFixtures {

inline Json map(const char *json)
{
    return Json::parse(json);
}

inline Json deviceSummary()
{
    return map(R"({"sales":[{"type":"Cash","sales":"1200"},{"type":"Total sales","sales":"14"}],
        "itemSales":[{"dish_name":"Masala Dosa","quantity":"12","price":"720"}]})");
}

// The cash figures agree: opening 500 + cash sales 1200 + cash in 100 - cash out 50 = expected
// 1750, and actual 1740 makes diffamt -10.
inline Json closedDay()
{
    return map(R"({"sales":{"op_time":"2026-03-05 09:00:00","opening_balance":"500",
        "current_time":"2026-03-05 22:00:00","closing_balance":"1740","pay_mode_sales":[{"type":"Cash","sales":"1200"}],
        "total_sales":"1800","cash_in":"100","cash_out":"50"},
        "extra":{"actual":"1740","expected":"1750","diffamt":"-10","comment":"short"}})");
}

// The total is the sum of the lines, 720 + 60 = 780.
inline Json itemSummary()
{
    return map(R"({"items":[{"dish_name":"Masala Dosa","quantity":"12","total_amount":"720","hsn_no":"996331"},
        {"dish_name":"Tea","quantity":"3","total_amount":"60","hsn_no":""}],"total":"780"})");
}

// The balances add up: 100 + 400 = 500.
inline Json wallet()
{
    return map(R"({"cust_name":"Ravi","cust_phno":"98765","card_no":"C-77","last_bal":"100","add_bal":"400",
        "payment_mode":"Cash","current_bal":"500"})");
}

// One in_stock is a number and the other text, so reading this data has to handle both forms.
inline Json stock()
{
    return map(
        R"({"data":[{"dish_data":[{"dish_name":"Milk","in_stock":4},{"dish_name":"Tea leaves","in_stock":"2.5"}]}]})");
}

inline Json categoriesAndItems()
{
    return map(R"({"items":[{"dish_name":"Tea","quantity":"3","total_amount":"60"}],
        "cat":[{"cuisine_name":"Drinks","quantity":"3","total_amount":"60"}]})");
}

inline Json sales()
{
    return map(R"({"total_orders":"14","total_sales_amount":"1800","pay_mode_sales":[{"type":"Cash","sales":"1200"}],
        "cash_in":"100","cash_out":"50","dish_list":[{"dish_name":"Tea","count":"9"}]})");
}

inline Json salesSummary()
{
    return map(R"({"total_order":"14","total_sales_amount":"1800","total_tax":"90","total_cash_in_amt":"100",
        "total_cash_out_amt":"50","total_purchase_item_stock_price":"300","total_purchase_stock_price":"200",
        "pay_mode_sales":[{"type":"Cash","sales":"1200"}],"offer_data":[{"offer_name":"Happy hour","discount_amt":"45"}]})");
}

// The am value inside text repeats total, so change both together.
inline Json qrReceipt()
{
    return map(R"({"text":"upi://pay?pa=cafe@upi&am=483.00","order_no":"1024","token":"17","total":"483.00"})");
}

} // namespace SlipFixtures
