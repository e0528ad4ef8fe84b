#include "AppWiringFixture.h"
#include "KitchenFixtures.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "checkout/DeliveryPaymentDialog.h"
#include "checkout/OrderSuccessDialog.h"
#include "checkout/PaymentDialog.h"
#include "checkout/PaymentDialogState.h"
#include "checkout/ShowOrderDialog.h"
#include "checkout/dinein/DineInPaymentDialog.h"
#include "checkout/splitbill/SplitBillScreen.h"
#include "checkout/splitbill/SplitItemDialog.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "dinein/TableScreenState.h"
#include "kitchen/JoinServerDialog.h"
#include "kitchen/KitchenBoardPage.h"
#include "kitchen/KitchenService.h"
#include "kitchen/MultiKitchenScreen.h"
#include "lan/LanLog.h"
#include "online/DeliveryOrderHelper.h"
#include "orderentry/PlaceOrder.h"
#include "orders/DBOrder.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/SnackbarHost.h"

#include <QLineEdit>

// The roads that cross areas, driven through the terminal as the program wires it: no hook, port
// or dialog is set by the test. Each road reads what the cashier, the kitchen or a handheld sees.
class TestAppWiring : public QObject
{
    Q_OBJECT

    using F = AppWiringFixture;

    static inline const QString Biryani = QStringLiteral("101");

    // An own delivery of two Mutton Biryani, out with its rider, to be paid at the door.
    static inline const char *kDeliveryOrder = R"({"order_details": [{"orderdetailid": 70090, "cusineid": "4",
        "dishid": 101, "dishname": "Mutton Biryani", "quantity": "2", "priceperdish": "250.00", "price": "500.00",
        "status": "0", "preflag": "false"}], "order_id": 9300, "order_no": "CAFE-9300", "token": "6",
        "order_type": "delivery", "platform_type": "android", "order_time": "2026-12-17 12:00:00", "status": "5",
        "status_text": "Dispatched", "payment_status": "unpaid", "pay_mode": "1", "grand_total": "500.00",
        "amount": "500.00", "driver_id": "8", "cust_name": "Meera Joshi", "cust_phone": "9820000008"})";

    // The service's copy of a running bistro order: two Mutton Biryani, sent to the kitchen.
    static inline const char *kServiceOrder = R"({"order_id": 9601, "order_detail": [{"orderdetailid": 70041,
        "cusineid": "4", "cusinenm": "Rice", "dishid": 101, "dishname": "Mutton Biryani", "quantity": "2",
        "priceperdish": "250.00", "price": "500.00", "status": "1", "preflag": "false", "discount": "0",
        "comment": "", "offer_id": "", "weight": "", "unit_id": "", "unit_name": "", "sold_by": "each",
        "display_name": "", "pref": "", "offers": "", "discount_amount": "0", "pre": [], "taxes_data": [],
        "combo_flag": "false", "price_per_dish_without_tax": "250.00", "price_without_tax": "500.00",
        "hsn_no": ""}], "discount": "", "offer_id": "", "offer_name": "", "bill_amt_discount": "0",
        "service_charge": "0", "order_timestamp": "1797341400000", "tip": ""})";

    // The table lists a handheld was pushed after `from`: the table ids of each "getActiveTable".
    static QList<QStringList> activeTablePushes(const LanPeer &peer, qsizetype from)
    {
        QList<QStringList> out;
        for (const QString &m : LanDeviceFixture::since(peer, from)) {
            const std::optional<Json> reply = JsonText::parse(m);
            if (!reply || JsonText::get(*reply, "key") != u"getActiveTableResult")
                continue;
            QStringList ids;
            const std::optional<Json> list = JsonText::parse(JsonText::get(*reply, "msg"));
            if (list && list->is_array())
                for (const Json &t : *list)
                    ids << JsonText::get(t, "table_id");
            out << ids;
        }
        return out;
    }

    // The bill of the open table order paid through its pay button.
    static DineInPaymentDialog *openPayment()
    {
        ShowOrderDialog *bill = nullptr;
        [&] { QTRY_VERIFY((bill = topDialogPart<ShowOrderDialog>())); }();
        if (!bill)
            return nullptr;
        F::tapNamed(bill, "billPay");
        DineInPaymentDialog *pay = nullptr;
        [&] { QTRY_VERIFY((pay = topDialogPart<DineInPaymentDialog>())); }();
        return pay;
    }

    // From the bill of the open table order to the success page: the bill's pay button, the cash
    // mode and the first amount on the payment page, continue.
    static OrderSuccessDialog *payTableInCash()
    {
        DineInPaymentDialog *pay = openPayment();
        if (!pay)
            return nullptr;
        // The first mode may come chosen; a tap on a chosen chip would take it back.
        if (!pay->state().isCashMode())
            F::tapNamed(pay, "dineInMode_1");
        [&] { QTRY_VERIFY(pay->state().isCashMode()); }();
        // The exact amount, as the keypad types it.
        pay->state().tendered.setText(JsonText::number(pay->state().payable));
        settle();
        F::tapNamed(pay, "dineInContinue");
        OrderSuccessDialog *success = nullptr;
        [&] { QTRY_VERIFY((success = topDialogPart<OrderSuccessDialog>())); }();
        return success;
    }

    // The bill of the open table order once it has drawn its figures, paid through its pay button.
    static DineInPaymentDialog *openDrawnPayment(F &w)
    {
        ShowOrderDialog *bill = nullptr;
        [&] { QTRY_VERIFY((bill = topDialogPart<ShowOrderDialog>())); }();
        if (!bill)
            return nullptr;
        w.env.clock->advance(ShowOrderDialogState::START_DELAY_MS);
        F::tapNamed(bill, "billPay");
        DineInPaymentDialog *pay = nullptr;
        [&] { QTRY_VERIFY((pay = topDialogPart<DineInPaymentDialog>())); }();
        return pay;
    }
    // The payment page paid in cash with the amount it asks; continue.
    static void payInCash(DineInPaymentDialog *pay)
    {
        QVERIFY(pay);
        if (!pay->state().isCashMode())
            F::tapNamed(pay, "dineInMode_1");
        QTRY_VERIFY(pay->state().isCashMode());
        pay->state().tendered.setText(JsonText::number(pay->state().payable));
        settle();
        F::tapNamed(pay, "dineInContinue");
    }

    // The snackbar messages showing or waiting, over any window or dialog.
    static QStringList snackbarTexts()
    {
        QStringList out;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *host = qobject_cast<SnackbarHost *>(widget))
                out << host->currentText() << host->waiting();
        return out;
    }

    static void closeSuccess(OrderSuccessDialog *success)
    {
        F::tapNamed(success, "newOrder");
        QTRY_VERIFY(!topDialogPart<OrderSuccessDialog>());
    }

    // From the payment page to the split-by-items page, the first line in part 1 and the second in
    // part 2, done: the dialog that pays the parts.
    static SplitItemDialog *firstTwoLinesApart(F &w, DineInPaymentDialog *pay)
    {
        if (!pay)
            return nullptr;
        F::tapNamed(pay, "dineInMode_-5");
        F::tapNamed(pay, "dineInContinue");
        SplitBillScreen *split = nullptr;
        [&] { QTRY_VERIFY((split = qobject_cast<SplitBillScreen *>(w.nav().currentPage()))); }();
        if (!split)
            return nullptr;
        F::tap(split->lineBox(0));
        F::tap(split->addButton());
        F::tap(split->lineBox(1));
        F::tap(split->doneButton());
        SplitItemDialog *parts = nullptr;
        [&] { QTRY_VERIFY((parts = topDialogPart<SplitItemDialog>()) && parts->chargeButtons().size() == 2); }();
        return parts;
    }

    // One unit of a dish of category 4 as a captain's handheld adds it to a table order, answered.
    static void handheldAdds(LanPeer &handheld, const QString &orderId, const char *dish, const char *name,
        const char *price, const char *at)
    {
        const Json line {{"dish_id", dish}, {"dish_name", name}, {"price", price}, {"priceperdish", price},
            {"price_wt", price}, {"tot_tax", "0"}, {"soldby", "each"}, {"qty", "1"}, {"pre_nm", ""}, {"pre_id", "0"},
            {"tax_amt", "0"}, {"pref_flag", "false"}, {"cuisine_id", "4"}, {"oi_time", at}};
        const qsizetype before = handheld.messages().filter("updateOrderResult").size();
        handheld.send(JsonText::dump(
            Json {{"key", "updateOrder"}, {"oid", JsonText::toStd(orderId)}, {"msg", Json::array({line}).dump()}}));
        QTRY_COMPARE(handheld.messages().filter("updateOrderResult").size(), before + 1);
    }

private slots:
    void init()
    {
        AppConst::dishorederlist.clear();
        AppConst::selidlist.clear();
    }

    // A take-away of a dish whose stock is tracked: the success page opens, the device stock
    // drops by the quantity and the order waits in the outbox.
    void counterSaleOfAStockDish()
    {
        F w;
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        QVERIFY(w.start());
        AppConst::dishorederlist.append(F::line(Biryani, "Mutton Biryani", "2", "250", false));
        AppConst::selidlist.append(Biryani.toInt());
        w.order().cal();
        QVERIFY(w.order().later.checkOutClick);
        w.order().later.checkOutClick();
        PaymentDialog *pay = nullptr;
        QTRY_VERIFY((pay = topDialogPart<PaymentDialog>()));
        w.env.clock->advance(PaymentDialogState::START_DELAY_MS);
        settle();
        if (!pay->paymentChips()->chip("Cash")->property("selected").toBool())
            F::tap(pay->paymentChips()->chip("Cash"));
        F::tap(pay->amountChips()->chips().first());
        F::tap(pay->mainButton());
        OrderSuccessDialog *success = nullptr;
        QTRY_VERIFY((success = topDialogPart<OrderSuccessDialog>()));
        QCOMPARE(success->state().orderAction(), QStringLiteral("takeaway"));
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("8"));
        QCOMPARE(DBOrder::getCount(), 1);
        const std::optional<LocalOrderPojo> outbox = DBOrder::getLastOrder("3");
        QVERIFY(outbox);
        QVERIFY(outbox->orderdata.contains("Mutton Biryani"));
        closeSuccess(success);
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    // A table order kept on the terminal, paid in cash: the success page of a table order, the
    // stock of what was eaten lowered, and the captain's handheld told the table is free.
    void tablePaidAtTheCafe()
    {
        F w({{"auto_captain", "true"}});
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        const QString orderId = F::storeTableOrder("12", {F::line(Biryani, "Mutton Biryani", "3", "250", true)});
        QVERIFY(!orderId.isEmpty());
        QVERIFY(w.start());
        LanPeer handheld;
        QVERIFY(w.joinHandheld(handheld));
        QTRY_VERIFY(!activeTablePushes(handheld, 0).isEmpty());
        QVERIFY(activeTablePushes(handheld, 0).last().contains("12"));
        const qsizetype before = handheld.messages().size();

        QVERIFY(w.payNowAtTable(orderId));
        OrderSuccessDialog *success = payTableInCash();
        QVERIFY(success);
        QCOMPARE(success->state().orderAction(), QStringLiteral("dinein"));
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("7"));
        // The running tables went out at the join: the fresh list follows a gap after them.
        w.env.clock->advance(WaiterService::LIST_GAP_MS);
        QTRY_VERIFY(!activeTablePushes(handheld, before).isEmpty());
        QVERIFY(!activeTablePushes(handheld, before).last().contains("12"));
        closeSuccess(success);
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("3"));
        QCOMPARE(TableOrderFixtures::column("12", "table_status", DBTable::TABLE), DBTable::STATUS_INACTIVE);
    }

    // A table order split by its lines into two parts, each paid in cash: the last part finishes
    // the order, so the success page opens and the handheld is told the table is free.
    void lastPartOfASplitBill()
    {
        F w({{"auto_captain", "true"}});
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        F::storeStockDish("102", "Raita", "40", "10");
        const QString orderId = F::storeTableOrder("12",
            {F::line(Biryani, "Mutton Biryani", "1", "250", true), F::line("102", "Raita", "2", "40", true)});
        QVERIFY(!orderId.isEmpty());
        QVERIFY(w.start());
        LanPeer handheld;
        QVERIFY(w.joinHandheld(handheld));
        QTRY_VERIFY(!activeTablePushes(handheld, 0).isEmpty());
        const qsizetype before = handheld.messages().size();

        QVERIFY(w.payNowAtTable(orderId));
        DineInPaymentDialog *pay = openPayment();
        QVERIFY(pay);
        F::tapNamed(pay, "dineInMode_-5");
        F::tapNamed(pay, "dineInContinue");
        SplitBillScreen *split = nullptr;
        QTRY_VERIFY((split = qobject_cast<SplitBillScreen *>(w.nav().currentPage())));
        F::tap(split->lineBox(0));
        F::tap(split->addButton());
        F::tap(split->lineBox(1));
        F::tap(split->doneButton());
        SplitItemDialog *parts = nullptr;
        QTRY_VERIFY((parts = topDialogPart<SplitItemDialog>()));
        QTRY_COMPARE(parts->chargeButtons().size(), 2);
        F::tap(parts->chargeButtons().at(0));
        QTRY_COMPARE(parts->chargeButtons().size(), 1);
        F::tap(parts->chargeButtons().at(0));

        OrderSuccessDialog *success = nullptr;
        QTRY_VERIFY((success = topDialogPart<OrderSuccessDialog>()));
        QCOMPARE(success->state().orderAction(), QStringLiteral("dinein"));
        QCOMPARE(success->state().orderRecord().orderNo, OptText("A-1"));
        QCOMPARE(F::stockOf("102"), QStringLiteral("8"));
        // The running tables went out at the join: the fresh list follows a gap after them.
        w.env.clock->advance(WaiterService::LIST_GAP_MS);
        QTRY_VERIFY(!activeTablePushes(handheld, before).isEmpty());
        QVERIFY(!activeTablePushes(handheld, before).last().contains("12"));
        closeSuccess(success);
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("3"));
    }

    // The bistro keeps its tables on the service: the order is read from there, paid in cash and
    // finished there, and the terminal's success page lowers the stock of what was served.
    void heldOnServicePaidAtTheBistro()
    {
        F w({{"dinein_view", "true"}});
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        w.bo.setReply("dizurezi_get_order_by_orderid", F::Reply::json(FakeBackOffice::Json::parse(kServiceOrder)));
        w.bo.setReply("dizurezi_update_discount", F::Reply::json({{"success", 1}}));
        w.bo.setReply("dizurezi_finish_order", F::Reply::json({{"success", 0}, {"message", "Order finished"}}));
        QVERIFY(w.start());

        ActiveTablePojo running;
        running.orderId = QStringLiteral("9601");
        running.orderNo = QStringLiteral("B-17");
        running.token = QStringLiteral("4");
        running.tableId = 2;
        running.tableName = QStringLiteral("T2");
        running.startTime = QStringLiteral("2026-12-17 12:10:00");
        const std::optional<TableScreenState::Fetched> fetched
            = runTask(TableScreenState::fetchOrderDetail(running, nullptr));
        QVERIFY(fetched);
        w.order().openDinein();
        QTRY_COMPARE(w.nav().currentRouteName(), QStringLiteral("DineInOnline"));
        QVERIFY(w.nav().pop(QVariant::fromValue(TableScreenState::result(*fetched))));
        QTRY_COMPARE(AppConst::dishorederlist.size(), 1);
        QVERIFY(w.order().later.finishClick);
        w.order().later.finishClick();

        OrderSuccessDialog *success = payTableInCash();
        QVERIFY(success);
        QCOMPARE(success->state().orderAction(), QStringLiteral("dinein"));
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("8"));
        const auto finish = w.bo.last("dizurezi_finish_order");
        QVERIFY(finish);
        const std::optional<Json> body = JsonText::parse(QString::fromStdString(finish->body));
        QVERIFY(body);
        QCOMPARE(JsonText::get(*body, "orderid"), QStringLiteral("9601"));
        closeSuccess(success);
    }

    // The outlet's own delivery, out with its rider and not paid: "delivered" asks for the
    // payment at the door, the service takes the completion and the stock goes down.
    void deliveredAndPaidAtTheDoor()
    {
        F w;
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        w.bo.setReply("delivery_update_status", F::Reply::json({{"success", 1}, {"message", "Status updated"}}));
        QVERIFY(w.start());
        QString why;
        const std::optional<Order_DetailPojo> order
            = Order_DetailPojo::fromJson(*JsonText::parse(QString::fromLatin1(kDeliveryOrder)), &why);
        QVERIFY2(order, qPrintable(why));

        // As the order detail makes it, over the order screen.
        DeliveryOrderHelper::Host host;
        host.context = w.root->findChild<PlaceOrder *>();
        host.provider = &w.scope.placeOrderProvider();
        host.server = &w.scope.waiterService();
        DeliveryOrderHelper helper(DeliveryOrderHelper::DETAIL, *order, std::move(host));
        auto tap = helper.btnClick(QStringLiteral("delivered"));
        DeliveryPaymentDialog *pay = nullptr;
        QTRY_VERIFY((pay = topDialogPart<DeliveryPaymentDialog>()));
        if (!pay->modeChips()->chip("Cash")->property("selected").toBool())
            F::tap(pay->modeChips()->chip("Cash"));
        F::tap(pay->amountChips()->chips().first());
        F::tap(pay->doneButton());
        runTask(std::move(tap));
        const auto posted = w.bo.last("delivery_update_status");
        QVERIFY(posted);
        QCOMPARE(posted->field("status"), std::string("3"));
        QCOMPARE(helper.order().payment_status, OptText("paid"));
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("8"));
    }

    // A second terminal signed in with the kitchen code KDS001 as a remote kitchen display joins
    // the counter's order server from its join form. A handheld's new order reaches it with the
    // alert, which plays the chime on the real player (or skips it where no sound can play); the
    // display shows the order and stays joined.
    void remoteKitchenDisplayHearsAHandheldsOrder()
    {
        F w({{"iswaiter", "false"}, {"device_code", "KDS001"}, {"role", "3"}, {"waiterid", "9"},
            {"username", "kitchen1"}, {"selview", "k_multi"}});
        w.bo.setReply("get_cuisine_by_restaurant", F::Reply::json(FakeBackOffice::Json::array()));
        w.bo.setReply("check_device_code", F::Reply::json({{"user_exist", "yes"}}));
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        TableOrderFixtures::addTable("12");
        // The counter terminal's order server; the display joins on the port its installation names.
        WaiterService counter(quint16(0));
        counter.initState(true);
        QTRY_VERIFY(counter.running());
        w.env.writeInstallation({"backoffice/base_url=" + w.bo.baseUrl(), "lan/port=" + QString::number(counter.port())});
        Platform::setSound(std::make_unique<DesktopSoundPlayer>());
        LogCapture log;

        // As the kitchen choice after the device code's sign-in opens it.
        w.root = std::make_unique<MyApp>(w.scope);
        w.root->resize(1280, 800);
        w.root->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.root.get()));
        QTRY_VERIFY(qobject_cast<SplashScreen *>(w.nav().currentPage()));
        w.nav().pushNamedAndRemoveAll(QStringLiteral("MultipleKDS"));
        MultiKitchenScreen *screen = nullptr;
        QTRY_VERIFY((screen = qobject_cast<MultiKitchenScreen *>(w.nav().currentPage())));
        JoinServerDialog *form = nullptr;
        QTRY_VERIFY((form = screen->joinForm()) && form->isVisible());
        QLineEdit *address = form->addressField()->lineEdit();
        F::tap(address);
        QTest::keyClicks(address, QStringLiteral("127.0.0.1"));
        // On a loaded machine the screen's loading dialog can still stand over the form, and a tap
        // then goes nowhere (as a cashier's would): tap once it has closed.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 30000);
        F::tap(form->joinButton());
        KitchenService &display = w.scope.kitchenService();
        // A loaded machine may take a while to run the connect: wait on it, not on a fixed turn count.
        QTRY_VERIFY_WITH_TIMEOUT(display.connected(), 30000);
        w.env.clock->advance(KitchenService::SEND_DELAY_MS); // the join goes out
        QVERIFY(LanDeviceFixture::pastJoinQuiet([&] { return display.lastSent().contains("connection"); }));
        QTRY_COMPARE(counter.devices().size(), qsizetype(1));

        LanPeer handheld;
        QVERIFY(handheld.connectTo(counter.port()));
        QVERIFY(LanDeviceFixture::accept(handheld, QStringLiteral("Captain 1"), {}));
        const Json start {{"rest_id", "15"}, {"rest_uniq_id", "u15"}, {"table_id", "12"}, {"token_number", "7"},
            {"order_no", "H-7"}, {"userid", "3"}, {"noppl", "2"}, {"usernm", "Asha"}};
        handheld.send(JsonText::dump(Json {{"key", "startNewOrder"}, {"msg", start.dump()}}));
        QTRY_VERIFY(!handheld.messages().filter("startNewOrderResult").isEmpty());
        const Json started = JsonText::parse(handheld.messages().filter("startNewOrderResult").first()).value();
        const QString orderId = JsonText::get(JsonText::parse(JsonText::get(started, "msg")).value(), "order_id");
        const Json line {{"dish_id", "101"}, {"dish_name", "Mutton Biryani"}, {"price", "250"}, {"priceperdish", "250"},
            {"price_wt", "250"}, {"tot_tax", "0"}, {"soldby", "each"}, {"qty", "1"}, {"pre_nm", ""}, {"pre_id", "0"},
            {"tax_amt", "0"}, {"pref_flag", "false"}, {"cuisine_id", "4"}, {"oi_time", "1797341400001"}};
        handheld.send(JsonText::dump(
            Json {{"key", "updateOrder"}, {"oid", JsonText::toStd(orderId)}, {"msg", Json::array({line}).dump()}}));
        QTRY_VERIFY(!handheld.messages().filter("updateOrderResult").isEmpty());

        // The alert follows the order's reply; the lists come a second apart after it.
        w.env.clock->advance(WaiterService::KITCHEN_DELAY_MS + WaiterService::KITCHEN_WAIT_MS);
        QTRY_VERIFY(log.captured().contains(
            LanLog::line(QStringLiteral("----------Client Receive----------"), LanProtocol::KitchenAlert)));
        QVERIFY(log.captured().filter(QStringLiteral("sound skipped")).size() <= 1);
        for (int i = 0; i < 3; ++i)
            w.env.clock->advance(WaiterService::LIST_GAP_MS);
        QTRY_COMPARE(display.orderList().size(), size_t(1));
        QCOMPARE(JsonText::get(display.orderList().at(0), "order_id"), orderId);
        QVERIFY(display.joined());
        QVERIFY(display.connected());
        QCOMPARE(w.nav().currentPage(), screen);
        QTRY_VERIFY(screen->page()->isVisible());
    }

    // Cafe T3, split by items: the part paid first lowers the stock of its own lines as it is
    // paid; the last part lowers what is left, and nothing is lowered twice.
    void everyPartOfASplitBillLowersItsStock()
    {
        F w;
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "260", "4");
        F::storeStockDish("102", "Tiramisu", "180", "2");
        const QString orderId = F::storeTableOrder(
            "3", {F::line(Biryani, "Mutton Biryani", "1", "260", true), F::line("102", "Tiramisu", "1", "180", true)});
        QVERIFY(!orderId.isEmpty());
        QVERIFY(w.start());

        QVERIFY(w.payNowAtTable(orderId));
        SplitItemDialog *parts = firstTwoLinesApart(w, openPayment());
        QVERIFY(parts);
        F::tap(parts->chargeButtons().at(0));
        QTRY_COMPARE(parts->chargeButtons().size(), 1);
        QTRY_COMPARE(F::stockOf(Biryani), QStringLiteral("3"));
        QCOMPARE(F::stockOf("102"), QStringLiteral("2"));
        F::tap(parts->chargeButtons().at(0));

        OrderSuccessDialog *success = nullptr;
        QTRY_VERIFY((success = topDialogPart<OrderSuccessDialog>()));
        QCOMPARE(F::stockOf("102"), QStringLiteral("1"));
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("3"));
        closeSuccess(success);
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("3"));
    }

    // Cafe T1: Mutton Biryani x2 placed and cancelled, x1 placed, the table paid in cash: only the
    // line sold lowers the stock.
    void cancelledLineOfAPaidTableLowersNoStock()
    {
        F w;
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "3");
        const QString orderId = F::storeTableOrder("1", {});
        QVERIFY(!orderId.isEmpty());
        const qint64 cancelled
            = DBOfflineOrderDetail::addOrderDetail(F::line(Biryani, "Mutton Biryani", "2", "250", true), orderId);
        QVERIFY(cancelled > 0);
        QVERIFY(
            DBOfflineOrderDetail::updateItemStatus(DBOfflineOrderDetail::STATUS_CANCELLED, QString::number(cancelled)));
        QVERIFY(
            DBOfflineOrderDetail::addOrderDetail(F::line(Biryani, "Mutton Biryani", "1", "250", true), orderId) > 0);
        QVERIFY(w.start());

        QVERIFY(w.payNowAtTable(orderId));
        OrderSuccessDialog *success = payTableInCash();
        QVERIFY(success);
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("2"));
        closeSuccess(success);
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("2"));
    }

    // Table T7: the bill is drawn and its payment page open when a captain's handheld adds a Garden
    // Salad (210.00). The payment settles nothing and the cashier is told; the open cart holds the
    // salad, and the table paid again is paid for every line it holds.
    void handheldLineWhileTheBillIsOpen()
    {
        F w({{"auto_captain", "true"}});
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        F::storeStockDish("103", "Garden Salad", "210", "10");
        const QString orderId = F::storeTableOrder("7",
            {F::line(Biryani, "Mutton Biryani", "1", "250", true),
                F::line(Biryani, "Mutton Biryani", "1", "250", true)});
        QVERIFY(!orderId.isEmpty());
        QVERIFY(w.start());
        LanPeer handheld;
        QVERIFY(w.joinHandheld(handheld));

        QVERIFY(w.payNowAtTable(orderId));
        DineInPaymentDialog *pay = openDrawnPayment(w);
        QVERIFY(pay);
        QCOMPARE(pay->state().payable, 500.0);
        handheldAdds(handheld, orderId, "103", "Garden Salad", "210", "1797341400009");

        payInCash(pay);
        QTRY_VERIFY(!topDialogPart<DineInPaymentDialog>());
        QVERIFY(!topDialogPart<OrderSuccessDialog>());
        QTRY_VERIFY(snackbarTexts().contains(tr_("table_order_reloaded")));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("1"));
        QCOMPARE(TableOrderFixtures::column("7", "table_status", DBTable::TABLE), DBTable::STATUS_ACTIVE);
        QCOMPARE(AppConst::dishorederlist.size(), 3);
        QCOMPARE(w.order().grandTotal, 710.0);
        w.env.clock->advance(SnackbarHost::kDisplayMs); // the message goes

        QVERIFY(w.order().later.finishClick);
        w.order().later.finishClick();
        pay = openDrawnPayment(w);
        QVERIFY(pay);
        QCOMPARE(pay->state().payable, 710.0);
        payInCash(pay);
        OrderSuccessDialog *success = nullptr;
        QTRY_VERIFY((success = topDialogPart<OrderSuccessDialog>()));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("3"));
        QCOMPARE(TableOrderFixtures::column(orderId, "grand_total"), QStringLiteral("710.00"));
        closeSuccess(success);
    }

    // Table T3 split by items into two parts; a captain's handheld adds a Garden Salad once the
    // parts are drawn. Neither part is paid, the cashier is told, and the open cart holds the salad
    // beside the two lines.
    void handheldLineWhileTheSplitBillIsOpen()
    {
        F w({{"auto_captain", "true"}});
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "250", "10");
        F::storeStockDish("102", "Raita", "40", "10");
        F::storeStockDish("103", "Garden Salad", "210", "10");
        const QString orderId = F::storeTableOrder(
            "3", {F::line(Biryani, "Mutton Biryani", "1", "250", true), F::line("102", "Raita", "1", "40", true)});
        QVERIFY(!orderId.isEmpty());
        QVERIFY(w.start());
        LanPeer handheld;
        QVERIFY(w.joinHandheld(handheld));

        QVERIFY(w.payNowAtTable(orderId));
        SplitItemDialog *parts = firstTwoLinesApart(w, openDrawnPayment(w));
        QVERIFY(parts);
        handheldAdds(handheld, orderId, "103", "Garden Salad", "210", "1797341400009");

        F::tap(parts->chargeButtons().at(0));
        QTRY_VERIFY(!topDialogPart<SplitItemDialog>());
        QTRY_VERIFY(snackbarTexts().contains(tr_("table_order_reloaded")));
        QVERIFY(!topDialogPart<OrderSuccessDialog>());
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 1);
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("1"));
        QCOMPARE(F::stockOf(Biryani), QStringLiteral("10"));
        QTRY_COMPARE(AppConst::dishorederlist.size(), 3);
    }

    // A captain's handheld orders Paneer Tikka at T3 and Hara Bhara Kebab at T4, then merges T3 into
    // T4: the kitchen shows both dishes once, on T4's card. T4 paid at the counter leaves no card.
    void mergedTablePaidLeavesNoKitchenCard()
    {
        F w({{"auto_captain", "true"}});
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish("104", "Paneer Tikka", "240", "10");
        F::storeStockDish("105", "Hara Bhara Kebab", "180", "10");
        const QString three = F::storeTableOrder("3", {}), four = F::storeTableOrder("4", {});
        QVERIFY(!three.isEmpty() && !four.isEmpty());
        QVERIFY(w.start());
        LanPeer handheld;
        QVERIFY(w.joinHandheld(handheld));
        handheldAdds(handheld, three, "104", "Paneer Tikka", "240", "1797341400011");
        handheldAdds(handheld, four, "105", "Hara Bhara Kebab", "180", "1797341400012");
        QTRY_COMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), (QStringList {three, four}));

        const Json main {{"table_id", "4"}, {"order_id", JsonText::toStd(four)}};
        handheld.send(LanPeer::request("addmergeTbl", {{"sel_tbl", "3"}, {"main_tbl", main.dump()}}));
        QTRY_COMPARE(TableOrderFixtures::column("3", "merge_tbl_id", DBTable::TABLE), QStringLiteral("4"));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {four});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T4"});
        QStringList dishes = KitchenFixtures::kitchenColumn("dnm");
        dishes.sort();
        QCOMPARE(dishes, (QStringList {"Hara Bhara Kebab", "Paneer Tikka"}));

        QVERIFY(w.payNowAtTable(four));
        DineInPaymentDialog *pay = openDrawnPayment(w);
        QVERIFY(pay);
        QCOMPARE(pay->state().payable, 420.0);
        payInCash(pay);
        OrderSuccessDialog *success = nullptr;
        QTRY_VERIFY((success = topDialogPart<OrderSuccessDialog>()));
        QCOMPARE(TableOrderFixtures::column(four, "order_status"), QStringLiteral("3"));
        QTRY_COMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {});
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList {});
        closeSuccess(success);
    }

    // Cafe T3 split by items: Mutton Biryani 290.00 (CGST and SGST 2.5 % each in the price, 13.81 in
    // all) paid as a part of its own. The part's row and the record uploaded from it are in the
    // counter's money: the halves 6.91 and 6.90 add up to the tax, no bill discount is "0.00".
    void splitPartOfATaxedDishIsInTheCountersMoney()
    {
        F w;
        TableOrderFixtures::storePayType("1", "Cash");
        F::storeStockDish(Biryani, "Mutton Biryani", "290", "4");
        F::storeStockDish("102", "Tiramisu", "180", "2");
        DishOrderPojo biryani = F::line(Biryani, "Mutton Biryani", "1", "290", true);
        biryani.price_without_tax = biryani.priceper_without_tax = QStringLiteral("276.19");
        biryani.tax_amt = QStringLiteral("13.81");
        biryani.tot_tax = QStringLiteral("5");
        biryani.taxlist = TableOrderFixtures::taxHalves(QStringLiteral("2.5"), QStringLiteral("6.905"));
        const QString orderId = F::storeTableOrder("3", {biryani, F::line("102", "Tiramisu", "1", "180", true)});
        QVERIFY(!orderId.isEmpty());
        QVERIFY(w.start());

        QVERIFY(w.payNowAtTable(orderId));
        SplitItemDialog *parts = firstTwoLinesApart(w, openDrawnPayment(w));
        QVERIFY(parts);
        F::tap(parts->chargeButtons().at(0));
        QTRY_COMPARE(parts->chargeButtons().size(), 1);

        const QString part
            = CatalogSql::scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(DBOfflineOrder::TABLE)).toString();
        QVERIFY(part != orderId);
        QCOMPARE(TableOrderFixtures::column(part, "grand_total"), QStringLiteral("290.00"));
        const std::optional<SendOrderPojo> record = DBOfflineOrder::getSendData(part, true);
        QVERIFY(record);
        const Json upload = record->toJson();
        QStringList halves;
        for (const Json &row : upload.at("taxes"))
            halves << JsonText::get(row, "tax_name") + u' ' + JsonText::get(row, "tax_value");
        QCOMPARE(halves, (QStringList {"CGST 6.91", "SGST 6.90"}));
        QCOMPARE(JsonText::get(upload, "total_amt"), QStringLiteral("276.19"));
        QCOMPARE(JsonText::get(upload, "bill_amt_discount"), QStringLiteral("0.00"));
    }
};

TAVIKORN_TEST_MAIN(TestAppWiring)
#include "tst_appwiring.moc"
