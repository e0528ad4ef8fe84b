/*
 * Checks the order record that OrderRecordBuilder makes from the dialog's state, the cart lines
 * and the customer inputs. Most tests prepare a state, call builtJson and compare fields of the
 * resulting JSON, with amounts as formatted text; those about errors or the wallet call the
 * builder directly to see its other results. Each test makes its own TestEnv before the state, as
 * the settings and the catalog the builder uses belong to it.
 */
#include "FakeClock.h"
#include "SettlementFixtures.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "checkout/OrderRecordBuilder.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "customers/DBCustomer.h"

#include <QTest>

using namespace SettlementFixtures;

namespace {

// Builds at a fixed moment, 2026-12-15 09:30, so that time fields can be compared exactly. A
// refused build logs its reason and gives a null JSON, which makes the field checks after it fail.
Json builtJson(PaymentDialogState &state, const QList<DishOrderPojo> &lines, const SettlementInputs &in = {},
    const std::optional<DishOrderPojo> &freeLine = std::nullopt)
{
    QString error;
    const std::optional<OrderRecordBuilder::Built> built
        = OrderRecordBuilder::build(state, in, lines, freeLine, QDateTime(QDate(2026, 12, 15), QTime(9, 30)), &error);
    if (!built) {
        qWarning().noquote() << error;
        return Json();
    }
    return built->record.toJson(true);
}

// A missing key reads as "<absent>", so a test that expects an empty text cannot pass because the
// field was left out.
QString field(const Json &j, const char *key)
{
    return JsonText::get(j, key, QStringLiteral("<absent>"), true);
}

// Looks at the first order line only; tests with more lines index the array themselves.
QString lineField(const Json &j, const char *key)
{
    return field(j["order"][0], key);
}

} // namespace

class TestOrderRecordBuild : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        clearCart();
        // One test loads Hindi, so English is put back here for whichever test runs next, even if
        // that test failed early.
        AppLocalizations::load(QStringLiteral("en"));
    }

    void billDiscountSpreadsOverLine_data()
    {
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("salePrice");
        QTest::addColumn<QString>("salePriceWt");
        // The line is 2 x 50 = 100 with tax and 2 x 40 = 80 without. Ten percent of the price is
        // 10, leaving 90; the price without tax falls by its own ten percent, from 80 to 72.
        QTest::newRow("of the price") << false << "10.00"
                                      << "90.00"
                                      << "72.00";
        // Here the ten percent is taken from the 80 without tax, so the discount is 8 and the sale
        // price 100 - 8 = 92. The price without tax still ends at 72.
        QTest::newRow("of the price without tax") << true << "8.00"
                                                  << "92.00"
                                                  << "72.00";
    }
    void billDiscountSpreadsOverLine()
    {
        QFETCH(bool, withoutTax);
        TestEnv env;
        auto state = dialogState();
        state->discountPercent = 10;
        state->discountWithoutTax = withoutTax;
        const Json j = builtJson(*state, {cartLine("1", "2", "50", "40")});
        QCOMPARE(lineField(j, "price"), u"100.00"_qs);
        QCOMPARE(lineField(j, "price_without_tax"), u"80.00"_qs);
        QTEST(lineField(j, "discount"), "discount");
        QTEST(lineField(j, "sale_price"), "salePrice");
        QTEST(lineField(j, "sale_price_without_tax"), "salePriceWt");
    }

    void lineTaxFollowsBillDiscount_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("tax");
        // The tax is 5 % of what is left of the 100 without tax: 5 % of 90 is 4.50 after the
        // discount, and 5 % of 100 is 5.00 without one.
        QTest::newRow("10 %") << 10.0 << "4.50";
        QTest::newRow("none") << 0.0 << "5.00";
    }
    void lineTaxFollowsBillDiscount()
    {
        QFETCH(double, percent);
        TestEnv env;
        auto state = dialogState();
        state->discountPercent = percent;
        DishOrderPojo line = cartLine("1", "1", "105", "100");
        TaxData vat;
        vat.id = u"2"_qs;
        vat.text = u"VAT"_qs;
        vat.value = u"5"_qs;
        vat.taxValue = u"5"_qs;
        // The line carries the undiscounted tax of 5, so the first row passes only if the builder
        // works the tax out again and does not copy it.
        line.taxlist = QList<TaxData> {vat};
        const Json j = builtJson(*state, {line});
        QTEST(field(j["order"][0]["taxes_data"][0], "tax_value"), "tax");
        QCOMPARE(field(j["order"][0]["taxes_data"][0], "tax_id"), u"2"_qs);
    }

    // A free line has no price: its discount stays the dish's price and no amount reads "nan".
    void freeLineHasNoNegativeOrNanPrice_data()
    {
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<double>("percent");
        QTest::newRow("plain") << false << 0.0;
        QTest::newRow("without tax") << true << 0.0;
        // The bill discount must not touch the free line either: its discount stays 50.00 with 10
        // percent set.
        QTest::newRow("with a bill discount") << false << 10.0;
    }
    void freeLineHasNoNegativeOrNanPrice()
    {
        QFETCH(bool, withoutTax);
        QFETCH(double, percent);
        TestEnv env;
        auto state = dialogState();
        state->discountWithoutTax = withoutTax;
        state->discountPercent = percent;
        // The complementary offer and the free line share the id 31; the order line has to keep it
        // as its offer_id.
        DiscountPojo offer;
        offer.id = u"31"_qs;
        offer.discountType = u"complementary"_qs;
        state->billOffer = offer;
        DishOrderPojo free = cartLine("9", "1", "0.00", "0.00");
        free.tot_disc = u"50.00"_qs;
        free.offer = u"31"_qs;
        // The free line is passed twice, as the last cart line and as the separate free line
        // argument, and is then read back at index 1.
        const Json j = builtJson(*state, {cartLine("1", "2", "50", "40"), free}, {}, free);
        const Json &line = j["order"][1];
        QCOMPARE(field(line, "discount"), u"50.00"_qs);
        QCOMPARE(field(line, "sale_price"), u"0.00"_qs);
        QCOMPARE(field(line, "sale_price_without_tax"), u"0.00"_qs);
        QCOMPARE(field(line, "offer_id"), u"31"_qs);
        // These search the whole dump without regard to case, so any name or comment in this order
        // that contains "nan" or "inf" would fail them too.
        QVERIFY(!JsonText::dump(j).contains(u"nan"_qs, Qt::CaseInsensitive));
        QVERIFY(!JsonText::dump(j).contains(u"inf"_qs, Qt::CaseInsensitive));
    }

    void quickCommentWins()
    {
        TestEnv env;
        CheckoutMap map;
        // Both comments are filled in, so the result shows which one is preferred and not merely
        // which one was present.
        map.quickComment = u"no onions"_qs;
        auto state = dialogState(map);
        SettlementInputs in;
        in.comment = u"from the customer dialog"_qs;
        QCOMPARE(field(builtJson(*state, {cartLine("1", "1", "10", "10")}, in), "order_comment"), u"no onions"_qs);
    }

    void orderTypeIsEnglish_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("appointment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("take-away in Hindi") << "txt_take_away" << false << "Take away";
        QTest::newRow("dine-in in Hindi") << "dinein" << false << "Dine in";
        QTest::newRow("delivery in Hindi") << "delivery" << false << "Delivery";
        // The same take-away key as in the first row, but the appointment flag replaces the type
        // altogether.
        QTest::newRow("appointment") << "txt_take_away" << true << "appointment";
    }
    void orderTypeIsEnglish()
    {
        QFETCH(QString, key);
        QFETCH(bool, appointment);
        TestEnv env;
        QVERIFY(AppLocalizations::load(u"hi"_qs));
        auto state = dialogState();
        // The state holds the type as the cashier's language shows it, so the builder has to find
        // its way back from the Hindi text to the English one.
        state->orderType = AppLocalizations::of().translate(key);
        QVERIFY(!state->orderType.isEmpty());
        // Guards the test itself: if the Hindi text were missing or equal to the English one, the
        // comparison below would pass without proving anything.
        QVERIFY(state->orderType != AppLocalizations::of().translateEn(key));
        OrderValues::isAppointment = appointment;
        QTEST(field(builtJson(*state, {cartLine("1", "1", "10", "10")}), "order_type"), "expected");
    }

    void unpaidDeliveryLeavesChargeAndRoundingOut()
    {
        TestEnv env;
        CheckoutMap map;
        map.action = u"delivery"_qs;
        // The total of 103.4 is the line's 100 plus the charge of 3 and the rounding of 0.4 set
        // below.
        auto state = dialogState(map, 103.4);
        state->paymentStatus = u"unpaid"_qs;
        state->ptCharge = 3;
        state->roundiff = 0.4;
        state->roundOn = true;
        state->paymentWiseCharges = u"enable"_qs;
        const Json j = builtJson(*state, {cartLine("1", "1", "100", "100")});
        // With the payment still open, charge and rounding drop out: 103.40 - 3 - 0.40 = 100.00.
        // The former total survives only as original_total in the rounding data.
        QCOMPARE(field(j, "grand_total"), u"100.00"_qs);
        QCOMPARE(field(j, "pay_mode"), u"-1"_qs);
        QCOMPARE(field(j, "payment_status"), u"unpaid"_qs);
        QVERIFY(!j.contains("extra_charges"));
        // The rounding data is a JSON text inside a field, so it has to be parsed before its own
        // fields can be read.
        const Json rounding = *JsonText::parse(field(j, "rounding_json"));
        QCOMPARE(field(rounding, "cash_rounding"), u"0.00"_qs);
        QCOMPARE(field(rounding, "original_total"), u"103.40"_qs);
        // Building also clears both amounts in the state it was given, so the dialog's state
        // agrees with the order afterwards. A caller that needs the old values has to read them
        // before the build.
        QCOMPARE(state->ptCharge, 0.0);
        QCOMPARE(state->roundiff, 0.0);
    }

    void cashOfAPaidOrder_data()
    {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("returnCash");
        // Both in the outlet's places, as every money figure of the order.
        QTest::newRow("no amount: the exact amount") << QString() << "482.30"
                                                     << "0.00";
        // The change is 500 - 482.30 = 17.70. In binary floating point that difference is not
        // exact, so it has to be rounded to two places.
        QTest::newRow("more") << "500"
                              << "500.00"
                              << "17.70";
    }
    // An empty cash field is the exact amount; the change carries no binary remainder.
    void cashOfAPaidOrder()
    {
        TestEnv env;
        QFETCH(QString, tendered);
        auto state = dialogState({}, 482.3);
        // The row without an amount puts an empty text in the field; the order then takes the
        // total of 482.30 as paid and gives no change.
        state->tenderedField.setText(tendered);
        const Json j = builtJson(*state, {cartLine("1", "1", "482.30", "482.30")});
        QTEST(field(j, "cash"), "cash");
        QTEST(field(j, "return_cash"), "returnCash");
    }

    void partPaymentLeavesTheRestDue()
    {
        TestEnv env;
        auto state = dialogState({}, 100);
        state->partPayments = QList<QVariantMap> {{{u"payment_mode"_qs, u"1"_qs}, {u"payment_mode_text"_qs, u"Cash"_qs},
            {u"amount"_qs, u"40"_qs}, {u"paid_at"_qs, u"2026-12-15 09:30:00"_qs}}};
        // An amount in the cash field as well: it must not be counted, as the part payments alone
        // decide what is due.
        state->tenderedField.setText(u"50"_qs);
        const Json j = builtJson(*state, {cartLine("1", "1", "100", "100")});
        // Of 100, the 40 already paid leave 60.00. The 50 in the cash field changes neither this
        // nor the cash value, which is present but empty.
        QCOMPARE(field(j, "part_amt_due"), u"60.00"_qs);
        QCOMPARE(field(j, "pay_mode"), u"-2"_qs);
        QCOMPARE(field(j, "payment_status"), u"unpaid"_qs);
        QCOMPARE(field(j, "part_payment_flag"), u"yes"_qs);
        QCOMPARE(field(j, "cash"), QString());
        QCOMPARE(JsonText::parse(field(j, "part_payment_amt"))->size(), size_t(1));
    }

    void offersOnceEach()
    {
        TestEnv env;
        auto state = dialogState();
        // The id appears twice with a trailing comma, and the bill offer below brings the same id
        // a third time. One "3" without a comma has to come out, and likewise one "Ten".
        state->offerId = u"3,3,"_qs;
        state->offerName = u"Ten,Ten,"_qs;
        DiscountPojo offer;
        offer.id = u"3"_qs;
        offer.name = u"Ten"_qs;
        offer.discountType = u"percentage"_qs;
        state->billOffer = offer;
        const Json j = builtJson(*state, {cartLine("1", "1", "10", "10")});
        QCOMPARE(field(j, "offer_id"), u"3"_qs);
        QCOMPARE(field(j, "offer_name"), u"Ten"_qs);
        // The discount is stored as JSON text as well, hence the second parse.
        QCOMPARE(field(*JsonText::parse(field(j, "discount")), "discount_type"), u"percentage"_qs);
    }

    // The order line gets the amounts of the chosen quantity; the cart keeps one unit's.
    void modifierAmountsSameOnEverySettlement()
    {
        TestEnv env;
        auto state = dialogState();
        DishOrderPojo line = cartLine("1", "1", "30", "30");
        VarPojo cheese;
        cheese.id = u"7"_qs;
        cheese.name = u"Cheese"_qs;
        cheese.amount = u"10"_qs;
        cheese.amountWt = u"9.5"_qs;
        cheese.quantity = u"2"_qs;
        line.varPojoList = QList<VarPojo> {cheese};
        const QList<DishOrderPojo> lines {line};
        // The same lines are built twice. Were the amounts multiplied in the cart itself, the
        // second order would show 10 x 2 x 2 = 40 instead of 20.
        const Json first = builtJson(*state, lines);
        const Json second = builtJson(*state, lines);
        // The amounts per unit, 10 and 9.5, times the quantity of 2 give 20.00 and 19.00.
        QCOMPARE(field(first["order"][0]["preferences_data"][0], "amount"), u"20.00"_qs);
        QCOMPARE(field(first["order"][0]["preferences_data"][0], "amount_wt"), u"19.00"_qs);
        QCOMPARE(JsonText::dump(first["order"]), JsonText::dump(second["order"]));
        // Read from the caller's list after both builds: the cart's modifier still has the amount
        // of one unit, exactly as it was entered.
        QCOMPARE(lines[0].varPojoList->first().amount, u"10"_qs);
    }

    // A line that does not read stops the build before the customer's number is kept.
    void malformedLineStopsBeforeAnyWrite_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("offer");
        // Each row spoils one value and leaves the others readable, so a refusal can only come
        // from that value.
        QTest::newRow("fractional quantity") << "1.5"
                                             << "10"
                                             << "";
        QTest::newRow("price no number") << "1"
                                         << "ten"
                                         << "";
        QTest::newRow("offer neither") << "1"
                                       << "10"
                                       << "summer";
    }
    void malformedLineStopsBeforeAnyWrite()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, offer);
        TestEnv env;
        auto state = dialogState();
        DishOrderPojo bad = cartLine("2", qty, price, "10");
        // The rows without an offer leave the line's offer as cartLine made it, instead of setting
        // an empty text.
        if (!offer.isEmpty())
            bad.offer = offer;
        SettlementInputs in;
        in.customer.phone_no = u"5550001"_qs;
        QString error;
        // The bad line comes second, after a good one, so the builder has already met a valid line
        // when it has to stop.
        const auto built = OrderRecordBuilder::build(
            *state, in, {cartLine("1", "1", "10", "10"), bad}, std::nullopt, QDateTime::currentDateTime(), &error);
        QVERIFY(!built);
        // The message has to name the offending dish, so that the cashier can find it in the cart.
        QVERIFY2(error.contains(u"Dish 2"_qs), qPrintable(error));
        // The customer's phone number was in the inputs, yet nothing may be stored for a build
        // that was refused.
        QCOMPARE(KeyConst::retriveString(u"last_custno"_qs), QString());
    }

    void walletCustomerWithoutCard()
    {
        TestEnv env;
        auto state = dialogState();
        state->paymentMode = mode(u"-6"_qs, u"Wallet"_qs);
        state->canteen = true;
        // The customer row is written without a membership id. Its balance of 90 differs from the
        // 42.5 in the inputs, so it is clear which of the two a result came from.
        QVERIFY(
            CatalogSql::execute(
                u"INSERT INTO tblcustomer (cust_id, cust_name, cust_phone, balance) VALUES ('8', 'Ann', '5550001', '90')"_qs,
                {})
            >= 0);
        SettlementInputs in;
        in.customer.id = u"8"_qs;
        in.customer.phone_no = u"5550001"_qs;
        in.walletBal = 42.5;
        QString error;
        const auto built = OrderRecordBuilder::build(
            *state, in, {cartLine("1", "1", "10", "10")}, std::nullopt, QDateTime::currentDateTime(), &error);
        QVERIFY2(built, qPrintable(error));
        const Json j = built->record.toJson(true);
        // The key is checked on its own first: without a card the field must be there with an
        // empty value, not missing.
        QVERIFY(j.contains("customer_membership_id"));
        QCOMPARE(field(j, "customer_membership_id"), QString());
        // The order shows the balance in two places, 42.50, while the value meant for the local
        // table below stays 42.5.
        QCOMPARE(field(j, "wallet_bal"), u"42.50"_qs);
        // The local balance goes with the order when it is kept, not before.
        QVERIFY(built->localWalletBalance);
        QCOMPARE(built->localWalletBalance->custId, u"8"_qs);
        QCOMPARE(built->localWalletBalance->balance, u"42.5"_qs);
        // The table still holds 90 after the build. The new balance is only handed back in the
        // result, and whoever stores the order has to write it along with it.
        QCOMPARE(
            CatalogSql::scalar(u"SELECT balance FROM tblcustomer WHERE cust_id = '8'"_qs, {}).toString(), u"90"_qs);
        // Unlike the balance, the last customer number is saved by the build itself once it
        // succeeds.
        QCOMPARE(KeyConst::retriveString(u"last_custno"_qs), u"5550001"_qs);
    }

    void oneInstantForTimeAndTimestamp()
    {
        TestEnv env;
        auto state = dialogState();
        const Json j = builtJson(*state, {cartLine("1", "1", "10", "10")});
        // The same moment builtJson passes to the builder. Both fields have to come from it, one
        // as local time text and the other as milliseconds since the epoch; reading the clock
        // separately for either would make them differ.
        const QDateTime at(QDate(2026, 12, 15), QTime(9, 30));
        QCOMPARE(field(j, "order_time"), u"2026-12-15 09:30:00"_qs);
        QCOMPARE(field(j, "order_timestamp"), QString::number(at.toMSecsSinceEpoch()));
    }
};

TAVIKORN_TEST_MAIN(TestOrderRecordBuild)
#include "tst_orderrecordbuild.moc"
