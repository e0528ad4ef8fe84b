/*
 * Runs ShowOrderDialogState, the bill of a table's order, against a stored order row. A test saves
 * its settings and offers, calls seed() to store and read back the order, then openBill() to build
 * the bill and move the fake clock past its start step; that order matters, since the bill
 * restores its discount, offer and service charge while opening. Tests then act on the bill and
 * check its amounts, the stored columns and the closing result. Hooks stand in for the PIN pad and
 * the printer and record their calls in members that init() resets.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "catalog/DBDiscount.h"
#include "checkout/ShowOrderDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"

#include <QStringList>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace {

// The kind argument fills type and the type argument fills discountType: ("30", "volm_offer",
// "amount") is a volm_offer whose discount is an amount.
DiscountPojo tableBillOffer(const QString &id, const QString &kind, const QString &type, const QString &amount = "0",
    const QString &percent = "0")
{
    DiscountPojo o;
    o.id = id;
    o.name = QStringLiteral("Offer ") + id;
    o.type = kind;
    o.discountType = type;
    o.discountAmt = amount;
    o.discountPercentage = percent;
    o.billAmt = QStringLiteral("0");
    return o;
}

// The value stays text, so a test can also pass a line that is no number, such as "n/a".
TaxInvoicePojo tableBillTax(const QString &value)
{
    TaxInvoicePojo t;
    t.tax_name = QStringLiteral("GST");
    t.tax_per = QStringLiteral("5");
    t.tax_value = value;
    return t;
}

} // namespace

// QObject has to stay the first base class, as moc requires with multiple inheritance.
class TestTableBill : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // The order as read after seeding. It does not follow later writes, so tests look at stored()
    // for those.
    OfflineOrder detail;
    // Gets a raw pointer to provider and so must be destroyed before it.
    std::unique_ptr<ShowOrderDialogState> bill;
    // Each printed order with its duplicate flag, in print order.
    QList<QPair<SendOrderPojo, bool>> prints;
    // The setting keys the bill asked a PIN for, in order; empty means that no pad was opened.
    QStringList pinsAsked;
    // The answer of the fake PIN pad; false plays a pad closed without the right PIN.
    bool pinMatches = true;
    // Stays empty until the bill asks to close, which is how tests tell a finished payment from a
    // refused one.
    std::optional<BillResult> result;

    // A running order at table 12 as order entry holds it, with its stored columns.
    void seed(const QStringList &columns = {})
    {
        const QString id = TableOrderFixtures::open();
        QVERIFY(!id.isEmpty());
        if (!columns.isEmpty())
            TableOrderFixtures::setColumns(id, columns);
        // Read last, so that the columns set above are part of the order handed to the bill.
        detail = DBOfflineOrder::getOrderData(id);
    }

    // The bill of G and S opened and past its start step.
    void openBill(double grand, double sub, CheckoutMap map = {}, std::optional<Order_DetailPojo> online = {},
        bool payNow = false)
    {
        provider->getConfig();
        // The two figures overwrite whatever the given map holds; the rest of the map, such as
        // taxes, offers and coupon, is kept.
        map.grandTotal = grand;
        map.subTotal = sub;
        bill = std::make_unique<ShowOrderDialogState>(detail, map, online, payNow, provider.get(), this);
        // Hooks and the close signal are set up before initState(), so that nothing the start step
        // triggers is missed. A coroutine lambda keeps its captures in the lambda object, so a
        // hook must not be replaced while one of its calls is suspended.
        bill->hooks.askPin = [this](QString key, QString, QString) -> QCoro::Task<bool> {
            pinsAsked.append(key);
            co_return pinMatches;
        };
        bill->hooks.printBill = [this](SendOrderPojo order, bool dupRec) -> QCoro::Task<void> {
            prints.append({order, dupRec});
            co_return;
        };
        connect(bill.get(), &ShowOrderDialogState::closeRequested, this, [this](const BillResult &r) { result = r; });
        bill->initState();
        // The start step waits on a timer. Moving the fake clock by the whole delay runs it here,
        // so tests can check the restored values straight after openBill().
        env->clock->advance(ShowOrderDialogState::START_DELAY_MS);
    }

    // Reads the column from the database and not from detail. A null column comes back as the text
    // NULL.
    QString stored(const char *column) const { return TableOrderFixtures::column(*detail.id, column); }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row, so every row gets a
        // fresh environment.
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        provider = std::make_unique<PlaceOrderProvider>();
        // One test object serves all functions, so records left from the previous one would be
        // counted again without these resets.
        prints.clear();
        pinsAsked.clear();
        pinMatches = true;
        result.reset();
    }
    void cleanup()
    {
        // The bill goes before the provider it points to, and both before the environment is torn
        // down.
        bill.reset();
        provider.reset();
        tearDown();
    }

    // A stored percentage comes back on its chip when one has that value, else on the custom chip
    // with the field holding it; either way it is applied.
    void restoresThePercent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("disAmt");
        QTest::newRow("a chip's value") << R"({"discount_amount":"100.0","discount_per":10.0})"
                                        << "10" << false << "10.0" << 100.0;
        // 12.5 % of 1000 is 125. No chip has that value, so the custom chip is chosen.
        QTest::newRow("another value") << R"({"discount_amount":"125.0","discount_per":12.5})"
                                       << "CUSTOM" << true << "12.5" << 125.0;
        // The field repeats the number as the JSON spells it: 15 gives "15", while 10.0 above
        // gives "10.0".
        QTest::newRow("15 %") << R"({"discount_amount":"150.0","discount_per":15})"
                              << "CUSTOM" << true << "15" << 150.0;
    }
    void restoresThePercent()
    {
        QFETCH(QString, stored);
        seed({"order_discount=" + stored});
        openBill(1000, 1000);
        QCOMPARE(bill->discountKind, "per");
        QTEST(bill->discountChip, "chip");
        QTEST(bill->customDiscount, "custom");
        QTEST(bill->discountPerField.text(), "field");
        QTEST(bill->dis_amt, "disAmt");
        QVERIFY(bill->showDiscount);
    }

    // A VOLM redemption comes back with its phone and points, its offer chosen with them. The
    // stored amount holds the cart's item discount, which is not taken off twice.
    void restoresVolm_data()
    {
        QTest::addColumn<QString>("itemDisc");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("total");
        QTest::newRow("no item discount") << "0"
                                          << "120.0" << 120.0;
        // 120 redeemed points plus 20.00 item discount make the stored 140.0. totalDiscount shows
        // the sum, while the bill's own discount must stay 120.
        QTest::newRow("item discount") << "20.00"
                                       << "140.0" << 140.0;
    }
    void restoresVolm()
    {
        QFETCH(QString, itemDisc);
        QFETCH(QString, stored);
        // The offer has to exist before the bill opens, or there would be none to choose for the
        // redemption.
        QVERIFY(DBDiscount::addDiscount(tableBillOffer("30", "volm_offer", "amount")) > 0);
        const QString discount = QStringLiteral(
            R"({"discount_amount":"%1","discount_per":12.0,"discount_type":"amount","offer_type":"volm_offer"})");
        // The redemption is spread over three columns: the discount in the JSON, the phone in
        // cust_phone and the points in billdiscountamt.
        seed({"order_discount=" + discount.arg(stored), "cust_phone=9000", "billdiscountamt=120"});
        CheckoutMap map;
        map.itemDisc = itemDisc;
        openBill(1000, 1000, map);
        QTEST(bill->totalDiscount, "total");
        QVERIFY(bill->volmCust);
        QCOMPARE(bill->volmCust->value("phone").toString(), "9000");
        QCOMPARE(bill->volmCust->value("redeem_point").toString(), "120");
        QCOMPARE(bill->billOffer->id, OptText("30"));
        QCOMPARE(bill->billOffer->discountAmt, OptText("120"));
        QCOMPARE(bill->discountKind, "amount");
        QCOMPARE(bill->dis_amt, 120.0);
        // 1000 - 120 = 880 in both rows; a second deduction of the item discount would give 860.
        QCOMPARE(bill->payable, 880.0);
    }

    // Reelo's coupon decides the field; the offer keeps its own type, so only its own rule acts.
    void restoresReelo_data()
    {
        QTest::addColumn<QVariantMap>("coupon");
        QTest::addColumn<QString>("offerType");
        QTest::addColumn<double>("disAmt");
        // The offer is of type amount, but a coupon on items puts nothing on the bill.
        QTest::newRow("coupon on items") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "item"}, {"discount_type", "fixed"}, {"discount_value", "100"}}
                                         << "amount" << 0.0;
        QTest::newRow("fixed bill coupon") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "bill"}, {"discount_type", "fixed"}, {"discount_value", "100"}}
                                           << "amount" << 100.0;
        // Both the coupon and the offer are percentages, so 5 % of 1000 gives 50.
        QTest::newRow("percent bill coupon") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "bill"}, {"discount_type", "percentage"}, {"discount_value", "5"}}
                                             << "percentage" << 50.0;
        // The coupon supplies a percentage while the offer's type looks for an amount. The two do
        // not meet and the discount is 0.
        QTest::newRow("percent coupon, amount offer") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "bill"}, {"discount_type", "percentage"}, {"discount_value", "5"}}
                                                      << "amount" << 0.0;
    }
    void restoresReelo()
    {
        QFETCH(QVariantMap, coupon);
        QFETCH(QString, offerType);
        QVERIFY(DBDiscount::addDiscount(tableBillOffer("20", "reelo_offer", offerType)) > 0);
        // An ordinary bill offer is in reach, so the empty offer list below comes from the coupon
        // and not from a lack of offers.
        QVERIFY(DBDiscount::addDiscount(tableBillOffer("8", "Bill Amount", "amount")) > 0);
        // A stored discount of 300 that must not win over the coupon: the expected amounts are 0,
        // 100 and 50.
        seed({R"(order_discount={"discount_amount":"300.0","discount_per":30.0})"});
        CheckoutMap map;
        map.reeloCust = coupon;
        openBill(1000, 1000, map);
        QCOMPARE(bill->billOffer->id, OptText("20"));
        QCOMPARE(bill->billOffer->discountType, OptText(offerType));
        QTEST(bill->dis_amt, "disAmt");
        QVERIFY(bill->discountKind.isEmpty());
        // No offers and no manual section beside a Reelo coupon.
        QVERIFY(bill->offers.isEmpty());
        QVERIFY(!bill->showDiscount);
    }

    // A chip charges a share of S: the stored amount returns on the chip whose charge it is.
    void restoresTheServiceCharge_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<double>("charge");
        // G 1050, S 800.
        QTest::newRow("10 % of S") << "80.00"
                                   << "per"
                                   << "10" << 80.0;
        // 105 is 10 % of G 1050 but no chip's share of S, so it returns as a plain amount with no
        // chip.
        QTest::newRow("10 % of G") << "105.00"
                                   << "amount"
                                   << "" << 105.0;
        QTest::newRow("any amount") << "33.5"
                                    << "amount"
                                    << "" << 33.5;
    }
    void restoresTheServiceCharge()
    {
        QFETCH(QString, stored);
        // Without this switch a stored charge is not restored, as switchesStartOff() shows.
        KeyConst::saveVal(SettingKey::ServiceCharge, true);
        seed({"service_charge=" + stored});
        openBill(1050, 800);
        QTEST(bill->serviceChargeKind, "kind");
        QTEST(bill->serviceChargeChip, "chip");
        QTEST(bill->serviceCharge, "charge");
    }

    // Never stored, these switches are off.
    void switchesStartOff()
    {
        // 80 is 10 % of S 800 and would return on chip 10 with the switch on. With it off, the
        // kind stays empty.
        seed({"service_charge=80"});
        openBill(1000, 800);
        QVERIFY(!bill->volmOn);
        QVERIFY(!bill->serviceChargeOn);
        QVERIFY(!bill->roundOn);
        QVERIFY(!bill->printUpdateDinein);
        QCOMPARE(bill->serviceChargeKind, "");
        QCOMPARE(bill->serviceChargeLabel, tr_("service_charge"));
    }

    // An amount is cut to the figure the percent is taken of: G, or S with the switch on.
    void amountIsCut_data()
    {
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("disAmt");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("payable");
        // 500 is cut to G, so the discount is 100 % and nothing is left to pay, although the map
        // carries a tax of 5.
        QTest::newRow("500 on G 300") << false << "500"
                                      << "300.0" << 300.0 << 100.0 << 0.0;
        // 104 is below G 105 but above S 100. With the switch on S is the limit, so it is cut to
        // 100.0.
        QTest::newRow("between S and G, switch on") << true << "104"
                                                    << "100.0" << 100.0 << 100.0 << 0.0;
        // 10 off S 100 leaves 90, and the tax of 5 shrinks by the same 10 % to 4.5: 94.5 in all.
        QTest::newRow("within S, switch on") << true << "10"
                                             << "10" << 10.0 << 10.0 << 94.5;
    }
    void amountIsCut()
    {
        QFETCH(bool, withoutTax);
        QFETCH(QString, typed);
        KeyConst::saveVal(SettingKey::DiscountPriceWithoutTax, withoutTax);
        seed();
        CheckoutMap map;
        map.taxList = {tableBillTax("5")};
        openBill(withoutTax ? 105 : 300, withoutTax ? 100 : 300, map);
        bill->discountAsAmount();
        // Setting the text is enough to recalculate; no other call is made before the checks. A
        // cut amount is also written back to the field.
        bill->discountAmtField.setText(typed);
        QTEST(bill->discountAmtField.text(), "field");
        QTEST(bill->dis_amt, "disAmt");
        QTEST(bill->discountPercent, "percent");
        QTEST(bill->payable, "payable");
        QVERIFY(bill->taxTotal >= 0);
    }

    // With the switch on, a percent is of S and the taxes shrink by it.
    void percentOfTheSubTotal()
    {
        KeyConst::saveVal(SettingKey::DiscountPriceWithoutTax, true);
        seed();
        CheckoutMap map;
        map.taxList = {tableBillTax("5")};
        openBill(105, 100, map);
        bill->discountAsPercent();
        bill->chooseDiscountChip("10");
        QCOMPARE(bill->dis_amt, 10.0);
        QCOMPARE(bill->taxTotal, 4.5);
        QCOMPARE(bill->discountedTaxList.first().tax_value, OptText("4.50"));
        // 100 - 10 + 4.5 = 94.5. The tax line is rewritten with two decimals, while taxTotal is a
        // number.
        QCOMPARE(bill->payable, 94.5);
    }

    // A tax line without a number counts nothing and keeps its text.
    void taxLineWithoutANumber()
    {
        seed();
        CheckoutMap map;
        // The line without a number comes first, so the test also shows that it does not stop the
        // lines after it from being counted.
        map.taxList = {tableBillTax("n/a"), tableBillTax("5")};
        openBill(105, 100, map);
        bill->discountAsPercent();
        bill->chooseDiscountChip("10");
        QCOMPARE(bill->discountedTaxList.first().tax_value, OptText("n/a"));
        // The switch is off here, yet the tax still shrinks by the discount percentage: 5 less 10
        // % is 4.5.
        QCOMPARE(bill->taxTotal, 4.5);
    }

    // Offers: none with an item offer in the cart; the stored one chosen again; the firm that
    // keeps the manual section hidden gets none.
    void offersInReach_data()
    {
        QTest::addColumn<QString>("itemOffer");
        QTest::addColumn<QString>("storedOffer");
        QTest::addColumn<bool>("withOffers");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("offers");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("manual");
        // Two bill offers are stored, but the item offer in the cart hides both, and the manual
        // section with them.
        QTest::newRow("item offer") << "5"
                                    << "" << true << "" << 0 << "" << false;
        // Of the stored ids 3 and 9 only 9 is a known offer, so it is chosen; offer 8 stays in the
        // list.
        QTest::newRow("stored offer") << ""
                                      << "3,9" << true << "" << 2 << "9" << false;
        // With no offer to pick, the manual discount section is shown.
        QTest::newRow("no offers") << ""
                                   << "" << false << "" << 0 << "" << true;
        QTest::newRow("firm without manual") << ""
                                             << "" << false << "dorve267" << 0 << "" << false;
    }
    void offersInReach()
    {
        QFETCH(QString, itemOffer);
        QFETCH(QString, storedOffer);
        QFETCH(bool, withOffers);
        QFETCH(QString, brand);
        if (withOffers) {
            QVERIFY(DBDiscount::addDiscount(tableBillOffer("8", "Bill Amount", "amount", "50")) > 0);
            QVERIFY(DBDiscount::addDiscount(tableBillOffer("9", "Bill Amount", "percentage", "0", "5")) > 0);
        }
        KeyConst::saveString(SettingKey::BrandId, brand);
        seed({"offerid=" + storedOffer});
        CheckoutMap map;
        map.offerId = itemOffer;
        openBill(1000, 1000, map);
        QTEST(int(bill->offers.size()), "offers");
        // No chosen offer is compared as an empty string, so all four rows can share one column.
        QTEST(bill->billOffer ? bill->billOffer->id.value_or("") : QString(), "chosen");
        QTEST(bill->showDiscount, "manual");
    }

    // "reprint_bill" prints a second, duplicate bill; the count is stored.
    void reprintPrintsTwice()
    {
        KeyConst::saveVal(SettingKey::ReprintBill, true);
        seed();
        openBill(1000, 1000);
        // One press makes both prints; only the second carries the duplicate flag, and each adds
        // one to the receipt count.
        runTask(bill->printBtnClick());
        QCOMPARE(prints.size(), 2);
        QVERIFY(!prints.at(0).second);
        QVERIFY(prints.at(1).second);
        QCOMPARE(prints.at(0).first.grandTotal, OptText("1000.00"));
        QCOMPARE(prints.at(0).first.payMode, OptText(""));
        QCOMPARE(bill->receiptCnt, 2);
        QCOMPARE(stored("receipt_cnt"), "2");
        // The PIN status is not set in this test, so the extra copy comes without a question.
        QVERIFY(pinsAsked.isEmpty());
    }

    // The second print asks the duplicate-print PIN only when its status is "enable".
    void duplicatePin_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("printed");
        QTest::newRow("enabled, right PIN") << "enable" << true << QStringList {"pin_duplicate_print"} << 2;
        QTest::newRow("enabled, pad closed") << "enable" << false << QStringList {"pin_duplicate_print"} << 1;
        // The pad would refuse here, but it is never opened, so the second print still goes
        // through.
        QTest::newRow("disabled") << "disable" << false << QStringList {} << 2;
    }
    void duplicatePin()
    {
        QFETCH(QString, status);
        QFETCH(bool, matches);
        KeyConst::saveString(SettingKey::PinDuplicatePrintStatus, status);
        seed();
        openBill(1000, 1000);
        runTask(bill->printBtnClick());
        // The first print is no duplicate and must ask for nothing, whatever the status.
        QVERIFY(pinsAsked.isEmpty());
        pinMatches = matches;
        runTask(bill->printBtnClick());
        QTEST(pinsAsked, "asked");
        QTEST(int(prints.size()), "printed");
        // The stored count follows the prints really made: it stays 1 when the PIN was refused.
        QCOMPARE(stored("receipt_cnt"), QString::number(prints.size()));
    }

    // Without discount or charge the stored columns and the result say so.
    void payWithoutDiscount()
    {
        KeyConst::saveVal(SettingKey::CashierPermission, true);
        // The order comes with a 10 % discount and a charge of 50 already stored, so the test
        // shows that paying clears old values.
        seed({R"(order_discount={"discount_amount":"100.0","discount_per":10.0})", "service_charge=50"});
        openBill(1000, 1000);
        // Changing to an amount with nothing typed drops the restored percentage, so the full 1000
        // is due.
        bill->discountAsAmount();
        runTask(bill->payBtnClick());
        QVERIFY(result);
        QCOMPARE(result->discountJson, "");
        QCOMPARE(result->serviceCharge, "");
        QCOMPARE(result->grandTotal, 1000.0);
        QCOMPARE(stored("order_discount"), "");
        QCOMPARE(stored("service_charge"), "0");
        QVERIFY(pinsAsked.isEmpty());
    }

    // A chosen offer joins the cart's offer list once.
    void offerMerge_data()
    {
        QTest::addColumn<QString>("cartOffers");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("names");
        QTest::newRow("none yet") << ""
                                  << "8"
                                  << "Offer 8";
        // Offer 8 is already in the cart's list, so choosing it again must not give "3,8,8".
        QTest::newRow("already listed") << "3,8"
                                        << "3,8"
                                        << "Offer 3,Offer 8";
        QTest::newRow("new one") << "3"
                                 << "3,8"
                                 << "Offer 3,Offer 8";
    }
    void offerMerge()
    {
        QFETCH(QString, cartOffers);
        KeyConst::saveVal(SettingKey::CashierPermission, true);
        QVERIFY(DBDiscount::addDiscount(tableBillOffer("8", "Bill Amount", "amount", "50")) > 0);
        seed();
        openBill(1000, 1000);
        bill->offerId = cartOffers;
        // Takes as many names as there are ids, counted by commas: "3" gives one name and "3,8"
        // gives two.
        bill->offerName = cartOffers.isEmpty()
            ? QString()
            : QStringList {"Offer 3", "Offer 8"}.mid(0, cartOffers.count(',') + 1).join(',');
        bill->chooseBillOffer(bill->offers.first());
        QCOMPARE(bill->dis_amt, 50.0);
        // payClick() and payBtnClick() both run with the same offer chosen, and it must still be
        // listed only once.
        runTask(bill->payClick(true));
        runTask(bill->payBtnClick());
        QTEST(result->offerId, "ids");
        QTEST(result->offerName, "names");
        QTEST(stored("offerid"), "ids");
        // The stored JSON holds the amount and the percentage it makes: 50 of 1000 is 5.0.
        QCOMPARE(stored("order_discount"),
            R"({"discount_amount":"50.0","discount_per":5.0,"discount_type":"amount","offer_type":"Bill Amount"})");
        QCOMPARE(stored("billdiscountamt"), "50.00");
    }

    // A table kept on the service: its update decides whether the bill prints.
    void serviceUpdate_data()
    {
        QTest::addColumn<int>("kind"); // 0 success 1, 1 success 0, 2 success 101, 3 dropped
        QTest::addColumn<int>("printed");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("accepted") << 0 << 1 << QStringList {};
        QTest::newRow("refused") << 1 << 0 << QStringList {};
        // The code 101 in a reply is reported as a missing network, while a plain refusal shows no
        // message.
        QTest::newRow("no network") << 2 << 0 << QStringList {tr_("api_no_net_msg")};
        QTest::newRow("dropped") << 3 << 0 << QStringList {tr_("api_catch_error_msg")};
    }
    void serviceUpdate()
    {
        QFETCH(int, kind);
        // Indexed by kind, so the order must match the numbers in the data table.
        const Reply replies[] = {Reply::json({{"success", 1}}), Reply::json({{"success", 0}}),
            Reply::json({{"success", 101}}), Reply::dropped()};
        bo->setReply("dizurezi_update_discount", replies[kind]);
        seed();
        // Passing an online order makes this a table kept on the service; its order_id is the one
        // sent with the update.
        Order_DetailPojo online;
        online.order_id = QStringLiteral("9601");
        online.grand_total = QStringLiteral("1000");
        openBill(1000, 1000, {}, online);
        bill->discountAsAmount();
        bill->discountAmtField.setText("100");
        runTask(bill->payClick(true));
        QTEST(int(prints.size()), "printed");
        QTEST(hook->messages, "said");
        const auto sent = bo->requests("dizurezi_update_discount");
        // A single request in every case: a refused or dropped update is not sent again.
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.front().field("order_id"), "9601");
        QCOMPARE(sent.front().field("bill_amt_discount"), "100.00");
        QCOMPARE(sent.front().field("service_charge"), "0");
        // Only an accepted update counts a receipt and puts the new discount into the online
        // order. After the other replies both stay as they were.
        QCOMPARE(stored("receipt_cnt"), kind == 0 ? "1" : "NULL");
        QCOMPARE(bill->onlineDetail()->bill_amt_discount, kind == 0 ? OptText("100.00") : OptText());
        // The discount of such a table goes to the service; the local row's column stays unset or
        // empty even on success.
        QVERIFY(stored("order_discount") == "NULL" || stored("order_discount").isEmpty());
    }

    // A second press while the first one waits for the service does nothing.
    void secondPressWhileSaving()
    {
        // The delayed reply keeps the first press waiting long enough for the second to arrive.
        bo->setReply("dizurezi_update_discount", Reply::json({{"success", 1}}).after(300));
        seed();
        Order_DetailPojo online;
        online.order_id = QStringLiteral("9601");
        openBill(1000, 1000, {}, online);
        // Started but not yet waited for: the task runs up to its request and stays suspended
        // there during the second press.
        auto first = bill->payClick(true);
        runTask(bill->payClick(true));
        runTask(std::move(first));
        QCOMPARE(bo->requests("dizurezi_update_discount").size(), size_t(1));
        QCOMPARE(prints.size(), 1);
        // Once the first press has finished, the guard must be released again, so this one prints.
        runTask(bill->payClick(true));
        QCOMPARE(prints.size(), 2);
    }

    // Pay asks the outlet PIN unless the staff member may take payment.
    void payPin_data()
    {
        QTest::addColumn<bool>("cashier");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("paid");
        QTest::newRow("cashier") << true << false << QStringList {} << true;
        QTest::newRow("right PIN") << false << true << QStringList {"outlet_pin"} << true;
        // With the pad closed the bill does not ask to close, so result stays empty.
        QTest::newRow("pad closed") << false << false << QStringList {"outlet_pin"} << false;
    }
    void payPin()
    {
        QFETCH(bool, cashier);
        QFETCH(bool, matches);
        KeyConst::saveVal(SettingKey::CashierPermission, cashier);
        pinMatches = matches;
        seed();
        openBill(1000, 1000);
        runTask(bill->payBtnClick());
        QTEST(pinsAsked, "asked");
        QTEST(result.has_value(), "paid");
    }

    // Pay-now presses Pay 500 ms after the start step, not before.
    void payNowPressesPay()
    {
        KeyConst::saveVal(SettingKey::CashierPermission, true);
        seed();
        // openBill() has already used up the start delay, so the clock steps below measure only
        // the pay-now delay.
        openBill(1000, 1000, {}, {}, true);
        env->clock->advance(ShowOrderDialogState::PAY_NOW_DELAY_MS - 1);
        QVERIFY(!result);
        env->clock->advance(1);
        // The payment runs as a coroutine, so the check lets the event loop turn until the result
        // arrives instead of expecting it at once.
        QTRY_VERIFY(result);
        QCOMPARE(result->grandTotal, 1000.0);
    }

    // After a print with "print_update_dinein_order" off the bill is locked and keeps its discount.
    void printLocks()
    {
        KeyConst::saveVal(SettingKey::CashierPermission, true);
        seed();
        openBill(1000, 1000);
        bill->discountAsPercent();
        bill->chooseDiscountChip("10");
        runTask(bill->printBtnClick());
        // The print_update_dinein_order setting is never stored here, so it is off and the print
        // locks the bill.
        QVERIFY(!bill->editable);
        runTask(bill->payBtnClick());
        // The lock must not lose the discount: 1000 less 10 % is 900, and the result still carries
        // the 10.
        QCOMPARE(result->grandTotal, 900.0);
        QCOMPARE(result->disPer, 10.0);
    }

    // A row that can no longer be read prints nothing and counts nothing.
    void unreadableRowPrintsNothing()
    {
        seed();
        openBill(1000, 1000);
        // The row is deleted after the bill opened, so the bill still has its own copy, but
        // printing depends on reading the row again.
        QVERIFY(CatalogSql::execute(QStringLiteral("DELETE FROM %1").arg(DBOfflineOrder::TABLE)) >= 0);
        runTask(bill->printBtnClick());
        QVERIFY(prints.isEmpty());
        QCOMPARE(bill->receiptCnt, 0);
        QCOMPARE(hook->messages, QStringList {tr_("bill_order_unreadable")});
    }

    // VOLM: the redemption becomes the amount of the VOLM offer; removing it clears both.
    void volmButtons()
    {
        QVERIFY(DBDiscount::addDiscount(tableBillOffer("30", "volm_offer", "amount")) > 0);
        seed();
        openBill(1000, 1000);
        // Answers 120 points only if the payable arrives as the text 1000.0, otherwise 1. The
        // check for 120 below thus also covers what the bill passes to the hook.
        bill->hooks.openVolm = [](QString payable, const OfflineOrder &) -> QCoro::Task<std::optional<QVariantMap>> {
            co_return QVariantMap {{"phone", "9000"}, {"redeem_point", payable == u"1000.0" ? "120" : "1"}};
        };
        runTask(bill->applyVolm());
        QCOMPARE(bill->dis_amt, 120.0);
        QCOMPARE(bill->billOffer->id, OptText("30"));
        // Removing the redemption must also drop the offer chosen with it, so the full 1000 is
        // payable again.
        bill->removeVolm();
        QVERIFY(!bill->volmCust);
        QVERIFY(!bill->billOffer);
        QCOMPARE(bill->dis_amt, 0.0);
        QCOMPARE(bill->payable, 1000.0);
    }
};

// Supplies the program's entry point for the test class; the moc output for its Q_OBJECT is
// included after it.
TAVIKORN_TEST_MAIN(TestTableBill)
#include "tst_tablebill.moc"
