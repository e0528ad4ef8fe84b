/*
 * Checks how a cart line changes when its quantity is stepped, edited or typed, and how an offer
 * adds its free dish. A test builds a PunchFixture, puts lines into the shared cart lists, runs an
 * ItemPunchHelper task to its end and reads the same lists back. The cart is two parallel lists,
 * the lines and their dish ids, so both must change together. A new line holds prices per portion,
 * while a sent line holds totals for its whole quantity, and many expected figures rest on that
 * difference.
 */
#include "PunchFixture.h"
#include "TableOrderFixtures.h"
#include "catalog/VarPojo.h"
#include "core/PrintFormat.h"
#include "lineedit/LineQty.h"
#include "orders/DBOfflineOrderDetail.h"

// The quantity stepper of a cart line and the free line of a complimentary offer.
class TestCartQty : public QObject
{
    Q_OBJECT

    static DishOrderPojo line(const QString &qty, const QString &price, bool isNew = true)
    {
        // Both prices are equal, so the line carries no tax unless a test sets price_without_tax
        // itself. The dish id is 1 for each line made here; a test that needs a second dish
        // overwrites it.
        DishOrderPojo l;
        l.dishid = u"1"_qs;
        l.dishname = u"Tea"_qs;
        l.qty = qty;
        l.price = price;
        l.price_without_tax = price;
        l.isnew = isNew;
        return l;
    }
    static void put(const DishOrderPojo &l)
    {
        // Keeps the dish id list in step with the lines. A line without a dish id is entered as 0.
        AppConst::dishorederlist.append(l);
        AppConst::selidlist.append(l.dishid.value_or(QString()).toInt());
    }

private slots:
    void discount_data()
    {
        // discount is an amount per portion, discPer a percentage, and totDiscount the total
        // expected for the whole line after the change.
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("discPer");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("newQty");
        QTest::addColumn<QString>("totDiscount");
        // 15 off a price of 10 counts as 10, so three portions give 30.00 and not 45.00.
        QTest::newRow("capped by the price") << "15"
                                             << ""
                                             << "10" << 3 << "30.00";
        // 4 is below the price of 10 and counts in full: 4 x 3 = 12.00.
        QTest::newRow("below the price") << "4"
                                         << ""
                                         << "10" << 3 << "12.00";
        // 10 per cent of 50 is 5, and two portions make 10.00.
        QTest::newRow("per cent") << ""
                                  << "10"
                                  << "50" << 2 << "10.00";
        // With neither kind of discount the total is not written at all, so the seeded text "old"
        // is still there afterwards.
        QTest::newRow("none") << ""
                              << ""
                              << "50" << 2 << "old";
    }
    void discount()
    {
        QFETCH(QString, discount);
        QFETCH(QString, discPer);
        QFETCH(QString, price);
        QFETCH(int, newQty);
        QFETCH(QString, totDiscount);
        PunchFixture f;
        DishOrderPojo l = line(u"1"_qs, price);
        if (!discount.isEmpty())
            l.discount = discount;
        if (!discPer.isEmpty())
            l.discper = discPer;
        // A text that no calculation yields, so a line whose total was left alone can be told from
        // one that was worked out again.
        l.tot_disc = u"old"_qs;
        put(l);
        ItemPunchHelper helper;
        runTask(helper.updateQty(nullptr, l, 0, newQty));
        QCOMPARE(AppConst::dishorederlist.first().tot_disc, totDiscount);
        QCOMPARE(AppConst::dishorederlist.first().qty, QString::number(newQty));
    }

    // Option counts follow the line: per portion when they divide evenly, else as they stand.
    void options_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("optionQty");
        QTest::addColumn<int>("newQty");
        QTest::addColumn<QString>("optionAfter");
        QTest::addColumn<QString>("prenm");
        // Two options on one portion are 2 per portion, so three portions take 6.
        QTest::newRow("divisible") << "1"
                                   << "2" << 3 << "6"
                                   << "6 X Cheese";
        // 3 options do not divide over 2 portions. The 3 is then taken as the count per portion,
        // and four portions give 12.
        QTest::newRow("not divisible") << "2"
                                       << "3" << 4 << "12"
                                       << "12 X Cheese";
    }
    void options()
    {
        QFETCH(QString, qty);
        QFETCH(QString, optionQty);
        QFETCH(int, newQty);
        QFETCH(QString, optionAfter);
        QFETCH(QString, prenm);
        PunchFixture f;
        DishOrderPojo l = line(qty, u"10"_qs);
        VarPojo cheese;
        cheese.id = u"7"_qs;
        cheese.name = u"Cheese"_qs;
        cheese.amount = u"10"_qs;
        cheese.amountWt = u"10"_qs;
        cheese.quantity = optionQty;
        VarPojo olives = cheese;
        // A second option with the same counts shows that the whole list is updated, not just its
        // first entry.
        olives.name = u"Olives"_qs;
        l.varPojoList = QList<VarPojo> {cheese, olives};
        put(l);
        ItemPunchHelper helper;
        runTask(helper.updateQty(nullptr, l, 0, newQty));
        const DishOrderPojo &after = AppConst::dishorederlist.first();
        QCOMPARE(after.varPojoList->first().quantity, optionAfter);
        // section() takes the first two words, such as "6 X", so the full text expected is "6 X
        // Cheese,6 X Olives".
        QCOMPARE(after.prenm, prenm + u","_qs + prenm.section(u' ', 0, 1) + u" Olives"_qs);
        QCOMPARE(after.varPojoList->first().amount, u"10"_qs); // a new line's option price is per unit
    }

    // A sent line holds totals, so a step goes through the price of one portion: 100 / 2 x 3 = 150
    // and 90 / 2 x 3 = 135. Its option follows the same way, 20 to 30 and 18 to 27. Multiplying
    // the totals by the new quantity would give 300 for the line.
    void sentLine()
    {
        PunchFixture f;
        DishOrderPojo l = line(u"2"_qs, u"100"_qs, false);
        l.price_without_tax = u"90"_qs;
        VarPojo extra;
        extra.name = u"Cheese"_qs;
        extra.amount = u"20"_qs;
        extra.amountWt = u"18"_qs;
        extra.quantity = u"2"_qs;
        l.varPojoList = QList<VarPojo> {extra};
        put(l);
        ItemPunchHelper helper;
        runTask(helper.incQty(l, 0, nullptr));
        const DishOrderPojo &after = AppConst::dishorederlist.first();
        QCOMPARE(after.qty, u"3"_qs);
        QCOMPARE(after.price, u"150.0"_qs);
        QCOMPARE(after.price_without_tax, u"135.0"_qs);
        QCOMPARE(after.varPojoList->first().quantity, u"3"_qs);
        QCOMPARE(after.varPojoList->first().amount, u"30.0"_qs);
        QCOMPARE(after.varPojoList->first().amountWt, u"27.0"_qs);
    }

    // A pizza of 200 with a cheese topping of 30, sent to a table, then changed 1 -> 3 -> 2:
    // the uploaded line is 2 pizzas, 400, with 2 toppings, 60 (each store writes the topping's
    // total for the line as it stands, never multiplied again).
    void sentLineWithAToppingUploadsItsTotals()
    {
        PunchFixture f;
        const QString orderId = TableOrderFixtures::open(TableOrderFixtures::tableOrder("12"));
        DishOrderPojo pizza = line(u"1"_qs, u"200"_qs);
        pizza.dishname = u"Pizza"_qs;
        VarPojo cheese;
        cheese.id = u"7"_qs;
        cheese.name = u"Cheese"_qs;
        cheese.amount = u"30"_qs;
        cheese.amountWt = u"30"_qs;
        cheese.quantity = u"1"_qs;
        pizza.varPojoList = QList<VarPojo> {cheese};
        // Stored while still one portion, so price and total are both 200 at this point.
        QVERIFY(DBOfflineOrderDetail::addOrderDetail(pizza, orderId) > 0);
        ItemPunchHelper helper;
        for (int qty : {3, 2}) {
            // The line is read back from the store in each round, so the second change starts from
            // what the first one wrote and not from what was left in memory. An error that builds
            // up from one store to the next would show here.
            const std::optional<QList<DishOrderPojo>> stored = DBOfflineOrderDetail::orderDetail(orderId);
            QVERIFY(stored && stored->size() == 1);
            AppConst::dishorederlist.clear();
            AppConst::selidlist.clear();
            put(stored->first());
            runTask(helper.updateQty(nullptr, stored->first(), 0, qty));
            QString error;
            QVERIFY2(
                DBOfflineOrderDetail::updateOrderDetail(AppConst::dishorederlist.first(), &error), qPrintable(error));
        }
        const std::optional<QList<Order>> uploaded = DBOfflineOrderDetail::getOrderDetailByOrderId1(orderId);
        QVERIFY(uploaded && uploaded->size() == 1);
        const Order &o = uploaded->first();
        QCOMPARE(o.quantity, OptText(u"2"_qs));
        // Compared as numbers, since the stored text may carry decimals: "400" and "400.0" are the
        // same price.
        QCOMPARE(PrintFormat::parseNumber(o.price.value_or(QString())), std::optional<double>(400));
        QVERIFY(o.preferencesData && o.preferencesData->size() == 1);
        const VarPojo &topping = o.preferencesData->first();
        QCOMPARE(topping.quantity, OptText(u"2"_qs));
        QCOMPARE(PrintFormat::parseNumber(topping.amount.value_or(QString())), std::optional<double>(60));
        QCOMPARE(PrintFormat::parseNumber(topping.amountWt.value_or(QString())), std::optional<double>(60));
    }

    // The first tap takes Tea from 2 to 1. The second takes the last portion, which removes the
    // line and its id together, so Juice moves up to index 0 and 11 is the one id left.
    void minus()
    {
        PunchFixture f;
        f.open();
        put(line(u"2"_qs, u"10"_qs));
        DishOrderPojo other = line(u"1"_qs, u"5"_qs);
        other.dishid = u"11"_qs;
        other.dishname = u"Juice"_qs;
        put(other);
        ItemPunchHelper helper;
        runTask(helper.decQty(AppConst::dishorederlist.at(0), 0, nullptr));
        QCOMPARE(PunchFixture::cart(), (QStringList {u"Tea x1"_qs, u"Juice x1"_qs}));
        runTask(helper.decQty(AppConst::dishorederlist.at(0), 0, nullptr));
        QCOMPARE(PunchFixture::cart(), QStringList {u"Juice x1"_qs});
        QCOMPARE(AppConst::selidlist, QList<int> {11});
        // Both taps must have the cart counted again, the one that lowers a line as well as the
        // one that removes it.
        QVERIFY(f.cals >= 2);
        QVERIFY(f.state->isCartLoading);
    }

    // However a line grows, by its + button or the same dish tapped again, it holds no more than
    // the nine digits its keypad takes; past them it stays and says why.
    void aLineGrowsNoFurtherThanItsKeypad_data()
    {
        // after is the quantity expected; where it equals qty, the step must have been refused.
        QTest::addColumn<QString>("way"); // "plus" or "tap"
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("after");
        QTest::newRow("+ at the cap") << "plus"
                                      << "999999999"
                                      << "999999999";
        QTest::newRow("+ up to the cap") << "plus"
                                         << "999999998"
                                         << "999999999";
        QTest::newRow("tapped again at the cap") << "tap"
                                                 << "999999999"
                                                 << "999999999";
        QTest::newRow("tapped again below the cap") << "tap"
                                                    << "41"
                                                    << "42";
    }
    void aLineGrowsNoFurtherThanItsKeypad()
    {
        QFETCH(QString, way);
        QFETCH(QString, qty);
        QFETCH(QString, after);
        PunchFixture f;
        f.open();
        // Built from the catalog's dish through setData, not by line(), because the tap case must
        // find this line as the same dish and raise it instead of adding a second one.
        DishOrderPojo tea = DishOrderPojo::setData(PunchFixture::dish(u"1"_qs));
        tea.qty = qty;
        put(tea);
        if (way == u"plus") {
            ItemPunchHelper helper;
            runTask(helper.incQty(AppConst::dishorederlist.first(), 0, nullptr));
        } else {
            f.punch(u"1"_qs);
        }
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().qty, OptText(after));
        const bool refused = after == qty;
        // Ten digits are read through the keypad's own rule to get its message, so the cart must
        // show the same words. A step that is accepted shows no message.
        QCOMPARE(
            f.hook.messages, refused ? QStringList {LineQty::input().read(u"1000000000"_qs).message} : QStringList());
        // Without this check the comparison above would also pass if both messages were blank.
        if (refused)
            QVERIFY(!f.hook.messages.first().isEmpty());
    }

    // An edited offer row or coupon line is counted again; it names no cart line to take out.
    void editor_data()
    {
        // answer is what the editor returns, with an empty text for one closed without an answer;
        // lines is the cart size expected out of the two lines put in.
        QTest::addColumn<bool>("isOffer");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("lines");
        QTest::newRow("updated") << false << "updated" << 2;
        QTest::newRow("removed") << false << "removed" << 1;
        QTest::newRow("dismissed") << false << "" << 2;
        QTest::newRow("offer row removed") << true << "removed" << 2;
    }
    void editor()
    {
        QFETCH(bool, isOffer);
        QFETCH(QString, answer);
        QFETCH(int, lines);
        PunchFixture f;
        f.open();
        put(line(u"1"_qs, u"10"_qs));
        put(line(u"1"_qs, u"10"_qs));
        if (!answer.isEmpty())
            f.updateAnswer = QVariant(answer);
        ItemPunchHelper helper;
        // Counts made while the cart was being set up are left out by comparing with this value.
        const int before = f.cals;
        runTask(helper.updateCartItem(AppConst::dishorederlist.at(0), 0, nullptr, isOffer));
        QCOMPARE(f.opened, QStringList {u"update Tea 0"_qs + (isOffer ? u" offer"_qs : u""_qs)});
        QCOMPARE(AppConst::dishorederlist.size(), lines);
        // The cart is counted again exactly when the editor gave an answer, whichever answer it
        // was.
        QCOMPARE(f.cals > before, !answer.isEmpty());
    }

    // The free dish gets a discount as large as its price: 10, or 9.52 when discounts are set to
    // go by the price without tax.
    void complementary_data()
    {
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QString>("discount");
        QTest::newRow("price") << false << "10";
        QTest::newRow("price without tax") << true << "9.52";
    }
    void complementary()
    {
        QFETCH(bool, withoutTax);
        QFETCH(QString, discount);
        PunchFixture f;
        // Stored before open(), so the setting is in place when the order screen is set up.
        KeyConst::saveVal("discount_price_without_tax", withoutTax);
        f.open();
        DiscountPojo offer;
        offer.id = u"31"_qs;
        offer.discountType = u"complementary"_qs;
        offer.itemId = u"1"_qs;
        ItemPunchHelper helper;
        const std::optional<DishOrderPojo> free = runTask(helper.addComplementary(offer, nullptr));
        QVERIFY(free);
        QCOMPARE(free->tot_disc, discount);
        QCOMPARE(free->discount, discount);
        // The discount takes the whole price away, so the line stands at 0.00 and keeps only the
        // offer's id as its offer.
        QCOMPARE(free->price, u"0.00"_qs);
        QCOMPARE(free->offer, u"31"_qs);
        QCOMPARE(PunchFixture::cart(), QStringList {u"Tea x1"_qs});
        QCOMPARE(AppConst::selidlist, QList<int> {1});
    }

    // With several dishes in the offer the third argument picks one, here 11 out of "1,11". A dish
    // id that is not in the catalog gives an empty result and leaves the cart as it was, so Juice
    // is still the one line.
    void freeItemChoice()
    {
        PunchFixture f;
        DiscountPojo offer;
        offer.discountType = u"free_items"_qs;
        offer.itemId = u"1,11"_qs;
        ItemPunchHelper helper;
        QVERIFY(runTask(helper.addComplementary(offer, nullptr, u"11"_qs)));
        offer.discountType = u"complementary"_qs;
        offer.itemId = u"404"_qs;
        QVERIFY(!runTask(helper.addComplementary(offer, nullptr)));
        QCOMPARE(PunchFixture::cart(), QStringList {u"Juice x1"_qs});
    }
};

TAVIKORN_TEST_MAIN(TestCartQty)
#include "tst_cartqty.moc"
