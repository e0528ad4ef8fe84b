/*
 * Shows a stored table order on the order screen and checks that its lines appear as sent-line
 * rows whose status can be changed by tapping. Set-up stores one order with three lines in three
 * statuses, copies them to the kitchen tables and then builds the screen on a route window. The
 * status test taps through the dialog and follows the answer into the order's table, the kitchen's
 * table and the cart in memory. The parts and dialogs are installed globally, so they go in before
 * the screen is shown and some are taken out again afterwards.
 */
#include "FakeClock.h"
#include "KitchenFixtures.h"
#include "RouteWindow.h"
#include "TableOrderFixtures.h"
#include "TableScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "checkout/CheckoutParts.h"
#include "checkout/TableFinishDialogs.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "dinein/ItemStatusDialog.h"
#include "orderentry/DineinCartItem.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/TableOrderParts.h"
#include "orderentry/TableOrderSend.h"

#include <QPushButton>

using namespace TableOrderFixtures;

// The lines of an open table order are drawn as sent-line rows whose status dialog stores its answer.
class TestSentLineRows : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    // Created by init() and deleted by hand in cleanup(); the screen pointer is cleared with it.
    QWidget *frame = nullptr;
    PlaceOrder *screen = nullptr;
    QString orderId;
    QStringList lineIds;

    // Searches the widget tree on every call, since a rebuild of the screen may replace the rows.
    QList<DineinCartItem *> rows() const { return screen->findChildren<DineinCartItem *>(); }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    void init()
    {
        w = std::make_unique<RouteWindow>();
        TableOrderParts::install();
        TableFinishDialogs::install();
        addDrinksCategory();
        addTable("4", DBTable::STATUS_ACTIVE);
        orderId = open(tableOrder("4"));
        // The first line keeps the default status 0, the others are stored as preparing and
        // served, which gives the "0", "1", "2" compared later.
        lineIds = QStringList {addLine(orderId), addLine(orderId, DBOfflineOrderDetail::STATUS_PREPARING),
            addLine(orderId, DBOfflineOrderDetail::STATUS_SERVED)};
        // The lines are on the kitchen display too, the first one on two of its lines.
        QVERIFY(!KitchenFixtures::storeKitchenOrder(orderId, "A-1", lineIds + QStringList {lineIds.at(0)}).isEmpty());
        w->scope.placeOrderProvider().getConfig();
        frame = new QWidget;
        screen = showTableOrder(*w, frame, orderId);
        QVERIFY(screen);
    }
    void cleanup()
    {
        // Open dialogs go first, then the screen, then the window it was shown on. The cart lists
        // and installed hooks are static and would otherwise reach the next test.
        dismissAllDialogs();
        delete frame;
        frame = nullptr;
        screen = nullptr;
        w.reset();
        PlaceOrderState::newCartLists();
        PlaceOrder::parts().sentLine = nullptr;
        TableOrderSend::setDialogs({});
    }

    void sentLinesAreTableRows()
    {
        QTRY_COMPARE(rows().size(), 3);
        QStringList statuses;
        for (DineinCartItem *row : rows())
            statuses << row->state().status();
        // The order in which the rows are found is not what is tested, so the statuses are sorted
        // before comparing.
        statuses.sort();
        QCOMPARE(statuses, (QStringList {"0", "1", "2"}));
        QPushButton *place = screen->findChild<QPushButton *>(QStringLiteral("placeOrderButton"));
        QVERIFY(place && place->isVisible());
    }

    void statusAnswerGoesToBothStores()
    {
        QTRY_COMPARE(rows().size(), 3);
        DineinCartItem *row = nullptr;
        // Picks the row by its stored line id, because its place among the found widgets says
        // nothing about which line it shows.
        for (DineinCartItem *r : rows())
            if (r->state().line().orderdetailid == lineIds.at(0))
                row = r;
        QVERIFY(row && row->statusChip());
        tapThroughWindow(row->statusChip());
        QTRY_VERIFY(topDialogPart<ItemStatusDialog>());
        QPushButton *preparing = topDialogPart<ItemStatusDialog>()->button(DBOfflineOrderDetail::STATUS_PREPARING);
        QVERIFY(preparing);
        tapThroughWindow(preparing);
        // The answer is stored after the tap has returned to the event loop, so this waits; the
        // checks after it rely on that wait.
        QTRY_COMPARE(column(lineIds.at(0), "status", DBOfflineOrderDetail::TABLE), QString("1"));
        // The kitchen lines were stored for ids 0, 1, 2 and 0 again. Both entries of the first id
        // turn to "1" while the other two stay at "0".
        QCOMPARE(KitchenFixtures::kitchenColumn("status"), (QStringList {"1", "0", "0", "1"}));
        QCOMPARE(AppConst::dishorederlist.first().status, std::optional<QString>("1"));
    }
};

TAVIKORN_TEST_MAIN(TestSentLineRows)
#include "tst_sentlinerows.moc"
