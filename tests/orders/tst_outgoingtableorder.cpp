/*
 * Checks which stored order goes out to the back office next and what its record holds, from the
 * database columns to the posted JSON. A typical test opens an order through the fixture, forces
 * columns with setColumns and reads it back with Store::getSendData, the full record, or
 * Store::getOrderById, the detail header. Expected fields are written as "name=value" texts, which
 * fieldsOf rebuilds from the record so that whole lists can be compared. The last two tests run
 * UploadOrderService until its chain ends, then check the fake back office's requests and
 * send_status, the column that decides what a further run picks up.
 */
#include "BackOfficeFixture.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "orders/UploadOrderService.h"

#include <QRegularExpression>
#include <QSignalSpy>

using Store = DBOfflineOrder;
using namespace TableOrderFixtures;

namespace {

// A record field by its name, for the tables below; the lists by their sizes.
QString fieldOf(const SendOrderPojo &p, const QString &name)
{
    // Ties a name to a member pointer so that a row can ask for a field by text. A further OptText
    // field needs an entry here before a row can name it.
    static const QHash<QString, OptText SendOrderPojo::*> texts {{"orderId", &SendOrderPojo::orderId},
        {"orderStatus", &SendOrderPojo::orderStatus}, {"tableId", &SendOrderPojo::tableId},
        {"tableName", &SendOrderPojo::tableName}, {"sitting", &SendOrderPojo::sitting},
        {"brandId", &SendOrderPojo::brandId}, {"isSplit", &SendOrderPojo::isSplit},
        {"totalSplit", &SendOrderPojo::totalSplit}, {"grandTotal", &SendOrderPojo::grandTotal},
        {"driverId", &SendOrderPojo::driverId}, {"payMode", &SendOrderPojo::payMode},
        {"payModeTxt", &SendOrderPojo::payModeTxt}, {"cash", &SendOrderPojo::cash},
        {"custName", &SendOrderPojo::custName}, {"discount", &SendOrderPojo::discount},
        {"endTime", &SendOrderPojo::endTime}, {"orderTimestamp", &SendOrderPojo::orderTimestamp},
        {"restaurantId", &SendOrderPojo::restaurantId}, {"customerMembershipId", &SendOrderPojo::customerMembershipId},
        {"reeloRedemption", &SendOrderPojo::reeloRedemption}, {"orderType", &SendOrderPojo::orderType},
        {"custTaxId", &SendOrderPojo::custTaxId}, {"userName", &SendOrderPojo::userName}};
    // An unset list and an empty one stay apart: no value gives "<unset>", an empty list "0". The
    // "table order" row needs this, with lines=1 in the full record and lines=<unset> in the
    // header.
    const auto size = [](const auto &list) { return list ? QString::number(list->size()) : QStringLiteral("<unset>"); };
    if (name == QLatin1String("splitRows"))
        return size(p.splitData);
    if (name == QLatin1String("taxRows"))
        return size(p.taxes);
    if (name == QLatin1String("customRows"))
        return size(p.customerCustomFields);
    if (name == QLatin1String("lines"))
        return size(p.order);
    // For a missing key value() would return a null member pointer, and applying that to p is
    // undefined behaviour. A mistyped name in a row fails its comparison with a readable text
    // instead.
    if (!texts.contains(name))
        return QStringLiteral("<no such field>");
    // An empty text stays empty, so "payMode=" and "payMode=<unset>" are two different
    // expectations.
    return (p.*texts.value(name)).value_or(QStringLiteral("<unset>"));
}

// Uses only the names in expected and ignores the values there. The result keeps the same order
// and form, so one QCOMPARE of the two lists points at the first field that differs. Without a
// record each entry ends in "<no record>", which fails the comparison.
QStringList fieldsOf(const std::optional<SendOrderPojo> &p, const QStringList &expected)
{
    QStringList out;
    for (const QString &e : expected) {
        const QString name = e.section(QLatin1Char('='), 0, 0);
        out << name + QLatin1Char('=') + (p ? fieldOf(*p, name) : QStringLiteral("<no record>"));
    }
    return out;
}

// One order per "orderStatus/sendStatus", in id order from 1.
QStringList openWithStates(const QStringList &states)
{
    QStringList ids;
    for (const QString &s : states) {
        ids << open();
        // The states are written straight into the columns, without the calls that finish or send
        // an order: "3/queue" becomes order_status=3 and send_status=queue.
        setColumns(ids.last(), {"order_status=" + s.section('/', 0, 0), "send_status=" + s.section('/', 1)});
    }
    return ids;
}

// Two of a dish at 50 with 5% VAT in the price and 10 off, and a cancelled one at 20.
void storeRoundTripLines(const QString &orderId)
{
    // The tax is contained in the price: 2 x 50 = 100, 100 / 1.05 = 95.24 without tax, which
    // leaves 4.76. storeRoundTripOrder pays with the same 95.24 and 4.76, so the two have to
    // change together.
    TaxData vat;
    vat.id = QStringLiteral("3");
    vat.text = QStringLiteral("VAT");
    vat.value = QStringLiteral("5");
    vat.taxAmount = QStringLiteral("1");
    vat.taxValue = QStringLiteral("4.76");
    // Prices are for one piece while qty is 2: 50 / 1.05 = 47.62 without tax. tot_disc equals the
    // bill discount of 10 that storeRoundTripOrder sets.
    const DishOrderPojo tea {.dishid = QStringLiteral("1"),
        .dishname = QStringLiteral("Masala tea"),
        .qty = QStringLiteral("2"),
        .priceperdish = QStringLiteral("50"),
        .price = QStringLiteral("50"),
        .status = QStringLiteral("0"),
        .prefid = QStringLiteral("0"),
        .prenm = QStringLiteral(""),
        .price_without_tax = QStringLiteral("47.62"),
        .priceper_without_tax = QStringLiteral("47.62"),
        .tot_disc = QStringLiteral("10"),
        .taxlist = QList<TaxData> {vat}};
    QVERIFY(DBOfflineOrderDetail::addOrderDetail(tea, orderId) > 0);
    const QString cancelled = addLine(orderId, QStringLiteral("3"));
    QVERIFY(!cancelled.isEmpty());
}

} // namespace

// Each test starts from the state that init builds, so order ids begin at 1 and rows can name them
// outright. QObject has to stay the first base class, as moc requires.
class TestOutgoingTableOrder : public QObject, private BackOfficeFixture
{
    Q_OBJECT
private:
    // Runs the upload's steps until the chain ends.
    void upload()
    {
        UploadOrderService svc(nullptr);
        // The spy must exist before getData runs, since the chain may end before that call
        // returns. For the same reason count() is looked at first: wait() only reacts to a signal
        // that comes after it is called, and would otherwise sit out its full 10 seconds.
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData();
        QVERIFY(ended.count() > 0 || ended.wait(10000));
    }

    // The order of kRoundTripOrder: opened at table 12 with a cashier, given its lines and a bill
    // discount, then paid in cash at 10:00.
    QString storeRoundTripOrder()
    {
        // The table and the pay type are stored so that their names can be found; for a table that
        // is not stored the record's tableName is empty, as the "unknown table" row shows.
        storeTable("12", "Window 12");
        storePayType("1", "Cash");
        OfflineOrder o = tableOrder();
        o.no_of_people = QStringLiteral("4");
        o.cashier_id = QStringLiteral("8");
        o.cashier_name = QStringLiteral("Ravi");
        const QString id = open(o);
        storeRoundTripLines(id);
        const QString discount = QStringLiteral(R"({"discount_amount":"10.00","discount_per":"0"})");
        // Both this call and finishorder must return 1. Otherwise the empty id makes the caller's
        // comparison with "1" fail.
        if (Store::updateDiscount(id, discount, "", "", "10.00", "") != 1)
            return QString();
        // Carries only what the payment adds; table, people and cashier were given to open()
        // above. The amounts belong together: 95.24 plus 4.76 tax is 100, less the discount of 10
        // leaves 90 due, and 100 in cash gives 10 back.
        OfflineOrder paid;
        paid.cash = QStringLiteral("100.00");
        paid.return_cash = QStringLiteral("10.00");
        paid.cust_name = QStringLiteral("Mira");
        paid.cust_phone = QStringLiteral("5550101");
        paid.grand_total = QStringLiteral("90.00");
        paid.pay_mode = QStringLiteral("1");
        paid.total_amt = QStringLiteral("95.24");
        paid.tax = QStringLiteral(R"([{"tax_name":"VAT","tax_per":"5","tax_value":"4.76"}])");
        paid.is_split = QStringLiteral("no");
        paid.order_comment = QStringLiteral("window seat");
        return Store::finishorder(paid, id) == 1 ? id : QString();
    }

private slots:
    void init()
    {
        QVERIFY(start({"backoffice/request_timeout_ms=2000"}));
        // This id comes back as restaurantId=15 in recordFields. The brand 7 saved below does not:
        // rows with an empty brand_id expect "<unset>", so the record does not fall back on it.
        KeyConst::saveString("rest_id", "15");
        KeyConst::saveString("rest_uniq_id", "u15");
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("type", "3");
        PrintFormat::setDecimalSource([] { return QStringLiteral("2"); });
        SendOrderPojo::setPlatformTag([] { return QStringLiteral("tavikorn"); });
    }
    void cleanup()
    {
        // The tag source is set on the class, not on an object, so it would outlast this test if
        // it were not emptied.
        SendOrderPojo::setPlatformTag({});
        reset();
    }

    void selection_data()
    {
        QTest::addColumn<QStringList>("states"); // order status / send status of orders 1, 2, ...
        QTest::addColumn<QString>("asked"); // null: the next one to send
        QTest::addColumn<bool>("chkStatus");
        QTest::addColumn<QString>("chosen"); // "<none>" when no record
        QTest::newRow("only running orders unsent") << QStringList {"1/no", "1/no"} << QString() << true << "<none>";
        // Order 1 still runs, 2 is queued, 3 is sent, 4 is cancelled and 5 finished, both unsent.
        // So 4 and 5 qualify, and the lower id wins.
        QTest::newRow("next: lowest finished or cancelled in no")
            << QStringList {"1/no", "3/queue", "3/yes", "4/no", "3/no"} << QString() << true << "4";
        // Asked for by id, an order is found though queued or already sent, unlike in the search
        // for the next one.
        QTest::newRow("queue row by id") << QStringList {"3/queue"} << "1" << true << "1";
        QTest::newRow("sent row by id") << QStringList {"4/yes"} << "1" << true << "1";
        QTest::newRow("running order by id") << QStringList {"1/no"} << "1" << true << "<none>";
        // chkStatus is what holds a running order back: the same 1/no order is refused with true
        // and given with false. recordFields passes false for this reason, as its orders are still
        // open.
        QTest::newRow("running order by id, unchecked") << QStringList {"1/no"} << "1" << false << "1";
        // Order 1 is finished and unsent, so a search without an id would choose it; an unknown id
        // must not fall back on that search.
        QTest::newRow("unknown id") << QStringList {"3/no"} << "9" << false << "<none>";
    }
    void selection()
    {
        QFETCH(QStringList, states);
        QFETCH(QString, asked);
        QFETCH(bool, chkStatus);
        QFETCH(QString, chosen);
        const QStringList ids = openWithStates(states);
        QCOMPARE(ids.size(), states.size());
        const std::optional<SendOrderPojo> p = Store::getSendData(asked, chkStatus);
        QCOMPARE(p ? p->orderId.value_or("<unset>") : QStringLiteral("<none>"), chosen);
        if (p) {
            // ids and states run in parallel, so the position of the chosen id leads back to the
            // status it was given.
            const int at = int(ids.indexOf(chosen));
            QCOMPARE(p->orderStatus, OptText(states[at].section('/', 0, 0)));
        }
    }

    // What each stored value gives in the full record and in the header of the detail view.
    void recordFields_data()
    {
        QTest::addColumn<QStringList>("stored"); // columns of an open order with one line, table 12
        QTest::addColumn<QStringList>("sent"); // getSendData fields
        QTest::addColumn<QStringList>("header"); // getOrderById fields
        QTest::newRow("table order") << QStringList {}
                                     << QStringList {"tableId=12", "tableName=Window 12", "sitting=<unset>", "lines=1"}
                                     << QStringList {"tableId=12", "tableName=<unset>", "lines=<unset>"};
        // extra2 is the column behind sitting. For table 0 the full record's table name is set but
        // empty, while the header has none.
        QTest::newRow("other sitting") << QStringList {"table_id=0", "extra2=153-1"}
                                       << QStringList {"tableId=0", "tableName=", "sitting=153-1"}
                                       << QStringList {"tableId=0", "tableName=<unset>", "sitting=153-1"};
        QTest::newRow("unknown table") << QStringList {"table_id=77"} << QStringList {"tableName="}
                                       << QStringList {"tableName=<unset>"};
        QTest::newRow("brand") << QStringList {"brand_id=9"} << QStringList {"brandId=9"}
                               << QStringList {"brandId=<unset>"};
        QTest::newRow("brand empty") << QStringList {"brand_id="} << QStringList {"brandId=<unset>"}
                                     << QStringList {"brandId=<unset>"};
        // The word null stored as text counts as no brand, just like an empty column.
        QTest::newRow("brand text null") << QStringList {"brand_id=null"} << QStringList {"brandId=<unset>"}
                                         << QStringList {"brandId=<unset>"};
        // is_split decides, not the leftovers: one split row is stored, yet both counts are 0.
        // With yes, in the next row, two stored rows give 2 and 2.
        QTest::newRow("not split, split rows left")
            << QStringList {"is_split=no", R"(splitdata=[{"split_amount":"5"}])"}
            << QStringList {"isSplit=no", "totalSplit=0", "splitRows=0"}
            << QStringList {"isSplit=no", "totalSplit=0", "splitRows=0"};
        QTest::newRow("split in two") << QStringList {"is_split=yes",
            R"(splitdata=[{"split_amount":"5"},{"split_amount":"4"}])"}
                                      << QStringList {"totalSplit=2", "splitRows=2"}
                                      << QStringList {"totalSplit=2", "splitRows=2"};
        QTest::newRow("no grand total") << QStringList {"grand_total=NULL"} << QStringList {"grandTotal=0"}
                                        << QStringList {"grandTotal="};
        QTest::newRow("cashier") << QStringList {"cashier_id=8"} << QStringList {"driverId=8"}
                                 << QStringList {"driverId=<unset>"};
        QTest::newRow("no cashier") << QStringList {} << QStringList {"driverId=<unset>"}
                                    << QStringList {"driverId=<unset>"};
        // No pay type is stored for -2, so the text is empty. In the next row 2 becomes Card
        // through the pay type that recordFields stores.
        QTest::newRow("part paid") << QStringList {"pay_mode=-2"} << QStringList {"payMode=-2", "payModeTxt="}
                                   << QStringList {"payMode=-2", "payModeTxt="};
        QTest::newRow("paid by card") << QStringList {"pay_mode=2"} << QStringList {"payModeTxt=Card"}
                                      << QStringList {"payModeTxt=Card"};
        // The full record gives payMode, cash, custName and discount as empty texts where the
        // header leaves them unset; payModeTxt is empty in both.
        QTest::newRow("nothing paid") << QStringList {}
                                      << QStringList {"payMode=", "payModeTxt=", "cash=", "custName=", "discount=",
                                             "custTaxId=<unset>", "userName=<unset>", "orderType=dinein"}
                                      << QStringList {"payMode=<unset>", "payModeTxt=", "cash=<unset>",
                                             "custName=<unset>", "discount=<unset>", "orderType=<unset>"};
        // 1797240600000 ms is 2026-12-14 09:30:00 UTC, a day before the end_time stored here, so
        // orderTimestamp does not come from that column.
        QTest::newRow("columns of the full record only")
            << QStringList {"end_time=2026-12-15 11:00:00", "cardmembershipid=M9", R"(reelo_data={"reward_id":"R1"})"}
            << QStringList {"endTime=2026-12-15 11:00:00", "orderTimestamp=1797240600000", "restaurantId=15",
                   "customerMembershipId=M9", R"(reeloRedemption={"reward_id":"R1"})"}
            << QStringList {"endTime=<unset>", "orderTimestamp=<unset>", "restaurantId=<unset>",
                   "customerMembershipId=<unset>", "reeloRedemption=<unset>"};
        // A missing tax value gives an empty list, neither an unset one nor the failure that an
        // unreadable text causes in unreadableStoredList.
        QTest::newRow("cancelled without taxes")
            << QStringList {"order_status=4", "tax=NULL"} << QStringList {"taxRows=0", "customRows=0"}
            << QStringList {"taxRows=0", "customRows=0"};
        QTest::newRow("taxes and custom fields")
            << QStringList {R"(tax=[{"tax_name":"VAT","tax_per":"5","tax_value":"1"}])",
                   R"(cust_custom=[{"id":4,"field_name":"Floor","value":"2"}])"}
            << QStringList {"taxRows=1", "customRows=1"} << QStringList {"taxRows=1", "customRows=1"};
    }
    void recordFields()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, header);
        storeTable("12", "Window 12");
        storePayType("2", "Card");
        const QString id = open();
        QVERIFY(!addLine(id).isEmpty());
        setColumns(id, stored);
        QCOMPARE(fieldsOf(Store::getSendData(id, false), sent), sent);
        QCOMPARE(fieldsOf(Store::getOrderById(id), header), header);
    }

    // The record's lines carry their dish's category, which the kitchen printers of a category
    // and a reprint route by; a dish gone from the catalog has none.
    void recordLinesCarryTheirCategory_data()
    {
        QTest::addColumn<bool>("inCatalog");
        QTest::newRow("in the catalog") << true;
        QTest::newRow("gone from the catalog") << false;
    }
    void recordLinesCarryTheirCategory()
    {
        QFETCH(bool, inCatalog);
        if (inCatalog) {
            CuisinePojo c;
            c.cuisineId = u"6"_qs;
            c.cuisineName = u"Beverages"_qs;
            DBCuisine::addCuisine(c);
            QString error;
            // The two spellings are distinct keys: cusineid goes into the catalog, cuisineid comes
            // out in the record's line. The 6 links the dish to the cuisine stored above.
            QVERIFY2(DBDishes::addDishes(Json::array({Json {{"dishid", 1}, {"cusineid", "6"}, {"dishname", "Tea"},
                                                         {"sold_by", "each"}, {"price", "20"}}}),
                         &error),
                qPrintable(error));
        }
        const QString id = open();
        QVERIFY(!addLine(id).isEmpty());
        const std::optional<SendOrderPojo> p = Store::getSendData(id, false);
        QVERIFY(p && p->order && p->order->size() == 1);
        const Json line = p->toJson()["order"][0];
        // "<absent>" is the default for a missing key, so a dish gone from the catalog must have
        // no category at all, not an empty one.
        QCOMPARE(JsonText::get(line, "cuisineid", u"<absent>"_qs), inCatalog ? u"6"_qs : u"<absent>"_qs);
        QCOMPARE(JsonText::get(line, "cuisinenm", u"<absent>"_qs), inCatalog ? u"Beverages"_qs : u"<absent>"_qs);
    }

    void noHeaderForAnUnknownOrder() { QVERIFY(!Store::getOrderById("404")); }

    // A stored list that cannot be read gives no record rather than one without it.
    void unreadableStoredList_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("taxes") << QStringList {"tax={not json"};
        // [1] is well-formed JSON, but its entry is not an object like the one in "taxes and
        // custom fields"; being parsable is not enough.
        QTest::newRow("custom fields") << QStringList {"cust_custom=[1]"};
        // is_split=yes is needed here, since the rows of a bill that is not split are left out of
        // the record.
        QTest::newRow("split rows of a split bill") << QStringList {"is_split=yes", "splitdata=split"};
    }
    void unreadableStoredList()
    {
        QFETCH(QStringList, stored);
        const QString id = open();
        setColumns(id, stored);
        QString sendError, headerError;
        QVERIFY(!Store::getSendData(id, false, &sendError));
        QVERIFY(!Store::getOrderById(id, &headerError));
        QVERIFY(!sendError.isEmpty());
        QVERIFY(!headerError.isEmpty());
    }

    void roundTripPostsTheRecordOnce()
    {
        const QString id = storeRoundTripOrder();
        QCOMPARE(id, QString("1"));
        const std::optional<Json> expected = JsonText::parse(QString::fromUtf8(kRoundTripOrder));
        QVERIFY(expected);
        // Read before the upload, while the order is still unsent; afterwards this search would
        // pass it over.
        const std::optional<SendOrderPojo> p = Store::getSendData();
        QVERIFY(p);
        QCOMPARE(p->tableName, OptText("Window 12"));
        // Both sides are dumped from Json values, so spacing in kRoundTripOrder does not matter,
        // while its keys and values do.
        QCOMPARE(JsonText::dump(p->toJson()), JsonText::dump(*expected));

        bo->setReply("dinein_offline_order_add", FakeBackOffice::Reply::json({{"status", 200}}));
        upload();
        const auto posted = bo->requests("dinein_offline_order_add");
        QCOMPARE(int(posted.size()), 1);
        QVERIFY(posted.front().json);
        QCOMPARE(JsonText::dump(*posted.front().json), JsonText::dump(*expected));
        QCOMPARE(column(id, "send_status"), QString("yes"));

        // With send_status at yes the second run finds nothing to send, so the count stays at 1.
        upload();
        QCOMPARE(bo->count("dinein_offline_order_add"), 1);
    }

    void unreadableOrderSetAsideAndNextSent()
    {
        const QStringList ids = openWithStates({"3/no", "4/no"});
        // The lower id is taken first, so the unreadable order stands before the good one. It has
        // to move from "no" to "error", or the search would pick it again and order 2 would not be
        // reached.
        setColumns(ids[0], {"tax={not json"});
        bo->setReply("dinein_offline_order_add", FakeBackOffice::Reply::json({{"status", 200}}));
        upload();
        QCOMPARE(column(ids[0], "send_status"), QString("error"));
        QCOMPARE(column(ids[1], "send_status"), QString("yes"));
        const auto posted = bo->requests("dinein_offline_order_add");
        QCOMPARE(int(posted.size()), 1);
        QCOMPARE(JsonText::get(*posted.front().json, "orderid"), ids[1]);
    }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included after the class, or its
// meta-object code is missing at link time.
TAVIKORN_TEST_MAIN(TestOutgoingTableOrder)
#include "tst_outgoingtableorder.moc"
