#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "lan/HandheldTables.h"

using namespace TableOrderFixtures;

namespace {

// The reply as a handheld decodes it; none when the text is no table request.
std::optional<Json> answer(const QString &request)
{
    const std::optional<QString> text = HandheldTables::answer(request);
    if (!text)
        return std::nullopt;
    return JsonText::parse(*text);
}

// The reply's "msg" as the handheld reads it, or the reply itself when it carries none.
QString msgOf(const std::optional<Json> &reply)
{
    if (!reply)
        return QStringLiteral("<no reply>");
    return reply->contains("msg") ? JsonText::text((*reply)["msg"]) : JsonText::dump(*reply);
}

// Compact text of a fixture written out plainly, so key order and number kinds are compared too.
QString compact(const char *json)
{
    return JsonText::dump(Json::parse(json));
}

// Running tables 1 (merged with table 2, section "A") and 3 (no section, no lines); table 4
// free; other order columns as a captain's order leaves them.
constexpr const char *kRunningTables = R"([
  {"table_id": 1, "table_name": "T1", "section_id": "A", "order_id": "1", "order_no": "A-1", "token": "5",
   "usernm": "Asha", "userid": "3", "order_time": "2026-12-15 09:30:00", "np": "4", "offer_id": null,
   "discount": "0", "bill_amt_dis": "0", "service_charge": "12.5", "amount": "160.50", "item_count": 3,
   "merge_tbl": "T2", "pending_count": 2},
  {"table_id": 3, "table_name": "T3", "section_id": null, "order_id": "2", "order_no": "A-3", "token": "5",
   "usernm": "Asha", "userid": "3", "order_time": "2026-12-15 09:30:00", "np": null, "offer_id": null,
   "discount": null, "bill_amt_dis": null, "service_charge": null, "amount": "0.00", "item_count": 0,
   "pending_count": 0}
])";

constexpr const char *kSitting = R"([
  {"order_id": "3", "order_no": "3", "token": "5", "usernm": "Asha", "userid": "3",
   "order_time": "2026-12-15 09:30:00", "sitting": "Bar", "cust_nm": "Mira", "cust_ph": "5550101",
   "offer_id": "2", "discount": "5", "bill_amt_dis": null, "service_charge": null, "amount": "30.00",
   "item_count": 1, "pending_count": 1}
])";

constexpr const char *kTableRows = R"([
  {"id": 1, "table_id": "1", "table_name": "T1", "merge_tbl_id": null, "section_id": "A", "table_status": "active"},
  {"id": 2, "table_id": "2", "table_name": "T2", "merge_tbl_id": "1", "section_id": "A", "table_status": "active"},
  {"id": 3, "table_id": "3", "table_name": "T3", "merge_tbl_id": null, "section_id": null, "table_status": "active"},
  {"id": 4, "table_id": "4", "table_name": "T4", "merge_tbl_id": null, "section_id": "B", "table_status": "inactive"},
  {"id": 5, "table_id": "5", "table_name": "T5", "merge_tbl_id": "", "section_id": "B", "table_status": "inactive"}
])";

} // namespace

class TestHandheldTables : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;
    QString mergedOrder;

    void buildFloor()
    {
        for (const QString id : {"1", "2", "3"})
            addTable(id, DBTable::STATUS_ACTIVE);
        addTable("4", DBTable::STATUS_INACTIVE);
        addTable("5", DBTable::STATUS_INACTIVE);
        setTableColumn("1", "section_id", "A");
        setTableColumn("2", "section_id", "A");
        setTableColumn("4", "section_id", "B");
        setTableColumn("5", "section_id", "B");
        setTableColumn("5", "merge_tbl_id", ""); // released from an earlier merge
        QVERIFY(DBTable::mergeInto({"2"}, "1"));

        mergedOrder = open(tableOrder("1", "A-1"));
        setColumns(mergedOrder,
            {"is_merged=yes", "no_people=4", "offerid=NULL", "order_discount=0", "billdiscountamt=0",
                "service_charge=12.5"});
        setLinePrice(addLine(mergedOrder, "0"), "100", "10");
        setLinePrice(addLine(mergedOrder, "2"), "50", QVariant());
        setLinePrice(addLine(mergedOrder, "3"), "70", "5");
        setLinePrice(addLine(mergedOrder, "4"), "20.5", "");
        const QString bare = open(tableOrder("3", "A-3"));
        setColumns(bare, {"no_people=NULL"});
    }

    QString addSitting()
    {
        OfflineOrder s = tableOrder("0", "S-1");
        s.sitting = "Bar";
        s.cust_name = "Mira";
        s.cust_phone = "5550101";
        const QString id = open(s);
        setColumns(id, {"offerid=2", "order_discount=5"});
        setLinePrice(addLine(id, "1"), "30", "0");
        setLinePrice(addLine(id, "3"), "30", "0");
        return id;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        KeyConst::saveVal("shitting", true);
    }
    void cleanup() { env.reset(); }

    void noRunningTableIsAnEmptyList()
    {
        addTable("1", DBTable::STATUS_ACTIVE);
        const std::optional<Json> reply = answer("getActiveTable");
        QVERIFY(reply);
        QCOMPARE(JsonText::dump(*reply), QString(R"({"key":"getActiveTableResult","msg":"[]"})"));
    }

    void runningTables()
    {
        buildFloor();
        const std::optional<Json> reply = answer("getActiveTable");
        QVERIFY(reply);
        QCOMPARE(JsonText::text((*reply)["key"]), QString("getActiveTableResult"));
        QCOMPARE(msgOf(reply), compact(kRunningTables));
    }

    void mergeNamesGoneOnceReleased()
    {
        buildFloor();
        QVERIFY(DBTable::removeMerge("2"));
        const Json list = Json::parse(JsonText::toStd(msgOf(answer("getActiveTable"))));
        QCOMPARE(list.size(), size_t(2));
        QVERIFY(!list[0].contains("merge_tbl"));
        // The key order stands without it.
        QCOMPARE(JsonText::text(list[0].items().begin().key()), QString("table_id"));
        auto it = list[0].find("item_count");
        QCOMPARE(JsonText::text((++it).key()), QString("pending_count"));
    }

    // The amount a running table shows on a handheld is money in the outlet's places, never the
    // binary remainder of its sum.
    void runningAmountInTheOutletsPlaces_data()
    {
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("amount");
        QTest::newRow("two places") << "2"
                                    << "40.30";
        QTest::newRow("three places") << "3"
                                      << "40.300";
    }
    void runningAmountInTheOutletsPlaces()
    {
        QFETCH(QString, places);
        PrintFormat::setDecimalSource([places] { return places; });
        addTable("1", DBTable::STATUS_ACTIVE);
        const QString order = open(tableOrder("1", "A-1"));
        setLinePrice(addLine(order, "0"), "10.1", "0");
        setLinePrice(addLine(order, "0"), "30.2", "0");
        const Json list = Json::parse(JsonText::toStd(msgOf(answer("getActiveTable"))));
        PrintFormat::setDecimalSource({});
        QCOMPARE(list.size(), size_t(1));
        QTEST(JsonText::text(list[0]["amount"]), "amount");
    }

    void sittings()
    {
        buildFloor();
        addSitting();
        const QString closed = open(tableOrder("0", "S-2"));
        setColumns(closed, {"send_status=yes"});
        const std::optional<Json> reply = answer("getCustomTable");
        QCOMPARE(JsonText::text((*reply)["key"]), QString("getCustomTableResult"));
        QCOMPARE(msgOf(reply), compact(kSitting));
    }

    void sittingsSwitchedOff()
    {
        addSitting();
        QVERIFY(KeyConst::saveVal("shitting", false));
        const std::optional<Json> reply = answer("getCustomTable");
        QVERIFY(reply);
        QCOMPARE(
            JsonText::dump(*reply), QString(R"({"key":"getCustomTableResult","message":"Other Sitting is disable"})"));
    }

    void tableRows()
    {
        buildFloor();
        const std::optional<Json> all = answer("getAllTable");
        QCOMPARE(JsonText::text((*all)["key"]), QString("getAllTableResult"));
        QCOMPARE(msgOf(all), compact(kTableRows));

        Json free = Json::array();
        for (const Json &row : Json::parse(kTableRows))
            if (row["table_status"] == "inactive")
                free.push_back(row);
        const std::optional<Json> inactive = answer("getInactiveTable");
        QCOMPARE(JsonText::text((*inactive)["key"]), QString("getInactiveTableResult"));
        QCOMPARE(msgOf(inactive), JsonText::dump(free));
    }

    void mergeCandidates_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("list");
        // Table 1 is a merge's main table and 2 is merged into it; a released table is offered.
        QTest::newRow("table 5") << "getMergeTbl5"
                                 << R"([{"id":"3","name":"T3","status":"active"},)"
                                    R"({"id":"4","name":"T4","status":"inactive"}])";
        QTest::newRow("table 3") << "getMergeTbl3"
                                 << R"([{"id":"4","name":"T4","status":"inactive"},)"
                                    R"({"id":"5","name":"T5","status":"inactive"}])";
        QTest::newRow("no id") << "getMergeTbl"
                               << R"([{"id":"3","name":"T3","status":"active"},)"
                                  R"({"id":"4","name":"T4","status":"inactive"},)"
                                  R"({"id":"5","name":"T5","status":"inactive"}])";
        // The id is bound, so this is one odd id and no condition of its own.
        QTest::newRow("spliced condition") << "getMergeTbl3 OR 1=1"
                                           << R"([{"id":"3","name":"T3","status":"active"},)"
                                              R"({"id":"4","name":"T4","status":"inactive"},)"
                                              R"({"id":"5","name":"T5","status":"inactive"}])";
    }
    void mergeCandidates()
    {
        QFETCH(QString, request);
        QFETCH(QString, list);
        buildFloor();
        const std::optional<Json> reply = answer(request);
        QVERIFY(reply);
        QCOMPARE(JsonText::text((*reply)["key"]), QString("getMergeTblResult"));
        QCOMPARE(msgOf(reply), list);
    }

    void otherRequestsAreNotTableRequests()
    {
        for (const char *request : {"", "getactivetable", "getActiveTables", "getOrder"})
            QVERIFY2(!answer(QString::fromLatin1(request)), request);
    }
};

TAVIKORN_TEST_MAIN(TestHandheldTables)
#include "tst_handheldtables.moc"
