/*
 * Checks the menu's entries and the saving of the decimal places on the state objects alone,
 * without widgets. Settings and replies are put in place first, then the state's coroutine is run
 * to its end, and the outcome is read from the state, the recorded requests, the messages and the
 * stored settings. The clock is a fake one, so a state that waits on it goes on only when the test
 * moves it.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "itemmaster/ItemMasterState.h"
#include "itemmaster/SettingScreenState.h"


using Reply = FakeBackOffice::Reply;

namespace {

// Keeps the menu's order, since some cases check which entry is first and which is last.
QStringList routesOf(const ItemMasterState &state)
{
    QStringList routes;
    for (const ItemMasterState::Entry &entry : state.entries())
        routes << entry.route;
    return routes;
}

// Keeps the order in which the fields were sent, so comparing with a list checks the order as well
// as the names.
QStringList fieldNames(const FakeBackOffice::Request &request)
{
    QStringList names;
    for (const std::string &name : request.fieldNames())
        names << QString::fromStdString(name);
    return names;
}

} // namespace

// The item master's menu (its rows, the demo-data offer, portrait and landscape) and the
// decimal-places screen.
class TestItemMasterMenu : public QObject, ScreenFixture
{
    Q_OBJECT

    void openMenu(ItemMasterState &state)
    {
        // Returns only when the coroutine is done, so the count's reply, or its failure, is
        // already in the state.
        runTask(state.getData());
    }
    void openChoice(SettingScreenState &state)
    {
        // Start, move the clock, then wait, in this order: open() waits 10 on the fake clock, and
        // running it to the end first would wait for a step that nobody makes.
        auto opening = state.open();
        env->clock->advance(10);
        runTask(std::move(opening));
    }

private slots:
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn)); }
    void cleanup()
    {
        // The source set in decimalPlacesSaved() refers to a provider local to that case. Clearing
        // it here also covers a case that stopped at a failed check.
        PrintFormat::setDecimalSource({});
        tearDown();
    }

    void tableRowOnlyForTableService_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("table");
        QTest::newRow("counter") << "1" << false;
        QTest::newRow("type 2") << "2" << false;
        QTest::newRow("table service") << "3" << true;
        QTest::newRow("not read yet") << "" << false;
    }
    void tableRowOnlyForTableService()
    {
        QFETCH(QString, type);
        QFETCH(bool, table);
        // Saved before the menu is opened, so the entries are made from this type. Only "3" brings
        // the table row.
        KeyConst::saveString(SettingKey::BusinessType, type);
        ItemMasterState state;
        openMenu(state);
        QCOMPARE(routesOf(state).contains(u"TableList"_qs), table);
        QCOMPARE(bo->requests("get_count").size(), size_t(1));
        QCOMPARE(fieldNames(bo->requests("get_count").front()), (QStringList {"restaurant_id", "rest_unique_id"}));
    }

    void onlineRowFollowsTheSwitches_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("first");
        QTest::newRow("all off") << "" << "ItemList";
        QTest::newRow("customer app") << "cust_app" << "OnlineMenu";
        QTest::newRow("online orders") << "online_order" << "OnlineMenu";
        QTest::newRow("aggregator") << "wera_food_order" << "OnlineMenu";
    }
    void onlineRowFollowsTheSwitches()
    {
        QFETCH(QString, on);
        QFETCH(QString, first);
        // Each switch is written, true for the one named by the row and false for the rest, so
        // nothing depends on what was stored before.
        for (QLatin1StringView key : {SettingKey::CustomerApp, SettingKey::OnlineOrder, SettingKey::WeraFoodOrder})
            KeyConst::saveVal(key, key == on);
        ItemMasterState state;
        openMenu(state);
        const QStringList routes = routesOf(state);
        // One switch alone is enough to put the online menu first. Without any, the item list
        // leads; Settings stays last either way.
        QCOMPARE(routes.first(), first);
        QCOMPARE(routes.last(), u"Settings"_qs);
        if (first == u"OnlineMenu")
            QCOMPARE(state.entries().first().description, tr_("items") + u", "_qs + tr_("txt_variations"));
    }

    void demoOfferedOnlyForNo_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no") << QByteArray(R"({"data_added":"no"})") << true;
        QTest::newRow("yes") << QByteArray(R"({"data_added":"yes"})") << false;
        // The comparison is exact: "No" with a capital does not count as "no".
        QTest::newRow("other text") << QByteArray(R"({"data_added":"No"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"success":1})") << false;
        QTest::newRow("a list") << QByteArray(R"([])") << false;
    }
    void demoOfferedOnlyForNo()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, offered);
        // The body is sent as written, so a list or an object without the field can be tried too.
        bo->setReply("get_count", Reply::raw(reply.toStdString(), "application/json"));
        ItemMasterState state;
        openMenu(state);
        // Whatever is not exactly "no" counts as data being present, so an unclear reply brings no
        // offer to add demo data.
        QCOMPARE(!state.dataPresent(), offered);
        QVERIFY(hook->messages.isEmpty());
    }

    void aFailedCountOffersNothing()
    {
        // Without a network the count cannot be read. The state then takes data as present and
        // stays silent, as with an unclear reply.
        env->reachability->connected = false;
        ItemMasterState state;
        openMenu(state);
        QVERIFY(state.dataPresent());
        QVERIFY(hook->messages.isEmpty());
    }

    void demoData_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("answered no") << false << QByteArray(R"({"success":1})") << QStringList();
        QTest::newRow("made") << true << QByteArray(R"({"success":1})") << QStringList();
        QTest::newRow("outlet has data") << true << QByteArray(R"({"success":0})") << QStringList {tr_("data_avaliable")};
        // Only the number 0 brings the message; the text "0" is passed over without one.
        QTest::newRow("text 0 is no code") << true << QByteArray(R"({"success":"0"})") << QStringList();
    }
    void demoData()
    {
        QFETCH(bool, yes);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, messages);
        // The count says "no", so the offer stands before the question is asked.
        bo->setReply("get_count", Reply::json({{"data_added", "no"}}));
        bo->setReply("test_add_demo_data", Reply::raw(reply.toStdString(), "application/json"));
        ItemMasterState state;
        int asked = 0;
        // The question is asked once in each row, and only a yes sends the request. The captures
        // are references, so asked and yes have to outlive the run of addDemoData().
        state.setConfirm([&]() -> QCoro::Task<bool> {
            ++asked;
            co_return yes;
        });
        openMenu(state);
        runTask(state.addDemoData());
        QCOMPARE(asked, 1);
        QCOMPARE(bo->requests("test_add_demo_data").size(), size_t(yes ? 1 : 0));
        if (yes)
            QCOMPARE(fieldNames(bo->requests("test_add_demo_data").front()),
                (QStringList {"restaurant_id", "rest_unique_id"}));
        QCOMPARE(hook->messages, messages);
        // The button stays until the menu opens again.
        QVERIFY(!state.dataPresent());
    }

    void decimalPlacesSaved()
    {
        PlaceOrderProvider provider;
        // The provider is asked at the time of formatting, so a change made by save() shows in the
        // next formatted amount.
        PrintFormat::setDecimalSource([&provider] { return QString::number(provider.dval()); });
        // The two PIN switches get different values, so mixing them up in the request would be
        // noticed.
        KeyConst::saveVal(SettingKey::AskPin, false);
        KeyConst::saveVal(SettingKey::CashierPin, true);
        bo->setReply("update_setting", Reply::json({{"success", 1}}));
        SettingScreenState state(provider);
        openChoice(state);
        // No decimal places were stored in this case, so the choice starts at 2.
        QCOMPARE(state.chosen(), u"2"_qs);
        state.choose(u"3"_qs);
        QVERIFY(runTask(state.save()));
        const auto sent = bo->requests("update_setting");
        QCOMPARE(sent.size(), size_t(1));
        // The outlet ids go first: the sign-in PIN switches share this request and the service
        // finds the outlet by them.
        QCOMPARE(fieldNames(sent.front()), (QStringList {"restaurant_id", "rest_unique_id", "decimal_value",
                                              "check_pin_admin", "check_pin_cashier"}));
        QCOMPARE(sent.front().qfield("decimal_value"), u"3"_qs);
        QCOMPARE(sent.front().qfield("check_pin_admin"), u"false"_qs);
        QCOMPARE(sent.front().qfield("check_pin_cashier"), u"true"_qs);
        // After a good reply the new value is in the store and in the provider too, so 12.5 is
        // formatted as 12.500 without reading the settings again.
        QCOMPARE(KeyConst::retriveString(SettingKey::DecimalPlaces), u"3"_qs);
        QCOMPARE(hook->messages, QStringList {tr_("update_success_msg")});
        QCOMPARE(provider.dval(), 3);
        QCOMPARE(PrintFormat::setFormat(u"12.5"_qs), u"12.500"_qs);
    }

    void decimalPlacesRefused_data()
    {
        // The code only selects the kind of failure set up below; it is not sent by the fake back
        // office.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no network") << 101 << tr_("api_no_net_msg");
        QTest::newRow("failure") << 102 << tr_("api_catch_error_msg");
        QTest::newRow("refused") << 0 << QString();
    }
    void decimalPlacesRefused()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        // 101 cuts the network and 102 answers with status 500. The last branch sends success as
        // the text "1", which is not taken for the number 1, so the save is refused without a
        // message.
        if (code == 101)
            env->reachability->connected = false;
        else if (code == 102)
            bo->setReply("update_setting", Reply::raw("oops", "text/html", 500));
        else
            bo->setReply("update_setting", Reply::json({{"success", "1"}}));
        PlaceOrderProvider provider;
        SettingScreenState state(provider);
        openChoice(state);
        state.choose(u"3"_qs);
        QVERIFY(!runTask(state.save()));
        // After any of the three failures the store and the provider both keep 2, so they cannot
        // drift apart.
        QCOMPARE(KeyConst::retriveString(SettingKey::DecimalPlaces), u"2"_qs);
        QCOMPARE(provider.dval(), 2);
        QCOMPARE(hook->messages, message.isEmpty() ? QStringList() : QStringList {message});
    }

    void theChoiceWaitsTenMilliseconds()
    {
        KeyConst::saveString(SettingKey::DecimalPlaces, u"3"_qs);
        PlaceOrderProvider provider;
        // Reads the stored 3 into the provider, so the choice that appears can be told from the
        // usual 2.
        provider.getConfig();
        SettingScreenState state(provider);
        auto opening = state.open();
        // Stops one short of the limit: after 9 nothing is chosen yet, and the tenth step brings
        // the choice.
        env->clock->advance(9);
        QCOMPARE(state.chosen(), QString());
        env->clock->advance(1);
        QTRY_COMPARE(state.chosen(), u"3"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestItemMasterMenu)

#include "tst_itemmastermenu.moc"
