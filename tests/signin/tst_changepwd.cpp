/*
 * Checks what a password change and the PIN switches send to the back office and what they leave
 * behind locally. Each test stores its settings first, calls getInfo() on a new ChangePwdState,
 * and then runs the task against prepared replies. The recorded request, the messages caught by
 * the hook and the stored values are compared afterwards. In the password test the rows differ in
 * the stored waiterid: "11" takes the cashier endpoint, an empty one the outlet endpoint.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/ChangePwdState.h"

using Reply = FakeBackOffice::Reply;

class TestChangePwd : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // The outlet row expects this name back in the request's username field.
        KeyConst::saveString("restaurant_user_name", "cafe1");
    }
    void cleanup() { tearDown(); }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("waiterId");
        QTest::addColumn<QString>("endpoint");
        // The last name has a second use: passwordChange() reads the account's identity from that
        // field, so member_id and username have to stay at the end of their lists.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("cashier") << "11"
                                 << "cashier_change_pwd"
                                 << QStringList {"restaurant_id", "rest_unique_id", "current_password", "new_password",
                                        "member_id"}
                                 << "item_change_pwd" << 4;
        QTest::newRow("outlet") << ""
                                << "outlet_change_pwd"
                                << QStringList {"restaurant_id", "rest_unique_id", "current_password", "new_password",
                                       "username"}
                                << "txt_settings" << 0;
    }
    void passwordChange()
    {
        QFETCH(QString, waiterId);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        QFETCH(QString, title);
        QFETCH(int, maxLength);
        KeyConst::saveString("waiterid", waiterId);
        ChangePwdState s;
        s.getInfo();
        QCOMPARE(s.titleKey(), title);
        QCOMPARE(s.maxLength(), maxLength);
        // Two replies wait at the same endpoint and are used in order, so the first call is
        // refused and the second, on the same state object, goes through.
        bo->enqueue(endpoint.toStdString(), Reply::json({{"success", 0}, {"message", "Wrong current password"}}));
        bo->enqueue(endpoint.toStdString(), Reply::json({{"success", 1}}));
        QVERIFY(!runTask(s.changePwd("1111", "2222")));
        QCOMPARE(hook->messages, QStringList {"Wrong current password"});
        QVERIFY(runTask(s.changePwd("1111", "2222")));
        // The refusal is still in the list at this point, so only the newest message is compared.
        QCOMPARE(hook->messages.last(), tr_("success_change_pwd"));
        const auto req = bo->last(endpoint.toStdString());
        QStringList names;
        for (const auto &n : req->fieldNames())
            names.append(QString::fromStdString(n));
        // The comparison is ordered: a request with the right fields in another order fails too.
        QCOMPARE(names, fields);
        QCOMPARE(req->qfield("current_password"), QStringLiteral("1111"));
        QCOMPARE(req->qfield("new_password"), QStringLiteral("2222"));
        QCOMPARE(req->qfield(fields.last().toStdString()), waiterId.isEmpty() ? QStringLiteral("cafe1") : waiterId);
    }

    void pinSwitches_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("stored");
        QTest::newRow("accepted") << QByteArray(R"({"success":1})") << true;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"no"})") << false;
        QTest::newRow("failed") << QByteArray(R"({"success":102})") << false;
    }
    void pinSwitches()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, stored);
        // The settings request carries this stored value along as decimal_value, so it needs a
        // known content here.
        KeyConst::saveString("dval", "3");
        bo->setReply("update_setting", Reply::raw(reply.toStdString(), "application/json"));
        ChangePwdState s;
        s.getInfo();
        auto task = s.changePinSetting(false, true);
        // The pause after storing runs on the fake clock.
        QVERIFY(QTest::qWaitFor(
            [&] { return env->clock->advance(ChangePwdState::STORED_PAUSE_MS), task.isReady(); }, 60000));
        runTask(std::move(task));
        QCOMPARE(bo->count("update_setting"), 1);
        const auto req = bo->last("update_setting");
        QCOMPARE(req->qfield("decimal_value"), QStringLiteral("3"));
        QCOMPARE(req->qfield("check_pin_admin"), QStringLiteral("false"));
        QCOMPARE(req->qfield("check_pin_cashier"), QStringLiteral("true"));
        // Only the cashier switch tells the rows apart. The request asks for true, but the switch
        // and the stored cashierPin follow only when the reply has success 1; the admin switch is
        // false in each row.
        QCOMPARE(s.cashierSwitch, stored);
        QCOMPARE(s.adminSwitch, false);
        QCOMPARE(KeyConst::retriveVal("cashierPin"), stored);
    }
};

TAVIKORN_TEST_MAIN(TestChangePwd)
#include "tst_changepwd.moc"
