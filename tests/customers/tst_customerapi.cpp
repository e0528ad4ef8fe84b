/*
 * Pins down the bodies that the customer functions of authenticationAPI and walletAPI send, and
 * how they treat failures and odd replies. calls() maps a label to a closure that builds the
 * arguments and runs one request to its end; the data rows of bodies() and failures() pick a
 * closure by that label and name the endpoint it should reach. The fake back office records each
 * request and the hook records spinner and messages, so the tests compare those records instead of
 * any screen. Where no reply is set for an endpoint, the fallback from init() answers with
 * success.
 */
#include "CustomerFixtures.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "loyalty/walletAPI.h"
#include "signin/authenticationAPI.h"

#include <functional>

using Reply = FakeBackOffice::Reply;

namespace {

// The smallest customer an update can use: name, phone and an id. Updates send the id as "id=12",
// while adds leave it out.
CustomerPojo asha()
{
    CustomerPojo c(QStringLiteral("Asha"), QStringLiteral("9001"));
    c.id = QStringLiteral("12");
    return c;
}

// Only some parts are filled in. Landmark, house number, state and zip code stay unset and are
// still expected as empty strings in kHomeJson.
AddressPojo home()
{
    AddressPojo a;
    a.latitude = QStringLiteral("0.0");
    a.longitude = QStringLiteral("0.0");
    a.address_tag = QStringLiteral("Other");
    a.address = QStringLiteral("12 Market Street");
    a.city = QStringLiteral("");
    return a;
}

using CustomerFixtures::diet;

// A customer with every value the add and update bodies could take.
CustomerPojo everything()
{
    // Also sets values that a given request must leave out: the add body has no wallet flag, the
    // update body no birth date and no custom fields. Without them here those rows would prove
    // nothing.
    CustomerPojo c = asha();
    c.address = QStringLiteral("12 Market Street");
    c.email = QStringLiteral("asha@example.com");
    c.address_json = QList<AddressPojo> {home()};
    c.birth_date = QStringLiteral("1990-05-17");
    c.customer_custom_fields = QList<FieldPojo> {diet()};
    c.wallet_credit_customer = QStringLiteral("enable");
    return c;
}

// The expected text of home(), written as adjacent literals that the compiler joins. It is
// compared character by character, so the key order and the absence of spaces count.
const QString kHomeJson = QStringLiteral(R"([{"latitude":"0.0","longitude":"0.0","address_tag":"Other",)"
                                         R"("address":"12 Market Street","city":"","landmark":"","home_no":"",)"
                                         R"("state":"","zipcode":""}])");

using Call = std::function<void()>;

// Each closure captures nothing and drops the result of its request, so one can be run repeatedly,
// as failures() does. The labels are the keys the data rows must repeat exactly.
QMap<QString, Call> calls()
{
    QMap<QString, Call> map;
    map["add, bare"] = [] { runTask(authenticationAPI::addCustomer(CustomerPojo("Asha", "9001"))); };
    // Lists that are set but empty must give the same body as lists that were never set.
    map["add, empty lists"] = [] {
        CustomerPojo c("Asha", "9001");
        c.address_json = QList<AddressPojo> {};
        c.customer_custom_fields = QList<FieldPojo> {};
        runTask(authenticationAPI::addCustomer(c));
    };
    map["add, everything"] = [] { runTask(authenticationAPI::addCustomer(everything(), QStringLiteral("C-1"))); };
    // An empty card number is still a given one: the body then ends with "card_number=", whereas
    // the bare call has no such field.
    map["add, empty card number"] = [] { runTask(authenticationAPI::addCustomer(asha(), QStringLiteral(""))); };
    map["update, bare"] = [] { runTask(authenticationAPI::updateCustomer(asha())); };
    // The opposite of the empty card number: an empty wallet flag is dropped, and the body equals
    // that of the bare update.
    map["update, empty wallet flag"] = [] {
        CustomerPojo c = asha();
        c.wallet_credit_customer = QStringLiteral("");
        runTask(authenticationAPI::updateCustomer(c));
    };
    map["update, everything"] = [] { runTask(authenticationAPI::updateCustomer(everything())); };
    map["search"] = [] { runTask(authenticationAPI::searchCustomer(QStringLiteral("Asha P"))); };
    // The page is passed as text here and as a number in the next call; both arrive as
    // "page_no=3".
    map["customer list"] = [] { runTask(authenticationAPI::getCustomerList(QStringLiteral("3"), "wallet_customers")); };
    map["card holders"] = [] { runTask(walletAPI::getCustomers(3)); };
    map["add card"] = [] { runTask(authenticationAPI::addCustomerCard(QStringLiteral("12"), QStringLiteral("C-1"))); };
    map["check card"] = [] { runTask(authenticationAPI::checkCard(QStringLiteral("C-1"))); };
    return map;
}

// Writes the fields as one "key=value" line each, in stored order, so that a single string
// comparison covers names, values, order and number of fields.
QString fieldsOf(const FakeBackOffice::Request &r)
{
    QStringList out;
    for (const auto &[k, v] : r.fields)
        out << QString::fromStdString(k + "=" + v);
    return out.join(u'\n');
}

} // namespace

// ScreenFixture is a private base here; it supplies the env, bo and hook members used throughout
// the tests.
class TestCustomerApi : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        // The extra setting gives requests a timeout of 2000 ms for these tests.
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        // Saved before any request, because bodies() expects this value in the "brand-id" header.
        KeyConst::saveString("brand_id", "7");
        // Answers endpoints without a reply of their own, so the rows of bodies() need not set
        // one.
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"success", 1}}); });
    }
    void cleanup() { tearDown(); }

    // Each body, key by key in the order sent, and whether the busy spinner covered the call.
    void bodies_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("spinner");
        // The part that the add and update bodies share. Address and email are sent even when
        // unset, as empty values.
        const QStringList contact {"name=Asha", "address=", "email=", "phone_no=9001"};
        QTest::newRow("add without optional values") << "add, bare"
                                                     << "add_customer" << QStringList {"outlet_id=4"} + contact << true;
        QTest::newRow("add with empty lists") << "add, empty lists"
                                              << "add_customer" << QStringList {"outlet_id=4"} + contact << true;
        QTest::newRow("add with every optional value")
            << "add, everything"
            << "add_customer"
            << QStringList {"outlet_id=4", "name=Asha", "address=12 Market Street", "email=asha@example.com",
                   "phone_no=9001", "address_json=" + kHomeJson, "card_number=C-1", "birth_date=1990-05-17",
                   R"(customer_custom_fields=[{"field_id":3,"field_belongs_to":"customer","value":"Vegan"}])"}
            << true;
        QTest::newRow("add with an empty card number")
            << "add, empty card number"
            << "add_customer" << QStringList {"outlet_id=4"} + contact + QStringList {"card_number="} << true;
        // Updates name the outlet "restaurant_id" where adds use "outlet_id", and the customer's
        // id follows the contact fields.
        QTest::newRow("update without a wallet flag")
            << "update, bare"
            << "update_customer" << QStringList {"restaurant_id=4"} + contact + QStringList {"id=12"} << true;
        QTest::newRow("update with an empty wallet flag")
            << "update, empty wallet flag"
            << "update_customer" << QStringList {"restaurant_id=4"} + contact + QStringList {"id=12"} << true;
        QTest::newRow("update sends no birth date and no custom fields")
            << "update, everything"
            << "update_customer"
            << QStringList {"restaurant_id=4", "name=Asha", "address=12 Market Street", "email=asha@example.com",
                   "phone_no=9001", "id=12", "address_json=" + kHomeJson, "wallet_credit_customer=enable"}
            << true;
        QTest::newRow("search") << "search"
                                << "search_customer" << QStringList {"restaurant_id=4", "search=Asha P"} << true;
        // The body holds just the page and the type, and the call runs without the spinner, as
        // does the card holder list.
        QTest::newRow("customer list has no outlet id")
            << "customer list"
            << "customer_list" << QStringList {"page_no=3", "type=wallet_customers"} << false;
        QTest::newRow("card holders, page 3")
            << "card holders"
            << "customer_list_card_wise" << QStringList {"restaurant_id=4", "page_no=3"} << false;
        QTest::newRow("add card") << "add card"
                                  << "add_customer_card"
                                  << QStringList {"outlet_id=4", "customer_id=12", "card_number=C-1"} << true;
        QTest::newRow("check card") << "check card"
                                    << "check_customer_card" << QStringList {"outlet_id=4", "card_number=C-1"} << true;
    }
    void bodies()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        QFETCH(bool, spinner);
        // A label missing from the map would yield an empty std::function, and calling that
        // throws, so each row's label has to exist in calls().
        calls().value(call)();
        const auto sent = bo->last(endpoint.toStdString());
        // Ends the test when nothing reached the endpoint, before the request is dereferenced.
        QVERIFY(sent);
        QCOMPARE(fieldsOf(*sent), fields.join(u'\n'));
        QCOMPARE(sent->header("brand-id"), std::string("7"));
        // progressShown counts how often the spinner came up; the depth on the next line must be
        // back at 0, meaning each one shown was also taken down.
        QCOMPARE(hook->progressShown, spinner ? 1 : 0);
        QCOMPARE(hook->progressDepth, 0);
        QCOMPARE(hook->messages, QStringList {});
    }

    // The layer's two failures: the functions with standard handling say them, the two list
    // requests leave them to their callers.
    void failures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("said");
        QTest::newRow("add") << "add, bare"
                             << "add_customer" << true;
        QTest::newRow("update") << "update, bare"
                                << "update_customer" << true;
        QTest::newRow("search") << "search"
                                << "search_customer" << true;
        QTest::newRow("add card") << "add card"
                                  << "add_customer_card" << true;
        QTest::newRow("check card") << "check card"
                                    << "check_customer_card" << true;
        // These two list requests stay silent in both failures; the caller has to tell from the
        // result.
        QTest::newRow("customer list") << "customer list"
                                       << "customer_list" << false;
        QTest::newRow("card holders") << "card holders"
                                      << "customer_list_card_wise" << false;
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(bool, said);
        // First failure: offline, the request must not leave at all, so the endpoint's count stays
        // 0 for the silent calls too.
        env->reachability->connected = false;
        calls().value(call)();
        QCOMPARE(hook->messages, said ? QStringList {KeyConst::noNetMsg()} : QStringList {});
        QCOMPARE(hook->noInternetShown, 0);
        QCOMPARE(bo->count(endpoint.toStdString()), 0);

        // The second half compares the whole list again, so the no-network message has to go
        // first.
        hook->messages.clear();
        env->reachability->connected = true;
        // Second failure: a 500 whose body has its own text. What is said is the general error
        // message, not "down".
        bo->setReply(endpoint.toStdString(), Reply::json({{"message", "down"}}, 500));
        calls().value(call)();
        QCOMPARE(hook->messages, said ? QStringList {KeyConst::apiCatchErrorMsg()} : QStringList {});
        QCOMPARE(hook->progressDepth, 0);
    }

    // The functions hand the parsed reply on as it came, be it an object with nested details or a
    // plain list.
    void replyComesBackUnchanged()
    {
        const Json reply = {{"success", 1}, {"message", "Customer added"}, {"customer_details", {{"id", 40}}}};
        bo->setReply("add_customer", Reply::json(reply));
        QCOMPARE(runTask(authenticationAPI::addCustomer(asha())), reply);
        bo->setReply("customer_list_card_wise", Reply::json(Json::array({{{"id", 1}}})));
        QCOMPARE(runTask(walletAPI::getCustomers(1)), Json::array({{{"id", 1}}}));
        env->reachability->connected = false;
        // Offline there is still an object to read, with 101 under "success". The default of 0
        // would show up if the key were missing.
        QCOMPARE(runTask(authenticationAPI::checkCard("C-1")).value("success", 0), 101);
    }

    // A list reply gives its customers in order, leaving out one that cannot be read; any other
    // reply gives none, and only the layer's failures are said.
    void searchReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("showProgress");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("two customers") << QByteArray(
            R"([{"id":1,"name":"Asha","phone_no":"9001"},{"id":2,"name":"Ravi","phone_no":"9002"}])")
                                       << true << QStringList {"9001", "9002"} << QStringList {};
        // The first entry has a number as its phone and the second is not an object, so both are
        // skipped and only 9002 is left.
        QTest::newRow("one unreadable") << QByteArray(
            R"([{"id":1,"phone_no":9001},"x",{"id":2,"name":"Ravi","phone_no":"9002"}])")
                                        << true << QStringList {"9002"} << QStringList {};
        // A map is no list of customers, so it gives none even with success 1, and its "Found" is
        // not shown.
        QTest::newRow("map with success 1")
            << QByteArray(R"({"success":1,"message":"Found"})") << true << QStringList {} << QStringList {};
        // Also the row that runs without the spinner, which the test checks through the count of
        // spinners shown.
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"No customer"})") << false << QStringList {}
                                 << QStringList {};
        QTest::newRow("empty list") << QByteArray("[]") << true << QStringList {} << QStringList {};
        QTest::newRow("null") << QByteArray("null") << true << QStringList {} << QStringList {};
    }
    void searchReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, showProgress);
        QFETCH(QStringList, found);
        QFETCH(QStringList, messages);
        // Sent as raw bytes, so the reply reaches the parser exactly as written in the row.
        bo->setReply("search_customer", Reply::raw(reply.toStdString(), "application/json"));
        QStringList phones;
        for (const CustomerPojo &c : runTask(authenticationAPI::searchCustomer("Asha", showProgress)))
            phones << c.phone_no.value_or("-");
        QCOMPARE(phones, found);
        QCOMPARE(hook->messages, messages);
        QCOMPARE(hook->progressShown, showProgress ? 1 : 0);
    }

    // Turning the spinner off silences the spinner alone: the no-network message is still given,
    // and the result is an empty list.
    void searchWithoutSpinnerStillSaysNoNetwork()
    {
        env->reachability->connected = false;
        QVERIFY(runTask(authenticationAPI::searchCustomer("9001", false)).isEmpty());
        QCOMPARE(hook->messages, QStringList {KeyConst::noNetMsg()});
        QCOMPARE(hook->progressShown, 0);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerApi)
#include "tst_customerapi.moc"
