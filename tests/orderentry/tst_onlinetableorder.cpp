/*
 * Checks how a table order held by the service is opened, changed and sent again, against a fake
 * back office and recorded prints. The cart lives in the shared lists of AppConst, which the tests
 * edit directly. A press then builds the update from what differs from the loaded order and posts
 * it; the answer decides whether the KOT is printed and the cart cleared, the cart is kept for
 * another press, or the order is closed. The fixture holds the order and the records that the
 * checks read afterwards.
 */
#include "OnlineTableFixture.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "dinein/TableScreen.h"

// A table order held on the service posts its new and changed lines as an update of the server
// order, and prints their KOT once the service took them.
class TestOnlineTableOrder : public QObject
{
    Q_OBJECT
    std::unique_ptr<OnlineTableFixture> f;

    // Runs one place-order click through the fixture's drive(). True does not mean the service
    // took the order: refusedKeepsCart() gets true for refused sends as well, so the outcome is
    // read from the posts, prints and cart.
    bool press(bool wtKOT = false)
    {
        return f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr, wtKOT));
    }
    // A missing key reads as "-", which keeps it apart from a key that is present but empty:
    // unit_name is expected as an empty text, order_detail_id as "-".
    static QString text(const Json &line, const char *key) { return JsonText::get(line, key, QStringLiteral("-")); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row starts
    // with a fixture of its own.
    void init() { f = std::make_unique<OnlineTableFixture>(); }
    void cleanup() { f.reset(); }

    // The line totals in the request cover the whole quantity, while the punched line stores them
    // for one unit: changedLine() reads 35.00 and 29.00 from the same line, and at quantity 2 they
    // become 70.00 and 58.00 here.
    void newLine_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unit price") << "price_per_dish" << "30";
        QTest::newRow("unit price without tax") << "price_per_dish_without_tax" << "25";
        QTest::newRow("price times quantity") << "price" << "70.00";
        QTest::newRow("price without tax times quantity") << "price_without_tax" << "58.00";
        QTest::newRow("discount") << "discount" << "4.00";
        QTest::newRow("unit id") << "unit_id" << "0";
        QTest::newRow("unit name") << "unit_name" << "";
        QTest::newRow("weight") << "weight" << "0";
        QTest::newRow("modifier ids") << "preferencesid" << "11,12";
        QTest::newRow("offer id") << "offer_id" << "44";
        QTest::newRow("comment") << "dish_comment" << "hot";
        QTest::newRow("no detail id") << "order_detail_id" << "-";
        QTest::newRow("category") << "cuisineid" << "5";
    }
    void newLine()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const Json j = OnlineTableOrder::newLine(OnlineTableFixture::punched()).toJson();
        QCOMPARE(text(j, key.toLatin1().constData()), expected);
    }
    // The first option is stored with amount 2, as changedLine() shows, and goes out as 4.00 at
    // its quantity of 2.
    void newLineModifiersAndTaxes()
    {
        const Json j = OnlineTableOrder::newLine(OnlineTableFixture::punched()).toJson();
        // Each option's amounts times its own quantity.
        QCOMPARE(text(j["preferences_data"][0], "amount"), u"4.00"_qs);
        QCOMPARE(text(j["preferences_data"][0], "amount_wt"), u"3.00"_qs);
        QCOMPARE(text(j["preferences_data"][1], "amount"), u"1.00"_qs);
        QCOMPARE(text(j["taxes_data"][0], "tax_id"), u"1"_qs);
        QCOMPARE(text(j["taxes_data"][0], "tax_per"), u"5"_qs);
        QCOMPARE(text(j["taxes_data"][0], "tax_value"), u"1.40"_qs);
    }
    // The same punched line, now marked as already sent. Its amounts go out unmultiplied, 35.00
    // where newLine() gives 70.00, and order_detail_id names the stored line it changes.
    void changedLine()
    {
        DishOrderPojo line = OnlineTableFixture::punched();
        line.isnew = false;
        line.orderdetailid = QStringLiteral("502");
        const Json j = OnlineTableOrder::changedLine(line).toJson();
        // The stored line totals and options go as they are.
        QCOMPARE(text(j, "price"), u"35.00"_qs);
        QCOMPARE(text(j, "price_without_tax"), u"29.00"_qs);
        QCOMPARE(text(j["preferences_data"][0], "amount"), u"2"_qs);
        QCOMPARE(text(j, "order_detail_id"), u"502"_qs);
    }

    // Each row sets up a cart and gives the sizes of the lists made from it. The loaded quantity
    // is 2, so a loaded line at 2 is left out and one at 3 counts as changed. The KOT takes the
    // new and changed lines together: in "new and changed", 1 + 1 gives 2.
    void requestLists_data()
    {
        QTest::addColumn<QString>("loadedQty");
        QTest::addColumn<bool>("punch");
        QTest::addColumn<QString>("offerQty"); // a loaded offer line at this quantity; "" none
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("changed"); // -1: no "updateOrder" key
        QTest::addColumn<int>("kot");
        QTest::newRow("a new line only") << "2" << true << "" << 1 << -1 << 1;
        QTest::newRow("a changed line only") << "3" << false << "" << 0 << 1 << 1;
        QTest::newRow("quantity set back") << "2" << false << "" << 0 << -1 << 0;
        QTest::newRow("new and changed") << "3" << true << "" << 1 << 1 << 2;
        QTest::newRow("loaded offer line changed") << "2" << false << "3" << 0 << 1 << 1;
        QTest::newRow("loaded offer line as loaded") << "2" << false << "2" << 0 << -1 << 0;
    }
    void requestLists()
    {
        QFETCH(QString, loadedQty);
        QFETCH(bool, punch);
        QFETCH(QString, offerQty);
        QFETCH(int, added);
        QFETCH(int, changed);
        QFETCH(int, kot);
        AppConst::dishorederlist[0].qty = loadedQty;
        if (punch)
            TableSendFixture::punch(OnlineTableFixture::punched());
        if (!offerQty.isEmpty()) {
            // An offer line is kept in OfferHelper, outside the cart list, yet it has to be
            // compared with the loaded order too: at quantity 3 it lands in updateOrder, at 2 it
            // does not.
            DishOrderPojo free = OnlineTableFixture::loaded(offerQty);
            free.orderdetailid = QStringLiteral("503");
            OfferHelper::offerItemList << free;
            OfferHelper::offerIds << QStringLiteral("8_3");
        }
        const OnlineTableOrder::Request r = OnlineTableOrder::buildRequest(*f->order);
        const Json body = r.order.toDineinJson();
        QCOMPARE(text(body, "orderid"), u"9001"_qs);
        QCOMPARE(text(body, "restaurant_id"), u"15"_qs);
        QCOMPARE(int(body["order"].size()), added);
        // With nothing changed the key is left out rather than sent as an empty list, so -1 tells
        // absence from a size of 0.
        QCOMPARE(body.contains("updateOrder") ? int(body["updateOrder"].size()) : -1, changed);
        QCOMPARE(int(r.kotLines.size()), kot);
    }

    void sendTaken()
    {
        TableSendFixture::punch(OnlineTableFixture::punched());
        f->w->bo.setReply("dizurezi_update_order", FakeBackOffice::Reply::json({{"status", 200}}));
        QVERIFY(press());
        QCOMPARE(f->posts(), 1);
        QVERIFY(f->w->hook.messages.contains(tr_("order_place_success")));
        QCOMPARE(f->prints.size(), 1);
        QCOMPARE(f->prints[0].catIds, u"5"_qs);
        // Cleared once the KOT went.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(f->order->action, PlaceOrderState::TAKEAWAY);
        QVERIFY(!f->order->onlineDetail);
    }

    // Until the order is cleared, 1 s after the KOT, the cart still holds the sent lines.
    void secondTapWhileSendingPostsOnce()
    {
        TableSendFixture::punch(OnlineTableFixture::punched());
        f->w->bo.setReply("dizurezi_update_order", FakeBackOffice::Reply::json({{"status", 200}}));
        // The first send is held as a task and not driven yet, so the second press comes while it
        // is unfinished. Both work on the same cart, and only one post and one print may result.
        auto first = TableOrderSend::placeOrderClick(f->order.get(), nullptr);
        QVERIFY(press());
        QVERIFY(f->drive(std::move(first)));
        QCOMPARE(f->posts(), 1);
        QCOMPARE(f->prints.size(), 1);
    }

    // Only a yes to the question gives a second copy; the reprint setting by itself leaves it at
    // one. Sending without KOT overrides both settings.
    void kotCopies_data()
    {
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("wtKOT");
        QTest::addColumn<int>("copies");
        QTest::newRow("plain") << false << false << false << false << 1;
        QTest::newRow("reprint gives no second copy") << true << false << false << false << 1;
        QTest::newRow("alert answered yes") << false << true << true << false << 2;
        QTest::newRow("alert answered no") << true << true << false << false << 1;
        QTest::newRow("without KOT prints none, nor asks") << true << true << true << true << 0;
    }
    void kotCopies()
    {
        QFETCH(bool, reprint);
        QFETCH(bool, alert);
        QFETCH(bool, yes);
        QFETCH(bool, wtKOT);
        QFETCH(int, copies);
        KeyConst::saveVal(SettingKey::ReprintKot, reprint);
        KeyConst::saveVal(SettingKey::KotAlert, alert);
        f->confirmYes = yes;
        // A quantity other than the loaded 2 gives the update a changed line; without one there
        // would be nothing to send or print.
        AppConst::dishorederlist[0].qty = QStringLiteral("3");
        f->w->bo.setReply("dizurezi_update_order", FakeBackOffice::Reply::json({{"status", 200}}));
        QVERIFY(press(wtKOT));
        QCOMPARE(f->prints.size(), copies);
        QCOMPARE(f->asked.contains(u"confirm:"_qs + tr_("other_kitchen_receipt")), alert && !wtKOT);
    }

    // The service said no: the cart stays for another press, which posts the same update.
    void refusedKeepsCart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no network") << "offline";
        QTest::newRow("status not 200") << "400";
        QTest::newRow("status 200 as text") << "text";
        QTest::newRow("no status") << "none";
    }
    // Only the number 200 counts as taken. The queued reply serves the first press and the
    // standing reply set later serves the second, so the same cart is sent again and then
    // accepted.
    void refusedKeepsCart()
    {
        QFETCH(QString, kind);
        TableSendFixture::punch(OnlineTableFixture::punched());
        AppConst::dishorederlist[0].qty = QStringLiteral("3");
        FakeBackOffice &bo = f->w->bo;
        if (kind == u"offline")
            f->w->env.reachability->connected = false;
        else if (kind == u"400")
            bo.enqueue("dizurezi_update_order", FakeBackOffice::Reply::json({{"status", 400}}));
        else if (kind == u"text")
            bo.enqueue("dizurezi_update_order", FakeBackOffice::Reply::json({{"status", "200"}}));
        else
            bo.enqueue("dizurezi_update_order", FakeBackOffice::Reply::json({{"message", "busy"}}));
        QVERIFY(press());
        QVERIFY(f->prints.isEmpty());
        // The loaded line, now at quantity 3, and the punched one. Both must survive, since the
        // next update is built from them.
        QCOMPARE(AppConst::dishorederlist.size(), 2);
        QCOMPARE(f->order->action, PlaceOrderState::DINEIN);
        QVERIFY(f->order->onlineDetail);
        const std::optional<Json> first = f->lastPost();

        f->w->env.reachability->connected = true;
        bo.setReply("dizurezi_update_order", FakeBackOffice::Reply::json({{"status", 200}}));
        QVERIFY(press());
        QCOMPARE(f->posts(), kind == u"offline" ? 1 : 2);
        // Empty in the offline row, where the first press posted nothing. Elsewhere the retry must
        // have the same body, which shows that the refusal neither dropped a line nor marked one
        // as sent.
        if (first)
            QCOMPARE(*f->lastPost(), *first);
        QCOMPARE(f->prints.size(), 1);
        QCOMPARE(f->prints[0].lines, 2);
    }

    // The service stored the update and the answer was lost: a second press must not add the new
    // lines again.
    void dropAfterStoringNeverDoubles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("closed before answering") << "unanswered";
        QTest::newRow("dropped mid-answer") << "dropped";
        QTest::newRow("unreadable answer") << "html";
    }
    // The fake service counts the new lines before it spoils the answer, so the client cannot know
    // whether they were stored. Keeping the cart, as after a plain refusal, would let the second
    // press post the line again and raise storedLines to 2; the order is closed instead.
    void dropAfterStoringNeverDoubles()
    {
        QFETCH(QString, kind);
        int storedLines = 0;
        f->w->bo.setHandler("dizurezi_update_order", [&storedLines, kind](const FakeBackOffice::Request &req) {
            if (req.json && req.json->contains("order"))
                storedLines += int((*req.json)["order"].size());
            if (kind == u"unanswered")
                return FakeBackOffice::Reply::closedUnanswered();
            if (kind == u"dropped")
                return FakeBackOffice::Reply::dropped();
            return FakeBackOffice::Reply::raw("<html>gateway</html>", "text/html", 200);
        });
        TableSendFixture::punch(OnlineTableFixture::punched());
        QVERIFY(press());
        QCOMPARE(storedLines, 1);
        QVERIFY(f->prints.isEmpty());
        QVERIFY(f->w->hook.messages.contains(tr_("table_update_unsure")));
        // The order is closed, so the table is opened again from what the service holds.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(!f->order->onlineDetail);
        // The cart is empty by now, so this press ends without a post and both counts stay at 1.
        QVERIFY(press());
        QCOMPARE(storedLines, 1);
        QCOMPARE(f->posts(), 1);
    }

    // Opening waits on the table page and takes the picked order as that page's result. The cart,
    // action and details are emptied first, so what the checks find in them comes from the pick.
    void openLoadsTheCloudOrder()
    {
        CloudTableOrder picked;
        picked.detail = OnlineTableFixture::header();
        picked.itemList = {OnlineTableFixture::loaded(QStringLiteral("2"))};
        picked.idList = {3};
        picked.response.order_id = QStringLiteral("9001");
        PlaceOrderState::newCartLists();
        f->order->action = PlaceOrderState::TAKEAWAY;
        f->order->detail.reset();
        f->order->onlineDetail.reset();

        f->homePage();
        auto run = OnlineTableOrder::openDinein(f->order.get());
        // The running task pushes the page, so its arrival is waited for; a pop before that would
        // hit the home page.
        QTRY_VERIFY(qobject_cast<TableScreen *>(f->w->nav.currentPage()));
        QVERIFY(f->w->nav.pop(QVariant::fromValue(picked)));
        QTRY_COMPARE(f->order->action, PlaceOrderState::DINEIN);
        QCOMPARE(f->order->detail->tableLabel(), u"T4"_qs);
        QCOMPARE(f->order->onlineDetail->order_id, u"9001"_qs);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::selidlist, QList<int> {3});
        QCOMPARE(f->order->orderNo, u"A-9"_qs);
        QCOMPARE(f->order->token, u"9"_qs);
        QCOMPARE(f->titles.last(), u"T4"_qs);
        QCOMPARE(f->order->totalItems, 1);
    }
    // Popped without a value, the page gives nothing to load, and the current table order must
    // stay as it was. No change can be waited for, so settle() lets the task finish before the
    // checks.
    void openLeftWithoutPick()
    {
        f->homePage();
        auto run = OnlineTableOrder::openDinein(f->order.get());
        QTRY_VERIFY(qobject_cast<TableScreen *>(f->w->nav.currentPage()));
        QVERIFY(f->w->nav.pop());
        settle();
        QCOMPARE(f->order->action, PlaceOrderState::DINEIN);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QVERIFY(f->order->onlineDetail);
    }
};

TAVIKORN_TEST_MAIN(TestOnlineTableOrder)
#include "tst_onlinetableorder.moc"
