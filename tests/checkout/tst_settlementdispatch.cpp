/*
 * Runs SettlementDispatch::buildjson() for the kinds of sale a counter can settle and checks where
 * the order ended up: in the local table, at the back-office, or nowhere. The helper dialog()
 * builds the payment state, the dispatcher and a three-line cart, tests adjust the state, and
 * settle() runs the dispatch to its outcome. RecordingPorts lists prints, loyalty posts and the
 * success page in call order, while m_kds collects what the kitchen display received. The common
 * thread is order: numbers are used up before a post leaves, the row is committed before anything
 * prints, and a refused or failed order leaves nothing behind.
 */
#include "BillFixtures.h"
#include "DbFileProbe.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "ScreenFixture.h"
#include "SettlementFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "checkout/SettlementDispatch.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBOrder.h"
#include "orders/GenerateToken.h"

#include <QTest>
#include <mutex>

using namespace SettlementFixtures;
using Outcome = SettlementDispatch::Outcome;
using Reply = FakeBackOffice::Reply;

namespace {

// The fallback text makes a missing key fail against the expected value with a readable message,
// where an empty string could be mistaken for a stored blank.
QString dispatchField(const Json &j, const char *key)
{
    return JsonText::get(j, key, QStringLiteral("<absent>"), true);
}

// Reads back the JSON body kept in the row. Text that does not parse becomes a JSON null, so the
// helper does not read an empty optional.
Json storedOrder(const LocalOrderPojo &row)
{
    return JsonText::parse(row.orderdata).value_or(Json());
}

} // namespace

// The tests share one dispatcher and one payment state, and they look at results through the
// database, the recorded ports and the fake back-office, not through the dispatcher's internals.
class TestSettlementDispatch : public QObject, ScreenFixture
{
    Q_OBJECT

    RecordingPorts m_ports;
    QObject m_screen;
    // One JSON text per order handed to the kitchen display callback, so its size also tells how
    // many orders were sent there.
    QStringList m_kds;
    // The dispatcher works on this state, not on a snapshot: tests change it after dialog() has
    // built both, and the change takes effect. Declared before m_dispatch, it is also destroyed
    // after it.
    std::unique_ptr<PaymentDialogState> m_state;
    std::unique_ptr<SettlementDispatch> m_dispatch;

    // The reference it returns is meant to be changed before settle(). The whole total sits on the
    // first cart line and the other two cost nothing, so the bill equals the total passed in. Call
    // it again only for a new sale, since it replaces both the state and the dispatcher.
    PaymentDialogState &dialog(CheckoutMap map = {}, double total = 100)
    {
        m_state = dialogState(map, total, [this](const QString &json) { m_kds << json; });
        m_state->businessType = u"1"_qs;
        m_dispatch = std::make_unique<SettlementDispatch>(*m_state, m_ports, &m_screen);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        // The last argument is the line's kitchen category: 7, blank and 9. The blank one adds
        // nothing to the list, which is why the kitchen print is recorded as "kot 7,9" in the
        // tests below.
        AppConst::dishorederlist = {cartLine("1", "1", QString::number(total), QString::number(total), "7"),
            cartLine("2", "1", "0", "0", ""), cartLine("3", "1", "0", "0", "9")};
        return *m_state;
    }
    // Returns only when the dispatch has finished. It can be called twice on the same dispatcher,
    // which is how the retry tests repeat a refused attempt.
    Outcome settle(SettlementInputs in = {}) { return runTask(m_dispatch->buildjson(std::move(in))); }

    // Uses a new generator on every call, so two calls can differ only through what has been
    // stored in between, not through something an earlier generator remembered.
    static QMap<QString, QString> nextNumbers()
    {
        GenerateToken numbers;
        return runTask(numbers.generateToken());
    }

    // Sets the standing reply of an endpoint. Tests that need a different first reply put it in
    // front with enqueue().
    static void answer(FakeBackOffice &bo, const char *endpoint, const Json &reply)
    {
        bo.setReply(endpoint, Reply::json(reply));
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // Replacing the ports also drops an onCall hook from the test before, whose captured locals no
    // longer exist. The brand is saved here because the stored order is expected to carry it.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString("brand_id", "7");
        m_ports = RecordingPorts();
        m_kds.clear();
    }
    // The dispatcher goes before the state it works on. The restored-cart mark and the cart are
    // process-wide, so leaving them would let the next test's order take a queue entry with it.
    void cleanup()
    {
        m_dispatch.reset();
        m_state.reset();
        clearCart();
        HeldCart::forgetRestored();
        tearDown();
    }

    // A counter order: the row with brand and id, the numbers kept, the kitchen display fed, the
    // prints in order with the categories of the lines, then the dialog.
    void storedOrderPrintsInOrder()
    {
        // Prints, labels and the display token are switched on together, so the single list of
        // calls below shows the order between them.
        PaymentDialogState &s = dialog();
        s.autoPrint = true;
        s.allowDisplayToken = true;
        KeyConst::saveVal("labelprinter", true);
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(DBOrder::getCount(), 1);
        const LocalOrderPojo row = *DBOrder::getPending();
        // The row waits for the upload, which is what separates a counter order from the food
        // court order that is stored as already sent.
        QCOMPARE(row.issend, DBOrder::SEND_NO);
        QCOMPARE(row.user_id, u"3"_qs);
        QCOMPARE(row.ordertime, u"2026-12-15 10:00:00"_qs);
        QCOMPARE(dispatchField(storedOrder(row), "brand_id"), u"7"_qs);
        // The number after "success takeaway" tells the page how many bills were printed. The
        // labels come after the kitchen slip, and the page comes last so that it does not hold up
        // the prints.
        QCOMPARE(m_ports.calls, (QStringList {u"bill"_qs, u"kot 7,9"_qs, u"labels"_qs, u"success takeaway 1"_qs}));
        // The print record and the kitchen display both carry the id of the stored row, so paper,
        // screen and database speak of the same order.
        QCOMPARE(m_ports.records.first().orderId, row.id);
        QCOMPARE(KeyConst::retriveString("order_token"), u"ORD-1"_qs);
        QCOMPARE(KeyConst::retriveString("dt_date"), u"2026-12-15 10:00:00"_qs);
        QCOMPARE(m_kds.size(), 1);
        QCOMPARE(dispatchField(*JsonText::parse(m_kds.first()), "order_id"), row.id);
    }

    // The printer down: the order stands, and the page is told that no bill printed, so its
    // first bill is the original.
    void billNotPrintedIsNotCounted()
    {
        PaymentDialogState &s = dialog();
        s.autoPrint = true;
        m_ports.billPrinterUp = false;
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(DBOrder::getCount(), 1);
        // The bill was attempted, so it is in the list, but the page gets 0. A failed bill does
        // not stop the kitchen slip.
        QCOMPARE(m_ports.calls, (QStringList {u"bill"_qs, u"kot 7,9"_qs, u"success takeaway 0"_qs}));
    }

    // A print can take long or fail, so the row must already be final when the first one starts.
    // Otherwise a rollback could leave a printed bill without an order.
    void rowCommittedBeforeFirstPrint()
    {
        PaymentDialogState &s = dialog();
        s.autoPrint = true;
        int rowsAtPrint = -1;
        bool inTransaction = true;
        // Only the first call is sampled. The starting values -1 and true would both fail the
        // checks, so the test cannot pass when no port is called.
        m_ports.onCall = [&](const QString &) {
            if (rowsAtPrint < 0) {
                rowsAtPrint = DBOrder::getCount();
                inTransaction = DbTransaction::inTransaction();
            }
        };
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(rowsAtPrint, 1);
        QVERIFY(!inTransaction);
    }

    // The daily allowance of free orders: within it the order is stored, beyond it posted.
    void focAllowance_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("used");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("usedAfter");
        // The sums decide: 150 + 50 = 200 is stored and raises the used amount to 200, while 150 +
        // 60 = 210 is posted and leaves it at 150. In the third row the 150 belongs to the day
        // before and counts as 0, so 200 fits. In the last row even an order of 0 is posted,
        // because 150 is already above the limit of 100.
        QTest::newRow("within") << ""
                                << "150.0" << 0 << 50.0 << true << "200.0";
        QTest::newRow("beyond") << ""
                                << "150.0" << 0 << 60.0 << false << "150.0";
        QTest::newRow("yesterday's use counts 0") << ""
                                                  << "150.0" << 1 << 200.0 << true << "200.0";
        QTest::newRow("limit lowered below use") << "100"
                                                 << "150.0" << 0 << 0.0 << false << "150.0";
    }
    void focAllowance()
    {
        QFETCH(QString, limit);
        QFETCH(QString, used);
        QFETCH(int, daysAgo);
        QFETCH(double, amount);
        QFETCH(bool, stored);
        QFETCH(QString, usedAfter);
        answer(*bo, "foc_order_add", {{"status", 200}, {"message", "Saved"}});
        KeyConst::saveVal("checkfoc", true);
        KeyConst::saveString("foc_limit_val", limit);
        KeyConst::saveString("foc_used_val", used);
        // Has to match the day of the fixture's fake clock, as the dispatcher compares the saved
        // day with the clock's.
        const QDate today(2026, 12, 15);
        KeyConst::saveString("foc_dt", today.addDays(-daysAgo).toString(u"yyyy-MM-dd"_qs));
        PaymentDialogState &s = dialog({}, amount);
        s.paymentMode = mode(u"9"_qs, u"foc"_qs);
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(DBOrder::getCount(), stored ? 1 : 0);
        QCOMPARE(bo->count("foc_order_add"), stored ? 0 : 1);
        QCOMPARE(KeyConst::retriveString("foc_used_val"), usedAfter);
        // Storing also moves the saved day to today. Without that, the use just recorded would
        // count as 0 for the next free order.
        if (stored)
            QCOMPARE(KeyConst::retriveString("foc_dt"), u"2026-12-15"_qs);
        // The posted order has no row, no kitchen display entry and no dialog.
        QCOMPARE(m_kds.size(), stored ? 1 : 0);
        QCOMPARE(m_ports.calls.filter(u"success"_qs).size(), stored ? 1 : 0);
    }

    // The back-office already has the order when the row is written, so the row must not show up
    // as pending, or the upload would send it a second time.
    void foodCourtOrderAcceptedIsStoredSent()
    {
        answer(*bo, "food_court_order_add", {{"status", 200}, {"message", "Saved"}});
        PaymentDialogState &s = dialog();
        // The third argument "yes" sets this payment mode apart from the others used here and is
        // what the food court cases have in common.
        s.paymentMode = mode(u"5"_qs, u"Court wallet"_qs, u"yes"_qs);
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(DBOrder::getCount(), 1);
        QVERIFY(!DBOrder::getPending());
        QCOMPARE(DBOrder::getPendingcount(), 0);
    }

    // Refused posts store, print and show nothing of the order; the dialog stays open.
    void refusedPostsKeepNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("quick");
        QTest::addColumn<SettlementDispatch::Outcome>("outcome");
        // A delivery is accepted only when both marks agree: success 0 fails despite status 200,
        // and success 1 fails despite status 500.
        QTest::newRow("delivery success 0") << "delivery"
                                            << "delivery_order_add"
                                            << "{\"success\": 0, \"status\": 200}" << false << Outcome::StayOpen;
        QTest::newRow("delivery status 500") << "delivery"
                                             << "delivery_order_add"
                                             << "{\"success\": 1, \"status\": 500}" << false << Outcome::StayOpen;
        QTest::newRow("food court") << "court"
                                    << "food_court_order_add"
                                    << "{\"status\": 400}" << false << Outcome::StayOpen;
        // The same refusal as the row above, but in quick mode the dialog closes without a result
        // instead of staying open.
        QTest::newRow("food court, quick mode") << "court"
                                                << "food_court_order_add"
                                                << "{\"status\": 400}" << true << Outcome::CloseWithoutResult;
        QTest::newRow("walk-in package") << "package"
                                         << "book_walk_in_appointment"
                                         << "{\"status\": 400}" << false << Outcome::StayOpen;
        QTest::newRow("appointment") << "appointment"
                                     << "book_appointment"
                                     << "{\"status\": 400}" << false << Outcome::StayOpen;
        QTest::newRow("FOC refused") << "foc"
                                     << "foc_order_add"
                                     << "{\"status\": 400}" << false << Outcome::StayOpen;
        QTest::newRow("FOC failed") << "foc"
                                    << "foc_order_add"
                                    << "{\"success\": 0}" << false << Outcome::StayOpen;
    }
    void refusedPostsKeepNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, endpoint);
        QFETCH(QString, reply);
        QFETCH(bool, quick);
        QFETCH(SettlementDispatch::Outcome, outcome);
        answer(*bo, endpoint.toStdString().c_str(), *JsonText::parse(reply));
        KeyConst::saveVal("quick_mode", quick);
        PlaceOrderProvider provider;
        // The provider reads the settings here, so quick_mode has to be saved before this call.
        // That is also why the state is built by hand: dialog() takes no provider.
        provider.getConfig();
        CheckoutMap map;
        map.action = kind == u"delivery" ? u"delivery"_qs : u"takeaway"_qs;
        m_state = dialogState(
            map, 100, [this](const QString &json) { m_kds << json; }, &provider);
        m_state->businessType = u"1"_qs;
        m_state->autoPrint = true;
        if (kind == u"court")
            m_state->paymentMode = mode(u"5"_qs, u"Court wallet"_qs, u"yes"_qs);
        if (kind == u"foc") {
            KeyConst::saveVal("checkfoc", true);
            // The limit of 10 lies below the total of 100, which forces the free order onto the
            // post path instead of the local table.
            KeyConst::saveString("foc_limit_val", "10");
            m_state->paymentMode = mode(u"9"_qs, u"foc"_qs);
        }
        m_state->isPackExist = kind == u"package";
        OrderValues::isAppointment = kind == u"appointment";
        m_dispatch = std::make_unique<SettlementDispatch>(*m_state, m_ports, &m_screen);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        AppConst::dishorederlist = {cartLine("1", "1", "100", "100")};
        // A Bingage sale waiting for this order is not billed either.
        m_state->bingageBill = Json {{"invoiceNo", "2026-12-15 10:00:00"}};

        QCOMPARE(settle(), outcome);
        // One request shows that the refusal came from the intended endpoint and that the
        // dispatcher did not resend by itself.
        QCOMPARE(bo->count(endpoint.toStdString()), 1);
        QCOMPARE(DBOrder::getCount(), 0);
        QCOMPARE(m_ports.calls, QStringList());
        QCOMPARE(m_kds, QStringList());
        // The number is not kept as the last order's either, so later screens do not refer to an
        // order that does not exist.
        QCOMPARE(KeyConst::retriveString("order_token"), QString());
    }

    // Each post carries a fresh number that is already used up in the file when the request
    // arrives, so neither a reply that never comes nor a kill at that moment gives it out again.
    void aLostPostReplyNeverGivesItsNumberAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("delivery") << "delivery"
                                  << "delivery_order_add";
        QTest::newRow("food court") << "court"
                                    << "food_court_order_add";
        QTest::newRow("walk-in package") << "package"
                                         << "book_walk_in_appointment";
        QTest::newRow("appointment") << "appointment"
                                     << "book_appointment";
        QTest::newRow("FOC beyond the allowance") << "foc"
                                                  << "foc_order_add";
    }
    void aLostPostReplyNeverGivesItsNumberAgain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, endpoint);
        // Saved before the first number is drawn, so that both draws are made for the same waiter.
        KeyConst::saveString("waiterid", "3");
        const QMap<QString, QString> numbers = nextNumbers();
        // The path is taken before the request, so the handler needs only the file. Reading the
        // file shows what would survive if the program ended at that moment, which the program's
        // own connection could not prove.
        const QString file = DbFileProbe::path();
        QString usedAtArrival;
        // The handler writes usedAtArrival while the test body reads it later. The lock covers
        // both sides in case the fake server answers on a thread of its own.
        std::mutex seen;
        bo->setHandler(endpoint.toStdString(), [&](const FakeBackOffice::Request &) {
            const QString used = DbFileProbe::setting(file, "used_order_numbers");
            std::lock_guard lock(seen);
            usedAtArrival = used;
            // The request has been received but gets no reply, so the program cannot know whether
            // the back-office took the order.
            return Reply::closedUnanswered();
        });
        CheckoutMap map;
        map.action = kind == u"delivery" ? u"delivery"_qs : u"takeaway"_qs;
        map.orderNo = numbers.value("orderno");
        map.token = numbers.value("token");
        PaymentDialogState &s = dialog(map);
        if (kind == u"court")
            s.paymentMode = mode(u"5"_qs, u"Court wallet"_qs, u"yes"_qs);
        if (kind == u"foc") {
            KeyConst::saveVal("checkfoc", true);
            KeyConst::saveString("foc_limit_val", "10");
            s.paymentMode = mode(u"9"_qs, u"foc"_qs);
        }
        s.isPackExist = kind == u"package";
        OrderValues::isAppointment = kind == u"appointment";

        QCOMPARE(settle(), Outcome::StayOpen);
        QCOMPARE(bo->count(endpoint.toStdString()), 1);
        {
            std::lock_guard lock(seen);
            QVERIFY2(usedAtArrival.contains(map.orderNo), qPrintable(usedAtArrival));
        }
        // No row exists, so the new number below cannot come from counting stored orders. It has
        // to come from the used-number record.
        QCOMPARE(DBOrder::getCount(), 0);
        const QMap<QString, QString> next = nextNumbers();
        QVERIFY(next.value("orderno") != map.orderNo);
        QVERIFY(next.value("token") != map.token);
    }

    // The stored order's number is used up with its row; a sign-out and an emptied outbox later,
    // the next order still gets a new one.
    void aStoredOrderUsesItsNumberUp()
    {
        KeyConst::saveString("waiterid", "3");
        CheckoutMap map;
        map.orderNo = nextNumbers().value("orderno");
        dialog(map);
        QCOMPARE(settle(), Outcome::Added);
        QVERIFY(DbFileProbe::setting(DbFileProbe::path(), "used_order_numbers").contains(map.orderNo));
        // After the sign-out and the emptied table, neither the session nor a stored row can tell
        // which numbers were given out. The waiter is saved again so that the second draw is made
        // for the same one as the first.
        QVERIFY(KeyConst::logoutWaiter());
        DBOrder::deleteAll();
        KeyConst::saveString("waiterid", "3");
        QVERIFY(nextNumbers().value("orderno") != map.orderNo);
    }

    // The total of 100 is above the limit of 10, so this order has to be posted. Without a network
    // it must not fall back to a local row, which would go round the allowance.
    void focWithoutNetworkStaysOpen()
    {
        KeyConst::saveVal("checkfoc", true);
        KeyConst::saveString("foc_limit_val", "10");
        PaymentDialogState &s = dialog();
        s.autoPrint = true;
        s.paymentMode = mode(u"9"_qs, u"foc"_qs);
        env->reachability->connected = false;
        QCOMPARE(settle(), Outcome::StayOpen);
        QCOMPARE(hook->messages, QStringList {tr_("api_no_net_msg")});
        QCOMPARE(m_ports.calls, QStringList());
        QCOMPARE(DBOrder::getCount(), 0);
        QCOMPARE(KeyConst::retriveString("order_token"), QString());
    }

    // Switching the prints off removes the bill and the kitchen slip but not the stock step. No
    // success page is expected in either row, since quick mode goes straight on to the next sale.
    void quickModeTakeAway_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("prints on") << true << QStringList {u"bill quiet"_qs, u"kot 7,9 quiet"_qs, u"stock"_qs};
        QTest::newRow("prints off") << false << QStringList {u"stock"_qs};
    }
    void quickModeTakeAway()
    {
        QFETCH(bool, print);
        KeyConst::saveVal("quick_mode", true);
        // Reelo is switched on, yet the expected calls hold no "reelo" entry, unlike the ordinary
        // take-away in loyaltyPostings().
        KeyConst::saveVal("reelo", true);
        PlaceOrderProvider provider;
        provider.getConfig();
        m_state = dialogState(
            {}, 100, [this](const QString &json) { m_kds << json; }, &provider);
        m_state->businessType = u"3"_qs;
        m_state->autoPrint = true;
        // autoPrint stays on in both rows, so quickOrderPrint alone decides here.
        m_state->quickOrderPrint = print;
        m_dispatch = std::make_unique<SettlementDispatch>(*m_state, m_ports, &m_screen);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        AppConst::dishorederlist = {cartLine("1", "1", "100", "100", "7"), cartLine("3", "1", "0", "0", "9")};
        QCOMPARE(settle(), Outcome::Added);
        QTEST(m_ports.calls, "calls");
        // Quick mode shows no page with the number, so the last order is kept as a setting. The
        // amount is stored as text with two decimals, 100 becoming "100.00".
        const Json last = *JsonText::parse(KeyConst::retriveString("last_quick_order"));
        QCOMPARE(dispatchField(last, "order_no"), u"ORD-1"_qs);
        QCOMPARE(dispatchField(last, "token"), u"12"_qs);
        QCOMPARE(dispatchField(last, "amount"), u"100.00"_qs);
        QCOMPARE(DBOrder::getCount(), 1);
    }

    // A total of 100 with a print minimum of 100 prints no bill, so the bill has to be above the
    // minimum. The kitchen slip is not bound by it.
    void billAtPrintMinimumIsNotDue()
    {
        PaymentDialogState &s = dialog({}, 100);
        s.autoPrint = true;
        s.printMinAmt = 100;
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(m_ports.calls, (QStringList {u"kot 7,9"_qs, u"success takeaway 0"_qs}));
    }

    // The reply names order 9001, but the order being changed is known as 55, and that id must
    // reach the kitchen display so that it updates the existing entry. The last order's number
    // also stays, because an update uses up no new one.
    void deliveryUpdateKeepsServerId()
    {
        answer(*bo, "delivery_update_order", {{"success", 1}, {"status", 200}, {"order", {{"order_id", "9001"}}}});
        KeyConst::saveString("order_token", "OLD-7");
        CheckoutMap map;
        map.action = u"delivery"_qs;
        PaymentDialogState &s = dialog(map);
        s.deliveryUpdate = true;
        Order_DetailPojo server;
        server.order_id = u"55"_qs;
        s.deliveryOrder = server;
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(dispatchField(*JsonText::parse(m_kds.value(0)), "order_id"), u"55"_qs);
        QCOMPARE(KeyConst::retriveString("order_token"), u"OLD-7"_qs);
        // A delivery lives at the back-office, so an accepted one adds no local row.
        QCOMPARE(DBOrder::getCount(), 0);
        QCOMPARE(m_ports.calls, (QStringList {u"kot 7,9"_qs, u"success delivery 0"_qs}));
    }

    // The opposite case: a new delivery has no id yet, so it takes the one in the reply. The reply
    // also mixes types on purpose, with success as text and the id as a number, and both must be
    // read.
    void newDeliveryTakesServerId()
    {
        answer(*bo, "delivery_order_add", {{"success", "1"}, {"status", 200}, {"order", {{"order_id", 9001}}}});
        CheckoutMap map;
        map.action = u"delivery"_qs;
        dialog(map);
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(dispatchField(*JsonText::parse(m_kds.value(0)), "order_id"), u"9001"_qs);
        QCOMPARE(KeyConst::retriveString("order_token"), u"ORD-1"_qs);
    }

    // A refused unpaid delivery is sent again with the same amount.
    void unpaidDeliveryRetrySendsSameTotal()
    {
        // Two refusals are queued, one for each settle() below.
        bo->enqueue("delivery_order_add", Reply::json({{"success", 0}, {"status", 500}}));
        bo->enqueue("delivery_order_add", Reply::json({{"success", 0}, {"status", 500}}));
        CheckoutMap map;
        map.action = u"delivery"_qs;
        PaymentDialogState &s = dialog(map, 100);
        s.paymentStatus = u"unpaid"_qs;
        // A charge of 3 percent on 100 gives the ptCharge of 3.0 that setDiscount() works out. The
        // amount posted for an unpaid delivery leaves it out and stays at 100.00.
        s.paymentMode->charge_per = u"3"_qs;
        s.paymentWiseCharges = u"enable"_qs;
        s.setDiscount();
        QCOMPARE(s.ptCharge, 3.0);
        QCOMPARE(settle(), Outcome::StayOpen);
        // The charge must still be in the state after the first attempt. If building the post
        // changed the shared figures, the second attempt would start from a different total.
        QCOMPARE(s.ptCharge, 3.0);
        QCOMPARE(settle(), Outcome::StayOpen);
        const auto posts = bo->requests("delivery_order_add");
        QCOMPARE(posts.size(), size_t(2));
        QCOMPARE(
            posts[0].json->value("grand_total", std::string()), posts[1].json->value("grand_total", std::string()));
        QCOMPARE(posts[1].json->value("grand_total", std::string()), std::string("100.00"));
    }

    // A restored held cart leaves the queue in the step that stores its order: not when the
    // order is not stored, nor when the cashier gave the cart up and rang another.
    void restoredHeldCartLeavesWithItsOrder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("queued");
        QTest::newRow("stored") << "stored" << 0;
        QTest::newRow("not stored") << "not stored" << 1;
        QTest::newRow("given up") << "given up" << 1;
    }
    void restoredHeldCartLeavesWithItsOrder()
    {
        QFETCH(QString, how);
        dialog({}, 50);
        // Parking writes the cart to the queue and gives a positive id. The list is then emptied,
        // so the three lines found after restore() can only have come from the queue.
        QVERIFY(HeldCart::park() > 0);
        AppConst::dishorederlist.clear();
        QVERIFY(HeldCart::restore(DBQueue::getOrders().first()));
        QCOMPARE(AppConst::dishorederlist.size(), 3);
        // Dropping the table makes the insert fail while the queue table stays intact, so the
        // entry can be seen to survive the rollback.
        if (how == u"not stored")
            QVERIFY(CatalogSql::execute(u"DROP TABLE tblorder"_qs) >= 0);
        if (how == u"given up") {
            // Starting a new cart breaks the link to the restored entry. The order that follows is
            // another sale and must leave the held cart in the queue.
            PlaceOrderState::newCartLists();
            AppConst::dishorederlist = {cartLine("1", "1", "50", "50", "7")};
        }
        QCOMPARE(settle(), how == u"not stored" ? Outcome::StayOpen : Outcome::Added);
        QTEST(int(DBQueue::getOrders().size()), "queued");
    }

    // A failed insert keeps nothing: no allowance used, no numbers, no prints, a message.
    void failedInsertKeepsNothing()
    {
        // A free order of 50 with nothing used yet is within the allowance, so it takes the local
        // path and its insert is what fails. The used amount must still be 0 afterwards, which
        // means it is written together with the row.
        KeyConst::saveVal("checkfoc", true);
        KeyConst::saveString("foc_used_val", "0");
        KeyConst::saveString("foc_dt", "2026-12-15");
        PaymentDialogState &s = dialog({}, 50);
        s.autoPrint = true;
        s.paymentMode = mode(u"9"_qs, u"foc"_qs);
        // A waiting loyalty sale is added so that the empty call list also proves that it was not
        // billed for an order that was not stored.
        s.bingageBill = Json {{"invoiceNo", "2026-12-15 10:00:00"}};
        QVERIFY(CatalogSql::execute(u"DROP TABLE tblorder"_qs) >= 0);
        QCOMPARE(settle(), Outcome::StayOpen);
        QCOMPARE(hook->messages, QStringList {tr_("order_not_stored")});
        QCOMPARE(m_ports.calls, QStringList());
        QCOMPARE(m_kds, QStringList());
        QCOMPARE(KeyConst::retriveString("foc_used_val"), u"0"_qs);
        QCOMPARE(KeyConst::retriveString("order_token"), QString());
    }

    // A canteen take-away paid by wallet lowers the card's balance on the customer's local row
    // with its order only: an order not stored leaves the balance as it was.
    void canteenWalletBalanceGoesWithItsOrder_data()
    {
        QTest::addColumn<bool>("storable");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("balance");
        // The customer starts at 90. The stored order leaves 42.5 and the failed one leaves 90.
        QTest::newRow("stored") << true << Outcome::Added << "42.5";
        QTest::newRow("not stored") << false << Outcome::StayOpen << "90";
    }
    void canteenWalletBalanceGoesWithItsOrder()
    {
        QFETCH(bool, storable);
        PaymentDialogState &s = dialog({}, 50);
        s.paymentMode = mode(u"-6"_qs, u"Wallet"_qs);
        s.canteen = true;
        QVERIFY(CatalogSql::execute(u"INSERT INTO tblcustomer (cust_id, cust_name, cust_phone, balance) "
                                    u"VALUES ('8', 'Ann', '5550001', '90')"_qs)
            >= 0);
        if (!storable)
            QVERIFY(CatalogSql::execute(u"DROP TABLE tblorder"_qs) >= 0);
        SettlementInputs in;
        in.customer.id = u"8"_qs;
        in.customer.phone_no = u"5550001"_qs;
        // This is the new balance itself, not an amount to subtract: 90 less the bill of 50 would
        // be 40, but the row is expected to hold 42.5.
        in.walletBal = 42.5;
        QTEST(settle(in), "outcome");
        QTEST(CatalogSql::scalar(u"SELECT balance FROM tblcustomer WHERE cust_id = '8'"_qs).toString(), "balance");
    }

    // When both programs apply, only the VOLM posting is made, so one order does not earn in two
    // places.
    void loyaltyPostings_data()
    {
        QTest::addColumn<bool>("volm");
        QTest::addColumn<bool>("reelo");
        QTest::addColumn<QString>("posting");
        QTest::newRow("VOLM before Reelo") << true << true << "volm 5550001";
        QTest::newRow("Reelo") << false << true << "reelo";
        QTest::newRow("none") << false << false << "";
    }
    void loyaltyPostings()
    {
        QFETCH(bool, volm);
        QFETCH(bool, reelo);
        QFETCH(QString, posting);
        KeyConst::saveVal("reelo", reelo);
        PaymentDialogState &s = dialog();
        // The phone in this map is what the recorded "volm 5550001" call shows. Without the map,
        // the reelo setting decides.
        if (volm)
            s.volmCust = QVariantMap {{u"phone"_qs, u"5550001"_qs}, {u"redeem_point"_qs, u"10"_qs}};
        QCOMPARE(settle(), Outcome::Added);
        // Kept with the order, before anything prints.
        QStringList expected;
        if (!posting.isEmpty())
            expected << posting;
        expected << u"kot 7,9"_qs << u"success takeaway 0"_qs;
        QCOMPARE(m_ports.calls, expected);
        // The posting refers to the id of the stored row, so it can be tied to its order later.
        if (!posting.isEmpty())
            QCOMPARE(m_ports.refs.first().row, DBOrder::getPending()->id);
    }

    // The Bingage sale the loyalty dialog left is billed once the order stands, beside the other
    // loyalty posts, and only once.
    void aBingageSaleIsBilledOnceTheOrderStands_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("stored") << "takeaway";
        QTest::newRow("quick mode") << "quick";
        QTest::newRow("delivery accepted") << "delivery";
    }
    void aBingageSaleIsBilledOnceTheOrderStands()
    {
        QFETCH(QString, kind);
        // Only the delivery row uses this reply. The other two kinds store the order locally.
        answer(*bo, "delivery_order_add", {{"success", 1}, {"status", 200}, {"order", {{"order_id", "55"}}}});
        KeyConst::saveVal("quick_mode", kind == u"quick");
        PlaceOrderProvider provider;
        provider.getConfig();
        CheckoutMap map;
        map.action = kind == u"delivery" ? u"delivery"_qs : u"takeaway"_qs;
        m_state = dialogState(map, 100, nullptr, &provider);
        m_state->businessType = u"1"_qs;
        m_dispatch = std::make_unique<SettlementDispatch>(*m_state, m_ports, &m_screen);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        AppConst::dishorederlist = {cartLine("1", "1", "100", "100")};
        const Json sale {{"invoiceNo", "2026-12-15 10:00:00"}, {"isBillingWithRedeem", true}};
        m_state->bingageBill = sale;
        QCOMPARE(settle(), Outcome::Added);
        QCOMPARE(m_ports.calls.count(u"bingage"_qs), 1);
        // The sale must arrive exactly as the loyalty dialog left it, with nothing added or
        // changed on the way.
        QVERIFY(m_ports.bingageBodies == QList<Json> {sale});
        // Taking the sale out of the state is what keeps it from being billed twice. The second
        // settle() on the same state confirms it, as the count stays at 1.
        QVERIFY(!m_state->bingageBill);
        settle();
        QCOMPARE(m_ports.calls.count(u"bingage"_qs), 1);
    }

    // The real jobs on a cash printer that never takes the connection: the order stands, the
    // print gives up by its own limit and the dispatch still ends in "added".
    void unansweringPrinterStillAdds()
    {
        // Accepts no connection, so only a time limit in the print job can end the wait.
        FakePrinter hung(FakePrinter::Mode::HungConnect);
        QVERIFY(hung.start());
        BillFixtures::saveOutlet();
        KeyConst::saveVal("cashprinter", true);
        KeyConst::saveString("cash_printer_info", PrinterFixtures::networkRecord(hung));
        PlaceOrderProvider provider;
        // Comes after the printer settings are saved, so that the provider and the real ports
        // built from it know the cash printer.
        provider.getConfig();
        CounterSettlementPorts ports(&m_screen, provider);
        PaymentDialogState &s = dialog();
        s.autoPrint = true;
        s.businessType = u"2"_qs;
        // Replaces the dispatcher made by dialog(), which would print to the recording ports. The
        // state is the same one.
        m_dispatch = std::make_unique<SettlementDispatch>(s, ports, &m_screen);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        std::optional<Outcome> outcome;
        // Started without runTask(), which would wait for an end that the fake clock has not been
        // moved to yet. The row is already there when the call returns, while the outcome is still
        // open.
        m_dispatch->buildjson({}).then([&](Outcome o) { outcome = o; });
        QCOMPARE(DBOrder::getCount(), 1);
        QVERIFY(!outcome);
        // Each poll first moves the fake clock by one second and then looks for the outcome, so
        // the printer's limit runs out without real waiting.
        QTRY_VERIFY((env->clock->advance(1000), outcome.has_value()));
        QCOMPARE(*outcome, Outcome::Added);
        QCOMPARE(DBOrder::getCount(), 1);
    }

    // A second attempt after a refused post reuses the free line and counts its discount once.
    void complimentaryLineOnce()
    {
        QString error;
        const Json dish = *JsonText::parse(QByteArray("[{\"dishid\": 31, \"cusineid\": \"7\", \"dishname\": \"Cake\", "
                                                      "\"sold_by\": \"each\", \"price\": \"25\"}]"));
        QVERIFY2(DBDishes::addDishes(dish, &error), qPrintable(error));
        // The queued refusal answers the first attempt and the standing reply, set next, answers
        // the second.
        bo->enqueue("delivery_order_add", Reply::json({{"success", 0}, {"status", 500}}));
        answer(*bo, "delivery_order_add", {{"success", 1}, {"status", 200}, {"order", {{"order_id", "9"}}}});
        CheckoutMap map;
        map.action = u"delivery"_qs;
        PaymentDialogState &s = dialog(map);
        s.paymentStatus = u"paid"_qs;
        DiscountPojo offer;
        offer.id = u"40"_qs;
        offer.discountType = u"complementary"_qs;
        // Points at the dish stored above, which is where the free line gets its price of 25.
        offer.itemId = u"31"_qs;
        s.billOffer = offer;
        QCOMPARE(settle(), Outcome::StayOpen);
        QCOMPARE(settle(), Outcome::Added);
        // Three cart lines and one free line. If the second attempt added the cake again, there
        // would be five lines and a discount of 50.
        QCOMPARE(AppConst::dishorederlist.size(), 4);
        QCOMPARE(s.dis_amt, 25.0);
        const auto posts = bo->requests("delivery_order_add");
        QCOMPARE(posts.size(), size_t(2));
        // Both posts are checked, because a correct cart at the end would not show that the first
        // attempt had sent something different.
        for (const auto &post : posts) {
            QCOMPARE(post.json->at("order").size(), size_t(4));
            QCOMPARE(post.json->value("bill_amt_discount", std::string()), std::string("25.00"));
        }
    }
};

TAVIKORN_TEST_MAIN(TestSettlementDispatch)
#include "tst_settlementdispatch.moc"
