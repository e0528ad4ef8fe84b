/*
 * Checks how customer, address, card, custom field and past-order records are read from JSON,
 * written back, and carried through the QVariantMap rows of the cache. Most tests parse a small
 * fixture, hand it to a record's fromJson(), verify the optional that comes back and only then
 * look inside it. Optional texts pass through one helper, so that absent, empty and the word null
 * stay three different results. Tests on the dumped text pin key order and the way missing values
 * are written; the table-driven ones pin single values and refusals. No test leaves anything
 * behind for another, so their order does not matter.
 */
#include "TestMain.h"
#include "orders/CustOrderPojo.h"
#include "orders/CustomerPojo.h"

namespace {

// Turns fixture text into Json and ends the whole run when it does not parse, so a typo in a
// fixture cannot pass for a refusal by the record under test.
Json parsed(const char *text)
{
    std::optional<Json> j = JsonText::parse(QString::fromUtf8(text));
    // qFatal does not return, so the dereference below is reached only with a value.
    if (!j)
        qFatal("bad fixture JSON: %s", text);
    return *j;
}

// Makes an optional text comparable as a plain QString. An absent text becomes the marker
// <absent>, an empty text stays empty, and a text that holds the word null stays that word; the
// expected columns below depend on telling these apart.
QString shown(const OptText &t)
{
    return t.value_or(QStringLiteral("<absent>"));
}

// A customer with every value the service sends.
const char *kFullCustomer
    = R"({"id":12,"name":"Asha Patil","address":"12 Market Street","address_json":[)"
      R"({"latitude":"18.52","longitude":"73.85","address_tag":"Home","address":"12 Market Street","city":"Pune",)"
      R"("landmark":"Near the temple","home_no":"4B","state":"MH","zipcode":"411001"}],"email":"asha@example.com",)"
      R"("phone_no":"9000000101","tax_id":"GST1","due_amt":"150.00","points":"120","wallet_credit_customer":"enable",)"
      R"("card_issue_date":"2026-01-01","card_expiry_date":"2027-01-01","cardno":"C-1001","birth_date":"1990-05-17",)"
      R"("card_data":[{"id":31,"customer_id":12,"outlet_id":4,"card_number":"C-1001","card_issue_date":"2026-01-01",)"
      R"("card_expiry_date":"2027-01-01","current_balance":"500.00","created_at":"2026-01-01 10:00:00",)"
      R"("updated_at":"2026-02-01 10:00:00"}],"wallet_balance":"500.00","customer_custom_fields":[{"id":3,)"
      R"("field_belongs_to":"customer","field_name":"Diet","is_required":1,"field_type":"radio_button",)"
      R"("options_data":[{"option_text":"Vegan"}],"default_value":"Vegan","value":"Vegan"}]})";

} // namespace

// A slot ending in _data fills the table for the slot of the same name without that ending, and Qt
// Test runs the latter once per row. The text given to newRow() labels the row in a failure
// report.
class TestCustomerRecord : public QObject
{
    Q_OBJECT
private slots:
    // The service's form back out: the lists only when present, absent texts as null; dues,
    // wallet values, card dates, card number and birth date are not written.
    void customerFormIsByteExact()
    {
        // The fixture has numbers where the written form has texts: the customer's 12 comes out as
        // "12", and the card's 31, 12 and 4 likewise. The custom field keeps its numbers, id 3 and
        // is_required 1.
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(parsed(kFullCustomer));
        QVERIFY(c);
        // The dumped text is compared, not the Json value, so a changed key order fails too.
        // Inside the card, current_balance is written last although the fixture has it before
        // created_at.
        QCOMPARE(JsonText::dump(c->toJson()),
            QStringLiteral(
                R"({"id":"12","name":"Asha Patil","address":"12 Market Street","address_json":[)"
                R"({"latitude":"18.52","longitude":"73.85","address_tag":"Home","address":"12 Market Street",)"
                R"("city":"Pune","landmark":"Near the temple","home_no":"4B","state":"MH","zipcode":"411001"}],)"
                R"("email":"asha@example.com","phone_no":"9000000101","tax_id":"GST1","points":"120",)"
                R"("card_data":[{"id":"31","customer_id":"12","outlet_id":"4","card_number":"C-1001",)"
                R"("card_issue_date":"2026-01-01","card_expiry_date":"2027-01-01",)"
                R"("created_at":"2026-01-01 10:00:00","updated_at":"2026-02-01 10:00:00",)"
                R"("current_balance":"500.00"}],"customer_custom_fields":[{"id":3,)"
                R"("field_belongs_to":"customer","field_name":"Diet","is_required":1,)"
                R"("field_type":"radio_button","options_data":[{"option_text":"Vegan"}],)"
                R"("default_value":"Vegan","value":"Vegan"}]})"));
        // These five values are read but not written, so the dump above cannot show whether they
        // arrived. They are checked on the record itself.
        QCOMPARE(shown(c->due_amt), QStringLiteral("150.00"));
        QCOMPARE(shown(c->wallet_credit_customer), QStringLiteral("enable"));
        QCOMPARE(shown(c->wallet_balance), QStringLiteral("500.00"));
        QCOMPARE(shown(c->cardno), QStringLiteral("C-1001"));
        QCOMPARE(shown(c->birth_date), QStringLiteral("1990-05-17"));
    }

    // An empty object is still a valid customer. Its written form has two kinds of missing value:
    // id and points become the text "null" in quotes, while name, address, email, phone_no and
    // tax_id become a real JSON null. card_data is written as an empty list, and the keys
    // address_json and customer_custom_fields are left out.
    void emptyCustomerForm()
    {
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(Json::object());
        QVERIFY(c);
        QCOMPARE(JsonText::dump(c->toJson()),
            QStringLiteral(R"({"id":"null","name":null,"address":null,"email":null,"phone_no":null,"tax_id":null,)"
                           R"("points":"null","card_data":[]})"));
    }

    // One value of a customer object and what the record holds for it.
    void readsEachValue_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id number") << R"({"id":12})"
                                   << "id"
                                   << "12";
        // A missing or null id is held as the four-letter text null and not as an absent value, so
        // a test for has_value() would not reveal it. points follows the same rule.
        QTest::newRow("id missing") << R"({})"
                                    << "id"
                                    << "null";
        QTest::newRow("id null") << R"({"id":null})"
                                 << "id"
                                 << "null";
        // A fraction survives the change from number to text: 12.5 is not cut to 12.
        QTest::newRow("points real") << R"({"points":12.5})"
                                     << "points"
                                     << "12.5";
        QTest::newRow("points missing") << R"({})"
                                        << "points"
                                        << "null";
        QTest::newRow("name null") << R"({"name":null})"
                                   << "name"
                                   << "<absent>";
        // due_amt takes a number here and a text in the full fixture. Zero is a value and is held
        // as "0"; only the missing key in the next row reads as absent.
        QTest::newRow("due number") << R"({"due_amt":0})"
                                    << "due_amt"
                                    << "0";
        QTest::newRow("due missing") << R"({})"
                                     << "due_amt"
                                     << "<absent>";
        // This key tells null from missing: null is held as the text null, while a missing key
        // gives no value at all. name, a few rows up, reads null as absent.
        QTest::newRow("wallet credit null") << R"({"wallet_credit_customer":null})"
                                            << "wallet_credit_customer"
                                            << "null";
        QTest::newRow("wallet credit missing") << R"({})"
                                               << "wallet_credit_customer"
                                               << "<absent>";
        QTest::newRow("wallet balance number") << R"({"wallet_balance":75})"
                                               << "wallet_balance"
                                               << "75";
        // The date of zeros counts as no birth date, exactly like null in the next row, while
        // 1990-05-17 is kept as the text that came.
        QTest::newRow("birth date empty date") << R"({"birth_date":"0000-00-00"})"
                                               << "birth_date"
                                               << "<absent>";
        QTest::newRow("birth date null") << R"({"birth_date":null})"
                                         << "birth_date"
                                         << "<absent>";
        QTest::newRow("birth date") << R"({"birth_date":"1990-05-17"})"
                                    << "birth_date"
                                    << "1990-05-17";
        // From here on one value of an unfitting JSON type makes fromJson() refuse the whole
        // customer, not just that value. phone_no must be a text, whereas id accepts a number.
        QTest::newRow("phone as a number") << R"({"phone_no":9000000101})"
                                           << "phone_no"
                                           << "<fails>";
        // A single object is not wrapped into a list of one.
        QTest::newRow("one address, not a list") << R"({"address_json":{"city":"Pune"}})"
                                                 << "address_json"
                                                 << "<fails>";
        // A text that happens to contain a JSON list is not parsed a second time, so "[]" is
        // refused where [] is accepted.
        QTest::newRow("cards as a text") << R"({"card_data":"[]"})"
                                         << "card_data"
                                         << "<fails>";
        // The refusal comes from inside a nested record and reaches the customer. The word fields
        // in the value column is only a label: a row that expects <fails> never looks its value
        // up.
        QTest::newRow("field id as a text") << R"({"customer_custom_fields":[{"id":"3"}]})"
                                            << "fields"
                                            << "<fails>";
    }
    // Reads the row's object, then either expects a refusal with a reason or picks the named value
    // out of the record and compares its shown text.
    void readsEachValue()
    {
        QFETCH(QString, json);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QString why;
        const std::optional<Json> obj = JsonText::parse(json);
        QVERIFY(obj);
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(*obj, &why);
        // A refusal must give both no record and a reason that is not empty. The return is needed
        // because the map below dereferences c, which holds nothing in this case.
        if (expected == u"<fails>") {
            QVERIFY(!c);
            QVERIFY(!why.isEmpty());
            return;
        }
        // On an unexpected refusal the reason goes into the failure report.
        QVERIFY2(c, qPrintable(why));
        // Ties the names in the table to the record's members. A new row about another member
        // needs an entry here as well, since at() throws on a key it does not know.
        const std::map<QString, OptText> values {{"id", c->id}, {"points", c->points}, {"name", c->name},
            {"due_amt", c->due_amt}, {"wallet_credit_customer", c->wallet_credit_customer},
            {"wallet_balance", c->wallet_balance}, {"birth_date", c->birth_date}};
        QCOMPARE(shown(values.at(value)), expected);
    }

    // address_json absent, null or empty: no list, no list, an empty list written as [].
    void addressList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QString>("written");
        QTest::newRow("absent") << R"({})" << false << "<none>";
        QTest::newRow("null") << R"({"address_json":null})" << false << "<none>";
        QTest::newRow("empty") << R"({"address_json":[]})" << true << "[]";
    }
    // Looks at the list twice, in the record and in the written form. has_value() separates an
    // empty list from no list, and without a list the key must be missing from the output rather
    // than written as null.
    void addressList()
    {
        QFETCH(QString, json);
        QFETCH(bool, hasList);
        QFETCH(QString, written);
        // The parsed text is dereferenced without a check, so each json cell of the table has to
        // be valid JSON.
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(*JsonText::parse(json));
        QVERIFY(c);
        QCOMPARE(c->address_json.has_value(), hasList);
        const Json out = c->toJson();
        QCOMPARE(
            out.contains("address_json") ? JsonText::dump(out["address_json"]) : QStringLiteral("<none>"), written);
    }

    // Without card_data, or with null there, the customer still has a list, written as [].
    void cardsAreAlwaysAList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("absent") << R"({})";
        QTest::newRow("null") << R"({"card_data":null})";
        QTest::newRow("empty") << R"({"card_data":[]})";
    }
    // cardData is an optional list, so the test first requires that it is set and then that it is
    // empty. firstCard() must give nothing for such a list. An unset cardData does occur
    // elsewhere: fromMap() leaves it so with canteen off.
    void cardsAreAlwaysAList()
    {
        QFETCH(QString, json);
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(*JsonText::parse(json));
        QVERIFY(c);
        QVERIFY(c->cardData);
        QVERIFY(c->cardData->isEmpty());
        QVERIFY(!c->firstCard());
        QCOMPARE(JsonText::dump(c->toJson()["card_data"]), QStringLiteral("[]"));
    }

    // A card without current_balance goes out again with it as null; several cards keep their order.
    void cardsKeepTheirValues()
    {
        // The ids arrive in both forms, 7 as a number and "8" as a text; a card accepts either.
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(
            parsed(R"({"card_data":[{"id":7,"card_number":"A1"},{"id":"8","card_number":null,"current_balance":0}]})"));
        QVERIFY(c);
        QCOMPARE(c->cardData->size(), 2);
        // customer_id and outlet_id are missing in the fixture and are written as the text "null",
        // as the customer's own id is. The card's dates, time stamps and balance become a real
        // null instead.
        QCOMPARE(JsonText::dump(c->cardData->at(0).toJson()),
            QStringLiteral(R"({"id":"7","customer_id":"null","outlet_id":"null","card_number":"A1",)"
                           R"("card_issue_date":null,"card_expiry_date":null,"created_at":null,"updated_at":null,)"
                           R"("current_balance":null})"));
        // A balance sent as the number 0 is a value and is held as "0", not treated as absent.
        QCOMPARE(shown(c->cardData->at(1).current_balance), QStringLiteral("0"));
        // firstCard() goes by position in the list, so it gives the card with id 7.
        QCOMPARE(shown(c->firstCard()->id), QStringLiteral("7"));
    }

    // The missing parts of an address fall into two groups when written: latitude and longitude
    // become null, while landmark, home_no, state and zipcode become empty texts, just like the
    // city that was sent empty.
    void addressFormIsByteExact()
    {
        const std::optional<AddressPojo> a
            = AddressPojo::fromJson(parsed(R"({"address":"12 Market Street","address_tag":"Other","city":""})"));
        QVERIFY(a);
        QCOMPARE(JsonText::dump(a->toJson()),
            QStringLiteral(R"({"latitude":null,"longitude":null,"address_tag":"Other","address":"12 Market Street",)"
                           R"("city":"","landmark":"","home_no":"","state":"","zipcode":""})"));
        // latitude has to be a text. The number 18.5 refuses the whole address, although an
        // address without any latitude is accepted above.
        QVERIFY(!AddressPojo::fromJson(parsed(R"({"latitude":18.5})")));
    }

    void addressText_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        // The parts come out in the order house number, landmark, address, whatever their order in
        // the JSON. A landmark that is missing or empty leaves no separator behind, so 4B and
        // Market St give "4B, Market St".
        QTest::newRow("all three") << R"({"home_no":"4B","landmark":"Temple","address":"Market St"})"
                                   << "4B, Temple, Market St";
        QTest::newRow("no landmark") << R"({"home_no":"4B","address":"Market St"})"
                                     << "4B, Market St";
        QTest::newRow("empty house number and landmark") << R"({"home_no":"","landmark":"","address":"Market St"})"
                                                         << "Market St";
        QTest::newRow("landmark only") << R"({"landmark":"Temple"})"
                                       << "Temple, ";
        QTest::newRow("nothing") << R"({})"
                                 << "";
    }
    // addressText() returns a plain text and not an optional, so an address with nothing filled in
    // gives an empty text.
    void addressText()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        const std::optional<AddressPojo> a = AddressPojo::fromJson(*JsonText::parse(json));
        QVERIFY(a);
        QCOMPARE(a->addressText(), text);
    }

    // The cache row: three columns with canteen off; the id with it on, and the first card's
    // columns only when there is a card.
    void cacheRow_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("canteen");
        QTest::addColumn<QString>("row");
        // The customer has two cards so that the rows can show the second one leaves no trace:
        // balance, card_no and membership_id come from card 31, and C2 appears nowhere.
        const QString twoCards
            = R"({"id":12,"name":"Asha","phone_no":"9001","card_data":[)"
              R"({"id":31,"card_number":"C1","current_balance":"50"},{"id":32,"card_number":"C2"}]})";
        QTest::newRow("canteen off") << twoCards << false << "cust_alt_phone=,cust_name=Asha,cust_phone=9001";
        QTest::newRow("canteen on, no card") << R"({"id":12,"name":"Asha","phone_no":"9001"})" << true
                                             << "cust_alt_phone=,cust_id=12,cust_name=Asha,cust_phone=9001";
        // The expected text lists the columns alphabetically because a QVariantMap iterates in key
        // order. A new column has to be put at its sorted place here, not at the end.
        QTest::newRow("canteen on, first card")
            << twoCards << true
            << "balance=50,card_no=C1,cust_alt_phone=,cust_id=12,cust_name=Asha,cust_phone=9001,membership_id=31";
        // A customer without a name still gets the cust_name column, with a null value in it.
        QTest::newRow("no name") << R"({"phone_no":"9001"})" << false
                                 << "cust_alt_phone=,cust_name=<null>,cust_phone=9001";
    }
    // Flattens the map into key=value pairs joined by commas, so that one comparison covers both
    // which columns exist and what they hold. An extra column fails the test just as a missing one
    // does.
    void cacheRow()
    {
        QFETCH(QString, json);
        QFETCH(bool, canteen);
        QFETCH(QString, row);
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(*JsonText::parse(json));
        QVERIFY(c);
        QStringList got;
        const QVariantMap m = c->toMap(canteen);
        // toString() would turn a null value into an empty text, and cust_alt_phone is a real
        // empty text. Spelling null out keeps the two apart.
        for (auto it = m.begin(); it != m.end(); ++it)
            got << it.key() + u'=' + (it.value().isNull() ? QStringLiteral("<null>") : it.value().toString());
        QCOMPARE(got.join(u','), row);
        // value() gives a null QVariant for an unknown key, so this fails both when the column is
        // missing and when it is there without a value.
        QVERIFY(!m.value("cust_alt_phone").isNull());
    }

    // Read back, a row gives name and phone; with canteen on also the id and always exactly one
    // card, whose values may all be absent.
    void fromCacheRow_data()
    {
        QTest::addColumn<bool>("canteen");
        QTest::addColumn<bool>("cardColumns");
        // The card columns are in the row although canteen is off, which shows that they are then
        // ignored.
        QTest::newRow("canteen off") << false << true;
        QTest::newRow("canteen on") << true << true;
        QTest::newRow("canteen on, row without card values") << true << false;
    }
    void fromCacheRow()
    {
        QFETCH(bool, canteen);
        QFETCH(bool, cardColumns);
        // The row carries id 5 next to cust_id 12. The customer's id has to come from cust_id, so
        // a mix-up of the two columns shows as 5 instead of 12.
        QVariantMap row {
            {"id", 5}, {"cust_name", "Asha"}, {"cust_phone", "9001"}, {"cust_alt_phone", ""}, {"cust_id", "12"}};
        if (cardColumns) {
            row.insert("card_no", "C1");
            row.insert("balance", "50");
            row.insert("membership_id", "31");
        } else {
            // card_no is present with a null value, while balance and membership_id are missing
            // altogether. Both ways of having no value must lead to an absent member.
            row.insert("card_no", QVariant());
        }
        // fromMap() gives a customer directly, not an optional as fromJson() does, so there is no
        // refusal to check for.
        const CustomerPojo c = CustomerPojo::fromMap(row, canteen);
        QCOMPARE(shown(c.name), QStringLiteral("Asha"));
        QCOMPARE(shown(c.phone_no), QStringLiteral("9001"));
        // With canteen off, id, points and the card list are truly absent. That differs from a
        // customer read from an empty JSON object, where id and points hold the text null and the
        // card list exists.
        if (!canteen) {
            QVERIFY(!c.id);
            QVERIFY(!c.cardData);
            QVERIFY(!c.points);
            return;
        }
        QCOMPARE(shown(c.id), QStringLiteral("12"));
        QVERIFY(c.cardData);
        QCOMPARE(c.cardData->size(), 1);
        // Only three values of a card can come from a row. Without them the single card has to
        // equal a freshly built CardPojo, which is why nothing is set in that case.
        CardPojo expected;
        if (cardColumns) {
            expected.card_number = QStringLiteral("C1");
            expected.current_balance = QStringLiteral("50");
            expected.id = QStringLiteral("31");
        }
        QCOMPARE(c.cardData->first(), expected);
    }

    // The input a form starts with, by type and default.
    void fieldInput_data()
    {
        // The type picks the kind, and the kind decides where the default goes: into chosen for
        // Choices, into text for Choice and Text, nowhere for None. The kind travels as an int
        // because the column is declared as one.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("chosen");
        using K = FieldInput::Kind;
        // A check box default is split at its commas, so Red,Blue gives two entries and text stays
        // empty.
        QTest::newRow("check box, two defaults") << "checkbox"
                                                 << "Red,Blue" << int(K::Choices) << "" << QStringList {"Red", "Blue"};
        // An empty default must give an empty list. A plain QString::split() would return a list
        // with one empty text in it, which would count as a choice.
        QTest::newRow("check box, no default") << "checkbox"
                                               << "" << int(K::Choices) << "" << QStringList {};
        QTest::newRow("radio") << "radio_button"
                               << "Red" << int(K::Choice) << "Red" << QStringList {};
        // A missing default and an empty one end alike for texts: this row and the date and time
        // row both expect an empty text.
        QTest::newRow("radio, no default") << "radio_button"
                                           << "<absent>" << int(K::Choice) << "" << QStringList {};
        QTest::newRow("input") << "input"
                               << "hello" << int(K::Text) << "hello" << QStringList {};
        QTest::newRow("number") << "number"
                                << "<absent>" << int(K::Text) << "" << QStringList {};
        // The line break inside the default is kept.
        QTest::newRow("textarea") << "textarea"
                                  << "a\nb" << int(K::Text) << "a\nb" << QStringList {};
        QTest::newRow("date") << "date_picker"
                              << "2026-12-15" << int(K::Text) << "2026-12-15" << QStringList {};
        QTest::newRow("date and time") << "date_time_picker"
                                       << "" << int(K::Text) << "" << QStringList {};
        // The pickers are called date_picker and date_time_picker. Plain date is unknown, so the
        // kind is None and the default is dropped instead of being shown as text.
        QTest::newRow("a type no form shows") << "date"
                                              << "2026-12-15" << int(K::None) << "" << QStringList {};
    }
    void fieldInput()
    {
        QFETCH(QString, type);
        QFETCH(QString, defaultValue);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, chosen);
        // The table column is a plain QString and cannot hold a missing value, so the marker is
        // turned back into an empty OptText here.
        const FieldInput in
            = FieldPojo::inputFor(type, defaultValue == u"<absent>" ? OptText() : OptText(defaultValue));
        QCOMPARE(int(in.kind), kind);
        QCOMPARE(in.text, text);
        QCOMPARE(in.chosen, chosen);
    }

    // Empty choices write no options_data and read back absent; the required flag comes back as
    // the number it was, and a row without one reads as optional.
    void fieldRow_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("required");
        QTest::newRow("empty choices") << R"({"id":2,"options_data":[],"is_required":1})"
                                       << "<none>"
                                       << "1";
        QTest::newRow("no choices") << R"({"id":2,"is_required":0})"
                                    << "<none>"
                                    << "0";
        // A choice whose option_text is null keeps its place in the list and survives both
        // directions.
        QTest::newRow("two choices") << R"({"id":2,"options_data":[{"option_text":"A"},{"option_text":null}]})"
                                     << R"([{"option_text":"A"},{"option_text":null}])"
                                     << "<absent>";
    }
    // Takes a field from JSON to record, from there to a row, and from the row back to a record.
    // The row holds the choices as one JSON text, so fromMap() has to parse them again and can
    // fail, which is why it too gives a reason.
    void fieldRow()
    {
        QFETCH(QString, json);
        QFETCH(QString, options);
        QFETCH(QString, required);
        const std::optional<FieldPojo> f = FieldPojo::fromJson(*JsonText::parse(json));
        QVERIFY(f);
        const QVariantMap row = f->toMap();
        QCOMPARE(
            row.contains("options_data") ? row.value("options_data").toString() : QStringLiteral("<none>"), options);
        QString why;
        const std::optional<FieldPojo> back = FieldPojo::fromMap(row, &why);
        QVERIFY2(back, qPrintable(why));
        QCOMPARE(back->id, f->id);
        // The flag is an optional number. The marker keeps a missing flag apart from 0, which has
        // to come back as 0.
        QCOMPARE(back->isRequired ? QString::number(*back->isRequired) : QStringLiteral("<absent>"), required);
        if (options == u"<none>")
            QVERIFY(!back->optionsData);
        else
            QCOMPARE(back->optionsData, f->optionsData);
    }

    // Stored choices that cannot be used refuse the whole row, whether the text is broken JSON or
    // valid JSON that is not a list. A required flag that is no number is milder: "yes" simply
    // reads as no flag, and the field is still accepted.
    void fieldRowWithBrokenChoicesIsRefused()
    {
        QString why;
        QVERIFY(!FieldPojo::fromMap({{"id", 2}, {"options_data", "[{"}}, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!FieldPojo::fromMap({{"id", 2}, {"options_data", R"({"option_text":"A"})"}}));
        const std::optional<FieldPojo> odd = FieldPojo::fromMap({{"id", 2}, {"is_required", "yes"}});
        QVERIFY(odd);
        QVERIFY(!odd->isRequired);
    }

    // A past order goes in with seven values and is written with all its keys in a fixed order,
    // the missing ones as null. order_id changes from 901 to "901". part_payment_amt stays the
    // text "[]" and is not read as a list.
    void orderHistoryRowRoundTrips()
    {
        const std::optional<CustOrderPojo> o = CustOrderPojo::fromJson(
            parsed(R"({"order_id":901,"order_no":"A-7","grand_total":"450.00","status":"4","pay_mode":"-2",)"
                   R"("part_payment_flag":"yes","part_payment_amt":"[]"})"));
        QVERIFY(o);
        QCOMPARE(JsonText::dump(o->toJson()),
            QStringLiteral(R"({"order_id":"901","order_no":"A-7","token":null,"order_time":null,)"
                           R"("order_timestamp":null,"grand_total":"450.00","status":"4","username":null,"name":null,)"
                           R"("status_text":null,"part_payment_flag":"yes","part_payment_amt":"[]",)"
                           R"("pay_mode":"-2","payment_mode":null})"));
        // grand_total must be a text; as a number it refuses the order, although order_id is
        // accepted as one.
        QVERIFY(!CustOrderPojo::fromJson(parsed(R"({"grand_total":450})")));
    }
};

TAVIKORN_TEST_MAIN(TestCustomerRecord)
#include "tst_customerrecord.moc"
