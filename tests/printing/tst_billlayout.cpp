// The bill: its rows by paper and printer as the printer takes them, over an order that each
// case changes, with the amounts that would divide by zero, the dine-in grouping and the tax QR.
#include "CashPrintFixture.h"
#include "core/AppPaths.h"

#include <QImage>
#include <functional>

namespace {

// The key is switched through static calls of the fixture class, so a row's change function needs
// no fixture object passed in. It must still run inside a test, after init() has made the fixture.
void on(const char *key)
{
    CashPrintFixture::set(key, true);
}
void off(const char *key)
{
    CashPrintFixture::set(key, false);
}

// Gives a reference into the order's own list, so that what a row writes through it reaches the
// bill. The order must hold a list with at least one line, which is Masala Dosa in the fixture
// order. Once a row replaces the list, such a reference no longer holds.
Order &firstLine(SendOrderPojo &o)
{
    return (*o.order)[0];
}

} // namespace

// Prints bills to a fake printer and compares the decoded rows with the block each case expects.
// The data functions only describe cases: a row carries a change function, which the test runs
// later on a fresh fixture order and on the settings. The printer and the settings have to be in
// place before the job is made, because a job keeps the settings of that moment. Besides the text
// rows, the tests cover what depends on the job id, the two QR pictures and the logo and footer
// pictures.
class TestBillLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<CashPrintFixture> f;

private slots:
    // Qt Test calls this before each data row, not just once per test function, so a switch that
    // one row turns on is set against a new fixture and the next row starts from its own.
    void init() { f = std::make_unique<CashPrintFixture>(); }
    void cleanup() { f.reset(); }

    // Qt Test runs this before the init() of the first row, when there is no fixture yet. That is
    // why settings are changed inside the lambdas, which rows() calls later. In the blocks "-" is
    // a divider and "..." skips the rows between two expected ones.
    void rows_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<OrderChange>("change");
        QTest::addColumn<QStringList>("block");
        QTest::addColumn<QStringList>("absent");

        QTest::newRow("narrow: the invoice once, at the top of its block")
            << "58mm"
            << "1" << OrderChange([](SendOrderPojo &) { off("print_order_type"); })
            << QStringList {"TOKEN # 17", "-", "Invoice no # 1024", "-", "Customer: Ravi Kumar"} << QStringList {};
        // The table name takes the place of the order type, so "takeaway" must be gone. On narrow
        // paper it gets a row of its own, since the invoice row has no room for a second column.
        QTest::newRow("narrow: the table under the invoice")
            << "58mm"
            << "4" << OrderChange([](SendOrderPojo &o) { o.tableName = QStringLiteral("T4"); })
            << QStringList {"Invoice no # 1024", "T4", "-"} << QStringList {"takeaway"};
        // With no invoice number to its left the table name still goes to the right edge: 46
        // spaces and the two characters of T4 fill the 48 columns of a wide line.
        QTest::newRow("wide: a table without the invoice number")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   off("print_invoice_no");
                   o.tableName = QStringLiteral("T4");
               })
            << QStringList {"-", "=" + QString(46, u' ') + "T4", "-"} << QStringList {"Invoice no"};
        // A table id of "0" stands for no table here, so the sitting fills the right-hand column
        // of the invoice row and again displaces the order type.
        QTest::newRow("wide: a sitting without a table")
            << "79mm"
            << "4" << OrderChange([](SendOrderPojo &o) {
                   o.tableId = QStringLiteral("0");
                   o.sitting = QStringLiteral("Counter 2");
               })
            << QStringList {"Invoice no # 1024 Counter 2"} << QStringList {"takeaway"};
        // The rate is worked out only when the line has none: the line's 120.00 divided by its
        // quantity 2 gives 60.00. The zero rate itself must not reach the paper.
        QTest::newRow("a rate of 0 is the amount by the quantity")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) { firstLine(o).pricePerDish = QStringLiteral("0"); })
            << QStringList {"Masala Dosa 2 60.00 120.00"} << QStringList {};
        // The line status alone does not decide whether a line is printed. Status 3 drops a line
        // from a running order, as the next case shows, but with the whole order at status 4 the
        // same line stays, and a refund row follows the total after a feed of one.
        QTest::newRow("a cancelled order prints its cancelled lines and refund")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   o.orderStatus = QStringLiteral("4");
                   firstLine(o).status = QStringLiteral("3");
               })
            << QStringList {"Masala Dosa 2 60.00 120.00"} + QStringList {"...", "TOTAL 483.00", "[feed 1]", "refund"}
            << QStringList {};
        // Only the line is cancelled here, the order is not. The dropped line must also leave the
        // count, so "Items:3" may not appear, and no refund row is printed.
        QTest::newRow("a cancelled line of a running order is left out")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) { firstLine(o).status = QStringLiteral("3"); })
            << QStringList {"Item Qty Rate Amount", "-", "Thali Combo 1 250.00 250.00"}
            << QStringList {"Masala Dosa", "refund", "Items:3"};
        // The savings of the lines are added up, 15 + 4.5 = 19.50, and the sum is only reported:
        // TOTAL stays 483.00. The switch for the line savings is a separate one and stays off, so
        // "Saving 15.00" must not show under the dish.
        QTest::newRow("the total saving without the line savings")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   on("print_total_saving");
                   firstLine(o).savingAmt = QStringLiteral("15");
                   (*o.order)[2].savingAmt = QStringLiteral("4.5");
               })
            << QStringList {"Total saving 19.50", "TOTAL 483.00"} << QStringList {"Saving 15.00"};
        // The MRP and the saving share one row, which comes directly below the dish and above its
        // modifier. This is the reverse of the case before: the line switch does not bring the
        // total saving with it.
        QTest::newRow("the line saving with its MRP")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   on("print_item_saving");
                   on("print_item_mrp");
                   firstLine(o).savingAmt = QStringLiteral("15");
                   firstLine(o).mrp = QStringLiteral("135");
               })
            << QStringList {"Masala Dosa 2 60.00 120.00", "MRP 135.00 Saving 15.00", "1 X Extra Chutney-10.00"}
            << QStringList {"Total saving"};
        // With no footer text set, the two default rows are printed. On narrow paper the closing
        // line is split into name and number, while wide paper keeps both on one row, so the
        // joined form has to be absent.
        QTest::newRow("an empty footer thanks the guest")
            << "58mm"
            << "4" << OrderChange([](SendOrderPojo &) {})
            << QStringList {"-", "Thank you", "Visit again", "Powered by Tavikorn", "080 9999 0000"}
            << QStringList {"Powered by Tavikorn 080"};
        // A narrow line holds the whole invoice number, though the middle column would cut it.
        QTest::newRow("narrow: a long invoice number stays whole")
            << "58mm"
            << "1" << OrderChange([](SendOrderPojo &o) { o.orderNo = QStringLiteral("17122615321-21-1001"); })
            << QStringList {"Invoice no # 17122615321-21-1001"} << QStringList {};
        // The same number through the other device type, as the two print paths must agree. The
        // label takes 13 characters and the number 19, which makes a row of 32.
        QTest::newRow("narrow spooler: a long invoice number stays whole")
            << "58mm"
            << "4" << OrderChange([](SendOrderPojo &o) { o.orderNo = QStringLiteral("17122615321-21-1001"); })
            << QStringList {"Invoice no # 17122615321-21-1001"} << QStringList {};
        // One the middle column would cut, within the formatter's width.
        QTest::newRow("narrow: an invoice number longer than the middle column stays whole")
            << "58mm"
            << "1" << OrderChange([](SendOrderPojo &o) { o.orderNo = QStringLiteral("171226421-21-15"); })
            << QStringList {"Invoice no # 171226421-21-15"} << QStringList {};
        // The outlet's text replaces both default rows; it is not added to them. The closing line
        // still follows it.
        QTest::newRow("the outlet's footer")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &) { CashPrintFixture::setText("receipt_footer", "See you soon"); })
            << QStringList {"-", "See you soon", "Powered by Tavikorn 080 9999 0000"}
            << QStringList {"Thank you", "Visit again"};
        // The name decides whether the customer block is printed at all. Without it the phone
        // number goes too, though the order still has one, and a single divider separates the
        // invoice row from the item header.
        QTest::newRow("a phone without a name: no customer block")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) { o.custName = QString(); })
            << QStringList {"Invoice no # 1024 takeaway", "-", "Item Qty Rate Amount"}
            << QStringList {"Phone:", "9876543210"};
        // A reference that is not JSON is printed unchanged between dividers of its own. The dash
        // and the slash show that no character is dropped or treated as a separator.
        QTest::newRow("a plain transaction reference prints as it is")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) { o.txnId = QStringLiteral("TXN-42/abc"); })
            << QStringList {"Phone: 9876543210", "-", "TXN-42/abc", "-", "Item Qty Rate Amount"} << QStringList {};
        // A bare number is valid JSON by itself, but it has no members to take a token from. It
        // must therefore go the way of plain text, not vanish as a record without a token.
        QTest::newRow("a numeric transaction reference prints as it is")
            << "58mm"
            << "4" << OrderChange([](SendOrderPojo &o) { o.txnId = QStringLiteral("778812"); })
            << QStringList {"-", "778812", "-"} << QStringList {};
        // When the reference is a JSON object, only its token goes on the paper. The raw text and
        // the type stay off the bill.
        QTest::newRow("a card transaction's token")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   o.txnId = QStringLiteral("{\"type\":\"stripe\",\"token\":\"tok_9\"}");
               })
            << QStringList {"-", "tok_9", "-", "Item Qty Rate Amount"} << QStringList {"stripe"};
        // The three rows come from two sources: the merchant and reference numbers from the JSON,
        // the terminal id from the rest_id setting. The empty row before the divider belongs to
        // the slip and is expected too. Here the key is "Token" with a capital, unlike the
        // lower-case key of the case before.
        QTest::newRow("a card-terminal slip keeps its lines on a network printer")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   CashPrintFixture::setText("rest_id", "T-88");
                   o.txnId = QStringLiteral("{\"type\":\"tsys\",\"siteid\":\"M1\",\"Token\":\"R9\"}");
               })
            << QStringList {"-", "Merch ID: M1", "Reference Number: R9", "Terminal ID: T-88", "", "-",
                   "Item Qty Rate Amount"}
            << QStringList {};
        // An order counts as unpaid with pay mode -1 and no split. The whole 483.00 is then due,
        // and the stored mode text "None" is replaced by UNPAID.
        QTest::newRow("unpaid: UNPAID and the amount due") << "80mm"
                                                           << "1" << OrderChange([](SendOrderPojo &o) {
                                                                  o.payModeTxt = QStringLiteral("None");
                                                                  o.payMode = QStringLiteral("-1");
                                                                  // The split has to go as well: left in place it
                                                                  // would still describe a payment, and the case is
                                                                  // about an order with none.
                                                                  o.splitData = std::nullopt;
                                                              })
                                                           << QStringList {"Payment by : UNPAID"}
                + QStringList {"...", "TOTAL 483.00", "[feed 1]", "Amount due 483.00", "-"}
                                                           << QStringList {"None"};
        // The amount still due is the order's own field, and it agrees with the payment: 483 - 300
        // = 183. The single part payment is printed as an amount row and a type row.
        QTest::newRow("one part payment and what is still due")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   o.splitData = std::nullopt;
                   o.partPaymentAmt = QStringLiteral("[{\"amount\":\"300\",\"payment_mode_text\":\"Cash\"}]");
                   o.partAmtDue = QStringLiteral("183");
               })
            << QStringList {"[feed 1]", "Amount paid 300.00", "Payment type Cash", "Amount due 183.00", "-"}
            << QStringList {};
        // Each zero here is a possible divisor: the quantity for the rate, the total for a share
        // of it. Floating-point division by zero gives inf or nan instead of failing, so the case
        // looks for those words on the paper. Grouping is on and the order is dine-in, so the
        // lines take the grouping path as well.
        QTest::newRow("quantity 0 and a free order divide by nothing")
            << "80mm"
            << "1"
            << OrderChange([](SendOrderPojo &o) {
                   on("group_item_print");
                   o.orderType = QStringLiteral("dinein");
                   Order &l = firstLine(o);
                   // With quantity and rate both zero there is nothing to work a rate out from, so
                   // the row shows 0.00 while the line keeps its amount of 120.00.
                   l.quantity = QStringLiteral("0");
                   l.pricePerDish = QStringLiteral("0");
                   (*o.order)[1].price = QStringLiteral("0");
                   (*o.order)[1].discount = QStringLiteral("5");
                   o.grandTotal = QStringLiteral("0");
                   o.totalAmt = QStringLiteral("0");
                   o.discount = QStringLiteral("{\"discount_amount\":\"483\",\"discount_per\":\"100\"}");
               })
            // The discount row shows what it takes off the rows above (the taxes' 23.00), so
            // Amount less Discount is the TOTAL.
            << QStringList {"Masala Dosa 0 0.00 120.00", "...", "Amount 23.00", "Discount 23.00", "TOTAL 0.00"}
            << QStringList {"inf", "nan"};
        // The percentage is printed because discount_amount and the bill discount are the same
        // amount, though one is written 48.3 and the other 48.30: they have to be compared as
        // numbers. The rows add up as 483.00 - 48.30 = 434.70.
        QTest::newRow("the discount's own percent when the bill discount is that amount")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   o.discount = QStringLiteral("{\"discount_amount\":\"48.3\",\"discount_per\":\"10\"}");
                   o.billAmtDiscount = QStringLiteral("48.30");
                   o.grandTotal = QStringLiteral("434.70");
               })
            << QStringList {"Amount 483.00", "Discount 10% 48.30", "TOTAL 434.70"} << QStringList {};
        // A line's 10 % is not the bill's: no share of the grand total is printed as a per cent.
        QTest::newRow("an item discount prints no per cent")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   firstLine(o).discount = QStringLiteral("12");
                   o.discount = QStringLiteral("{\"discount_amount\":\"12\",\"discount_per\":0}");
                   // A bill discount of 0.00 does not match the 12 in the discount record, so this
                   // discount comes from a line and its row has no percentage. The total still
                   // falls by it: 483 - 12 = 471.
                   o.billAmtDiscount = QStringLiteral("0.00");
                   o.grandTotal = QStringLiteral("471.00");
               })
            << QStringList {"Amount 483.00", "Discount 12.00", "TOTAL 471.00"} << QStringList {};
        // 12.5 % of 483 is 60.375, which is 60.38 rounded to two places, and 483 - 60.38 = 422.62.
        // The percentage is a JSON number here and a string in the 10 % case, and both must be
        // read. It keeps its decimal but gets no padding zeros.
        QTest::newRow("a bill discount of 12.5 %")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   o.discount = QStringLiteral("{\"discount_amount\":\"60.38\",\"discount_per\":12.5}");
                   o.billAmtDiscount = QStringLiteral("60.38");
                   o.grandTotal = QStringLiteral("422.62");
               })
            << QStringList {"Amount 483.00", "Discount 12.5% 60.38", "TOTAL 422.62"} << QStringList {};
        // Three lines become two. The first two agree in everything and merge into quantity 2 and
        // amount 40.00, while the third differs only in its preference id. The footer counts rows
        // after grouping but adds up the quantities, hence Items:2 and Qty:3.
        QTest::newRow("equal dine-in lines print as one; another modifier keeps its own")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   on("group_item_print");
                   o.orderType = QStringLiteral("dinein");
                   Order tea = BillFixtures::line(QStringLiteral("21"), QStringLiteral("Tea"), QStringLiteral("1"),
                       QStringLiteral("20.00"), QStringLiteral("20.00"));
                   tea.preferencesid = QStringLiteral("5");
                   Order sweet = tea;
                   sweet.preferencesid = QStringLiteral("6");
                   // The list is replaced as a whole, so the fixture's own dishes do not mix into
                   // the counts.
                   o.order = QList<Order> {tea, tea, sweet};
               })
            << QStringList {"Item Qty Rate Amount", "-", "Tea 2 20.00 40.00", "Tea 1 20.00 20.00", "-", "Items:2 Qty:3"}
            << QStringList {};
        // The grouping switch alone is not enough. This order keeps the fixture's takeaway type,
        // so two identical lines stay two rows of quantity 1.
        QTest::newRow("grouping leaves other orders' lines alone")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   on("group_item_print");
                   Order tea = BillFixtures::line(QStringLiteral("21"), QStringLiteral("Tea"), QStringLiteral("1"),
                       QStringLiteral("20.00"), QStringLiteral("20.00"));
                   o.order = QList<Order> {tea, tea};
               })
            << QStringList {"-", "Tea 1 20.00 20.00", "Tea 1 20.00 20.00", "-"} << QStringList {};
        // This fixes the order of the rows below a dish: modifier, HSN code, tax, discount,
        // comment, and then the next dish. The weight with its unit goes between name and
        // quantity. The tax row is worked on the line's amount: 2.5 % of 120.00 is 3.00.
        QTest::newRow("a weighed line, its taxes, discount and comment")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   on("print_item_taxes");
                   on("print_item_discount");
                   on("print_item_comment");
                   Order &l = firstLine(o);
                   l.weight = QStringLiteral("0.5");
                   l.unitSortName = QStringLiteral("kg");
                   l.discount = QStringLiteral("6");
                   l.dishComment = QStringLiteral("crisp");
               })
            << QStringList {"Masala Dosa 0.5kg 2 60.00 120.00", "1 X Extra Chutney-10.00", "HSN.:996331",
                   "CGST@2.50%-3.00", "Discount 6.00", "crisp", "Thali Combo 1 250.00 250.00"}
            << QStringList {};
        // Rate, amount and modifier each have a second value without tax, and all three must
        // switch together. The figures agree, 2 x 57.14 = 114.28, and 9.5 is filled up to 9.50.
        QTest::newRow("prices without tax")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   // This setting is given as the text "true" and not through on(), unlike the
                   // switches of the other rows.
                   CashPrintFixture::setText("show_pricewt", "true");
                   firstLine(o).priceWithoutTax = QStringLiteral("114.28");
                   firstLine(o).pricePerDishWithoutTax = QStringLiteral("57.14");
                   (*firstLine(o).preferencesData)[0].amountWt = QStringLiteral("9.5");
               })
            << QStringList {"Masala Dosa 2 57.14 114.28", "1 X Extra Chutney-9.50"} << QStringList {};
        // The order type is an internal word for such an order and must not appear on the bill.
        // The invoice row therefore has no right-hand column, and the payment moves to the row of
        // the channel's number.
        QTest::newRow("an online order's channel number and payment")
            << "80mm"
            << "1" << OrderChange([](SendOrderPojo &o) {
                   o.orderType = QStringLiteral("urban_piper");
                   o.channelOrderId = QStringLiteral("ZX-881");
               })
            << QStringList {"Invoice no # 1024", "-", "Channel order no # ZX-881 Part payment", "-"}
            << QStringList {"urban_piper"};
        // Each charge sits in a field or JSON record of its own, and the case fixes the order in
        // which they follow the taxes. The five rows from service to tip come to 60.00, yet Amount
        // stays 483.00, so it is not a sum of the rows above it.
        QTest::newRow("charges, rounding, tip and change")
            << "80mm"
            << "4" << OrderChange([](SendOrderPojo &o) {
                   on("print_extra_charge");
                   o.serviceCharge = QStringLiteral("20");
                   o.packagingCharge = QStringLiteral("5");
                   // The charge is 2 % of the order's 483, which is 9.66. The mode's name and the
                   // percentage make up the label of the row.
                   o.extraCharges = QStringLiteral(
                       "[{\"payment_mode_name\":\"Card\",\"charges_per\":\"2\",\"charges_value\":\"9.66\"}]");
                   o.roundingJson = QStringLiteral("{\"cash_rounding\":\"0.34\"}");
                   o.tip = QStringLiteral("{\"tip_amount\":\"25\"}");
                   // The two figures agree with the bill: 500 taken less 17 returned is the total
                   // of 483.
                   o.cash = QStringLiteral("500");
                   o.returnCash = QStringLiteral("17");
               })
            << QStringList {"SGST @2.5% 11.50", "Service 20.00", "Packaging charge 5.00", "Card @2% 9.66",
                   "Cash rounding 0.34", "Tip 25.00", "Amount 483.00"}
                + QStringList {"...", "CASH 500.00", "CHANGE 17.00", "-"}
            << QStringList {};
    }

    // Prints one bill for each row of rows_data(). The order of the steps matters: the printer is
    // set up first, then the row's change runs on the order and the settings, and only then is the
    // job made, since a job does not see settings changed after it exists.
    void rows()
    {
        QFETCH(QString, paper);
        QFETCH(QString, deviceType);
        QFETCH(OrderChange, change);
        QFETCH(QStringList, block);
        QFETCH(QStringList, absent);
        f->useCashPrinter(deviceType, paper);
        SendOrderPojo order = BillFixtures::fixtureOrder();
        change(order);
        f->provider->getConfig();
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_placeorder);
        const QList<CashPrintFixture::Printed> printed = CashPrintFixture::printed(f->print(job, {.orderJson = order}));
        // An empty answer means that the block was found and none of the absent texts was.
        // Otherwise the text says what differed, and it becomes the failure message of the row.
        const QString why = CashPrintFixture::mismatch(printed, block, absent);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The bill works on its own copies: the order it kept is the one it was given.
        QCOMPARE(job.orderJson().toJson(true), order.toJson(true));
    }

    // The same delivery order is printed under four job ids, and the id alone decides between
    // address, time and neither. The last row forbids just the word "Delivery", which covers both
    // labels.
    void deliveryRowsByJob_data()
    {
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<QStringList>("block");
        QTest::addColumn<QString>("absent");
        QTest::newRow("server order detail: the address, no time")
            << "p_orderdetail" << QStringList {"Cafe Wallet balance: 75.00", "Delivery address", "4 Park St", "-"}
            << "Delivery time";
        QTest::newRow("a bill just taken: the time, no address")
            << "p_placeorder" << QStringList {"Cafe Wallet balance: 75.00", "Delivery time: 2026-03-05 20:30:00", "-"}
            << "Delivery address";
        QTest::newRow("delivery order detail: the time")
            << "p_deliverydetail" << QStringList {"Delivery time: 2026-03-05 20:30:00", "-"} << "Delivery address";
        QTest::newRow("stored order detail: neither")
            << "p_localdetail" << QStringList {"Cafe Wallet balance: 75.00", "-", "Thank you"} << "Delivery";
    }

    void deliveryRowsByJob()
    {
        QFETCH(QString, jobId);
        QFETCH(QStringList, block);
        QFETCH(QString, absent);
        f->useCashPrinter("1");
        CashPrintFixture::setText("wallet_name", "Cafe Wallet");
        SendOrderPojo order = BillFixtures::fixtureOrder();
        // The order carries both the address and the time in every row, so a missing row on the
        // paper is the job's choice and not a lack of data.
        order.custAddress = QStringLiteral("4 Park St");
        order.deliveryType = QStringLiteral("delivery");
        order.deliveryPickTime = QStringLiteral("2026-03-05 20:30:00");
        order.walletBal = QStringLiteral("75");
        const QList<CashPrintFixture::Printed> printed
            = CashPrintFixture::printed(f->print(jobId, {.orderJson = order}));
        const QString why = CashPrintFixture::mismatch(printed, block, {absent});
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // With the tax list switched off, the VAT amount in the code is 0.00 although the fixture bill
    // has taxes of 23.00. The invoice amount still includes them. The code is checked as a
    // picture: the expected text is drawn by the same writer and the two images are compared.
    void theTaxQrCarriesZeroWithoutTheTaxList()
    {
        f->useCashPrinter("4");
        on("print_qrcode_ksa");
        off("print_tax_list");
        const QByteArray bytes = f->print(PrintFormat::p_placeorder, {.orderJson = BillFixtures::fixtureOrder()});
        const QString expected = AppPaths::filePath(QStringLiteral("expected.png"));
        // The result of the writer is checked first because two images that fail to load are both
        // null and would compare as equal.
        QVERIFY(PrintFormat::writeQrPicture(QStringLiteral("Seller : Tavikorn Cafe\nVat Num : 29ABCDE1234F1Z5\n"
                                                           "Time : 05-03-2026 19:42:10\nVAT Amt : 0.00\n"
                                                           "Invoice Amt : 483.00"),
            expected));
        QCOMPARE(QImage(AppPaths::filePath(PrintFormat::taxQrFile)), QImage(expected));
        // The file on disk does not prove that the code was printed, so the job itself must hold
        // exactly one picture, of the QR width.
        const QList<EscPosDecoder::Picture> pictures = EscPosDecoder::decode(bytes).pictures();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().width, PrintFormat::qrPixels);
    }

    // The fixture order and the settings are the same in both rows. Only the job id tells a bill
    // just taken from a stored one that is printed again.
    void thePaymentQrOnlyOnABillJustTaken_data()
    {
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<int>("pictures");
        QTest::newRow("p_placeorder") << "p_placeorder" << 1;
        QTest::newRow("p_localdetail") << "p_localdetail" << 0;
    }

    // The payment code has a switch and an id to pay to, and both are set here. The row without a
    // picture therefore shows the effect of the job id and not of a missing setting.
    void thePaymentQrOnlyOnABillJustTaken()
    {
        QFETCH(QString, jobId);
        QFETCH(int, pictures);
        f->useCashPrinter("1");
        on("print_dynamic_upi_qr");
        CashPrintFixture::setText("upi_id", "cafe@upi");
        const QByteArray bytes = f->print(jobId, {.orderJson = BillFixtures::fixtureOrder()});
        QCOMPARE(EscPosDecoder::decode(bytes).pictures().size(), pictures);
    }

    // The two pictures are found by their file names, so they must be saved before the bill is
    // printed. The logo has to be the very first thing on the paper, and the footer picture comes
    // after the closing line but before the feed.
    void logoAndFooterPicture()
    {
        f->useCashPrinter("1");
        QImage logo(100, 40, QImage::Format_ARGB32);
        logo.fill(Qt::black);
        QVERIFY(logo.save(AppPaths::filePath(QStringLiteral("logo.png"))));
        QVERIFY(logo.save(AppPaths::filePath(QStringLiteral("footerimg.png"))));
        const QList<CashPrintFixture::Printed> printed = CashPrintFixture::printed(
            f->print(PrintFormat::p_placeorder, {.orderJson = BillFixtures::fixtureOrder()}));
        QCOMPARE(printed.first().simple, QStringLiteral("[picture]"));
        QVERIFY(CashPrintFixture::hasBlock(printed, {"Powered by Tavikorn 080 9999 0000", "[picture]", "[feed 1]"}));
        // The pictures are counted from the bytes the printer received last, which are those of
        // the print above; no second bill is printed.
        const QList<EscPosDecoder::Picture> pictures = EscPosDecoder::decode(f->printer->jobs().last()).pictures();
        QCOMPARE(pictures.size(), 2);
        // The file is 100 pixels wide and the printed logo 250, so the picture is scaled to a set
        // width and not sent at its own size.
        QCOMPARE(pictures.first().width, 250);
    }
};

TAVIKORN_TEST_MAIN(TestBillLayout)
#include "tst_billlayout.moc"
