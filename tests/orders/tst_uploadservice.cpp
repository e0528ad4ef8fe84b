/*
 * Runs the order upload against a scripted back-office and a real order database, then checks
 * which orders were posted, in what sequence, and what send state each row is left with. A test
 * seeds tblorder or tblofflineorderInfo, queues replies or faults, starts the service and compares
 * the stored states with the requests received. A reply queued with bo->enqueue is used up first;
 * after that the handlers set in init answer, both backed by one OrderKeeper. The saved "type"
 * setting must be in place before a chain starts, since "3" adds table orders to the upload.
 */
#include "BackOfficeFixture.h"
#include "DbDamage.h"
#include "DbFileProbe.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "catalog/DBCuisine.h"
#include "core/KeyConst.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/UploadOrderService.h"
#include "orders/orderAPI.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <mutex>
#include <set>

using Reply = FakeBackOffice::Reply;

namespace {

// Builds the text through SendOrderPojo, the type that also parses it back, so a seeded row has
// the shape of a real one.
QString storedOrder(const QString &orderNo, const QString &tableId = QString())
{
    SendOrderPojo p;
    p.orderNo = orderNo;
    p.restaurantId = QStringLiteral("15");
    p.orderType = QStringLiteral("takeaway");
    // Null means that no table was given; a string that is empty but not null would still be
    // stored as the table id.
    if (!tableId.isNull())
        p.tableId = tableId;
    return JsonText::fromStd(p.toJson(true).dump());
}

// The caller picks the id because the upload goes by it and the checks look rows up by it. QVERIFY
// returns only from this helper: a failed insert marks the test as failed, but the calling test
// runs on.
void insertOutbox(int id, const QString &data, const QString &state = DBOrder::SEND_NO)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(
        "INSERT INTO tblorder(id, orderdata, issend, ordertime, user_id) VALUES(?, ?, ?, '2026-12-15 10:00:00', '3')");
    q.addBindValue(id);
    q.addBindValue(data);
    q.addBindValue(state);
    QVERIFY(q.exec());
}

// Table and column names cannot be bound as SQL values, so they are put into the text and must be
// plain literals from the tests. A failed query and a missing row both give a null string, which
// matches no non-empty state.
QString stateOf(const char *table, const char *column, int id)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(QLatin1String(column), QLatin1String(table)));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

QString outbox(int id)
{
    return stateOf("tblorder", "issend", id);
}

// Makes the database refuse to set the rows of a table to one send state, as a full disk would.
void refuseState(const char *table, const char *column, const QString &state)
{
    // The trigger fires only for the one state given. With "yes" refused on tblorder, for example,
    // the row can still be claimed and released, and just the final step fails. ABORT undoes the
    // refused UPDATE and makes it report an error. Inserts are not covered, so rows can be seeded
    // before or after.
    QSqlQuery q(DBCuisine::database());
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE OF %2 ON %1 WHEN NEW.%2 = '%3' "
                                  "BEGIN SELECT RAISE(ABORT, 'state refused'); END")
                       .arg(QLatin1String(table), QLatin1String(column), state)));
}

// The order number follows from the id, so id 2 is posted as "T2". In these tests order_status "3"
// is an order ready for upload and "1" one that is still running.
void insertTableOrder(int id, const QString &orderStatus, const QString &sendStatus)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare("INSERT INTO tblofflineorderInfo(id, restaurantid, runiqueid, table_id, order_no, order_status, "
              "send_status, start_time) VALUES(?, '15', 'u15', '0', ?, ?, ?, '2026-12-15 09:00:00')");
    q.addBindValue(id);
    q.addBindValue(QStringLiteral("T%1").arg(id));
    q.addBindValue(orderStatus);
    q.addBindValue(sendStatus);
    QVERIFY(q.exec());
}

// A back-office that keeps one order per order_no, as the real one does; each request can be
// scripted to fail before or after the order is kept.
struct OrderKeeper {
    // The sender sees a lost reply in both drop modes; the difference is whether the order was
    // kept. DropAfter is the case where posting again could create a duplicate.
    enum Mode { Accept, DropBefore, DropAfter };
    // Held by handle() and by the test bodies whenever they touch kept, posted or script.
    std::mutex mutex;
    // A set, so an order number posted twice still counts once.
    std::set<std::string> kept;
    // One entry per request that reaches handle(), in order of arrival, with repeats and dropped
    // ones included.
    std::vector<std::string> posted;
    // One mode is taken from the front per request; once the script is empty, requests are
    // accepted.
    std::deque<Mode> script;

    Reply handle(const FakeBackOffice::Request &req)
    {
        std::lock_guard lock(mutex);
        // A request without JSON or without an order_no is recorded under an empty number instead
        // of throwing.
        const std::string no
            = req.json && req.json->contains("order_no") ? (*req.json)["order_no"].get<std::string>() : "";
        posted.push_back(no);
        Mode mode = Accept;
        if (!script.empty()) {
            mode = script.front();
            script.pop_front();
        }
        if (mode == DropBefore)
            return Reply::dropped();
        // Kept before the reply is chosen, so that DropAfter leaves an order behind that the
        // sender never heard about.
        kept.insert(no);
        return mode == DropAfter ? Reply::dropped() : Reply::json({{"status", 200}});
    }
};

} // namespace

class TestUploadService : public QObject, private BackOfficeFixture
{
    Q_OBJECT
private:
    // Shared by both endpoints, so keeper->posted shows one sequence across counter and table
    // orders.
    std::shared_ptr<OrderKeeper> keeper;

    // Reads order_no without a check, so use it only where the requests to the endpoint carried
    // JSON with that key.
    QStringList postedNos(const std::string &endpoint = "take_away_order_add")
    {
        QStringList out;
        for (const auto &r : bo->requests(endpoint))
            out << JsonText::fromStd((*r.json)["order_no"].get<std::string>());
        return out;
    }

    // Runs one step and every step it chains to.
    void runChain(UploadOrderService &svc, const QString &orderId = QString())
    {
        // The spy has to exist before getData, because a chain with nothing to do may end inside
        // that call.
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData(orderId);
        // wait() reacts only to a new signal, so the count is checked first; otherwise a chain
        // that had already ended would cost the full 10 seconds and fail.
        QVERIFY(ended.count() > 0 || ended.wait(10000));
    }

private slots:
    // Qt calls this before each test function and again for each data row, so no row inherits
    // orders, replies or settings from the one before.
    void init()
    {
        QVERIFY(start({"backoffice/request_timeout_ms=2000"}));
        keeper = std::make_shared<OrderKeeper>();
        // The handlers capture a copy of the pointer, which keeps the keeper alive for as long as
        // they are installed, whatever happens to the member.
        auto k = keeper;
        bo->setHandler("take_away_order_add", [k](const FakeBackOffice::Request &r) { return k->handle(r); });
        bo->setHandler("dinein_offline_order_add", [k](const FakeBackOffice::Request &r) { return k->handle(r); });
        KeyConst::saveString("rest_id", "15");
        // Counter orders only; a test that needs table orders saves "3" over this before it starts
        // the service.
        KeyConst::saveString("type", "1");
    }
    void cleanup() { reset(); }

    void postsRowsInOrderThenStops()
    {
        // The gaps between the ids show that the upload follows the rows that exist and does not
        // count upwards. One getData call has to post all three, since each accepted reply leads
        // on to the next row.
        for (int id : {3, 7, 9})
            insertOutbox(id, storedOrder(QStringLiteral("N%1").arg(id)));
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(postedNos(), QStringList({"N3", "N7", "N9"}));
        for (int id : {3, 7, 9})
            QCOMPARE(outbox(id), DBOrder::SEND_YES);
        QVERIFY(!svc.isBusy());
    }

    // A page of waiting orders the file no longer gives: the upload posts the orders before it,
    // then stops and says why; it is no "nothing to send", and the orders behind it keep waiting.
    void unreadableOutboxStopsTheUploadAndSaysSo()
    {
        QVERIFY(DbDamage::storeOrders());
        // The file is read and overwritten directly below, and a connection left open could go on
        // answering from pages it has cached.
        DBCuisine::resetConnection();
        const QString path = DbFileProbe::path();
        const int leaf = DbDamage::childAt(path, DbDamage::rootPage(path, QStringLiteral("tblorder")), 2);
        const qint64 firstLost = DbDamage::firstRowid(path, leaf);
        // Without a readable order before the damage and a waiting one behind it, the checks below
        // would prove nothing.
        QVERIFY(firstLost > 1 && firstLost < DbDamage::WAITING_COUNTER);
        QVERIFY(DbDamage::overwrite(path, leaf, 8, 16));

        ::LogCapture log;
        UploadOrderService svc(nullptr);
        runChain(svc);
        QStringList before;
        // The ids start at 1 without gaps, so if the lost page began at 41, N1 to N40 would be
        // expected.
        for (qint64 id = 1; id < firstLost; ++id)
            before << QStringLiteral("N%1").arg(id);
        QCOMPARE(postedNos(), before);
        QVERIFY2(log.contains(QStringLiteral("upload stopped: the waiting orders could not be read")),
            qPrintable(log.captured().join(u'\n')));
        // Keeps "could not be read" apart from an empty outbox, which would also post nothing
        // more.
        QVERIFY(DBOrder::pendingUnreadable());
        QCOMPARE(outbox(DbDamage::WAITING_COUNTER), DBOrder::SEND_NO);
    }

    // Nothing calls getData here: constructing the service is enough to start the timer. One
    // millisecond short of the interval nothing has been posted, and the last millisecond sets off
    // the step.
    void timerRunsStepEvery180s()
    {
        insertOutbox(1, storedOrder("A"));
        UploadOrderService svc(nullptr);
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        env->clock->advance(UploadOrderService::INTERVAL_MS - 1);
        QCOMPARE(bo->count("take_away_order_add"), 0);
        env->clock->advance(1);
        QVERIFY(ended.wait(10000));
        QCOMPARE(outbox(1), DBOrder::SEND_YES);
    }

    // "state" is what row 1 ends with, and "posts" tells whether the chain went on: 2 means that
    // row 2 was posted too, 1 that it stopped at row 1. Only a clear yes or a clear refusal moves
    // the chain on.
    void replyDecidesRowAndChain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("posts"); // with a second "no" row waiting behind it
        QTest::newRow("accepted") << "200" << DBOrder::SEND_YES << 2;
        QTest::newRow("refused") << "418" << DBOrder::SEND_REFUSED << 2;
        QTest::newRow("server error") << "500" << DBOrder::SEND_NO << 1;
        QTest::newRow("html page") << "html" << DBOrder::SEND_NO << 1;
        QTest::newRow("dropped") << "drop" << DBOrder::SEND_NO << 1;
        // A reply with both keys contradicts itself and is not taken as accepted, even though its
        // status is 200.
        QTest::newRow("success and status") << "both" << DBOrder::SEND_NO << 1;
        // The one case here that leaves the row claimed: it stays in the queue state instead of
        // going back to "no".
        QTest::newRow("neither key") << "neither" << DBOrder::SEND_QUEUE << 1;
        QTest::newRow("refused in the status line") << "418 status" << DBOrder::SEND_REFUSED << 2;
        // The HTTP status outweighs the body, so a 200 inside a 500 page does not mark the order
        // as sent.
        QTest::newRow("error page saying 200") << "500 saying 200" << DBOrder::SEND_NO << 1;
        QTest::newRow("nested 20000 deep") << "nested" << DBOrder::SEND_NO << 1;
        // The service took the post and went away: one request, and the outbox decides when to post again.
        QTest::newRow("closed after reading") << "unanswered" << DBOrder::SEND_NO << 1;
    }
    void replyDecidesRowAndChain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(int, posts);
        // value() gives a default Reply for an unknown key, so each "kind" in the data table must
        // appear here with the same spelling.
        static const QMap<QString, Reply> replies {{"200", Reply::json({{"status", 200}})},
            {"418", Reply::json({{"status", 418}})}, {"500", Reply::raw("oops", "text/plain", 500)},
            {"html", Reply::raw("<html>login</html>")}, {"drop", Reply::dropped()},
            {"both", Reply::json({{"success", 0}, {"status", 200}})}, {"neither", Reply::json({{"message", "x"}})},
            {"418 status", Reply::json({{"status", 418}}, 418)},
            {"500 saying 200", Reply::json({{"status", 200}}, 500)}, {"nested", Reply::nested(20000)},
            {"unanswered", Reply::closedUnanswered()}};
        // Only the first post gets this reply. If the chain reaches row 2, the keeper answers and
        // accepts it.
        bo->enqueue("take_away_order_add", replies.value(kind));
        insertOutbox(1, storedOrder("A"));
        insertOutbox(2, storedOrder("B"));
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(outbox(1), state);
        QCOMPARE(bo->count("take_away_order_add"), posts);
    }

    // Rows a crashed run left claimed go back in line at the first step, oldest first, in both stores.
    void claimsOfAnEarlierRunPostedFirst()
    {
        KeyConst::saveString("type", "3");
        insertOutbox(1, storedOrder("N1"), DBOrder::SEND_QUEUE);
        insertOutbox(2, storedOrder("N2"));
        insertOutbox(3, storedOrder("N3"), DBOrder::SEND_QUEUE);
        insertTableOrder(1, "3", "queue");
        insertTableOrder(2, "3", "no");
        UploadOrderService svc(nullptr);
        runChain(svc);
        std::lock_guard lock(keeper->mutex);
        // Had the old claims been released after the first post, N2 would have come before N1.
        // Counter orders go first, then table orders, each by id.
        QCOMPARE(keeper->posted, (std::vector<std::string> {"N1", "N2", "N3", "T1", "T2"}));
        for (int id : {1, 2, 3})
            QCOMPARE(outbox(id), DBOrder::SEND_YES);
        QCOMPARE(stateOf("tblofflineorderInfo", "send_status", 1), QString("yes"));
    }

    void refusedOrderPostedAgainOnlyOnDemand()
    {
        insertOutbox(1, storedOrder("A"), DBOrder::SEND_REFUSED);
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(bo->count("take_away_order_add"), 0);
        SendOrderPojo order = *SendOrderPojo::fromJson(*JsonText::parse(storedOrder("A")));
        // Sending by hand names row 1, so the same row the chain passed over moves from refused to
        // "yes".
        const Json reply = runTask(orderAPI::sendOrder(order, "1", QString(), nullptr, true));
        QCOMPARE(reply["status"].get<int>(), 200);
        QCOMPARE(outbox(1), DBOrder::SEND_YES);
    }

    void unreadableRowIsSetAsideAndNextPosted()
    {
        // Setting row 1 aside takes it out of the line, so the chain can go on to row 2 in the
        // same run.
        insertOutbox(1, "{not json");
        insertOutbox(2, storedOrder("B"));
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(outbox(1), DBOrder::SEND_ERROR);
        QCOMPARE(postedNos(), QStringList({"B"}));
        QCOMPARE(DBOrder::getPendingcount(), 1); // the unreadable one still holds the day close
    }

    // An unreadable row that cannot be set aside would come first on every pass: the step ends,
    // says so, and posts nothing in its place.
    void unreadableRowThatCannotBeSetAsideEndsTheStep_data()
    {
        QTest::addColumn<QString>("outletType"); // "3" uploads table orders as well
        QTest::addColumn<QStringList>("stateAt"); // the table and its send-state column
        QTest::newRow("counter order") << QStringLiteral("1") << QStringList {"tblorder", "issend"};
        QTest::newRow("table order") << QStringLiteral("3") << QStringList {"tblofflineorderInfo", "send_status"};
    }
    void unreadableRowThatCannotBeSetAsideEndsTheStep()
    {
        QFETCH(QString, outletType);
        QFETCH(QStringList, stateAt);
        const QByteArray table = stateAt[0].toLatin1(), stateColumn = stateAt[1].toLatin1();
        KeyConst::saveString("type", outletType);
        // Both branches build the same situation, an unreadable row 1 ahead of a good row 2. A
        // table order is put together from columns, so there the damage goes into one of them,
        // tax.
        if (table == "tblorder") {
            insertOutbox(1, "{not json");
            insertOutbox(2, storedOrder("B"));
        } else {
            insertTableOrder(1, "3", "no");
            QSqlQuery q(DBCuisine::database());
            QVERIFY(q.exec("UPDATE tblofflineorderInfo SET tax = '{not json' WHERE id = 1"));
            insertTableOrder(2, "3", "no");
        }
        refuseState(table.constData(), stateColumn.constData(), DBOrder::SEND_ERROR);
        // Must be registered before the chain runs. Qt also fails the test if the message never
        // appears, so this checks the log as well as silencing it.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("order 1 not set aside: its state was not saved"));
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(stateOf(table.constData(), stateColumn.constData(), 1), DBOrder::SEND_NO);
        // Counts are never negative, so a sum of 0 means that neither endpoint was called.
        QCOMPARE(bo->count("take_away_order_add") + bo->count("dinein_offline_order_add"), 0);
    }

    // A post whose new state is refused is said in the log; the row is released with the other
    // claims, to be posted again rather than lost.
    void refusedStateAfterAPostIsSaid()
    {
        insertOutbox(1, storedOrder("A"));
        // Claiming the row still works, so the order really is posted; only recording the answer
        // fails.
        refuseState("tblorder", "issend", DBOrder::SEND_YES);
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression("take_away_order_add: order 1 answered, but its state yes was not saved"));
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(postedNos(), QStringList({"A"}));
        // The back-office already holds A at this point. Posting it again is harmless there
        // because orders are kept by number.
        QCOMPARE(outbox(1), DBOrder::SEND_NO);
    }

    void noNetworkLeavesEveryRow()
    {
        insertOutbox(1, storedOrder("A"));
        insertOutbox(2, storedOrder("B"), DBOrder::SEND_QUEUE);
        env->reachability->connected = false;
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(outbox(1), DBOrder::SEND_NO);
        // Without a network the step ends before old claims are released, so even the claimed row
        // keeps its state.
        QCOMPARE(outbox(2), DBOrder::SEND_QUEUE);
        QCOMPARE(bo->count("take_away_order_add"), 0);
    }

    void counterOrderPostsTableIdLast()
    {
        insertOutbox(1, storedOrder("A", "12"));
        UploadOrderService svc(nullptr);
        runChain(svc);
        const Json body = *bo->requests("take_away_order_add").front().json;
        QVERIFY(!body.contains("tableid"));
        // An empty object has no last element, and stepping back from its end() on the next line
        // would be undefined.
        QCOMPARE(body.items().begin() == body.items().end(), false);
        QCOMPARE(QString::fromStdString((--body.end()).key()), QString("table_id"));
    }

    void samePendingRowIsNeverPostedTwice()
    {
        // The 200 ms delay keeps the first post open while the second getData call arrives.
        bo->enqueue("take_away_order_add", Reply::json({{"status", 200}}).after(200));
        insertOutbox(1, storedOrder("A"));
        UploadOrderService svc(nullptr);
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData();
        // The receipt kick for the same order while it is being posted.
        svc.getData("1");
        // Both calls report an end, including the one that finds the row already claimed, so two
        // signals are awaited before the posts are counted.
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 2, 10000);
        QCOMPARE(bo->count("take_away_order_add"), 1);
        QCOMPARE(outbox(1), DBOrder::SEND_YES);
    }

    void stopEndsChainButReplyStillSetsRow()
    {
        bo->enqueue("take_away_order_add", Reply::json({{"status", 200}}).after(300));
        insertOutbox(1, storedOrder("A"));
        insertOutbox(2, storedOrder("B"));
        UploadOrderService svc(nullptr);
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData();
        // Called while the reply for row 1 is still 300 ms away. The post is not abandoned: its
        // answer is still recorded, and only the step to row 2 is left out.
        svc.stopService();
        QTRY_COMPARE_WITH_TIMEOUT(outbox(1), DBOrder::SEND_YES, 10000);
        // The step that got the reply ends the chain there instead of posting the next order.
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(outbox(2), DBOrder::SEND_NO);
        // Two full intervals pass without a post, so stopping ends the timer as well as the chain.
        env->clock->advance(UploadOrderService::INTERVAL_MS * 2);
        QCOMPARE(bo->count("take_away_order_add"), 1);
    }

    // Faults at every step, a crash between claim and reply, then normal service: every order
    // ends up "yes", and the back-office holds each order number once.
    void faultsNeverLoseOrDuplicate()
    {
        for (int id = 1; id <= 6; ++id)
            insertOutbox(id, storedOrder(QStringLiteral("R%1").arg(id)));
        {
            std::lock_guard lock(keeper->mutex);
            // These faults come after the two queued replies below. R1 therefore meets the 500,
            // the HTML page, a drop after keeping and a drop before keeping, one per round, and
            // the fifth round posts R1 to R6.
            keeper->script = {OrderKeeper::DropAfter, OrderKeeper::DropBefore};
        }
        bo->enqueue("take_away_order_add", Reply::raw("oops", "text/plain", 500));
        bo->enqueue("take_away_order_add", Reply::raw("<html></html>"));
        // A crash after claiming row 6: it is "queue" with nobody posting it.
        QVERIFY(DBOrder::claim("6"));
        UploadOrderService svc(nullptr);
        // Five rounds are enough for the faults set up here; the limit of 8 keeps a row that never
        // finishes from looping forever.
        for (int round = 0; round < 8 && DBOrder::getPendingcount() > 0; ++round)
            runChain(svc);
        QCOMPARE(DBOrder::getPendingcount(), 0);
        std::lock_guard lock(keeper->mutex);
        // R1 reached the keeper as kept twice, in rounds three and five, yet the set holds six
        // numbers.
        QCOMPARE(int(keeper->kept.size()), 6);
    }

    void tableOrdersOnlyWithTableService_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("posts");
        QTest::newRow("table service") << "3" << 1;
        QTest::newRow("counter only") << "1" << 0;
    }
    void tableOrdersOnlyWithTableService()
    {
        QFETCH(QString, type);
        QFETCH(int, posts);
        KeyConst::saveString("type", type);
        // Ready for upload, so the outlet type alone decides whether it is posted.
        insertTableOrder(1, "3", "no");
        insertTableOrder(2, "1", "no"); // running: never sent
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(bo->count("dinein_offline_order_add"), posts);
        QCOMPARE(stateOf("tblofflineorderInfo", "send_status", 2), QString("no"));
    }

    void stuckTableOrderResetDespiteRunningOrder()
    {
        KeyConst::saveString("type", "3");
        // The running order comes first by id and is never sent; it must not keep the claim on row
        // 2 from being released.
        insertTableOrder(1, "1", "no");
        insertTableOrder(2, "3", "queue");
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(stateOf("tblofflineorderInfo", "send_status", 2), QString("yes"));
        QCOMPARE(postedNos("dinein_offline_order_add"), QStringList({"T2"}));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included after
// it or the test will not link.
TAVIKORN_TEST_MAIN(TestUploadService)
#include "tst_uploadservice.moc"
