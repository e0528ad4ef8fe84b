// The demo handheld against a terminal's order server: its order shows among the running tables
// of the dine-in screen and its dishes reach the kitchen display store.
#include "FakeClock.h"
#include "KitchenFixtures.h"
#include "PlatformFakes.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/KeyConst.h"
#include "dinein/DineInScreenState.h"
#include "lan/LanConnection.h"
#include "lan/WaiterService.h"

#include <QProcess>

class TestDemoHandheld : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void itsOrderRunsOnTheFirstFreeTable()
    {
        const QString program = qEnvironmentVariable("TAVIKORN_DEMO_HANDHELD");
        if (program.isEmpty())
            QSKIP("TAVIKORN_DEMO_HANDHELD names no demo handheld");
        TestEnv env;
        env.network->address = QStringLiteral("127.0.0.1");
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("4"));
        KeyConst::saveString(QStringLiteral("rest_uniq_id"), QStringLiteral("DEMO-CAFE-4"));
        QString error;
        // The demo cafe's soups at its prices, which the handheld sends.
        QVERIFY2(DBDishes::addDishes(Json::array({{{"dishid", 1}, {"cusineid", "1"}, {"dishname", "Tomato Basil Soup"},
                                                      {"price", "140.00"}},
                                         {{"dishid", 2}, {"cusineid", "1"}, {"dishname", "Sweet Corn Soup"},
                                             {"price", "150.00"}}}),
                     &error),
            qPrintable(error));
        TableOrderFixtures::addTable("1", DBTable::STATUS_ACTIVE);
        TableOrderFixtures::addTable("2");
        TableOrderFixtures::addTable("3");
        WaiterService server(quint16(0));
        server.initState(true);
        QTRY_VERIFY(server.running());

        QProcess handheld;
        handheld.start(program, {"--port", QString::number(server.port())});
        // The server answers its join once it has been quiet for a while of the test's clock.
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (handheld.state() == QProcess::NotRunning)
                    return true;
                env.clock->advance(LanConnection::JOIN_QUIET_MS);
                return false;
            },
            30000));
        const QString said = QString::fromUtf8(handheld.readAllStandardOutput());
        QCOMPARE(handheld.exitCode(), 0);
        QVERIFY2(said.contains("on T2: two dishes sent"), qPrintable(said));

        DineInScreenState dineIn;
        dineIn.getData();
        QVERIFY(dineIn.runningTables);
        QCOMPARE(dineIn.runningTables->size(), 1);
        const ActiveTablePojo &running = dineIn.runningTables->first();
        QCOMPARE(running.tableName, QString("T2"));
        QCOMPARE(running.staffName, OptText("meera"));
        QCOMPARE(running.lineCount, std::optional<qint64>(2));
        QCOMPARE(running.amount, QString("290.0"));

        env.clock->advance(WaiterService::KITCHEN_DELAY_MS + WaiterService::KITCHEN_WAIT_MS);
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList({"Tomato Basil Soup", "Sweet Corn Soup"}));
    }
};

TAVIKORN_TEST_MAIN(TestDemoHandheld)
#include "tst_demohandheld.moc"
