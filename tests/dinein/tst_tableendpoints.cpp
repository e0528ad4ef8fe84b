/*
 * Checks the table requests of tableAPI against a scripted back office: the fields sent, how
 * replies turn into typed lists or JSON, and what the user is shown. Tests script a reply, run the
 * call to its end with runTask, then read the recorded request and the UI hook. The identifiers
 * saved in init() are the source of the ids expected in the requests. Where progressDepth is
 * compared with 0, the check is that progress was closed again, whether the call succeeded or
 * failed.
 */
#include "BackOfficeFixture.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "orders/tableAPI.h"

using Reply = FakeBackOffice::Reply;

namespace {

// The texts are written out in full, so a change of wording in the program makes these tests fail.
const QString kNoNet = QStringLiteral("No internet connection. Please check your network and try again.");
const QString kError = QStringLiteral("Something went wrong. Please try again.");
const QString kStartUnsure = QStringLiteral(
    "The service did not confirm the start. The table may have started: see the running tables before starting it "
    "again");

// Gives "name=value" lines in the order sent, so one list comparison catches a missing, extra,
// reordered or wrong field.
QStringList fieldsOf(const FakeBackOffice::Request &r)
{
    QStringList out;
    for (const auto &[name, value] : r.fields)
        out << QString::fromStdString(name + "=" + value);
    return out;
}

} // namespace

class TestTableEndpoints : public QObject, private BackOfficeFixture
{
    Q_OBJECT
private:
    // Made after the fixture has started and dropped before it is reset, so each test and data row
    // counts messages and progress from zero.
    std::unique_ptr<RecordingUiHook> hook;

    // Callers that take element [0] need at least one recorded request, so the call under test
    // must have run first.
    std::vector<FakeBackOffice::Request> sent(const char *endpoint) { return bo->requests(endpoint); }

private slots:
    void init()
    {
        QVERIFY(start());
        hook = std::make_unique<RecordingUiHook>();
        // Four different values, so a request that mixes two of them up cannot pass. The waiterid
        // is sent as waiter_id when listing tables and as user_id when starting or accepting an
        // order.
        KeyConst::saveString("rest_id", "15");
        KeyConst::saveString("rest_uniq_id", "u15");
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("waiterid", "42");
    }
    void cleanup()
    {
        hook.reset();
        reset();
    }

    void runningTablesFromTheService()
    {
        // The first table has most members filled, the second is sparse and typed differently:
        // order_id is the number 901 in one and the text "902" in the other, and both must be
        // readable.
        bo->setReply("get_active_tables", Reply::json(FakeBackOffice::Json::parse(R"([
            {"order_id": 901, "order_no": "N-1", "token": "7", "table_id": 3, "table_name": "T3", "pin": "4411",
             "total_dish": 2, "amount": 150.0, "username": "Asha", "start_time": "2026-12-15 09:30:00",
             "no_of_people": 4, "user_id": 42, "pendingCount": 2},
            {"order_id": "902", "order_no": "N-2", "token": null, "table_id": 4, "table_name": "T4", "pin": null,
             "total_dish": null, "amount": "0", "username": null, "start_time": null, "no_of_people": ""}
        ])")));
        const QList<ActiveTablePojo> list = runTask(tableAPI::getActiveTables());
        QCOMPARE(sent("get_active_tables").size(), size_t(1));
        QCOMPARE(fieldsOf(sent("get_active_tables")[0]),
            (QStringList {"restaurant_id=15", "rest_unique_id=u15", "waiter_id=42"}));
        // The brand goes out as a header and not as a field, so the field list above does not
        // contain it.
        QCOMPARE(QString::fromStdString(sent("get_active_tables")[0].header("brand-id")), QString("7"));
        QCOMPARE(hook->progressShown, 1);
        QCOMPARE(hook->progressDepth, 0);
        QVERIFY(hook->messages.isEmpty());

        QCOMPARE(list.size(), 2);
        const ActiveTablePojo &a = list[0];
        QCOMPARE(a.orderId, QString("901"));
        QCOMPARE(a.orderNo, QString("N-1"));
        QCOMPARE(a.token, OptText("7"));
        QCOMPARE(a.tableId, std::optional<qint64>(3));
        QCOMPARE(a.pendingCount, qint64(2));
        QCOMPARE(a.tableName, QString("T3"));
        QCOMPARE(a.pin, OptText("4411"));
        QCOMPARE(a.lineCount, std::optional<qint64>(2));
        // The number 150.0 becomes text with its decimal kept, not "150".
        QCOMPARE(a.amount, QString("150.0"));
        QCOMPARE(a.staffName, OptText("Asha"));
        QCOMPARE(a.startTime, OptText("2026-12-15 09:30:00"));
        QCOMPARE(a.people, OptText("4"));
        // The reply has no member for either of these two, which must give no value rather than
        // zero or an empty list.
        QCOMPARE(a.receiptCount, std::optional<qint64>());
        QCOMPARE(a.statusCounts, std::optional<QList<QVariantMap>>());

        // No pendingCount is 0, a null PIN is none, a null token is none.
        const ActiveTablePojo &b = list[1];
        QCOMPARE(b.pendingCount, qint64(0));
        QCOMPARE(b.pin, OptText());
        QCOMPARE(b.token, OptText());
        QCOMPARE(b.lineCount, std::optional<qint64>());
        QCOMPARE(b.staffName, OptText());
        QCOMPARE(b.startTime, OptText());
        // Empty text stays a value of its own and is not turned into none, unlike the null members
        // above.
        QCOMPARE(b.people, OptText(""));
    }

    void unreadableElementIsLeftOut_data()
    {
        // Each value replaces table_id in an otherwise good element. A whole number or null is
        // accepted there, but the text "3" is not, although order_id may be text.
        QTest::addColumn<QString>("tableId");
        QTest::newRow("text id") << R"("3")";
        QTest::newRow("fraction") << "3.5";
        QTest::newRow("list") << "[3]";
    }
    void unreadableElementIsLeftOut()
    {
        QFETCH(QString, tableId);
        // The array gets three elements: this odd one, a good one and the bare number 7. Just the
        // good one may remain, so one bad element does not cost the whole list.
        const std::string odd = R"({"order_id": 1, "order_no": "N-1", "table_id": )" + tableId.toStdString() + "}";
        bo->setReply("get_active_tables",
            Reply::json(FakeBackOffice::Json::parse(
                "[" + odd + R"(, {"order_id": 2, "order_no": "N-2", "table_id": null}, 7])")));
        LogCapture log;
        const QList<ActiveTablePojo> list = runTask(tableAPI::getActiveTables());
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].orderId, QString("2"));
        QCOMPARE(list[0].tableId, std::optional<qint64>());
        // The dropped elements leave a trace in the log under the endpoint name, while the user is
        // shown nothing.
        QVERIFY(log.contains("get_active_tables"));
        QVERIFY(hook->messages.isEmpty());
    }

    void freeTablesWithPins()
    {
        // The numbers 2, 1 and 1234 must arrive as text. In the second table a missing member and
        // a null one both give none.
        bo->setReply("get_inactive_tables", Reply::json(FakeBackOffice::Json::parse(R"([
            {"id": 5, "index_ordering": 2, "name": "T5", "status": "inactive", "section_id": 1, "pin": 1234},
            {"id": 6, "name": "T6", "status": "inactive", "pin": null}
        ])")));
        const QList<TablePojo> list = runTask(tableAPI::getInActiveTables());
        QCOMPARE(fieldsOf(sent("get_inactive_tables")[0]), (QStringList {"restaurant_id=15", "rest_unique_id=u15"}));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].id, QString("5"));
        QCOMPARE(list[0].indexOrdering, OptText("2"));
        QCOMPARE(list[0].sectionId, OptText("1"));
        QCOMPARE(list[0].pin, OptText("1234"));
        QCOMPARE(list[1].indexOrdering, OptText());
        QCOMPARE(list[1].sectionId, OptText());
        QCOMPARE(list[1].pin, OptText());
        QCOMPARE(hook->progressShown, 1);
        QCOMPARE(hook->progressDepth, 0);
    }

    void listsAreEmptyOnAnyMap_data()
    {
        QTest::addColumn<int>("kind"); // 0 a map, 1 no network, 2 HTTP 500, 3 empty body
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("error map") << 0 << QStringList();
        QTest::newRow("no network") << 1 << QStringList {kNoNet};
        QTest::newRow("server error") << 2 << QStringList {kError};
        QTest::newRow("empty reply") << 3 << QStringList {kError};
    }
    void listsAreEmptyOnAnyMap()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, messages);
        // Both lists are scripted alike, so one row covers the two calls. Kind 1 scripts nothing,
        // because the connection is off.
        for (const char *endpoint : {"get_active_tables", "get_inactive_tables"}) {
            if (kind == 0)
                bo->setReply(endpoint, Reply::json({{"success", 0}, {"message", "No tables"}}));
            else if (kind == 2)
                bo->setReply(endpoint, Reply::json({{"message", "down"}}, 500));
            else if (kind == 3)
                bo->setReply(endpoint, Reply::raw("", "application/json"));
        }
        env->reachability->connected = kind != 1;
        QVERIFY(runTask(tableAPI::getActiveTables()).isEmpty());
        QVERIFY(runTask(tableAPI::getInActiveTables()).isEmpty());
        // One message is expected from each call, hence the list twice. For the error map both
        // halves are empty: its "No tables" text is not shown.
        QCOMPARE(hook->messages, messages + messages);
        // A lost connection is reported here as a plain message, not through the no-network
        // dialog.
        QCOMPARE(hook->noInternetShown, 0);
        QCOMPARE(hook->progressDepth, 0);
    }

    void sectionsShowNothing()
    {
        env->reachability->connected = false;
        const Json reply = runTask(tableAPI::getSection());
        // The caller still learns of the lost connection through success 101, though neither a
        // message nor progress appears.
        QCOMPARE(JsonText::get(reply, "success"), QString("101"));
        QVERIFY(hook->messages.isEmpty());
        QCOMPARE(hook->progressShown, 0);
    }

    void startOrderSendsNineFields_data()
    {
        QTest::addColumn<QString>("people");
        QTest::newRow("guests asked") << "4";
        QTest::newRow("guests not asked") << "";
    }
    void startOrderSendsNineFields()
    {
        QFETCH(QString, people);
        bo->setReply(
            "start_new_order", Reply::json({{"success", 2}, {"orderid", 77}, {"orderno", "N-9"}, {"token", "3"}}));
        const Json reply = runTask(tableAPI::startOrder("12", "A-1", "5", people, "1797240600000"));
        QCOMPARE(JsonText::get(reply, "success"), QString("2"));
        QCOMPARE(JsonText::get(reply, "orderid"), QString("77"));
        // With no guest count the field is still sent, as "no_of_people=", so the request has nine
        // fields in both rows.
        QCOMPARE(fieldsOf(sent("start_new_order")[0]),
            (QStringList {"restaurant_id=15", "rest_unique_id=u15", "table_id=12", "user_id=42", "order_no=A-1",
                "token=5", "no_of_people=" + people, "order_timestamp=1797240600000",
                "platform_type=" + KeyConst::getPlatform()}));
        QCOMPARE(hook->progressShown, 1);
        QCOMPARE(hook->progressDepth, 0);
    }

    void changeTableFields()
    {
        bo->setReply("dizurezi_change_table", Reply::json({{"success", 1}, {"message", "Table is busy"}}));
        // The new table comes before the old one in the arguments, while the request sends the old
        // one first: "8" must end up as newtableid and "3" as oldtableid.
        const Json reply = runTask(tableAPI::changetable("901", "8", "3"));
        QCOMPARE(JsonText::get(reply, "message"), QString("Table is busy"));
        QCOMPARE(fieldsOf(sent("dizurezi_change_table")[0]),
            (QStringList {"restaurant_id=15", "rest_unique_id=u15", "orderid=901", "oldtableid=3", "newtableid=8"}));
        // The reply's message is handed back to the caller and not shown by the call itself.
        QVERIFY(hook->messages.isEmpty());
    }

    void acceptPelmoLineIds_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::newRow("whole order") << false;
        QTest::newRow("some lines") << true;
    }
    void acceptPelmoLineIds()
    {
        QFETCH(bool, withLines);
        bo->setReply("accept_pelmo_dinein_order", Reply::json({{"success", 1}}));
        // Passing nullopt means the whole order and leaves order_details_id out altogether,
        // instead of sending it empty.
        const Json reply = runTask(
            tableAPI::acceptPelmo("901", "N-1", "7", withLines ? std::optional<QString>("11,12") : std::nullopt));
        QCOMPARE(JsonText::get(reply, "success"), QString("1"));
        QStringList expected {
            "restaurant_id=15", "rest_unique_id=u15", "orderid=901", "order_no=N-1", "token=7", "user_id=42"};
        if (withLines)
            expected << "order_details_id=11,12";
        QCOMPARE(fieldsOf(sent("accept_pelmo_dinein_order")[0]), expected);
    }

    // A start without an answer may have started the table, so it says that rather than "try again".
    void requestsShowFailures_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("startMessage");
        QTest::addColumn<QString>("success");
        // The two rows differ in the success code too: 101 without a network, 102 when the request
        // was made but failed. Offline, a start gives the ordinary message, since nothing was
        // sent.
        QTest::newRow("no network") << false << kNoNet << kNoNet << "101";
        QTest::newRow("failure") << true << kError << kStartUnsure << "102";
    }
    void requestsShowFailures()
    {
        QFETCH(bool, online);
        QFETCH(QString, message);
        QFETCH(QString, startMessage);
        QFETCH(QString, success);
        env->reachability->connected = online;
        for (const char *endpoint : {"start_new_order", "dizurezi_change_table", "accept_pelmo_dinein_order"})
            bo->setReply(endpoint, Reply::dropped());
        // Elements of a braced list are evaluated from left to right, so the calls run in this
        // order and the messages can be compared by position.
        const QList<Json> replies {runTask(tableAPI::startOrder("12", "A-1", "5", "", "1")),
            runTask(tableAPI::changetable("1", "2", "3")), runTask(tableAPI::acceptPelmo("1", "N", "7"))};
        for (const Json &reply : replies)
            QCOMPARE(JsonText::get(reply, "success"), success);
        QCOMPARE(hook->messages, (QStringList {startMessage, message, message}));
        // Progress is shown for each of the three calls even when offline, unlike getSection, and
        // each one must be closed again.
        QCOMPARE(hook->progressShown, 3);
        QCOMPARE(hook->progressDepth, 0);
    }
};

// The generated meta-object code is included after this line, as the Q_OBJECT class is defined in
// this .cpp.
TAVIKORN_TEST_MAIN(TestTableEndpoints)
#include "tst_tableendpoints.moc"
