/*
 * Drives the table screen through real taps in a window while a fake back-office answers its
 * requests and a fake clock moves its timers. A test first sets the replies, then opens the
 * screen, which starts asking at once, and then checks the requests sent, the messages shown and
 * the CloudTableOrder the screen closes with. The route's task is kept in a member: while it is
 * pending the screen is still open, and once finished it holds that order. Since answers arrive
 * asynchronously, most checks poll with the QTRY macros, and settle() precedes checks that
 * something did not happen.
 */
#include "DbFileProbe.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PrinterFixtures.h"
#include "RouteWindow.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/ChangeTblDialog.h"
#include "dinein/OnlineOrderDetailDialog.h"
#include "dinein/TableScreen.h"
#include "itemmaster/TableFormScreen.h"
#include "itemmaster/TableListDialog.h"
#include "orders/DBTable.h"
#include "printing/DBKP.h"
#include "ui/controls/VelkoButton.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <mutex>

using namespace TableOrderFixtures;
using Reply = FakeBackOffice::Reply;

namespace {

// One entry of the running-tables reply. The token is Json so that it can be null, for an order
// that has none yet. A negative pending leaves pendingCount out altogether, which is not the same
// reply as a count of 0. For example, cloudCard(9602, "5", 5, 2) is order "CL-9602" on table "T5"
// with two lines waiting.
Json cloudCard(int orderId, const Json &token, int tableId, int pending = -1)
{
    Json e = {{"order_id", orderId}, {"order_no", "CL-" + std::to_string(orderId)}, {"token", token},
        {"table_id", tableId}, {"table_name", "T" + std::to_string(tableId)}, {"pin", "4711"}, {"total_dish", 2},
        {"amount", "300.0"}, {"username", "Neha"}, {"start_time", "2026-12-16 09:00:00"}, {"no_of_people", "2"},
        {"user_id", 61}};
    if (pending >= 0)
        e["pendingCount"] = pending;
    return e;
}

Json serverLine(int id, const char *name, const char *category, const char *status)
{
    return {{"orderdetailid", id}, {"cusineid", category}, {"dishid", id + 100}, {"dishname", name}, {"quantity", "1"},
        {"priceperdish", "100.0"}, {"price", "100.0"}, {"status", status}, {"discount", "0"}};
}

// An order with one line in the kitchen and two the guests added that nobody accepted yet.
Json guestOrder()
{
    return {{"order_id", 9602}, {"order_timestamp", "1797000000000"}, {"discount", "0"},
        {"order_detail",
            Json::array({serverLine(1, "Soup", "3", "1"), serverLine(2, "Lassi", "7", "-1"),
                serverLine(3, "Naan", "5", "-1")})}};
}

// Returns null while no table picker is open, so it can be polled until the picker appears.
QListWidget *cloudPickerList()
{
    auto *picker = topDialogPart<TableListDialog>();
    return picker ? picker->list() : nullptr;
}

} // namespace

// The service-held table screen as a cashier uses it, against the fake back-office.
class TestCloudTableScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    // The results of the two pushed routes. closed becomes ready when the table screen is left;
    // under belongs to the page beneath it.
    std::optional<QCoro::Task<QVariant>> closed, under;
    // Counted up by the callbacks handed to the screen, and set back to 0 in init().
    int syncs = 0, logouts = 0;

    // Null once another page is on top, since the cast then fails.
    TableScreen *screen() const { return qobject_cast<TableScreen *>(w->nav.currentPage()); }

    // Replies and settings have to be in place before this call, because the screen begins to load
    // as soon as it is pushed.
    void openScreen(QSize size = QSize(1280, 800))
    {
        QVERIFY(w->show(size));
        under.emplace(w->nav.push(new QWidget)); // the order screen it returns to
        // The order of the two callbacks matters: logout first, then sync.
        TableScreenArgs args {[this] { ++logouts; }, [this] { ++syncs; }};
        closed.emplace(w->nav.pushNamed(QStringLiteral("DineInOnline"), QVariant::fromValue(args)));
        QVERIFY(screen());
        // The screen's timers follow the fake clock, so the test has to move it on for them to
        // fire.
        w->env.clock->advance(20);
        settle();
    }

    // Replaces the reply for later requests too, so a test can call it again to change what the
    // next reading shows.
    void serveCards(const Json &cards) { w->bo.setReply("get_active_tables", Reply::json(cards)); }

    // False while the screen is open, and false again after closedWith() has taken the result.
    bool screenClosed() const { return closed && closed->isReady(); }

    // Moves the task out and empties closed, so it can be called once per opened screen, and only
    // after screenClosed() has been true.
    CloudTableOrder closedWith()
    {
        const QVariant v = runTask(std::move(*closed));
        closed.reset();
        return v.value<CloudTableOrder>();
    }

    // Returns null for a card not drawn yet, which lets callers poll for it. The list is fetched
    // anew each time because a reload may draw other cards.
    ActiveTblRow *card(int i) const
    {
        const QList<ActiveTblRow *> cards = screen()->cards();
        return i < cards.size() ? cards[i] : nullptr;
    }

    void startOnFirstFreeTable()
    {
        QTRY_VERIFY(screen()->bodyButton("newOrder"));
        tapThroughWindow(screen()->bodyButton("newOrder"));
        QTRY_VERIFY(cloudPickerList());
        QListWidget *list = cloudPickerList();
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    }

    // Waits for the card to be drawn before tapping. The final settle() handles what the tap set
    // off, but a delayed reply may still be on its way.
    void tapCard(int i)
    {
        QTRY_VERIFY(card(i));
        tapThroughWindow(card(i), QPoint(20, 20));
        settle();
    }

private slots:
    // An outlet whose tables the service holds.
    void makeWorld()
    {
        // The old window goes before the new one is built; assigning directly would have both
        // alive for a moment.
        w.reset();
        w = std::make_unique<RouteWindow>();
        // These settings are stored before getConfig() runs on the new window's provider.
        KeyConst::saveString(SettingKey::BusinessType, BusinessType::TableService);
        KeyConst::saveVal(SettingKey::DineinView, true);
        w->scope.placeOrderProvider().getConfig();
    }

    void init()
    {
        makeWorld();
        syncs = logouts = 0;
        // One pay type and one local table are enough for the screen to go straight to the running
        // tables. Tests about missing data call makeWorld() again to start without them.
        storePayType("1", "Cash");
        addTable("1");
        KeyConst::saveVal(SettingKey::DineinAlert, false);
    }
    void cleanup()
    {
        // Dialogs are closed and their work settled while the window still exists; then the route
        // results are released, and the window last.
        dismissAllDialogs();
        settle();
        closed.reset();
        under.reset();
        w.reset();
    }

    void acceptCellOnlyWithPendingLines_data()
    {
        QTest::addColumn<int>("pending");
        QTest::newRow("none pending") << 0;
        QTest::newRow("two pending") << 2;
    }
    void acceptCellOnlyWithPendingLines()
    {
        QFETCH(int, pending);
        // The "none pending" row sends pendingCount 0, so it checks a count of zero and not an
        // absent key.
        serveCards(Json::array({cloudCard(9602, "5", 5, pending)}));
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json(guestOrder()));
        w->bo.setReply("accept_pelmo_dinein_order", Reply::json({{"success", 1}}));
        openScreen();
        QTRY_COMPARE(screen()->cards().size(), 1);
        QPushButton *accept = card(0)->cell("accept_pending_items");
        // The accept cell must exist exactly when lines are waiting. The other row ends below, as
        // it has nothing to tap.
        QCOMPARE(accept != nullptr, pending > 0);
        QVERIFY(!card(0)->cell("merge_table"));
        if (!accept)
            return;
        tapThroughWindow(accept);
        QTRY_VERIFY(topDialogPart<OnlineOrderDetailDialog>());
        tapThroughWindow(topDialogPart<OnlineOrderDetailDialog>()->acceptButton());
        // The first request came from opening the screen, the second follows the acceptance.
        QTRY_COMPARE(w->bo.requests("get_active_tables").size(), std::size_t(2)); // reloaded after accepting
        QTRY_VERIFY(!topDialogPart<OnlineOrderDetailDialog>());
        settle();
        // Accepting through the cell leaves the screen open, unlike accepting after a tap on the
        // card, which goes on to open the order.
        QVERIFY(!screenClosed());
        QVERIFY(screen());
    }

    void pendingLinesAreAcceptedBeforeTheOrderOpens()
    {
        // A listening printer is needed here because the accepted lines are to come out in the
        // kitchen. With the category printers off, both lines are expected on a single ticket.
        FakePrinter kitchen;
        QVERIFY(kitchen.start());
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, PrinterFixtures::networkRecord(kitchen));
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, true);
        KeyConst::saveVal(SettingKey::CategoryKitchenPrintersOn, false);
        serveCards(Json::array({cloudCard(9602, "5", 5, 2)}));
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json(guestOrder()));
        w->bo.setReply("accept_pelmo_dinein_order", Reply::json({{"success", 1}}));
        openScreen();

        tapCard(0);
        QTRY_VERIFY(topDialogPart<OnlineOrderDetailDialog>());
        QStringList shown;
        for (const QLabel *entry : topDialogPart<OnlineOrderDetailDialog>()->entries())
            shown << entry->text();
        // Only the two lines with status "-1" are listed, as quantity and name; Soup has status
        // "1" and is left out.
        QCOMPARE(shown, (QStringList {"1 X Lassi", "1 X Naan"}));
        // Dismissing the dialog neither accepts the lines nor opens the order, so the same card
        // can be tapped again.
        topDialog()->dismiss();
        settle();
        QVERIFY(!screenClosed());
        QVERIFY(w->bo.requests("accept_pelmo_dinein_order").empty());

        tapCard(0);
        QTRY_VERIFY(topDialogPart<OnlineOrderDetailDialog>());
        tapThroughWindow(topDialogPart<OnlineOrderDetailDialog>()->acceptButton());
        // Each poll moves the fake clock 100 ms before looking, so that waits running on that
        // clock can end. The 60000 is the limit in real milliseconds.
        QVERIFY(QTest::qWaitFor([this] { return w->env.clock->advance(100), screenClosed(); }, 60000));
        const auto accepts = w->bo.requests("accept_pelmo_dinein_order");
        QCOMPARE(accepts.size(), std::size_t(1));
        QCOMPARE(accepts[0].qfield("order_details_id"), QStringLiteral("2,3"));
        QCOMPARE(accepts[0].qfield("token"), QStringLiteral("5"));
        QTRY_COMPARE(kitchen.jobs().size(), 1);
        const QList<KOPojo> log = DBKP::getList();
        QCOMPARE(log.size(), 1);
        // The print log keeps the ticket as JSON, so its item names show that just the newly
        // accepted dishes were printed.
        const Json record = JsonText::parse(log[0].printData).value();
        QStringList printed;
        for (const Json &item : record["item"])
            printed << JsonText::get(item, "name");
        QCOMPARE(printed, (QStringList {"Lassi", "Naan"}));

        const CloudTableOrder order = closedWith();
        QStringList statuses;
        for (const DishOrderPojo &line : order.itemList)
            statuses << line.status.value_or(QString());
        // All three lines come back, not just the accepted ones, with the statuses the fake
        // service gave them.
        QCOMPARE(statuses, (QStringList {"1", "-1", "-1"}));
        // idList holds dish ids, which serverLine() makes from the line ids: 1, 2 and 3 become
        // 101, 102 and 103.
        QCOMPARE(order.idList, (QList<qint64> {101, 102, 103}));
        QCOMPARE(order.detail.token_number, OptText(QStringLiteral("5")));
    }

    void aRefusedAcceptKeepsTheDialogAndPrintsNothing()
    {
        serveCards(Json::array({cloudCard(9602, "5", 5, 2)}));
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json(guestOrder()));
        w->bo.setReply("accept_pelmo_dinein_order", Reply::json({{"success", 0}, {"message", "no"}}));
        openScreen();
        tapCard(0);
        QTRY_VERIFY(topDialogPart<OnlineOrderDetailDialog>());
        // The pointer is kept so that the check after the refusal can tell this same dialog from a
        // newly opened one.
        auto *dialog = topDialogPart<OnlineOrderDetailDialog>();
        tapThroughWindow(dialog->acceptButton());
        QTRY_COMPARE(w->bo.requests("accept_pelmo_dinein_order").size(), std::size_t(1));
        // The request being seen doesn't mean its answer was handled; settling gives the refusal
        // time to take effect before the checks.
        settle();
        QCOMPARE(topDialogPart<OnlineOrderDetailDialog>(), dialog);
        QVERIFY(DBKP::getList().isEmpty());
        QVERIFY(!screenClosed());
    }

    void anOrderWithoutTokenIsTakenOverWithFreshNumbers()
    {
        FakePrinter kitchen;
        QVERIFY(kitchen.start());
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, PrinterFixtures::networkRecord(kitchen));
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, true);
        // The null token is what makes this a take-over: although a line is pending, no dialog is
        // shown and the whole order is accepted at once.
        serveCards(Json::array({cloudCard(9601, nullptr, 2, 1)}));
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json(guestOrder()));
        const QString file = DbFileProbe::path();
        // usedAtArrival is written by the request handler and read by the test, so both sides lock
        // this mutex.
        std::mutex seen;
        QString usedAtArrival;
        // The stored list is read before the reply is made, so it shows what had been saved when
        // the request arrived and nothing the answer may cause.
        w->bo.setHandler("accept_pelmo_dinein_order", [&](const FakeBackOffice::Request &) {
            const QString used = DbFileProbe::setting(file, QStringLiteral("used_order_numbers"));
            std::lock_guard lock(seen);
            usedAtArrival = used;
            return Reply::json({{"success", 1}});
        });
        openScreen();
        tapCard(0);
        QTRY_VERIFY(screenClosed());
        QVERIFY(!topDialogPart<OnlineOrderDetailDialog>());
        const auto accepts = w->bo.requests("accept_pelmo_dinein_order");
        QCOMPARE(accepts.size(), std::size_t(1));
        // No line ids are sent, as the acceptance is for the order as a whole.
        QVERIFY(!accepts[0].hasField("order_details_id"));
        const QString token = accepts[0].qfield("token");
        QVERIFY(!token.isEmpty());
        const CloudTableOrder order = closedWith();
        // The token sent with the acceptance has to be the one the opened order carries, or the
        // service and the till would know it by different tokens.
        QCOMPARE(order.detail.token_number, OptText(token));
        const QString fresh = KeyConst::retriveString(SettingKey::OrderToken);
        // The order gets a new local number, which is also the stored order token; the service's
        // CL-9601 must not be reused for it.
        QVERIFY(!fresh.isEmpty() && fresh != QLatin1String("CL-9601"));
        QCOMPARE(order.detail.order_no, OptText(fresh));
        {
            std::lock_guard lock(seen);
            QVERIFY2(usedAtArrival.contains(fresh), qPrintable(usedAtArrival)); // used up before it left
        }
        // The response part keeps what the service sent, its own number and the missing token,
        // beside the fresh values in detail.
        QCOMPARE(order.response.order_no, OptText(QStringLiteral("CL-9601")));
        QVERIFY(!JsonText::filled(order.response.token));
        // Kitchen printing is switched on, yet the printer gets nothing from a take-over.
        QCOMPARE(kitchen.accepted(), 0);
    }

    void aSecondTapWhileReadingAsksOnce()
    {
        serveCards(Json::array({cloudCard(9602, "5", 5)}));
        const Json order = {{"order_detail", Json::array({serverLine(1, "Soup", "3", "1")})}};
        // The delay keeps the first reading unanswered while the second tap comes in. The card has
        // no pendingCount, so the order opens without a dialog in between.
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json(order).after(300));
        openScreen();
        tapCard(0);
        tapCard(0);
        QTRY_VERIFY(screenClosed());
        QCOMPARE(w->bo.requests("dizurezi_get_order_by_orderid").size(), std::size_t(1));
    }

    void aRefusedTakeOverOpensNothing()
    {
        serveCards(Json::array({cloudCard(9601, nullptr, 2, 1)}));
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json(guestOrder()));
        // A refusal must leave the cashier on the table screen: the order isn't opened with
        // numbers the service did not accept.
        w->bo.setReply("accept_pelmo_dinein_order", Reply::json({{"success", 0}, {"message", "Taken elsewhere"}}));
        openScreen();
        tapCard(0);
        QTRY_COMPARE(w->bo.requests("accept_pelmo_dinein_order").size(), std::size_t(1));
        settle();
        QVERIFY(!screenClosed());
        QVERIFY(screen());
    }

    void startRepliesOpenTheirOrder_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("replyToken");
        // replyToken tells where the order's token must come from: the reply's "T9" for an
        // existing order (success 2), or the token sent with the request for a new one (success
        // 1).
        QTest::newRow("existing order") << 2 << "9700" << true << true;
        QTest::newRow("new order") << 1 << "9700" << true << false;
        // An order id of "0" opens nothing, even though success says 1.
        QTest::newRow("order id 0") << 1 << "0" << false << false;
        QTest::newRow("order id empty") << 2 << "" << false << false;
    }
    void startRepliesOpenTheirOrder()
    {
        QFETCH(int, success);
        QFETCH(QString, orderId);
        QFETCH(bool, opens);
        QFETCH(bool, replyToken);
        serveCards(Json::array());
        w->bo.setReply("get_inactive_tables",
            Reply::json(Json::array({{{"id", 4}, {"name", "T4"}, {"status", "inactive"}, {"pin", "5676"}}})));
        w->bo.setReply("start_new_order",
            Reply::json(
                {{"success", success}, {"orderid", orderId.toStdString()}, {"orderno", "CL-77"}, {"token", "T9"}}));
        w->bo.setReply("dizurezi_get_order_by_orderid", Reply::json({{"order_detail", Json::array()}}));
        openScreen();
        QTRY_VERIFY(screen()->bodyButton("newOrder"));
        tapThroughWindow(screen()->bodyButton("newOrder"));
        QTRY_VERIFY(cloudPickerList());
        QListWidget *list = cloudPickerList();
        // The picker shows the table's pin as part of its row text.
        QVERIFY(list->item(0)->text().contains(QStringLiteral("5676")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(w->bo.requests("start_new_order").size(), std::size_t(1));
        const auto start = w->bo.requests("start_new_order")[0];
        QCOMPARE(start.qfield("table_id"), QStringLiteral("4"));
        // Without a usable order id the screen stays, no order token is stored and the order's
        // lines aren't asked for.
        if (!opens) {
            settle();
            QVERIFY(!screenClosed());
            QVERIFY(KeyConst::retriveString(SettingKey::OrderToken).isEmpty());
            QVERIFY(w->bo.requests("dizurezi_get_order_by_orderid").empty());
            return;
        }
        QTRY_VERIFY(screenClosed());
        const CloudTableOrder order = closedWith();
        QCOMPARE(order.detail.id, OptText(orderId));
        QCOMPARE(order.detail.token_number, OptText(replyToken ? QStringLiteral("T9") : start.qfield("token")));
        QCOMPARE(order.detail.tblnm, OptText(QStringLiteral("T4")));
        // The order number from the reply is stored as the order token, for a new order and an
        // existing one alike.
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), QStringLiteral("CL-77"));
        QVERIFY(order.itemList.isEmpty());
    }

    // A start whose answer was lost may have started the table: the screen says so, reads the
    // running tables again, and the next start carries a new number. Each number is used up in
    // the file before its request arrives, so a kill at that moment gives it out no more either.
    void aLostStartReplyNeverGivesItsNumberAgain()
    {
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("6"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("bistro1"));
        KeyConst::saveString(SettingKey::WaiterId, QStringLiteral("61"));
        // Each reading of the running tables draws one card more, so a tap can wait for its drawing.
        const auto serveRunning = [this](int count) {
            Json running = Json::array();
            // A count of 2, for instance, gives orders 9601 and 9602 on tables 1 and 2.
            for (int i = 1; i <= count; ++i)
                running.push_back(cloudCard(9600 + i, "5", i));
            serveCards(running);
        };
        serveRunning(1);
        w->bo.setReply("get_inactive_tables", Reply::json(Json::array({{{"id", 4}, {"name", "T4"}}})));
        const QString file = DbFileProbe::path();
        std::mutex seen;
        QStringList usedAtArrival;
        // Notes the used numbers as stored when the request arrives, then drops the connection, so
        // the screen can't know whether the table was started.
        w->bo.setHandler("start_new_order", [&](const FakeBackOffice::Request &) {
            const QString used = DbFileProbe::setting(file, QStringLiteral("used_order_numbers"));
            std::lock_guard lock(seen);
            usedAtArrival << used;
            return Reply::closedUnanswered();
        });
        openScreen();
        QTRY_COMPARE(screen()->cards().size(), 1);
        for (std::size_t start = 1; start <= 2; ++start) {
            // The longer list is served before the tap, so the reading that follows the lost
            // answer already finds it. In the first round that is 2 requests and 2 cards, in the
            // second 3 of each.
            serveRunning(int(start) + 1);
            startOnFirstFreeTable();
            QTRY_COMPARE(w->bo.requests("get_active_tables").size(), start + 1); // read again
            QTRY_COMPARE(screen()->cards().size(), qsizetype(start + 1));
            // One such message is added per lost start, so the count equals the round.
            QCOMPARE(w->hook.messages.count(tr_("table_start_unsure")), int(start));
        }
        // The general error text must not appear as well, since the outcome is unknown and not
        // simply failed.
        QVERIFY(!w->hook.messages.contains(tr_("api_catch_error_msg")));
        QVERIFY(!screenClosed());
        const auto starts = w->bo.requests("start_new_order");
        QCOMPARE(starts.size(), std::size_t(2));
        // Both the order number and the token must differ between the two starts, as the first
        // pair may be in use on the service.
        QVERIFY(starts[0].qfield("order_no") != starts[1].qfield("order_no"));
        QVERIFY(starts[0].qfield("token") != starts[1].qfield("token"));
        std::lock_guard lock(seen);
        QCOMPARE(usedAtArrival.size(), 2);
        // Each snapshot is checked against its own request: the number sent must already be in the
        // list saved at that moment.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(usedAtArrival[i].contains(starts[i].qfield("order_no")), qPrintable(usedAtArrival[i]));
    }

    void aTableActiveElsewhereIsNamed()
    {
        serveCards(Json::array());
        w->bo.setReply("get_inactive_tables", Reply::json(Json::array({{{"id", 4}, {"name", "T4"}}})));
        // The code comes as text here, where other replies use a number. A 3 means the table is
        // already active, and the message puts the table's name in front.
        w->bo.setReply("start_new_order", Reply::json({{"success", "3"}}));
        openScreen();
        QTRY_VERIFY(screen()->bodyButton("newOrder"));
        tapThroughWindow(screen()->bodyButton("newOrder"));
        QTRY_VERIFY(cloudPickerList());
        QListWidget *list = cloudPickerList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_VERIFY(w->hook.messages.contains(QStringLiteral("T4 ") + tr_("already_active")));
        QVERIFY(!screenClosed());
    }

    void fiveCardsAtTwoPerRowGiveThreeRows()
    {
        KeyConst::saveString(SettingKey::TblRow, QStringLiteral("2"));
        Json cards = Json::array();
        for (int i = 1; i <= 5; ++i)
            cards.push_back(cloudCard(9600 + i, "5", i));
        serveCards(cards);
        openScreen();
        QTRY_COMPARE(screen()->cards().size(), 5);
        // Two per row makes 2 + 2 + 1, so the last card still gets a row of its own.
        QCOMPARE(screen()->rowCount(), 3);
        // A picture is saved only if this environment variable names a folder; ordinary runs write
        // nothing.
        const QString shots = qEnvironmentVariable("TAVIKORN_SHOTS");
        if (!shots.isEmpty())
            w->window.grab().save(shots + QStringLiteral("/TableScreen.png"));
    }

    void aMovedCardShowsItsNewTable_data()
    {
        QTest::addColumn<int>("success");
        // For this request 0 is the success code and 1 the refusal, the reverse of the accept
        // calls above.
        QTest::newRow("moved") << 0;
        QTest::newRow("refused") << 1;
    }
    void aMovedCardShowsItsNewTable()
    {
        QFETCH(int, success);
        serveCards(Json::array({cloudCard(9602, "5", 5)}));
        w->bo.setReply("get_inactive_tables", Reply::json(Json::array({{{"id", 8}, {"name", "T8"}}})));
        w->bo.setReply("dizurezi_change_table", Reply::json({{"success", success}, {"message", "Not free"}}));
        openScreen();
        QTRY_COMPARE(screen()->cards().size(), 1);
        tapThroughWindow(card(0)->cell("btn_change_table"));
        QTRY_VERIFY(topDialogPart<ChangeTblDialog>());
        auto *dialog = topDialogPart<ChangeTblDialog>();
        dialog->chooseTable();
        QTRY_VERIFY(cloudPickerList());
        QListWidget *list = cloudPickerList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // The choice has to have reached the dialog before changeClick(), which sends it as the
        // new table.
        QTRY_VERIFY(dialog->chosen());
        dialog->changeClick();
        QTRY_COMPARE(w->bo.requests("dizurezi_change_table").size(), std::size_t(1));
        const auto move = w->bo.requests("dizurezi_change_table")[0];
        QCOMPARE(move.qfield("orderid"), QStringLiteral("9602"));
        QCOMPARE(move.qfield("newtableid"), QStringLiteral("8"));
        QCOMPARE(move.qfield("oldtableid"), QStringLiteral("5"));
        // A refused move shows the service's own message, and the test has no new table name to
        // check.
        if (success != 0) {
            QTRY_VERIFY(w->hook.messages.contains(QStringLiteral("Not free")));
            return;
        }
        // The card takes the new name from the chosen table at once; the request count below shows
        // that no second reading was needed for it.
        QTRY_COMPARE(screen()->state().runningTables->first().tableName, QStringLiteral("T8"));
        QCOMPARE(w->bo.requests("get_active_tables").size(), std::size_t(1));
        // The reload follows a little later on the fake clock. The fake service still lists T5, so
        // the name going back proves that the reading replaces the local change.
        w->env.clock->advance(100);
        QTRY_COMPARE(w->bo.requests("get_active_tables").size(), std::size_t(2));
        QCOMPARE(screen()->state().runningTables->first().tableName, QStringLiteral("T5")); // as the service says
    }

    void noMasterDataOffersDemoData_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<int>("syncsAfter");
        QTest::addColumn<bool>("message");
        // A sync follows both when the data was made and when it was there already, but the second
        // case also shows a message. Any other code, here 5, does neither.
        QTest::newRow("made") << 1 << 1 << false;
        QTest::newRow("already there") << 0 << 1 << true;
        QTest::newRow("other") << 5 << 0 << false;
    }
    void noMasterDataOffersDemoData()
    {
        QFETCH(int, success);
        QFETCH(int, syncsAfter);
        QFETCH(bool, message);
        // Starts again without the pay type and table from init(), since the demo offer appears
        // only when master data is missing.
        makeWorld();
        w->bo.setReply("test_add_demo_data", Reply::json({{"success", success}}));
        openScreen();
        QTRY_VERIFY(screen()->bodyButton("addDemoData"));
        QVERIFY(screen()->bodyButton("logout"));
        QVERIFY(!screen()->bodyButton("newOrder"));
        // The running tables aren't asked for while there is no master data.
        QVERIFY(w->bo.requests("get_active_tables").empty());
        tapThroughWindow(screen()->bodyButton("addDemoData"));
        QTRY_COMPARE(w->bo.requests("test_add_demo_data").size(), std::size_t(1));
        // The answer is taken a while after the request is seen.
        QTRY_COMPARE(syncs, syncsAfter);
        QTRY_COMPARE(w->hook.messages.contains(tr_("data_avaliable")), message);
        tapThroughWindow(screen()->bodyButton("logout"));
        QCOMPARE(logouts, 1);
    }

    void withoutLocalTablesTheyAreDownloadedFirst()
    {
        makeWorld();
        // With a pay type but no tables the screen downloads the tables instead of offering demo
        // data.
        storePayType("1", "Cash");
        w->bo.setReply("get_alltables",
            Reply::json(Json::array({{{"id", 4}, {"name", "T4"}, {"status", "inactive"}},
                {{"id", 5}, {"name", "T5"}, {"status", "active"}}})));
        serveCards(Json::array({cloudCard(9602, "5", 5)}));
        openScreen();
        QTRY_COMPARE(screen()->cards().size(), 1);
        // Both downloaded tables are stored, whether active or inactive; the single card comes
        // from the running-tables reply.
        QCOMPARE(DBTable::getDataCounts(), 2);
        QCOMPARE(w->bo.requests("get_alltables").size(), std::size_t(1));
    }

    void tableDownloadAnswers_data()
    {
        QTest::addColumn<int>("reply"); // 0: an empty list
        QTest::newRow("no network") << 101;
        QTest::newRow("no tables") << 0;
    }
    void tableDownloadAnswers()
    {
        QFETCH(int, reply);
        makeWorld();
        storePayType("1", "Cash");
        // A reply of 0 stands for an empty list; any other value is sent as the success code of an
        // object.
        w->bo.setReply("get_alltables", reply ? Reply::json({{"success", reply}}) : Reply::json(Json::array()));
        openScreen();
        QTRY_COMPARE(w->bo.requests("get_alltables").size(), std::size_t(1));
        // The answer is taken a while after the request is seen.
        if (reply == 101)
            QTRY_VERIFY(w->hook.messages.contains(tr_("api_no_net_msg")));
        else
            QTRY_VERIFY(screen()->bodyButton("addNewTable"));
        settle();
        // Neither answer leaves any local tables, so the running ones are not asked for.
        QVERIFY(w->bo.requests("get_active_tables").empty());
        QCOMPARE(w->hook.messages.contains(tr_("api_no_net_msg")), reply == 101);
        QCOMPARE(screen()->bodyButton("addNewTable") != nullptr, reply == 0);
        if (reply == 0) {
            tapThroughWindow(screen()->bodyButton("addNewTable"));
            QTRY_VERIFY(topDialogPart<TableFormScreen>());
            // The button must open the form for a new table, not for editing an existing one.
            QVERIFY(topDialogPart<TableFormScreen>()->state().isNew());
        }
    }

    // The bar's add icon opens the item master's form for a new table; its close reloads nothing.
    void addIconOpensTheTableForm()
    {
        makeWorld();
        storePayType("1", "Cash");
        w->bo.setReply("get_alltables", Reply::json(Json::array()));
        w->bo.setReply("get_all_section", Reply::json(Json::array({{{"id", 1}, {"name", "Ground Floor"}}})));
        openScreen();
        QTRY_COMPARE(w->bo.requests("get_alltables").size(), std::size_t(1));
        settle();
        tapThroughWindow(screen()->action("add"));
        QTRY_VERIFY(topDialogPart<TableFormScreen>());
        TableFormScreen *form = topDialogPart<TableFormScreen>();
        // The form fetches its sections only after this delay on the fake clock; without the step
        // the section name would not appear.
        w->env.clock->advance(TableFormState::FETCH_DELAY_MS);
        QTRY_COMPARE(form->state().chosenName(), u"Ground Floor"_qs);
        // A tap in the outer corner of the dialog, beside the form, closes it without saving.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialog());
        settle();
        QCOMPARE(w->bo.requests("get_alltables").size(), std::size_t(1));
        QVERIFY(w->bo.requests("get_active_tables").empty());
    }

    void reloadsEveryFiveMinutesUntilClosed()
    {
        serveCards(Json::array({cloudCard(9602, "5", 5)}));
        openScreen();
        QTRY_COMPARE(w->bo.requests("get_active_tables").size(), std::size_t(1));
        // The reload is armed once the first answer is in, which a loaded machine takes a while to
        // read: the clock moves from then.
        QTRY_VERIFY(screen()->state().refreshing());
        // One second short of the interval nothing may be sent; the last 1000 ms then bring
        // exactly one more request.
        w->env.clock->advance(TableScreenState::refreshMs - 1000);
        settle();
        QCOMPARE(w->bo.requests("get_active_tables").size(), std::size_t(1));
        w->env.clock->advance(1000);
        QTRY_COMPARE(w->bo.requests("get_active_tables").size(), std::size_t(2));
        tapThroughWindow(screen()->action("quick"));
        QTRY_VERIFY(screenClosed());
        // Leaving through this action returns an order without an id, which tells the caller that
        // no table was opened.
        QVERIFY(!closedWith().detail.id);
        // Two full intervals pass after closing, so a timer left running would show up as a third
        // request.
        w->env.clock->advance(2 * TableScreenState::refreshMs);
        settle();
        QCOMPARE(w->bo.requests("get_active_tables").size(), std::size_t(2));
    }
};

TAVIKORN_TEST_MAIN(TestCloudTableScreen)
#include "tst_cloudtablescreen.moc"
