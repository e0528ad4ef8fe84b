/*
 * Drives OfferHelper through cart changes and compares the cart lines, the offer lines and the
 * bill with expected text. A test adds dishes with OfferFixture, tells the engine which position
 * changed, and reads the results from static lists. Those lists outlive any one OfferHelper, so
 * most steps can use a fresh engine. OfferHelper::offerItemList and OfferHelper::offerIds must
 * stay in step index by index, which parallel() checks after many of the changes. Further tests
 * reach the engine through item punching, the choice dialog, Reelo coupons and a parked cart.
 */
#include "LogCapture.h"
#include "OfferFixture.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"

// Buy-and-get free lines settled on every cart change, and Reelo item coupons.
class TestOfferEngine : public QObject
{
    Q_OBJECT

    static void getOffer(int position)
    {
        // A fresh engine is enough, since cart and offer lines are static and not held by the
        // object.
        OfferHelper engine;
        runTask(engine.getOffer(position));
    }
    static void updateQty(int position, int qty)
    {
        // The new quantity is written to the cart first; the engine then settles the offers from
        // what it finds there.
        OfferFixture::setQty(position, qty);
        OfferHelper engine;
        runTask(engine.updateQtyItem(position));
    }
    // removeItem() takes out the cart line as well as settling its offers, so later positions move
    // down by one.
    static void remove(int position)
    {
        OfferHelper engine;
        runTask(engine.removeItem(position));
    }

private slots:
    // Follows four single Tea lines: units 1 and 2 form one set, units 3 and 4 another, each
    // giving one Cake.
    void secondLineCompletesSet()
    {
        OfferFixture f;
        f.add(u"1"_qs);
        getOffer(f.last());
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        const DishOrderPojo second = f.add(u"1"_qs);
        getOffer(f.last());
        QCOMPARE(f.offerLines(), QStringList {u"Cake x1 -6.00"_qs});
        for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist)) {
            // The group id ends with the id of the paid dish, here 1. Both paid lines carry it.
            QCOMPARE(l.bogoId, u"9_1"_qs);
            // The whole group takes the add time of the line that completed it, including the Tea
            // added earlier.
            QCOMPARE(l.oi_time, second.oi_time);
        }
        QCOMPARE(OfferHelper::offerItemList.first().oi_time, second.oi_time);
        // A third line has no partner yet; a fourth starts a set of its own.
        f.add(u"1"_qs);
        getOffer(f.last());
        QCOMPARE(OfferHelper::offerItemList.size(), 1);
        const DishOrderPojo fourth = f.add(u"1"_qs);
        getOffer(f.last());
        QCOMPARE(f.offerLines(), (QStringList {u"Cake x1 -6.00"_qs, u"Cake x1 -6.00"_qs}));
        QCOMPARE(AppConst::dishorederlist.at(2).oi_time, fourth.oi_time);
        QCOMPARE(OfferHelper::offerItemList.at(1).oi_time, fourth.oi_time);
        QVERIFY(f.parallel());
    }

    // Two paid units earn one Cake and an odd unit earns nothing: 3 gives 1, 4 gives 2, 1 gives 0.
    void setsFollowQuantity_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QStringList>("offers");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("raised to 2") << 1 << QList<int> {2} << QStringList {u"Cake x1 -6.00"_qs} << true;
        QTest::newRow("three at once") << 3 << QList<int> {} << QStringList {u"Cake x1 -6.00"_qs} << true;
        QTest::newRow("three, then 4") << 3 << QList<int> {4} << QStringList {u"Cake x2 -12.00"_qs} << true;
        // Falling below one full set removes the free line and also clears the group id of the
        // paid line.
        QTest::newRow("three, 4, then 1") << 3 << QList<int> {4, 1} << QStringList {} << false;
        QTest::newRow("two, 1, then 2 again") << 2 << QList<int> {1, 2} << QStringList {u"Cake x1 -6.00"_qs} << true;
    }
    void setsFollowQuantity()
    {
        QFETCH(int, first);
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, offers);
        QFETCH(bool, grouped);
        OfferFixture f;
        f.add(u"1"_qs, first);
        getOffer(0);
        for (int qty : steps) {
            updateQty(0, qty);
            QVERIFY(f.parallel());
        }
        QCOMPARE(f.offerLines(), offers);
        // A filled group id marks a line as part of an offer, so it must be empty once no set is
        // left.
        QCOMPARE(JsonText::filled(AppConst::dishorederlist.first().bogoId), grouped);
    }

    // When the free dish is worth more than the punched one, the two trade places: the Steak is
    // billed and the Pizza becomes the free line.
    void dearerFreeDishIsBilled()
    {
        OfferFixture f;
        f.add(u"3"_qs);
        getOffer(0);
        QCOMPARE(f.cartLines(), QStringList {u"Steak x1"_qs});
        // The list of selected dish ids must follow the swap, so it holds 4 and no longer 3.
        QCOMPARE(AppConst::selidlist, QList<int> {4});
        const DishOrderPojo paid = AppConst::dishorederlist.first();
        QCOMPARE(paid.tot_disc, u"0"_qs);
        QVERIFY(!JsonText::filled(paid.offer));
        // The group id still names dish 3, which started the offer, although dish 4 is now the one
        // billed.
        QCOMPARE(paid.bogoId, u"10_3"_qs);
        QCOMPARE(f.offerLines(), QStringList {u"Pizza x1 -50.0"_qs});
        QCOMPARE(OfferHelper::offerItemList.first().discount, u"50.0"_qs);
        QCOMPARE(OfferHelper::offerItemList.first().max_qty, u"1"_qs);
        QVERIFY(f.parallel());
    }

    // What the customer pays for the cart and its offer lines.
    static double billed()
    {
        double sum = 0;
        for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
            sum += l.qty->toDouble() * l.price->toDouble();
        // Only offer lines subtract their discount. A Bun x2 line at 5 each with a discount of
        // 10.0 adds 2 * 5 - 10 = 0.
        for (const DishOrderPojo &l : std::as_const(OfferHelper::offerItemList))
            sum += l.qty->toDouble() * l.price->toDouble() - l.tot_disc.value_or(u"0"_qs).toDouble();
        return sum;
    }

    // Two units on one line or on two lines are the same set: the same dish is free and the
    // bill is the same.
    void paidUnitsOnSeveralLines_data()
    {
        QTest::addColumn<QString>("dish");
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<QStringList>("cartLines");
        QTest::addColumn<QStringList>("offers");
        QTest::addColumn<double>("bill");
        // Values are compared for the whole set: the 23.00 saved on Chips is below the 36.0 paid
        // for two Burgers, so the Burgers stay billed.
        QTest::newRow("burgers, one line") << "13" << false << QStringList {u"Burger x2"_qs}
                                           << QStringList {u"Chips x1 -23.00"_qs} << 36.0;
        QTest::newRow("burgers, two lines") << "13" << true << QStringList {u"Burger x1"_qs, u"Burger x1"_qs}
                                            << QStringList {u"Chips x1 -23.00"_qs} << 36.0;
        // Here the Steak at 80.0 outweighs two Buns at 10.0 together, so it is billed and both
        // Buns become free.
        QTest::newRow("buns, one line")
            << "15" << false << QStringList {u"Steak x1"_qs} << QStringList {u"Bun x2 -10.0"_qs} << 80.0;
        // The swap keeps one offer line for each punched line, so the 10.0 is split into two
        // discounts of 5.0.
        QTest::newRow("buns, two lines") << "15" << true << QStringList {u"Steak x1"_qs}
                                         << QStringList {u"Bun x1 -5.0"_qs, u"Bun x1 -5.0"_qs} << 80.0;
    }
    void paidUnitsOnSeveralLines()
    {
        QFETCH(QString, dish);
        QFETCH(bool, twoLines);
        QFETCH(QStringList, cartLines);
        QFETCH(QStringList, offers);
        QFETCH(double, bill);
        OfferFixture f;
        if (twoLines) {
            f.add(dish);
            // The first unit alone completes no set. Settling it here copies a cashier who punches
            // the dish twice.
            getOffer(f.last());
            f.add(dish);
        } else {
            f.add(dish, 2);
        }
        getOffer(f.last());
        QCOMPARE(f.cartLines(), cartLines);
        QCOMPARE(f.offerLines(), offers);
        QCOMPARE(billed(), bill);
        QVERIFY(f.parallel());
        // Each offer line carries the group id of the dish that was punched, even after that dish
        // has become the free one.
        const QString group = dish == u"13" ? u"15_13"_qs : u"16_15"_qs;
        for (const QString &id : std::as_const(OfferHelper::offerIds))
            QCOMPARE(id, group);
    }

    // A tie does not trigger the swap seen in dearerFreeDishIsBilled(): the punched Juice stays
    // billed and the Cake is free.
    void equalValueStaysPaid()
    {
        OfferFixture f;
        f.add(u"9"_qs);
        getOffer(0);
        QCOMPARE(f.cartLines(), QStringList {u"Juice x1"_qs});
        QCOMPARE(f.offerLines(), QStringList {u"Cake x1 -6.00"_qs});
    }

    // A set may span lines, so taking one away has to recount the rest: 1 + 3 units earn two
    // Cakes, the remaining 3 earn one, and an empty cart earns none.
    void removingPaidLines()
    {
        OfferFixture f;
        f.add(u"1"_qs, 1);
        getOffer(0);
        f.add(u"1"_qs, 1);
        getOffer(1);
        updateQty(1, 3);
        QCOMPARE(f.offerLines(), QStringList {u"Cake x2 -12.00"_qs});
        remove(0);
        QCOMPARE(f.cartLines(), QStringList {u"Tea x3"_qs});
        QCOMPARE(f.offerLines(), QStringList {u"Cake x1 -6.00"_qs});
        QVERIFY(f.parallel());
        remove(0);
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        QVERIFY(f.parallel());
    }

    // A minimum of 0 would divide by zero: such an offer never applies.
    void zeroMinimumNeverApplies()
    {
        OfferFixture f;
        // The capture is set up before the dish is added, so that it is listening when the engine
        // logs.
        LogCapture log;
        f.add(u"8"_qs, 3);
        getOffer(0);
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        QVERIFY(!JsonText::filled(AppConst::dishorederlist.first().bogoId));
        // The log has to name the field that kept the offer from applying.
        QVERIFY(log.contains(u"paid_item_min_qty"_qs));
        updateQty(0, 5);
        QVERIFY(OfferHelper::offerItemList.isEmpty());
    }

    void choiceDialog_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("offers");
        QTest::newRow("saved") << true << QStringList {u"Bread x2 -10.00"_qs, u"Salad x1 -7.00"_qs};
        QTest::newRow("closed") << false << QStringList {};
    }
    void choiceDialog()
    {
        QFETCH(bool, saved);
        QFETCH(QStringList, offers);
        OfferFixture f;
        QString shownFor;
        // Stands in for the real dialog and answers at once, so getOffer() runs to its end without
        // a window. An empty result means closed; a value means saved.
        OfferHelper::setChoiceDialog(
            [&](QWidget *, const Json &offer, OfferHelper::AddAction add) -> QCoro::Task<std::optional<QVariant>> {
                shownFor = JsonText::get(offer, "free_item_id", QString());
                if (!saved)
                    co_return std::nullopt;
                // The dishes are added through the callback, each with its own quantity. The
                // returned value only reports that the choice was saved.
                add(u"6"_qs, offer, 2);
                add(u"7"_qs, offer, 1);
                co_return QVariant(u"added"_qs);
            });
        f.add(u"5"_qs);
        getOffer(0);
        OfferHelper::setChoiceDialog({});
        QCOMPARE(shownFor, u"6,7"_qs);
        QCOMPARE(f.offerLines(), offers);
        QCOMPARE(f.cartLines(), QStringList {u"Soup x1"_qs});
        // Closing the dialog leaves the paid line ungrouped, just as if no offer had applied.
        QCOMPARE(JsonText::filled(AppConst::dishorederlist.first().bogoId), saved);
        QVERIFY(f.parallel());
    }

    // The cue of item punching reaches the engine: a merged second unit, the stepper down, removal.
    void punchingCues()
    {
        OfferFixture f;
        f.open();
        f.punch(u"1"_qs);
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        f.punch(u"1"_qs);
        // The second punch raises the existing line to 2 instead of adding one, and that quantity
        // change completes the set.
        QCOMPARE(f.cartLines(), QStringList {u"Tea x2"_qs});
        QCOMPARE(f.offerLines(), QStringList {u"Cake x1 -6.00"_qs});
        ItemPunchHelper helper;
        runTask(helper.decQty(AppConst::dishorederlist.first(), 0, nullptr));
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        runTask(helper.incQty(AppConst::dishorederlist.first(), 0, nullptr));
        QCOMPARE(f.offerLines(), QStringList {u"Cake x1 -6.00"_qs});
        // Removal must take the free Cake along with the paid Tea, leaving both lists empty.
        helper.refreshCart(0, u"remove"_qs);
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        QVERIFY(f.parallel());
    }

    // Mixes the kinds of change in one cart, since an index slip in one list may show only after a
    // later step.
    void scriptedSequenceStaysParallel()
    {
        OfferFixture f;
        OfferFixture::reeloRecord();
        // Logs the name of the failing step and returns the result, so that QVERIFY in the test
        // itself can stop it.
        const auto check = [](const char *step) {
            if (!OfferFixture::parallel())
                qWarning() << "lists apart after" << step;
            return OfferFixture::parallel();
        };
        f.add(u"1"_qs, 2);
        getOffer(0);
        QVERIFY(check("tea"));
        f.add(u"3"_qs);
        getOffer(1);
        QVERIFY(check("pizza swap"));
        f.add(u"1"_qs);
        getOffer(2);
        updateQty(2, 2);
        QVERIFY(check("second tea set"));
        updateQty(0, 4);
        QVERIFY(check("first tea raised"));
        f.add(u"10"_qs, 3);
        OfferHelper engine;
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, 1, u"fixed"_qs, 5));
        QVERIFY(check("reelo"));
        // Positions always refer to the cart as it is now; after this removal, position 0 is the
        // line that followed the first Tea.
        remove(0);
        QVERIFY(check("removal"));
        engine.revertReeloItems();
        QVERIFY(check("revert"));
        updateQty(0, 1);
        QVERIFY(check("lowered"));
        // Equal lengths are the least the pairing needs, since each offer line finds its group id
        // at the same index.
        QCOMPARE(OfferHelper::offerItemList.size(), OfferHelper::offerIds.size());
    }

    void reeloDiscount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("qty");
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("cart");
        QTest::addColumn<QStringList>("offers");
        // The discount is capped at the price: 50 off a Rice at 40 gives 40.0, not a negative
        // line. The whole line moves, so the cart is empty.
        QTest::newRow("fixed above the price")
            << u"fixed"_qs << 50.0 << 1 << 1 << QStringList {} << QStringList {u"Rice x1 -40.0"_qs};
        // A fixed value counts for each unit: 2 * 5 = 10.0. The third unit stays behind in the
        // cart.
        QTest::newRow("fixed, 2 of 3") << u"fixed"_qs << 5.0 << 3 << 2 << QStringList {u"Rice x1"_qs}
                                       << QStringList {u"Rice x2 -10.0"_qs};
        // Ten per cent of one Rice at 40 is 4.0; the other two units keep their full price.
        QTest::newRow("per cent, 1 of 3")
            << u"percentage"_qs << 10.0 << 3 << 1 << QStringList {u"Rice x2"_qs} << QStringList {u"Rice x1 -4.0"_qs};
        // A coupon for two units finds only one, so nothing is split off and no discount is given.
        QTest::newRow("more than the line")
            << u"fixed"_qs << 5.0 << 1 << 2 << QStringList {u"Rice x1"_qs} << QStringList {};
    }
    void reeloDiscount()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(int, qty);
        QFETCH(int, units);
        QFETCH(QStringList, cart);
        QFETCH(QStringList, offers);
        OfferFixture f;
        OfferFixture::reeloRecord();
        f.add(u"10"_qs, qty);
        OfferHelper engine;
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, units, kind, value));
        QCOMPARE(f.cartLines(), cart);
        QCOMPARE(f.offerLines(), offers);
        QVERIFY(f.parallel());
        if (!offers.isEmpty()) {
            // Reelo lines use the same form of group id as the other offers, ending with the dish
            // id.
            QCOMPARE(OfferHelper::offerIds.first(), u"77_10"_qs);
            const std::optional<Json> offer
                = JsonText::parse(OfferHelper::offerItemList.first().offer.value_or(QString()));
            QVERIFY(offer);
            // A coupon of kind "fixed" is stored in the offer as "amount"; "percentage" keeps its
            // name.
            QCOMPARE(JsonText::get(*offer, "discount_type"), kind == u"fixed"_qs ? u"amount"_qs : kind);
        }
        // After a split, the part left in the cart must not carry the offer, or it would look
        // discounted too.
        if (qty > units && !cart.isEmpty())
            QVERIFY(!JsonText::filled(AppConst::dishorederlist.first().offer));
    }

    // The coupon works through the lines in order: the first Rice is used up whole, then one of
    // the next two units is split off. The Cake between them is left alone.
    void reeloOverSeveralLines()
    {
        OfferFixture f;
        OfferFixture::reeloRecord();
        f.add(u"10"_qs, 1);
        f.add(u"2"_qs, 1);
        f.add(u"10"_qs, 2);
        OfferHelper engine;
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, 2, u"fixed"_qs, 5));
        QCOMPARE(f.cartLines(), (QStringList {u"Cake x1"_qs, u"Rice x1"_qs}));
        // The used-up line also leaves the selected ids, so they still match the cart: Cake 2,
        // then Rice 10.
        QCOMPARE(AppConst::selidlist, (QList<int> {2, 10}));
        // Each cart line gives its own offer line, so two units appear as x1 and x1, not as x2.
        QCOMPARE(f.offerLines(), (QStringList {u"Rice x1 -5.0"_qs, u"Rice x1 -5.0"_qs}));
    }

    // Reverting must undo only the coupon: the free Cake of the Tea set stays, and the split Rice
    // line is whole again.
    void reeloRevertRestoresCart()
    {
        OfferFixture f;
        OfferFixture::reeloRecord();
        f.add(u"1"_qs, 2);
        getOffer(0);
        DishOrderPojo rice = f.add(u"10"_qs, 3);
        // Gives the Rice a discount of its own, to show that the revert brings back the earlier
        // value and not just an empty one.
        AppConst::dishorederlist[1].tot_disc = u"4.00"_qs;
        const QList<DishOrderPojo> before = AppConst::dishorederlist;
        const QStringList offersBefore = f.offerLines();
        OfferHelper engine;
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, 1, u"percentage"_qs, 10));
        // One line is the Cake, the other the Rice unit split off by the coupon.
        QCOMPARE(OfferHelper::offerItemList.size(), 2);
        engine.revertReeloItems();
        QCOMPARE(AppConst::dishorederlist.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(AppConst::dishorederlist.at(i).qty, before.at(i).qty);
            QCOMPARE(AppConst::dishorederlist.at(i).tot_disc, before.at(i).tot_disc);
            QCOMPARE(AppConst::dishorederlist.at(i).offer, before.at(i).offer);
        }
        QCOMPARE(AppConst::selidlist, (QList<int> {1, 10}));
        QCOMPARE(f.offerLines(), offersBefore);
        QVERIFY(f.parallel());
    }

    // A line read back from a table order holds its total: each part keeps its own share.
    void reeloSplitOfSentLine()
    {
        OfferFixture f;
        OfferFixture::reeloRecord();
        f.add(u"10"_qs, 4);
        // With isnew false, the price stands for all four units: 160 / 4 = 40 each. One unit goes
        // to the offer line and three, worth 120.0, stay.
        AppConst::dishorederlist[0].isnew = false;
        AppConst::dishorederlist[0].price = u"160"_qs;
        AppConst::dishorederlist[0].price_without_tax = u"140"_qs;
        OfferHelper engine;
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, 1, u"fixed"_qs, 5));
        QCOMPARE(AppConst::dishorederlist.first().price, u"120.0"_qs);
        QCOMPARE(OfferHelper::offerItemList.first().price, u"40.0"_qs);
        // The discount is taken on the single unit split off, not on the line total.
        QCOMPARE(OfferHelper::offerItemList.first().tot_disc, u"5.0"_qs);
    }

    // Without reeloRecord(), which the other coupon tests call first, the coupon has nothing to
    // act on and must leave the cart as it was.
    void noReeloRecordChangesNothing()
    {
        OfferFixture f;
        f.add(u"10"_qs, 3);
        OfferHelper engine;
        engine.addReeloOfferItems(OfferFixture::coupon(u"10"_qs, 1, u"fixed"_qs, 5));
        QCOMPARE(f.cartLines(), QStringList {u"Rice x3"_qs});
        QVERIFY(OfferHelper::offerItemList.isEmpty());
    }

    // A parked cart carries no add times: its group is matched by id alone.
    void heldCartKeepsGroups()
    {
        OfferFixture f;
        f.add(u"1"_qs, 2);
        getOffer(0);
        QVERIFY(HeldCart::park() > 0);
        // Starts a new cart before restoring, so that the lines checked below come from the parked
        // row.
        PlaceOrderState::newCartLists();
        const QList<QVariantMap> rows = DBQueue::getOrders();
        QCOMPARE(rows.size(), 1);
        QVERIFY(HeldCart::restore(rows.first()));
        QVERIFY(!JsonText::filled(AppConst::dishorederlist.first().oi_time));
        QCOMPARE(f.offerLines(), QStringList {u"Cake x1 -6.00"_qs});
        QVERIFY(f.parallel());
        // Raising and lowering the quantity shows that the restored lines still find each other
        // without an add time: 4 units earn two Cakes, 1 unit earns none.
        updateQty(0, 4);
        QCOMPARE(f.offerLines(), QStringList {u"Cake x2 -12.00"_qs});
        updateQty(0, 1);
        QVERIFY(OfferHelper::offerItemList.isEmpty());
    }

    // The group id names the dish that started the offer, not the offer's whole paid list.
    void heldCartGroupOfListedOffer()
    {
        OfferFixture f;
        f.add(u"11"_qs, 1);
        getOffer(0);
        QCOMPARE(OfferHelper::offerIds, QStringList {u"14_11"_qs});
        QVERIFY(HeldCart::park() > 0);
        PlaceOrderState::newCartLists();
        QVERIFY(HeldCart::restore(DBQueue::getOrders().first()));
        QCOMPARE(OfferHelper::offerIds, QStringList {u"14_11"_qs});
        // If restoring built a different group id, the removal would not find the offer line and
        // would leave it behind.
        remove(0);
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        QVERIFY(f.parallel());
    }
};

TAVIKORN_TEST_MAIN(TestOfferEngine)
#include "tst_offerengine.moc"
