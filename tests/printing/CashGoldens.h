/*
 * Holds the expected text of whole cash-printer jobs, mostly as pairs of one job on 58 mm paper
 * (32 columns) and 80 mm paper (48 columns). Each literal runs from the heading to the cut and any
 * drawer pulse, so spaces, line breaks and the order of the closing commands are all part of the
 * expected value. Marks in braces after a row tell how it was printed, and rows in square brackets
 * stand for commands or pictures rather than text. The raw strings must not be re-indented, and no
 * row may contain a closing parenthesis directly followed by a double quote, which would end the
 * literal.
 */
#pragma once

// What the printer reads back (EscPosDecoder::describe) from whole cash-printer jobs: the fixture
// bill of BillFixtures and the slips of SlipFixtures, with the outlet of BillFixtures::saveOutlet
// and the test clock's time.
namespace CashGoldens {

inline constexpr const char *bill80Network = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
12 MG Road, Bengaluru    {centre}
080 1234 5678    {centre}
29ABCDE1234F1Z5    {centre}
------------------------------------------------
Order by: Asha               05-03-2026 19:42:10
           Payment by : Part payment
                  TOKEN # 17    {1x2}
------------------------------------------------
Invoice no # 1024                       takeaway
------------------------------------------------
             Customer: Ravi Kumar
               Phone: 9876543210
------------------------------------------------
Item                         Qty    Rate  Amount
------------------------------------------------
Masala Dosa                  2     60.00  120.00
1 X Extra Chutney-10.00
HSN.:996331
Thali Combo                  1    250.00  250.00
Dal
Rice
Roti
Filter Coffee                3     30.00   90.00
Less sugar
------------------------------------------------
Items:3                                    Qty:6
------------------------------------------------
SUBTOTAL                                  460.00
Redeemed points(50)                         5.00
    (10 points=1)
Loyalty points balance                       120
CGST @2.5%                                 11.50
SGST @2.5%                                 11.50
Amount                                    483.00
TOTAL         483.00
[feed 1]
Amount paid                               200.00
Payment type                                Cash
Amount paid                               283.00
Payment type                                   2
Amount paid                               300.00
Payment type                                Cash
Amount paid                               183.00
Payment type                                 UPI
------------------------------------------------
                   Thank you
                  Visit again
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The same bill in 32 columns drops the Rate column and puts the cashier, time and payment on
// centred rows of their own. Labels too long for their column wrap in two ways: "Redeemed
// points(50)", "Amount paid" and "Payment type" are cut after ten characters, even inside a word,
// while "Loyalty points balance" breaks at a space. TOTAL is printed 2x2 here but has no size mark
// on the wide bill. This job ends with two drawer pulses, pin 5 and then pin 2, where the wide
// bill has pin 2 alone.
inline constexpr const char *bill58Spooler = R"(Tavikorn Cafe    {centre 1x2}
[feed 1]
MG Road    {centre}
12 MG Road, Bengaluru    {centre}
080 1234 5678    {centre}
29ABCDE1234F1Z5    {centre}
--------------------------------
Order by: Asha    {centre}
05-03-2026 19:42:10    {centre}
Payment by : Part payment    {centre}
TOKEN # 17    {centre 1x2}
--------------------------------
Invoice no # 1024    {centre}
takeaway    {centre}
--------------------------------
Customer: Ravi Kumar    {centre}
Phone: 9876543210    {centre}
--------------------------------
Item             Qty    Amount
--------------------------------
Masala Dosa      2      120.00
1 X Extra Chutney-10.00
HSN.:996331
Thali Combo      1      250.00
Dal
Rice
Roti
Filter Coffee    3       90.00
Less sugar
--------------------------------
Items:3                    Qty:6
--------------------------------
SUBTOTAL                  460.00
Redeemed p                  5.00
oints(50)
(10 points=1)
Loyalty points               120
balance
CGST @2.5%                 11.50
SGST @2.5%                 11.50
Amount                    483.00
TOTAL          483.00    {2x2}
Amount pai                200.00
d
Payment ty                  Cash
pe
Amount pai                283.00
d
Payment ty                     2
pe
Amount pai                300.00
d
Payment ty                  Cash
pe
Amount pai                183.00
d
Payment ty                   UPI
pe
--------------------------------
Thank you    {centre}
Visit again    {centre}
Powered by Tavikorn    {centre}
080 9999 0000    {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 5]
[drawer pin 2])";

// The footer has 33 characters, one too many for 32 columns, so it wraps before "0000". Both
// pieces are padded with spaces on the left and the right as well as being printed centred: one
// space each side of the first piece, thirteen each side of "0000". That is why more than the
// usual four spaces stand before {centre}; an editor that trims or realigns them breaks the value.
inline constexpr const char *deviceSummary58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
             Asha
      15-12-2026 10:00:00
--------------------------------
Cash                   1200.00
Total sales                 14
--------------------------------
Masala Dosa      12     720.00
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// With 48 columns the cashier and the time share one row, name at the left edge and time at the
// right, instead of two centred rows. The 33-character footer now fits on one row, so it is
// centred by its seven leading spaces alone and carries no {centre} mark.
inline constexpr const char *deviceSummary80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
Asha                         15-12-2026 10:00:00
------------------------------------------------
Cash                                     1200.00
Total sales                                   14
------------------------------------------------
Masala Dosa                     12        720.00
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// Expected cash is 500.00 + 1200.00 + 100.00 - 50.00 = 1750.00, and the difference is 1740.00 -
// 1750.00 = -10.00, so the minus sign means the drawer holds less than expected. Total sales takes
// no part in that sum. On this width the opening and closing times drop to a row below their
// label. They read year first, unlike the day-first time of printing in the heading.
inline constexpr const char *balanceSummary58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
12 MG Road, Bengaluru    {centre}
080 1234 5678    {centre}
29ABCDE1234F1Z5    {centre}
--------------------------------
             Asha
      15-12-2026 10:00:00
--------------------------------
Opening time
2026-03-05 09:00:00
Opening balance         500.00
Closing time
2026-03-05 22:00:00
Closing balance        1740.00
Cash                   1200.00
Total sales            1800.00
CASH IN                 100.00
CASH OUT                 50.00
Actual cash            1740.00
Expected cash          1750.00
Difference              -10.00
Note                     short
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The opening and closing times fit beside their labels here, so this form has two rows fewer in
// that block than the narrow one. The three address rows are still centred by the printer, as
// their {centre} marks show, while the heading above them is centred with spaces.
inline constexpr const char *balanceSummary80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
12 MG Road, Bengaluru    {centre}
080 1234 5678    {centre}
29ABCDE1234F1Z5    {centre}
------------------------------------------------
Asha                         15-12-2026 10:00:00
------------------------------------------------
Opening time                 2026-03-05 09:00:00
Opening balance                           500.00
Closing time                 2026-03-05 22:00:00
Closing balance                          1740.00
Cash                                     1200.00
Total sales                              1800.00
CASH IN                                   100.00
CASH OUT                                   50.00
Actual cash                              1740.00
Expected cash                            1750.00
Difference                                -10.00
Note                                       short
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// This slip ends at the cut: unlike the other slips here, a wallet top-up sends no drawer pulse,
// even though the payment is in cash. The address rows are centred with leading spaces and have no
// {centre} mark, which differs from the balance summary. The balances add up as 100.00 + 400.00 =
// 500.00.
inline constexpr const char *wallet58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
     12 MG Road, Bengaluru
         080 1234 5678
        29ABCDE1234F1Z5
--------------------------------
             Asha
      15-12-2026 10:00:00
--------------------------------
        Customer: Ravi
         Phone: 98765
             #C-77
--------------------------------
Last balance            100.00
Added balance           400.00
Payment by                Cash
Current balance         500.00
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut])";

// Again no drawer pulse after the cut. Only the cashier and time merge into one row on the wide
// paper; customer, phone and number stay on three centred rows.
inline constexpr const char *wallet80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
             12 MG Road, Bengaluru
                 080 1234 5678
                29ABCDE1234F1Z5
------------------------------------------------
Asha                         15-12-2026 10:00:00
------------------------------------------------
                Customer: Ravi
                 Phone: 98765
                     #C-77
------------------------------------------------
Last balance                              100.00
Added balance                             400.00
Payment by                                  Cash
Current balance                           500.00
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut])";

// Stock quantities are not money: 4 and 2.5 appear without being filled up to two decimals. The
// heading stops after the branch row, with no address, phone or tax number.
inline constexpr const char *stock58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
             Asha
      15-12-2026 10:00:00
--------------------------------
Milk                         4
Tea leaves                 2.5
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// Quantities end at the right edge whatever their length, so "4" and "2.5" line up by their last
// character and not by a decimal point.
inline constexpr const char *stock80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
Asha                         15-12-2026 10:00:00
------------------------------------------------
Milk                                           4
Tea leaves                                   2.5
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// Dishes and categories are two sections under their own titles, each closed by a rule. Both hold
// the same 3 and 60.00, so only the title and the name show which section a row belongs to.
inline constexpr const char *catItem58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
             Asha
      15-12-2026 10:00:00
--------------------------------
Items
Tea              3       60.00
--------------------------------
Categories
Drinks           3       60.00
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The wider paper only moves the quantity and amount columns to the right; sections, titles and
// their order match the narrow slip.
inline constexpr const char *catItem80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
Asha                         15-12-2026 10:00:00
------------------------------------------------
Items
Tea                             3          60.00
------------------------------------------------
Categories
Drinks                          3          60.00
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The order count prints as a plain 14, while the figure beside a top dish carries two decimals,
// 9.00. The top dishes form a block of their own after the totals, behind a rule and a title.
inline constexpr const char *sales58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
             Asha
      15-12-2026 10:00:00
--------------------------------
Orders                      14
Sales amount           1800.00
Cash                   1200.00
Cash in                 100.00
Cash out                 50.00
--------------------------------
Top dishes
Tea                       9.00
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The rows and their order are those of the narrow slip; apart from the spacing, only the cashier
// and time row and the one-line footer differ.
inline constexpr const char *sales80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
Asha                         15-12-2026 10:00:00
------------------------------------------------
Orders                                        14
Sales amount                             1800.00
Cash                                     1200.00
Cash in                                   100.00
Cash out                                   50.00
------------------------------------------------
Top dishes
Tea                                         9.00
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// "Recipe stock purchases" has 22 characters and still shares a row with its amount, so these rows
// do not use the ten-character label column seen in the narrow bill. Payment types and offers
// follow as separate titled blocks, each after a rule.
inline constexpr const char *salesSummary58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
             Asha
      15-12-2026 10:00:00
--------------------------------
Total sales                 14
Gross sales            1800.00
Total tax                90.00
Cash in                 100.00
Cash out                 50.00
Item stock purchases    300.00
Recipe stock purchases  200.00
--------------------------------
Payment type
Cash                   1200.00
--------------------------------
Offers
Happy hour               45.00
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// Total sales is a count here, 14, and has no decimals, whereas the balance summary prints an
// amount under the same label. Gross sales carries the money, 1800.00.
inline constexpr const char *salesSummary80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
Asha                         15-12-2026 10:00:00
------------------------------------------------
Total sales                                   14
Gross sales                              1800.00
Total tax                                  90.00
Cash in                                   100.00
Cash out                                   50.00
Item stock purchases                      300.00
Recipe stock purchases                    200.00
------------------------------------------------
Payment type
Cash                                     1200.00
------------------------------------------------
Offers
Happy hour                                 45.00
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The picture is sent in strips: 264 dots in 11 bands makes 24 dots a band, so a picture of
// another height changes both numbers. This slip names no cashier and no time, so the test clock
// does not show in it.
inline constexpr const char *qrReceipt58 = R"(         Tavikorn Cafe    {1x2}
[feed 1]
            MG Road
          TOKEN # 17
       INVOICE NO # 1024
          Total483.00
--------------------------------
[picture 250 x 264 dots, 11 bands]
--------------------------------
 Powered by Tavikorn 080 9999     {centre}
             0000                 {centre}
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

// The picture keeps its 250 x 264 dots on the wide paper; only the text around it is spaced for 48
// columns.
inline constexpr const char *qrReceipt80 = R"(                 Tavikorn Cafe    {1x2}
[feed 1]
                    MG Road
                  TOKEN # 17
               INVOICE NO # 1024
                  Total483.00
------------------------------------------------
[picture 250 x 264 dots, 11 bands]
------------------------------------------------
       Powered by Tavikorn 080 9999 0000
[feed 1]
[feed 5]
[cut]
[drawer pin 2])";

} // namespace CashGoldens
