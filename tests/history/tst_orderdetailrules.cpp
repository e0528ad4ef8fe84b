// What the order detail shows of an order and which actions it offers where.
#include "PayDialogFixtures.h"
#include "ServerOrderFixtures.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/OrderActionRules.h"
#include "history/OrderDetailRows.h"

#include <functional>

namespace {

using Change = std::function<void(Json &)>;
using Settings = OrderActionRules::Settings;

// The base is taken by value, so a change edits its own copy and may even replace the whole order,
// as the partly paid rows do with o = partlyPaid(). The result of fromJson is dereferenced
// unchecked, so a change must leave an order that still parses.
Order_DetailPojo orderWith(const Change &change, Json base = ServerOrderFixtures::paidOrder())
{
    change(base);
    return *Order_DetailPojo::fromJson(base);
}

// Every printer and switch on: what a cashier of a table-service outlet with printers sees.
Settings allOn()
{
    Settings s;
    s.allowUpdate = true;
    s.businessType = u"3"_qs;
    s.cashPrinter = true;
    s.kitchenPrinter = true;
    s.smsAvailable = true;
    s.reorderToCart = true;
    return s;
}

// Writes each row as label=value, with /note added only when there is a note, so a whole block can
// be compared as one list. The redeemed points row becomes "Redeemed points(40)=Rs 20.00/(2
// points=1)".
QStringList rowTexts(const QList<OrderDetailRows::Row> &rows)
{
    QStringList out;
    for (const OrderDetailRows::Row &r : rows)
        out << (r.note.isEmpty() ? r.label + u'=' + r.value : r.label + u'=' + r.value + u'/' + r.note);
    return out;
}

} // namespace

// The test tables hold their cells as meta types, and these two declarations make the function
// type and the settings usable in addColumn and QFETCH. They must stay at global scope, which is
// why they follow the closed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Settings)

class TestOrderDetailRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // QtTest calls init() and cleanup() around each data row, not just around each test function,
    // so settings are saved against a new environment for each row.
    void init() { env = std::make_unique<TestEnv>(); }
    // Resetting here ends the old environment before the next is built. Without it, the assignment
    // in init() would construct the new one while the old one still lived.
    void cleanup() { env.reset(); }

    // The footer, the sheet's order actions, its print row and its share row.
    void offeredActions_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QStringList>("footer");
        QTest::addColumn<QStringList>("orderActions");
        QTest::addColumn<QStringList>("printRow");
        QTest::addColumn<QStringList>("shareRow");
        // The change that changes nothing, for rows that vary only the settings. It is typed as
        // Change because a cell has to match its column's type exactly; the bare lambdas in other
        // rows are wrapped for the same reason.
        const Change same = [](Json &) {};
        // The order within these lists counts too, since the offered actions are compared as lists
        // and not as sets.
        const QStringList every {"reOrder", "changePaymentType", "updateCustomer", "cancelOrder", "updateOrder"};
        const QStringList prints {"printBill", "kitchenPrint", "sendEmail"};
        const QStringList shares {"invoice", "whatsApp", "sendSMS", "shareBill"};
        QTest::newRow("paid, everything on")
            << same << allOn() << QStringList {"printBill", "kitchenPrint"} << every << prints << shares;
        // While a part is due, "partial" takes the second place in the footer from kitchenPrint
        // and the place of changePaymentType in the sheet. The KOT can still be printed from the
        // print row.
        QTest::newRow("partly paid with a kitchen printer")
            << Change([](Json &o) { o = ServerOrderFixtures::partlyPaid(); }) << allOn()
            << QStringList {"printBill", "partial"}
            << QStringList {"reOrder", "partial", "updateCustomer", "cancelOrder", "updateOrder"} << prints << shares;
        // The same order with the flag at "no": "partial" goes and kitchenPrint is back in the
        // footer, but changePaymentType does not return to the sheet.
        QTest::newRow("partly paid, nothing due")
            << Change([](Json &o) {
                   o = ServerOrderFixtures::partlyPaid();
                   o["part_payment_flag"] = "no";
               })
            << allOn() << QStringList {"printBill", "kitchenPrint"}
            << QStringList {"reOrder", "updateCustomer", "cancelOrder", "updateOrder"} << prints << shares;
        // Status "4" leaves reOrder as the only order action, while printing and sharing stay as
        // they were.
        QTest::newRow("cancelled") << Change([](Json &o) { o["status"] = "4"; }) << allOn()
                                   << QStringList {"printBill", "kitchenPrint"} << QStringList {"reOrder"} << prints
                                   << shares;
        // Being cancelled wins over being part paid: "partial" is offered neither in the footer
        // nor in the sheet, though the order still carries its part payment.
        QTest::newRow("cancelled while part paid") << Change([](Json &o) {
            o = ServerOrderFixtures::partlyPaid();
            o["status"] = "4";
        }) << allOn() << QStringList {"printBill", "kitchenPrint"}
                                                   << QStringList {"reOrder"} << prints << shares;
        // These two pay modes take away changePaymentType and nothing else. The lambda copies the
        // pointer, which stays valid because it points to a string literal.
        for (const char *mode : {"-6", "-2"})
            QTest::addRow("pay mode %s", mode)
                << Change([mode](Json &o) { o["pay_mode"] = mode; }) << allOn()
                << QStringList {"printBill", "kitchenPrint"}
                << QStringList {"reOrder", "updateCustomer", "cancelOrder", "updateOrder"} << prints << shares;
        QTest::newRow("free of charge") << Change([](Json &o) { o["payment_mode"] = "foc"; }) << allOn()
                                        << QStringList {"printBill", "kitchenPrint"}
                                        << QStringList {"reOrder", "updateCustomer", "cancelOrder", "updateOrder"}
                                        << prints << shares;
        // A split order loses both changePaymentType and updateCustomer. The two parts, 300.00 and
        // 225.00, add up to the grand total of 525.00.
        QTest::newRow("split") << Change([](Json &o) {
            o["is_split"] = "yes";
            o["split_data"] = Json::array({{{"payment_mode", "Cash"}, {"split_amount", "300.00"}},
                {{"payment_mode", "Card"}, {"split_amount", "225.00"}}});
        }) << allOn() << QStringList {"printBill", "kitchenPrint"}
                               << QStringList {"reOrder", "cancelOrder", "updateOrder"} << prints << shares;
        // A missing is_split counts as not split, so the full list of actions is offered.
        QTest::newRow("no is_split sent") << Change([](Json &o) { o.erase("is_split"); }) << allOn()
                                          << QStringList {"printBill", "kitchenPrint"} << every << prints << shares;
        // Orders of these types can be neither cancelled nor updated here, and their payment type
        // is fixed; only reOrder and updateCustomer remain.
        for (const char *platform : {"urban_piper", "werafood", "customer_app"})
            QTest::addRow("%s order", platform) << Change([platform](Json &o) { o["order_type"] = platform; })
                                                << allOn() << QStringList {"printBill", "kitchenPrint"}
                                                << QStringList {"reOrder", "updateCustomer"} << prints << shares;
        // An appointment differs from the plain paid order in one action: updateCustomer is not
        // offered.
        QTest::newRow("appointment") << Change([](Json &o) { o["order_type"] = "appointment"; }) << allOn()
                                     << QStringList {"printBill", "kitchenPrint"}
                                     << QStringList {"reOrder", "changePaymentType", "cancelOrder", "updateOrder"}
                                     << prints << shares;
        // This switch removes printBill from both the footer and the print row, and leaves the
        // kitchen print, the e-mail and the order actions alone.
        Settings dorven = allOn();
        dorven.dorven = true;
        QTest::newRow("dorven") << same << dorven << QStringList {"kitchenPrint"} << every
                                << QStringList {"kitchenPrint", "sendEmail"} << shares;
        // Four switches tested at once, each taking away its own action: printBill, kitchenPrint,
        // updateOrder and sendSMS. The footer holds only the two prints here, so it ends up empty,
        // while sendEmail stays in the print row.
        Settings restricted = allOn();
        restricted.billReprintRestricted = true;
        restricted.kotReprintRestricted = true;
        restricted.allowUpdate = false;
        restricted.smsAvailable = false;
        QTest::newRow("reprints restricted, no update, no SMS")
            << same << restricted << QStringList {}
            << QStringList {"reOrder", "changePaymentType", "updateCustomer", "cancelOrder"}
            << QStringList {"sendEmail"} << QStringList {"invoice", "whatsApp", "shareBill"};
        Settings noCart = allOn();
        noCart.reorderToCart = false;
        QTest::newRow("a re-order that reaches no cart")
            << same << noCart << QStringList {"printBill", "kitchenPrint"}
            << QStringList {"changePaymentType", "updateCustomer", "cancelOrder", "updateOrder"} << prints << shares;
        // For these two business types, category printers without a kitchen printer do not bring
        // kitchenPrint, neither in the footer nor in the print row.
        for (const char *type : {"2", "4"}) {
            Settings counter = allOn();
            counter.kitchenPrinter = false;
            counter.categoryPrinters = true;
            counter.businessType = QString::fromLatin1(type);
            QTest::addRow("business type %s", type) << same << counter << QStringList {"printBill"} << every
                                                    << QStringList {"printBill", "sendEmail"} << shares;
        }
    }
    void offeredActions()
    {
        QFETCH(Change, change);
        QFETCH(Settings, settings);
        // The rules need only the order and the settings, so no screen is opened. Each QTEST below
        // compares one list with the column of that name in the current row.
        const OrderActionRules::Offered o = OrderActionRules::offered(orderWith(change), settings);
        QTEST(OrderActionRules::actions(o.footer), "footer");
        QTEST(OrderActionRules::actions(o.orderActions), "orderActions");
        QTEST(OrderActionRules::actions(o.printRow), "printRow");
        QTEST(OrderActionRules::actions(o.shareRow), "shareRow");
        // Checks both directions: cancelOrder must be marked as dangerous, and no other order
        // action may be.
        for (const OrderActionRules::Entry &e : o.orderActions)
            QCOMPARE(e.danger, e.action == u"cancelOrder");
    }

    // The totals block, subtotal to grand total.
    void totals_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QStringList>("extra"); // the rows between the taxes and the grand total
        // Puts the arguments into the column order change, rounding, extra. Rounding comes last in
        // the call and defaults to empty, because only one row needs it.
        const auto row = [](const char *name, Change c, QStringList extra, const char *rounding = "") {
            QTest::newRow(name) << c << QString::fromLatin1(rounding) << extra;
        };
        row("no charges", [](Json &) {}, {});
        // Four ways of sending no service charge, among them an empty text and the word "null";
        // none of them may leave a row.
        for (const char *zero : {"0", "0.00", "", "null"})
            row(qPrintable(u"service charge \"%1\""_qs.arg(QLatin1String(zero))),
                [zero](Json &o) { o["service_charge"] = zero; }, {});
        row("service charge missing", [](Json &o) { o.erase("service_charge"); }, {});
        row("service charge", [](Json &o) { o["service_charge"] = "25"; }, {"Service charge=Rs 25.00"});
        // Unlike the service charge, a packaging charge of 0 that was sent keeps its row.
        row("packaging 0", [](Json &o) { o["packaging_charge"] = "0"; }, {"Packaging charge=Rs 0.00"});
        row("delivery", [](Json &o) { o["delivery_charge"] = "40"; }, {"Delivery charges=Rs 40.00"});
        // extra_charges is JSON kept as text inside the order, hence the dump(). The percentage is
        // shown as sent, 1.5, while the value 7.5 is brought to two decimals, 7.50.
        row("card charge",
            [](Json &o) {
                o["extra_charges"]
                    = Json::array({{{"payment_mode_name", "Card"}, {"charges_per", "1.5"}, {"charges_value", "7.5"}}})
                          .dump();
            },
            {"Card(1.5%)=Rs 7.50"});
        // The offer's name goes on a second line of the label. The discount_per of 10 is sent too
        // but does not appear in the row.
        row("bill discount with its offer",
            [](Json &o) {
                o["discount"] = Json {{"discount_amount", "50.00"}, {"discount_per", "10"}}.dump();
                o["offer_name"] = "Festive 10";
            },
            {"Discount\n(Festive 10)=Rs 50.00"});
        // The amount may come as a JSON number as well as a text; 20 still gives Rs 20.00.
        row("bill discount as a number",
            [](Json &o) {
                o["discount"] = Json {{"discount_amount", 20}}.dump();
            },
            {"Discount=Rs 20.00"});
        row("bill discount of nothing", [](Json &o) { o["discount"] = Json {{"discount_amount", "0"}}.dump(); }, {});
        // The rounding is no field of the order: it is handed to OrderDetailRows::of as its third
        // argument, so the change does nothing here.
        row(
            "cash rounding", [](Json &) {}, {"Cash rounding=Rs 0.50"}, "0.50");
        // The points stand in the label, their worth in the value and the rate in the note: 40
        // points at 2 points for 1 make 20.00.
        row("redeemed points",
            [](Json &o) {
                o["redeem_points"]
                    = Json {{"redeem_points", "40"}, {"redeem_amount", "20"}, {"points_per_one_currency", "2"}}.dump();
            },
            {"Redeemed points(40)=Rs 20.00/(2 points=1)"});
        row("tip", [](Json &o) { o["tip"] = Json {{"tip_amount", "30"}}.dump(); }, {"Tip=Rs 30.00"});
        row("tip without an amount", [](Json &o) { o["tip"] = Json {{"note", "none"}}.dump(); }, {});
        // The service sends these well formed; one that is not leaves its rows out.
        for (const char *key : {"extra_charges", "discount", "redeem_points", "tip"})
            row(qPrintable(u"malformed %1"_qs.arg(QLatin1String(key))), [key](Json &o) { o[key] = "{not json"; }, {});
    }
    void totals()
    {
        QFETCH(Change, change);
        QFETCH(QString, rounding);
        QFETCH(QStringList, extra);
        const OrderDetailRows r = OrderDetailRows::of(orderWith(change), u"Rs "_qs, rounding);
        // The base order adds up as 500.00 + 12.50 + 12.50 = 525.00. The grand total is expected
        // unchanged in each row, because it is the order's own figure and not a sum: a service
        // charge of 25.00 adds a row but leaves 525.00.
        const QStringList expected = QStringList {"Subtotal=Rs 500.00", "CGST(2.5%)=Rs 12.50", "SGST(2.5%)=Rs 12.50"}
            + extra + QStringList {"Grand total=Rs 525.00"};
        QCOMPARE(rowTexts(r.totals), expected);
    }

    // The rows add up to the grand total: a discount taken from the total with tax shows its part
    // without tax, beside the subtotal without tax, as a bill that takes it without tax does.
    void aDiscountedOrdersRowsAddUp_data()
    {
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("half"); // each of the two tax lines
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<QString>("shown"); // the discount row
        // With two taxes of 2.5%, 150.00 with tax is 150 / 1.05 = 142.86 without it. The rows then
        // close: 409.52 + 6.67 + 6.67 - 142.86 = 280.00. Showing 150.00 would leave them 7.14
        // short.
        QTest::newRow("Reelo 150 off 430 with tax") << "409.52"
                                                    << "6.67"
                                                    << "150.00"
                                                    << "0"
                                                    << ""
                                                    << "280.00"
                                                    << "142.86";
        // 120 / 1.05 = 114.29, and 428.57 + 7.86 + 7.86 - 114.29 = 330.00.
        QTest::newRow("VOLM 120 off 450 with tax") << "428.57"
                                                   << "7.86"
                                                   << "120.00"
                                                   << "0"
                                                   << ""
                                                   << "330.00"
                                                   << "114.29";
        // The service charge and the rounding are added on top: 409.52 + 13.34 + 40.95 + 0.19 -
        // 142.86 = 321.14. The discount is still recognised as one with tax.
        QTest::newRow("with a service charge and rounding") << "409.52"
                                                            << "6.67"
                                                            << "150.00"
                                                            << "40.95"
                                                            << "0.19"
                                                            << "321.14"
                                                            << "142.86";
        // Here the discount already closes the sum, so it must be shown as sent and not divided by
        // 1.05 again. The last row is of this kind too: 416.66 + 13.34 - 150.00 = 280.00.
        QTest::newRow("taken without tax") << "409.52"
                                           << "6.67"
                                           << "142.86"
                                           << "0"
                                           << ""
                                           << "280.00"
                                           << "142.86";
        // An update's subtotal takes up the tax its discount removed.
        QTest::newRow("an update's") << "416.66"
                                     << "6.67"
                                     << "150.00"
                                     << "0"
                                     << ""
                                     << "280.00"
                                     << "150.00";
    }
    void aDiscountedOrdersRowsAddUp()
    {
        QFETCH(QString, subtotal);
        QFETCH(QString, half);
        QFETCH(QString, discount);
        QFETCH(QString, service);
        QFETCH(QString, rounding);
        QFETCH(QString, grand);
        const Order_DetailPojo o = orderWith([&](Json &j) {
            j["amount"] = subtotal.toStdString();
            for (Json &t : j["taxes_data"])
                t["tax_value"] = half.toStdString();
            // discount_per stays 10 in each row although 150 off 430 is about 35%, so the expected
            // figures rest on the amount and not on the percentage.
            j["discount"] = Json {{"discount_amount", discount.toStdString()}, {"discount_per", 10}}.dump();
            j["service_charge"] = service.toStdString();
            j["grand_total"] = grand.toStdString();
        });
        const OrderDetailRows r = OrderDetailRows::of(o, QString(), rounding);
        // The sum is kept in whole cents, since adding amounts like 409.52 as doubles could miss
        // the grand total by a tiny fraction.
        qint64 cents = 0;
        QString shown;
        // The last row is the grand total itself and is left out of the sum it is compared with.
        for (const OrderDetailRows::Row &row : r.totals.mid(0, r.totals.size() - 1)) {
            const qint64 c = std::llround(row.value.toDouble() * 100);
            // The discount is found by its plain label and subtracted, while other rows are added.
            // An offer name would lengthen that label and make the row count as a charge, so the
            // order used here must have none.
            if (row.label == tr_("txt_discount")) {
                shown = row.value;
                cents -= c;
            } else {
                cents += c;
            }
        }
        QTEST(shown, "shown");
        QCOMPARE(r.totals.last().value, grand);
        QCOMPARE(cents, std::llround(grand.toDouble() * 100));
    }

    void partPayments_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("paid");
        const Json cash = {{"payment_mode_text", "Cash"}, {"amount", "200.00"}};
        const Json card = {{"payment_mode_text", "Card"}, {"amount", "125"}};
        // One payment of 200.00 against a grand total of 525.00 leaves 325.00 due, shown as a row
        // of its own after the payment's two rows.
        QTest::newRow("one payment: what is due")
            << Change([](Json &o) { o = ServerOrderFixtures::partlyPaid(); })
            << QStringList {"Amount paid=Rs 200.00", "Payment type=Cash", "Amount due=Rs 325.00"} << 200.0;
        // Each entry gives an amount row and a type row, and no due row follows. The paid sum
        // takes in both entries: 200.00 + 125 = 325.
        QTest::newRow("two payments: nothing due") << Change([cash, card](Json &o) {
            o = ServerOrderFixtures::partlyPaid();
            o["part_payment_amt"] = Json::array({cash, card}).dump();
        }) << QStringList {"Amount paid=Rs 200.00", "Payment type=Cash", "Amount paid=Rs 125.00", "Payment type=Card"}
                                                   << 325.0;
        // Once the order is cancelled its part payments give no rows, and the paid sum is 0 even
        // though the entry is still in the order.
        QTest::newRow("cancelled") << Change([](Json &o) {
            o = ServerOrderFixtures::partlyPaid();
            o["status"] = "4";
        }) << QStringList {} << 0.0;
        // A part payment entry on an order that is paid in full is not enough to bring up the
        // block.
        QTest::newRow("paid in full") << Change([cash](Json &o) { o["part_payment_amt"] = Json::array({cash}).dump(); })
                                      << QStringList {} << 0.0;
        // The field may hold a plain "0" in place of the list. Like the broken text of the next
        // row, it counts as no payments and raises no error.
        QTest::newRow("none sent as 0") << Change([](Json &o) {
            o = ServerOrderFixtures::partlyPaid();
            o["part_payment_amt"] = "0";
        }) << QStringList {} << 0.0;
        QTest::newRow("malformed") << Change([](Json &o) {
            o = ServerOrderFixtures::partlyPaid();
            o["part_payment_amt"] = "[{";
        }) << QStringList {} << 0.0;
    }
    void partPayments()
    {
        QFETCH(Change, change);
        QFETCH(double, paid);
        const OrderDetailRows r = OrderDetailRows::of(orderWith(change), u"Rs "_qs, QString());
        QTEST(rowTexts(r.parts), "rows");
        QCOMPARE(r.paidSum, paid);
    }

    // A cancelled order says what was paid back and by which pay mode: a stored type by its name,
    // the wallet by the outlet's wallet name, an unknown one by its id.
    void aCancelledOrdersRefund_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("rows");
        // A null mode leaves the field out altogether instead of storing an empty one, which is
        // how the "no mode" row gets its order without a pay mode.
        const auto cancelled = [](const char *amount, const char *mode) {
            return Change([amount, mode](Json &o) {
                o["status"] = "4";
                o["refund_amount"] = amount;
                if (mode)
                    o["refund_amt_pay_mode"] = mode;
            });
        };
        const QString amount = tr_("refund_amt") + u"=Rs 525.00"_qs;
        const QString type = tr_("refund_payment_type") + u'=';
        QTest::newRow("in cash") << cancelled("525.00", "1") << QStringList {amount, type + u"Cash"_qs};
        QTest::newRow("to the wallet") << cancelled("525", "-6") << QStringList {amount, type + u"Tavi wallet"_qs};
        // No pay type with the id 77 is stored by the test, so the id itself takes the place of
        // the name.
        QTest::newRow("a mode not stored") << cancelled("525.00", "77") << QStringList {amount, type + u"77"_qs};
        QTest::newRow("no mode") << cancelled("525.00", nullptr) << QStringList {amount};
        // An amount of zero hides both rows, even though a pay mode was sent with it.
        QTest::newRow("nothing paid back") << cancelled("0.00", "1") << QStringList {};
        QTest::newRow("no refund kept") << Change([](Json &o) { o["status"] = "4"; }) << QStringList {};
        // The refund fields alone are not enough: without status "4" nothing is shown.
        QTest::newRow("an update's refund, not cancelled") << Change([](Json &o) {
            o["refund_amount"] = "100.00";
            o["refund_amt_pay_mode"] = "1";
        }) << QStringList {};
    }
    void aCancelledOrdersRefund()
    {
        QFETCH(Change, change);
        // The names are stored in the test and not in its data function, because QtTest runs the
        // data function before init() has built the row's environment. They must be there before
        // the rows are made, which look them up.
        PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
        KeyConst::saveString(SettingKey::WalletName, u"Tavi wallet"_qs);
        const OrderDetailRows r = OrderDetailRows::of(orderWith(change), u"Rs "_qs, QString());
        QTEST(rowTexts(r.refund), "rows");
    }

    // The header and the lines under the totals.
    void header_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("shown"); // number, channel, place, platform pay mode, status, people
        QTest::newRow("table order") << Change([](Json &) {})
                                     << QStringList {"Order #CAFE-9101(7)", "", "T3", "", "Paid", "Guests: 2"};
        // With table "0" and no table name the place falls back to the sitting. An empty token
        // drops the "(7)" after the order number, and "0" people drops the guests text.
        QTest::newRow("other sitting") << Change([](Json &o) {
            o["table_id"] = "0";
            o["table_name"] = "";
            o["sitting"] = "421-2";
            o["no_of_people"] = "0";
            o["display_token"] = "";
        }) << QStringList {"Order #CAFE-9101", "", "421-2", "", "Paid", ""};
        // For a platform order the header also shows the channel's own number and the pay mode;
        // status "3" reads "Completed".
        QTest::newRow("platform order") << Change([](Json &o) {
            o["order_type"] = "urban_piper";
            o["channel_order_id"] = "ZMT-58213";
            o["payment_mode"] = "Zomato";
            o["status"] = "3";
        })
                                        << QStringList {"Order #CAFE-9101(7)", "Channel order no.:ZMT-58213", "T3",
                                               "Zomato", "Completed", "Guests: 2"};
        // Without a channel number that text stays empty, but the pay mode is still shown.
        QTest::newRow("platform order without its number") << Change([](Json &o) {
            o["order_type"] = "werafood";
            o["payment_mode"] = "Swiggy";
        }) << QStringList {"Order #CAFE-9101(7)", "", "T3", "Swiggy", "Paid", "Guests: 2"};
        // This order type gets neither a channel text nor a pay mode in the header, although it
        // has a channel number. A status the header has no word for, here "9", gives an empty
        // text.
        QTest::newRow("counter order of another kind keeps its pay mode in the totals") << Change([](Json &o) {
            o["order_type"] = "customer_app";
            o["channel_order_id"] = "APP-1";
            o["status"] = "9";
        }) << QStringList {"Order #CAFE-9101(7)", "", "T3", "", "", "Guests: 2"};
    }
    void header()
    {
        QFETCH(Change, change);
        const OrderDetailRows r = OrderDetailRows::of(orderWith(change), u"Rs "_qs, QString());
        // The inner parentheses keep the commas of the list from being read as further arguments
        // of the macro.
        QTEST((QStringList {r.number, r.channel, r.place, r.platformPayMode, r.status, r.people}), "shown");
    }

    // One order carries a rider, appointment times, a picture and a split together, which shows
    // that these parts do not push each other out.
    void aboutTheOrder()
    {
        Json o = ServerOrderFixtures::paidOrder();
        o["driver_name"] = "Salim Shaikh";
        o["order_type"] = "appointment";
        o["appointment_start_time"] = "2026-12-15 17:00:00";
        o["appointment_end_time"] = "2026-12-15 17:45:00";
        o["item_album_img_url"] = "https://cdn.example/p/9101.jpg";
        o["is_split"] = "yes";
        o["split_data"] = Json::array({{{"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"split_amount", "300"}},
            {{"payment_mode", "Card"}, {"split_amount", "225"}}});
        OrderDetailRows r = OrderDetailRows::of(*Order_DetailPojo::fromJson(o), u"Rs "_qs, QString());
        QCOMPARE(rowTexts(r.rider), QStringList {"Rider=Salim Shaikh"});
        // The labels' own colon is not doubled.
        QCOMPARE(r.about,
            (QStringList {"Customer: Aarav Shah", "Phone: 9820000001", "Starts at: 2026-12-15 17:00:00",
                "Ends at: 2026-12-15 17:45:00"}));
        QCOMPARE(r.imageUrl, u"https://cdn.example/p/9101.jpg"_qs);
        // A split shows the mode's name when the entry has one.
        QCOMPARE(rowTexts(r.splits),
            (QStringList {"Amount paid=Rs 300.00", "Payment type=Cash", "Amount paid=Rs 225.00", "Payment type=Card"}));
        // The rows are made once from the order, so the changed JSON has to be parsed and passed
        // through of() again. The address then follows the lines that were there, as the last one.
        o["delivery_type"] = "delivery";
        r = OrderDetailRows::of(*Order_DetailPojo::fromJson(o), u"Rs "_qs, QString());
        QCOMPARE(r.about.last(), u"Delivery address\n12 Lane, Pune"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestOrderDetailRules)
#include "tst_orderdetailrules.moc"
