#include "TestMain.h"
#include "orders/OrderListPojo.h"
#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"

// A text column of the current data row, read where it is compared.
#define DATA_TEXT(name) (*static_cast<QString *>(QTest::qData(#name, ::qMetaTypeId<QString>())))

namespace {

Json obj(const QString &text)
{
    return *JsonText::parse(text);
}

QString show(const OptText &t)
{
    return t.value_or(QStringLiteral("<absent>"));
}

} // namespace

class TestServerOrder : public QObject
{
    Q_OBJECT
private slots:
    void orderFields_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("amount over total_amt") << R"({"amount":"90","total_amt":"80"})"
                                               << "amount"
                                               << "90";
        QTest::newRow("total_amt alone") << R"({"total_amt":"80"})"
                                         << "amount"
                                         << "80";
        QTest::newRow("no sub-total") << R"({})"
                                      << "amount"
                                      << "<absent>";
        QTest::newRow("is_split missing") << R"({})"
                                          << "is_split"
                                          << "no";
        QTest::newRow("is_split null") << R"({"is_split":null})"
                                       << "is_split"
                                       << "<absent>";
        QTest::newRow("table_id missing") << R"({})"
                                          << "table_id"
                                          << "null";
        QTest::newRow("table_id number") << R"({"table_id":12})"
                                         << "table_id"
                                         << "12";
        QTest::newRow("service_charge missing") << R"({})"
                                                << "service_charge"
                                                << "null";
        QTest::newRow("total_split missing") << R"({})"
                                             << "total_split"
                                             << "null";
        QTest::newRow("no_of_people missing") << R"({})"
                                              << "no_of_people"
                                              << "null";
        QTest::newRow("cust_points missing") << R"({})"
                                             << "cust_points"
                                             << "null";
        QTest::newRow("platform_type missing") << R"({})"
                                               << "platform_type"
                                               << "";
        QTest::newRow("driver_id missing") << R"({})"
                                           << "driver_id"
                                           << "<absent>";
        QTest::newRow("driver_id number") << R"({"driver_id":4})"
                                          << "driver_id"
                                          << "4";
        QTest::newRow("comment fallback") << R"({"comment":"no onion"})"
                                          << "order_comment"
                                          << "no onion";
        QTest::newRow("order_id number") << R"({"order_id":901})"
                                         << "order_id"
                                         << "901";
    }
    void orderFields()
    {
        QFETCH(QString, json);
        QFETCH(QString, field);
        const auto o = Order_DetailPojo::fromJson(obj(json));
        QVERIFY(o);
        const QHash<QString, OptText> fields {{"amount", o->amount}, {"is_split", o->is_split},
            {"table_id", o->table_id}, {"service_charge", o->service_charge}, {"total_split", o->total_split},
            {"no_of_people", o->no_of_people}, {"cust_points", o->cust_points}, {"platform_type", o->platform_type},
            {"driver_id", o->driver_id}, {"order_comment", o->order_comment}, {"order_id", o->order_id}};
        QVERIFY(fields.contains(field));
        QCOMPARE(show(fields.value(field)), DATA_TEXT(value));
    }

    void listsOfAnOrder()
    {
        const auto o = Order_DetailPojo::fromJson(obj(R"({"split_data":null})"));
        QVERIFY(!o->order_details);
        QVERIFY(o->split_data && o->split_data->isEmpty());
        QVERIFY(o->taxes_data && o->taxes_data->isEmpty());
        const Json j = o->toJson();
        QVERIFY(!j.contains("order_details"));
        QCOMPARE(JsonText::dump(j.at("split_data")), QStringLiteral("[]"));
        QVERIFY(!j.contains("cust_birth_date") && !j.contains("platform_type") && !j.contains("bill_amt_discount"));
    }

    void wrongKindsFailTheWholeOrder_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("grand_total number") << R"({"grand_total":12.5})";
        QTest::newRow("line price number") << R"({"order_details":[{"price":12}]})";
        QTest::newRow("lines not a list") << R"({"order_details":{"price":"12"}})";
        QTest::newRow("split row not an object") << R"({"split_data":["x"]})";
        QTest::newRow("field id text") << R"({"customer_custom_fields":[{"id":"3"}]})";
    }
    void wrongKindsFailTheWholeOrder()
    {
        QFETCH(QString, json);
        QString error;
        QVERIFY(!Order_DetailPojo::fromJson(obj(json), &error));
        QVERIFY(!error.isEmpty());
    }

    void serverLine()
    {
        const auto d = OrderDetailPojo::fromJson(obj(R"({"dishid":12,"orderdetailid":55,"unit_id":0,"price":"40"})"));
        QVERIFY(d);
        QVERIFY(!d->preflag);
        QVERIFY(!d->combo_flag);
        QCOMPARE(*d->discount_amount, QString());
        QCOMPARE(*d->dishid, QStringLiteral("12"));
        QCOMPARE(*d->cusineid, QStringLiteral("null"));
        QVERIFY(!d->cusinenm);
        QCOMPARE(JsonText::dump(d->toMap(QStringLiteral("3"))),
            QStringLiteral(R"({"order_id":"3","dish_id":"12","cuisine_id":"null","dnm":null,"qty":null,)"
                           R"("status":"0","prenm":null,"dishcmt":null,"unit_nm":null,"weight":null,)"
                           R"("detail_id":"55"})"));
        OrderDetailPojo fresh;
        QVERIFY(!fresh.toMap(QStringLiteral("3")).contains("detail_id"));
    }

    void storedLine_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("dishname");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("preflag");
        QTest::newRow("typed name") << R"({"dishname":"Tea","dish_name":"Masala"})"
                                    << "Tea (Masala)"
                                    << "<absent>"
                                    << "false";
        QTest::newRow("empty typed name") << R"({"dishname":"Tea","dish_name":""})"
                                          << "Tea"
                                          << "<absent>"
                                          << "false";
        QTest::newRow("category") << R"({"dishname":"Tea","cuisinenm":"Drinks"})"
                                  << "Tea"
                                  << "Drinks"
                                  << "false";
        QTest::newRow("modifiers")
            << R"({"dishname":"Tea","preferencesid":"5","prenm":"1 X Milk","preferences_data":[{"amount":"10","amount_wt":"9","id":"5","name":"Milk"}]})"
            << "Tea"
            << "<absent>"
            << "true";
    }
    void storedLine()
    {
        QFETCH(QString, json);
        const auto d = OrderDetailPojo::fromLocalJson(obj(json));
        QVERIFY(d);
        QCOMPARE(show(d->dishname), DATA_TEXT(dishname));
        QCOMPARE(show(d->cusinenm), DATA_TEXT(category));
        QCOMPARE(show(d->preflag), DATA_TEXT(preflag));
        if (d->preflag == QStringLiteral("true")) {
            QCOMPARE(*d->pref, QStringLiteral("1 X Milk"));
            QCOMPARE(*d->preferences_json->at(0).quantity, QStringLiteral("1"));
        }
    }

    void storedLineFromAnOrderRecordLine()
    {
        Order line {.dishid = QStringLiteral("12"), .dishnm = QStringLiteral("Tea"), .price = QStringLiteral("40")};
        line.cuisinenm = QStringLiteral("Drinks");
        line.combo = QStringLiteral("Bun,Tea");
        const auto d = OrderDetailPojo::fromLocalJson(line.toJson());
        QVERIFY(d);
        QCOMPARE(show(d->cusinenm), QStringLiteral("Drinks"));
        QCOMPARE(show(d->combo_flag), QStringLiteral("false")); // combo text is not part of the line JSON
    }

    void orderListRow()
    {
        const auto row = OrderListPojo::fromJson(obj(R"({"order_id":5,"display_token":7,"total_amt":"10"})"));
        QVERIFY(row);
        QCOMPARE(*row->order_id, QStringLiteral("5"));
        QCOMPARE(*row->display_token, QStringLiteral("7"));
        QCOMPARE(*row->user_id, QStringLiteral("null"));
        QCOMPARE(*row->order_type, QString());
        QVERIFY(!row->foc_order_status);
        const Json j = row->toJson();
        QVERIFY(!j.contains("display_token") && !j.contains("foc_order_status"));
        QCOMPARE(j.size(), size_t(23));
        QVERIFY(!OrderListPojo::fromJson(obj(R"({"cash":10})")));
    }

    void cloudTableReply()
    {
        const auto o = Order_DetailPojo::fromOrderJson(
            obj(R"({"order_detail":[{"dishid":"1"}],"discount":"5","service_charge":3,"order_no":"N1"})"));
        QVERIFY(o);
        QCOMPARE(o->order_details->size(), 1);
        QCOMPARE(*o->service_charge, QStringLiteral("3"));
        QVERIFY(!o->order_no);
        QVERIFY(!o->bill_amt_discount);
    }

    void recordFromServerOrder_data()
    {
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("names");
        QTest::newRow("none") << ""
                              << ""
                              << "";
        QTest::newRow("two") << R"(,"pre":[{"preid":5,"prenm":"Milk"},{"preid":"9","prenm":"Sugar"}])"
                             << "5,9"
                             << "Milk,Sugar";
    }
    void recordFromServerOrder()
    {
        QFETCH(QString, pre);
        const auto server = Order_DetailPojo::fromJson(obj(
            QStringLiteral(R"({"order_details":[{"dishid":"12","dishname":"Tea","comment":"hot","display_name":"pc",)"
                           R"("cusinenm":"Drinks","orderdetailid":"55","status":"2"%1}],"total_amt":"80",)"
                           R"("change_cash":"20","taxes_data":[{"tax_name":"VAT","tax_per":"5","tax_value":"4"}],)"
                           R"("table_name":"T4","order_id":901})")
                .arg(pre)));
        QVERIFY(server);
        SendOrderPojo p;
        p.fromOrderJson(*server);
        QCOMPARE(p.order->size(), 1);
        const Order &line = p.order->at(0);
        QCOMPARE(*line.preferencesid, DATA_TEXT(ids));
        QCOMPARE(*line.prenm, DATA_TEXT(names));
        QCOMPARE(*line.dishComment, QStringLiteral("hot"));
        QCOMPARE(*line.unitSortName, QStringLiteral("pc"));
        QCOMPARE(*line.cuisinenm, QStringLiteral("Drinks"));
        QVERIFY(!line.orderDetailId && !line.status);
        QCOMPARE(*p.totalAmt, QStringLiteral("80"));
        QCOMPARE(*p.returnCash, QStringLiteral("20"));
        QCOMPARE(*p.tableName, QStringLiteral("T4"));
        QCOMPARE(*p.orderId, QStringLiteral("901"));
        QVERIFY(!p.restaurantId && !p.restUniqueId && !p.userId && !p.userName && !p.brandId);
        QVERIFY(!p.customerCustomFields);

        // The record keeps its own copy of the server order's lists.
        Order_DetailPojo changed = *server;
        changed.taxes_data->append(Tax {.taxName = QStringLiteral("GST")});
        QCOMPARE(p.taxes->size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestServerOrder)
#include "tst_serverorder.moc"
