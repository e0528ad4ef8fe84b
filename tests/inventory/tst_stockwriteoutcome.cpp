#include "TestMain.h"
#include "inventory/StockWriteOutcome.h"

using Result = StockWriteOutcome::Result;
using DoneWhen = StockWriteOutcome::DoneWhen;

// How a stock write's reply is read, and the guard that keeps DONE from sending twice blind.
class TestStockWriteOutcome : public QObject
{
    Q_OBJECT

private slots:
    void readsTheReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("doneWhen");
        QTest::addColumn<int>("result");
        QTest::newRow("status 200") << R"({"status":200,"message":"Stock added"})" << int(DoneWhen::Status200)
                                    << int(Result::Done);
        QTest::newRow("status as text") << R"({"status":"200"})" << int(DoneWhen::Status200) << int(Result::Done);
        QTest::newRow("success 1 is not status 200")
            << R"({"success":1})" << int(DoneWhen::Status200) << int(Result::Refused);
        QTest::newRow("damage: success 1") << R"({"success":1})" << int(DoneWhen::Success1) << int(Result::Done);
        QTest::newRow("recipe purchase: success 200")
            << R"({"success":200})" << int(DoneWhen::Success200) << int(Result::Done);
        QTest::newRow("a refusal with its message")
            << R"({"status":400,"message":"No such item"})" << int(DoneWhen::Status200) << int(Result::Refused);
        QTest::newRow("a list") << R"([])" << int(DoneWhen::Success1) << int(Result::Refused);
        QTest::newRow("no network: nothing sent")
            << R"({"success":101})" << int(DoneWhen::Status200) << int(Result::NotSent);
        QTest::newRow("time-out or dropped reply: not known")
            << R"({"success":102})" << int(DoneWhen::Success1) << int(Result::Unknown);
    }
    void readsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, doneWhen);
        QFETCH(int, result);
        const std::optional<Json> parsed = JsonText::parse(reply);
        QVERIFY(parsed);
        QCOMPARE(int(StockWriteOutcome::of(*parsed, DoneWhen(doneWhen))), result);
    }

    void anUnknownResultWaitsForAReload()
    {
        StockWriteOutcome guard;
        QVERIFY(guard.canSend());
        guard.sent(Result::NotSent);
        guard.sent(Result::Refused);
        QVERIFY(guard.canSend());
        guard.sent(Result::Unknown);
        QVERIFY(!guard.canSend());
        // A later answer does not lift it: only a fresh read of the stock does.
        guard.sent(Result::Done);
        QVERIFY(guard.mustReload());
        guard.reloaded();
        QVERIFY(guard.canSend());
    }
};

TAVIKORN_TEST_MAIN(TestStockWriteOutcome)
#include "tst_stockwriteoutcome.moc"
