// The cash moves and bank deposits against the demo back-office: what the terminal records is
// what it lists next, and the service's refusals come back with their message.
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/api_service.h"
#include "dayclose/AdvBankTransferState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QDate>
#include <QTemporaryDir>

// Runs the terminal's cash and deposit requests against a demo back-office and reads the lists
// back to see what each one changed. runTask() carries each coroutine to its end, so a list asked
// for next already reflects the request before it. Both the accepted and the refused outcomes are
// checked.
class TestDemoCash : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    // Rebuilt for each test on the one folder, so what the back-office keeps there carries over.
    // The first two tests therefore end with as many entries as they found; the last one leaves a
    // deposit more.
    std::unique_ptr<DemoWorld> d;

private slots:
    void init()
    {
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");
    }
    void cleanup() { d.reset(); }

    void aCashOutIsListedUntilDeleted()
    {
        const Json added = runTask(waiterAPI::addcashFlow("dr", "45.5", "Milk", "1", "0", nullptr));
        QVERIFY(api_service::isAccepted(added));
        Json listed = runTask(adminAPI::cashFlowList());
        QCOMPARE(listed["cash_flow_data"].size(), size_t(1));
        QCOMPARE(JsonText::get(listed["cash_flow_data"][0], "description"), QStringLiteral("Milk"));
        // The id is taken from the list, so the deletion below uses what the terminal would have
        // at hand.
        const QString id = JsonText::get(listed["cash_flow_data"][0], "id");
        QVERIFY(api_service::isAccepted(runTask(waiterAPI::removeCashFlowEntry(id, nullptr))));
        QVERIFY(d->ui.messages.contains(QStringLiteral("Delete Successfully")));
        listed = runTask(adminAPI::cashFlowList());
        QCOMPARE(listed["cash_flow_data"].size(), size_t(0));
        // Deleting the same id twice is refused the second time, with a message of its own.
        QVERIFY(!api_service::isAccepted(runTask(waiterAPI::removeCashFlowEntry(id, nullptr))));
        QVERIFY(d->ui.messages.contains(QStringLiteral("Delete failed")));
    }

    void depositsAndTheirHistory()
    {
        Json history = runTask(waiterAPI::getBankHistory(nullptr));
        QCOMPARE(history.size(), size_t(2));
        // A deposit made without notes lacks the key altogether, so readers must not count on it.
        QVERIFY(history[0].contains("notes") && !history[1].contains("notes"));
        QVERIFY(api_service::isAccepted(runTask(waiterAPI::bankTransfer("300.0", "Evening", nullptr))));
        history = runTask(waiterAPI::getBankHistory(nullptr));
        QCOMPARE(history.size(), size_t(3));
        // Yesterday's deposit stays.
        const Json refused = runTask(waiterAPI::deleteBankDeposite(
            JsonText::get(history[0], "daily_balance_id"), JsonText::get(history[0], "deposite_time"), nullptr));
        QVERIFY(!api_service::isAccepted(refused));
        QVERIFY(refused.contains("message"));
        // A deposit is named by its day's id and its time together, both taken from the listed
        // row. Two deposits plus one added less this one gives two again.
        QVERIFY(api_service::isAccepted(runTask(waiterAPI::deleteBankDeposite(
            JsonText::get(history[1], "daily_balance_id"), JsonText::get(history[1], "deposite_time"), nullptr))));
        QCOMPARE(runTask(waiterAPI::getBankHistory(nullptr)).size(), size_t(2));
    }

    void aDateWiseDeposit()
    {
        AdvBankTransferState s;
        // Yesterday and today give two rows, but sending them makes a single deposit, so the
        // history grows from two to three.
        s.setStartDate(Platform::clock().now().date().addDays(-1));
        s.setEndDate(Platform::clock().now().date());
        runTask(s.getData());
        QCOMPARE(s.rows().size(), size_t(2));
        const std::optional<ExactAmount> plus200 = ExactAmount::parse(u"200"_qs);
        // An amount 200 above the cash available is still not refused, and the service accepts it
        // too.
        QVERIFY(!s.depositRefusal((s.cashAvailable() + *plus200).text()));
        QVERIFY(api_service::isAccepted(runTask(s.send((s.cashAvailable() + *plus200).text(), u"Both days"_qs))));
        QCOMPARE(runTask(waiterAPI::getBankHistory(nullptr)).size(), size_t(3));
    }
};

TAVIKORN_TEST_MAIN(TestDemoCash)
#include "tst_democash.moc"
