// The remote kitchen display against a scripted order server: the requests of its buttons in each
// view and tab, tabs and the current view sending nothing, the rejoin order, the category reset
// without network, the back key, the sign-out and the join form once the server is gone.
#include "FakeClock.h"
#include "LanServerStub.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppWiring.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/JoinServerDialog.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KitchenBoardPage.h"
#include "kitchen/KitchenService.h"
#include "kitchen/MultiKitchenScreen.h"
#include "kitchen/MultiKitchenScreenState.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"

#include <QKeyEvent>

namespace {

// Compared as whole text, so the order of the keys counts. The ip equals the address that init()
// gives to the fake network.
const QString leave = QStringLiteral(R"({"key":"Disconnect","ip":"127.0.0.1","device_id":"test-device-id"})");

// A kitchen order as the server sends it: a table order (with its table-order line ids) or a
// counter order.
Json boardOrder(bool tabled)
{
    // Without a table both the table id and the detail ids are empty strings, while the keys stay.
    // The row id 31 and the order id 900 differ on purpose in the expected requests: order_id
    // there is 31, orderTbl_OrderId is 900.
    return Json {{"id", 31}, {"table_id", tabled ? "4" : ""}, {"order_id", "900"}, {"token_number", "12"},
        {"order_time", "2026-12-16 10:00:00"},
        {"items",
            Json::array({{{"id", 71}, {"detail_id", tabled ? "501" : ""}, {"status", "0"}, {"qty", "1"}, {"dnm", "Tea"}},
                {{"id", 72}, {"detail_id", tabled ? "502" : ""}, {"status", "0"}, {"qty", "2"}, {"dnm", "Soup"}}})}};
}

// Only converts the literal. No blanks are stripped, so the expected JSON has to be written
// exactly as the dump prints it.
QString compact(const char *json)
{
    return QString::fromUtf8(json);
}

} // namespace

class TestMultiKitchenScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<LanServerStub> stub;
    // Declared after the stub and therefore destroyed before it, the same order that cleanup()
    // uses.
    std::unique_ptr<RouteWindow> w;

    // Like the other accessors here it goes through the window, so it may only be used between
    // init() and cleanup().
    FakeClock &clock() { return *w->env.clock; }
    // The client's sends wait on the fake clock, so a test has to move it before it can expect a
    // message. One send delay is allowed per message.
    void writes(int count = 1) { clock().advance(count * KitchenService::SEND_DELAY_MS); }
    KitchenService &client() { return w->scope.kitchenService(); }
    // Null while the current page is of another type, which is why tests wait for it after a
    // navigation.
    MultiKitchenScreen *screen() { return qobject_cast<MultiKitchenScreen *>(w->nav.currentPage()); }

    // Waits in real time, since the messages travel over a real connection, and then demands the
    // exact count: a surplus message that has arrived by then fails the check just as a missing
    // one does.
    bool heard(qsizetype count, int connection = -1)
    {
        return QTest::qWaitFor([&] { return stub->messages(connection).size() >= count; }, 5000)
            && stub->messages(connection).size() == count;
    }

    // The display open and joined: the join text and the record sent, the lists asked for.
    bool openJoined()
    {
        // Each step returns false instead of using QVERIFY, which would leave only this helper.
        // The caller wraps the whole call in QVERIFY, so a failed step ends the test.
        w->nav.pushNamedAndRemoveAll(QStringLiteral("MultipleKDS"));
        if (!QTest::qWaitFor([this] { return screen() != nullptr; }, 5000))
            return false;
        client().setServerIp(stub->host());
        client().connectToServer();
        if (!QTest::qWaitFor([this] { return client().connected(); }, 5000))
            return false;
        writes();
        if (!heard(1))
            return false;
        // The stub plays the server's confirmation, naming the user saved in init(). Being
        // connected isn't enough: the client counts as joined only after this answer.
        stub->write("Ravi Joined");
        if (!QTest::qWaitFor([this] { return client().joined(); }, 5000))
            return false;
        writes();
        // Leaves two messages on the first connection. The rejoin test builds on that number and
        // expects its leave text as the third.
        return heard(2) && screen()->page()->isVisible();
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        // The stub has to be listening before the window is built, because its port is passed to
        // the window as a setting.
        stub = std::make_unique<LanServerStub>();
        QVERIFY(stub->start());
        w = std::make_unique<RouteWindow>(QStringList {QStringLiteral("lan/port=%1").arg(stub->port())});
        w->env.network->address = QStringLiteral("127.0.0.1");
        // Three minutes after the order time in boardOrder(), so the order's age on the board is
        // the same in each run.
        w->env.clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(10, 3)));
        KeyConst::saveString(SettingKey::WaiterId, QStringLiteral("7"));
        KeyConst::saveString(SettingKey::UserName, QStringLiteral("Ravi"));
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
        CuisinePojo c;
        c.cuisineId = QStringLiteral("1");
        c.cuisineName = QStringLiteral("Soups");
        // One stored category gives the reset test something to remove; without it the count of 0
        // there would prove nothing.
        QVERIFY(DBCuisine::addCuisine(c) > 0);
        QVERIFY(w->show(QSize(1280, 800)));
    }
    // The window goes first, so the client is gone before its server closes and doesn't react to a
    // lost connection during the teardown.
    void cleanup()
    {
        w.reset();
        stub.reset();
    }

    void requests_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("tabled");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("order");
        QTest::newRow("accept on pending")
            << "mkstatusview" << "pending" << true
            << compact(R"({"orderdetailid":"71","key":"k_update_itemStatus","tblId":"4","orderTbl_OrderId":"900",)"
                       R"("orderTbl_detailId":"501","status":"1"})")
            << compact(R"({"orderdetailids":"71,72","key":"k_items_status","order_id":"31","tblId":"4",)"
                       R"("orderTbl_OrderId":"900","orderTbl_DetailIds":"501,502","status":"1"})");
        // Differs from the pending tab by a single key: a request to serve carries no status at
        // all, where accepting sends "1".
        QTest::newRow("serve in process")
            << "mkstatusview" << "in_process" << true
            << compact(R"({"orderdetailid":"71","key":"k_update_itemStatus","tblId":"4","orderTbl_OrderId":"900",)"
                       R"("orderTbl_detailId":"501"})")
            << compact(R"({"orderdetailids":"71,72","key":"k_items_status","order_id":"31","tblId":"4",)"
                       R"("orderTbl_OrderId":"900","orderTbl_DetailIds":"501,502"})");
        // The table keys stay in the request with empty values. Two empty detail ids must give ""
        // and not a lone comma.
        QTest::newRow("a counter order names no table-order lines")
            << "mkstatusview" << "pending" << false
            << compact(R"({"orderdetailid":"71","key":"k_update_itemStatus","tblId":"","orderTbl_OrderId":"900",)"
                       R"("orderTbl_detailId":"","status":"1"})")
            << compact(R"({"orderdetailids":"71,72","key":"k_items_status","order_id":"31","tblId":"",)"
                       R"("orderTbl_OrderId":"900","orderTbl_DetailIds":"","status":"1"})");
        // In this view the tab makes no difference to the status: even on the pending tab the
        // request has none, as when serving, and the table keys are left out entirely.
        QTest::newRow("serve-only carries no table")
            << "mkserveview" << "pending" << true << compact(R"({"orderdetailid":"71","key":"k_update_itemStatus"})")
            << compact(R"({"orderdetailids":"71,72","key":"k_items_status","order_id":"31"})");
    }
    void requests()
    {
        QFETCH(QString, view);
        QFETCH(QString, tab);
        QFETCH(bool, tabled);
        QFETCH(QString, line);
        QFETCH(QString, order);
        const Json o = boardOrder(tabled);
        // The order is passed along with its line, because the table id and the order id are found
        // only there. Both functions are static, so this test needs no connection.
        QCOMPARE(JsonText::dump(MultiKitchenScreenState::lineRequest(o.at("items").at(0), o, view, tab)), line);
        QCOMPARE(JsonText::dump(MultiKitchenScreenState::orderRequest(o, view, tab)), order);
    }

    // The board's own button sends the request; the lists stay until the server pushes new ones.
    void acceptingOnTheBoardSendsTheLineRequest()
    {
        QVERIFY(openJoined());
        const Json orders = Json::array({boardOrder(true)});
        // The list takes the real way over the connection, so the client's parsing and the board's
        // update are part of the test.
        stub->write(LanProtocol::listReply(QStringLiteral("k_getOrders"), orders).toUtf8());
        KDSLocalOrder *board = screen()->page()->board();
        QTRY_COMPARE(board->cards().size(), 1);
        settle();
        saveScreenshot(&w->window, QStringLiteral("88-remote-display-landscape"));
        // The search returns one button although the order has two lines. The id 71 expected below
        // ties it to the first line.
        auto *accept = board->cards().first()->findChild<VelkoButton *>(QStringLiteral("kdsLineButton"));
        QVERIFY(accept);
        // Taken after the join and the list push, so only what the tap causes is counted.
        const qsizetype before = stub->messages().size();
        tapThroughWindow(accept);
        writes();
        QVERIFY(heard(before + 1));
        const std::optional<Json> sent = JsonText::parse(stub->messages().last());
        QVERIFY(sent);
        // The display is in the status view on its pending tab, where a line's button accepts and
        // so sends status 1.
        QCOMPARE(JsonText::get(*sent, "status"), QStringLiteral("1"));
        QCOMPARE(JsonText::get(*sent, "orderdetailid"), QStringLiteral("71"));
        // The tap changes nothing in the client's own list; the order remains until the server
        // sends another.
        QCOMPARE(client().orderList().size(), size_t(1));
    }

    void tabsAndTheCurrentViewSendNothing()
    {
        QVERIFY(openJoined());
        const qsizetype before = stub->messages().size();
        MultiKitchenScreenState &state = screen()->state();
        state.setTab(KitchenBoardState::IN_PROCESS);
        QCOMPARE(state.tab, KitchenBoardState::IN_PROCESS);
        // Choosing the view that is already shown must also keep the tab. A real change of view
        // would go back to pending, as the next test shows.
        runTask(state.menuChosen(MultiKitchenScreenState::STATUS_VIEW));
        QCOMPARE(state.tab, KitchenBoardState::IN_PROCESS);
        // The clock moves far enough for three messages and two list requests to become due.
        // Without this, silence would only mean that the sends were still waiting.
        writes(3);
        clock().advance(2 * KitchenService::LIST_GAP_MS);
        settle();
        QCOMPARE(stub->messages().size(), before);
        QCOMPARE(KeyConst::retriveString(SettingKey::MultiKitchenView), QStringLiteral("mkstatusview"));
    }

    void anotherViewIsSavedAndAsked()
    {
        QVERIFY(openJoined());
        const qsizetype before = stub->messages().size();
        MultiKitchenScreenState &state = screen()->state();
        state.setTab(KitchenBoardState::IN_PROCESS);
        runTask(state.menuChosen(MultiKitchenScreenState::SERVE_VIEW));
        // The tab chosen under the old view doesn't carry over: another view starts on pending,
        // and the request below asks for that tab's list.
        QCOMPARE(state.tab, KitchenBoardState::PENDING);
        QCOMPARE(KeyConst::retriveString(SettingKey::MultiKitchenView), QStringLiteral("mkserveview"));
        writes();
        QVERIFY(heard(before + 1));
        QCOMPARE(stub->messages().last(), QStringLiteral("k_getPendingOrders"));
    }

    // The join goes out on the new connection only once the old one has closed.
    void rejoinClosesTheOldConnectionFirst()
    {
        QVERIFY(openJoined());
        // The task has begun by the time the call returns, since the leave text is heard before
        // runTask(). It is kept in a variable because it waits for time that the test itself must
        // advance; running it to its end here would leave nobody to move the clock.
        auto rejoin = screen()->state().menuChosen(MultiKitchenScreenState::REJOIN);
        writes();
        // The third message on connection 0, after the two from openJoined().
        QVERIFY(heard(3, 0));
        QCOMPARE(stub->messages(0).last(), leave);
        // Still one connection while the leave wait runs, which shows that the new one isn't
        // opened early.
        QCOMPARE(stub->connections(), 1);
        clock().advance(KitchenService::LEAVE_WAIT_MS);
        QTRY_VERIFY(!stub->isOpen(0));
        QTRY_COMPARE(stub->connections(), 2);
        QTRY_VERIFY(client().connected());
        writes();
        // Counting starts over on connection 1, and its first message must be the join text with
        // the saved name.
        QVERIFY(heard(1, 1));
        QCOMPARE(stub->messages(1).first(), LanProtocol::joinText(QStringLiteral("Ravi")));
        runTask(std::move(rejoin));
    }

    void resetCategoryWithoutNetworkLeavesNone()
    {
        QVERIFY(openJoined());
        // Cut only after the join, so the display is working and just the category download finds
        // no network.
        w->env.reachability->connected = false;
        runTask(screen()->state().menuChosen(MultiKitchenScreenState::RESET_CATEGORY));
        QTRY_VERIFY(w->hook.messages.contains(KeyConst::noNetMsg()));
        // The category stored by init() is gone even though no new ones could be loaded: the reset
        // empties first and doesn't restore the old list. With nothing chosen, the field reads as
        // all categories.
        QCOMPARE(DBCuisine::getCuisineCount(), 0);
        QVERIFY(screen()->state().chosenIds.isEmpty());
        QCOMPARE(screen()->state().categoryFieldText(), tr_("all_category"));
    }

    void theBackKeyAsksAndOnlyYesSignsOut_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("userName");
        QTest::newRow("no") << "no"
                            << "MultipleKDS"
                            << "Ravi";
        QTest::newRow("a tap outside") << "outside"
                                       << "MultipleKDS"
                                       << "Ravi";
        // No device code: the outlet's dashboard.
        QTest::newRow("yes") << "yes"
                             << "OutletDashboard"
                             << "";
    }
    // Needs no server, since the question appears on the unjoined display as well. The expected
    // route list has one entry in each case, so it also shows that nothing was pushed on top.
    void theBackKeyAsksAndOnlyYesSignsOut()
    {
        QFETCH(QString, answer);
        QFETCH(QString, route);
        QFETCH(QString, userName);
        w->nav.pushNamedAndRemoveAll(QStringLiteral("MultipleKDS"));
        QTRY_VERIFY(screen());
        // The Escape key stands in for the back key. The event lives on the stack and is sent
        // twice, which sendEvent allows because it delivers at once and doesn't take ownership.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(screen(), &back);
        auto *question = topDialogPart<ConfirmationAlert>();
        QVERIFY(question);
        // The point (2, 2) for a tap outside lies in the corner of the dialog layer, away from the
        // question itself.
        if (answer == u"yes")
            tapThroughWindow(question->yesButton());
        else if (answer == u"no")
            tapThroughWindow(question->noButton());
        else
            tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialogPart<ConfirmationAlert>());
        if (answer != u"yes") {
            // The back key asks again only once the first answer has been handled: whatever it
            // set off has happened by then.
            QVERIFY(screen());
            QCoreApplication::sendEvent(screen(), &back);
            QTRY_VERIFY((question = topDialogPart<ConfirmationAlert>()));
            tapThroughWindow(question->noButton());
            QTRY_VERIFY(!topDialogPart<ConfirmationAlert>());
        }
        QTRY_COMPARE(w->nav.routeNames(), QStringList {route});
        // The saved name tells whether a sign-out took place: it is empty after "yes" and still
        // "Ravi" after the other answers.
        QCOMPARE(KeyConst::retriveString(SettingKey::UserName), userName);
    }

    // The saved device code alone decides where a sign-out leads: with one it is the login,
    // without one the outlet's dashboard.
    void signOutReplacesTheStack_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QString>("route");
        QTest::newRow("device code") << "DC1" << "Login";
        QTest::newRow("no device code") << "" << "OutletDashboard";
    }
    void signOutReplacesTheStack()
    {
        QFETCH(QString, deviceCode);
        QFETCH(QString, route);
        KeyConst::saveString(SettingKey::DeviceCode, deviceCode);
        // Puts a page beneath the display, so a sign-out that replaced just the top page would
        // leave two names in the route list and fail.
        w->nav.pushNamedAndRemoveAll(QStringLiteral("OutletList"));
        w->nav.pushNamed(QStringLiteral("MultipleKDS"));
        QTRY_VERIFY(screen());
        screen()->logoutClick();
        auto *question = topDialogPart<ConfirmationAlert>();
        QVERIFY(question);
        tapThroughWindow(question->yesButton());
        QTRY_COMPARE(w->nav.routeNames(), QStringList {route});
    }

    void aDroppedServerBringsTheJoinFormBack()
    {
        QVERIFY(openJoined());
        // Checked before the drop so that the hidden button afterwards is a real change and not
        // the state it had from the start.
        QVERIFY(screen()->menuButton()->isVisible());
        stub->drop();
        // The client notices the loss through its own connection, so both the joined state and the
        // form have to be waited for.
        QTRY_VERIFY(!client().joined());
        QTRY_VERIFY(screen()->joinForm()->isVisible());
        QVERIFY(!screen()->menuButton()->isVisible());
    }

    void theMenuHasItsSevenEntries()
    {
        // Comparing the list as a whole fixes the number, the values and the order of the entries,
        // so adding or moving one means changing this test too.
        QStringList values;
        for (const MultiKitchenScreenState::MenuItem &item : MultiKitchenScreenState::menu())
            values << item.value;
        QCOMPARE(values,
            (QStringList {"ijoin", "iorder", "icategory", "view_status_wise", "view_only_serve", "clear_all", "ilogout"}));
    }
};

TAVIKORN_TEST_MAIN(TestMultiKitchenScreen)
#include "tst_multikitchenscreen.moc"
