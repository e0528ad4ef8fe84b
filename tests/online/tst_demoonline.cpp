/*
 * Runs the terminal's online item, price, order and payment code against a demo back-office inside
 * DemoWorld, and reads the results back from the demo. init makes a new world and signs in for
 * each test. Tests about a restart swap that world for one on a folder of their own, then build
 * another on the same folder, signing in again after each. Order replies become Order_DetailPojo
 * objects for DeliveryOrderHelper, whose payment page and dialogs are replaced by coroutines that
 * answer at once, so no window is needed. The WeraFoodOrder setting picks the branch and is stored
 * before a screen state opens.
 */
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "loyalty/walletAPI.h"
#include "online/DeliveryDetailScreenState.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OnlineItemScreenState.h"
#include "online/OnlineMenuScreenState.h"
#include "orders/orderAPI.h"

#include <QMap>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using Tab = OnlineItemScreenState::Tab;

// The online availability and prices against the demo back-office: its lists load on both
// branches, its changes are taken, and its one refusal per family names why.
class TestDemoOnline : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoWorld> d;

    // Opens an item screen state on the chosen branch and waits for its variation list. The
    // setting goes first because the state starts loading in open().
    std::unique_ptr<OnlineItemScreenState> loaded(bool aggregator)
    {
        KeyConst::saveVal(SettingKey::WeraFoodOrder, aggregator);
        auto state = std::make_unique<OnlineItemScreenState>();
        state->open();
        // QTRY_VERIFY returns without a value when it fails, which a function with a result cannot
        // do; the lambda takes that return. After a failure the caller therefore still gets the
        // state.
        [&] { QTRY_VERIFY(state->reply(Tab::Variation).filled()); }();
        return state;
    }

    // Stores the ids for both branches, so a test can go from one to the other by the
    // WeraFoodOrder setting alone.
    static void signIn()
    {
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        KeyConst::saveString(SettingKey::WeraFoodMerchantId, u"WF-4"_qs);
    }

private slots:
    void init()
    {
        d = std::make_unique<DemoWorld>();
        signIn();
    }
    void cleanup() { d.reset(); }

    // Two other tests borrow these rows through their own _data slots, so a row added here runs
    // there as well.
    void listsLoad_data()
    {
        QTest::addColumn<bool>("aggregator");
        QTest::newRow("plain") << false;
        QTest::newRow("aggregator") << true;
    }
    void listsLoad()
    {
        QFETCH(bool, aggregator);
        auto state = loaded(aggregator);
        QCOMPARE(state->categories().rowCount(), 12);
        QCOMPARE(state->platforms().size(), size_t(3));
        // The variations have a lower bound, while the numbers of categories and platforms have to
        // match exactly.
        QVERIFY(state->variations().rowCount() >= 10);
        for (Tab tab : {Tab::Platform, Tab::Item, Tab::Variation})
            QCOMPARE(state->reply(tab).body(), OnlineListReply::Body::List);
    }

    void theLockedItemIsRefusedOnBothBranches_data() { listsLoad_data(); }
    void theLockedItemIsRefusedOnBothBranches()
    {
        QFETCH(bool, aggregator);
        auto state = loaded(aggregator);
        OnlineCategoryModel &m = state->categories();
        // Item 0 of category 0 is the one the demo refuses to switch; item 1 beside it shows that
        // its neighbours are not held back. The indexes are kept across the switches, which relies
        // on the model changing its rows in place rather than being reset.
        const QModelIndex locked = m.index(0, 0, m.index(0, 0));
        const QModelIndex other = m.index(1, 0, m.index(0, 0));
        // Taken before the switches, so the checks compare with the state as loaded and do not
        // depend on which items the demo starts as on.
        const bool lockedOn = locked.data(OnlineCategoryModel::OnRole).toBool();
        const bool otherOn = other.data(OnlineCategoryModel::OnRole).toBool();
        runTask(state->switchItem(0, 0));
        runTask(state->switchItem(0, 1));
        QCOMPARE(locked.data(OnlineCategoryModel::OnRole).toBool(), lockedOn);
        QCOMPARE(other.data(OnlineCategoryModel::OnRole).toBool(), !otherOn);
        runTask(state->switchVariation(0));
        // "Regular" was active: the demo takes the switch.
        QVERIFY(!state->variations().index(0).data(OnlineVariationModel::OnRole).toBool());
        // Progress shown for a switch has to be taken down again after the refusal as well as
        // after the accepted changes.
        QCOMPARE(d->ui.progressDepth, 0);
    }

    // The current online orders cover every cell of the status buttons' workflow.
    void currentOrdersOfferEveryWorkflowCell()
    {
        QMap<QString, QStringList> offered;
        // The number of pages is not known here: the loop asks from page 1 until an empty array
        // comes back, and a reply that is no array ends the test.
        for (int page = 1;; ++page) {
            const Json reply = runTask(orderAPI::OrderList(u"0"_qs, QString::number(page)));
            QVERIFY(reply.is_array());
            if (reply.empty())
                break;
            for (const Json &row : reply) {
                const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(row);
                QVERIFY(o);
                QStringList keys;
                // The helper is made for the list rather than the detail, so these are the buttons
                // a row offers.
                for (const OrderStatusButton &b : DeliveryOrderHelper(DeliveryOrderHelper::LIST, *o, {}).statusBtn())
                    keys << b.key;
                // Stored even when there are no buttons, so an order without any, such as 9202,
                // still has to be on the list.
                offered[o->order_id.value_or(QString())] = keys;
            }
        }
        const QStringList acceptCancel {"accept_order", "cancel_order"};
        // Both the orders and the sequence of their buttons are fixed. A demo order added to the
        // current list needs its entry here, or the comparison of the whole maps fails.
        const QMap<QString, QStringList> expected {{"9201", {"dispatch"}}, {"9202", {}},
            {"9203", {"delivered", "cancel_order"}}, {"9204", {"ready"}}, {"9205", acceptCancel},
            {"9208", acceptCancel}, {"9209", {"dispatch"}}, {"9210", {"delivered"}}, {"9211", acceptCancel},
            {"9212", {"ready", "cancel_order"}}, {"9213", acceptCancel}, {"9214", {"dispatch"}},
            {"9215", {"delivered", "cancel_order"}}, {"9216", {"delivered"}}, {"9217", {"dispatch"}},
            {"9219", {"ready"}}, {"9220", acceptCancel}};
        QCOMPARE(offered, expected);
    }

    // A customer-app order that arrives heads the current list and counts as pending until it is
    // accepted.
    void anArrivedOrderCountsUntilAccepted()
    {
        // The fallback of -1 keeps a reply without the count apart from a real count of 0.
        const auto pending = [] { return runTask(orderAPI::getOnlineCnt()).value("pending_order_count", -1); };
        QCOMPARE(pending(), 0);
        const std::string number = d->demo.addCustomerAppOrder();
        QCOMPARE(pending(), 1);
        // The newest order is expected at the head, so row 0 of page 1 is the arrival, and its
        // number is checked against the one the demo returned.
        const Json first = runTask(orderAPI::OrderList(u"0"_qs, u"1"_qs)).at(0);
        QCOMPARE(first.value("order_no", std::string()), number);
        QCOMPARE(first.value("order_type", std::string()), "customer_app");
        QCOMPARE(first.value("status", std::string()), "6");
        // The detail is asked for by the id from the list row, which shows that an arrival also
        // has a detail with items and not just a row.
        const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(
            runTask(orderAPI::orderDeliveryDetail(QString::fromStdString(first.value("order_id", std::string())))));
        QVERIFY(o && o->order_details && !o->order_details->isEmpty());
        const api_service::Form noFields;
        // Sending status 1 accepts the order; the pending count then goes from 1 back to 0.
        const Json accepted = runTask(orderAPI::changeStatusCustApp(*o->order_id, u"1"_qs, noFields, nullptr));
        QCOMPARE(accepted.value("success", 0), 1);
        QCOMPARE(pending(), 0);
    }

    // An arrival accepted before a restart of the demo is still the outlet's order after it, with
    // its status and detail; the next arrival takes the next number.
    void anAcceptedArrivalSurvivesARestart()
    {
        QTemporaryDir kept;
        // The old world is dropped first. Assigning alone would build the new one while the old
        // was still alive, and here the new one has to start as a restarted demo would.
        d.reset();
        d = std::make_unique<DemoWorld>(kept.path());
        signIn();
        // The folder is new, so the numbering starts at 1.
        QCOMPARE(d->demo.addCustomerAppOrder(), std::string("CAFE-APP-1"));
        const Json first = runTask(orderAPI::OrderList(u"0"_qs, u"1"_qs)).at(0);
        const QString id = JsonText::get(first, "order_id", QString());
        const api_service::Form noFields;
        QCOMPARE(
            JsonText::get(runTask(orderAPI::changeStatusCustApp(id, u"1"_qs, noFields, nullptr)), "success"), u"1"_qs);

        // The restart: the second world shares nothing with the first but the folder.
        d.reset();
        d = std::make_unique<DemoWorld>(kept.path());
        signIn();
        const Json head = runTask(orderAPI::OrderList(u"0"_qs, u"1"_qs)).at(0);
        QCOMPARE(JsonText::get(head, "order_no", QString()), u"CAFE-APP-1"_qs);
        QCOMPARE(JsonText::get(head, "status", QString()), u"1"_qs);
        // The list row and the detail are separate requests, so number and status are checked in
        // both.
        const Json detail = runTask(orderAPI::orderDeliveryDetail(id));
        QCOMPARE(JsonText::get(detail, "order_no", QString()), u"CAFE-APP-1"_qs);
        QCOMPARE(JsonText::get(detail, "status", QString()), u"1"_qs);
        QCOMPARE(runTask(orderAPI::getOnlineCnt()).value("pending_order_count", -1), 0);
        // The counter has to be kept along with the orders; if it began again, this arrival would
        // be a second CAFE-APP-1.
        QCOMPARE(d->demo.addCustomerAppOrder(), std::string("CAFE-APP-2"));
    }

    // Delivered on the order paid in two parts opens the payment with what it still owes.
    void partPaidDemoOrderOwesTheRest()
    {
        const std::optional<Order_DetailPojo> o
            = Order_DetailPojo::fromJson(runTask(orderAPI::orderDeliveryDetail(u"9215"_qs)));
        QVERIFY(o);
        std::optional<double> due;
        // Stands in for the payment page: it notes the sum it was opened with and closes without a
        // payment.
        DeliveryOrderHelper::setPaymentPage([&due](QObject *, const PlaceOrderProvider *, Order_DetailPojo,
                                                double remaining) -> QCoro::Task<std::optional<Json>> {
            due = remaining;
            co_return std::nullopt;
        });
        runTask(DeliveryOrderHelper(DeliveryOrderHelper::DETAIL, *o, {}).btnClick(u"delivered"_qs));
        // The order comes to 600.00, of which 200.00 and 100.00 are paid, so 300.00 is left.
        QCOMPARE(due, 300.0);
    }

    // What the door payment settled comes back with the order: its pay mode and name, paid, the
    // part payments with nothing left due, and a wallet payment off the card.
    void aDoorPaymentIsKeptWithTheOrder_data()
    {
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Json>("paid"); // what the payment page closes with
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("payModeText");
        QTest::addColumn<QStringList>("parts"); // the detail's part-payment rows
        QTest::addColumn<QString>("card"); // the wallet card's balance after, "" for none
        // The first two parts are those already paid on order 9215; the third is the 300.00 taken
        // at the door. The page hands them over as text, hence the dump() below.
        const Json parts = Json::parse(
            R"([{"payment_mode":"1","payment_mode_text":"Cash","amount":"200.00","paid_at":"2026-12-15 16:50:00"},)"
            R"({"payment_mode":"3","payment_mode_text":"UPI","amount":"100.00","paid_at":"2026-12-15 16:55:00"},)"
            R"({"payment_mode":"2","payment_mode_text":"Card","amount":"300.00","paid_at":"2026-12-15 17:30:00"}])");
        // The three parts add up to the grand total of 600.00, so the last of the expected rows,
        // the amount due, is 0.00.
        QTest::newRow("the rest of 9215 by card")
            << "9215"
            << "delivered"
            << Json {{"cash", ""}, {"changeCash", ""}, {"partArray", parts.dump()},
                   {"lastUpdate", "2026-12-15 17:30:00"}, {"payMode", "-2"}, {"grand", "600.00"}}
            << "-2"
            << "Cash, UPI, Card" << QStringList {"200.00", "100.00", "300.00", "0.00"} << "";
        QTest::newRow("9201 by card") << "9201"
                                      << "dispatch"
                                      << Json {{"cash", ""}, {"changeCash", ""}, {"payMode", "2"}, {"grand", "679.00"}}
                                      << "2"
                                      << "Card" << QStringList {} << "";
        // If the whole 679.00 comes off, a card left with 185.00 held 864.00 before.
        QTest::newRow("9201 from the wallet")
            << "9201"
            << "dispatch"
            << Json {{"cash", ""}, {"changeCash", ""}, {"payMode", "-6"}, {"grand", "679.00"}, {"memId", "544"}} << "-6"
            << "Wallet" << QStringList {} << "185.00";
    }
    void aDoorPaymentIsKeptWithTheOrder()
    {
        QFETCH(QString, orderId);
        QFETCH(QString, button);
        QFETCH(Json, paid);
        const std::optional<Order_DetailPojo> o
            = Order_DetailPojo::fromJson(runTask(orderAPI::orderDeliveryDetail(orderId)));
        QVERIFY(o);
        // Each order starts unpaid, so the "paid" found further down comes from this payment.
        QCOMPARE(o->payment_status, OptText(u"unpaid"_qs));
        // The page closes at once with the row's result, as if the cashier had finished the
        // payment.
        DeliveryOrderHelper::setPaymentPage([paid](QObject *, const PlaceOrderProvider *, Order_DetailPojo,
                                                double) -> QCoro::Task<std::optional<Json>> { co_return paid; });
        DeliveryOrderDialogs dialogs;
        // Answers the dispatch dialog with self-delivery and no driver, which lets the "dispatch"
        // rows go on to the payment without a window.
        dialogs.dispatch = [](QObject *, QList<Waiter>,
                               Order_DetailPojo) -> QCoro::Task<std::optional<DispatchDialogState::Choice>> {
            co_return DispatchDialogState::Choice {.self = true, .driver = std::nullopt};
        };
        DeliveryOrderHelper::setDialogs(dialogs);
        runTask(DeliveryOrderHelper(DeliveryOrderHelper::DETAIL, *o, {}).btnClick(button));
        // The dialogs belong to the helper class, not to one object, so they are put back for the
        // tests that follow.
        DeliveryOrderHelper::setDialogs({});

        // Fetched again, because the point is what the demo kept and not what the helper holds.
        const std::optional<Order_DetailPojo> after
            = Order_DetailPojo::fromJson(runTask(orderAPI::orderDeliveryDetail(orderId)));
        QVERIFY(after);
        // Both buttons end in status 3 once the payment is in, "dispatch" with self-delivery
        // included.
        QCOMPARE(after->status, OptText(u"3"_qs));
        QCOMPARE(after->payment_status, OptText(u"paid"_qs));
        QTEST(after->pay_mode.value_or(QString()), "payMode");
        QTEST(after->payment_mode.value_or(QString()), "payModeText");
        QStringList parts;
        // Other rows are left out, so the list reads as the amounts paid followed by what is due.
        // An order paid in one go gives no such rows.
        for (const DeliveryDetailRows::Row &r : DeliveryDetailRows::partRows(*after, QString()))
            if (r.label == tr_("txt_amount_paid") || r.label == tr_("amount_due"))
                parts << r.value;
        QTEST(parts, "parts");
        QFETCH(QString, card);
        if (!card.isEmpty())
            QCOMPARE(JsonText::get(runTask(walletAPI::checkBalance(u"123"_qs, u"544"_qs)), "current_balance"), card);
    }

    // A delivery time set on an order of the outlet's app comes back with its detail.
    void aDeliveryTimeSetIsKept()
    {
        const Json before = runTask(orderAPI::orderDeliveryDetail(u"9209"_qs));
        // Empty at first, so the time found afterwards can only come from the update.
        QCOMPARE(JsonText::get(before, "delivery_pickup_datetime", QString()), QString());
        const Json taken = runTask(orderAPI::updateDeliveryTm(u"9209"_qs, u"2026-12-16 20:15:00"_qs, nullptr));
        QCOMPARE(JsonText::get(taken, "success"), u"1"_qs);
        const Json after = runTask(orderAPI::orderDeliveryDetail(u"9209"_qs));
        QCOMPARE(JsonText::get(after, "delivery_pickup_datetime"), u"2026-12-16 20:15:00"_qs);
        // Setting the time must not move the order along its workflow.
        QCOMPARE(JsonText::get(after, "status"), JsonText::get(before, "status"));
    }

    // An accepted price shows at once, as typed, on either branch, and stays over a restart.
    void aPriceChangeIsTaken_data()
    {
        QTest::addColumn<bool>("aggregator");
        QTest::addColumn<bool>("variation");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Sweet Corn Soup") << false << false << "165.50";
        // The text has to come back as typed: "99." turned into a number and back would lose its
        // point.
        QTest::newRow("a trailing point") << false << false << "99.";
        QTest::newRow("Sweet Corn Soup, aggregator") << true << false << "165.50";
        QTest::newRow("Medium") << false << true << "25.00";
        QTest::newRow("Medium, aggregator") << true << true << "25.00";
    }
    void aPriceChangeIsTaken()
    {
        QFETCH(bool, aggregator);
        QFETCH(bool, variation);
        QFETCH(QString, typed);
        QTemporaryDir kept;
        // The change has to be stored in a folder that the second world can open, so the world
        // init made is replaced before anything is loaded.
        d.reset();
        d = std::make_unique<DemoWorld>(kept.path());
        signIn();
        KeyConst::saveVal(SettingKey::WeraFoodOrder, aggregator);
        // Reads the row that is edited below: variation 1, or item 1 of category 0. The edits use
        // the same positions, so the two have to change together.
        const auto price = [variation](OnlineMenuScreenState &s) {
            if (variation)
                return s.variations().index(1).data(OnlineVariationModel::PriceRole).toString();
            OnlineCategoryModel &m = s.categories();
            return m.index(1, 0, m.index(0, 0)).data(OnlineCategoryModel::PriceRole).toString();
        };
        // Opens the menu state with a price question that is answered by cancelling, then waits
        // for both lists. The waits sit in a lambda for the same reason as in the item state's
        // loader.
        const auto loaded = [] {
            auto s = std::make_unique<OnlineMenuScreenState>();
            s->setAskPrice([](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
            s->open();
            [&] {
                QTRY_COMPARE(s->reply(OnlineMenuScreenState::Tab::Item).body(), OnlineListReply::Body::List);
                QTRY_COMPARE(s->reply(OnlineMenuScreenState::Tab::Variation).body(), OnlineListReply::Body::List);
            }();
            return s;
        };
        auto state = loaded();
        // The starting prices differ from the typed ones, so an unchanged price cannot pass for an
        // accepted one.
        QCOMPARE(price(*state), variation ? u"20.00"_qs : u"160.00"_qs);
        // From here the price question is answered with the typed text; the state loaded after the
        // restart goes back to cancelling.
        state->setAskPrice([typed](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return typed; });
        if (variation) {
            state->setTab(OnlineMenuScreenState::Tab::Variation);
            runTask(state->editVariation(1));
        } else {
            runTask(state->editItem(0, 1));
        }
        // The whole list is compared, so one edit has to give exactly one message.
        QCOMPARE(d->ui.messages, QStringList {u"Online price updated"_qs});
        QTRY_COMPARE(price(*state), typed);

        d.reset();
        d = std::make_unique<DemoWorld>(kept.path());
        signIn();
        // Stored again for the new world, so that the price is read back on the branch where it
        // was changed.
        KeyConst::saveVal(SettingKey::WeraFoodOrder, aggregator);
        QCOMPARE(price(*loaded()), typed);
    }

    // The switches the terminal changes stand in the next load, on either branch.
    void aSwitchChangeIsKept_data() { listsLoad_data(); }
    void aSwitchChangeIsKept()
    {
        QFETCH(bool, aggregator);
        auto state = loaded(aggregator);
        // Gives one item, one variation and one platform as three flags in a fixed order. Item 1
        // is used because the demo refuses to switch item 0 of that category.
        const auto on = [](OnlineItemScreenState &s) {
            OnlineCategoryModel &m = s.categories();
            return QList<bool> {m.index(1, 0, m.index(0, 0)).data(OnlineCategoryModel::OnRole).toBool(),
                s.variations().index(0).data(OnlineVariationModel::OnRole).toBool(),
                JsonText::get(s.platforms().at(1), "status") == u"enable"};
        };
        const QList<bool> before = on(*state);
        runTask(state->switchItem(0, 1));
        runTask(state->switchVariation(0));
        runTask(state->switchPlatform(1));
        // Worked out from the loaded flags rather than written down, so the test holds whichever
        // way the demo's switches start.
        const QList<bool> switched {!before.at(0), !before.at(1), !before.at(2)};
        QCOMPARE(on(*state), switched);
        // The same flags are read twice: from the state that made the changes, then from a new one
        // that had to load them from the demo.
        QCOMPARE(on(*loaded(aggregator)), switched);
    }
};

TAVIKORN_TEST_MAIN(TestDemoOnline)
#include "tst_demoonline.moc"
