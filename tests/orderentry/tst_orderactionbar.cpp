/*
 * Checks the order screen's action bar: which entries it shows for a business type and brand,
 * their size and labels, the delivery badge, and what a tap does. Each test builds its own
 * fixture, puts needed settings in place before open() creates the screen, then changes the state,
 * provider or clock and reads the widgets back by object name. The cart lists in AppConst are
 * shared with the screen, and the tests fill them directly.
 */
#include "OrderScreenFixture.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "orders/PendingCountService.h"
#include "ui/controls/ElidedLabel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The bar's entries left to right, by name; a highlighted one is marked with "*".
QStringList shownEntries(const OrderScreenFixture &f)
{
    // Only the bar's direct, visible buttons count, sorted by x because child order need not be
    // screen order. Without a bar the list holds "no bar", so a comparison fails with a readable
    // reason.
    QStringList out;
    QWidget *bar = f.find(u"actionBar"_qs);
    if (!bar)
        return {u"no bar"_qs};
    QList<QPushButton *> cells = bar->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    cells.removeIf([](const QPushButton *b) { return !b->isVisible(); });
    std::sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    for (const QPushButton *b : cells)
        out.append(b->objectName() + (b->property("highlighted").toBool() ? u"*"_qs : u""_qs));
    return out;
}

// A hidden badge and a missing one both come back as null, so the tests need not care which of the
// two the bar uses.
QLabel *deliveryBadge(const OrderScreenFixture &f)
{
    auto *badge = f.find<QLabel>(u"deliveryBadge"_qs);
    return badge && badge->isVisible() ? badge : nullptr;
}

// Clicks the named entry and lets the events it causes run. A failed check in here returns from
// this helper only: the test is marked failed, but its caller carries on.
void tap(OrderScreenFixture &f, const QString &entry)
{
    QWidget *bar = f.find(u"actionBar"_qs);
    auto *cell = bar ? bar->findChild<QPushButton *>(entry) : nullptr;
    QVERIFY2(cell && cell->isVisible(), qPrintable(entry));
    QTest::mouseClick(cell, Qt::LeftButton);
    settle();
}

} // namespace

// A fresh screen is in takeaway, so the quick entry is the highlighted one until a test changes
// the action.
class TestOrderActionBar : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // Types 3 and 1 get the table entry; types 2 and 4 get the camera at the front and no table.
    // The brand id of the last two rows takes out delivery and table, while the camera still
    // follows the type.
    void entriesByBusinessTypeAndFirm_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QStringList>("entries");
        const QStringList tableService {"actionSearch", "actionDelivery", "actionTable", "actionQuick*"};
        const QStringList retail {"actionCamera", "actionSearch", "actionDelivery", "actionQuick*"};
        QTest::newRow("type 3") << "3"
                                << "" << tableService;
        QTest::newRow("type 1") << "1"
                                << "" << tableService;
        QTest::newRow("type 2") << "2"
                                << "" << retail;
        QTest::newRow("type 4") << "4"
                                << "" << retail;
        QTest::newRow("dorven, type 3") << "3"
                                        << "dorve267" << QStringList {"actionSearch", "actionQuick*"};
        QTest::newRow("dorven, type 2") << "2"
                                        << "dorve267" << QStringList {"actionCamera", "actionSearch", "actionQuick*"};
    }
    void entriesByBusinessTypeAndFirm()
    {
        QFETCH(QString, type);
        QFETCH(QString, brand);
        QFETCH(QStringList, entries);
        OrderScreenFixture f(type);
        KeyConst::saveString("brand_id", brand);
        QVERIFY(f.open());
        QCOMPARE(shownEntries(f), entries);
    }

    // The highlighted entry is wider; every entry takes a thumb and its label never spills.
    void entriesAreTouchSizedAndLabelsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
        QTest::newRow("hi") << "hi";
    }
    void entriesAreTouchSizedAndLabelsFit()
    {
        QFETCH(QString, language);
        AppLocalizations::load(language);
        // Language and direction belong to the whole program. The guard puts them back even when a
        // failed check returns early, or later tests would run in this row's language.
        QGuiApplication::setLayoutDirection(language == u"ar"_qs ? Qt::RightToLeft : Qt::LeftToRight);
        const auto restore = qScopeGuard([] {
            AppLocalizations::load(u"en"_qs);
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        OrderScreenFixture f;
        QVERIFY(f.open(QSize(1024, 600)));
        QWidget *bar = f.find(u"actionBar"_qs);
        QVERIFY(bar);
        saveScreenshot(&f.window, u"actionbar-"_qs + language);
        auto *quick = bar->findChild<QPushButton *>(u"actionQuick"_qs);
        auto *search = bar->findChild<QPushButton *>(u"actionSearch"_qs);
        QVERIFY(quick->width() > search->width());
        for (QPushButton *cell : bar->findChildren<QPushButton *>()) {
            QVERIFY2(cell->height() >= 48, qPrintable(cell->objectName()));
            for (ElidedLabel *label : cell->findChildren<ElidedLabel *>()) {
                // geometry() is in the parent's coordinates, which match the cell's rect for a
                // label placed directly in the cell. The text width is checked as well, since a
                // label can lie inside its cell and still have more text than room.
                QVERIFY(cell->rect().contains(label->geometry()));
                QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
            }
        }
    }

    // Neither an unknown count, -1, nor a count of 0 shows a badge.
    void badgeFollowsTheOnlineCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("unknown") << -1 << "";
        QTest::newRow("none") << 0 << "";
        QTest::newRow("seven") << 7 << "7";
    }
    void badgeFollowsTheOnlineCount()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        QVERIFY(!deliveryBadge(f));
        // Nothing but the provider changes.
        f.scope.placeOrderProvider().setOnlineCnt(count);
        settle();
        QLabel *shown = deliveryBadge(f);
        QCOMPARE(shown ? shown->text() : QString(), badge);
    }

    // The count the service reports reaches the badge through the pending-count poll; with lines
    // in the cart the poll only tells with a message, so no alert opens over the screen.
    void badgeShowsTheServiceCount()
    {
        OrderScreenFixture f;
        // The setting and the reply are in place before the screen opens, so the poll finds them
        // whenever it first asks.
        KeyConst::saveVal("online_order", true);
        f.bo.setReply("get_online_order_count",
            FakeBackOffice::Reply::json({{"pending_order_count", 7}, {"pending_pelmofinedine_items", "false"}}));
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        AppConst::dishorederlist = {DishOrderPojo::setData(*DBDishes::getDishData(u"1"_qs))};
        AppConst::selidlist = {1};
        screen->state().cal();
        // The fake clock lets the poll's interval pass at once. The request still takes real time,
        // which is why the badge is waited for.
        f.env.clock->advance(PendingCountService::INTERVAL_MS);
        QTRY_VERIFY(deliveryBadge(f));
        QCOMPARE(deliveryBadge(f)->text(), QString("7"));
    }

    void deliveryHighlightedAndQuickClearsTheOrder()
    {
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        AppConst::dishorederlist = {DishOrderPojo::setData(*DBDishes::getDishData(u"1"_qs))};
        AppConst::selidlist = {1};
        // Writing the field tells nobody; changed() is what makes the bar move its highlight to
        // delivery.
        screen->state().action = PlaceOrderState::DELIVERY;
        emit screen->state().changed();
        settle();
        QCOMPARE(shownEntries(f), (QStringList {"actionSearch", "actionDelivery*", "actionTable", "actionQuick"}));
        tap(f, u"actionQuick"_qs);
        QTRY_COMPARE(screen->state().action, PlaceOrderState::TAKEAWAY);
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(shownEntries(f).last(), QString("actionQuick*"));
    }

    // With takeaway already on, a tap on quick must not throw away a cart in progress. The order
    // number is compared too, as a new one would show that the order had been started over.
    void quickInTakeawayDoesNothing()
    {
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        AppConst::dishorederlist = {DishOrderPojo::setData(*DBDishes::getDishData(u"1"_qs))};
        AppConst::selidlist = {1};
        const QString orderNo = screen->state().orderNo;
        tap(f, u"actionQuick"_qs);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(screen->state().orderNo, orderNo);
    }

    // The callbacks are swapped after the screen is open, so the bar has to look them up in the
    // state at tap time and not keep copies from when it was built.
    void tableAndDeliveryRunTheirCallbacks()
    {
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        QStringList ran;
        screen->state().later.openDinein = [&ran] { ran.append(u"table"_qs); };
        screen->state().later.deliveryClick = [&ran] { ran.append(u"delivery"_qs); };
        tap(f, u"actionTable"_qs);
        tap(f, u"actionDelivery"_qs);
        QCOMPARE(ran, (QStringList {"table", "delivery"}));
    }

    // The search entry opens the search screen; the order screen is built again when it closes.
    void searchOpensTheSearchScreen()
    {
        OrderScreenFixture f;
        QVERIFY(f.open());
        tap(f, u"actionSearch"_qs);
        QTRY_VERIFY(qobject_cast<SearchDish *>(f.nav.currentPage()));
        // Closed without picking a dish, the search page must give way to the home page again.
        f.nav.pop();
        QTRY_VERIFY(qobject_cast<HomeScreen *>(f.nav.currentPage()));
    }
};

TAVIKORN_TEST_MAIN(TestOrderActionBar)
#include "tst_orderactionbar.moc"
