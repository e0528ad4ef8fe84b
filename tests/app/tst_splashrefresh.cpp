/*
 * Checks what the start-up reply leaves in the outlet's settings and which fields the request for
 * it carries. Most tests hand parsed JSON straight to SplashRefresh::storeReply with a
 * RecordingWriter, so every write can be seen without a settings table. One test takes the whole
 * path instead: a fake service answers checkMembership, and the resulting record is stored through
 * SettingsWriter::stored() and read back with KeyConst. Throughout, a refused reply must write
 * nothing, even when it carries usable values.
 */
#include "PlatformFakes.h"
#include "TestMain.h"
#include "app/FirstScreenChoice.h"
#include "app/SplashRefresh.h"
#include "backoffice/FakeBackOffice.h"
#include "core/KeyConst.h"
#include "signin/authenticationAPI.h"

#include <QMap>

namespace {

// Keeps writes in memory: stored holds the last value per key, while order lists every write in
// sequence, repeats included. The functions from writer() capture this object's address, so it
// must outlive them and stay where it is.
struct RecordingWriter {
    QMap<QString, QString> stored;
    QStringList order;
    SettingsWriter writer()
    {
        return {[this](const QString &k, const QString &v) {
                    stored.insert(k, v);
                    order.append(k);
                },
            [this](const QString &k, bool v) {
                stored.insert(k, v ? "true" : "false");
                order.append(k);
            }};
    }
};

// The parse result is dereferenced unchecked, so the text given here must be valid JSON.
Json reply(const char *text)
{
    return *JsonText::parse(QByteArray(text));
}

} // namespace

class TestSplashRefresh : public QObject
{
    Q_OBJECT
private slots:
    // The last two rows also carry a setting, which proves that the refusal wins over the values
    // beside it. The code 202 is refused as text too, not only as a number.
    void failuresAndRefusalsStoreNothing_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("no network") << R"({"success":101,"message":"x"})";
        QTest::newRow("request failed") << R"({"success":102})";
        QTest::newRow("202 as text") << R"({"success":"202","decimal_value":3})";
        QTest::newRow("204") << R"({"success":204,"urbanpiper_status":"on"})";
    }

    void failuresAndRefusalsStoreNothing()
    {
        QFETCH(QString, body);
        RecordingWriter w;
        QVERIFY(!SplashRefresh::storeReply(reply(body.toUtf8().constData()), w.writer()));
        QVERIFY(w.stored.isEmpty());
    }

    // This reply has no success field and is still accepted. The number 3 is stored as the text
    // "3", and the status "on" becomes true under a different key.
    void aReplyWritesTheOutletSettings()
    {
        RecordingWriter w;
        QVERIFY(SplashRefresh::storeReply(
            reply(R"({"decimal_value":3,"urbanpiper_status":"on","werafoods_status":"on",)"
                  R"("werafood_merchant_id":"M-77","po_stock_approval":"1","add_item_stock_status":"on"})"),
            w.writer()));
        QCOMPARE(w.stored.value("dval"), QString("3"));
        QCOMPARE(w.stored.value("online_order"), QString("true"));
        QCOMPARE(w.stored.value("wera_food_order"), QString("true"));
        QCOMPARE(w.stored.value("wera_food_merchantid"), QString("M-77"));
        QCOMPARE(w.stored.value("po_stock_approval"), QString("1"));
        QCOMPARE(w.stored.value("add_item_stock_status"), QString("on"));
        // Statuses the reply leaves out keep what is stored.
        QVERIFY(!w.stored.contains("cancel_previous_date_orders_status"));
        // The sequence of writes is pinned at both ends: decimal places first, the item stock
        // status last.
        QCOMPARE(w.order.first(), QString("dval"));
        QCOMPARE(w.order.last(), QString("add_item_stock_status"));
    }

    void weraFoodSwitch_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("merchant");
        QTest::newRow("on, empty merchant") << R"({"success":1,"werafoods_status":"on","werafood_merchant_id":""})"
                                            << "true"
                                            << "";
        QTest::newRow("on, null merchant") << R"({"werafoods_status":"on","werafood_merchant_id":null})"
                                           << "true"
                                           << "";
        QTest::newRow("on, no merchant") << R"({"werafoods_status":"on"})"
                                         << "true"
                                         << "";
        // A merchant id sent along with "off" is dropped: M goes in and an empty text is stored.
        QTest::newRow("off keeps no merchant") << R"({"werafoods_status":"off","werafood_merchant_id":"M"})"
                                               << "false"
                                               << "";
    }

    void weraFoodSwitch()
    {
        QFETCH(QString, body);
        QFETCH(QString, order);
        QFETCH(QString, merchant);
        RecordingWriter w;
        QVERIFY(SplashRefresh::storeReply(reply(body.toUtf8().constData()), w.writer()));
        QCOMPARE(w.stored.value("wera_food_order"), order);
        // Needed beside the comparison below: value() gives a null string for an absent key, and
        // that equals an empty one, so only contains() proves the merchant was written.
        QVERIFY(w.stored.contains("wera_food_merchantid"));
        QCOMPARE(w.stored.value("wera_food_merchantid"), merchant);
        // Two kinds of absent field part here: po_stock_approval is not written at all, while
        // online_order is written as false although the reply has no urbanpiper_status.
        QVERIFY(!w.stored.contains("po_stock_approval"));
        QCOMPARE(w.stored.value("online_order"), QString("false"));
    }

    // The start-up path: the reply read as its record, then stored in the settings table.
    void refreshFromTheServiceWritesTheSettings_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("dval");
        QTest::addColumn<QString>("merchant");
        QTest::addColumn<QString>("stock");
        QTest::newRow("stored") << true
                                << R"({"success":1,"decimal_value":3,"werafoods_status":"on",)"
                                   R"("werafood_merchant_id":"M-9","add_item_stock_status":"on"})"
                                << "3"
                                << "M-9"
                                << "on";
        QTest::newRow("refused") << true << R"({"success":202,"decimal_value":0})"
                                 << "2"
                                 << "OLD"
                                 << "off";
        // The number 7 stands where a text is expected, and that spoils the whole reply:
        // decimal_value 3 is readable by itself, yet dval stays 2.
        QTest::newRow("unreadable") << true << R"({"decimal_value":3,"add_item_stock_status":7})"
                                    << "2"
                                    << "OLD"
                                    << "off";
        QTest::newRow("no network") << false << R"({"decimal_value":3})"
                                    << "2"
                                    << "OLD"
                                    << "off";
    }
    void refreshFromTheServiceWritesTheSettings()
    {
        QFETCH(bool, online);
        QFETCH(QString, body);
        QFETCH(QString, dval);
        QFETCH(QString, merchant);
        QFETCH(QString, stock);
        TestEnv env;
        FakeBackOffice bo;
        QVERIFY(bo.start());
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        env.reachability->connected = online;
        // The first three are the old values that the refused, unreadable and offline rows expect
        // to find again.
        for (auto [k, v] : {std::pair {"dval", "2"}, {"wera_food_merchantid", "OLD"}, {"add_item_stock_status", "off"},
                 {"rest_id", "21"}, {"rest_uniq_id", "U21"}})
            KeyConst::saveString(k, v);
        bo.setReply("splashscreen_api", FakeBackOffice::Reply::json(FakeBackOffice::Json::parse(body.toStdString())));

        const MembershipPojo reply = runTask(authenticationAPI::checkMembership());
        SplashRefresh::storeReply(reply, SettingsWriter::stored());
        QCOMPARE(KeyConst::retriveString("dval"), dval);
        QCOMPARE(KeyConst::retriveString("wera_food_merchantid"), merchant);
        QCOMPARE(KeyConst::retriveString("add_item_stock_status"), stock);
        // Offline, no request may leave at all; online, exactly one does.
        QCOMPARE(bo.count("splashscreen_api"), online ? 1 : 0);
    }

    void requestFieldsSendTheUserOnlyWhenStored()
    {
        QMap<QString, QString> s {{"rest_id", "21"}, {"rest_uniq_id", "U21"}};
        // The lookup holds s by reference, so the user name inserted further down is seen through
        // the same keys object. The new field must then come last.
        StartupKeys keys {[&s](const QString &k) { return s.value(k); }, [](const QString &) { return false; },
            [] { return 0; }, [] { return 0; }};
        using Fields = QList<QPair<QString, QString>>;
        QCOMPARE(SplashRefresh::requestFields(keys), (Fields {{"restaurant_id", "21"}, {"rest_unique_id", "U21"}}));
        s.insert("restaurant_user_name", "owner");
        QCOMPARE(SplashRefresh::requestFields(keys).last(), (QPair<QString, QString> {"username", "owner"}));
    }
};

TAVIKORN_TEST_MAIN(TestSplashRefresh)
#include "tst_splashrefresh.moc"
