// The order screen's recount: the cart lists in, the totals and the tax summary out, and the card
// run that goes on to checkout.
#include "CartLineFixtures.h"
#include "PlaceholderWindow.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "lineedit/CartScreen.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"

#include <QSignalSpy>
#include <memory>

using namespace CartLineFixtures;

namespace {

// An order screen state without its widget, with the checkout step it hands a card run to.
struct TotalsFixture {
    // Holds a state with its hooks pointed back at the fixture: proceeded collects the runs handed
    // on to checkout and scrolls the requested cart scrolls. The hooks capture this, so the
    // fixture must stay where it was built.
    TestEnv env;
    RecordingUiHook ui;
    PlaceholderWindow window;
    std::unique_ptr<PlaceOrderState> state;
    QList<CalArgs> proceeded;
    QList<int> scrolls;

    TotalsFixture()
    {
        // The cart lists are static and outlive any one state, so they are renewed here and again
        // in the destructor; otherwise lines from one test would be counted in the next.
        PlaceOrderState::newCartLists();
        state = std::make_unique<PlaceOrderState>(window.scope, PlaceOrderState::Host());
        state->later.orderProceed = [this](const CalArgs &args) { proceeded.append(args); };
        PlaceOrderState::View view;
        view.scrollCartToEnd = [this](int ms) { scrolls.append(ms); };
        state->setView(std::move(view));
    }
    ~TotalsFixture() { PlaceOrderState::newCartLists(); }

    // Adds to both lists so that they stay in step, one id for each line. The line must have a
    // dishid, since it is read without a check.
    static void addToCart(const DishOrderPojo &line)
    {
        AppConst::dishorederlist.append(line);
        AppConst::selidlist.append(line.dishid->toInt());
    }
};

// One item at 100 with 20.00 off, so it adds 100 to the subtotal and 80 to the grand total.
DishOrderPojo couponLine()
{
    DishOrderPojo coupon = line("40", 1, "100", "100", "0");
    coupon.tot_disc = u"20.00"_qs;
    return coupon;
}

} // namespace

class TestOrderTotals : public QObject
{
    Q_OBJECT
private slots:
    void countsEveryList()
    {
        TotalsFixture f;
        f.addToCart(line("1", 2, "105", "100", "5", {tax("1", "VAT", "5")}));
        OfferHelper::offerItemList.append(line("2", 1, "52.5", "50", "2.5", {tax("1", "VAT", "5")}));
        f.state->couponItem = couponLine();
        // Attached after the setup so that only the signal of the recount is counted.
        QSignalSpy rebuilt(f.state.get(), &PlaceOrderState::changed);

        f.state->cal();

        PlaceOrderState &s = *f.state;
        QCOMPARE(s.totalItems, 3);
        QCOMPARE(s.cartCount, 3);
        QCOMPARE(s.totalQty, 4);
        // Prices before tax: 2 x 100 from the cart, 50 from the offer line and 100 from the coupon
        // make 350. Adding 12.5 tax and taking off the coupon's 20 gives the 342.5 below.
        QCOMPARE(s.subTotal, 350.0);
        QCOMPARE(s.grandTotal, 342.5);
        QCOMPARE(s.itemDisc, u"20.00"_qs);
        QVERIFY(s.setItemOffer);
        // The cart line and the offer line carry the same tax, so their shares, 10.0 and 2.5, are
        // merged into one entry of 12.5.
        QCOMPARE(s.taxList.size(), 1);
        QCOMPARE(s.taxList.first().tax_value, OptText("12.5"));
        // The shares are written to the lines of the shared lists.
        QCOMPARE(AppConst::dishorederlist.first().taxlist->first().taxValue, u"10.0"_qs);
        QCOMPARE(OfferHelper::offerItemList.first().taxlist->first().taxValue, u"2.5"_qs);
        QCOMPARE(f.scrolls, QList<int> {PlaceOrderState::CART_SCROLL_MS});
        // A recount without a card tells the screen once, does not go on to checkout and shows no
        // spinner.
        QCOMPARE(rebuilt.size(), 1);
        QVERIFY(f.proceeded.isEmpty());
        QCOMPARE(f.ui.progressShown, 0);
    }

    // Checkout lets a cart through on its coupon line alone, and a Reelo coupon may move every
    // line to the offer lines: neither may reach payment at 0.
    void anEmptyCartListStillCountsItsOtherRows_data()
    {
        QTest::addColumn<bool>("coupon");
        QTest::addColumn<int>("offerLines");
        QTest::addColumn<double>("grandTotal");
        QTest::addColumn<int>("rows");
        // The coupon line alone is worth 100 - 20 = 80, and the two offer lines of the next row 2
        // x 30 = 60.
        QTest::newRow("coupon line only") << true << 0 << 80.0 << 1;
        QTest::newRow("offer lines only") << false << 2 << 60.0 << 2;
        QTest::newRow("nothing at all") << false << 0 << 0.0 << 0;
    }

    void anEmptyCartListStillCountsItsOtherRows()
    {
        QFETCH(bool, coupon);
        QFETCH(int, offerLines);
        QFETCH(double, grandTotal);
        QFETCH(int, rows);
        TotalsFixture f;
        if (coupon)
            f.state->couponItem = couponLine();
        for (int i = 0; i < offerLines; ++i)
            OfferHelper::offerItemList.append(line(QString::number(10 + i), 1, "30", "30", "0"));

        f.state->cal();

        QCOMPARE(f.state->grandTotal, grandTotal);
        QCOMPARE(f.state->totalItems, rows);
        QCOMPARE(f.state->cartCount, rows);
    }

    void aKeptSummaryStaysAsItWas()
    {
        TotalsFixture f;
        f.addToCart(line("1", 1, "105", "100", "5", {tax("1", "VAT", "5")}));
        f.state->cal();
        // This copy stands for a summary someone held on to. The next recount has to build new
        // entries, because changing the old ones in place could alter what was kept.
        const QList<TaxInvoicePojo> kept = f.state->taxList;

        // Raising the quantity to 3 makes the tax 3 x 5 = 15.0, clearly different from the kept
        // 5.0.
        AppConst::dishorederlist[0].qty = u"3"_qs;
        f.state->cal();

        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().tax_value, OptText("5.0"));
        QCOMPARE(f.state->taxList.first().tax_value, OptText("15.0"));
    }

    void aCardRunPricesTheCardAndGoesOnToCheckout()
    {
        TotalsFixture f;
        const QString cardOffer = offer("3", "Gold card", "membership_card_wise", "percentage", "0");
        // The offer and its discount of 3 are only in the catalogue row; the cart line added below
        // has neither, so finding them on it later proves that the card run fetched them.
        const Json dishes = Json::array({Json {{"dishid", "7"}, {"cusineid", "1"}, {"dishname", "Tea"}, {"price", "20"},
            {"price_without_tax", "20"}, {"tax_amt", "0"}, {"offers", *JsonText::parse(cardOffer)},
            {"discount_amount", "3"}}});
        QString error;
        QVERIFY2(DBDishes::addDishes(dishes, &error), qPrintable(error));
        f.addToCart(line("7", 2, "20", "20", "0"));
        QSignalSpy rebuilt(f.state.get(), &PlaceOrderState::changed);

        CalArgs args;
        // The card customer is what makes this a card run. The other arguments have no part in the
        // prices and are set to check that they reach checkout unchanged.
        args.cardCust = CustomerPojo("Ravi", "5550001");
        args.quickCmt = u"no ice"_qs;
        args.quickOrderPrint = false;
        args.salesman = Waiter();
        args.salesman->userName = u"sam"_qs;
        f.state->cal(args);

        const DishOrderPojo &tea = AppConst::dishorederlist.first();
        // Both sides are parsed first, so spacing in the stored text does not matter.
        QCOMPARE(JsonText::parse(tea.offer.value_or(QString())), JsonText::parse(cardOffer));
        QCOMPARE(tea.tot_disc, OptText("6.00"));
        // Two at 20 make 40, less the card discount of 2 x 3 = 6, leaves 34.
        QCOMPARE(f.state->grandTotal, 34.0);
        QCOMPARE(f.state->itemDisc, u"6.00"_qs);
        QCOMPARE(f.state->offerId, u"3"_qs);
        // The spinner showed while the card prices were put on, and checkout goes on at once.
        QCOMPARE(f.ui.progressShown, 1);
        // A depth of 0 means that the spinner which was shown has also been closed.
        QCOMPARE(f.ui.progressDepth, 0);
        QCOMPARE(f.proceeded.size(), 1);
        const CalArgs &passed = f.proceeded.first();
        QCOMPARE(passed.cardCust->phone_no, OptText("5550001"));
        QCOMPARE(passed.quickCmt, std::optional<QString>(u"no ice"_qs));
        QVERIFY(!passed.quickOrderPrint);
        QCOMPARE(passed.salesman->userName, u"sam"_qs);
        // A card run hands over to checkout instead of signalling a rebuild; the plain recount
        // below is the one that raises this to 1.
        QCOMPARE(rebuilt.size(), 0);

        // Without the card the card's offer stays on the line but no longer counts.
        f.state->cal();
        QCOMPARE(f.state->grandTotal, 40.0);
        QCOMPARE(f.state->itemDisc, u"0"_qs);
        QVERIFY(f.state->offerId.isEmpty());
        QCOMPARE(f.proceeded.size(), 1);
        QCOMPARE(rebuilt.size(), 1);
    }

    void theLineDialogsRecountThroughTheScreen()
    {
        TotalsFixture f;
        int told = 0;
        // This hook reports that a recount was asked for, so the test sees both the new total and
        // the notification.
        f.state->later.cal = [&told] { ++told; };
        f.addToCart(line("1", 1, "10", "10", "0"));
        // Constructing the state has made it the current cart screen, through which code without a
        // reference to the state can ask for a recount. The pointer is checked before it is used.
        QVERIFY(CartScreen::current());
        CartScreen::current()->cal();
        QCOMPARE(f.state->grandTotal, 10.0);
        QCOMPARE(told, 1);
    }
};

TAVIKORN_TEST_MAIN(TestOrderTotals)
#include "tst_ordertotals.moc"
