/*
 * Drives the start of PaymentDialogState and checks what the dialog offers and charges once it has
 * started. A test stores payment types and settings in a TestEnv, fills a CheckoutMap, calls
 * initState() and moves the fake clock past START_DELAY_MS, because the start runs only when that
 * delay has passed. The tests then read the dialog's public state: modes, chips, fields and
 * payable. Orders being updated reach the dialog through the static OrderValues, which cleanup()
 * clears after each test. The quick mode tests replace the settlement step with a lambda, so they
 * see what would be settled without settling it.
 */
#include "FakeClock.h"
#include "TestMain.h"
#include "catalog/DBPaymentType.h"
#include "checkout/PaymentDialogState.h"
#include "checkout/SettlementDispatch.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "orders/OrderValues.h"

#include <QSignalSpy>
#include <QStringList>

namespace {

// Adds one payment type to the database of the current TestEnv, so an env has to exist first. A
// failed QVERIFY here marks the test as failed but returns only from this helper; the calling test
// runs on.
void storePaymentType(const QString &id, const QString &name, const QString &wallet = QStringLiteral("no"),
    const QString &charge = QStringLiteral("0"))
{
    PaymentMode m;
    m.id = id;
    m.type = name;
    m.is_rounding = QStringLiteral("off");
    m.charge_per = charge;
    m.foodcout_wallet = wallet;
    QVERIFY(DBPaymentType::addType(m) > 0);
}

// Subtotal and grand total are the same, so a percentage gives one result whichever of them it is
// taken from: 10 percent of 1000 is 100.
CheckoutMap cartOf(const QString &action, double grand = 1000)
{
    CheckoutMap map;
    map.grandTotal = grand;
    map.subTotal = grand;
    map.action = action;
    map.orderNo = QStringLiteral("ORD-1");
    return map;
}

// Reduces the modes to their ids in list order, so one comparison checks both content and order. A
// mode without an id stays visible as an empty entry instead of being skipped.
QStringList modeIds(const QList<PaymentMode> &modes)
{
    QStringList ids;
    for (const PaymentMode &m : modes)
        ids.append(m.id.value_or(QString()));
    return ids;
}

// A dialog past its 10 ms start.
std::unique_ptr<PaymentDialogState> startedDialog(TestEnv &env, CheckoutMap map, PlaceOrderProvider *provider = nullptr)
{
    auto state = std::make_unique<PaymentDialogState>(std::move(map), nullptr, provider);
    state->initState();
    // Time moves only by this call, so the delayed start has run by the time the dialog is
    // returned and the tests need no waiting.
    env.clock->advance(PaymentDialogState::START_DELAY_MS);
    return state;
}

// An order paid with mode 1 and carrying 30 of packaging. The discount is stored as given, which
// lets the rows below pass JSON text, a bare number or nothing.
Order_DetailPojo deliveryOrderWith(const QString &discount)
{
    Order_DetailPojo order;
    order.order_id = QStringLiteral("55");
    order.pay_mode = QStringLiteral("1");
    order.discount = discount;
    order.packaging_charge = QStringLiteral("30");
    return order;
}

} // namespace

// Each test builds its own TestEnv before anything touches settings, payment types or the clock,
// so rows do not see each other's stored data.
class TestPaymentDialogStart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row. OrderValues is static and would
    // otherwise carry a delivery order or a selected customer into the next test.
    void cleanup()
    {
        OrderValues::isDeliveryOrder = false;
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::selCustomer.reset();
    }

    void startsTenMillisecondsLater()
    {
        TestEnv env;
        storePaymentType("1", "Cash");
        PaymentDialogState state(cartOf("takeaway"), nullptr);
        state.initState();
        // One millisecond short of the delay nothing may be loaded yet; the single millisecond
        // after it triggers the start. The two steps pin the delay exactly.
        env.clock->advance(PaymentDialogState::START_DELAY_MS - 1);
        QVERIFY(state.paymentModes.isEmpty());
        env.clock->advance(1);
        // Only type 1 was stored. The entry with id 0 is added by the dialog itself and comes
        // after the stored ones.
        QCOMPARE(modeIds(state.paymentModes), QStringList({"1", "0"}));
        QCOMPARE(state.paymentMode->id, OptText("1"));
        QCOMPARE(state.payable, 1000.0);
        QVERIFY(!state.amountChips.isEmpty());
        QCOMPARE(state.discountChips.last(), SettlementTotals::customLabel());
    }

    void closedBeforeStartChangesNothing()
    {
        TestEnv env;
        storePaymentType("1", "Cash");
        PaymentDialogState state(cartOf("takeaway"), nullptr);
        state.initState();
        // The start is still pending here. Moving the clock past the delay afterwards shows that
        // dispose() keeps it from filling a closed dialog.
        state.dispose();
        env.clock->advance(PaymentDialogState::START_DELAY_MS);
        QVERIFY(state.paymentModes.isEmpty());
    }

    void modeList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("membership");
        QTest::addColumn<QString>("outletType");
        QTest::addColumn<bool>("allowOther");
        QTest::addColumn<bool>("cashStored");
        QTest::addColumn<QStringList>("ids");
        // An empty value means that no mode is preselected.
        QTest::addColumn<QString>("chosen");
        QTest::newRow("rows, split, wallet")
            << "takeaway" << false << "1" << false << true << QStringList {"1", "2", "0", "-6"} << "1";
        // Without the cash type nothing is preselected, although the list still offers a card, 0
        // and -6.
        QTest::newRow("no cash type") << "takeaway" << false << "1" << false << false << QStringList {"2", "0", "-6"}
                                      << "";
        // A membership card on the cart removes entry 0 but leaves -6.
        QTest::newRow("membership card") << "takeaway" << true << "1" << false << true << QStringList {"1", "2", "-6"}
                                         << "1";
        // For a delivery both added entries, 0 and -6, disappear and only the stored types are
        // left.
        QTest::newRow("delivery") << "delivery" << false << "1" << false << true << QStringList {"1", "2"} << "1";
        // Outlet type 5 keeps only the stored type flagged as a food-court wallet, here 3, plus
        // -6. Cash is stored but not offered, so nothing is preselected.
        QTest::newRow("food court") << "takeaway" << false << "5" << false << true << QStringList {"3", "-6"} << "";
        // With other modes allowed the plain types come back beside 3, and cash is preselected
        // again.
        QTest::newRow("food court, others allowed")
            << "takeaway" << false << "5" << true << true << QStringList {"1", "2", "3", "0", "-6"} << "1";
    }
    void modeList()
    {
        QFETCH(QString, action);
        QFETCH(bool, membership);
        QFETCH(QString, outletType);
        QFETCH(bool, allowOther);
        QFETCH(bool, cashStored);
        QFETCH(QString, chosen);
        TestEnv env;
        // The settings have to be saved before the dialog starts, since the mode list is built
        // during the start.
        QVERIFY(KeyConst::saveString(SettingKey::OutletType, outletType));
        QVERIFY(KeyConst::saveVal(SettingKey::AllowOtherPaymentMode, allowOther));
        // The wallet is switched on for every row, so a list without -6 is due to the order type
        // and not to a disabled wallet.
        QVERIFY(KeyConst::saveString(SettingKey::WalletStatus, "enable"));
        QVERIFY(KeyConst::saveString(SettingKey::WalletSettings, "enable"));
        QVERIFY(KeyConst::saveString(SettingKey::WalletName, "Wallet"));
        if (cashStored)
            storePaymentType("1", "CASH");
        storePaymentType("2", "Card");
        // The wallet type is stored only for the food-court rows; elsewhere its id would have to
        // appear in or be filtered from the expected lists.
        if (outletType == u"5")
            storePaymentType("3", "Campus", "yes");
        CheckoutMap map = cartOf(action);
        if (membership)
            map.cardMembership = CustomerPojo("Asha", "9000");
        auto state = startedDialog(env, map);
        // QTEST reads the expected list from the "ids" column itself, which is why that column is
        // not fetched above.
        QTEST(modeIds(state->paymentModes), "ids");
        QCOMPARE(state->paymentMode ? *state->paymentMode->id : QString(), chosen);
    }

    void orderTypes()
    {
        TestEnv env;
        QVERIFY(KeyConst::saveString(SettingKey::BusinessType, "3"));
        // PrintOrderType has not been saved at this point, so this dialog shows the behaviour with
        // its default.
        auto table = startedDialog(env, cartOf("takeaway"));
        QCOMPARE(table->orderTypes, QStringList({tr_("txt_take_away"), tr_("dinein")}));
        QCOMPARE(table->orderType, tr_("txt_take_away"));

        // Saved between two dialogs of the same env: dialogs started from here on offer no order
        // types, yet still carry the one that follows from the cart's action.
        QVERIFY(KeyConst::saveVal(SettingKey::PrintOrderType, false));
        auto plain = startedDialog(env, cartOf("takeaway"));
        QVERIFY(plain->orderTypes.isEmpty());
        QCOMPARE(plain->orderType, tr_("txt_take_away"));
        auto delivery = startedDialog(env, cartOf("delivery"));
        QCOMPARE(delivery->orderType, tr_("delivery"));
    }

    // An updated delivery order's discount comes back as a chip tap would give it.
    void restoredDiscount_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("perField");
        QTest::addColumn<double>("disAmt");
        QTest::newRow("preset chip") << R"({"discount_per":"10"})"
                                     << "10" << false << "10" << 100.0;
        // A JSON number has to select the same chip as the text, so 10.0 must come out as "10" and
        // not as "10.0".
        QTest::newRow("preset chip as a number") << R"({"discount_per":10.0})"
                                                 << "10" << false << "10" << 100.0;
        // No preset chip matches 12.5, so the custom chip is selected and the value goes into the
        // percent field: 12.5 percent of 1000 is 125.
        QTest::newRow("other percent") << R"({"discount_per":"12.5"})" << SettlementTotals::customLabel() << true
                                       << "12.5" << 125.0;
        QTest::newRow("empty percent") << R"({"discount_per":""})"
                                       << "" << false << "" << 0.0;
        QTest::newRow("zero") << "0"
                              << "" << false << "" << 0.0;
        QTest::newRow("none") << ""
                              << "" << false << "" << 0.0;
        // A fixed amount selects no chip and leaves the percent field empty; only the discount
        // amount is set.
        QTest::newRow("amount") << R"({"discount_amount":"50"})"
                                << "" << false << "" << 50.0;
    }
    void restoredDiscount()
    {
        QFETCH(QString, discount);
        TestEnv env;
        storePaymentType("1", "Cash");
        // Restoring is set up in three places: this flag, the stored order and deliveryUpdate on
        // the cart. All are in place before the dialog starts.
        OrderValues::isDeliveryOrder = true;
        OrderValues::deliveryOrderDetail = deliveryOrderWith(discount);
        CheckoutMap map = cartOf("delivery");
        map.deliveryUpdate = true;
        auto state = startedDialog(env, map);
        QTEST(state->discountChip, "chip");
        QTEST(state->customDiscount, "custom");
        QTEST(state->discountPerField.text(), "perField");
        QTEST(state->dis_amt, "disAmt");
        QFETCH(double, disAmt);
        // The packaging of the order is charged on top.
        QCOMPARE(state->payable, 1000 - disAmt + 30);
        // The amount is shown with one decimal, and the percentage is worked back from it: 50 of
        // 1000 is 5 percent.
        if (discount.contains(u"discount_amount")) {
            QCOMPARE(state->discountAmtField.text(), QString("50.0"));
            QCOMPARE(state->discountPercent, 5.0);
        }
    }

    void restoredDeliveryChoices()
    {
        TestEnv env;
        storePaymentType("1", "Cash");
        storePaymentType("2", "Card");
        OrderValues::isDeliveryOrder = true;
        Order_DetailPojo order = deliveryOrderWith(QString());
        // The advance flag decides the order type shown, and the stored date and time return in
        // the field's day-first form without seconds.
        order.is_advance_order = QStringLiteral("yes");
        order.delivery_pickup_datetime = QStringLiteral("2026-12-17 19:30:00");
        order.delivery_type = QStringLiteral("takeaway");
        order.part_payment_flag = QStringLiteral("yes");
        // The order's own pay_mode is 1, but its parts name mode 2 for 300 and mode 1 for 100. The
        // dialog is expected to come up with mode 2.
        order.part_payment_amt
            = QStringLiteral(R"([{"payment_mode":"2","amount":"300"},{"payment_mode":"1","amount":"100"}])");
        OrderValues::deliveryOrderDetail = order;
        CheckoutMap map = cartOf("delivery");
        map.deliveryUpdate = true;
        auto state = startedDialog(env, map);
        QCOMPARE(state->deliveryOrderType, tr_("advance_order"));
        QCOMPARE(state->pickupTimeField.text(), QString("17/12/2026 19:30"));
        QCOMPARE(state->deliveryType, tr_("pick_up"));
        QCOMPARE(state->paymentMode->id, OptText("2"));
        QCOMPARE(state->packagingField.text(), QString("30"));
    }

    void restoredModeNotOfferedKeepsCash()
    {
        TestEnv env;
        storePaymentType("1", "Cash");
        OrderValues::isDeliveryOrder = true;
        Order_DetailPojo order = deliveryOrderWith(QString());
        // No stored type has id 9, so the restore finds nothing to select and the preselected cash
        // has to survive. The order also sets no advance flag or delivery type, which shows the
        // defaults for both.
        order.pay_mode = QStringLiteral("9");
        OrderValues::deliveryOrderDetail = order;
        CheckoutMap map = cartOf("delivery");
        map.deliveryUpdate = true;
        auto state = startedDialog(env, map);
        QCOMPARE(state->paymentMode->id, OptText("1"));
        QCOMPARE(state->deliveryOrderType, tr_("btn_order_now"));
        QCOMPARE(state->deliveryType, tr_("delivery"));
    }

    // The tip is read from the cart into its own amount of 40, while the payable stays at the
    // grand total of 1000.
    void tipStaysOutOfThePayable()
    {
        TestEnv env;
        CheckoutMap map = cartOf("takeaway");
        map.tip = QVariantMap {{"tip_amount", "40"}};
        auto state = startedDialog(env, map);
        QCOMPARE(state->tipAmount, 40.0);
        QCOMPARE(state->payable, 1000.0);
    }

    // Quick mode settles at once with the mode of the order screen, its charge included.
    void quickModeSettles_data()
    {
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<QString>("customer");
        // Tells whether the settlement receives the wallet balance; only the -6 row expects it.
        QTest::addColumn<bool>("walletBalance");
        QTest::newRow("card") << "2"
                              << "Ravi" << false;
        QTest::newRow("wallet") << "-6"
                                << "Asha" << true;
        QTest::newRow("food-court wallet") << "3"
                                           << "Asha" << false;
    }
    // Starts the dialog with a mode already chosen on the cart and records what reaches the
    // settlement step. The selected customer and the card member differ, so the name received
    // shows which of them was used.
    void quickModeSettles()
    {
        QFETCH(QString, modeId);
        QFETCH(QString, customer);
        QFETCH(bool, walletBalance);
        TestEnv env;
        // Settings and payment types are stored before getConfig() is called and the dialog is
        // built; keep that order.
        QVERIFY(KeyConst::saveVal(SettingKey::QuickMode, true));
        QVERIFY(KeyConst::saveString(SettingKey::PaymentWiseCharges, "enable"));
        storePaymentType("1", "Cash");
        storePaymentType("2", "Card", "no", "1.5");
        storePaymentType("3", "Campus", "yes");
        PlaceOrderProvider provider;
        provider.getConfig();
        OrderValues::selCustomer = CustomerPojo("Ravi", "9111");
        CheckoutMap map = cartOf("takeaway");
        PaymentMode chosen;
        chosen.id = modeId;
        // The -6 row shares its type text with the food-court row, so the two differ only by id
        // and by the wallet flag.
        chosen.type = modeId == u"2" ? "Card" : "Campus";
        chosen.charge_per = modeId == u"2" ? "1.5" : "0";
        chosen.foodcout_wallet = modeId == u"3" ? "yes" : "no";
        map.paymentMode = chosen;
        map.cardMembership = CustomerPojo("Asha", "9000");
        map.walletBal = 250;

        // Built by hand instead of through startedDialog(), because the settlement step has to be
        // replaced before the start runs it.
        auto state = std::make_unique<PaymentDialogState>(map, nullptr, &provider);
        QString settledWith;
        std::optional<double> balance;
        int calls = 0;
        // The lambda writes to the test's locals by reference, so they have to outlive the call.
        // It never suspends, so the results are there as soon as the clock step returns.
        state->later.buildjson = [&](SettlementInputs in) -> QCoro::Task<SettlementDispatch::Outcome> {
            ++calls;
            settledWith = in.customer.name.value_or(QString());
            balance = in.walletBal;
            co_return SettlementDispatch::Outcome::Added;
        };
        state->initState();
        env.clock->advance(PaymentDialogState::START_DELAY_MS);
        QCOMPARE(calls, 1);
        QCOMPARE(settledWith, customer);
        QCOMPARE(balance.has_value(), walletBalance);
        QCOMPARE(state->paymentStatus, QString("paid"));
        // The card's charge of 1.5 percent is added before settling: 1000 + 15 = 1015. The other
        // rows have a charge of 0.
        QCOMPARE(state->payable, modeId == u"2" ? 1015.0 : 1000.0);
        // After a wallet settlement the dialog holds no card member any more, although the
        // member's name did reach the settlement.
        if (modeId == u"-6")
            QVERIFY(!state->cardMembership);
    }

    // The cart carries no mode and no cash type is stored, so quick mode has nothing to settle
    // with. The dialog must ask to close once and never call the settlement.
    void quickModeWithoutAModeCloses()
    {
        TestEnv env;
        QVERIFY(KeyConst::saveVal(SettingKey::QuickMode, true));
        storePaymentType("2", "Card");
        PlaceOrderProvider provider;
        provider.getConfig();
        PaymentDialogState state(cartOf("takeaway"), nullptr, &provider);
        // The spy is attached before initState() so that a close request sent during the start is
        // counted.
        QSignalSpy closed(&state, &PaymentDialogState::closeRequested);
        int calls = 0;
        state.later.buildjson = [&](SettlementInputs) -> QCoro::Task<SettlementDispatch::Outcome> {
            ++calls;
            co_return SettlementDispatch::Outcome::Added;
        };
        state.initState();
        env.clock->advance(PaymentDialogState::START_DELAY_MS);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(calls, 0);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
TAVIKORN_TEST_MAIN(TestPaymentDialogStart)
#include "tst_paymentdialogstart.moc"
