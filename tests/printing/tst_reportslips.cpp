// The report slips on the cash printer: their common frame by paper, each body over its data
// map, and the maps that lack what a slip prints.
#include "CashPrintFixture.h"
#include "SlipFixtures.h"

#include <functional>

using SlipData = std::function<Json()>;
// Lets a function travel through a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SlipData)

namespace {

// Takes the map by value, so the erase touches a copy and the caller's map stays whole.
Json without(Json map, const char *key)
{
    map.erase(key);
    return map;
}

} // namespace

// Each slip row names a paper, a job and a function that makes the data map; slips() prints the
// job and compares the decoded rows with those expected and those that must not appear. A second
// test prints the jobs with an empty map and looks at the cut and the drawer pulses alone.
class TestReportSlips : public QObject
{
    Q_OBJECT

    std::unique_ptr<CashPrintFixture> f;

private slots:
    void init() { f = std::make_unique<CashPrintFixture>(); }
    void cleanup() { f.reset(); }

    // The data column holds functions, not finished maps, because QTest builds this table before
    // init() has made the fixture. A row that changes settings must do so later, inside its
    // function, when its own environment exists.
    void slips_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<SlipData>("data");
        QTest::addColumn<QStringList>("block");
        QTest::addColumn<QStringList>("absent");
        // The closing steps of a slip that opens the drawer: feeds, cut, then pulse. Rows add it
        // to their block where the end of the slip matters.
        const QStringList tail {"[feed 1]", "[feed 5]", "[cut]", "[pin 2]"};
        const QString footer = QStringLiteral("Powered by Tavikorn 080 9999 0000");

        QTest::newRow("58mm: staff and time on two rows")
            << "58mm"
            << "p_stock" << SlipData(SlipFixtures::stock)
            << QStringList {"MG Road", "Asha", "15-12-2026 10:00:00", "-", "Milk 4", "Tea leaves 2.5", "-"}
            << QStringList {};
        // The plus binds tighter than the stream operator, so the tail joins the block before the
        // block is streamed into its column. The next value is then the absent list.
        QTest::newRow("80mm: staff and time on one row") << "80mm"
                                                         << "p_catitem" << SlipData(SlipFixtures::categoriesAndItems)
                                                         << QStringList {"MG Road", "Asha 15-12-2026 10:00:00", "-",
                                                                "Items", "Tea 3 60.00", "-", "Categories",
                                                                "Drinks 3 60.00", "-", footer}
                + tail << QStringList {};
        // The block stops at the cut, and the absent entry is left as "[pin" without a number so
        // that it covers a pulse on either pin.
        QTest::newRow("the wallet slip leaves the drawer shut")
            << "80mm"
            << "p_wallet" << SlipData(SlipFixtures::wallet)
            << QStringList {"MG Road", "12 MG Road, Bengaluru", "080 1234 5678", "29ABCDE1234F1Z5", "-",
                   "Asha 15-12-2026 10:00:00", "-", "Customer: Ravi", "Phone: 98765", "#C-77", "-",
                   "Last balance 100.00", "Added balance 400.00", "Payment by Cash", "Current balance 500.00", "-",
                   footer, "[feed 1]", "[feed 5]", "[cut]"}
            << QStringList {"[pin"};
        // With both footer settings off, the footer row is still expected, but empty: the ""
        // between the last rule and the tail.
        QTest::newRow("the QR slip: no staff, time or powered-by; an empty footer row")
            << "80mm"
            << "p_qr_receipt" << SlipData([] {
                   CashPrintFixture::set("print_default_footer_text", false);
                   CashPrintFixture::set("print_footer_text", false);
                   return SlipFixtures::qrReceipt();
               })
            << QStringList {"Tavikorn Cafe", "[feed 1]", "MG Road", "TOKEN # 17", "INVOICE NO # 1024", "Total483.00",
                   "-", "[picture]", "-", ""}
                + tail
            << QStringList {"Asha", "15-12-2026", "Powered by"};
        // On 58mm the 33 characters of the footer do not fit on one row, so the break falls after
        // "9999" (28 characters) and "0000" stands alone.
        QTest::newRow("the QR slip's footer text and no invoice number")
            << "58mm"
            << "p_qr_receipt" << SlipData([] {
                   CashPrintFixture::set("print_invoice_no", false);
                   return SlipFixtures::qrReceipt();
               })
            << QStringList {"TOKEN # 17", "Total483.00", "-", "[picture]", "-", "Powered by Tavikorn 080 9999", "0000"}
                + tail
            << QStringList {"INVOICE"};
        // An item list in the map switches the balance slip to its short form, without opening,
        // closing or cash rows. Tea has no HSN, so its row begins with the bare dash.
        QTest::newRow("a balance map with items: the total and the items only")
            << "80mm"
            << "p_balancesummary" << SlipData(SlipFixtures::itemSummary)
            << QStringList {"Asha 15-12-2026 10:00:00", "-", "Total sales 780.00", "-", "HSN-Item Name Qty Amount", "-",
                   "996331-Masala Dosa 12 720.00", "-Tea 3 60.00", "-", footer}
            << QStringList {"Opening", "Closing", "CASH IN"};
        // The name moves to its own row as a whole, while the HSN, quantity and amount stay
        // together on the row above. The absent entry would catch a name cut off in the middle of
        // the word.
        QTest::newRow("a balance map with items on 58mm: a long item name wraps after its HSN")
            << "58mm"
            << "p_balancesummary" << SlipData([] {
                   Json map = SlipFixtures::itemSummary();
                   map["items"][0]["dish_name"] = "Margherita";
                   return map;
               })
            << QStringList {"HSN-Item Name Qty Amount", "-", "996331- 12 720.00", "Margherita", "-Tea 3 60.00", "-"}
            << QStringList {"996331-Margherit"};
        // The figures fit together: 500 opening plus 1200 cash plus 100 in less 50 out is 1750
        // expected, and 1740 counted leaves a difference of -10.00.
        QTest::newRow("the closed day's figures")
            << "80mm"
            << "p_balancesummary" << SlipData(SlipFixtures::closedDay)
            << QStringList {"Asha 15-12-2026 10:00:00", "-", "Opening time 2026-03-05 09:00:00",
                   "Opening balance 500.00", "Closing time 2026-03-05 22:00:00", "Closing balance 1740.00",
                   "Cash 1200.00", "Total sales 1800.00", "CASH IN 100.00", "CASH OUT 50.00", "Actual cash 1740.00",
                   "Expected cash 1750.00", "Difference -10.00", "Note short", "-", footer}
                + tail
            << QStringList {"HSN"};
        // Without the closing balance its label still prints, with no amount, and the emptied
        // "extra" takes the actual, expected, difference and note rows away. The "..." stands in
        // for the total sales and CASH IN rows.
        QTest::newRow("a day without its closing balance still ends with cut and pulse")
            << "58mm"
            << "p_balancesummary" << SlipData([] {
                   Json day = SlipFixtures::closedDay();
                   day["sales"].erase("closing_balance");
                   day["extra"] = Json::object();
                   return day;
               })
            << QStringList {"Closing time", "2026-03-05 22:00:00", "Closing balance", "Cash 1200.00", "...",
                   "CASH OUT 50.00", "-", "Powered by Tavikorn 080 9999"}
                + QStringList {"0000"} + tail
            << QStringList {"Actual", "Expected", "Difference", "Note"};
        // The columns add up to 41 characters. The name fills 24, the quantity sits one space into
        // its 8, and the amount ends its 9: "Tea" with 21 spaces, a space, "3" with 6 spaces, then
        // 4 spaces and "60.00". That gives the 22 and 10 spaces written here.
        QTest::newRow("item rows on 79mm: 24, 8 and 9")
            << "79mm"
            << "p_catitem" << SlipData(SlipFixtures::categoriesAndItems)
            << QStringList {"Items", "=Tea" + QString(22, u' ') + "3" + QString(10, u' ') + "60.00"} << QStringList {};
        // The value 14 is a count that shares its label with a money row on other slips;
        // formatting by label would turn it into 14.00.
        QTest::newRow("the payment row named like total sales stays unformatted")
            << "80mm"
            << "p_devicesummary" << SlipData(SlipFixtures::deviceSummary)
            << QStringList {"-", "Cash 1200.00", "Total sales 14", "-", "Masala Dosa 12 720.00", "-", footer}
            << QStringList {"14.00"};
        QTest::newRow("sales with its top dishes")
            << "80mm"
            << "p_sales" << SlipData(SlipFixtures::sales)
            << QStringList {"Orders 14", "Sales amount 1800.00", "Cash 1200.00", "Cash in 100.00", "Cash out 50.00",
                   "-", "Top dishes", "Tea 9.00", "-", footer}
            << QStringList {};
        // A missing dish list must take its heading and its closing rule along, or two rules would
        // follow each other.
        QTest::newRow("sales without a dish list: one rule after cash out")
            << "58mm"
            << "p_sales" << SlipData([] { return without(SlipFixtures::sales(), "dish_list"); })
            << QStringList {"Cash out 50.00", "-", "Powered by Tavikorn 080 9999"} << QStringList {"Top dishes"};
        QTest::newRow("the sales summary")
            << "80mm"
            << "p_sales_summary" << SlipData(SlipFixtures::salesSummary)
            << QStringList {"Total sales 14", "Gross sales 1800.00", "Total tax 90.00", "Cash in 100.00",
                   "Cash out 50.00", "Item stock purchases 300.00", "Recipe stock purchases 200.00", "-",
                   "Payment type", "Cash 1200.00", "-", "Offers", "Happy hour 45.00", "-", footer}
            << QStringList {};
        // One list is removed and the other is emptied, so both ways of having no entries are
        // covered. Unlike the top dishes, these headings stay.
        QTest::newRow("empty sales-summary lists keep both headings")
            << "80mm"
            << "p_sales_summary" << SlipData([] {
                   Json m = without(SlipFixtures::salesSummary(), "offer_data");
                   m["pay_mode_sales"] = Json::array();
                   return m;
               })
            << QStringList {"Recipe stock purchases 200.00", "-", "Payment type", "-", "Offers", "-", footer}
            << QStringList {};
        // The shop name, address, staff and time still print from an empty map, so they do not
        // depend on the slip's data. Two rules with nothing between them mark the empty list.
        QTest::newRow("a stock map without data")
            << "80mm"
            << "p_stock" << SlipData([] { return Json::object(); })
            << QStringList {"Tavikorn Cafe", "[feed 1]", "MG Road", "Asha 15-12-2026 10:00:00", "-", "-", footer} + tail
            << QStringList {};
        // A text and a number stand where lists belong. The slip must print its three rules around
        // two empty lists instead of failing.
        QTest::newRow("lists of the wrong kind print as empty")
            << "80mm"
            << "p_devicesummary" << SlipData([] { return SlipFixtures::map("{\"sales\":\"none\",\"itemSales\":7}"); })
            << QStringList {"Asha 15-12-2026 10:00:00", "-", "-", "-", footer} << QStringList {};
    }

    void slips()
    {
        QFETCH(QString, paper);
        QFETCH(QString, jobId);
        QFETCH(SlipData, data);
        QFETCH(QStringList, block);
        QFETCH(QStringList, absent);
        f->useCashPrinter("1", paper);
        // Called after the fixture and printer are set up and before printing, so that settings
        // changed inside the function apply to this slip.
        const Json map = data();
        const QList<CashPrintFixture::Printed> printed = CashPrintFixture::printed(f->print(jobId, {.data = map}));
        // An empty text means the slip matched; otherwise it describes the difference and becomes
        // the failure message.
        const QString why = CashPrintFixture::mismatch(printed, block, absent);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The expected pulses are listed per job. The wallet has an empty list, which the test also
    // reads as "the cut comes last".
    void theDrawerPulsesAfterEverySlipButTheWallet_data()
    {
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<QList<int>>("pulses");
        for (const QString &id : {PrintFormat::p_devicesummary, PrintFormat::p_balancesummary, PrintFormat::p_stock,
                 PrintFormat::p_catitem, PrintFormat::p_sales, PrintFormat::p_sales_summary, PrintFormat::p_qr_receipt})
            QTest::newRow(qPrintable(id)) << id << QList<int> {5, 2};
        QTest::newRow("p_wallet") << PrintFormat::p_wallet << QList<int> {};
    }

    void theDrawerPulsesAfterEverySlipButTheWallet()
    {
        QFETCH(QString, jobId);
        QFETCH(QList<int>, pulses);
        f->useCashPrinter("4", "58mm");
        // An empty map is enough: the drawer must open even when a slip has no figures to show.
        const EscPosDecoder d = EscPosDecoder::decode(f->print(jobId, {.data = Json::object()}));
        QCOMPARE(d.pulses(), pulses);
        // Checks the order as well as the pulses: where the drawer opens, the pulse has to come
        // after the cut, as the very last step.
        QCOMPARE(d.kinds().last(), pulses.isEmpty() ? EscPosDecoder::Kind::Cut : EscPosDecoder::Kind::Pulse);
    }
};

TAVIKORN_TEST_MAIN(TestReportSlips)
#include "tst_reportslips.moc"
