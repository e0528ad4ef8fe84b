/*
 * Runs the checkout chain with scripted dialogs and checks which of them open, in what order, and
 * what reaches the payment dialog. A fixture saves the row's settings, builds a PlaceOrderState
 * from them and gives the scripted dialogs to a Checkout, keeping a plain pointer to read the
 * recorded calls afterwards. A dialog with no entry in the script acts as dismissed. The cart sits
 * in static lists outside the fixture, so it is renewed before each test and filled after the
 * fixture is built. Further tests cover the empty cart, the result of the payment dialog and the
 * messages to the kitchen displays.
 */
#include "CheckoutFixture.h"
#include "FakeClock.h"
#include "PlaceholderWindow.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/Checkout.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "orders/UploadOrderService.h"

#include <QSignalSpy>
#include <memory>

namespace {

// Keeps three cases apart in a failure text: "-" for no value, a pair of quotes for a value that
// is empty, and otherwise the value itself.
QString optText(const std::optional<QString> &v)
{
    return v ? (v->isEmpty() ? u"\"\""_qs : *v) : u"-"_qs;
}

// The map's choices in one line: what the payment dialog was handed.
QString mapSummary(const CheckoutMap &m)
{
    QStringList out;
    // A set quickOrderPrint marks a map from quick mode, and only then are the salesman and
    // comment written, with "none" when absent. Outside quick mode the quick keys must be missing:
    // the text added in the other branch matches no expected map, so such a row fails.
    if (m.quickOrderPrint) {
        out << u"quick print="_qs + (*m.quickOrderPrint ? u"on"_qs : u"off"_qs)
            << u"salesman="_qs + (m.salesman ? m.salesman->userName : u"none"_qs)
            << u"cmt="_qs + (m.quickComment ? *m.quickComment : u"none"_qs);
    } else if (m.paymentMode || m.salesman || m.quickComment) {
        out << u"quick keys outside quick mode"_qs;
    }
    // The parts below are added in a fixed order, which the expected texts must follow, as in
    // "bal=250 card=C8". A map with none of them gives an empty text.
    if (m.walletBal)
        out << u"bal="_qs + QString::number(*m.walletBal);
    if (m.cardMembership)
        out << u"card="_qs + optText(m.cardMembership->id);
    // For the tip, VOLM and Reelo parts only their presence is noted, not their content.
    if (m.tip)
        out << u"tip"_qs;
    if (m.loyaltyCust)
        out << u"loyalty="_qs + optText(m.loyaltyCust->id);
    if (m.volmCust)
        out << u"volm"_qs;
    if (m.reeloCust)
        out << u"reelo"_qs;
    return out.join(u' ');
}

// The order of the members matters, since they are destroyed in reverse: checkout goes before the
// state it refers to, the state before the window whose scope it was given, and env last.
struct CheckoutFixture {
    TestEnv env;
    RecordingUiHook ui;
    PlaceholderWindow window;
    std::unique_ptr<PlaceOrderState> state;
    // Not owned: the object belongs to the Checkout, so the pointer must not be used once checkout
    // is gone.
    ScriptedCheckoutDialogs *dialogs = nullptr;
    std::unique_ptr<Checkout> checkout;

    // The keys "appointment", "mode" and "fcwallet" do double duty: they are saved like the others
    // and also steer the set-up below.
    CheckoutFixture(const QMap<QString, QString> &settings, const QString &action, UploadOrderService *upload = nullptr)
    {
        // Saved first, so that getConfig() and initState() run with the row's settings in place.
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            KeyConst::saveString(it.key(), it.value());
        // The presence of the key decides, not its value. The flag is static, which is why the
        // destructor puts it back to false.
        OrderValues::isAppointment = settings.contains(QStringLiteral("appointment"));
        window.scope.placeOrderProvider().getConfig();
        PlaceOrderState::Host host;
        host.uploadService = upload;
        // The same object that sendToKDS() later expects as the displays' server.
        host.waiterService = &window.scope.waiterService();
        state = std::make_unique<PlaceOrderState>(window.scope, std::move(host));
        state->initState();
        // Set after initState(), so that the row's action and payment mode stand whatever the
        // state chose for itself.
        state->action = action;
        if (settings.contains(QStringLiteral("mode"))) {
            PaymentMode mode;
            mode.id = settings.value(QStringLiteral("mode"));
            mode.foodcout_wallet = settings.value(QStringLiteral("fcwallet"), QStringLiteral("no"));
            state->paymentMode = mode;
        } else {
            // Without a "mode" setting there must be no payment mode at all, which the row "quick:
            // no payment mode" depends on.
            state->paymentMode.reset();
        }
        auto owned = std::make_unique<ScriptedCheckoutDialogs>();
        // The pointer has to be taken before the move below, which leaves owned empty.
        dialogs = owned.get();
        checkout = std::make_unique<Checkout>(*state, std::move(owned));
    }
    ~CheckoutFixture() { OrderValues::isAppointment = false; }

    // Fills both cart lists together, with the dish id as the text "7" in one and the number 7 in
    // the other. It is static because the lists belong to AppConst and not to a fixture.
    static void addLine()
    {
        DishOrderPojo line;
        line.dishid = QStringLiteral("7");
        line.dishname = QStringLiteral("Tea");
        line.qty = QStringLiteral("1");
        line.price = QStringLiteral("100");
        AppConst::dishorederlist.append(line);
        AppConst::selidlist.append(7);
    }
};

using Settings = QMap<QString, QString>;
using Script = QMap<QString, QString>;

} // namespace

class TestCheckoutChain : public QObject
{
    Q_OBJECT
private slots:
    // The cart lists are static, so without this a line added by one row would still be in the
    // cart of the next, and emptyCartOpensNothing() would depend on the order of the tests.
    void init() { PlaceOrderState::newCartLists(); }

    // Which dialogs open, in order, and what the payment dialog is handed ("" in `map`: not opened).
    void chain_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Script>("script");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("map");

        // The base for the quick rows: a payment mode is chosen and no confirmation is asked.
        const Settings quick {{"quick_mode", "true"}, {"quickorder_alert", "false"}, {"mode", "1"}};
        // Takes the base by value, so quick itself stays as it is. insert() replaces an existing
        // key, which lets a row turn the base's "quickorder_alert" from "false" to "true".
        auto with = [](Settings s, const Settings &more) {
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                s.insert(it.key(), it.value());
            return s;
        };
        QTest::newRow("plain take-away") << Settings {} << "takeaway" << Script {} << QStringList {"pay"} << "";
        QTest::newRow("quick: no payment mode")
            << Settings {{"quick_mode", "true"}} << "takeaway" << Script {} << QStringList {} << "";
        QTest::newRow("quick: salesman and comment present as none")
            << quick << "takeaway" << Script {} << QStringList {"pay"} << "quick print=on salesman=none cmt=none";
        // The confirmation and the salesman are both switched on here, yet neither dialog may
        // open. The wallet's customer arrives as the card customer, C9.
        QTest::newRow("quick: food-court wallet skips the rest")
            << with(quick, {{"fcwallet", "yes"}, {"quickorder_alert", "true"}, {"salseman_selection", "true"}})
            << "takeaway" << Script {{"foodCourtWallet", "cust:C9"}} << QStringList {"foodCourtWallet", "pay"}
            << "quick print=on salesman=none cmt=none card=C9";
        QTest::newRow("quick: food-court wallet dismissed")
            << with(quick, {{"fcwallet", "yes"}}) << "takeaway" << Script {} << QStringList {"foodCourtWallet"} << "";
        // Mode -6 alone does not open the canteen wallet. It takes the confirmation as well, as
        // the next row shows.
        QTest::newRow("quick: wallet mode without the alert goes to the salesman")
            << with(quick, {{"mode", "-6"}, {"salseman_selection", "true"}}) << "takeaway"
            << Script {{"salesman", "waiter:Ravi"}} << QStringList {"salesman", "pay"}
            << "quick print=on salesman=Ravi cmt=none";
        // Each part of the answers can be found in the map: "noprint" turns the print off, "Guest"
        // becomes the comment, and "cust:C8:250" gives card C8 with a balance of 250.
        QTest::newRow("quick: canteen wallet after the confirmation")
            << with(quick, {{"mode", "-6"}, {"quickorder_alert", "true"}}) << "takeaway"
            << Script {{"confirm", "confirm:noprint:Guest"}, {"canteenWallet", "cust:C8:250"}}
            << QStringList {"confirm", "canteenWallet", "pay"}
            << "quick print=off salesman=none cmt=Guest bal=250 card=C8";
        QTest::newRow("quick: noprint carries the option")
            << with(quick, {{"quickorder_alert", "true"}}) << "takeaway"
            << Script {{"confirm", "confirm:noprint:Guest"}} << QStringList {"confirm", "pay"}
            << "quick print=off salesman=none cmt=Guest";
        // Answering no ends the chain just as closing the dialog does in the next row.
        QTest::newRow("quick: confirmation answered no")
            << with(quick, {{"quickorder_alert", "true"}}) << "takeaway" << Script {{"confirm", "confirm:no:"}}
            << QStringList {"confirm"} << "";
        QTest::newRow("quick: confirmation dismissed")
            << with(quick, {{"quickorder_alert", "true"}}) << "takeaway" << Script {} << QStringList {"confirm"} << "";
        QTest::newRow("quick: salesman dismissed") << with(quick, {{"salseman_selection", "true"}}) << "takeaway"
                                                   << Script {} << QStringList {"salesman"} << "";
        // Loyalty and tip are switched on too, but in quick mode the chain goes from the card
        // straight to payment.
        QTest::newRow("quick: card skipped, no loyalty or tip")
            << with(quick, {{"cust_card_membership", "true"}, {"loyalty_offer", "true"}, {"tip_cal", "enable"}})
            << "takeaway" << Script {{"card", "skip"}} << QStringList {"card", "pay"}
            << "quick print=on salesman=none cmt=none";
        // The map must be empty although quick mode is on: a delivery order gets none of the quick
        // keys, and no card dialog either.
        QTest::newRow("quick mode on a delivery order is the plain road")
            << with(quick, {{"cust_card_membership", "true"}}) << "delivery" << Script {} << QStringList {"pay"} << "";
        QTest::newRow("card customer") << Settings {{"cust_card_membership", "true"}} << "takeaway"
                                       << Script {{"card", "cust:C1"}} << QStringList {"card", "pay"} << "card=C1";
        QTest::newRow("card dismissed") << Settings {{"cust_card_membership", "true"}} << "takeaway" << Script {}
                                        << QStringList {"card"} << "";
        QTest::newRow("no card for delivery")
            << Settings {{"cust_card_membership", "true"}} << "delivery" << Script {} << QStringList {"pay"} << "";
        // The cart has a line here as in the other rows, so it is the appointment flag alone that
        // stops the checkout.
        QTest::newRow("appointment does nothing")
            << Settings {{"appointment", "1"}} << "takeaway" << Script {} << QStringList {} << "";
        // Reelo is switched on as well, but its dialog must not open once loyalty has had its
        // turn.
        QTest::newRow("one programme dialog: loyalty first")
            << Settings {{"loyalty_offer", "true"}, {"reelo", "true"}} << "takeaway" << Script {{"loyalty", "cust:L1"}}
            << QStringList {"loyalty", "pay"} << "loyalty=L1";
        // Dismissing loyalty goes on to payment, while the answer "false" in the next row stops.
        // VOLM and Reelo differ: for them a dismissal already stops the chain.
        QTest::newRow("dismissed loyalty goes on")
            << Settings {{"loyalty_offer", "true"}} << "takeaway" << Script {} << QStringList {"loyalty", "pay"} << "";
        QTest::newRow("loyalty false stops") << Settings {{"loyalty_offer", "true"}} << "takeaway"
                                             << Script {{"loyalty", "false"}} << QStringList {"loyalty"} << "";
        QTest::newRow("dismissed VOLM stops")
            << Settings {{"volm_point", "true"}} << "takeaway" << Script {} << QStringList {"volm"} << "";
        // "true" lets the chain go on with nothing added, whereas "map" in the next row puts a
        // VOLM part into the payment map.
        QTest::newRow("VOLM true goes on") << Settings {{"volm_point", "true"}} << "takeaway"
                                           << Script {{"volm", "true"}} << QStringList {"volm", "pay"} << "";
        QTest::newRow("VOLM map") << Settings {{"volm_point", "true"}} << "takeaway" << Script {{"volm", "map"}}
                                  << QStringList {"volm", "pay"} << "volm";
        QTest::newRow("dismissed Reelo stops")
            << Settings {{"reelo", "true"}} << "takeaway" << Script {} << QStringList {"reelo"} << "";
        QTest::newRow("Reelo applyDis false adds nothing")
            << Settings {{"reelo", "true"}} << "takeaway" << Script {{"reelo", "reelo:noApply"}}
            << QStringList {"reelo", "pay"} << "";
        // "skip" is not the same as a dismissal: the chain reaches payment, only without a Reelo
        // part.
        QTest::newRow("Reelo skip goes on without it")
            << Settings {{"reelo", "true"}} << "takeaway" << Script {{"reelo", "skip"}} << QStringList {"reelo", "pay"}
            << "";
        QTest::newRow("Reelo points reach the payment dialog")
            << Settings {{"reelo", "true"}} << "takeaway" << Script {{"reelo", "reelo:applyDis"}, {"pay", "x"}}
            << QStringList {"reelo", "pay"} << "reelo";
        QTest::newRow("Reelo nooffer passes unchanged")
            << Settings {{"reelo", "true"}} << "takeaway" << Script {{"reelo", "reelo:nooffer"}, {"pay", "x"}}
            << QStringList {"reelo", "pay"} << "reelo";
        // The Reelo items are added before payment opens, so they have to be taken back when
        // payment closes without saving. Otherwise they would stay in the cart.
        QTest::newRow("Reelo items, payment closed without saving")
            << Settings {{"reelo", "true"}} << "takeaway" << Script {{"reelo", "reelo:items"}}
            << QStringList {"reelo", "addReelo", "pay", "revertReelo"} << "reelo";
        // The items are taken back as well when the chain ends before payment, here at the tip
        // dialog.
        QTest::newRow("Reelo items, tip dialog closed")
            << Settings {{"reelo", "true"}, {"tip_cal", "enable"}} << "takeaway" << Script {{"reelo", "reelo:items"}}
            << QStringList {"reelo", "addReelo", "tip", "revertReelo"} << "";
        QTest::newRow("tip") << Settings {{"tip_cal", "enable"}} << "takeaway" << Script {{"tip", "map"}}
                             << QStringList {"tip", "pay"} << "tip";
    }
    void chain()
    {
        // The aliases Settings and Script are needed for this macro: the comma in QMap<QString,
        // QString> would split it into too many arguments.
        QFETCH(Settings, settings);
        QFETCH(QString, action);
        QFETCH(Script, script);
        QFETCH(QStringList, calls);
        QFETCH(QString, map);
        CheckoutFixture f(settings, action);
        // Added after the fixture has run initState(), so nothing in the set-up can touch the
        // line.
        CheckoutFixture::addLine();
        f.dialogs->script = script;
        runTask(f.checkout->checkOutClick());
        QCOMPARE(f.dialogs->calls, calls);
        // The map is compared only where payment is expected. An empty text therefore means an
        // empty map in those rows, and payment not opened in the others.
        if (calls.contains(u"pay"_qs)) {
            // Must come before the lines below, which dereference paid.
            QVERIFY(f.dialogs->paid);
            QCOMPARE(mapSummary(*f.dialogs->paid), map);
            QCOMPARE(f.dialogs->paid->action, action);
            QCOMPARE(f.dialogs->paid->orderNo, f.state->orderNo);
        }
    }

    void emptyCartOpensNothing()
    {
        // No line is added, so the chain has to stop at the check of the cart, with one message
        // and no dialog.
        CheckoutFixture f({}, QStringLiteral("takeaway"));
        runTask(f.checkout->checkOutClick());
        QVERIFY(f.dialogs->calls.isEmpty());
        QCOMPARE(f.ui.messages, QStringList {AppLocalizations::of().translate("empty_order")});
    }

    void couponLineAloneChecksOut()
    {
        CheckoutFixture f({}, QStringLiteral("takeaway"));
        DishOrderPojo coupon;
        coupon.dishid = QStringLiteral("c1");
        // The cart lists stay empty. The coupon is held by the state alone and must be enough to
        // reach payment.
        f.state->couponItem = coupon;
        runTask(f.checkout->checkOutClick());
        QCOMPARE(f.dialogs->calls, QStringList {"pay"});
    }

    // "added": the order is cleared with new numbers; any other text leaves the cart.
    void addedClearsTheOrder()
    {
        // Declared before the fixture, so that it outlives the state that holds a pointer to it.
        UploadOrderService upload(nullptr);
        QSignalSpy steps(&upload, &UploadOrderService::chainEnded);
        CheckoutFixture f({}, QStringLiteral("takeaway"), &upload);
        CheckoutFixture::addLine();
        // A known old number, so the check below can tell that a new one was given.
        f.state->orderNo = QStringLiteral("used");
        f.dialogs->script = {{"pay", "added"}};
        runTask(f.checkout->checkOutClick());
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(!f.state->orderNo.isEmpty() && f.state->orderNo != u"used");
        // QTRY_COMPARE keeps the event loop running while it waits, since the signal may come
        // after the checkout itself has finished.
        QTRY_COMPARE(steps.count(), 1);
    }

    void otherResultKeepsTheCart()
    {
        CheckoutFixture f({}, QStringLiteral("takeaway"));
        CheckoutFixture::addLine();
        // Any text other than "added" would do here.
        f.dialogs->script = {{"pay", "cancelled"}};
        runTask(f.checkout->checkOutClick());
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }

    // Types 1 and 3 reach the displays, types 2 and 4 do not. The action "takeaway" is passed on
    // as it is, while "dinein" is sent as "dizurezi".
    void sendToKDS_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("1 take-away") << "1"
                                     << "takeaway" << QStringList {"kds takeaway"};
        QTest::newRow("3 dine-in") << "3"
                                   << "dinein" << QStringList {"kds dizurezi"};
        QTest::newRow("2") << "2"
                           << "takeaway" << QStringList {};
        QTest::newRow("4") << "4"
                           << "dinein" << QStringList {};
    }
    void sendToKDS()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(QStringList, calls);
        // The type comes in as a setting, so it has to be given to the fixture. No cart line is
        // needed, because sendToKDS() is called directly and not through the checkout.
        CheckoutFixture f({{"type", type}}, action);
        f.checkout->sendToKDS(QStringLiteral("{\"order_id\":\"1\"}"));
        // Where no call is expected, the recorded server must also still be null.
        QCOMPARE(f.dialogs->calls, calls);
        // The displays are told through the order screen's server.
        QCOMPARE(f.dialogs->kdsServer.data(), calls.isEmpty() ? nullptr : &f.window.scope.waiterService());
    }
};

TAVIKORN_TEST_MAIN(TestCheckoutChain)
#include "tst_checkoutchain.moc"
