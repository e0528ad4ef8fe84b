/*
 * Checks how the order screen's state hands over to the table screen and takes back what was
 * picked there. init sets up one running table and a PlaceOrderState over the same window; the
 * tests call openDinein, tap in the table screen and then look at the state. The dishes themselves
 * are in AppConst::dishorederlist, which is shared by the whole program, so cleanup empties it.
 * The decoding of the result is tested on its own, without opening the screen.
 */
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/DineInScreen.h"
#include "orderentry/DineInOpener.h"
#include "orderentry/PlaceOrderState.h"

#include <QToolButton>

using namespace TableOrderFixtures;

// The order screen opens the terminal's own tables and loads the order picked there.
class TestDineInOpener : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    // Built on the scope inside w, so it has to go before w; cleanup resets them in that order.
    std::unique_ptr<PlaceOrderState> order;
    QStringList titles;
    QString running;

    // Null when another page is on top, which the tests also use to see that the table screen has
    // closed.
    DineInScreen *screen() const { return qobject_cast<DineInScreen *>(w->nav.currentPage()); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        addTable("1", DBTable::STATUS_ACTIVE);
        running = open(tableOrder("1", "A-1"));
        setLinePrice(addLine(running, "0"), "100", "");
        setLinePrice(addLine(running, "3"), "40", ""); // cancelled: not loaded
        QVERIFY(w->show(QSize(1280, 800)));
        w->nav.push(new QWidget); // the home screen holding the order screen
        PlaceOrderState::Host host;
        host.titleChange = [this](const QString &t) { titles << t; };
        order = std::make_unique<PlaceOrderState>(w->scope, host);
        // Titles set while the state was being built are dropped, so the list holds what the test
        // itself causes.
        titles.clear();
    }
    void cleanup()
    {
        dismissAllDialogs();
        order.reset();
        w.reset();
        AppConst::dishorederlist = {};
    }

    void resultIsDecoded_data()
    {
        QTest::addColumn<QVariant>("result");
        // A plain value is the order id; a map holds the id and may ask for payment. An invalid
        // value, as left by a screen closed without a pick, decodes to an empty id and no payment.
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<bool>("payNow");
        QTest::newRow("row id") << QVariant("12") << "12" << false;
        QTest::newRow("pay now") << QVariant(QVariantMap {{"orderId", "12"}, {"act", "paynow"}}) << "12" << true;
        QTest::newRow("map without act") << QVariant(QVariantMap {{"orderId", "12"}}) << "12" << false;
        QTest::newRow("nothing") << QVariant() << "" << false;
    }
    void resultIsDecoded()
    {
        QFETCH(QVariant, result);
        QFETCH(QString, orderId);
        QFETCH(bool, payNow);
        const DineInOpener::Picked p = DineInOpener::decode(result);
        QCOMPARE(p.orderId, orderId);
        QCOMPARE(p.payNow, payNow);
    }

    void pickedTableOrderIsLoaded()
    {
        order->openDinein();
        QVERIFY(screen());
        w->env.clock->advance(20);
        QTRY_VERIFY(screen()->state().loaded());
        settle();
        tapThroughWindow(screen()->runningCards().first(), QPoint(20, 20));
        // The order is loaded after the screen has closed, so the test waits for the action to
        // change before it reads the rest.
        QTRY_COMPARE(order->action, PlaceOrderState::DINEIN);
        QCOMPARE(order->detail->id, std::optional<QString>(running));
        QCOMPARE(order->orderNo, QString("A-1"));
        // With no title recorded the index is -1 and value() gives an empty text, so the
        // comparison fails instead of reading outside the list.
        QCOMPARE(titles.value(titles.size() - 1), QString("T1"));
        // Two lines were stored, but the one with status "3" is left out. The loaded dish is
        // marked as not new, since it is already on the order.
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().isnew, std::optional<bool>(false));
        QVERIFY(!order->payNow);
        w->env.clock->advance(10);
    }

    void leavingTheTablesKeepsTheOrder()
    {
        // A dish entered before the tables were opened; it must still be there after they are
        // left.
        AppConst::dishorederlist = {DishOrderPojo {.dishid = QStringLiteral("9"), .qty = QStringLiteral("2")}};
        order->openDinein();
        QVERIFY(screen());
        w->env.clock->advance(20);
        QTRY_VERIFY(screen()->state().loaded());
        // Leaves the tables without picking one. The state goes to takeaway with no order detail,
        // and the entered dish keeps its quantity.
        tapThroughWindow(screen()->action("quick"));
        QTRY_VERIFY(!screen());
        QCOMPARE(order->action, PlaceOrderState::TAKEAWAY);
        QVERIFY(!order->detail);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().qty, std::optional<QString>("2"));
    }
};

TAVIKORN_TEST_MAIN(TestDineInOpener)
#include "tst_dineinopener.moc"
