/*
 * Stores a small set of kitchen orders and lines, performs one write or moves the clock, then
 * checks the four display lists and the stored columns. The store is reached through static calls
 * on shared state, so the environment has to exist before the first call, and the current outlet
 * and the fake clock both influence what the lists return. Lists are flattened to short text,
 * which lets a data row state the expected outcome of a write at a glance. Further tests read
 * orders in the service's JSON form and compare the rows built from them as exact text.
 */
#include "FakeClock.h"
#include "KitchenStoreFixture.h"
#include "TestMain.h"

#include <functional>

using namespace KitchenFixtures;
using namespace KitchenStoreFixture;

// The kitchen-display orders and their lines: the displays' four lists and the writes that move
// orders and lines between them.
class TestKitchenStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A list as "row:[line ids]" per order, blank-separated.
    static QString shape(const std::optional<Json> &list)
    {
        // A failed read gets its own text, because an empty list yields an empty string and the
        // two would otherwise compare equal.
        if (!list)
            return QStringLiteral("<failed>");
        QStringList orders;
        for (const Json &o : *list) {
            QStringList lines;
            for (const Json &l : o["items"])
                lines << QString::number(l["id"].get<qint64>());
            orders << QStringLiteral("%1:[%2]").arg(o["id"].get<qint64>()).arg(lines.join(u','));
        }
        return orders.join(u' ');
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(storeTwoOrders());
    }
    // Assigning a new environment in init() would build it before destroying the old one.
    // Resetting here makes sure that two never exist at once.
    void cleanup() { env.reset(); }

    void listsAfterAWrite_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("newLines"); // getData
        QTest::addColumn<QString>("inProcess"); // only orders with such a line
        QTest::addColumn<QString>("history"); // only orders with such a line
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QStringList>("served"); // the orders' flags
        QTest::newRow("as stored") << ""
                                   << "1:[1] 2:[5]"
                                   << "1:[3,2]"
                                   << "1:[4]"
                                   << "1:[1,3] 2:[5]" << QStringList {"no", "no"};
        // Serving the order sets its flag and moves its four lines to history, whatever status
        // they had. A flagged order leaves the new list altogether instead of staying there
        // without lines.
        QTest::newRow("order served whole") << "serve order 1"
                                            << "2:[5]"
                                            << ""
                                            << "1:[1,2,3,4]"
                                            << "2:[5]" << QStringList {"yes", "no"};
        QTest::newRow("its last unserved lines served together") << "serve lines 1,2,3 of 1"
                                                                 << "2:[5]"
                                                                 << ""
                                                                 << "1:[1,2,3,4]"
                                                                 << "2:[5]" << QStringList {"yes", "no"};
        // The write for a single line leaves the order's flag alone. Order 1 ends with four served
        // lines and the flag "no", so it stays in the new list as "1:[]" while pending and in
        // process drop it.
        QTest::newRow("every line served one at a time") << "serve lines 1, 2, 3 one by one"
                                                         << "1:[] 2:[5]"
                                                         << ""
                                                         << "1:[1,2,3,4]"
                                                         << "2:[5]" << QStringList {"no", "no"};
        QTest::newRow("a cancelled line keeps the order unserved") << "serve lines 5 of 2"
                                                                   << "1:[1] 2:[]"
                                                                   << "1:[3,2]"
                                                                   << "1:[4] 2:[5]"
                                                                   << "1:[1,3]" << QStringList {"no", "no"};
        QTest::newRow("everything served") << "serve all"
                                           << ""
                                           << ""
                                           << "1:[1,2,3,4] 2:[5,6]"
                                           << "" << QStringList {"yes", "yes"};
        QTest::newRow("statuses of listed lines") << "lines 1,5 preparing"
                                                  << "1:[] 2:[]"
                                                  << "1:[1,3,2] 2:[5]"
                                                  << "1:[4]"
                                                  << "1:[1,3] 2:[5]" << QStringList {"no", "no"};
        QTest::newRow("an id list with a condition in it") << "serve lines 1,2 OR 1=1 of 1"
                                                           << "1:[] 2:[5]"
                                                           << "1:[3,2]"
                                                           << "1:[1,4]"
                                                           << "1:[3] 2:[5]" << QStringList {"no", "no"};
        QTest::newRow("a line by its detail id") << "detail 11 preparing"
                                                 << "1:[] 2:[5]"
                                                 << "1:[1,3,2]"
                                                 << "1:[4]"
                                                 << "1:[1,3] 2:[5]" << QStringList {"no", "no"};
        QTest::newRow("a line by its id") << "line 2 served"
                                          << "1:[1] 2:[5]"
                                          << "1:[3]"
                                          << "1:[2,4]"
                                          << "1:[1,3] 2:[5]" << QStringList {"no", "no"};
    }
    void listsAfterAWrite()
    {
        QFETCH(QString, write);
        QFETCH(QString, newLines);
        QFETCH(QString, inProcess);
        QFETCH(QString, history);
        QFETCH(QString, pending);
        QFETCH(QStringList, served);
        using Detail = DBMultiKitchenOrderDetail;
        // The writes are stored as functions, so building the table changes nothing and only the
        // one picked by the row's text runs. The keys must match the "write" column letter for
        // letter.
        const QHash<QString, std::function<bool()>> writes {
            {"", [] { return true; }},
            {"serve order 1", [] { return DBMultiKitchenOrder::serverItem("1"); }},
            {"serve lines 1,2,3 of 1", [] { return DBMultiKitchenOrder::serverItemList("1,2,3", "1"); }},
            {"serve lines 1, 2, 3 one by one",
                [] { return Detail::serverItem("1") && Detail::serverItem("2") && Detail::serverItem("3"); }},
            {"serve lines 5 of 2", [] { return DBMultiKitchenOrder::serverItemList("5", "2"); }},
            {"serve all", [] { return DBMultiKitchenOrder::serverAllItem(); }},
            {"lines 1,5 preparing", [] { return DBMultiKitchenOrder::updateOrderItemStatus("1,5", "1"); }},
            {"serve lines 1,2 OR 1=1 of 1", [] { return DBMultiKitchenOrder::serverItemList("1,2 OR 1=1", "1"); }},
            {"detail 11 preparing", [] { return Detail::updateDetailStatus("11", "1"); }},
            {"line 2 served", [] { return Detail::updateItemStatus("2", "2"); }},
        };
        // A key that isn't in the table would give an empty std::function, and calling that
        // throws. This check turns a mistyped row into an ordinary test failure.
        QVERIFY(writes.contains(write));
        QVERIFY(writes.value(write)());
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), newLines);
        QCOMPARE(shape(DBMultiKitchenOrder::getInProcess()), inProcess);
        QCOMPARE(shape(DBMultiKitchenOrder::getHistory()), history);
        QCOMPARE(shape(DBMultiKitchenOrder::getPending()), pending);
        // The flags are read from the table itself, in row order, because the lists show only
        // their effect: "1:[]" and a missing order differ by this column.
        QCOMPARE(kitchenOrderColumn("status"), served);
    }

    // Every push carries the lists to every display: history keeps the latest served orders, no
    // list holds another outlet's, and the outlet's sign-out empties the store.
    void listsAreBounded()
    {
        // Three orders more than the limit, so the cut is certain to drop some of those added here
        // as well as stored order 1, which has a served line of its own.
        const int many = DBMultiKitchenOrder::HISTORY_ORDERS + 3;
        for (int i = 0; i < many; ++i) {
            const qint64 row = DBMultiKitchenOrder::addOrder(kitchenOrder(QString::number(500 + i), "S"));
            QVERIFY(row > 0);
            QVERIFY(DBMultiKitchenOrderDetail::addOrderDetail(kitchenLine(QString::number(900 + i)), QString::number(row)) > 0);
            // Served through the order, not the line, so the flag is set and the order counts as
            // finished.
            QVERIFY(DBMultiKitchenOrder::serverItem(QString::number(row)));
        }
        std::optional<Json> history = DBMultiKitchenOrder::getHistory();
        QVERIFY(history);
        // The cast is there because QCOMPARE wants both sides to have the same type, and the
        // list's size is unsigned.
        QCOMPARE(int(history->size()), DBMultiKitchenOrder::HISTORY_ORDERS);
        // The limit keeps the latest orders, yet lists them oldest first. With order ids from 500
        // up and three too many, 500, 501 and 502 drop out, the front is 503 and the back is the
        // last one added.
        QCOMPARE(JsonText::get(history->back(), "order_id"), QString::number(500 + many - 1));
        QCOMPARE(JsonText::get(history->front(), "order_id"), QString::number(500 + many - DBMultiKitchenOrder::HISTORY_ORDERS));

        // Switching the outlet changes no row. The lists go empty because they are filtered by the
        // saved outlet id.
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u16"));
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), QString());
        QCOMPARE(shape(DBMultiKitchenOrder::getInProcess()), QString());
        QCOMPARE(shape(DBMultiKitchenOrder::getHistory()), QString());
        QCOMPARE(shape(DBMultiKitchenOrder::getPending()), QString());

        // The current outlet is now u16, for which the lists showed nothing, and still both tables
        // end up empty: the sign-out clears the rows of other outlets too.
        QVERIFY(KeyConst::logoutOutlet());
        QCOMPARE(CatalogSql::count(DBMultiKitchenOrder::TABLE), 0);
        QCOMPARE(CatalogSql::count(DBMultiKitchenOrderDetail::TABLE), 0);
    }

    // A table that ordered before midnight stays on the working lists while the kitchen has a line
    // of it to cook or hand out, however late it is; an old order with nothing left to do leaves
    // them, and a line given after midnight brings it back. Today's orders stay listed as stored.
    void listsKeepEveryOrderStillCooking()
    {
        using Detail = DBMultiKitchenOrderDetail;
        // Five minutes past midnight makes the stored orders yesterday's. The four lists must
        // equal the "as stored" row above, so the change of day alone removes nothing.
        env->clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(0, 5)));
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), QStringLiteral("1:[1] 2:[5]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getInProcess()), QStringLiteral("1:[3,2]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getPending()), QStringLiteral("1:[1,3] 2:[5]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getHistory()), QStringLiteral("1:[4]"));

        // Order 2 is served but for its cancelled line: nothing left for the kitchen.
        QVERIFY(Detail::serverItem("5"));
        // The flag still says "no", so it can't be what removes order 2 from the lists below. On
        // the day of the order the same state leaves "2:[]" in the new list; a day later the order
        // is gone from it.
        QCOMPARE(kitchenOrderColumn("status"), (QStringList {"no", "no"}));
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), QStringLiteral("1:[1]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getPending()), QStringLiteral("1:[1,3]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getHistory()), QStringLiteral("1:[4] 2:[5]"));

        // A week on, order 1 still waits for its dishes.
        env->clock->setNow(QDateTime(QDate(2026, 12, 22), QTime(23, 0)));
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), QStringLiteral("1:[1]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getInProcess()), QStringLiteral("1:[3,2]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getPending()), QStringLiteral("1:[1,3]"));

        QVERIFY(DBMultiKitchenOrderDetail::addOrderDetail(kitchenLine("17"), "2") == 7);
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), QStringLiteral("1:[1] 2:[7]"));
        QCOMPARE(shape(DBMultiKitchenOrder::getPending()), QStringLiteral("1:[1,3] 2:[7]"));

        // An order of the current day is listed even before it has a line, hence "3:[]". An older
        // order in that state would be left out.
        const qint64 row = DBMultiKitchenOrder::addOrder(kitchenOrder("103", "A-3"));
        QCOMPARE(row, qint64(3));
        QCOMPARE(shape(DBMultiKitchenOrder::getData()), QStringLiteral("1:[1] 2:[7] 3:[]"));
    }

    void listsAreWhatTheDisplaysRead()
    {
        const std::optional<Json> list = DBMultiKitchenOrder::getData();
        QVERIFY(list);
        // Compared as text, so the names, the order and the value types of the keys all count, not
        // just the ids that shape() looks at.
        QCOMPARE(JsonText::dump(*list), QString::fromUtf8(kNewLinesList));
        // The same line as the per-order read gives it.
        const std::optional<QList<Json>> lines = DBMultiKitchenOrderDetail::getDetails("1", "0");
        QVERIFY(lines && lines->size() == 1);
        QCOMPARE(lines->first(), (*list)[0]["items"][0]);
        const std::optional<QList<Json>> pending = DBMultiKitchenOrderDetail::getAllPending("1");
        QVERIFY(pending);
        QCOMPARE(pending->size(), 2);
        QCOMPARE(DBMultiKitchenOrderDetail::notServerItemCnt("2"), 2);
    }

    void deleteOrderTakesEveryCopy()
    {
        // Order 1 sent again: a second row with its own line.
        const QString copy = storeKitchenOrder("101", "A-1", {"21"});
        // Two rows match now, and the lookup answers with the first one's id.
        QCOMPARE(DBMultiKitchenOrder::isOrderExist("101", "A-1"), OptText("1"));
        // The delete goes by order id and number, not by row, so rows 1 and 3 go together with
        // their lines: 11 to 14 and the copy's 21. Only order 2 with 15 and 16 remains.
        QVERIFY(DBMultiKitchenOrder::deleteOrder("101", "A-1"));
        QCOMPARE(kitchenOrderColumn("id"), QStringList {"2"});
        QCOMPARE(kitchenColumn("detail_id"), (QStringList {"15", "16"}));
        QCOMPARE(DBMultiKitchenOrder::isOrderExist("101", "A-1"), std::nullopt);
        // Nothing to delete is no failure.
        QVERIFY(DBMultiKitchenOrder::deleteOrder("101", "A-1"));
        // Had the copy not been stored, the checks above would have passed with a single row and
        // shown nothing about duplicates.
        QVERIFY(!copy.isEmpty());
    }

    // Ids are split at commas and trimmed, so " 12 , 16 " removes both. A part that isn't an id is
    // skipped: "11,12 OR 1=1" removes 11 and keeps 12. Empty and unknown ids remove nothing, yet
    // the call still succeeds.
    void deleteByIdTakesTheListedDetailIds_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("two ids") << "11,15" << QStringList {"12", "13", "14", "16"};
        QTest::newRow("blanks around") << " 12 , 16 " << QStringList {"11", "13", "14", "15"};
        QTest::newRow("a condition in the list") << "11,12 OR 1=1" << QStringList {"12", "13", "14", "15", "16"};
        QTest::newRow("empty") << "" << QStringList {"11", "12", "13", "14", "15", "16"};
        QTest::newRow("unknown") << "99" << QStringList {"11", "12", "13", "14", "15", "16"};
    }
    void deleteByIdTakesTheListedDetailIds()
    {
        QFETCH(QString, ids);
        QFETCH(QStringList, left);
        QVERIFY(DBMultiKitchenOrderDetail::deleteById(ids));
        QCOMPARE(kitchenColumn("detail_id"), left);
    }

    // The columns hold one value per stored line, in the order of detail ids 11 to 16. A change
    // puts the new quantity and preference in one position and sets its status to 0, whether it
    // was prepared, served or cancelled before.
    void changedLineIsNewAgain_data()
    {
        QTest::addColumn<QString>("detailId");
        QTest::addColumn<QStringList>("qty");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("prenm");
        const QStringList stored {"0", "4", "1", "2", "0", "3"};
        QTest::newRow("new") << "11" << QStringList {"3", "1", "1", "1", "1", "1"} << stored
                             << QStringList {"Lemon", "NULL", "NULL", "NULL", "NULL", "NULL"};
        QTest::newRow("prepared") << "12" << QStringList {"1", "3", "1", "1", "1", "1"}
                                  << QStringList {"0", "0", "1", "2", "0", "3"}
                                  << QStringList {"NULL", "Lemon", "NULL", "NULL", "NULL", "NULL"};
        QTest::newRow("served") << "14" << QStringList {"1", "1", "1", "3", "1", "1"}
                                << QStringList {"0", "4", "1", "0", "0", "3"}
                                << QStringList {"NULL", "NULL", "NULL", "Lemon", "NULL", "NULL"};
        QTest::newRow("cancelled") << "16" << QStringList {"1", "1", "1", "1", "1", "3"}
                                   << QStringList {"0", "4", "1", "2", "0", "0"}
                                   << QStringList {"NULL", "NULL", "NULL", "NULL", "NULL", "Lemon"};
        // An id that matches no line leaves the three columns as stored, and the update still
        // returns true.
        QTest::newRow("unknown detail id") << "99" << QStringList {"1", "1", "1", "1", "1", "1"} << stored
                                           << QStringList {"NULL", "NULL", "NULL", "NULL", "NULL", "NULL"};
    }
    void changedLineIsNewAgain()
    {
        QFETCH(QString, detailId);
        QFETCH(QStringList, qty);
        QFETCH(QStringList, status);
        QFETCH(QStringList, prenm);
        OrderDetailPojo changed;
        changed.orderdetailid = detailId;
        changed.quantity = QStringLiteral("3");
        changed.pref = QStringLiteral("Lemon");
        QVERIFY(DBMultiKitchenOrderDetail::updateOrderDetail(changed));
        QCOMPARE(kitchenColumn("qty"), qty);
        QCOMPARE(kitchenColumn("status"), status);
        QCOMPARE(kitchenColumn("prenm"), prenm);
    }

    // An absent and an empty detail id are different inputs, but both must be stored as NULL.
    void aLineWithoutDetailIdIsReachedByItsId_data()
    {
        QTest::addColumn<OptText>("detailId");
        QTest::newRow("none") << OptText();
        QTest::newRow("empty") << OptText("");
    }
    void aLineWithoutDetailIdIsReachedByItsId()
    {
        QFETCH(OptText, detailId);
        OrderDetailPojo line = kitchenLine(QString());
        line.orderdetailid = detailId;
        const qint64 id = DBMultiKitchenOrderDetail::addOrderDetail(line, "2");
        QVERIFY(id > 0);
        QCOMPARE(kitchenColumn("detail_id").last(), QString("NULL"));
        // An empty detail id must not match the line stored without one. The call succeeds and the
        // status stays 0; if it matched, one write could change several lines that have no detail
        // id.
        QVERIFY(DBMultiKitchenOrderDetail::updateDetailStatus("", "2"));
        QCOMPARE(kitchenColumn("status").last(), QString("0"));
        // The row id returned by the insert is the handle that remains for such a line.
        QVERIFY(DBMultiKitchenOrderDetail::updateItemStatus(QString::number(id), "2"));
        QCOMPARE(kitchenColumn("status").last(), QString("2"));
    }

    // Each row replaces one key of a valid order, and an empty key leaves the order as it is. Ids
    // may be numbers or text, and a null one reads as unset. A number where order_no, status or
    // sitting needs text fails the whole order, and so does one bad line, instead of dropping just
    // that part.
    void serviceOrdersRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON text
        QTest::addColumn<QString>("orderId"); // "<failed>" when the read fails
        QTest::addColumn<QString>("tableId");
        QTest::newRow("as listed") << ""
                                   << ""
                                   << "9601"
                                   << "4";
        QTest::newRow("text ids") << "table_id"
                                  << R"("4A")"
                                  << "9601"
                                  << "4A";
        QTest::newRow("null table id") << "table_id"
                                       << "null"
                                       << "9601"
                                       << "<unset>";
        QTest::newRow("numeric order number") << "order_no"
                                              << "7"
                                              << "<failed>"
                                              << "";
        QTest::newRow("numeric status") << "status"
                                        << "1"
                                        << "<failed>"
                                        << "";
        QTest::newRow("numeric sitting") << "sitting"
                                         << "2"
                                         << "<failed>"
                                         << "";
        QTest::newRow("a line that does not read") << "order_details"
                                                   << R"([{"dishname":5}])"
                                                   << "<failed>"
                                                   << "";
        QTest::newRow("no lines") << "order_details"
                                  << "null"
                                  << "9601"
                                  << "4";
    }
    void serviceOrdersRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, orderId);
        QFETCH(QString, tableId);
        Json order = JsonText::parse(QString::fromUtf8(kServiceOrder)).value_or(Json());
        if (!key.isEmpty())
            order[JsonText::toStd(key)] = JsonText::parse(value).value_or(Json());
        const std::optional<KitchenOrderPojo> k = KitchenOrderPojo::fromJson(order);
        QCOMPARE(k ? k->orderId.value_or("<unset>") : QString("<failed>"), orderId);
        // A failed read has no table id or lines to compare, which is why the failing rows leave
        // the last column blank.
        if (!k)
            return;
        QCOMPARE(k->tableId.value_or("<unset>"), tableId);
        // The only row with order_details that gets this far is the null one, which must read as
        // an order without lines and not as a failure.
        QCOMPARE(k->lines.size(), key == u"order_details" ? 0 : 1);
    }

    void serviceOrderRowHasExactlyItsKeys()
    {
        const std::optional<KitchenOrderPojo> k
            = KitchenOrderPojo::fromJson(JsonText::parse(QString::fromUtf8(kServiceOrder)).value_or(Json()));
        QVERIFY(k);
        // The whole text is compared, so an added, missing or reordered key breaks the test. An
        // unset value stays as null instead of dropping its key, and rest_id and rest_uniq_id
        // match the two arguments.
        QCOMPARE(JsonText::dump(k->toMap("15", "u15")),
            QString(R"({"table_id":"4","table_nm":"T4","user_id":null,"user_name":"Asha","order_no":"W-7",)"
                    R"("token_number":"12","order_status":"1","order_id":"9601","order_time":"2026-12-15 09:30:00",)"
                    R"("rest_id":"15","rest_uniq_id":"u15","order_type":"dine_in","status":"no","cust_name":"Ann"})"));
        // The argument "3" is the row id of the stored order and becomes the line's order_id. It
        // isn't the service's order id, 9601, which only the order row carries.
        QCOMPARE(JsonText::dump(k->lines.first().toMap("3")),
            QString(R"({"order_id":"3","dish_id":"1","cuisine_id":"5","dnm":"Tea","qty":"2","status":"0",)"
                    R"("prenm":"Lemon","dishcmt":"hot","unit_nm":"cup","weight":null,"detail_id":"77"})"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
TAVIKORN_TEST_MAIN(TestKitchenStore)
#include "tst_kitchenstore.moc"
