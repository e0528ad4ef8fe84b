// The messages of the local order server: how a received text is taken, what the requests read as
// and what the replies look like on the wire.
#include "LanFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"
#include "lan/LanRequests.h"

#include <functional>

using LanProtocol::Kind;
using LanReplyWriter = std::function<QString()>;

// The tests follow a message through its stages: the raw text is classified, the JSON object is
// read into a typed request, and a reply is written from that request. Most texts come from
// LanFixtures, so the wire format is stated there once, and a change to a field name shows up here
// as a failed comparison.
class TestLanProtocol : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // The value call throws when the text is not JSON, so a broken fixture stops the test at once.
    static Json object(const char *text) { return JsonText::parse(QString::fromUtf8(text)).value(); }

    // Reads a fixture that has to be valid. QVERIFY cannot be used here, as it returns without a
    // value and this function returns the request, so a fixture that does not read ends the
    // program with the reader's own error text.
    template <typename R> static R request(const char *text)
    {
        QString error;
        const std::optional<R> r = R::read(object(text), &error);
        if (!r)
            qFatal("fixture request does not read: %s", qPrintable(error));
        return *r;
    }

    static void setting(QLatin1StringView key, bool on) { KeyConst::saveVal(key, on); }

    // Builds a valid cancelItem request around nested empty lists. A depth of 2 gives
    // {"key":"cancelItem","x":[[]]}, and the object itself adds one more level.
    static QString deep(int depth)
    {
        return QStringLiteral("{\"key\":\"cancelItem\",\"x\":") + QString(depth, u'[') + QString(depth, u']')
            + QLatin1Char('}');
    }

private slots:
    // Made anew for each data row, not just for each test function, as the reply rows save
    // different settings.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void classification_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tableId");
        const QString join = LanProtocol::joinPrefix;
        QTest::newRow("3 characters") << "k_g" << Kind::Dropped << ""
                                      << "";
        // Plain requests are matched as a whole, so a known word with one more character is not
        // taken for that word.
        QTest::newRow("5 characters") << "exit1" << Kind::Dropped << ""
                                      << "";
        QTest::newRow("join") << join + ":Bar 1" << Kind::Join << ""
                              << "";
        QTest::newRow("plain request") << "getActiveTable" << Kind::PlainRequest << "getActiveTable"
                                       << "";
        QTest::newRow("kitchen request") << "k_updateServerAll" << Kind::PlainRequest << "k_updateServerAll"
                                         << "";
        QTest::newRow("plain name and more") << "getActiveTable2" << Kind::Dropped << ""
                                             << "";
        // The one plain request here that carries a value: what follows the name is the table id,
        // so the text splits into getMergeTbl and 12. The similar getActiveTable2 above is
        // dropped.
        QTest::newRow("merge list of table 12") << "getMergeTbl12" << Kind::PlainRequest << "getMergeTbl"
                                                << "12";
        // A missing table id does not drop the request. It arrives with an empty tableId, and
        // whoever handles it has to deal with that.
        QTest::newRow("merge list without table") << "getMergeTbl" << Kind::PlainRequest << "getMergeTbl"
                                                  << "";
        QTest::newRow("connection record") << LanFixtures::staffRecord << Kind::ConnectionRecord << "connection"
                                           << "";
        QTest::newRow("connection, not JSON") << "connection lost, key" << Kind::Dropped << ""
                                              << "";
        // Valid JSON that mentions the word, but a list and not an object, so there is no key to
        // go by.
        QTest::newRow("connection in a list") << "[\"connection\"]" << Kind::Dropped << ""
                                              << "";
        // The word stands in another field. Only the value of "key" decides the kind, so this
        // remains an ordinary request.
        QTest::newRow("connection in a request")
            << "{\"key\":\"check_connection\",\"ip\":\"connection\"}" << Kind::JsonRequest << "check_connection"
            << "";
        QTest::newRow("JSON request") << LanFixtures::cancelItem << Kind::JsonRequest << "cancelItem"
                                      << "";
        QTest::newRow("unknown key") << "{\"key\":\"getBill\"}" << Kind::Dropped << ""
                                     << "";
        QTest::newRow("key not a text") << "{\"key\":5,\"msg\":\"x\"}" << Kind::Dropped << ""
                                        << "";
        // The "msg" field has to be text, even though that text often holds JSON itself. A nested
        // object in its place drops the whole message.
        QTest::newRow("msg not a text") << "{\"key\":\"cancelItem\",\"msg\":{\"a\":1}}" << Kind::Dropped << ""
                                        << "";
        QTest::newRow("key, not JSON") << "keyboard 1" << Kind::Dropped << ""
                                       << "";
        // Replies have keys of their own, which are not request names, so a reply sent back to the
        // server is not acted on.
        QTest::newRow("a reply") << LanFixtures::orderUpdated << Kind::Dropped << ""
                                 << "";
        // Nesting is limited, and the limit lies between this row and the next one. The brackets
        // are balanced in both, so depth alone makes the difference.
        QTest::newRow("nested 600 deep") << deep(600) << Kind::Dropped << ""
                                         << "";
        QTest::newRow("nested 500 deep") << deep(500) << Kind::JsonRequest << "cancelItem"
                                         << "";
    }

    void classification()
    {
        QFETCH(QString, text);
        const LanProtocol::Classified c = LanProtocol::classify(text);
        QTEST(c.kind, "kind");
        QTEST(c.name, "name");
        QTEST(c.tableId, "tableId");
        // Only these two kinds are checked for a parsed object. Its key has to agree with the
        // name, since the name is what the reader is chosen by.
        if (c.kind == Kind::JsonRequest || c.kind == Kind::ConnectionRecord)
            QCOMPARE(JsonText::get(c.object, "key"), c.name);
    }

    void joinTextsAndNotices()
    {
        const QString join = LanProtocol::joinText(QStringLiteral("Bar 1"));
        // Six characters for the prefix and six for the colon with "Bar 1".
        QCOMPARE(join.size(), 6 + 6);
        QCOMPARE(LanProtocol::joinedNotice(join), QStringLiteral("Bar 1 Joined"));
        // Every prefix and colon goes, wherever it stands.
        QCOMPARE(LanProtocol::joinedNotice(join + LanProtocol::joinText(QStringLiteral("2"))),
            QStringLiteral("Bar 12 Joined"));
    }

    // The second column says whether the typed reader accepts the object. Every row has to pass
    // the classification first, so these are messages of a known kind whose fields may still be
    // wrong.
    void requestsReadByTheirKinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::newRow("staff record") << LanFixtures::staffRecord << true;
        QTest::newRow("self-ordering record") << LanFixtures::selfOrderingRecord << true;
        // A user id without a user name is refused, while the self-ordering record above reads
        // although it is not a staff record. The staff fields go together.
        QTest::newRow("staff record without name")
            << "{\"key\":\"connection\",\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\",\"device_model\":\"m\",\"device_"
               "id\":\"d\",\"user_id\":\"12\"}"
            << false;
        // The id is given as 7 and not "7". Values are not converted from numbers to text.
        QTest::newRow("device id a number") << "{\"key\":\"connection\",\"rest_id\":\"41\",\"rest_uniq_id\":\"R41\","
                                               "\"device_model\":\"m\",\"device_id\":7}"
                                            << false;
        QTest::newRow("startNewOrder") << LanFixtures::startNewOrder << true;
        QTest::newRow("startNewOrder without table_id") << LanFixtures::startWithoutTable << false;
        QTest::newRow("startNewOrder with a table number") << LanFixtures::startWithTableNumber << false;
        QTest::newRow("startNewOrder with a null name") << LanFixtures::startWithNullName << false;
        // The outer object is fine and the "msg" is a text, so only the second parse, of the text
        // inside it, can find the fault.
        QTest::newRow("startNewOrder, msg not JSON") << "{\"key\":\"startNewOrder\",\"msg\":\"{rest\"}" << false;
        QTest::newRow("getOrderDetail") << LanFixtures::getOrderDetail << true;
        QTest::newRow("getOrderDetail without orderid") << LanFixtures::detailWithoutOrder << false;
        QTest::newRow("updateOrder, empty msg") << "{\"key\":\"updateOrder\",\"oid\":\"88\",\"msg\":\"\"}" << false;
        // The inner text is valid JSON but an object, where the order lines have to come as a
        // list.
        QTest::newRow("updateOrder, msg an object")
            << "{\"key\":\"updateOrder\",\"oid\":\"88\",\"msg\":\"{}\"}" << false;
        QTest::newRow("updateOrder without oid") << "{\"key\":\"updateOrder\",\"msg\":\"[]\"}" << false;
        QTest::newRow("cancelItem without line") << "{\"key\":\"cancelItem\",\"order_id\":\"88\"}" << false;
        QTest::newRow("cancelOrder without table") << "{\"key\":\"cancelOrder\",\"order_id\":\"88\"}" << false;
        // The field has to be present but may be null. The row before leaves it out and is
        // refused.
        QTest::newRow("cancelOrder, null table")
            << "{\"key\":\"cancelOrder\",\"order_id\":\"88\",\"table_id\":null}" << true;
        QTest::newRow("finishOrder without tabel_id") << LanFixtures::finishWithoutTable << false;
        QTest::newRow("finishOrder, cash a number") << LanFixtures::finishCashNumber << false;
        QTest::newRow("changeTable") << LanFixtures::changeTable << true;
        QTest::newRow("addmergeTbl") << LanFixtures::addMergeTables << true;
        // This field has to yield both the main table and its order, as requestValues shows, and a
        // bare 4 cannot do that.
        QTest::newRow("addmergeTbl, main not JSON")
            << "{\"key\":\"addmergeTbl\",\"sel_tbl\":\"5,6\",\"main_tbl\":\"4\"}" << false;
        QTest::newRow("updatePaymentTrans without qr")
            << "{\"key\":\"updatePaymentTrans\",\"order_id\":\"88\",\"trans_id\":\"T\",\"merchant_id\":\"M\"}" << false;
        QTest::newRow("Disconnect without device") << "{\"key\":\"Disconnect\",\"ip\":\"10.0.0.20\"}" << false;
        // An optional field may be missing, but when it is there it has to be of the right type.
        // The rest of this request is complete.
        QTest::newRow("user_ip a number")
            << "{\"key\":\"cancelItem\",\"orderdetail_id\":\"301\",\"user_ip\":10}" << false;
        // The fields of the table order are optional here, because a kitchen line can belong to an
        // order without a table.
        QTest::newRow("k_update_itemStatus")
            << "{\"key\":\"k_update_itemStatus\",\"orderdetailid\":\"9\",\"status\":\"1\"}" << true;
        QTest::newRow("k_items_status without lines") << "{\"key\":\"k_items_status\",\"order_id\":\"3\"}" << false;
        QTest::newRow("k_update_orderStatus") << "{\"key\":\"k_update_orderStatus\",\"order_id\":\"3\"}" << true;
    }

    // Each request goes through the classification first, as the server takes it.
    void requestsReadByTheirKinds()
    {
        QFETCH(QString, text);
        const LanProtocol::Classified c = LanProtocol::classify(text);
        // Makes sure that a row expecting false is refused by its reader and not already by the
        // classification.
        QVERIFY(c.kind == Kind::JsonRequest || c.kind == Kind::ConnectionRecord);
        using namespace LanProtocol;
        // Each reader returns an optional of its own type, so they are wrapped to give a plain
        // bool. A row with a new key needs an entry here as well.
        const std::map<QString, std::function<bool(const Json &)>> readers {
            {"connection", [](const Json &j) { return ConnectionRecord::read(j).has_value(); }},
            {"startNewOrder", [](const Json &j) { return StartNewOrder::read(j).has_value(); }},
            {"getOrderDetail", [](const Json &j) { return GetOrderDetail::read(j).has_value(); }},
            {"updateOrder", [](const Json &j) { return UpdateOrder::read(j).has_value(); }},
            {"cancelItem", [](const Json &j) { return CancelItem::read(j).has_value(); }},
            {"cancelOrder", [](const Json &j) { return CancelOrder::read(j).has_value(); }},
            {"finishOrder", [](const Json &j) { return FinishOrder::read(j).has_value(); }},
            {"changeTable", [](const Json &j) { return ChangeTable::read(j).has_value(); }},
            {"addmergeTbl", [](const Json &j) { return AddMergeTables::read(j).has_value(); }},
            {"updatePaymentTrans", [](const Json &j) { return UpdatePaymentTrans::read(j).has_value(); }},
            {"Disconnect", [](const Json &j) { return Disconnect::read(j).has_value(); }},
            {"k_update_itemStatus", [](const Json &j) { return KitchenItemStatus::read(j).has_value(); }},
            {"k_items_status", [](const Json &j) { return KitchenItemsStatus::read(j).has_value(); }},
            {"k_update_orderStatus", [](const Json &j) { return KitchenOrderStatus::read(j).has_value(); }},
        };
        // Without this check a missing entry would make the lookup below throw, and the report
        // would not name the key.
        QVERIFY2(readers.count(c.name), qPrintable(c.name));
        QTEST(readers.at(c.name)(c.object), "reads");
    }

    void requestValues()
    {
        const auto start = request<LanProtocol::StartNewOrder>(LanFixtures::startNewOrder);
        QCOMPARE(start.table_id, QStringLiteral("4"));
        QCOMPARE(start.usernm, QStringLiteral("Asha"));
        // The customer name was sent empty and the sitting, on the next line, was not sent at all.
        // The two stay distinct after reading.
        QCOMPARE(start.cust_nm, QString(""));
        QCOMPARE(start.sitting, OptText());
        QCOMPARE(start.user_ip, OptText("10.0.0.7"));

        QCOMPARE(request<LanProtocol::GetOrderDetail>(LanFixtures::getOrderDetail).orderid, QStringLiteral("88"));
        // An empty table id is read as "0", so later code sees one form for an order without a
        // table.
        QCOMPARE(request<LanProtocol::CancelOrder>("{\"key\":\"cancelOrder\",\"order_id\":\"88\",\"table_id\":\"\"}")
                     .table_id,
            QStringLiteral("0"));

        const auto split = request<LanProtocol::SplitOrder>(LanFixtures::splitOrder);
        // The taxes remain the JSON text that was sent. They are not parsed on the way in.
        QCOMPARE(split.payment.taxes, OptText("[{\"tax\":\"5\"}]"));
        QCOMPARE(split.order_detail_ids, OptText("301,302"));
        QCOMPARE(split.noppl, QString(""));

        const auto merge = request<LanProtocol::AddMergeTables>(LanFixtures::addMergeTables);
        // Both values come out of the one main_tbl field, whose text is parsed while the request
        // is read.
        QCOMPARE(merge.main_table_id, QStringLiteral("4"));
        QCOMPARE(merge.main_order_id, QStringLiteral("88"));

        const auto record = request<LanProtocol::ConnectionRecord>(LanFixtures::selfOrderingRecord);
        QVERIFY(!record.staff());
        QCOMPARE(record.user_ip, OptText());
    }

    // The lines up to a faulty one are read; that one and those after it are not.
    void updateOrderLines()
    {
        // The request as a whole still reads when a line is faulty. The fault is reported in
        // lineError beside the two lines that were read, so a caller has to look at both.
        const auto u = request<LanProtocol::UpdateOrder>(LanFixtures::fourLines);
        QVERIFY(u.has_table_id);
        QCOMPARE(u.lines.size(), 2);
        QVERIFY(u.lineError.contains(QStringLiteral("oi_time")));

        const LanProtocol::HandheldLine &each = u.lines.at(0);
        QCOMPARE(each.dish_id, QStringLiteral("7"));
        QCOMPARE(each.oi_time, QStringLiteral("1714590000000"));
        QCOMPARE(each.weight, OptText()); // a line sold by the piece reads no unit fields
        QCOMPARE(JsonText::dump(each.taxdata), QStringLiteral("[{\"id\":\"1\"}]"));
        QCOMPARE(each.var_array.size(), 2);
        QCOMPARE(each.var_array.at(0).quantity, QStringLiteral("1"));
        QCOMPARE(each.var_array.at(1).quantity, QStringLiteral("2"));

        const LanProtocol::HandheldLine &weighed = u.lines.at(1);
        QCOMPARE(weighed.weight, OptText("0.5"));
        QCOMPARE(weighed.u_nm, OptText("kg"));
        // A line without tax data reads as null and not as an empty list, and its list of variants
        // is empty.
        QVERIFY(weighed.taxdata.is_null());
        QVERIFY(weighed.var_array.isEmpty());

        // The tax has to be JSON text like the [{"id":"1"}] above. "18%" does not parse, and the
        // error names the field so that the sender's mistake can be found.
        QString error;
        QVERIFY(
            !LanProtocol::HandheldLine::read(object("{\"dish_id\":\"7\",\"oi_time\":\"1\",\"tax\":\"18%\"}"), &error));
        QVERIFY(error.contains(QStringLiteral("tax")));
    }

    // The rows hold functions and not finished texts. Qt Test builds the rows before init runs for
    // them, so a reply written here would not see the environment and the settings of its own row.
    void repliesOnTheWire_data()
    {
        using namespace LanProtocol;
        QTest::addColumn<LanReplyWriter>("write");
        QTest::addColumn<QString>("expected");
        // Saves the settings that the staff reply reports. The rows capture it by value, because
        // this function has returned by the time they run.
        const auto staffSettings = [](bool sitting, bool withoutTax) {
            setting(SettingKey::Sitting, sitting);
            setting(SettingKey::DiscountPriceWithoutTax, withoutTax);
            KeyConst::saveString(SettingKey::CountryCode, QStringLiteral("+91"));
        };
        QTest::newRow("staff accepted") << LanReplyWriter([staffSettings] {
            staffSettings(true, false);
            return connectionAccepted(request<ConnectionRecord>(LanFixtures::staffRecord),
                LastOrder {QStringLiteral("2024-05-01 19:02:11"), QStringLiteral("B-17")});
        }) << LanFixtures::staffAccepted;
        // Both switches are the reverse of the row before, so a reply that mixed them up or fixed
        // one of them would fail in one of the two rows.
        QTest::newRow("staff accepted, no order") << LanReplyWriter([staffSettings] {
            staffSettings(false, true);
            return connectionAccepted(request<ConnectionRecord>(LanFixtures::staffRecord), std::nullopt);
        }) << LanFixtures::staffAcceptedNoOrder;
        // A self-ordering device is told about sorting instead, so this row saves the two sorting
        // settings, again with opposite values to tell them apart.
        QTest::newRow("self-ordering accepted") << LanReplyWriter([] {
            setting(SettingKey::CategoriesAlphabetical, true);
            setting(SettingKey::ItemsAlphabetical, false);
            return connectionAccepted(request<ConnectionRecord>(LanFixtures::selfOrderingRecord), std::nullopt);
        }) << LanFixtures::selfOrderingAccepted;
        QTest::newRow("refused") << LanReplyWriter([] {
            return connectionRefused(request<ConnectionRecord>(LanFixtures::staffRecord));
        }) << LanFixtures::refused;
        QTest::newRow("checkConnection") << LanReplyWriter(checkConnectionReply) << LanFixtures::checkConnection;
        QTest::newRow("check_connection") << LanReplyWriter([] {
            return checkConnectionResult(request<CheckConnection>(LanFixtures::checkConnectionRequest));
        }) << LanFixtures::checkConnectionResult;
        QTest::newRow("other sittings off") << LanReplyWriter([] {
            setting(SettingKey::Sitting, false);
            // The list of orders is passed as a function so that it is fetched only when needed.
            // With sittings off it must not be called, and calling it ends the program. The return
            // type is spelled out because the body returns nothing to deduce it from.
            return customTableReply([]() -> Json { qFatal("the orders are not asked for"); });
        }) << LanFixtures::customTablesOff;
        QTest::newRow("other sittings on") << LanReplyWriter([] {
            setting(SettingKey::Sitting, true);
            return customTableReply([] { return object("[{\"order_id\":\"5\",\"sitting\":\"S2\"}]"); });
        }) << LanFixtures::customTablesOn;
        QTest::newRow("mergeable tables") << LanReplyWriter([] {
            return listReply(
                QStringLiteral("getMergeTbl"), object("[{\"id\":\"3\",\"name\":\"T3\",\"status\":\"inactive\"}]"));
        }) << LanFixtures::mergeTables;
        QTest::newRow("kitchen orders") << LanReplyWriter([] {
            return listReply(QStringLiteral("k_getOrders"), Json::array());
        }) << LanFixtures::kitchenOrders;
        QTest::newRow("order started") << LanReplyWriter([] {
            // The last value is left unset, so this reply is the one for an order without it.
            return startNewOrderResult(request<StartNewOrder>(LanFixtures::startNewOrder),
                {QStringLiteral("88"), QStringLiteral("T4"), QStringLiteral("2024-05-01 19:30:00"), std::nullopt});
        }) << LanFixtures::started;
        QTest::newRow("table taken") << LanReplyWriter([] {
            return startNewOrderRefused(
                request<StartNewOrder>(LanFixtures::startNewOrder), QStringLiteral("Table is already active"));
        }) << LanFixtures::tableTaken;
        QTest::newRow("order detail") << LanReplyWriter([] {
            StoredTableOrder stored;
            // The discount is set but empty. The fields not assigned here stay at their defaults,
            // and the expected text covers how both are written.
            stored.discount = QString("");
            stored.token = QStringLiteral("9");
            stored.order_no = QStringLiteral("B-18");
            return getOrderDetailResult(
                request<GetOrderDetail>(LanFixtures::getOrderDetail), object("[{\"dish_id\":\"7\"}]"), stored);
        }) << LanFixtures::orderDetail;
        QTest::newRow("order updated") << LanReplyWriter([] {
            return updateOrderResult(request<UpdateOrder>(LanFixtures::updateOrder));
        }) << LanFixtures::orderUpdated;
        QTest::newRow("item cancelled") << LanReplyWriter([] {
            return cancelItemResult(request<CancelItem>(LanFixtures::cancelItem));
        }) << LanFixtures::itemCancelled;
        QTest::newRow("order cancelled") << LanReplyWriter([] {
            return cancelOrderResult(request<CancelOrder>(LanFixtures::cancelOrder));
        }) << LanFixtures::orderCancelled;
        QTest::newRow("discount updated") << LanReplyWriter([] {
            return updateDiscountOfferResult(request<UpdateDiscountOffer>(LanFixtures::updateDiscountOffer));
        }) << LanFixtures::discountUpdated;
        QTest::newRow("order finished") << LanReplyWriter([] {
            return finishOrderResult(request<FinishOrder>(LanFixtures::finishOrder));
        }) << LanFixtures::orderFinished;
        QTest::newRow("table changed") << LanReplyWriter([] {
            return changeTableResult(
                request<ChangeTable>(LanFixtures::changeTable), QStringLiteral("Change Table updated successfully..."));
        }) << LanFixtures::tableChanged;
        QTest::newRow("order split") << LanReplyWriter([] {
            return splitOrderResult(request<SplitOrder>(LanFixtures::splitOrder), true);
        }) << LanFixtures::orderSplit;
        // The same request as in the row before. Only the outcome passed in differs, so the two
        // expected replies show what depends on it.
        QTest::newRow("order not split") << LanReplyWriter([] {
            return splitOrderResult(request<SplitOrder>(LanFixtures::splitOrder), false);
        }) << LanFixtures::notSplit;
        QTest::newRow("item status") << LanReplyWriter([] {
            return updateItemStatusResult(request<UpdateItemStatus>(LanFixtures::updateItemStatus));
        }) << LanFixtures::itemStatusUpdated;
        QTest::newRow("payment terminal record") << LanReplyWriter([] {
            return updatePaymentTransResult(request<UpdatePaymentTrans>(LanFixtures::updatePaymentTrans));
        }) << LanFixtures::paymentTransUpdated;
        // The display's side of the exchange: the record is filled in and written, where the other
        // rows read one. It uses the same type as the server, which keeps the two ends in step.
        QTest::newRow("kitchen display's record") << LanReplyWriter([] {
            ConnectionRecord r;
            r.device_model = QStringLiteral("KDS-1");
            r.device_id = QStringLiteral("kds-1");
            r.rest_id = QStringLiteral("41");
            r.rest_uniq_id = QStringLiteral("R41");
            r.user_id = QStringLiteral("30");
            r.user_name = QStringLiteral("Ravi");
            r.user_role = QStringLiteral("Kitchen Manager");
            r.user_ip = QStringLiteral("10.0.0.20");
            return r.write();
        }) << LanFixtures::kitchenRecord;
        QTest::newRow("kitchen display leaves")
            << LanReplyWriter([] { return disconnectRequest(QStringLiteral("10.0.0.20"), QStringLiteral("kds-1")); })
            << LanFixtures::leave;
    }

    void repliesOnTheWire()
    {
        QFETCH(LanReplyWriter, write);
        // The writer runs here, inside the test. The whole text is compared, so the order of the
        // fields and the spacing count as well as the values.
        QTEST(write(), "expected");
    }

    void kitchenListsAsTheDisplayReadsThem()
    {
        const auto list = LanProtocol::KitchenList::read(object(LanFixtures::pendingList));
        QVERIFY(list);
        QCOMPARE(list->key, QStringLiteral("k_getPendingOrders_res"));
        QCOMPARE(list->orders.size(), size_t(1));
        // A list without "msg" reads as an empty array and not as a failure, so the display can go
        // through the orders without a null check.
        const auto empty = LanProtocol::KitchenList::read(object("{\"key\":\"k_getOrders_res\"}"));
        QVERIFY(empty && empty->orders.is_array() && empty->orders.empty());
        // Text that breaks off inside the list gives no result at all. This must stay distinct
        // from the empty list above, which would clear the display.
        QVERIFY(!LanProtocol::KitchenList::read(object("{\"key\":\"k_getOrders_res\",\"msg\":\"[{\"}")));
        // A message with another key is refused as well, so the reader can be tried on any object.
        QVERIFY(!LanProtocol::KitchenList::read(object(LanFixtures::orderUpdated)));
    }
};

TAVIKORN_TEST_MAIN(TestLanProtocol)
#include "tst_lanprotocol.moc"
