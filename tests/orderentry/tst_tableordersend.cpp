/*
 * Drives the send, hold and cancel coroutines of a table order through a fixture, then compares
 * what they leave in the cart, the stored order lines, the kitchen rows, the messages and the
 * print jobs. The cart is the global AppConst::dishorederlist, which the tests edit directly.
 * init() opens an order with two loaded teas before each test or data row, and the test then adds
 * its own dishes, settings or refusals. A call returns a task, and drive() has to finish it before
 * the results are compared.
 */
#include "TableSendFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "orderentry/TableLineCancel.h"

using namespace KitchenFixtures;
using namespace TableOrderFixtures;

// A table order of the terminal's own tables sends its new and changed lines to the kitchen.
class TestTableOrderSend : public QObject
{
    Q_OBJECT
    std::unique_ptr<TableSendFixture> f;
    // Row ids are held as text, the form in which the kitchen rows and column lookups take them.
    // init() sets both again for every data row.
    QString orderId;
    QString teaId;

    // The sitting's order with two loaded teas.
    void openSitting()
    {
        // Table id "0" together with a sitting marks an order without a table of its own;
        // tableLabel() then answers with the sitting.
        OfflineOrder o = tableOrder(QStringLiteral("0"));
        o.sitting = QStringLiteral("153-4");
        orderId = open(o);
        teaId = addLine(orderId);
        // The second tea's id is not kept. A test that needs it uses teaId + 1, which relies on
        // the two rows being added directly after one another.
        QVERIFY(!addLine(orderId).isEmpty());
        // Loading fills the cart from the stored lines, so both teas have to be stored first.
        f->load(orderId);
        QCOMPARE(AppConst::dishorederlist.size(), 2);
    }

private slots:
    void init()
    {
        // The fixture has to exist before openSitting(), which loads the cart through it.
        f = std::make_unique<TableSendFixture>();
        openSitting();
    }
    // Without this reset, the assignment in init() would build the next fixture while the previous
    // one was still alive, because make_unique runs before the old object is released.
    void cleanup() { f.reset(); }

    void tableLabel_data()
    {
        QTest::addColumn<QString>("tableId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("another sitting") << "0"
                                         << "153-4";
        // This order carries the sitting "153-4" as well, so the row also shows that a real table
        // wins over the sitting.
        QTest::newRow("a table") << "4"
                                 << "T4";
    }
    void tableLabel()
    {
        QFETCH(QString, tableId);
        QFETCH(QString, expected);
        addTable("4");
        OfflineOrder o = tableOrder(tableId);
        o.sitting = QStringLiteral("153-4");
        QCOMPARE(DBOfflineOrder::getOrderData(open(o)).tableLabel(), expected);
    }

    void nothingToSend_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::newRow("as loaded") << QStringList {};
        // The edits are applied in turn to the first tea. It was stored with quantity 1, so after
        // 2, 3 and 1 it equals its stored line again and must not count as changed.
        QTest::newRow("2 to 3 and back") << QStringList {"2", "3", "1"};
    }
    void nothingToSend()
    {
        QFETCH(QStringList, quantities);
        for (const QString &q : quantities)
            AppConst::dishorederlist[0].qty = q;
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr)));
        // The whole message list is compared, so a success message next to the hint would fail
        // too.
        QCOMPARE(f->w->hook.messages, QStringList {tr_("select_items")});
        QCOMPARE(f->storedLines(orderId), 2);
        QVERIFY(kitchenOrderColumn("id").isEmpty());
        QCOMPARE(AppConst::dishorederlist.size(), 2);
    }

    void sendMergesIntoTheKitchenOrder()
    {
        // The two teas reached the kitchen before and were served there.
        const QString kitchenRow = storeKitchenOrder(orderId, "A-1", {teaId, QString::number(teaId.toInt() + 1)});
        QVERIFY(DBMultiKitchenOrder::serverItem(kitchenRow));
        f->server.setRunning(true);
        // The stored quantity is 1, so this makes the first tea a changed line while the second
        // stays as loaded.
        AppConst::dishorederlist[0].qty = QStringLiteral("2");
        DishOrderPojo coffee = TableSendFixture::dish("2", "Coffee");
        // The changed name does not replace the dish name: the kitchen row is expected to read
        // "Coffee (Flat white)".
        coffee.changename = QStringLiteral("Flat white");
        coffee.prenm = QStringLiteral("Oat milk");
        coffee.dish_comment = QStringLiteral("hot");
        TableSendFixture::punch(coffee);
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr)));
        // A table order: merged into its kitchen order, the changed tea new again, no second alert.
        QCOMPARE(kitchenOrderColumn("id"), QStringList {kitchenRow});
        QCOMPARE(kitchenOrderColumn("status"), QStringList {"no"});
        QCOMPARE(kitchenColumn("dnm"), (QStringList {"Tea", "Tea", "Coffee (Flat white)"}));
        QCOMPARE(kitchenColumn("qty"), (QStringList {"2", "1", "1"}));
        // The rows stand in the order first tea, second tea, coffee. The changed tea falls back to
        // "0" like the new coffee, while the untouched tea keeps the "2" it has from being served.
        QCOMPARE(kitchenColumn("status"), (QStringList {"0", "2", "0"}));
        // The teas took detail ids 1 and 2, so the coffee's stored line gets 3, and the kitchen
        // row has to point to it.
        QCOMPARE(kitchenColumn("detail_id").last(), QString("3"));
        QCOMPARE(kitchenColumn("prenm").last(), QString("Oat milk"));
        QCOMPARE(kitchenColumn("dishcmt").last(), QString("hot"));
        QCOMPARE(f->server.told, QStringList {"refresh"});
        QCOMPARE(f->storedLines(orderId), 3);
        QCOMPARE(column(teaId, "qty", DBOfflineOrderDetail::TABLE), QString("2"));
        QCOMPARE(column(orderId, "service_charge"), QString(""));
        // Print jobs arrive while the event loop runs, so this comparison is retried until it
        // holds or times out.
        QTRY_COMPARE(f->kitchen.jobs().size(), 1);
        QVERIFY(f->w->hook.messages.contains(tr_("order_place_success")));
        QVERIFY(AppConst::dishorederlist.isEmpty());
        // A completed send empties the cart and leaves the order state at TAKEAWAY; the failed
        // send further down stays at DINEIN.
        QCOMPARE(f->order->action, PlaceOrderState::TAKEAWAY);
    }

    void printsFollowTheSettings_data()
    {
        QTest::addColumn<bool>("wtKOT");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("prints");
        // wtKOT overrules the other settings: reprint and a confirmed alert would otherwise add up
        // to three tickets, yet none is printed.
        QTest::newRow("without kot") << true << true << true << true << 0;
        QTest::newRow("once") << false << false << false << false << 1;
        QTest::newRow("reprint") << false << true << false << false << 2;
        QTest::newRow("reprint, alert no") << false << true << true << false << 2;
        // One ticket for the send, one for the reprint and one for the confirmed alert make 3.
        // With the answer no, as in the row above, it stays at 2.
        QTest::newRow("reprint, alert yes") << false << true << true << true << 3;
    }
    void printsFollowTheSettings()
    {
        QFETCH(bool, wtKOT);
        QFETCH(bool, reprint);
        QFETCH(bool, alert);
        QFETCH(bool, yes);
        QFETCH(int, prints);
        KeyConst::saveVal(SettingKey::ReprintKot, reprint);
        KeyConst::saveVal(SettingKey::KotAlert, alert);
        f->confirmYes = yes;
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr, wtKOT)));
        QCOMPARE(f->storedLines(orderId), 3);
        QCOMPARE(kitchenColumn("dish_id"), QStringList {"2"});
        QTRY_COMPARE(f->kitchen.jobs().size(), prints);
        // The question appears when tickets are printed and the alert is on, whatever the answer
        // will be. Without tickets it must not be asked at all.
        QCOMPARE(f->asked.contains("confirm:" + tr_("other_kitchen_receipt")), !wtKOT && alert);
    }

    void theListShowsOnlyAfterThePin_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("pinGiven");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("stored");
        const QString list = "list:" + QStringLiteral("153-4");
        // The coffee is a new line, and new lines alone ask for no pin; the send goes through and
        // stores 2 + 1 = 3 lines.
        QTest::newRow("no changed line: no pin, no list") << false << true << QStringList {} << 3;
        QTest::newRow("pin given") << true << true << QStringList {"pin", list} << 3;
        // A refused pin stops the send before the list is shown and before anything is written, so
        // the two teas remain the only stored lines.
        QTest::newRow("pin refused") << true << false << QStringList {"pin"} << 2;
    }
    void theListShowsOnlyAfterThePin()
    {
        QFETCH(bool, changed);
        QFETCH(bool, pinGiven);
        QFETCH(QStringList, asked);
        QFETCH(int, stored);
        // Both settings are on in every row, so the differences between the rows come from the
        // changed quantity and the pin answer alone.
        KeyConst::saveString(SettingKey::PinCancelItemDineinStatus, QStringLiteral("enable"));
        KeyConst::saveVal(SettingKey::ShowNewItems, true);
        f->pinGiven = pinGiven;
        if (changed)
            AppConst::dishorederlist[0].qty = QStringLiteral("3");
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr, true)));
        QCOMPARE(f->asked, asked);
        QCOMPARE(f->storedLines(orderId), stored);
    }

    void freeLineReferencesItsPaidLine_data()
    {
        QTest::addColumn<bool>("paidStoredBefore");
        QTest::newRow("paid line sent now") << false;
        QTest::newRow("paid line sent before") << true;
    }
    void freeLineReferencesItsPaidLine()
    {
        QFETCH(bool, paidStoredBefore);
        QString paidId;
        if (paidStoredBefore) {
            DishOrderPojo paid = TableSendFixture::dish("7", "Burger");
            paidId = QString::number(DBOfflineOrderDetail::addOrderDetail(paid, orderId));
            // Reloading brings the burger into the cart as an already stored line, with the id
            // that the free line must refer to.
            f->load(orderId);
            // Offer lines alone do not make a send.
            TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        } else {
            TableSendFixture::punch(TableSendFixture::dish("7", "Burger"));
            // The burger gets its id during the send. With the teas at 1 and 2, the next stored
            // line is 3.
            paidId = "3";
        }
        DishOrderPojo free = TableSendFixture::dish("8", "Fries");
        free.offer = bogoOffer("7");
        // The free line waits in the offer list, outside the cart, and is stored by the send. Its
        // reference can be filled in once the paid line has an id.
        OfferHelper::offerItemList << free;
        OfferHelper::offerIds << QStringLiteral("1");
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr, true)));
        const QList<QVariantMap> rows = CatalogSql::select(
            QStringLiteral("SELECT offer FROM %1 WHERE dish_id = '8'").arg(DBOfflineOrderDetail::TABLE));
        QCOMPARE(rows.size(), 1);
        const Json offer = JsonText::parse(rows.first().value("offer").toString()).value_or(Json());
        QCOMPARE(JsonText::get(offer, "referODId"), paidId);
    }

    void aFailedWriteKeepsTheCart()
    {
        AppConst::dishorederlist[0].qty = QStringLiteral("2");
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        TableSendFixture::punch(TableSendFixture::dish("9", "Cake"));
        // Refusing the cake alone lets the tea's update and the coffee's insert be accepted by the
        // database, so the checks below show that a partly written send is undone as a whole.
        refuse("INSERT", DBOfflineOrderDetail::TABLE, "NEW.dish_id = '9'");
        const QList<DishOrderPojo> before = AppConst::dishorederlist;
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr)));
        QCOMPARE(f->storedLines(orderId), 2);
        QCOMPARE(column(teaId, "qty", DBOfflineOrderDetail::TABLE), QString("1"));
        QCOMPARE(AppConst::dishorederlist.size(), before.size());
        // The coffee must not keep a detail id, since no stored row would belong to it.
        QVERIFY(!AppConst::dishorederlist.at(2).orderdetailid);
        QCOMPARE(AppConst::dishorederlist.at(0).qty, QStringLiteral("2"));
        QVERIFY(kitchenOrderColumn("id").isEmpty());
        QVERIFY(f->kitchen.jobs().isEmpty());
        QCOMPARE(f->w->hook.messages, QStringList {tr_("api_catch_error_msg")});
        QCOMPARE(f->order->action, PlaceOrderState::DINEIN);
    }

    void aSecondTapWhilePrintingSendsNothing()
    {
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        // A QCoro task starts running when it is called, so the first send is already under way
        // here, up to its first wait. It is kept undriven so that the second tap falls into that
        // wait.
        QCoro::Task<void> first = TableOrderSend::placeOrderClick(f->order.get(), nullptr);
        // The first send waits for its ticket; the lines are still in the cart, marked new.
        QCOMPARE(AppConst::dishorederlist.size(), 3);
        QVERIFY(f->drive(TableOrderSend::placeOrderClick(f->order.get(), nullptr)));
        // The task can be moved but not copied, hence the move into drive().
        QVERIFY(f->drive(std::move(first)));
        QCOMPARE(f->storedLines(orderId), 3);
        QCOMPARE(kitchenColumn("dish_id"), QStringList {"2"});
        QTRY_COMPARE(f->kitchen.jobs().size(), 1);
    }

    void holdMakesASittingOrder()
    {
        f->order->clearData();
        // Order number and token differ on purpose: the OrderToken setting must end up as "B-7",
        // the order number, and not as "9".
        f->order->orderNo = QStringLiteral("B-7");
        f->order->token = QStringLiteral("9");
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        TableSendFixture::punch(TableSendFixture::dish("9", "Cake"));
        QVERIFY(f->drive(TableOrderSend::holdOrder(f->order.get(), nullptr)));
        // The held order is a new row, so its id follows that of the sitting opened in init().
        const QString held = QString::number(orderId.toInt() + 1);
        const OfflineOrder o = DBOfflineOrder::getOrderData(held);
        QCOMPARE(o.table_id, std::optional<QString>("0"));
        QCOMPARE(o.order_no, std::optional<QString>("B-7"));
        // The sitting is generated during the hold, so its value cannot be fixed here. This check
        // also has to come before *o.sitting is read below.
        QVERIFY(JsonText::filled(o.sitting));
        QCOMPARE(f->storedLines(held), 2);
        QCOMPARE(kitchenOrderColumn("order_id"), QStringList {held});
        QCOMPARE(kitchenOrderColumn("table_nm"), QStringList {*o.sitting});
        QCOMPARE(kitchenColumn("dnm"), (QStringList {"Coffee", "Cake"}));
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), QString("B-7"));
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    void serverHeldCancelNeedsSuccessZero_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("0") << 0 << false << true;
        QTest::newRow("1") << 1 << false << false;
        QTest::newRow("101") << 101 << false << false;
        // The text "0" does not count as success; the reply must hold the number 0.
        QTest::newRow("text 0") << 0 << true << false;
    }
    void serverHeldCancelNeedsSuccessZero()
    {
        QFETCH(int, success);
        QFETCH(bool, asText);
        QFETCH(bool, cancelled);
        const Json reply = asText ? Json {{"success", std::to_string(success)}} : Json {{"success", success}};
        storeKitchenOrder(orderId, "A-1", {"54", "55"});
        f->order->dineinOnline = true;
        f->w->bo.setReply("dizurezi_cancel_dish", FakeBackOffice::Reply::json(reply));
        // The line takes the id of the second kitchen row, so a successful cancel removes 55 and
        // leaves 54. It must be set before the line is copied below.
        AppConst::dishorederlist[0].orderdetailid = QStringLiteral("55");
        // A copy and not a reference, because a successful cancel removes this very element from
        // the cart.
        const DishOrderPojo line = AppConst::dishorederlist.at(0);
        QVERIFY(f->drive(TableLineCancel::checkBogoItem(0, line, nullptr)));
        QCOMPARE(f->w->bo.requests("dizurezi_cancel_dish").size(), size_t(1));
        QCOMPARE(AppConst::dishorederlist.size(), cancelled ? 1 : 2);
        QCOMPARE(kitchenColumn("detail_id"), cancelled ? QStringList {"54"} : (QStringList {"54", "55"}));
    }

    void cancelTakesTheTiedFreeLines()
    {
        DishOrderPojo paid = TableSendFixture::dish("7", "Burger");
        const QString paidId = QString::number(DBOfflineOrderDetail::addOrderDetail(paid, orderId));
        DishOrderPojo free = TableSendFixture::dish("8", "Fries");
        // The free line is tied to this burger by the stored line's id, in addition to the dish id
        // "7".
        free.offer = bogoOffer("7", paidId);
        const QString freeId = QString::number(DBOfflineOrderDetail::addOrderDetail(free, orderId));
        storeKitchenOrder(orderId, "A-1", {teaId, paidId, freeId});
        f->load(orderId);
        QCOMPARE(AppConst::dishorederlist.size(), 4);
        KeyConst::saveVal(SettingKey::PrintItemWiseKot, false);
        // The loaded cart is tea, tea, burger, fries, so index 2 is the paid burger.
        const DishOrderPojo line = AppConst::dishorederlist.at(2);
        QVERIFY(f->drive(TableLineCancel::delDineInItem(2, line, nullptr)));
        QCOMPARE(f->asked, (QStringList {"delete", "confirm:" + tr_("alert_remove_offer")}));
        // Cancelled lines stay in the table with status "3", whereas their kitchen rows disappear.
        QCOMPARE(column(paidId, "status", DBOfflineOrderDetail::TABLE), QString("3"));
        QCOMPARE(column(freeId, "status", DBOfflineOrderDetail::TABLE), QString("3"));
        QCOMPARE(AppConst::dishorederlist.size(), 2);
        QCOMPARE(AppConst::selidlist.size(), 2);
        QCOMPARE(kitchenColumn("detail_id"), QStringList {teaId});
        // Two lines are cancelled, but with item-wise tickets off they share one print job.
        QTRY_COMPARE(f->kitchen.jobs().size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestTableOrderSend)
#include "tst_tableordersend.moc"
