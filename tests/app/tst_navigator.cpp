/*
 * Exercises the Navigator's page stack with the real route generator, and the route names and
 * argument rules it relies on. Pushing a route yields a task that ends with a value once its page
 * is popped, replaced or cleared away; the tests hold such tasks in collect and watch when they
 * end. After a change the navigator's own list and the widgets in the QStackedWidget must agree,
 * though removed widgets may go a little later.
 */
#include "TestMain.h"
#include "app/AppObjects.h"
#include "app/PlaceholderPage.h"
#include "app/RouteGenerator.h"
#include "app/SplashScreen.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "printsettings/PrinterScreen.h"
#include "signin/OutletDashboard.h"
#include "ui/host/Navigator.h"
#include "ui/host/RouteNames.h"

#include <QStackedWidget>

namespace {

// The member order matters: nav uses both stack and scope, so it comes last and is destroyed
// first. The page factory captures this, so a Fixture has to stay where it was built.
struct Fixture {
    TestEnv env;
    AppObjects scope;
    QStackedWidget stack;
    Navigator nav {&stack, [this](const QString &name, const QVariant &argument) {
                       return RouteGenerator::generateRoute({name, argument}, scope);
                   }};
    // The scope exists before the navigator does, so it gets the pointer only here, before a test
    // opens a page.
    Fixture() { scope.setNavigator(&nav); }
};

// Collects a route's result without blocking the test on it.
QCoro::Task<void> collect(QCoro::Task<QVariant> task, QVariant *out, bool *done)
{
    *out = co_await std::move(task);
    *done = true;
}

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT
private slots:
    void popGivesTheResultToThePusher()
    {
        Fixture f;
        f.nav.pushNamed("OrderList");
        QVariant result;
        bool done = false;
        collect(f.nav.pushNamed("OrderDetail", QString("ord-9")), &result, &done);
        QCOMPARE(f.nav.routeNames(), (QStringList {"OrderList", "OrderDetail"}));
        QCOMPARE(f.stack.currentWidget(), f.nav.currentPage());

        QVERIFY(f.nav.pop(QString("added")));
        QCOMPARE(f.nav.currentRouteName(), QString("OrderList"));
        QCOMPARE(f.stack.currentWidget(), f.nav.currentPage());
        // The stack changes at once, as the checks above show, but the waiting coroutine may
        // resume later, so this one polls.
        QTRY_VERIFY(done);
        QCOMPARE(result.toString(), QString("added"));
        QCOMPARE(f.stack.count(), 1);
        // The last page stays: there is nothing to go back to.
        QVERIFY(!f.nav.pop());
        QCOMPARE(f.nav.depth(), 1);
    }

    void replaceAndReplaceAllEndTheRemovedPages()
    {
        Fixture f;
        QVariant first, second;
        bool firstDone = false, secondDone = false;
        collect(f.nav.pushNamed("OrderList"), &first, &firstDone);
        collect(f.nav.pushNamed("DeliveryList"), &second, &secondDone);
        // The empty braces mean no argument for the new page; the third value is the result handed
        // to the waiter of the page being replaced.
        f.nav.pushReplacementNamed("ItemImpostCSV", {}, QString("replaced"));
        QCOMPARE(f.nav.routeNames(), (QStringList {"OrderList", "ItemImpostCSV"}));
        QTRY_VERIFY(secondDone);
        QCOMPARE(second.toString(), QString("replaced"));
        // The page below was not touched, so its waiter must still be waiting. It ends only with
        // the removal of all pages, and then with a null result.
        QVERIFY(!firstDone);

        f.nav.pushNamedAndRemoveAll("Login");
        QCOMPARE(f.nav.routeNames(), QStringList {"Login"});
        QTRY_VERIFY(firstDone);
        QVERIFY(first.isNull());
        QTRY_COMPARE(f.stack.count(), 1);
    }

    // A caller that does not keep the task of its push (start-up, the splash) leaves the page's
    // coroutine to end and free itself when the page goes; the stack must carry on whole.
    void droppedTaskEndsWithItsPage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pop") << "pop";
        QTest::newRow("replace") << "replace";
        QTest::newRow("replace all") << "all";
    }
    void droppedTaskEndsWithItsPage()
    {
        QFETCH(QString, how);
        Fixture f;
        f.nav.pushNamed("OrderList");
        f.nav.pushNamed("OrderDetail", QString("ord-1")); // task dropped while its page is up
        QVariant result;
        bool done = false;
        // Each branch ends the page whose task was dropped and opens another whose task is kept,
        // so a mix-up of the two waiters would show in done or result.
        if (how == "pop") {
            QVERIFY(f.nav.pop(QString("gone")));
            collect(f.nav.pushNamed("OrderDetail", QString("ord-2")), &result, &done);
        } else if (how == "replace") {
            collect(f.nav.pushReplacementNamed("OrderDetail", QString("ord-2"), QString("gone")), &result, &done);
        } else {
            collect(f.nav.pushNamedAndRemoveAll("OrderDetail", QString("ord-2")), &result, &done);
        }
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are not delivered by the plain call above when no event loop is
        // running, so they are asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.nav.currentRouteName(), QString("OrderDetail"));
        // Compared with depth and not with a fixed number: pop and replace leave two pages,
        // replace all leaves one.
        QCOMPARE(f.stack.count(), f.nav.depth());
        QVERIFY(!done);

        // The page that is up still ends into its own waiter.
        f.nav.pushReplacementNamed("OrderList", {}, QString("next"));
        QTRY_VERIFY(done);
        QCOMPARE(result.toString(), QString("next"));
        QCOMPARE(f.stack.count(), f.nav.depth());
    }

    void wrongArgumentTypeOpensNothing()
    {
        Fixture f;
        f.nav.pushNamed("OrderList");
        // Has to be announced before the push; the test also fails if the message never comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("route CashFlow cannot take"));
        // Preset to a value that is not null, so the null check below proves that the task really
        // delivered an empty result. It must do so at once, since done is checked without waiting.
        QVariant result = QString("unset");
        bool done = false;
        collect(f.nav.pushNamed("CashFlow", 42), &result, &done);
        QVERIFY(done);
        QVERIFY(result.isNull());
        QCOMPARE(f.nav.routeNames(), QStringList {"OrderList"});
    }

    void everyRouteNameIsKnownExactly()
    {
        const QStringList &names = RouteNames::all();
        QCOMPARE(names.size(), 95);
        // The set drops duplicates, so equal sizes mean that no name occurs twice. A new route
        // changes both numbers. Names match exactly, including case and trailing spaces.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 95);
        QVERIFY(RouteNames::isRoute("Login"));
        QVERIFY(!RouteNames::isRoute("login"));
        QVERIFY(!RouteNames::isRoute("Login "));
        QVERIFY(!RouteNames::isRoute(""));
    }

    void unknownNamesOpenTheSplash_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "login";
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "Splash";
    }

    void unknownNamesOpenTheSplash()
    {
        QFETCH(QString, name);
        Fixture f;
        // The argument is there to show that a name that is no route opens the splash even when
        // something is passed along. "Splash" takes this path too, as it is not a route name
        // itself.
        f.nav.pushNamed(name, QString("ignored"));
        QVERIFY(qobject_cast<SplashScreen *>(f.nav.currentPage()));
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("order id") << "OrderDetail" << QVariant(QString("17")) << true;
        // Numbers are not converted: the text "17" is accepted and the number 17 is refused.
        QTest::newRow("order id as number") << "OrderDetail" << QVariant(17) << false;
        QTest::newRow("order id missing") << "OrderDetail" << QVariant() << false;
        QTest::newRow("customer orders") << "CustomerOrderList"
                                         << QVariant(QVariantMap {{"custId", "4"}, {"custName", "Ana"}}) << true;
        QTest::newRow("customer orders as text") << "CustomerOrderList" << QVariant(QString("4")) << false;
        // One value of the wrong type spoils the whole map: mon and day are texts, but year is a
        // number.
        QTest::newRow("sort dish with a number")
            << "SortDish" << QVariant(QVariantMap {{"year", 2026}, {"mon", "12"}, {"day", "15"}}) << false;
        QTest::newRow("dashboard staff") << "OutletDashboard" << QVariant(QVariantList {QVariantMap {{"id", "1"}}})
                                         << true;
        QTest::newRow("dashboard number") << "OutletDashboard" << QVariant(3) << false;
        QTest::newRow("printer map with a number tag")
            << "PrinterScreen" << QVariant(QVariantMap {{"tag", 1}}) << false;
    }

    void arguments()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, argument);
        QFETCH(bool, accepted);
        // An empty optional means refused. An accepted argument may still decode to empty fields,
        // as the next test shows for OutletDashboard.
        QCOMPARE(RouteGenerator::decodeArgument(route, argument).has_value(), accepted);
    }

    void outletDashboardArguments()
    {
        // No argument is valid here, unlike for OrderDetail, and gives empty fields.
        const auto none = RouteGenerator::decodeArgument("OutletDashboard", QVariant())->value<OutletDashboardArgs>();
        QVERIFY(none.waiters.isEmpty());
        QVERIFY(none.openRoute.isEmpty());

        const auto text
            = RouteGenerator::decodeArgument("OutletDashboard", QString("ItemMaster"))->value<OutletDashboardArgs>();
        // A bare text is taken as the route to open, not as staff.
        QCOMPARE(text.openRoute, QString("ItemMaster"));
        QVERIFY(text.waiters.isEmpty());
    }

    void homeScreenStartsWithAnEmptyCart()
    {
        Fixture f;
        AppConst::dishorederlist = {DishOrderPojo(), DishOrderPojo()};
        AppConst::selidlist = {3, 4};
        // This copy shares its data with the global list until one of them changes. Opening
        // HomeScreen must empty the global lists only, so the copy still holds its two dishes.
        const QList<DishOrderPojo> heldElsewhere = AppConst::dishorederlist;
        f.nav.pushNamedAndRemoveAll("HomeScreen");
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(AppConst::selidlist.isEmpty());
        QCOMPARE(heldElsewhere.size(), 2);
    }

    void printerScreenTakesAPlainTag()
    {
        const auto args
            = RouteGenerator::decodeArgument("PrinterScreen", QString("kitchen"))->value<PrinterScreenArgs>();
        // A plain text becomes the tag and the other fields stay at their defaults, while a map
        // with a number as its tag is refused in the table above.
        QCOMPARE(args.tag, QString("kitchen"));
        QVERIFY(!args.kitchenPrinter.isValid());
        QCOMPARE(args.screen, QString());
    }
};

TAVIKORN_TEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
