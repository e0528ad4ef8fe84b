/*
 * Drives the kitchen choice dialog through a real navigator, one data row per tap. Each row starts
 * on the login route with one cuisine stored, opens the dialog as an alert, and taps one of its
 * two buttons or outside it. Once the alert's task has ended, the saved "selview", the route names
 * and the number of cuisines show what the tap did.
 */
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/RouteGenerator.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "core/KeyConst.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"

#include <QPushButton>
#include <QStackedWidget>

class TestKitchenChoice : public QObject, public ScreenFixture
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("selview");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("categoriesLeft");
        QTest::newRow("cloud keeps the categories")
            << "cloud" << "k_cloud" << QStringList {"DeviceCodeLogin", "Kitchen"} << 1;
        QTest::newRow("multiple empties the categories")
            << "multiple" << "k_multi" << QStringList {"DeviceCodeLogin", "MultipleKDS"} << 0;
        QTest::newRow("a tap outside stores and opens nothing")
            << "outside" << "" << QStringList {"DeviceCodeLogin"} << 1;
    }
    void choice()
    {
        QFETCH(QString, press);
        QFETCH(QString, selview);
        QFETCH(QStringList, routes);
        QFETCH(int, categoriesLeft);
        TestEnv env;
        AppObjects scope;
        QStackedWidget stack;
        // The generator captures scope by reference, so scope is declared before the navigator and
        // outlives it.
        Navigator nav(&stack, [&scope](const QString &name, const QVariant &argument) {
            return RouteGenerator::generateRoute({name, argument}, scope);
        });
        scope.setNavigator(&nav);
        nav.pushNamed("DeviceCodeLogin");
        stack.resize(1000, 700);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        CuisinePojo c;
        c.cuisineId = "1";
        c.cuisineName = "Soups";
        // One stored cuisine makes the outcomes differ: a count of 1 means the choice left the
        // categories alone, 0 that it emptied them.
        QVERIFY(DBCuisine::addCuisine(c) > 0);

        auto task = velkoAlert::openAlertDialog(&stack, new ChooseKitchenDialog(scope, &stack));
        auto *dlg = qobject_cast<ChooseKitchenDialog *>(topDialog()->part());
        QVERIFY(dlg);
        ScreenFixture::tapChoice(press, {{"cloud", dlg->cloudButton()}, {"multiple", dlg->multipleButton()}});
        // The task ends with a false result in all three rows, so the outcome is read from the
        // stored state instead.
        QVERIFY(!runTask(std::move(task)));
        QCOMPARE(KeyConst::retriveString("selview"), selview);
        QCOMPARE(nav.routeNames(), routes);
        QCOMPARE(DBCuisine::getCuisineCount(), categoriesLeft);
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestKitchenChoice)
#include "tst_kitchenchoice.moc"
