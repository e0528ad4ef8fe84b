/*
 * Qt Test cases for the static order functions of DBOfflineOrder, run against a store that is set
 * up anew for each test and data row. A case seeds tables, orders and order lines through the
 * fixture helpers, calls the store, then compares raw column text, so a wrong write cannot hide
 * behind a matching mistake in a read function. The small helpers at the top turn rows into short
 * strings that QCOMPARE can print and compare as lists. Coverage runs from opening, reading back
 * and finishing an order to cancelling, merging, paging and the send states, including failures
 * that must leave the data as it was.
 */
#include "FakeClock.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "orders/Order_DetailPojo.h"

#include <QRegularExpression>

using Store = DBOfflineOrder;
using Lines = DBOfflineOrderDetail;
using namespace TableOrderFixtures;

namespace {

QStringList columns(const QString &id, const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << n + QLatin1Char('=') + column(id, n.toLatin1().constData());
    return out;
}

// One "order/status" text per line row. For example "7/3" is a line of order 7 with status 3, so a
// single list comparison shows both where a line ended up and whether its status survived the
// move.
QStringList lineOrdersAndStatuses(const QStringList &lineIds)
{
    QStringList out;
    for (const QString &id : lineIds)
        out << column(id, "order_id", Lines::TABLE) + QLatin1Char('/') + column(id, "status", Lines::TABLE);
    return out;
}

// Joins the status with the table this one is merged into: "active/1" is an occupied table merged
// into table 1, "inactive/NULL" a free one that is not merged.
QString tableState(const QString &id)
{
    return column(id, "table_status", DBTable::TABLE) + QLatin1Char('/') + column(id, "merge_tbl_id", DBTable::TABLE);
}

// Writes the two states straight to the row, which lets a test reach combinations such as "queue"
// with a cancelled order without going through the store functions that would produce them.
void setSend(const QString &id, const QString &sendStatus, const QString &orderStatus)
{
    setColumns(id, {"send_status=" + sendStatus, "order_status=" + orderStatus});
}

} // namespace

class TestTableOrderStore : public QObject
{
    Q_OBJECT
private:
    // Owned by the fixture and replaced around each test function and each data row, so ids,
    // tables and settings never carry over from one case to the next.
    std::unique_ptr<TestEnv> env;

private slots:
    // The outlet and brand are saved only after the environment exists and before an order is
    // opened. Later cases depend on these values: brand 7 is expected in new rows, and restaurant
    // 15 decides which orders a part payment may touch.
    void init()
    {
        env = std::make_unique<TestEnv>();
        KeyConst::saveString("rest_id", "15");
        KeyConst::saveString("rest_uniq_id", "u15");
        KeyConst::saveString("brand_id", "7");
    }
    // QtTest calls this after a failed case too. Releasing the old environment here matters
    // because the assignment in init() would otherwise build the new one while the old one is
    // still alive.
    void cleanup() { env.reset(); }

    void startOrderStores_data()
    {
        // Null and empty text are different inputs here: null becomes an unset optional, while ""
        // is a label that is set but empty. The second must still be treated as a table order.
        QTest::addColumn<QString>("sitting"); // null: a table order
        QTest::addColumn<QString>("comment"); // null: none given
        QTest::addColumn<int>("receipts");
        QTest::addColumn<QStringList>("stored");
        // These three values hold for each kind of order, whatever statuses the caller passed in,
        // so the rows below add just the columns in which the kinds differ.
        const QStringList statuses {"order_status=1", "send_status=no", "brand_id=7"};
        QTest::newRow("table order without comment") << QString() << QString() << 0
                                                     << statuses
                + QStringList {"is_merged=no", "order_comment=", "no_people=4", "extra2=NULL", "receipt_cnt=NULL"};
        // A receipt count of 2 is stored as given, whereas the row above shows that a count of 0
        // is stored as NULL.
        QTest::newRow("table order with comment and bills printed")
            << QString() << "window" << 2
            << statuses + QStringList {"is_merged=no", "order_comment=window", "extra2=NULL", "receipt_cnt=2"};
        QTest::newRow("empty sitting label is a table order")
            << "" << QString() << 0 << statuses + QStringList {"is_merged=no", "order_comment=", "extra2=NULL"};
        // A sitting that is not a table keeps its label in extra2 and has table_id 0. The comment
        // "window" and the four people handed in are dropped to NULL, since those columns are
        // filled for table orders only.
        QTest::newRow("other sitting") << "153-1"
                                       << "window" << 0
                                       << statuses
                + QStringList {"extra2=153-1", "is_merged=NULL", "order_comment=NULL", "no_people=NULL", "table_id=0"};
    }
    void startOrderStores()
    {
        QFETCH(QString, sitting);
        QFETCH(QString, comment);
        QFETCH(int, receipts);
        QFETCH(QStringList, stored);
        // A handheld passes its own statuses: the store opens the order running and unsent anyway.
        OfflineOrder o = tableOrder(sitting.isEmpty() ? QStringLiteral("12") : QStringLiteral("0"));
        // Both values contradict what must be stored, so the case fails if open() copies the
        // caller's statuses into the row.
        o.order_status = QStringLiteral("0");
        o.send_status = QStringLiteral("yes");
        o.no_of_people = QStringLiteral("4");
        // isNull() rather than isEmpty() keeps the "" label as a set value. The choice of table id
        // above uses isEmpty(), so that same row still sits at table 12.
        o.sitting = sitting.isNull() ? OptText() : OptText(sitting);
        o.order_comment = comment.isNull() ? OptText() : OptText(comment);
        o.receiptCnt = receipts;
        const QString id = open(o);
        QVERIFY(!id.isEmpty());
        // The column names come from the expected list itself: "extra2=153-1" gives "extra2". Each
        // data row thereby chooses which columns are checked, and a new expectation needs no
        // change here.
        QStringList names;
        for (const QString &s : stored)
            names << s.section(QLatin1Char('='), 0, 0);
        QCOMPARE(columns(id, names), stored);
        // For a count of 0 the column holds NULL, so this also checks that getPrintCnt() reads
        // NULL as 0.
        QCOMPARE(Store::getPrintCnt(id), receipts);
    }

    // Covers the map from which a row is built: fields that are unset have no key at all, and
    // cust_name appears only once it has a value. brand_id has no key either, although the stored
    // row has one.
    void openerOrderCommentBecomesEmpty()
    {
        OfflineOrder o = tableOrder();
        // toMap() runs before the comment is checked, so the check sees the order as it is after
        // its row was built: the comment is set and empty, not unset.
        const QVariantMap row = o.toMap();
        QCOMPARE(o.order_comment, OptText(QString("")));
        QVERIFY(!row.contains("brand_id") && !row.contains("id") && !row.contains("order_discount"));
        QVERIFY(!row.contains("cust_name"));
        o.cust_name = QStringLiteral("Mira");
        o.cashier_id = QStringLiteral("8");
        QCOMPARE(o.toMap().value("cust_name"), QVariant("Mira"));
        QCOMPARE(o.toMap().value("cashier_id"), QVariant("8"));
    }

    // init() saved brand 7, and the setting is cleared just before the order is opened. An empty
    // brand in the row shows that the setting is read at the insert and not kept from earlier.
    void brandOfTheMomentOfInsert()
    {
        KeyConst::saveString("brand_id", "");
        const QString id = open();
        QCOMPARE(column(id, "brand_id"), QString(""));
    }

    void orderReadBack()
    {
        // Table 12 gets the name T12, while table 99 below is never added. This gives the read
        // three cases: a known table, a sitting without a table, and an order whose table does not
        // exist.
        addTable("12");
        const QString atTable = open();
        OfflineOrder sitting = tableOrder("0");
        sitting.sitting = QStringLiteral("153-1");
        const QString atSitting = open(sitting);
        const QString unknownTable = open(tableOrder("99"));
        // Puts values in the row that the reader has to cope with: "two" is not a number and must
        // read as 0 receipts, and a NULL total must read as "0". The custom fields are a valid
        // list of one.
        setColumns(atTable,
            {"receipt_cnt=two", "total_amt=NULL",
                R"(cust_custom=[{"id":4,"field_belongs_to":"customer","field_name":"Floor","value":"2"}])"});

        const OfflineOrder a = Store::getOrderData(atTable);
        QCOMPARE(a.id, OptText(atTable));
        QCOMPARE(a.tblnm, OptText("T12"));
        QCOMPARE(a.receiptCnt, 0);
        QCOMPARE(a.total_amt, OptText("0"));
        QCOMPARE(a.is_merged, OptText("no"));
        QCOMPARE(a.userid, OptText("3"));
        // The outlet ids stay unset in this read even though fetchLocalData() can find such an
        // order by them, so a caller must not take them from getOrderData().
        QVERIFY(!a.restaurantid && !a.runiqueid && !a.tax);
        // The presence and size are verified first because QVERIFY leaves the function on failure,
        // which keeps first() below from running on an empty list.
        QVERIFY(a.customFields && a.customFields->size() == 1);
        QCOMPARE(a.customFields->first().value, OptText("2"));

        const OfflineOrder s = Store::getOrderData(atSitting);
        QCOMPARE(s.tblnm, OptText(""));
        QCOMPARE(s.sitting, OptText("153-1"));
        QVERIFY(!s.customFields);
        QCOMPARE(Store::getOrderData(unknownTable).tblnm, OptText(""));

        // An unknown id gives an order with its fields unset, including the table name. An
        // existing order at an unknown table has an empty but set name, so the id is what tells
        // the two apart.
        const OfflineOrder none = Store::getOrderData("404");
        QVERIFY(!none.id && !none.order_no && !none.total_amt && !none.tblnm);
        QCOMPARE(none.receiptCnt, 0);
    }

    // Broken JSON in one column costs only the custom fields: the read logs a warning and still
    // returns the rest of the order.
    void unreadableCustomFieldsLeaveTheOrder()
    {
        const QString id = open();
        setColumns(id, {"cust_custom={not a list"});
        // Has to be registered before the call that logs. QtTest also fails the case if the
        // message never arrives, so this line checks the warning as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("custom fields that cannot be read"));
        const OfflineOrder o = Store::getOrderData(id);
        QCOMPARE(o.order_no, OptText("A-1"));
        QVERIFY(!o.customFields);
    }

    // Table 12 has a finished order and two running ones. The finished one is passed over although
    // it is the oldest, and of the running ones the earlier is returned, even with its send status
    // set to "queue".
    void runningOrderOfATable()
    {
        const QString finished = open();
        QVERIFY(Store::finishorder(OfflineOrder(), finished) == 1);
        const QString first = open();
        open();
        setSend(first, "queue", "1");
        open(tableOrder("13"));
        QCOMPARE(Store::getOrderByTbl("12"), std::optional<QString>(first));
        // A table without an order gives an empty optional, not an empty string.
        QCOMPARE(Store::getOrderByTbl("14"), std::optional<QString>());
    }

    // Two orders share the number A-1 but belong to different outlets. The lookup by server data
    // needs number and time to match, and the local lookup takes the number with both outlet ids.
    void ordersFoundByNumber()
    {
        const QString id = open();
        OfflineOrder elsewhere = tableOrder();
        elsewhere.runiqueid = QStringLiteral("u16");
        open(elsewhere);
        Order_DetailPojo server;
        server.order_no = QStringLiteral("A-1");
        server.order_time = QStringLiteral("2026-12-15 09:30:00");
        const auto byServer = Store::fetchData(server);
        QVERIFY(byServer);
        QCOMPARE(byServer->id, OptText(id));
        // Unlike getOrderData(), this lookup leaves the table name unset, even for an order that
        // it finds.
        QVERIFY(!byServer->tblnm);
        server.order_time = QStringLiteral("2026-12-15 09:31:00");
        QVERIFY(!Store::fetchData(server));
        // A missing time must match nothing. If the condition were dropped instead, any order
        // numbered A-1 would be taken for the server's.
        server.order_time = std::nullopt;
        QVERIFY(!Store::fetchData(server));

        const auto local = Store::fetchLocalData("A-1", "u15", "15");
        QVERIFY(local);
        QCOMPARE(local->id, OptText(id));
        QVERIFY(!Store::fetchLocalData("A-1", "u15", "16"));
    }

    void finishWritesThePayment_data()
    {
        QTest::addColumn<bool>("foodCourt");
        QTest::newRow("finish") << false;
        QTest::newRow("food-court payment") << true;
    }
    // Runs the same payment through both finishing functions. They write the same payment columns
    // but differ in two: the food-court payment leaves the order running and does not store
    // reelo_data.
    void finishWritesThePayment()
    {
        QFETCH(bool, foodCourt);
        const QString id = open();
        // Sets offer 4 and a service charge of 12.00 first, so the comparison below can show that
        // finishing leaves them alone.
        QVERIFY(Store::updateDiscount(id, "", "4", "Happy", "0", "12.00") == 1);
        OfflineOrder paid;
        paid.cash = QStringLiteral("100.00");
        paid.grand_total = QStringLiteral("90.00");
        paid.pay_mode = QStringLiteral("1");
        paid.tax = QStringLiteral(R"([{"tax_name":"VAT","tax_per":"5","tax_value":"4.29"}])");
        paid.is_split = QStringLiteral("no");
        paid.part_flag = QStringLiteral("yes");
        // An empty text is not the same as unset here, yet it must also end up as NULL in the row.
        paid.extra_charges = QStringLiteral("");
        paid.reelo_data = QStringLiteral(R"({"reward_id":"R1"})");
        paid.customFields
            = QList<FieldPojo> {{.id = 4, .fieldName = QStringLiteral("Floor"), .value = QStringLiteral("2")}};
        // Moves the fake clock so that end_time is a known value, 2026-12-15 11:05:09, and clearly
        // not the time of opening.
        env->clock->setNow(QDateTime(QDate(2026, 12, 15), QTime(11, 5, 9)));
        QCOMPARE(foodCourt ? Store::updateFCorder(paid, id) : Store::finishorder(paid, id), 1);

        // Unset values are NULL; the discount, offers, service charge and send status stay.
        QCOMPARE(columns(id,
                     {"cash", "return_cash", "cust_email", "grand_total", "pay_mode", "tax", "end_time", "is_split",
                         "splitdata", "order_comment", "tip", "part_amt", "part_flag", "extra_charges",
                         "cust_birthdate", "offerid", "service_charge", "send_status"}),
            QStringList({"cash=100.00", "return_cash=NULL", "cust_email=NULL", "grand_total=90.00", "pay_mode=1",
                "tax=" + *paid.tax, "end_time=2026-12-15 11:05:09", "is_split=no", "splitdata=NULL",
                "order_comment=NULL", "tip=NULL", "part_amt=NULL", "part_flag=yes", "extra_charges=NULL",
                "cust_birthdate=NULL", "offerid=4", "service_charge=12.00", "send_status=no"}));
        // Custom fields are stored as JSON text, so the expected value is built with the same
        // serializer; comparing with a hand-written string would tie the case to its formatting.
        QCOMPARE(column(id, "cust_custom"), JsonText::dump(JsonText::array(*paid.customFields)));
        // The food-court order stays at status 1 after payment. It needs the separate
        // finishFCOrder() call below, which sets status 3 and marks the order as sent in one step.
        QCOMPARE(column(id, "order_status"), foodCourt ? QString("1") : QString("3"));
        QCOMPARE(column(id, "reelo_data"), foodCourt ? QString("NULL") : *paid.reelo_data);
        if (foodCourt) {
            QCOMPARE(Store::finishFCOrder(id), 1);
            QCOMPARE(columns(id, {"order_status", "send_status"}), QStringList({"order_status=3", "send_status=yes"}));
        }
        // The result is the number of rows changed, so an unknown id gives 0 and not an error.
        QCOMPARE(Store::finishorder(paid, "404"), 0);
    }

    // Checks the small updates on an order that is still running, one after another on the same
    // row. Later steps build on earlier ones, so their order matters.
    void runningOrderWrites()
    {
        const QString id = open();
        const QString discount = QStringLiteral(R"({"discount_amount":"5.00","discount_per":"5"})");
        QCOMPARE(Store::updateDiscount(id, discount, "4,6", "A,B", "5.00", "3.00", QStringLiteral("5550101")), 1);
        QCOMPARE(
            columns(id, {"order_discount", "offerid", "offername", "billdiscountamt", "service_charge", "cust_phone"}),
            QStringList({"order_discount=" + discount, "offerid=4,6", "offername=A,B", "billdiscountamt=5.00",
                "service_charge=3.00", "cust_phone=5550101"}));
        // Called without the phone argument, which must leave the stored number in place. Passing
        // the other values as empty texts does overwrite them.
        QCOMPARE(Store::updateDiscount(id, "", "", "", "0", "3.00"), 1);
        QCOMPARE(column(id, "cust_phone"), QString("5550101"));
        QCOMPARE(Store::removeServiceCharge(id), 1);
        // Removing the charge leaves an empty text, not NULL.
        QCOMPARE(column(id, "service_charge"), QString(""));

        const Json qr {{"trans_id", "T9"}, {"merchant_id", "M1"}, {"qr_string", "upi:pay?x"}};
        // The keys are expected in the order in which they were given, not sorted by name; a JSON
        // type that sorts its keys would put merchant_id first and fail here.
        const QString qrText = QStringLiteral(R"({"trans_id":"T9","merchant_id":"M1","qr_string":"upi:pay?x"})");
        QVERIFY(Store::updatePhonePe(id, qr));
        QCOMPARE(column(id, "trans_json"), qrText);
        // Without a second argument the stored QR data is cleared to an empty text.
        QVERIFY(Store::updatePhonePe(id));
        QCOMPARE(column(id, "trans_json"), QString(""));

        QVERIFY(Store::updateReceiptCnt("3", id));
        QCOMPARE(Store::getPrintCnt(id), 3);
        // An empty count and an unknown order both read back as 0, so a caller cannot tell them
        // apart through getPrintCnt().
        QVERIFY(Store::updateReceiptCnt("", id));
        QCOMPARE(Store::getPrintCnt(id), 0);
        QCOMPARE(Store::getPrintCnt("404"), 0);
        QVERIFY(Store::updatePT("-2", id));
        QCOMPARE(column(id, "pay_mode"), QString("-2"));
        QCOMPARE(Store::removeServiceCharge("404"), 0);
    }

    // The update goes by order number, not id, so both orders numbered A-1 in restaurant 15 change
    // and the result is 2. The order of restaurant 16 has the same number and must stay untouched.
    void restOfAPartPaymentInThisOutlet()
    {
        const QString here = open();
        const QString again = open();
        OfflineOrder elsewhere = tableOrder();
        elsewhere.restaurantid = QStringLiteral("16");
        const QString other = open(elsewhere);
        const QString parts = QStringLiteral(R"([{"payment_mode":"1","amount":"40.00"}])");
        QCOMPARE(Store::updatePart(parts, "A-1"), 2);
        for (const QString &id : {here, again})
            QCOMPARE(columns(id, {"part_flag", "part_amt"}), QStringList({"part_flag=no", "part_amt=" + parts}));
        QCOMPARE(columns(other, {"part_flag", "part_amt"}), QStringList({"part_flag=NULL", "part_amt=NULL"}));
    }

    void cancelOrder_data()
    {
        QTest::addColumn<QStringList>("lineStatuses");
        QTest::addColumn<QString>("orderStatus"); // afterwards; "<none>" when the row went
        QTest::newRow("open lines") << QStringList {"0", "2"} << "4";
        QTest::newRow("every line already cancelled") << QStringList {"3", "3"} << "4";
        QTest::newRow("no lines") << QStringList {} << "<none>";
    }
    // A second order with its own line stands beside the cancelled one, so an update that lacks
    // the order id in its condition would be caught.
    void cancelOrder()
    {
        QFETCH(QStringList, lineStatuses);
        QFETCH(QString, orderStatus);
        const QString id = open();
        const QString other = open();
        const QString otherLine = addLine(other);
        QStringList lines;
        for (const QString &s : lineStatuses)
            lines << addLine(id, s);
        QVERIFY(Store::cancelorder(id));
        QCOMPARE(column(id, "order_status"), orderStatus);
        for (const QString &l : lines)
            QCOMPARE(column(l, "status", Lines::TABLE), QString("3"));
        QCOMPARE(column(other, "order_status"), QString("1"));
        QCOMPARE(column(otherLine, "status", Lines::TABLE), QString("0"));
    }

    // A cancel that fails half-way leaves the order and its lines as they were.
    void failedCancelChangesNothing()
    {
        const QString id = open();
        const QStringList lines {addLine(id), addLine(id, "2")};
        // Makes the update of the lines fail inside the database. For the checks below to hold,
        // any change already made to the order row has to be rolled back with it.
        refuse("UPDATE", Lines::TABLE);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("statement failed.*refused"));
        QVERIFY(!Store::cancelorder(id));
        QCOMPARE(column(id, "order_status"), QString("1"));
        QCOMPARE(lineOrdersAndStatuses(lines), QStringList({id + "/0", id + "/2"}));
    }

    // Merges tables where no other order is involved: the last argument is empty, so no lines move
    // and no order is deleted. Only the listed tables and the kept order's merged flag change.
    void mergeWithoutMergedOrders()
    {
        for (const char *t : {"1", "2", "3", "4"})
            addTable(t);
        addTable("9", DBTable::STATUS_ACTIVE);
        const QString kept = open(tableOrder("1"));
        const QString keptLine = addLine(kept);
        const QString elsewhere = open(tableOrder("4"));
        const QString elsewhereLine = addLine(elsewhere);
        // The list contains a space and also the main table itself. The ids must be trimmed, and
        // table 1 must be skipped or it would end up merged into itself.
        QVERIFY(Store::addMerged("2, 3,1", "1", kept, ""));
        QCOMPARE(tableState("1"), QString("inactive/NULL")); // the main table is not touched
        QCOMPARE(tableState("2"), QString("active/1"));
        QCOMPARE(tableState("3"), QString("active/1"));
        QCOMPARE(tableState("4"), QString("inactive/NULL"));
        QCOMPARE(column(kept, "is_merged"), QString("yes"));
        QCOMPARE(column(elsewhere, "is_merged"), QString("no"));
        QCOMPARE(lineOrdersAndStatuses({keptLine, elsewhereLine}), QStringList({kept + "/0", elsewhere + "/0"}));
        QCOMPARE(Store::getCount(), 2);
    }

    // Orders a and b are merged into the kept one: their lines change order but keep their status,
    // and the two emptied orders are deleted. Order c at table 4 is not named and must not change.
    void mergeMovesTheLinesOfMergedOrders()
    {
        for (const char *t : {"1", "2", "3", "4"})
            addTable(t, DBTable::STATUS_ACTIVE);
        const QString kept = open(tableOrder("1"));
        const QString a = open(tableOrder("2"));
        const QString b = open(tableOrder("3"));
        const QString c = open(tableOrder("4"));
        QVERIFY(Store::updateDiscount(a, "", "", "", "5.00", "") == 1);
        const QStringList lines {addLine(kept), addLine(a), addLine(a, "3"), addLine(b, "2"), addLine(c)};
        QVERIFY(Store::addMerged("2,3", "1", kept, QStringLiteral("%1,%2").arg(a, b)));
        QCOMPARE(
            lineOrdersAndStatuses(lines), QStringList({kept + "/0", kept + "/0", kept + "/3", kept + "/2", c + "/0"}));
        QCOMPARE(column(a, "order_no"), QString("<none>"));
        QCOMPARE(column(b, "order_no"), QString("<none>"));
        QCOMPARE(column(c, "is_merged"), QString("no"));
        QCOMPARE(column(kept, "is_merged"), QString("yes"));
        // The count is one own line, two from a and one from b, which makes 4. The cancelled line
        // of a is included.
        QCOMPARE(Lines::getCount(kept), 4);
    }

    // The kept order listed among the merged ones would be deleted with the lines just moved to it.
    void keptOrderNeverDeletedByItsOwnMerge()
    {
        addTable("1", DBTable::STATUS_ACTIVE);
        addTable("2", DBTable::STATUS_ACTIVE);
        const QString kept = open(tableOrder("1"));
        const QString merged = open(tableOrder("2"));
        const QStringList lines {addLine(kept), addLine(merged)};
        // The kept order's id stands last in the list of orders to merge. It has to be left out of
        // the delete, while the other order's line still moves over.
        QVERIFY(Store::addMerged("2", "1", kept, merged + "," + kept));
        QCOMPARE(column(kept, "is_merged"), QString("yes"));
        QCOMPARE(lineOrdersAndStatuses(lines), QStringList({kept + "/0", kept + "/0"}));
    }

    // A merge that fails at any step, or whose kept order is gone, changes nothing.
    void failedMergeChangesNothing_data()
    {
        QTest::addColumn<QString>("refusedEvent"); // empty: nothing refused
        QTest::addColumn<QString>("refusedTable");
        QTest::addColumn<bool>("keptGone");
        // Each refusal hits a different statement of the merge: the flag, the move of the lines,
        // the delete. Naming the column after UPDATE OF lets other updates of the same table
        // through, so the failure comes at the intended step.
        QTest::newRow("merged flag refused") << "UPDATE OF is_merged" << Store::TABLE << false;
        QTest::newRow("line move refused") << "UPDATE OF order_id" << Lines::TABLE << false;
        QTest::newRow("merged orders' delete refused") << "DELETE" << Store::TABLE << false;
        QTest::newRow("kept order gone") << ""
                                         << "" << true;
    }
    void failedMergeChangesNothing()
    {
        QFETCH(QString, refusedEvent);
        QFETCH(QString, refusedTable);
        QFETCH(bool, keptGone);
        // The tables start inactive, so a status or merge id left behind by a merge that failed
        // half-way would show up in tableState().
        for (const char *t : {"1", "2", "3"})
            addTable(t, DBTable::STATUS_INACTIVE);
        const QString kept = open(tableOrder("1"));
        const QString a = open(tableOrder("2"));
        const QStringList lines {addLine(kept), addLine(a), addLine(a, "3")};
        // Deletes only the order row with plain SQL and leaves its line, which is why the line
        // list at the end still names the missing order.
        if (keptGone)
            QVERIFY(CatalogSql::execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(Store::TABLE), {kept}) == 1);
        else
            refuse(refusedEvent, refusedTable.toLatin1().constData());
        // Only the refused statements log a warning. With the kept order gone none is expected,
        // and registering one anyway would fail the case.
        if (!keptGone)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("statement failed.*refused"));
        QVERIFY(!Store::addMerged("2,3", "1", kept, a));
        for (const char *t : {"1", "2", "3"})
            QCOMPARE(tableState(t), QString("inactive/NULL"));
        QCOMPARE(column(kept, "is_merged"), keptGone ? QString("<none>") : QString("no"));
        QCOMPARE(column(a, "is_merged"), QString("no"));
        QCOMPARE(lineOrdersAndStatuses(lines), QStringList({kept + "/0", a + "/0", a + "/3"}));
    }

    // A merge inside a caller's transaction is part of it: the caller's rollback undoes it too.
    void mergeJoinsTheCallersTransaction()
    {
        addTable("1", DBTable::STATUS_ACTIVE);
        addTable("2", DBTable::STATUS_ACTIVE);
        const QString kept = open(tableOrder("1"));
        const QString a = open(tableOrder("2"));
        const QString line = addLine(a);
        {
            // The block ends the transaction object's life before the rows are read. addMerged()
            // reports success in here, yet that result is final only when the outer transaction
            // commits.
            DbTransaction tx;
            QVERIFY(Store::addMerged("2", "1", kept, a));
            tx.rollback();
        }
        QCOMPARE(column(a, "is_merged"), QString("no"));
        QCOMPARE(lineOrdersAndStatuses({line}), QStringList({a + "/0"}));
    }

    // The dine-in screen's repair: running orders on tables marked free, but not merged tables,
    // sittings, finished or sent orders.
    void runningOrdersOnFreeTables()
    {
        // Table 1 is occupied and the others are marked free. Table 6 gets no order, so it checks
        // that a free table alone is not counted.
        for (const char *t : {"1", "2", "3", "4", "5", "6"})
            addTable(t, QLatin1String(t) == QLatin1String("1") ? DBTable::STATUS_ACTIVE : DBTable::STATUS_INACTIVE);
        const QString kept = open(tableOrder("1"));
        const QString merged = open(tableOrder("2"));
        open(tableOrder("3")); // its table was left free
        const QString finished = open(tableOrder("4"));
        QVERIFY(Store::finishorder(OfflineOrder(), finished) == 1);
        const QString sent = open(tableOrder("5"));
        setSend(sent, "yes", "1");
        OfflineOrder sitting = tableOrder("0");
        sitting.sitting = QStringLiteral("153-1");
        open(sitting);
        // Counted are the orders at tables 2 and 3. Table 1 is occupied, order 4 is finished,
        // order 5 was sent, and the sitting has no table.
        QCOMPARE(Store::getPendingFinish(), 2);
        // The merge deletes the order at table 2 and marks that table active, so only the order at
        // table 3 remains to be repaired.
        QVERIFY(Store::addMerged("2", "1", kept, merged));
        QCOMPARE(Store::getPendingFinish(), 1);
        QCOMPARE(Store::getActiveOrders(), QStringList({"3"}));
    }

    void ordersPageBy500()
    {
        addTable("12");
        storePayType("1", "Cash");
        QStringList ids;
        {
            DbTransaction tx;
            // One order more than a page holds, so the second page has exactly one entry. The
            // numbers run from A-0 to A-500, and ids keeps them in the order of opening.
            for (int i = 0; i < 501; ++i) {
                ids << open(tableOrder("12", QStringLiteral("A-%1").arg(i)));
                QVERIFY(Store::finishorder(OfflineOrder {.pay_mode = QStringLiteral("1")}, ids.last()) == 1);
            }
            QVERIFY(tx.commit());
        }
        open(); // running: never listed
        const QList<OfflineOrder> first = Store::getOrders(1);
        QCOMPARE(first.size(), 500);
        // The newest order comes first: page 1 runs from ids[500] down to ids[1], which leaves
        // ids[0] for page 2.
        QCOMPARE(first.first().id, OptText(ids.last()));
        QCOMPARE(first.last().id, OptText(ids[1]));
        QCOMPARE(first.first().tblnm, OptText("T12"));
        QCOMPARE(first.first().paymentTypeName, OptText("Cash"));
        const QList<OfflineOrder> second = Store::getOrders(2);
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.first().id, OptText(ids.first()));
        QVERIFY(Store::getOrders(3).isEmpty());
        // Pages are numbered from 1. Page 0 gives an empty list, as does a page past the end, and
        // not the first page or an error.
        QVERIFY(Store::getOrders(0).isEmpty());
    }

    void orderListNames_data()
    {
        QTest::addColumn<QString>("tableId");
        // Null means the order is finished without a pay mode. The empty text is a separate case,
        // and both must leave the pay name unset.
        QTest::addColumn<QString>("payMode"); // null: none set
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("payName"); // "<unset>" when none is looked up
        QTest::newRow("table and pay type") << "12"
                                            << "2"
                                            << "T12"
                                            << "Card";
        // With pay mode -2 the name is set but empty, which differs from the "<unset>" of an order
        // that has no pay mode.
        QTest::newRow("part paid") << "12"
                                   << "-2"
                                   << "T12"
                                   << "";
        QTest::newRow("no pay mode") << "12" << QString() << "T12"
                                     << "<unset>";
        QTest::newRow("empty pay mode") << "12"
                                        << ""
                                        << "T12"
                                        << "<unset>";
        QTest::newRow("sitting") << "0"
                                 << "2"
                                 << ""
                                 << "Card";
        QTest::newRow("unknown table") << "77"
                                       << "2"
                                       << ""
                                       << "Card";
    }
    void orderListNames()
    {
        QFETCH(QString, tableId);
        QFETCH(QString, payMode);
        addTable("12");
        // A table named "0" must not name the sittings.
        storeTable("0", "Bar");
        // Two types with one id: the first one names it, and the order is listed once.
        for (const char *name : {"Card", "Card again"})
            storePayType("2", name);
        // The order is opened after the misleading table "0" and the doubled pay type are stored.
        // A plain join on the pay type id would list it twice, which the size check below would
        // catch.
        const QString id = open(tableOrder(tableId));
        QVERIFY(
            Store::finishorder(OfflineOrder {.pay_mode = payMode.isNull() ? OptText() : OptText(payMode)}, id) == 1);
        const QList<OfflineOrder> orders = Store::getOrders(1);
        QCOMPARE(orders.size(), 1);
        // value_or() turns an unset name into a visible marker; otherwise unset and empty would
        // look the same in the comparison.
        QTEST(orders.first().tblnm.value_or("<unset>"), "tableName");
        QTEST(orders.first().paymentTypeName.value_or("<unset>"), "payName");
        QCOMPARE(DBPaymentType::getName(payMode), payMode == QLatin1String("2") ? QString("Card") : QString());
    }

    // Every state but "yes" waits for the service, whatever its spelling or order.
    void pendingIsEveryStateButSent_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("pending");
        // The state doubles as the name of the data row. "no" sorts before "yes" and "zzz" after
        // it, and "YES" shows that the comparison respects case.
        for (const char *waiting : {"no", "queue", "error", "refused", "NULL", "", "zzz", "YES"})
            QTest::newRow(waiting) << QString(waiting) << 1;
        QTest::newRow("yes") << "yes" << 0;
    }
    void pendingIsEveryStateButSent()
    {
        QFETCH(QString, state);
        QFETCH(int, pending);
        setColumns(open(), {"send_status=" + state, "order_status=3"});
        // A second order that was sent is present in each row and must never add to the count;
        // without it, a query that counted finished orders whatever their send state would pass
        // most rows.
        setSend(open(), "yes", "3");
        QCOMPARE(Store::getPendingcount(), pending);
    }

    // Sets up four orders: one running, one finished and unsent, one cancelled and queued, one
    // sent. The functions below must each pick the right ones out of the same data.
    void countsAndSendStates()
    {
        const QString running = open();
        const QString waiting = open();
        const QString queued = open();
        const QString sent = open();
        QVERIFY(Store::finishorder(OfflineOrder(), waiting) == 1);
        setSend(queued, "queue", "4");
        setSend(sent, "yes", "3");
        QCOMPARE(Store::getPendingcount(), 3); // running orders count
        QCOMPARE(Store::getFailcount(), 1);
        QCOMPARE(Store::getPending().size(), 1);
        // The running order and the queued one count as pending but are not handed out by
        // getPending(); only the finished, unsent order is.
        QCOMPARE(Store::getPending().first().value("id").toString(), waiting);
        QCOMPARE(Store::getCount(), 4);

        // Puts the queued order back to "no" so that it can be sent again. The sent order keeps
        // "yes", and no order status changes.
        Store::updatestatustoallfail();
        QCOMPARE(columns(running, {"send_status", "order_status"}), QStringList({"send_status=no", "order_status=1"}));
        QCOMPARE(columns(waiting, {"send_status", "order_status"}), QStringList({"send_status=no", "order_status=3"}));
        QCOMPARE(columns(queued, {"send_status", "order_status"}), QStringList({"send_status=no", "order_status=4"}));
        QCOMPARE(columns(sent, {"send_status", "order_status"}), QStringList({"send_status=yes", "order_status=3"}));
    }

    // The lines stay; a new order never takes an id they name.
    void deleteAllLeavesLines()
    {
        const QString id = open();
        const QString line = addLine(id);
        QVERIFY(Store::deleteAll());
        QCOMPARE(Store::getCount(), 0);
        QCOMPARE(Store::getPendingcount(), 0);
        QCOMPARE(column(line, "order_id", Lines::TABLE), id);
        // The ids are compared as numbers because as text "10" would sort before "9". If an id
        // were used again, the new order would take over the lines left by the deleted one.
        QVERIFY(open().toLongLong() > id.toLongLong());
    }

    // Both name lookups agree for a known table. Unknown ids, including 0, give an empty name, and
    // so does a pay type that was never stored.
    void tableNames()
    {
        addTable("12");
        QCOMPARE(DBTable::getTableName("12"), QString("T12"));
        QCOMPARE(DBTable::getTableName1("12"), QString("T12"));
        QCOMPARE(DBTable::getTableName("13"), QString());
        QCOMPARE(DBTable::getTableName("0"), QString());
        QCOMPARE(DBPaymentType::getName1("1"), QString());
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included here, after the class, for its meta-object code to compile and link.
TAVIKORN_TEST_MAIN(TestTableOrderStore)
#include "tst_tableorderstore.moc"
