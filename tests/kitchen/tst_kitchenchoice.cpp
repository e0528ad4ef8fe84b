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

class TestKitchenChoice : public QObject
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("selview");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("categoriesLeft");
        QTest::newRow("cloud keeps the categories") << true << "k_cloud"
                                                    << "Kitchen" << 1;
        QTest::newRow("multiple empties the categories") << false << "k_multi"
                                                         << "MultipleKDS" << 0;
    }
    void choice()
    {
        QFETCH(bool, cloud);
        QFETCH(QString, selview);
        QFETCH(QString, route);
        QFETCH(int, categoriesLeft);
        TestEnv env;
        AppObjects scope;
        QStackedWidget stack;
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
        QVERIFY(DBCuisine::addCuisine(c) > 0);

        auto task = velkoAlert::openAlertDialog(&stack, new ChooseKitchenDialog(scope, &stack));
        auto *dlg = qobject_cast<ChooseKitchenDialog *>(topDialog()->part());
        QVERIFY(dlg);
        tapThroughWindow(cloud ? dlg->cloudButton() : dlg->multipleButton());
        QVERIFY(!runTask(std::move(task)));
        QCOMPARE(KeyConst::retriveString("selview"), selview);
        QCOMPARE(nav.routeNames(), (QStringList {"DeviceCodeLogin", route}));
        QCOMPARE(DBCuisine::getCuisineCount(), categoriesLeft);
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestKitchenChoice)
#include "tst_kitchenchoice.moc"
