/*
 * Pairs order texts in JSON with the receipt rows expected from them: fullOrder with fullBill,
 * plainOrder with plainBill. order() turns such a text into the SendOrderPojo that the receipt
 * code works on, and the small texts further down stand for single fields or for a closed day.
 * Shop name, address, cashier and closing words appear in the bills but not in the orders, so a
 * test has to supply them from elsewhere. Change an order and its bill together, since amounts and
 * counts in the rows follow from the order's fields.
 */
#pragma once

#include "core/Json.h"
#include "orders/SendOrderPojo.h"

#include <QStringList>

// Orders as the terminal stores them, for the texts of the digital receipts.
namespace ReceiptFixtures {

// Every part of the bill: a line with two modifiers (and a prenm, not shown), a prenm line with an
// HSN number, a combo, a weighed line, taxes, service and extra charges, rounding, a discount,
// split and part payments with a due, cash and change, wallet, address; names with "#", "&", "+".
inline const char *const fullOrder = R"({
  "orderid": "17", "order_type": "Take Away", "order_no": "INV-42", "order_time": "2026-03-14 19:05:00",
  "order_timestamp": "1773495300000", "token": "7", "display_token": "12",
  "total_amt": "560", "grand_total": "580", "pay_mode": "-2", "pay_mode_text": "Split",
  "cust_name": "Ravi & Sons #2", "cust_phone": "98450+12345", "cust_tax_id": "GSTIN 29XYZ", "txn_id": "TXN-88",
  "cust_address": "Flat 4, Rose Villa", "order_status": "2", "service_charge": "28",
  "rounding_json": "{\"cash_rounding\":\"0.8\"}", "discount": "{\"discount_amount\":\"50\",\"discount_per\":\"8\"}",
  "cash": "500", "return_cash": "20", "wallet_bal": "150", "part_amt_due": "180",
  "part_payment_amt": "[{\"amount\":\"400\",\"payment_mode_text\":\"Cash\"}]",
  "extra_charges": "[{\"payment_mode_name\":\"Card\",\"charges_per\":\"2\",\"charges_value\":\"11.2\"}]",
  "taxes": [{"tax_name": "CGST", "tax_per": "2.5", "tax_value": "14"},
            {"tax_name": "SGST", "tax_per": "2.5", "tax_value": "14"}],
  "split_data": [{"payment_mode": "1", "payment_mode_text": "Cash", "split_amount": "300"},
                 {"payment_mode": "UPI", "split_amount": "280"}],
  "order": [
    {"dishname": "Masala Dosa", "dish_name": "Special", "quantity": "2", "price": "240",
     "price_without_tax": "228", "prenm": "Cheese, Butter",
     "preferences_data": [{"name": "Cheese", "quantity": "1", "amount": "30", "amount_wt": "28"},
                          {"name": "Butter", "quantity": "2", "amount": "20"}]},
    {"dishname": "Filter Coffee", "quantity": "3", "price": "180", "prenm": "Less sugar", "hsn_no": "0901"},
    {"dishname": "Thali", "quantity": "1", "price": "100", "combo": "Rice,Dal", "package": "Curd"},
    {"dishname": "Paneer", "quantity": "1", "price": "40", "weight": "0.5", "unit_sort_name": "kg"}
  ]
})";

inline const QStringList fullBill {
    "Tavikorn Demo Cafe",
    "Cafe MG Road",
    "12 MG Road, Bengaluru",
    "Phone: 080 4000 1234",
    "29ABCDE1234F1Z5",
    "----------------------------------",
    "Order by: asha",
    "2026-03-14 19:05:00",
    "Invoice no # INV-42",
    "----------------------------------",
    "Payment by : Split",
    "Token # 12",
    "----------------------------------",
    "Customer: Ravi & Sons #2",
    "Phone: 98450+12345",
    "----------------------------------",
    "GSTIN 29XYZ",
    "----------------------------------",
    "TXN-88",
    "----------------------------------",
    "Item                  Qty      Amount",
    "----------------------------------",
    "Masala Dosa (Special) 2        240.00",
    "    1 X Cheese-30.00                 ",
    "",
    "    2 X Butter-20.00                 ",
    "",
    "Filter Coffee         3        180.00",
    "   Less sugar                        ",
    "HSN.:0901                            ",
    "Thali                 1        100.00",
    "Rice                                 ",
    "Dal                                  ",
    "Curd                                 ",
    "Paneer 0.5kg          1         40.00",
    "----------------------------------",
    "Items:4                         Qty:7",
    "----------------------------------",
    "SUBTOTAL                       560.00",
    "CGST @2.5%                      14.00",
    "SGST @2.5%                      14.00",
    "Service                         28.00",
    "Card @2%                        11.20",
    "0.80",
    // The rows above come to 628: the discount of 50 took 2 of tax, which the tax rows no longer
    // carry, and shows the 48 that is no tax.
    "Amount                         628.00",
    "Discount                        48.00",
    "TOTAL                          580.00",
    "Amount paid                    300.00",
    "Payment type                     Cash",
    "Amount paid                    280.00",
    "Payment type                      UPI",
    "Amount paid                    400.00",
    "Payment type                     Cash",
    "Amount due                     180.00",
    "CASH                           500.00",
    "CHANGE                          20.00",
    "Cafe Wallet balance: 150.00",
    "Delivery address",
    "Flat 4, Rose Villa",
    "----------------------------------",
    "Thank you for dining with us",
    "Powered by Tavikorn 080 4000 1234",
};

// No customer, nothing charged beyond the lines, nothing rounded, discounted or paid in cash.
inline const char *const plainOrder = R"({
  "orderid": "18", "order_type": "Take Away", "order_no": "INV-43", "order_time": "2026-03-14 19:10:00",
  "token": "8", "total_amt": "100", "grand_total": "100", "pay_mode": "1",
  "service_charge": "0", "rounding_json": "{\"cash_rounding\":\"0\"}", "discount": "0",
  "cash": "0", "return_cash": "0",
  "order": [{"dishname": "Tea", "quantity": "2", "price": "40", "price_without_tax": "38"},
            {"dishname": "Samosa", "quantity": "3", "price": "60"}]
})";

// Shows what falls away: service charge, rounding, discount, cash and change are "0" in the order
// and leave no row, nor does an absent customer leave an empty block between rules. The "Amount"
// row stays even though it equals subtotal and total, 40 + 60 = 100. With no display token the
// plain token 8 is used, and a pay mode without its text gives no "Payment by" row.
inline const QStringList plainBill {
    "Tavikorn Demo Cafe",
    "Cafe MG Road",
    "12 MG Road, Bengaluru",
    "Phone: 080 4000 1234",
    "29ABCDE1234F1Z5",
    "----------------------------------",
    "Order by: asha",
    "2026-03-14 19:10:00",
    "Invoice no # INV-43",
    "----------------------------------",
    "Token # 8",
    "----------------------------------",
    "Item                  Qty      Amount",
    "----------------------------------",
    "Tea                   2         40.00",
    "Samosa                3         60.00",
    "----------------------------------",
    "Items:2                         Qty:5",
    "----------------------------------",
    "SUBTOTAL                       100.00",
    "Amount                         100.00",
    "TOTAL                          100.00",
    "----------------------------------",
    "Thank you",
    "Visit again",
    "Powered by Tavikorn 080 4000 1234",
};

// The redeemed points of an order, as its JSON text.
inline const char *const pointsZero = R"({"redeem_points":"0"})";
// No digits at all, unlike the "0" above, so a conversion to a number fails here where that one
// succeeds.
inline const char *const pointsEmpty = R"({"redeem_points":""})";
// Present and not empty, but no number: a test for empty text alone would let it through.
inline const char *const pointsText = R"({"redeem_points":"abc"})";
// A JSON number where the three before are strings, so code that reads the field as a string only
// would miss the 25.
inline const char *const points25 = R"({"redeem_points":25})";

// Has the form that "part_payment_amt" holds inside fullOrder, with two entries in place of one.
// Their sum, 200 + 200, equals the single 400 there, so the amount due need not change when it is
// swapped in.
inline const char *const twoPartPayments
    = R"([{"amount":"200","payment_mode_text":"Cash"},{"amount":"200","payment_mode_text":"Card"}])";

// The figures of a closed day as the service sends them.
inline const char *const closedDay = R"({"opening_balance":"500", "closing_balance":"1890",
  "op_time":"2026-03-14 09:00:00", "current_time":"2026-03-14 22:15:00",
  "total_sales":"1840.5", "cash_in":"100", "cash_out":"50",
  "pay_mode_sales":[{"type":"Cash","sales":"1200"},{"type":"UPI","sales":"640.5"}]})";

// Meant for well-formed, null-terminated texts such as those above: both the parse and the
// conversion are taken to succeed, and their results are used without a check.
inline SendOrderPojo order(const char *json)
{
    // Parsing undoes one level of quoting. The raw literals keep their backslashes, so a field
    // such as "rounding_json" arrives as a string that itself holds JSON, {"cash_rounding":"0.8"},
    // while "taxes" and "order" arrive as real arrays.
    return SendOrderPojo::fromJson(*JsonText::parse(QByteArray(json))).value();
}

} // namespace ReceiptFixtures
