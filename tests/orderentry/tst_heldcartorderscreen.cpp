#include "OrderScreenFixture.h"
#include "checkout/CheckoutParts.h"
#include "home/ClearCart.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"
#include "orderentry/QueueScreen.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QPushButton>

namespace {

DishOrderPojo lineOf(const QString &dishId, const QString &qty = u"1"_qs)
{
    DishOrderPojo line = DishOrderPojo::setData(*DBDishes::getDishData(dishId));
    line.qty = qty;
    return line;
}

// Parks a cart of two Chicken Rolls and a Chai with a free Chai that the offer gave.
void parkCart()
{
    DishOrderPojo free = lineOf(u"2"_qs);
    free.price = u"0"_qs;
    free.priceperdish = u"0"_qs;
    free.offer = QStringLiteral(R"({"discount_type":"bogo","id":"7","paid_item_id":"2"})");
    AppConst::dishorederlist = {lineOf(u"1"_qs, u"2"_qs), lineOf(u"2"_qs)};
    OfferHelper::offerItemList = {free};
    QVERIFY(HeldCart::park() > 0);
    PlaceOrderState::newCartLists();
}

// The row of the queue screen's first parked cart.
QPushButton *firstQueueRow(OrderScreenFixture &f)
{
    auto *queue = qobject_cast<QueueScreen *>(f.nav.currentPage());
    if (!queue)
        return nullptr;
    for (QPushButton *b : queue->findChildren<QPushButton *>())
        if (b->minimumHeight() == 56)
            return b;
    return nullptr;
}

} // namespace

class TestHeldCartOrderScreen : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // A restore over an open cart clears it first (the next order's numbers drawn), then shows the parked lines
    // and the free line, counted again; the parked row stays.
    void restoreOverAnOpenCartClearsItFirst()
    {
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        parkCart();
        AppConst::dishorederlist = {lineOf(u"3"_qs)};
        AppConst::selidlist = {3};
        screen->state().cal();
        // The numbers of the next order are drawn again by the clear; with no order stored in
        // between they come out as before, so a stale value shows that they were drawn.
        const QString orderNo = screen->state().orderNo;
        QVERIFY(!orderNo.isEmpty());
        screen->state().orderNo = u"stale"_qs;

        auto *queueButton = f.find<QPushButton>(u"homeQueueButton"_qs);
        QVERIFY(queueButton);
        QTest::mouseClick(queueButton, Qt::LeftButton);
        QTRY_VERIFY(firstQueueRow(f));
        QTest::mouseClick(firstQueueRow(f), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<HomeScreen *>(f.nav.currentPage()));
        settle();

        QCOMPARE(OrderScreenFixture::cart(), (QStringList {"Chicken Roll x2", "Masala Chai x1"}));
        QCOMPARE(AppConst::selidlist, (QList<int> {1, 2}));
        QCOMPARE(OfferHelper::offerItemList.size(), 1);
        QCOMPARE(OfferHelper::offerIds, QStringList {"7_2"});
        QCOMPARE(screen->state().grandTotal, 270.0);
        QCOMPARE(screen->state().totalQty, 4); // the free line counts too
        QTRY_COMPARE(screen->state().orderNo, orderNo);
        QCOMPARE(DBQueue::getOrders().size(), 1);
    }

    // A row whose dish names take several lines is as tall as they are, at each window size.
    void queueRowHoldsAllItsNameLines_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x600") << QSize(1024, 600);
    }
    void queueRowHoldsAllItsNameLines()
    {
        QFETCH(QSize, size);
        OrderScreenFixture f;
        QVERIFY(f.open(size));
        for (int i = 0; i < 4; ++i)
            for (const char *id : {"1", "2", "3", "5", "6", "7", "9"})
                AppConst::dishorederlist.append(lineOf(QString::fromLatin1(id)));
        QVERIFY(HeldCart::park() > 0);
        PlaceOrderState::newCartLists();
        QTest::mouseClick(f.find<QPushButton>(u"homeQueueButton"_qs), Qt::LeftButton);
        QTRY_VERIFY(firstQueueRow(f));
        QPushButton *row = firstQueueRow(f);
        QLabel *names = nullptr;
        for (QLabel *l : row->findChildren<QLabel *>())
            if (l->wordWrap())
                names = l;
        QVERIFY(names);
        QTRY_VERIFY(names->width() > 0);
        // Three lines at least, so the row must grow past its minimum.
        QVERIFY(names->heightForWidth(names->width()) > 2 * names->fontMetrics().height());
        QTRY_VERIFY(names->height() >= names->heightForWidth(names->width()));
        QVERIFY(row->rect().contains(names->geometry()));
    }

    // Parking from the clear-cart confirmation clears a counter order; a table order has no
    // confirmation: the hold goes straight to the reset, which cancels it.
    void holdResetsTheOrder_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("parked");
        QTest::addColumn<int>("cancels");
        QTest::newRow("take-away, parked") << PlaceOrderState::TAKEAWAY << 1 << 0;
        QTest::newRow("dine-in") << PlaceOrderState::DINEIN << 0 << 1;
    }
    void holdResetsTheOrder()
    {
        QFETCH(QString, action);
        QFETCH(int, parked);
        QFETCH(int, cancels);
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        int cancelled = 0;
        screen->state().later.cancelClick = [&cancelled] {
            ++cancelled;
            PlaceOrderState::newCartLists();
        };
        screen->state().action = action;
        AppConst::dishorederlist = {lineOf(u"1"_qs)};
        AppConst::selidlist = {1};
        screen->state().cal();

        auto *home = qobject_cast<HomeScreen *>(f.nav.currentPage());
        QVERIFY(home);
        home->holdClicked();
        if (parked) {
            QTRY_VERIFY(topDialogPart<ClearCart>());
            QTest::mouseClick(topDialogPart<ClearCart>()->queueButton(), Qt::LeftButton);
        }
        QTRY_VERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(cancelled, cancels);
        QCOMPARE(int(DBQueue::getOrders().size()), parked);
        QCOMPARE(screen->state().action, parked ? PlaceOrderState::TAKEAWAY : action);
    }
};

TAVIKORN_TEST_MAIN(TestHeldCartOrderScreen)
#include "tst_heldcartorderscreen.moc"
