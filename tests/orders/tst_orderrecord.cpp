/*
 * Checks how an order record is written as JSON and read back, comparing dumped text so that key
 * order counts as well as values. One record can take several shapes: toJson gives the posted
 * form, toJson(true) the stored form, and toDineinJson and toDineinFinishJson the two cloud table
 * forms. The tests start either from an empty SendOrderPojo, which exposes defaults and left-out
 * keys, or from fullRecord, where nearly every field carries a text of its own. Reading goes
 * through fromJson, which fills the record or returns nothing along with an error text. The
 * platform tag must be installed before a record is written, so init does that ahead of each test.
 */
#include "OrderFixtures.h"
#include "TestMain.h"
#include "orders/SendOrderPojo.h"

namespace {

// Keeps the keys in the order the object yields them, so comparing two of these lists checks
// sequence as well as presence.
QStringList keysOf(const Json &j)
{
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << JsonText::fromStd(it.key());
    return keys;
}

// A custom field with its default value left unset. The stored form writes all of it, with
// default_value as null, while the posted form keeps just the id, the owner and the value, so one
// field is enough to tell the two forms apart.
FieldPojo colourField()
{
    FieldPojo f;
    f.id = 7;
    f.fieldBelongsTo = QStringLiteral("customer");
    f.fieldName = QStringLiteral("Colour");
    f.isRequired = 1;
    f.fieldType = QStringLiteral("radio_button");
    f.optionsData = QList<OptionsData> {{QStringLiteral("Red")}, {QStringLiteral("Blue")}};
    f.value = QStringLiteral("Red");
    return f;
}

// A counter order with every field the posted form writes filled in.
SendOrderPojo fullRecord()
{
    // The fixture supplies the remaining line values: two at 20.00 make 40.00, which is 38.10
    // before tax plus 1.90 tax at 5 per cent. The expected texts further down repeat these
    // figures.
    const Order line = OrderFixtures::teaLine(QStringLiteral("12"), QStringLiteral("Tea"), QStringLiteral("less ice"));
    SendOrderPojo p {
        .restUniqueId = QStringLiteral("R-1"), .restaurantId = QStringLiteral("41"), .order = QList<Order> {line}};
    // Each field its own text, so a value written under another field's key shows.
    int n = 0;
    // The position in this list decides the text: billAmtDiscount is first and gets "v1",
    // grandTotal is twelfth and gets "v12", reeloRedemption is last and gets "v60".
    // writtenFormsKeepTheirText spells these numbers out, so add new fields at the end; one put in
    // the middle shifts every number after it.
    for (OptText *f : {&p.billAmtDiscount, &p.discount, &p.custAddress, &p.custEmail, &p.custName, &p.custPhone,
             &p.custTaxId, &p.custBirthDate, &p.custProfile, &p.txnId, &p.customerData, &p.grandTotal, &p.orderComment,
             &p.orderNo, &p.orderTime, &p.endTime, &p.orderTimestamp, &p.orderType, &p.payMode, &p.payModeTxt, &p.cash,
             &p.returnCash, &p.roundingJson, &p.serviceCharge, &p.redeemPoints, &p.partAmtDue, &p.customerMembershipId,
             &p.isSplit, &p.totalSplit, &p.token, &p.displayToken, &p.totalAmt, &p.userId, &p.userName, &p.offerId,
             &p.offerName, &p.orderStatus, &p.sendSms, &p.paymentStatus, &p.partPaymentFlag, &p.partPaymentAmt,
             &p.walletBal, &p.deliveryType, &p.packagingCharge, &p.deliveryPickTime, &p.isAdvanceOrder, &p.orderId,
             &p.tableId, &p.sitting, &p.noOfPeople, &p.tip, &p.extraCharges, &p.balLoyaltyPoint, &p.driverId,
             &p.brandId, &p.salesmanId, &p.foodCourtId, &p.foodCourtUniqueid, &p.imgUrl, &p.reeloRedemption})
        *f = QStringLiteral("v%1").arg(++n);
    p.taxes = OrderFixtures::vat(QStringLiteral("1.90"));
    // Set but empty, which is different from unset: the key is then written as "split_data":[].
    p.splitData = QList<SplitPojo> {};
    p.customerCustomFields = QList<FieldPojo> {colourField()};
    return p;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies rows to the slot of the
// same name, and init runs again before each row.
class TestOrderRecord : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SendOrderPojo::setPlatformTag([] { return QStringLiteral("tavikorn"); });
    }

    void emptyRecordWritesOnlyItsFixedKeys()
    {
        TestEnv env;
        const Json j = SendOrderPojo().toJson();
        // An unset field ends in one of three ways: a fixed text such as "0", "" or "no", a JSON
        // null, or no key at all. Discount, order and taxes are among those left out, while
        // grand_total stays as null, so a receiver can count on these 24 keys being present.
        QCOMPARE(JsonText::dump(j),
            QStringLiteral(
                R"({"bill_amt_discount":"0","cust_address":"","cust_email":"","cust_name":"","cust_phone":"",)"
                R"("cust_tax_id":"","grand_total":null,"order_comment":null,"order_no":null,"order_time":null,)"
                R"("order_timestamp":null,"order_type":null,"pay_mode":null,"pay_mode_text":null,)"
                R"("rest_unique_id":null,"restaurant_id":null,"cash":null,"return_cash":"","is_split":"no",)"
                R"("total_split":null,"token":null,"total_amt":"0","user_id":null,"platform_type":"tavikorn"})"));
        QCOMPARE(j.size(), size_t(24));
        // The stored flag affects custom fields alone, so with none set both calls must give the
        // same text.
        QCOMPARE(JsonText::dump(SendOrderPojo().toJson(true)), JsonText::dump(j));
    }

    void emptyAndNullTextsPickDefaults_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written"); // "-" when the key is left out
        // The written column holds dumped JSON, so a text value carries its quotes. Here an empty
        // discount on the bill falls back to "0", the same as when it is unset.
        QTest::newRow("bill discount empty") << "billAmtDiscount"
                                             << ""
                                             << "bill_amt_discount"
                                             << "\"0\"";
        // Unlike the bill discount above, an empty discount has no fallback and its key
        // disappears.
        QTest::newRow("discount empty") << "discount"
                                        << ""
                                        << "discount"
                                        << "-";
        QTest::newRow("discount set") << "discount"
                                      << "5"
                                      << "discount"
                                      << "\"5\"";
        // For the birth date, the four-letter text "null" counts as no value and drops the key.
        // toDineinFinishJson does not do this and writes the text as it stands.
        QTest::newRow("birth date text null") << "custBirthDate"
                                              << "null"
                                              << "cust_birth_date"
                                              << "-";
        // An empty birth date is still written, so for this field empty and "null" are not
        // interchangeable.
        QTest::newRow("birth date empty") << "custBirthDate"
                                          << ""
                                          << "cust_birth_date"
                                          << "\"\"";
        QTest::newRow("user name empty") << "userName"
                                         << ""
                                         << "user_name"
                                         << "\"\"";
        QTest::newRow("table id") << "tableId"
                                  << "4"
                                  << "tableid"
                                  << "\"4\"";
        QTest::newRow("order status empty") << "orderStatus"
                                            << ""
                                            << "order_status"
                                            << "-";
    }
    void emptyAndNullTextsPickDefaults()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, key);
        QFETCH(QString, written);
        SendOrderPojo p;
        // Maps the row's field name to the member to fill. A new row needs its field listed here,
        // because value() returns a null pointer for an unknown name and the assignment below
        // writes through it.
        QHash<QString, OptText *> fields {{"billAmtDiscount", &p.billAmtDiscount}, {"discount", &p.discount},
            {"custBirthDate", &p.custBirthDate}, {"userName", &p.userName}, {"tableId", &p.tableId},
            {"orderStatus", &p.orderStatus}};
        *fields.value(field) = value;
        const Json j = p.toJson();
        const std::string k = JsonText::toStd(key);
        // The "-" marker cannot be mistaken for a written value, since a field holding a dash
        // would dump as "\"-\"" with quotes.
        QCOMPARE(j.contains(k) ? JsonText::fromStd(j.at(k).dump()) : QStringLiteral("-"), written);
    }

    void listsAreWrittenWhenSetButCustomFieldsOnlyWhenFilled()
    {
        // Both lists are set but empty. The order list is written as [], while an empty custom
        // field list is treated like an unset one and gets no key.
        SendOrderPojo p {.order = QList<Order> {}};
        p.customerCustomFields = QList<FieldPojo> {};
        const Json j = p.toJson();
        QVERIFY(j.at("order").is_array() && j.at("order").empty());
        QVERIFY(!j.contains("customer_custom_fields"));
    }

    void storedAndPostedDifferOnlyInCustomFields()
    {
        const SendOrderPojo p = fullRecord();
        Json stored = p.toJson(true), posted = p.toJson();
        // The stored form keeps the whole definition, including the options and the unset default,
        // under the key "id". That is what lets a record read back later still describe its field.
        QCOMPARE(JsonText::dump(stored.at("customer_custom_fields")),
            QStringLiteral(R"([{"id":7,"field_belongs_to":"customer","field_name":"Colour","is_required":1,)"
                           R"("field_type":"radio_button","options_data":[{"option_text":"Red"},)"
                           R"({"option_text":"Blue"}],"default_value":null,"value":"Red"}])"));
        // In the posted form the id moves to "field_id", and name, type, options and the required
        // mark are dropped.
        QCOMPARE(JsonText::dump(posted.at("customer_custom_fields")),
            QStringLiteral(R"([{"field_id":7,"field_belongs_to":"customer","value":"Red"}])"));
        // With the one differing key removed from both, the remaining text must match exactly,
        // including its order.
        stored.erase("customer_custom_fields");
        posted.erase("customer_custom_fields");
        QCOMPARE(JsonText::dump(stored), JsonText::dump(posted));
        // The 66 are fullRecord's 60 numbered texts plus rest_unique_id, restaurant_id, order,
        // taxes, split_data and platform_type.
        QCOMPARE(stored.size(), size_t(66)); // every key but the custom fields
    }

    void storedTextReadBackPostsTheSameLessTheUnreadKeys()
    {
        const Json stored = fullRecord().toJson(true);
        // Goes through text rather than handing the Json object over directly, so parsing is part
        // of the round trip.
        auto back = SendOrderPojo::fromJson(*JsonText::parse(JsonText::dump(stored)));
        QVERIFY(back);
        const Json posted = back->toJson();
        QStringList expected = keysOf(stored);
        // These three keys are written by toJson but not taken up by fromJson, so their values
        // v16, v53 and v54 are lost on the way and the second write leaves the keys out. If the
        // reader learns one of them, remove it from this list.
        for (const char *gone : {"end_time", "current_bal_loyalty", "driver_id"})
            expected.removeOne(QLatin1String(gone));
        QCOMPARE(keysOf(posted), expected);
        // The stored "id" has to come back as the posted "field_id", so the comparison is with a
        // freshly posted record and not with the stored text.
        QCOMPARE(JsonText::dump(posted.at("customer_custom_fields")),
            JsonText::dump(fullRecord().toJson().at("customer_custom_fields")));
        QCOMPARE(JsonText::dump(posted.at("order")), JsonText::dump(stored.at("order")));
        QCOMPARE(JsonText::dump(posted.at("taxes")), JsonText::dump(stored.at("taxes")));
    }

    void readingChecksKinds_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // the field's text, "<absent>" when null
        // Fields differ in how strict they are. Discount and table id accept a number and keep its
        // text form, so 12 becomes "12".
        QTest::newRow("discount number") << R"({"discount":12})" << true << "discount"
                                         << "12";
        // The text form of a JSON null is the word "null", so the field ends up set and not
        // absent.
        QTest::newRow("discount null") << R"({"discount":null})" << true << "discount"
                                       << "null";
        // The grand total accepts no number: a wrong kind here rejects the whole record instead of
        // skipping the field.
        QTest::newRow("grand total number") << R"({"grand_total":12})" << false << ""
                                            << "";
        QTest::newRow("platform tag number") << R"({"platform_type":1})" << false << ""
                                             << "";
        QTest::newRow("order not a list") << R"({"order":{"dishid":"1"}})" << false << ""
                                          << "";
        // A wrong kind deep inside one order line also makes the reading of the whole record fail.
        QTest::newRow("line price number") << R"({"order":[{"price":5}]})" << false << ""
                                           << "";
        // A missing email reads as empty text, whereas the explicit null in the next row leaves
        // the field unset. The "<absent>" marker keeps the two results distinguishable.
        QTest::newRow("customer email missing") << R"({})" << true << "custEmail"
                                                << "";
        QTest::newRow("customer email null") << R"({"cust_email":null})" << true << "custEmail"
                                             << "<absent>";
        QTest::newRow("table id number") << R"({"tableid":3})" << true << "tableId"
                                         << "3";
        // The null entry is skipped, so the object behind it becomes element 0, and its "field_id"
        // is read into id although the stored form calls that key "id".
        QTest::newRow("field from send form")
            << R"({"customer_custom_fields":[null,{"field_id":9,"value":"a"}]})" << true << "field"
            << "9";
        QTest::newRow("field id text") << R"({"customer_custom_fields":[{"id":"9"}]})" << false << ""
                                       << "";
    }
    void readingChecksKinds()
    {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QString error;
        auto p = SendOrderPojo::fromJson(*JsonText::parse(json), &error);
        QCOMPARE(bool(p), ok);
        // A refused record leaves p empty, so the row must end here before the code below
        // dereferences it.
        if (!ok) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // Stays unset when no branch matches, which would show as "<absent>". A new accepted row
        // with another key therefore needs its own branch.
        OptText got;
        if (key == "discount")
            got = p->discount;
        else if (key == "custEmail")
            got = p->custEmail;
        else if (key == "tableId")
            got = p->tableId;
        else if (key == "field")
            got = QString::number(*p->customerCustomFields->at(0).id);
        QCOMPARE(got.value_or(QStringLiteral("<absent>")), value);
    }

    void fieldReaderPrefersTheSendFormId()
    {
        // With both keys present the posted form's "field_id" wins: 9 is taken, not 7. The options
        // stay unset rather than becoming an empty list when their key is missing.
        auto f = FieldPojo::fromJson(*JsonText::parse(QStringLiteral(R"({"id":7,"field_id":9})")));
        QVERIFY(f);
        QCOMPARE(*f->id, 9);
        QVERIFY(!f->optionsData);
    }

    void taxLineReadsRateAndValueByTextForm()
    {
        // Rate and value are missing here, and both are read as the text "null", while a missing
        // tax id stays unset. Written again, the two come out as quoted "null" texts and the id
        // gets no key.
        auto t = Tax::fromJson(*JsonText::parse(QStringLiteral(R"({"tax_name":"VAT"})")));
        QVERIFY(t);
        QVERIFY(!t->taxId);
        QCOMPARE(*t->taxPer, QStringLiteral("null"));
        QCOMPARE(*t->taxValue, QStringLiteral("null"));
        QCOMPARE(
            JsonText::dump(t->toJson()), QStringLiteral(R"({"tax_name":"VAT","tax_per":"null","tax_value":"null"})"));
        auto n = Tax::fromJson(*JsonText::parse(QStringLiteral(R"({"tax_id":3,"tax_name":"VAT","tax_per":5})")));
        QCOMPARE(*n->taxId, QStringLiteral("3"));
        QCOMPARE(*n->taxPer, QStringLiteral("5"));
    }

    void cloudTableUpdateForm()
    {
        // The comment is set to a null QString, which is written as "". Fields not named here stay
        // unset and appear as null, as preferencesid and weight do, so the line keeps its full set
        // of keys.
        Order fresh {.dishComment = QString(),
            .dishid = QStringLiteral("12"),
            .price = QStringLiteral("40.00"),
            .quantity = QStringLiteral("2")};
        SendOrderPojo p {
            .restUniqueId = QStringLiteral("R-1"), .restaurantId = QStringLiteral("41"), .order = QList<Order> {fresh}};
        // This form carries just the two restaurant ids, the order id and the lines. The order id
        // is unset here, and its key is kept with null.
        QCOMPARE(JsonText::dump(p.toDineinJson()),
            QStringLiteral(R"({"rest_unique_id":"R-1","restaurant_id":"41","orderid":null,"order":[{"dish_comment":"",)"
                           R"("dishid":"12","preferencesid":null,"prenm":null,"price":"40.00","price_per_dish":null,)"
                           R"("price_per_dish_without_tax":null,"price_without_tax":null,"quantity":"2",)"
                           R"("unit_id":null,"weight":null}]})"));
    }

    void cloudTableFinishForm()
    {
        TestEnv env;
        // The figures agree with each other: 36.19 before tax plus 1.81 tax at 5 per cent gives
        // the sale price 38.00. The dish id is set but must not show up, because a changed line is
        // identified by order_detail_id.
        Order changed {.orderDetailId = QStringLiteral("88"),
            .dishid = QStringLiteral("12"),
            .salePrice = QStringLiteral("38.00"),
            .salePriceWithoutTax = QStringLiteral("36.19")};
        changed.discount = QStringLiteral("2.00");
        changed.taxesData = QList<Tax> {
            {.taxName = QStringLiteral("VAT"), .taxPer = QStringLiteral("5"), .taxValue = QStringLiteral("1.81")}};
        SendOrderPojo p {.restUniqueId = QStringLiteral("R-1"),
            .restaurantId = QStringLiteral("41"),
            .orderId = QStringLiteral("900")};
        p.updateOrder = QList<Order> {changed};
        p.custBirthDate = QStringLiteral("null");
        p.customerCustomFields = QList<FieldPojo> {colourField()};
        p.grandTotal = QStringLiteral("38.00");
        p.payMode = QStringLiteral("1");
        // An empty split mark is written as "", not as the "no" that toJson gives an unset one. Of
        // the next two empty texts, the bill discount turns into "0" and the offer name loses its
        // key.
        p.isSplit = QString();
        p.billAmtDiscount = QString();
        p.offerName = QString();
        // Filled in to prove that the finishing form leaves the order time out.
        p.orderTime = QStringLiteral("2026-12-15 10:00:00");
        QCOMPARE(JsonText::dump(p.toDineinFinishJson()),
            QStringLiteral(R"({"orderid":"900","tableid":null,"pay_mode":"1","rest_unique_id":"R-1",)"
                           R"("restaurant_id":"41","cust_address":"","cust_email":"","cust_name":"","cust_phone":"",)"
                           R"("cust_tax_id":"","cust_birth_date":"null","customer_custom_fields":[{"field_id":7,)"
                           R"("field_belongs_to":"customer","value":"Red"}],"grand_total":"38.00",)"
                           R"("order_comment":null,"cash":null,"return_cash":"","is_split":"","total_split":null,)"
                           R"("total_amt":"0","updateOrder":[{"discount":"2.00","taxes_data":[{"tax_name":"VAT",)"
                           R"("tax_per":"5","tax_value":"1.81"}],"order_detail_id":"88","sale_price":"38.00",)"
                           R"("sale_price_without_tax":"36.19"}],"bill_amt_discount":"0"})"));
    }

    // Key order and values of the posted forms, letter for letter (the stored one differs only in custom fields).
    void writtenFormsKeepTheirText()
    {
        TestEnv env;
        SendOrderPojo p = fullRecord();
        // The same line feeds both lists. toJson ignores updateOrder, and the finishing form
        // reduces the tea line to its taxes_data, since it has no discount, detail id or sale
        // prices to write.
        p.updateOrder = p.order;
        QCOMPARE(JsonText::dump(p.toJson()),
            QStringLiteral(
                R"({"bill_amt_discount":"v1","discount":"v2","cust_address":"v3","cust_email":"v4","cust_name":"v5",)"
                R"("cust_phone":"v6","cust_tax_id":"v7","cust_birth_date":"v8","cust_profile":"v9","txn_id":"v10",)"
                R"("customer_data":"v11","customer_custom_fields":[{"field_id":7,"field_belongs_to":"customer",)"
                R"("value":"Red"}],"grand_total":"v12","order":[{"dish_comment":"less ice","dishid":"12",)"
                R"("dishname":"Tea","preferencesid":"5,9","prenm":"1 X Milk,1 X Sugar","price":"40.00",)"
                R"("price_per_dish":"20.00","price_per_dish_without_tax":"19.05","price_without_tax":"38.10",)"
                R"("quantity":"2","taxes_data":[{"tax_id":"3","tax_name":"VAT","tax_per":"5","tax_value":"1.90"}],)"
                R"("unit_id":"0","weight":"0"}],"order_comment":"v13","order_no":"v14","order_time":"v15",)"
                R"("end_time":"v16","order_timestamp":"v17","order_type":"v18","pay_mode":"v19",)"
                R"("pay_mode_text":"v20","rest_unique_id":"R-1","restaurant_id":"41","cash":"v21",)"
                R"("return_cash":"v22","rounding_json":"v23","service_charge":"v24","redeem_points":"v25",)"
                R"("part_amt_due":"v26","customer_membership_id":"v27","taxes":[{"tax_name":"VAT","tax_per":"5",)"
                R"("tax_value":"1.90"}],"is_split":"v28","total_split":"v29","split_data":[],"token":"v30",)"
                R"("display_token":"v31","total_amt":"v32","user_id":"v33","user_name":"v34","offer_id":"v35",)"
                R"("offer_name":"v36","order_status":"v37","send_sms":"v38","payment_status":"v39",)"
                R"("part_payment_flag":"v40","part_payment_amt":"v41","wallet_bal":"v42","delivery_type":"v43",)"
                R"("packaging_charge":"v44","delivery_pickup_datetime":"v45","is_advance_order":"v46",)"
                R"("orderid":"v47","tableid":"v48","sitting":"v49","no_of_people":"v50","tip":"v51",)"
                R"("extra_charges":"v52","current_bal_loyalty":"v53","driver_id":"v54","brand_id":"v55",)"
                R"("salesman_id":"v56","food_court_id":"v57","food_court_uniqueid":"v58","item_album_img_url":"v59",)"
                R"("reelo_redemption":"v60","platform_type":"tavikorn"})"));
        // The finishing form has a key order of its own: pay_mode comes near the front and the
        // discounts follow updateOrder. Texts such as v14 for the order number and v30 for the
        // token are left out even though they are set.
        QCOMPARE(JsonText::dump(p.toDineinFinishJson()),
            QStringLiteral(
                R"({"orderid":"v47","tableid":"v48","pay_mode":"v19","rest_unique_id":"R-1","restaurant_id":"41",)"
                R"("cust_address":"v3","cust_email":"v4","cust_name":"v5","cust_phone":"v6","cust_tax_id":"v7",)"
                R"("txn_id":"v10","cust_birth_date":"v8","cust_profile":"v9","customer_custom_fields":[{"field_id":7,)"
                R"("field_belongs_to":"customer","value":"Red"}],"grand_total":"v12","order_comment":"v13",)"
                R"("cash":"v21","return_cash":"v22","rounding_json":"v23","redeem_points":"v25",)"
                R"("customer_membership_id":"v27","taxes":[{"tax_name":"VAT","tax_per":"5","tax_value":"1.90"}],)"
                R"("is_split":"v28","total_split":"v29","split_data":[],"total_amt":"v32","tip":"v51",)"
                R"("extra_charges":"v52","updateOrder":[{"taxes_data":[{"tax_id":"3","tax_name":"VAT","tax_per":"5",)"
                R"("tax_value":"1.90"}]}],"part_payment_flag":"v40","part_payment_amt":"v41","service_charge":"v24",)"
                R"("bill_amt_discount":"v1","discount":"v2","offer_id":"v35","offer_name":"v36"})"));
    }

    void recordInsideAnotherStructureIsPosted()
    {
        SendOrderPojo p;
        // Custom fields are what separates the posted form from the stored one, so without this
        // line the comparison could not tell which form the conversion on assignment chose.
        p.customerCustomFields = QList<FieldPojo> {colourField()};
        Json outer = Json::object();
        outer["record"] = p;
        QCOMPARE(JsonText::dump(outer.at("record")), JsonText::dump(p.toJson()));
    }
};

TAVIKORN_TEST_MAIN(TestOrderRecord)
#include "tst_orderrecord.moc"
