/*
 * Checks how a server delivery order becomes cart lines and how the order screen moves between its
 * own order, a new delivery order and one being changed. The first tests call DeliveryOrderEdit
 * directly and look at the converted amounts. The others open the delivery list, answer it by a
 * button, a tap or a pop, and watch the order state once f->running or a field shows that the
 * answer was handled. The cart, the chosen ids and the kept order are static and so shared between
 * tests, which is why each test gets a new fixture and drops it at the end.
 */
#include "DeliveryEditFixture.h"
#include "FakeClock.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "online/DeliveryDetailScreen.h"

#include <QPushButton>
#include <QToolButton>

// The order screen starts delivery orders and loads a server delivery order into the cart to be
// changed.
class TestDeliveryOrderEdit : public QObject
{
    Q_OBJECT
    std::unique_ptr<DeliveryEditFixture> f;

    // The price is for the whole line, not for one piece: 300 for a quantity of 3 is 100 each.
    // Tests change single fields of this line to reach one rule at a time.
    static OrderDetailPojo serverLine()
    {
        OrderDetailPojo l;
        l.dishid = QStringLiteral("1");
        l.dishname = QStringLiteral("Pizza");
        l.quantity = QStringLiteral("3");
        l.price = QStringLiteral("300");
        l.orderdetailid = QStringLiteral("70");
        l.status = QStringLiteral("0");
        return l;
    }
    // The lookup result is used without a check, so dish 1 must be in the catalog. Call it only
    // after init() has built the fixture.
    static DishPojo catalogDish() { return *DBDishes::getDishData(QStringLiteral("1")); }

private slots:
    void init() { f = std::make_unique<DeliveryEditFixture>(); }
    // Destroyed here rather than when the next test replaces it, so the old and the new fixture
    // never exist at the same time.
    void cleanup() { f.reset(); }

    // "change" names what is altered on the server line and "field" the single value read from the
    // result. A "-" stands for a value that is not there.
    void cartLine_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // 300 / 3 = 100.0, the line's price brought down to one piece.
        QTest::newRow("unit price") << "" << "price" << "100.0";
        QTest::newRow("new line") << "" << "isnew" << "true";
        QTest::newRow("preflag default") << "" << "preflag" << "false";
        QTest::newRow("sold by default") << "" << "sold_by" << "each";
        QTest::newRow("no modifiers") << "" << "prefid" << "0";
        // This one is copied as the catalog writes it, hence "100", while the worked-out price
        // above reads "100.0".
        QTest::newRow("unit price from the dish") << "" << "priceperdish" << "100";
        QTest::newRow("category from the dish") << "" << "cusineid" << "4";
        // The two rates are added up: 2.5 + 2.5 = 5.0.
        QTest::newRow("taxes: rate") << "taxes" << "tot_tax" << "5.0";
        // The tax amounts are for the whole line: 5 + 5 = 10, over a quantity of 2, is 5.0 for one
        // piece.
        QTest::newRow("taxes: amount per unit") << "taxes" << "tax_amt" << "5.0";
        QTest::newRow("no taxes") << "" << "tax_amt" << "0";
        // When the server gives no price without tax, the unit price takes its place.
        QTest::newRow("without tax from the price") << "" << "p_wt" << "100.0";
        // 240 for 3 pieces and 80 for one piece agree on 80.0.
        QTest::newRow("without tax given") << "withoutTax" << "p_wt" << "80.0";
        // The quantity is written before a name only when it is above one, so "second" with a
        // quantity of 1 stands alone.
        QTest::newRow("modifier names") << "modifiers" << "prenm" << "2 X first,second";
        QTest::newRow("modifier ids") << "modifiers" << "prefid" << "1,2";
        QTest::newRow("options without amounts") << "options" << "prenm" << "Thin,Large";
        // 30 off a line of 300 is 10.00 per cent.
        QTest::newRow("line discount in per cent") << "discount" << "disc_per" << "10.00";
        // The same discount, but the offer on the line keeps the per cent from being filled in.
        QTest::newRow("no per cent with an offer") << "discountOffer" << "disc_per" << "-";
    }
    void cartLine()
    {
        QFETCH(QString, change);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        OrderDetailPojo line = serverLine();
        if (change == u"taxes") {
            line.quantity = QStringLiteral("2");
            line.taxes_data = QList<Tax> {Tax {QStringLiteral("1"), QStringLiteral("CGST"), QStringLiteral("2.5"),
                                              QStringLiteral("5")},
                Tax {QStringLiteral("2"), QStringLiteral("SGST"), QStringLiteral("2.5"), QStringLiteral("5")}};
        } else if (change == u"withoutTax") {
            line.price_without_tax = QStringLiteral("240");
            line.price_per_dish_without_tax = QStringLiteral("80");
        } else if (change == u"modifiers") {
            // The values are, in order, id, name, amount, amount without tax and quantity.
            line.preferences_json = QList<VarPojo> {
                VarPojo {QStringLiteral("1"), QStringLiteral("first"), QStringLiteral("10"), QStringLiteral("8"),
                    QStringLiteral("2")},
                VarPojo {QStringLiteral("2"), QStringLiteral("second"), QStringLiteral("3"), QStringLiteral("3"),
                    QStringLiteral("1")}};
        } else if (change == u"options") {
            Pre thin, large;
            thin.preid = QStringLiteral("5");
            thin.prenm = QStringLiteral("Thin");
            large.preid = QStringLiteral("6");
            large.prenm = QStringLiteral("Large");
            line.pre = QList<Pre> {thin, large};
        } else if (change == u"discount" || change == u"discountOffer") {
            line.discount = QStringLiteral("30");
            if (change == u"discountOffer")
                line.offers = QStringLiteral(R"({"id":"3"})");
        }
        // The conversion needs both sources: amounts and choices come from the server line, the
        // category and the dish price from the catalog.
        const DishOrderPojo c = DeliveryOrderEdit::cartLine(line, catalogDish());
        // The per cent has no key of its own.
        const QString value = field == u"disc_per"
            ? c.discper.value_or(QStringLiteral("-"))
            : JsonText::get(c.toJson(), field.toLatin1().constData(), QStringLiteral("-"), true);
        QCOMPARE(value, expected);
    }
    // Modifier amounts also arrive for the whole quantity: 10 / 2 = 5.0 and 8 / 2 = 4.0. The
    // quantity itself must stay 2, or the amounts would no longer add up to what the server sent.
    void modifierAmountsPerUnit()
    {
        OrderDetailPojo line = serverLine();
        line.preferences_json = QList<VarPojo> {VarPojo {QStringLiteral("1"), QStringLiteral("first"),
            QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("2")}};
        const DishOrderPojo c = DeliveryOrderEdit::cartLine(line, catalogDish());
        QCOMPARE(c.varPojoList->at(0).amount, u"5.0"_qs);
        QCOMPARE(c.varPojoList->at(0).amountWt, u"4.0"_qs);
        QCOMPARE(c.varPojoList->at(0).quantity, u"2"_qs);
    }

    // The order's per cent comes out of each line; what stays is the line's own discount.
    void orderShareTakenOut()
    {
        Order_DetailPojo order = DeliveryEditFixture::deliveryOrder();
        // Fills the shared cart and also rewrites the order passed in, so both are checked below.
        const double sum = DeliveryOrderEdit::setItemList(*f->order, order);
        QCOMPARE(AppConst::dishorederlist.size(), 2);
        const DishOrderPojo &pizza = AppConst::dishorederlist.at(0);
        // The line came with 30 off, of which 20 is the order's 10 per cent, so 10.00 is its own.
        QCOMPARE(pizza.tot_disc, u"10.00"_qs);
        // The 20 taken out is 10 per cent of 200, and the remaining 10.00 is 5.00 per cent of the
        // same 200.
        QCOMPARE(pizza.discper, u"5.00"_qs);
        QCOMPARE(order.order_details->at(0).discount, u"10.00"_qs);
        // 5 - 5: the soup keeps nothing and never less.
        QCOMPARE(order.order_details->at(1).discount, u"0.00"_qs);
        QCOMPARE(sum, -10.0);
        // The order keeps its own discount only, never below nothing: 20 + 5 taken out.
        const Json discount = *JsonText::parse(*order.discount);
        QCOMPARE(JsonText::get(discount, "discount_amount"), u"25.0"_qs);
        // The order's per cent stays on the order; it is the share inside the lines that is
        // removed, so that it does not count twice.
        QCOMPARE(JsonText::get(discount, "discount_per"), u"10"_qs);
        // The chosen ids follow the cart lines in the same order, one for each line.
        QCOMPARE(AppConst::selidlist, (QList<int> {1, 2}));
        QCOMPARE(f->order->totalItems, 2);
    }
    void amountDiscountNeverNegative()
    {
        Order_DetailPojo order = DeliveryEditFixture::deliveryOrder();
        // A negative amount with no per cent: nothing is taken out of the lines, and the amount
        // itself is raised to 0.0.
        order.discount = QStringLiteral(R"({"discount_per":"0","discount_amount":"-40"})");
        DeliveryOrderEdit::setItemList(*f->order, order);
        QCOMPARE(JsonText::get(*JsonText::parse(*order.discount), "discount_amount"), u"0.0"_qs);
        // Without a per cent the lines keep their discounts.
        QCOMPARE(AppConst::dishorederlist.at(0).tot_disc, u"30"_qs);
    }

    void newOrderDuringChangeClearsFirst()
    {
        // Sets up by hand what a change in progress looks like: the flag, the kept server order, a
        // cart line and its id.
        f->order->action = PlaceOrderState::DELIVERY;
        f->order->deliveryUpdate = true;
        OrderValues::deliveryOrderDetail = DeliveryEditFixture::deliveryOrder();
        AppConst::dishorederlist << DeliveryEditFixture::cartLine(QStringLiteral("1"));
        AppConst::selidlist << 1;
        DeliveryListScreen *list = f->openList();
        QVERIFY(list && list->newOrderButton());
        list->newOrderButton()->click();
        // The title appears once the answer has been handled, so it is awaited before the state is
        // compared.
        QTRY_VERIFY(f->titles.contains(tr_("delivery")));
        // The cart belonged to the order being changed. Left in place, its lines would end up in
        // the new order as well.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(!OrderValues::deliveryOrderDetail);
        // The action was already delivery before the click, so this alone proves little; the
        // cleared flag and kept order around it show the fresh start.
        QCOMPARE(f->order->action, PlaceOrderState::DELIVERY);
        QVERIFY(!f->order->deliveryUpdate);
        QVERIFY(OrderValues::isDeliveryOrder);
    }
    void newOrderKeepsTakeAwayCart()
    {
        // No change is in progress here, so the line was entered by the cashier and has to move
        // along into the delivery order.
        AppConst::dishorederlist << DeliveryEditFixture::cartLine(QStringLiteral("1"));
        AppConst::selidlist << 1;
        DeliveryListScreen *list = f->openList();
        QVERIFY(list && list->newOrderButton());
        list->newOrderButton()->click();
        QTRY_COMPARE(f->order->action, PlaceOrderState::DELIVERY);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }

    // Both rows close the list with no choice made. The action and the cart stay in both; they
    // differ in what becomes of the order number.
    void closedWithoutAnswer_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("newNumber");
        QTest::newRow("table order keeps its number") << PlaceOrderState::DINEIN << false;
        QTest::newRow("take-away order gets new tokens") << PlaceOrderState::TAKEAWAY << true;
    }
    void closedWithoutAnswer()
    {
        QFETCH(QString, action);
        QFETCH(bool, newNumber);
        f->order->action = action;
        // A recognisable number, so that any new one can be told from it.
        f->order->orderNo = QStringLiteral("A-9");
        AppConst::dishorederlist << DeliveryEditFixture::cartLine(QStringLiteral("1"));
        DeliveryListScreen *list = f->openList();
        QVERIFY(list);
        // A pop without a value is what leaving the page by going back amounts to.
        QVERIFY(f->w->nav.pop());
        QTRY_VERIFY(f->running->isReady());
        // The new number may come after the list's task has ended, so it gets a wait of its own.
        if (newNumber)
            QTRY_VERIFY(f->order->orderNo != u"A-9");
        // Gives an unwanted renumbering time to happen, otherwise the table order row could pass
        // too early.
        settle();
        QCOMPARE(f->order->orderNo == u"A-9", !newNumber);
        QCOMPARE(f->order->action, action);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }

    // The cashier taps the order on the list and asks to change it on its detail page.
    void updateLoadsTheOrder()
    {
        const Json order = *JsonText::parse(QString::fromUtf8(kDeliveryOrder));
        // One page of one order: the list asks for the next while its rows leave room.
        f->w->bo.setHandler("get_orders_list_new", [order](const FakeBackOffice::Request &r) {
            return FakeBackOffice::Reply::json(r.qfield("page_no") == u"1" ? Json::array({order}) : Json::array());
        });
        f->w->bo.setReply("get_delivery_order_details", FakeBackOffice::Reply::raw(kDeliveryOrder, "application/json"));
        QVERIFY(f->w->show(QSize(600, 900)));
        DeliveryListScreen *list = f->openList();
        QVERIFY(list);
        // The first load waits on the fake clock, which moves only when told to; without this step
        // no row would appear.
        f->w->env.clock->advance(OnlineOrderListScreenState::FIRST_LOAD_DELAY_MS);
        QWidget *row = nullptr;
        // The assignment is repeated on each try, so the pointer holds the row as soon as it
        // exists. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((row = list->findChild<QWidget *>("deliveryListRow")));
        tapThroughWindow(row);
        QWidget *update = nullptr;
        QTRY_VERIFY((update = f->w->nav.currentPage()->findChild<QPushButton *>("update_order")));
        QVERIFY(qobject_cast<DeliveryDetailScreen *>(f->w->nav.currentPage()));
        tapThroughWindow(update);
        // Set once the order is loaded, so the state below is read only after this wait.
        QTRY_VERIFY(f->order->deliveryUpdate);
        // Both the detail page and the list must be gone, leaving the cashier on the order screen.
        QCOMPARE(f->w->nav.currentRouteName(), u"HomeScreen"_qs);
        QCOMPARE(f->w->bo.last("get_delivery_order_details")->qfield("order_id"), u"9201"_qs);
        QCOMPARE(f->order->action, PlaceOrderState::DELIVERY);
        QCOMPARE(f->order->orderNo, u"D-7"_qs);
        QCOMPARE(f->order->token, u"17"_qs);
        QCOMPARE(AppConst::dishorederlist.size(), 2);
        QVERIFY(OrderValues::isDeliveryOrder);
        // The kept order is the one the update saves: lines with the order share taken out.
        QCOMPARE(OrderValues::deliveryOrderDetail->order_details->at(0).discount, u"10.00"_qs);
        QCOMPARE(OrderValues::deliveryOrderDetail->order_id, u"9201"_qs);
        // A later order takes fresh numbers and drops the kept one.
        f->order->clearData();
        QVERIFY(!OrderValues::deliveryOrderDetail);
    }

    // Saving a change without a line the catalog lacks would drop that line from the order.
    void missingDishRefused()
    {
        // The pizza stays known and only the second line is changed, so the order could be loaded
        // in part. The test makes sure that it is not.
        Order_DetailPojo order = DeliveryEditFixture::deliveryOrder();
        (*order.order_details)[1].dishid = QStringLiteral("99");
        (*order.order_details)[1].dishname = QStringLiteral("Old soup");
        f->order->action = PlaceOrderState::DINEIN;
        f->order->orderNo = QStringLiteral("A-9");
        AppConst::dishorederlist << DeliveryEditFixture::cartLine(QStringLiteral("1"));
        DeliveryListScreen *list = f->openList();
        QVERIFY(list);
        // Stands in for the detail page: the order is left in the shared place first and the pop
        // then carries just the word that says what to do with it.
        OrderValues::deliveryOrderDetail = order;
        QVERIFY(f->w->nav.pop(QStringLiteral("updateDeliveryOrder")));
        QTRY_VERIFY(f->running->isReady());
        // The message names the missing dish, so the cashier can tell which line stands in the
        // way.
        QVERIFY(f->w->hook.messages.contains(tr_("delivery_dish_missing").arg(u"Old soup"_qs)));
        QVERIFY(!OrderValues::deliveryOrderDetail);
        // Everything of the order on the screen survives the refusal: action, number and the one
        // "Tea" line. The pizza that could have been loaded must not show up either.
        QCOMPARE(f->order->action, PlaceOrderState::DINEIN);
        QVERIFY(!f->order->deliveryUpdate);
        QCOMPARE(f->order->orderNo, u"A-9"_qs);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(*AppConst::dishorederlist.at(0).dishname, u"Tea"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestDeliveryOrderEdit)
#include "tst_deliveryorderedit.moc"
