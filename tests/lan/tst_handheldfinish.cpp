// A handheld finishes and splits table orders on the terminal's order server: the order's own
// tables are freed, the bill's percentage discount is spread over the lines before the reply, a
// repeat changes nothing; the kitchen hears of it, and the table lists are pushed a second apart.
#include "DbFileProbe.h"
#include "HandheldFixture.h"
#include "KitchenFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/KeyConst.h"

using namespace HandheldFixture;
using namespace TableOrderFixtures;

namespace {

QString dumped(const Json &j)
{
    return JsonText::dump(j);
}

QStringList tableStatuses()
{
    QStringList out;
    for (const QVariantMap &row :
        CatalogSql::select(QStringLiteral("SELECT table_id, table_status FROM tbltable ORDER BY id")))
        out << row.value("table_id").toString() + u'=' + row.value("table_status").toString();
    return out;
}

// The key of each message, or the message itself when it is no JSON object.
QStringList keysOf(const QStringList &messages)
{
    QStringList out;
    for (const QString &m : messages) {
        const std::optional<Json> j = JsonText::parse(m);
        out << (j && j->is_object() ? JsonText::get(*j, "key") : m);
    }
    return out;
}

QString lineColumn(const QString &lineId, const char *name)
{
    return column(lineId, name, DBOfflineOrderDetail::TABLE);
}

QString splitRequest(Json msg)
{
    return request("splitOrder", {{"user_ip", "127.0.0.1"}}, msg);
}

} // namespace

class TestHandheldFinish : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    Floor floor;

    // Starts an order at the table through the handheld; its id.
    QString started(const QString &table, const OptText &sitting = std::nullopt)
    {
        const QStringList heard = desk->exchange(startRequest(table, sitting));
        if (heard.size() != 1)
            return QString();
        return JsonText::get(decoded(heard.first())["msg"], "order_id");
    }
    bool withLines(const QString &order, const Json &lines)
    {
        const bool answered = desk->exchange(updateRequest(order, lines)).size() == 1;
        desk->env.clock->advance(WaiterService::KITCHEN_DELAY_MS + WaiterService::KITCHEN_WAIT_MS);
        return answered && desk->settled();
    }
    // The merged table's order given a Tea (line 1001) and a Coffee (1002); whether both stood.
    bool withTeaAndCoffee(const QString &order)
    {
        return withLines(order,
            Json::array(
                {line("1", "Tea", "20", QStringLiteral("1001")), line("2", "Coffee", "200", QStringLiteral("1002"))}));
    }
private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        desk = std::make_unique<Desk>();
        floor = storeFloor();
        QVERIFY(!floor.mergedOrder.isEmpty());
        QVERIFY(desk->open());
    }
    void cleanup() { desk.reset(); }

    // The order's own tables are freed, whatever "tabel_id" the handheld sent.
    void finishFreesTheOrdersOwnTables_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("tabelId");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("a table order") << "at 12"
                                       << "12"
                                       << QStringList {
                                              "11=inactive", "12=inactive", "13=inactive", "14=active", "15=active"};
        QTest::newRow("a sitting, tabel_id 0")
            << "sitting"
            << "0" << QStringList {"11=inactive", "12=inactive", "13=inactive", "14=active", "15=active"};
        QTest::newRow("merged, a stale tabel_id")
            << "merged"
            << "12" << QStringList {"11=inactive", "12=active", "13=inactive", "14=inactive", "15=inactive"};
        // Moved from 12 to 13, then 12 taken again: the handheld still names 12.
        QTest::newRow("moved to another table")
            << "moved"
            << "12" << QStringList {"11=inactive", "12=active", "13=inactive", "14=active", "15=active"};
    }
    void finishFreesTheOrdersOwnTables()
    {
        QFETCH(QString, order);
        QFETCH(QString, tabelId);
        QFETCH(QStringList, tables);
        QString id;
        if (order == u"sitting") {
            id = started("0", QStringLiteral("S2"));
        } else if (order == u"merged") {
            id = floor.mergedOrder;
            QVERIFY(!started("12").isEmpty());
        } else {
            id = started("12");
        }
        QVERIFY(!id.isEmpty());
        if (order == u"moved") {
            QCOMPARE(
                desk->exchange(request("changeTable",
                                   {{"old_table_id", "12"}, {"new_table_id", "13"}, {"order_id", JsonText::toStd(id)}}))
                    .size(),
                1);
            QVERIFY(!started("12").isEmpty());
        }
        QVERIFY(withLines(id, Json::array({line("1", "Tea", "20", QStringLiteral("1001"))})));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id").contains(id), true);
        QVERIFY(desk->reloadsFromHere());
        const QString finishedAt = desk->env.clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

        const QStringList heard = desk->exchange(finishRequest(id, tabelId));
        QCOMPARE(keysOf(heard), QStringList({"finishOrderResult", "getActiveTableResult"}));
        QCOMPARE(heard.first(),
            dumped(Json {{"key", "finishOrderResult"}, {"order_id", JsonText::toStd(id)}, {"client_ip", "127.0.0.1"}}));
        QCOMPARE(tableStatuses(), tables);
        QCOMPARE(QStringList({column(id, "order_status"), column(id, "send_status"), column(id, "cash"),
                     column(id, "grand_total"), column(id, "pay_mode"), column(id, "end_time")}),
            QStringList({"3", "no", "300", "270", "1", finishedAt}));
        QCOMPARE(desk->reloads, 1);
        const qsizetype mark = desk->peer.messages().size();
        desk->env.clock->advance(WaiterService::KITCHEN_WAIT_MS);
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id").contains(id), false);
        // The rest of the push: the free tables a second after the running ones.
        desk->env.clock->advance(WaiterService::LIST_GAP_MS - WaiterService::KITCHEN_WAIT_MS);
        QVERIFY(desk->settled());
        QVERIFY(keysOf(desk->peer.messages().mid(mark)).contains("getInactiveTableResult"));
    }

    // The bill's percentage comes off each line's taxes above 0 and adds to its discount, in the
    // outlet's money format, before the reply; asked again, nothing grows.
    void finishSpreadsTheBillDiscount_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("coffee"); // disamount, then the two taxes' tax_value
        QTest::addColumn<QStringList>("tea"); // disamount, taxdata
        QTest::newRow("10 percent") << R"({"discount_amount":"20","discount_per":"10"})"
                                    << QStringList {"25.00", "16.20", "0"} << QStringList {"2.00", ""};
        QTest::newRow("0 percent") << R"({"discount_per":"0"})" << QStringList {"5", "18", "0"}
                                   << QStringList {"0", "NULL"};
        QTest::newRow("an amount only") << R"({"discount_amount":"20"})" << QStringList {"5", "18", "0"}
                                        << QStringList {"0", "NULL"};
        QTest::newRow("no discount record") << "" << QStringList {"5", "18", "0"} << QStringList {"0", "NULL"};
    }
    void finishSpreadsTheBillDiscount()
    {
        QFETCH(QString, discount);
        QFETCH(QStringList, coffee);
        QFETCH(QStringList, tea);
        const QString id = floor.mergedOrder;
        Json taxed = line("2", "Coffee", "200", QStringLiteral("1002"));
        taxed["tot_disc"] = "5";
        taxed["tax"]
            = Json {{"taxdata",
                        Json::array({{{"id", "1"}, {"txt", "GST"}, {"val", "9"}, {"tax_amount", "1"},
                                         {"tax_value", "18"}},
                            {{"id", "2"}, {"txt", "Cess"}, {"val", "0"}, {"tax_amount", "1"}, {"tax_value", "0"}}})}}
                  .dump();
        QVERIFY(withLines(id, Json::array({taxed, line("1", "Tea", "20", QStringLiteral("1001"))})));
        setColumns(id, {"order_discount=" + discount});

        const QString finish = finishRequest(id, "14", "yes");
        QCOMPARE(keysOf(desk->exchange(finish)), QStringList({"finishOrderResult", "getActiveTableResult"}));
        const auto taxValues = [](const QString &lineId) {
            QStringList out;
            for (const Json &t : Json::parse(JsonText::toStd(lineColumn(lineId, "taxdata"))))
                out << JsonText::get(t, "tax_value");
            return out;
        };
        const auto stands = [&] {
            return QStringList {lineColumn("1", "disamount")} + taxValues("1") == coffee
                && QStringList({lineColumn("2", "disamount"), lineColumn("2", "taxdata")}) == tea;
        };
        QVERIFY2(stands(),
            qPrintable(lineColumn("1", "disamount") + ' ' + lineColumn("1", "taxdata") + ' '
                + lineColumn("2", "disamount") + ' ' + lineColumn("2", "taxdata")));

        desk->reloads = 0;
        QCOMPARE(desk->exchange(finish),
            QStringList {dumped(
                Json {{"key", "finishOrderResult"}, {"order_id", JsonText::toStd(id)}, {"client_ip", "127.0.0.1"}})});
        QVERIFY(stands());
        QCOMPARE(desk->reloads, 0);
    }

    void finishOfAnOrderNotRunningIsNotAnswered_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("cancelled") << "4";
        QTest::newRow("no such order") << "";
    }
    void finishOfAnOrderNotRunningIsNotAnswered()
    {
        QFETCH(QString, order);
        QString id = QStringLiteral("99");
        if (!order.isEmpty()) {
            id = floor.mergedOrder;
            setColumns(id, {"order_status=" + order});
        }
        QCOMPARE(desk->exchange(finishRequest(id, "14")), QStringList());
        QCOMPARE(column(floor.mergedOrder, "order_status"), order.isEmpty() ? QString("1") : order);
        QCOMPARE(tableStatuses().at(3), QString("14=active"));
        QCOMPARE(desk->reloads, 0);
    }

    void splitOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("orderId"); // "merged" for the order at 14, "done" for a finished one
        QTest::addColumn<QString>("lines"); // the line ids listed
        QTest::addColumn<bool>("split");
        QTest::addColumn<QStringList>("kept"); // the lines left on the order at 14
        QTest::addColumn<QStringList>("tables");
        const QStringList running {"11=inactive", "12=active", "13=inactive", "14=active", "15=active"};
        QTest::newRow("listed lines to a new order") << "14"
                                                     << ""
                                                     << "2" << true << QStringList {"1"} << running;
        QTest::newRow("with its order") << "14"
                                        << "merged"
                                        << "" << true << QStringList {"1", "2"}
                                        << QStringList {
                                               "11=inactive", "12=active", "13=inactive", "14=inactive", "15=inactive"};
        // Line 3 is the order's at table 12.
        QTest::newRow("another table's line") << "14"
                                              << ""
                                              << "3" << false << QStringList {"1", "2"} << running;
        QTest::newRow("a table without an order") << "11"
                                                  << ""
                                                  << "1,2" << false << QStringList {"1", "2"} << running;
        QTest::newRow("a finished order") << "14"
                                          << "done"
                                          << "" << false << QStringList {"1", "2"} << running;
    }
    void splitOrder()
    {
        QFETCH(QString, table);
        QFETCH(QString, orderId);
        QFETCH(QString, lines);
        QFETCH(bool, split);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, tables);
        const QString main = floor.mergedOrder;
        QVERIFY(withTeaAndCoffee(main));
        const QString other = started("12");
        QVERIFY(withLines(other, Json::array({line("1", "Tea", "20", QStringLiteral("1003"))})));
        if (orderId == u"done")
            setColumns(main, {"order_status=3"});
        Json msg = startMsg(table);
        msg["cash"] = "200";
        msg["taxes"] = Json::array({{{"tax_name", "GST"}, {"tax_value", "18"}}});
        if (!orderId.isEmpty())
            msg["order_id"] = JsonText::toStd(main);
        if (!lines.isEmpty())
            msg["order_detail_ids"] = JsonText::toStd(lines);
        desk->reloads = 0;
        const int ordersBefore = CatalogSql::count(DBOfflineOrder::TABLE);

        const QStringList heard = desk->exchange(splitRequest(msg));
        const Json reply = split
            ? Json {{"key", "splitOrderResult"}, {"success", "1"}, {"msg", msg.dump()}, {"client_ip", "127.0.0.1"}}
            : Json {{"client_ip", "127.0.0.1"}};
        QCOMPARE(heard, QStringList {dumped(reply)});
        QCOMPARE(tableStatuses(), tables);
        QStringList onMain;
        for (const QVariantMap &row : CatalogSql::select(
                 QStringLiteral("SELECT id FROM tblofflineorderdetailInfo WHERE order_id = ? ORDER BY id"), {main}))
            onMain << row.value("id").toString();
        QCOMPARE(onMain, kept);
        const bool newOrder = split && orderId.isEmpty();
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), ordersBefore + (newOrder ? 1 : 0));
        if (newOrder) {
            const QString made = QString::number(ordersBefore + 1);
            QCOMPARE(QStringList({column(made, "table_id"), column(made, "order_status"), column(made, "cash"),
                         column(made, "tax"), lineColumn("2", "order_id")}),
                QStringList({"14", "3", "200", R"([{"tax_name":"GST","tax_value":"18"}])", made}));
        }
        if (split && !orderId.isEmpty())
            QCOMPARE(column(main, "order_status") + column(main, "cash"), QString("3200"));
        QCOMPARE(desk->reloads, 0);
    }

    // What a split pays leaves the kitchen in the split's write: the order paid whole takes its
    // card, lines paid apart their kitchen lines; what is still to pay stays on the boards.
    void splitTakesThePaidOffTheKitchen_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QStringList>("left"); // the kitchen's lines
        QTest::newRow("listed lines to a new order") << false << QStringList {"Tea"};
        QTest::newRow("with its order") << true << QStringList {};
    }
    void splitTakesThePaidOffTheKitchen()
    {
        QFETCH(bool, whole);
        QFETCH(QStringList, left);
        const QString main = floor.mergedOrder;
        QVERIFY(withTeaAndCoffee(main));
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), (QStringList {"Tea", "Coffee"}));
        Json msg = startMsg("14");
        if (whole)
            msg["order_id"] = JsonText::toStd(main);
        else
            msg["order_detail_ids"] = "2";
        QVERIFY(!desk->exchange(splitRequest(msg)).filter("splitOrderResult").isEmpty());
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), left);
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id").size(), left.size());
        desk->env.clock->advance(WaiterService::KITCHEN_WAIT_MS);
        QVERIFY(desk->settled());
    }

    void anotherOutletsSplitIsNotAnswered()
    {
        Json msg = startMsg("14");
        msg["rest_id"] = "99";
        msg["order_id"] = JsonText::toStd(floor.mergedOrder);
        QCOMPARE(desk->exchange(splitRequest(msg)), QStringList());
        QCOMPARE(column(floor.mergedOrder, "order_status"), QString("1"));
    }

    // What the database file holds once the handheld hears its reply, read on a connection of its
    // own: what the terminal would find if it were killed then and started again. The table order
    // and the kitchen store stand changed together.
    void theAnswerMeansBothStoresAreWritten_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("stored"); // the order's status, its lines, "|", the kitchen's lines
        QTest::newRow("lines added") << "updateOrder"
                                     << QStringList {"1", "Tea:0", "Coffee:0", "Tea:0", "|", "Tea", "Coffee", "Tea"};
        QTest::newRow("a line cancelled") << "cancelItem" << QStringList {"1", "Tea:3", "Coffee:0", "|", "Coffee"};
        QTest::newRow("the order cancelled") << "cancelOrder" << QStringList {"4", "Tea:3", "Coffee:3", "|"};
        QTest::newRow("the order finished") << "finishOrder" << QStringList {"3", "Tea:0", "Coffee:0", "|"};
    }
    void theAnswerMeansBothStoresAreWritten()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, stored);
        const QString order = floor.mergedOrder;
        QVERIFY(withTeaAndCoffee(order));
        QCOMPARE(desk->exchange(handheldRequest(key, order)).size(), key == u"finishOrder" ? 2 : 1);
        const QString file = DbFileProbe::path();
        const QStringList inFile
            = DbFileProbe::rows(
                  file, QStringLiteral("SELECT order_status FROM %1 WHERE id = ?").arg(DBOfflineOrder::TABLE), {order})
            + DbFileProbe::rows(file,
                QStringLiteral("SELECT dnm || ':' || status FROM %1 WHERE order_id = ? ORDER BY id")
                    .arg(DBOfflineOrderDetail::TABLE),
                {order})
            + QStringList {"|"}
            + DbFileProbe::rows(
                file, QStringLiteral("SELECT dnm FROM %1 ORDER BY id").arg(DBMultiKitchenOrderDetail::TABLE));
        QCOMPARE(inFile, stored);
    }

    // A kitchen write that fails takes the request's own writes with it: the order, its lines and
    // its tables stay as they were, and the handheld hears nothing, so it sends the request again.
    void aFailedKitchenWriteUndoesTheRequest_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("lines added") << "updateOrder";
        QTest::newRow("a line cancelled") << "cancelItem";
        QTest::newRow("the order cancelled") << "cancelOrder";
        QTest::newRow("the order finished") << "finishOrder";
    }
    void aFailedKitchenWriteUndoesTheRequest()
    {
        QFETCH(QString, key);
        const QString order = floor.mergedOrder;
        QVERIFY(withTeaAndCoffee(order));
        const QList<QVariantMap> lines = CatalogSql::select(
            QStringLiteral("SELECT id FROM %1 WHERE order_id = ? ORDER BY id").arg(DBOfflineOrderDetail::TABLE),
            {order});
        QCOMPARE(lines.size(), 2);
        const auto state = [&] {
            QStringList out {column(order, "order_status"), column(order, "cash"), column(order, "trans_json")};
            for (const QVariantMap &l :
                CatalogSql::select(QStringLiteral("SELECT dnm, status FROM %1 WHERE order_id = ? ORDER BY id")
                                       .arg(DBOfflineOrderDetail::TABLE),
                    {order}))
                out << l.value("dnm").toString() + u':' + l.value("status").toString();
            return out + tableStatuses() + KitchenFixtures::kitchenColumn("dnm");
        };
        const QStringList before = state();
        WaiterService::KitchenStore failing = WaiterService::kitchenStore();
        failing.write = [](const Json &, const QString &) -> std::optional<bool> { return std::nullopt; };
        WaiterService::setKitchenStore(std::move(failing));

        QCOMPARE(desk->exchange(handheldRequest(key, order)), QStringList());
        QCOMPARE(state(), before);
    }

    // The kitchen JSON of a table order, keys in order: the table's name, a sitting's label, or
    // nothing of an order that does not exist.
    void sendToKDSNamesTheTable_data()
    {
        QTest::addColumn<QString>("order"); // "table", "sitting" or "none"
        QTest::addColumn<QString>("tail"); // from "user_name" on
        QTest::newRow("a table")
            << "table"
            << R"("user_name":"Asha","user_id":"3","order_no":"H-1","tbl_id":"12","tbl_nm":"T12"})";
        QTest::newRow("a sitting S2")
            << "sitting"
            << R"("user_name":"Asha","user_id":"3","order_no":"H-1","tbl_id":"0","tbl_nm":"S2"})";
        QTest::newRow("no such order")
            << "none"
            << R"("user_name":null,"user_id":null,"order_no":null,"tbl_id":null,"tbl_nm":null})";
    }
    void sendToKDSNamesTheTable()
    {
        QFETCH(QString, order);
        QFETCH(QString, tail);
        QStringList told;
        WaiterService::KitchenStore store;
        store.write = [&told](const Json &json, const QString &source) -> std::optional<bool> {
            told << source + u' ' + JsonText::dump(json);
            return true;
        };
        WaiterService::setKitchenStore(std::move(store));
        QString id = QStringLiteral("99");
        if (order == u"table")
            id = started("12");
        else if (order == u"sitting")
            id = started("0", QStringLiteral("S2"));
        const Json lines = Json::array({{{"dishid", "1"}, {"dishname", "Tea"}}});
        QVERIFY(desk->server.sendToKDS(lines, id));
        const QString head = order == u"none"
            ? QStringLiteral(
                R"(dizurezi {"order":[{"dishid":"1","dishname":"Tea"}],"orderid":null,"token":null,"order_time":null,)")
            : QStringLiteral(
                R"(dizurezi {"order":[{"dishid":"1","dishname":"Tea"}],"orderid":"2","token":"7","order_time":"2026-12-15 10:00:02",)");
        QCOMPARE(told, QStringList {head + tail});
    }

    // The running tables at once, the free ones a second later, the sittings a second after that
    // while they are on; nothing more once the server is stopping.
    void tableListsArePushedASecondApart_data()
    {
        QTest::addColumn<bool>("sittings");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QStringList>("pushed");
        QTest::newRow("sittings on") << true << false
                                     << QStringList {"getActiveTableResult", "|", "|", "getInactiveTableResult", "|",
                                            "|", "getCustomTableResult", "|"};
        QTest::newRow("sittings off") << false << false
                                      << QStringList {
                                             "getActiveTableResult", "|", "|", "getInactiveTableResult", "|", "|", "|"};
        // Closed EXIT_WAIT_MS after "exit", as the free tables would have followed.
        QTest::newRow("stopping") << true << true << QStringList {"getActiveTableResult", "exit", "|", "|", "|"};
    }
    void tableListsArePushedASecondApart()
    {
        QFETCH(bool, sittings);
        QFETCH(bool, stop);
        QFETCH(QStringList, pushed);
        QVERIFY(KeyConst::saveVal(QStringLiteral("shitting"), sittings));
        QStringList heard;
        qsizetype seen = desk->peer.messages().size();
        // What arrived since the last look, each phase closed by "|".
        const auto look = [&] {
            for (const QString &key : keysOf(desk->peer.messages().mid(seen)))
                if (key.endsWith(QLatin1String("TableResult")) || key == u"exit")
                    heard << key;
            seen = desk->peer.messages().size();
            heard << QStringLiteral("|");
        };
        desk->server.refreshData();
        if (stop)
            desk->server.closeSocket();
        QVERIFY(desk->settled());
        look();
        for (int gap = 0; gap < 2 && !desk->peer.closedByOtherSide(); ++gap) {
            desk->env.clock->advance(WaiterService::LIST_GAP_MS - 1);
            QVERIFY(desk->settled());
            look();
            desk->env.clock->advance(1);
            if (stop)
                QTRY_VERIFY(desk->peer.closedByOtherSide());
            else
                QVERIFY(desk->settled());
            look();
        }
        QCOMPARE(heard, pushed);
    }

    // Asked three times at once: the free tables, still waiting, go once; the running ones, gone
    // already, once more a gap after they went.
    void tableListsAskedDuringAPushGoOutOnceMore()
    {
        QVERIFY(KeyConst::saveVal(QStringLiteral("shitting"), false));
        for (int i = 0; i < 3; ++i)
            desk->server.refreshData();
        QStringList heard; // each gap closed by "|"
        qsizetype seen = desk->peer.messages().size();
        for (int gap = 0; gap < 5; ++gap) {
            if (gap > 0)
                desk->env.clock->advance(WaiterService::LIST_GAP_MS);
            QVERIFY(desk->settled());
            for (const QString &key : keysOf(desk->peer.messages().mid(seen)))
                if (key.endsWith(QLatin1String("TableResult")))
                    heard << key;
            heard << QStringLiteral("|");
            seen = desk->peer.messages().size();
        }
        QCOMPARE(heard,
            QStringList({"getActiveTableResult", "|", "getActiveTableResult", "getInactiveTableResult", "|", "|",
                "|", "|"}));
    }
};

TAVIKORN_TEST_MAIN(TestHandheldFinish)
#include "tst_handheldfinish.moc"
