#include "FakeClock.h"
#include "TestMain.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/Platform.h"

#include <QFile>

// A test that starts its terminal again makes the next world before the last one is gone
// (`world = std::make_unique<...>()`): the last one's teardown must not take the new one's
// folder, database and fakes with it, or the test goes on in the real support folder, where the
// rows of earlier runs come first.
class TestTestEnv : public QObject
{
    Q_OBJECT

private slots:
    void aWorldMadeBeforeTheLastIsGoneKeepsItsOwn()
    {
        auto first = std::make_unique<TestEnv>();
        KeyConst::saveString(SettingKey::RestId, u"first"_qs);
        auto second = std::make_unique<TestEnv>();
        KeyConst::saveString(SettingKey::RestId, u"second"_qs);
        first.reset();

        QCOMPARE(AppPaths::dataDir(), second->dir());
        QVERIFY(QFile::exists(second->dir() + u"/Dbrestaurant"_qs));
        QCOMPARE(KeyConst::retriveString(SettingKey::RestId), u"second"_qs);
        second->clock->advance(60000);
        QCOMPARE(Platform::clock().now(), second->clock->now());
    }

    // One after the other, as init() and cleanup() make them: each starts empty.
    void aWorldAfterTheLastStartsEmpty()
    {
        {
            TestEnv env;
            KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        }
        TestEnv env;
        QCOMPARE(AppPaths::dataDir(), env.dir());
        QCOMPARE(KeyConst::retriveString(SettingKey::RestId), QString());
    }
};

TAVIKORN_TEST_MAIN(TestTestEnv)
#include "tst_testenv.moc"
