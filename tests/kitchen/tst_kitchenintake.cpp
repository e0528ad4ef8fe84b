/*
 * Feeds JSON messages to KitchenHelper::addToDb and checks what comes out: the return value, the
 * rows in the kitchen order and kitchen line tables, and the texts the recording server collected.
 * Tests start from a new environment holding one category and two dishes. The data-driven ones
 * keep messages and expected rows in a _data slot, and orders() and lines() flatten the tables
 * into strings so that a whole table compares as one list. Values the messages do not spell out,
 * such as order id 7, number A-1 and dish Tea, come from the defaults of the fixtures' order() and
 * newLine().
 */
#include "CategoryFixtures.h"
#include "KitchenFixtures.h"
#include "KitchenIntakeFixture.h"
#include "LogCapture.h"
#include "OrderFixtures.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenHelper.h"

using namespace KitchenFixtures;
using namespace KitchenIntakeFixture;

// Orders on their way to the kitchen become kitchen-display orders, and the joined displays are
// told through the local order server.
class TestKitchenIntake : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Declared after env, so it is also destroyed first if the members go without cleanup() having
    // run.
    std::unique_ptr<RecordingWaiterService> server;

    // Each kitchen order as "order_id|order_no|status", each line as "row:dnm:qty:status:detail_id".
    static QStringList orders()
    {
        QStringList out;
        // The columns are read by separate calls and joined by index, so the strings are right
        // only while the calls return the rows in the same order.
        const QStringList ids = kitchenOrderColumn("order_id"), nos = kitchenOrderColumn("order_no"),
                          flags = kitchenOrderColumn("status");
        for (qsizetype i = 0; i < ids.size(); ++i)
            out << ids[i] + u'|' + nos[i] + u'|' + flags[i];
        return out;
    }
    static QStringList lines()
    {
        // A database null arrives from kitchenColumn() as the text NULL, so a line without a
        // detail id ends in ":NULL", while an empty text leaves nothing between the colons.
        QStringList out;
        const QStringList rows = kitchenColumn("order_id"), names = kitchenColumn("dnm"), qty = kitchenColumn("qty"),
                          status = kitchenColumn("status"), detail = kitchenColumn("detail_id");
        for (qsizetype i = 0; i < rows.size(); ++i)
            out << QStringList {rows[i], names[i], qty[i], status[i], detail[i]}.join(u':');
        return out;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        server = std::make_unique<RecordingWaiterService>(true);
        // Both dishes below name this category. Its id comes back as cuisine_id 5 in the stored
        // lines, which is how the tests see that the catalog was consulted.
        CategoryFixtures::addCategory("5", "Drinks");
        QString error;
        QVERIFY2(
            DBDishes::addDishes(Json::array({{{"dishid", "1"}, {"cusineid", "5"}, {"dishname", "Tea"}, {"price", "20"}},
                                    {{"dishid", "2"}, {"cusineid", "5"}, {"dishname", "Coffee"}, {"price", "30"}}}),
                &error),
            qPrintable(error));
    }
    void cleanup()
    {
        // Reverse of the order in init(): the server goes while the environment still exists.
        server.reset();
        env.reset();
    }

    void sends_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("sends"); // "serve" serves kitchen order 1 in between
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("told");
        const QString alert = KitchenHelper::NEW_ORDER_ALERT, refresh = QStringLiteral("refresh");
        const QString first = order({newLine("11"), newLine("12", "2", "Coffee")});
        QTest::newRow("table order sent twice: merged")
            << "dizurezi" << QStringList {first, "serve", order({changedLine("11", "3"), newLine("13", "2", "Coffee")})}
            << QStringList {"7|A-1|no"} << QStringList {"1:Tea:3:0:11", "1:Coffee:1:2:12", "1:Coffee:1:0:13"}
            << QStringList {alert, refresh, refresh};
        QTest::newRow("counter order sent twice: stored twice")
            << "takeaway" << QStringList {first, first} << QStringList {"7|A-1|no", "7|A-1|no"}
            << QStringList {"1:Tea:1:0:11", "1:Coffee:1:0:12", "2:Tea:1:0:11", "2:Coffee:1:0:12"}
            << QStringList {alert, refresh, alert, refresh};
        const QString delivery = order({newLine("11")}, {{"order_type", "delivery"}});
        // The line was served before the second send, yet ends at status 0, because the old order
        // is dropped and stored anew rather than merged. The displays get the alert again.
        QTest::newRow("delivery order sent again: replaced")
            << "delivery" << QStringList {delivery, "serve", delivery} << QStringList {"7|A-1|no"}
            << QStringList {"1:Tea:1:0:11"} << QStringList {alert, refresh, alert, refresh};
        QTest::newRow("delivery in capitals: replaced")
            << "delivery"
            << QStringList {order({newLine("11")}, {{"order_type", "Delivery"}}),
                   order({newLine("12")}, {{"order_type", "DELIVERY"}})}
            << QStringList {"7|A-1|no"} << QStringList {"1:Tea:1:0:12"} << QStringList {alert, refresh, alert, refresh};
        const QString three = order({newLine("11"), newLine("12"), newLine("13")});
        QTest::newRow("lines removed by detail id")
            << "takeaway"
            << QStringList {three,
                   action("removeItem", {{"detail_ids", "11,13"}, {"order", Json::array({newLine("14")})}})}
            << QStringList {"7|A-1|no"} << QStringList {"1:Tea:1:0:12"} << QStringList {alert, refresh, refresh};
        // An empty id text counts as a removal of nothing: all three lines stay, and the displays
        // still get a refresh.
        QTest::newRow("an empty removal list")
            << "takeaway" << QStringList {three, action("removeItem", {{"detail_ids", ""}})} << QStringList {"7|A-1|no"}
            << QStringList {"1:Tea:1:0:11", "1:Tea:1:0:12", "1:Tea:1:0:13"} << QStringList {alert, refresh, refresh};
        // With the detail_ids key absent the message is handled as an order to store. It replaces
        // the earlier one even for a takeaway, where a plain second send would have added a copy.
        QTest::newRow("a removal without ids: replaced")
            << "takeaway" << QStringList {three, order({newLine("14")}, {{"action", "removeItem"}})}
            << QStringList {"7|A-1|no"} << QStringList {"1:Tea:1:0:14"} << QStringList {alert, refresh, alert, refresh};
        QTest::newRow("finished") << "dizurezi" << QStringList {first, action("finishOrder")} << QStringList {}
                                  << QStringList {} << QStringList {alert, refresh, refresh};
        // One cancel clears both kitchen orders that share the source order, and it sends a single
        // refresh, not one for each copy.
        QTest::newRow("cancelled after two sends: both copies go")
            << "takeaway" << QStringList {first, first, action("cancelOrder")} << QStringList {} << QStringList {}
            << QStringList {alert, refresh, alert, refresh, refresh};
        QTest::newRow("no source id: found again by its number")
            << "dizurezi"
            << QStringList {order({newLine("11")}, {{"-orderid", nullptr}}),
                   order({newLine("12")}, {{"-orderid", nullptr}})}
            << QStringList {"0|A-1|no"} << QStringList {"1:Tea:1:0:11", "1:Tea:1:0:12"}
            << QStringList {alert, refresh, refresh};
        // A change to detail id 99, which has no stored line, is accepted without effect: it is
        // neither inserted as a new line nor treated as an error.
        QTest::newRow("a changed line stored nowhere")
            << "dizurezi" << QStringList {first, order({changedLine("99", "4")})} << QStringList {"7|A-1|no"}
            << QStringList {"1:Tea:1:0:11", "1:Coffee:1:0:12"} << QStringList {alert, refresh, refresh};
        // A null list and an empty list both succeed, but create no order row and raise no alert,
        // so no empty card can come from them.
        QTest::newRow("no lines") << "takeaway" << QStringList {order(nullptr), order(Json::array())} << QStringList {}
                                  << QStringList {} << QStringList {refresh, refresh};
    }
    void sends()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, sends);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, told);
        // Each message gets a new KitchenHelper, so whatever links one send to the next has to
        // come from the tables and not from the helper.
        for (const QString &json : sends) {
            if (json == u"serve")
                QVERIFY(DBMultiKitchenOrder::serverItem("1"));
            else
                QVERIFY(KitchenHelper(server.get()).addToDb(json, source));
        }
        // QFETCH declared locals named orders and lines that hide the static methods, so this-> is
        // needed to reach them.
        QCOMPARE(this->orders(), orders);
        QCOMPARE(this->lines(), lines);
        QCOMPARE(server->told, told);
    }

    void storedTexts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("nameSwitch");
        QTest::addColumn<bool>("phoneSwitch");
        QTest::addColumn<QStringList>("stored"); // "order.column=value" or "line.column=value"
        const Json tea = Json::array({newLine("11")});
        const Json customer {{"cust_name", "Ann"}, {"cust_phone", "555"}};
        QTest::newRow("display token") << "takeaway" << order(tea, {{"token", "12"}, {"display_token", "05"}}) << false
                                       << false << QStringList {"order.token_number=12 (05)"};
        // Name and phone share one column, parted by a tab. The phone alone keeps its leading tab,
        // so a reader can still tell it from a name; the name alone has no tab.
        QTest::newRow("both customer switches")
            << "takeaway" << order(tea, customer) << true << true << QStringList {"order.cust_name=Ann\t555"};
        QTest::newRow("phone switch alone")
            << "takeaway" << order(tea, customer) << false << true << QStringList {"order.cust_name=\t555"};
        QTest::newRow("name switch alone")
            << "takeaway" << order(tea, customer) << true << false << QStringList {"order.cust_name=Ann"};
        // With both switches on but no customer in the message the column is empty, without a
        // stray tab.
        QTest::newRow("no customer") << "takeaway" << order(tea) << true << true << QStringList {"order.cust_name="};
        const Json table {{"tbl_id", "4"}, {"tbl_nm", "T4"}};
        QTest::newRow("table of a table order") << "dizurezi" << order(tea, table) << false << false
                                                << QStringList {"order.table_id=4", "order.table_nm=T4"};
        QTest::newRow("no table for a counter order")
            << "takeaway" << order(tea, table) << false << false << QStringList {"order.table_id=", "order.table_nm="};
        // The payment text takes the place of the order type for this aggregator. The next row
        // sends a payment text with an own delivery, whose type has to stay.
        QTest::newRow("aggregator's payment text")
            << "urban_piper" << order(tea, {{"order_type", "urban_piper"}, {"pay_mode_text", "Swiggy"}}) << false
            << false << QStringList {"order.order_type=Swiggy"};
        QTest::newRow("own delivery keeps its type")
            << "delivery" << order(tea, {{"order_type", "delivery"}, {"pay_mode_text", "Cash"}}) << false << false
            << QStringList {"order.order_type=delivery"};
        QTest::newRow("outlet and flags") << "takeaway" << order(tea) << false << false
                                          << QStringList {"order.rest_id=15", "order.rest_uniq_id=u15",
                                                 "order.order_status=1", "order.user_id=3", "order.user_name=Asha"};
        // update() overwrites or adds keys on top of the defaults of newLine(). The dish_name
        // value ends up in brackets behind the dish's name, giving "Tea (Large)".
        Json full = newLine("11");
        full.update(Json {{"dish_name", "Large"}, {"prenm", "Lemon"}, {"dish_comment", "hot"}, {"weight", "0.5"},
            {"unit_sort_name", "kg"}, {"quantity", "2"}});
        QTest::newRow("a line's columns")
            << "takeaway" << order(Json::array({full})) << false << false
            << QStringList {"line.dish_id=1", "line.dnm=Tea (Large)", "line.qty=2", "line.prenm=Lemon",
                   "line.dishcmt=hot", "line.weight=0.5", "line.unit_nm=kg", "line.cuisine_id=5", "line.status=0",
                   "line.detail_id=11", "line.order_id=1"};
        // An empty map is accepted as a line. Dish id, name and quantity become empty texts, while
        // the other columns listed here become NULL.
        QTest::newRow("a bare line") << "takeaway" << order(Json::array({Json::object()})) << false << false
                                     << QStringList {"line.dish_id=", "line.dnm=", "line.qty=", "line.prenm=NULL",
                                            "line.weight=NULL", "line.cuisine_id=NULL", "line.detail_id=NULL"};
        QTest::newRow("a dish missing from the catalog")
            << "takeaway" << order(Json::array({newLine("11", "9", "Cake")})) << false << false
            << QStringList {"line.dish_id=9", "line.cuisine_id=NULL"};
        // A line's detail id may be a JSON number, unlike the order number, token and removal ids,
        // which aRefusedMapStoresNothing() expects to be refused as numbers.
        QTest::newRow("a numeric detail id") << "takeaway" << order(Json::array({{{"dishid", "1"}, {"detail_id", 11}}}))
                                             << false << false << QStringList {"line.detail_id=11"};
    }
    void storedTexts()
    {
        QFETCH(QString, source);
        QFETCH(QString, message);
        QFETCH(bool, nameSwitch);
        QFETCH(bool, phoneSwitch);
        QFETCH(QStringList, stored);
        // Saved before the send so that the send finds them. The values 15 and u15 are the ones
        // the "outlet and flags" row expects.
        KeyConst::saveString(SettingKey::RestId, "15");
        KeyConst::saveString(SettingKey::RestUniqId, "u15");
        KeyConst::saveVal(SettingKey::PrintCustomerNameOnKot, nameSwitch);
        KeyConst::saveVal(SettingKey::PrintCustomerPhoneOnKot, phoneSwitch);
        QVERIFY(KitchenHelper(server.get()).addToDb(message, source));
        for (const QString &pair : stored) {
            // Cuts at the first equals sign only, so "order.cust_name=" yields an empty value and
            // a value could itself hold an equals sign.
            const QString where = pair.section(u'=', 0, 0), value = pair.section(u'=', 1);
            // Held in a named variable because constData() points into it; the pointer has to stay
            // valid through the column read below.
            const QByteArray column = where.section(u'.', 1).toLatin1();
            const QStringList values = where.startsWith(u"order.") ? kitchenOrderColumn(column.constData())
                                                                   : kitchenColumn(column.constData());
            // Guards first() below, and means that every message in the table has to store exactly
            // one order with one line.
            QCOMPARE(values.size(), 1);
            // Compares the rebuilt pair rather than the bare value, so a failure names the column.
            QCOMPARE(where + u'=' + values.first(), pair);
        }
    }

    void aCounterOrderAsCheckoutBuildsIt()
    {
        // Builds the message through SendOrderPojo::toJson(), so the keys checkout writes are
        // tested against the keys the kitchen reads. Only the first line gets a dish id from the
        // catalog, hence cuisine 5 for it and NULL for the second.
        SendOrderPojo paid = OrderFixtures::paidOrder(2, "15", "A-9");
        paid.displayToken = QStringLiteral("03");
        (*paid.order)[0].dishid = QStringLiteral("1");
        (*paid.order)[1].changeName = QStringLiteral("Big");
        QVERIFY(KitchenHelper(server.get()).addToDb(JsonText::dump(paid.toJson()), "takeaway"));
        QCOMPARE(orders(), QStringList {"0|A-9|no"});
        QCOMPARE(kitchenOrderColumn("token_number"), QStringList {"7 (03)"});
        QCOMPARE(kitchenOrderColumn("order_type"), QStringList {"Take Away"});
        QCOMPARE(lines(), (QStringList {"1:Dish 0:2:0:NULL", "1:Dish 1 (Big):2:0:NULL"}));
        QCOMPARE(kitchenColumn("prenm"), (QStringList {"1 X Milk,1 X Sugar", "1 X Milk,1 X Sugar"}));
        QCOMPARE(kitchenColumn("cuisine_id"), (QStringList {"5", "NULL"}));
        QCOMPARE(server->told, (QStringList {KitchenHelper::NEW_ORDER_ALERT, "refresh"}));
    }

    void aRefusedMapStoresNothing_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << "{\"order_no\":";
        QTest::newRow("a list") << "[]";
        QTest::newRow("numeric order number") << order({newLine("12")}, {{"order_no", 7}});
        QTest::newRow("numeric token") << order({newLine("12")}, {{"token", 5}});
        QTest::newRow("numeric action") << order({newLine("12")}, {{"action", 1}});
        // The faulty line comes third, behind two good ones, so storing line by line without
        // undoing would leave traces. The text "false" is not accepted in place of a boolean.
        QTest::newRow("a later line's isnew not a truth value")
            << order({newLine("12"), newLine("13"), {{"detail_id", "14"}, {"isnew", "false"}}});
        QTest::newRow("a line that is not a map") << order({newLine("12"), "Tea"});
        QTest::newRow("order not a list") << order(Json {{"dishid", "1"}});
        QTest::newRow("numeric removal ids") << action("removeItem", {{"detail_ids", 11}});
        QTest::newRow("numeric order number of a finish") << action("finishOrder", {{"order_no", 1}});
    }
    void aRefusedMapStoresNothing()
    {
        QFETCH(QString, message);
        // A good order goes in first, so the checks show that a refused message also leaves
        // existing rows alone. Clearing told and starting the log afterwards limits both to the
        // refused message.
        QVERIFY(KitchenHelper(server.get()).addToDb(order({newLine("11")}), "takeaway"));
        server->told.clear();
        LogCapture log;
        QVERIFY(!KitchenHelper(server.get()).addToDb(message, "takeaway"));
        QCOMPARE(orders(), QStringList {"7|A-1|no"});
        QCOMPARE(lines(), QStringList {"1:Tea:1:0:11"});
        QCOMPARE(server->told, QStringList {});
        QCOMPARE(log.captured().size(), 1);
        QVERIFY(log.contains("takeaway"));
    }

    void aFailedWriteStoresNothing()
    {
        // Lets the Tea line through and makes the insert of the Coffee line fail. Empty tables
        // afterwards prove that the order row and the first line were undone too.
        TableOrderFixtures::refuse("INSERT", DBMultiKitchenOrderDetail::TABLE, "NEW.dish_id = '2'");
        LogCapture log;
        QVERIFY(!KitchenHelper(server.get()).addToDb(order({newLine("11"), newLine("12", "2", "Coffee")}), "dizurezi"));
        QCOMPARE(orders(), QStringList {});
        QCOMPARE(lines(), QStringList {});
        QCOMPARE(server->told, QStringList {});
        QVERIFY(log.contains("dizurezi"));
    }

    void aStoppedOrMissingServerIsNotTold_data()
    {
        QTest::addColumn<bool>("withServer");
        QTest::newRow("stopped") << true;
        QTest::newRow("none") << false;
    }
    void aStoppedOrMissingServerIsNotTold()
    {
        QFETCH(bool, withServer);
        // In the "none" row the helper gets a null pointer, so the point there is that storing and
        // finishing still succeed without a server.
        server->setRunning(false);
        WaiterService *given = withServer ? server.get() : nullptr;
        QVERIFY(KitchenHelper(given).addToDb(order({newLine("11")}), "takeaway"));
        QCOMPARE(orders(), QStringList {"7|A-1|no"});
        // Finishing is tried as well, because with a running server it would send a refresh of its
        // own.
        QVERIFY(KitchenHelper(given).addToDb(action("finishOrder"), "takeaway"));
        QCOMPARE(orders(), QStringList {});
        QCOMPARE(server->told, QStringList {});
    }
};

TAVIKORN_TEST_MAIN(TestKitchenIntake)
#include "tst_kitchenintake.moc"
