/*
 * Calls the stock requests of cuisineDishAPI against a fake back office over HTTP and checks what
 * is sent and what the user sees. One table, endpoints(), pairs each endpoint with a call and the
 * form expected of it; the data functions pass an index into that table, and the tests look the
 * entry up again. Each test builds its own Fixture, so request logs and messages do not mix. The
 * application wiring is installed once, before the first test.
 */
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/KeyConst.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QObject>
#include <functional>
#include <set>
#include <vector>

using Reply = FakeBackOffice::Reply;

namespace {

// Everything one request needs. The members are built in this order and destroyed in reverse, so
// the environment outlives the server and the screen object that guarded calls receive.
struct Fixture {
    TestEnv env;
    RecordingUiHook ui;
    FakeBackOffice bo;
    QObject screen;
    Fixture()
    {
        // The server starts first because its base URL goes into the installation settings on the
        // next line. The timeout of 2000 ms set there keeps a request that gets no answer from
        // holding up the run.
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl(), "backoffice/request_timeout_ms=2000"});
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        // The brand id is not a form field: it travels as the "brand-id" header, which
        // sendsItsFieldsInOrder() checks for every endpoint.
        KeyConst::saveString("brand_id", "7");
    }
};

using Call = std::function<Json(QObject *screen)>;

// One row of the table: the endpoint a call must reach, and how its request must look. A row is
// either a JSON post or a form post, so fields stays empty when json is true.
struct Endpoint {
    std::string endpoint;
    // Runs the request to its end and returns the reply. The screen is passed on only by the calls
    // that take a context object.
    Call call;
    QStringList fields; // form fields in order; empty for a JSON body
    bool json = false;
    // A guarded call shows the progress display once and hides it again. It also reports a failure
    // to the user, except that stock writes leave a failed reply to their screen.
    bool guarded = false;
};

// The content does not matter to these tests. It only has to arrive unchanged, since the received
// JSON is compared with it whole.
const Json kBody = {{"restaurant_id", "4"}, {"stock_update", Json::array({{{"stock_item_id", "1"}}})}};

// The position in this list is the index used by the data functions. A new request needs a row
// here and a higher count in everyEndpointOnce(), and if it moves stock, its name in movesStock()
// as well.
QList<Endpoint> endpoints()
{
    // The two fields that identify the outlet. They come first in the form posts that use them,
    // and further fields are appended after them.
    const QStringList outlet {"restaurant_id", "rest_unique_id"};
    return {
        {"get_inventory_item_category_wise", [](QObject *) { return runTask(cuisineDishAPI::getCatInventoryItem()); },
            outlet},
        {"get_inventory_item", [](QObject *) { return runTask(cuisineDishAPI::getInventoryItem()); }, outlet},
        {"get_recipe_item", [](QObject *) { return runTask(cuisineDishAPI::get_recipe_item()); }, outlet},
        {"get_supplier_list", [](QObject *s) { return runTask(cuisineDishAPI::getSuppliers(s)); }, {}, false, true},
        {"get_warehouse_outlet_list", [](QObject *) { return runTask(cuisineDishAPI::getLocations()); }, {}},
        {"add_stock", [](QObject *s) { return runTask(cuisineDishAPI::add_stock(kBody, s)); }, {}, true, true},
        {"add_item_purchase_order", [](QObject *s) { return runTask(cuisineDishAPI::add_stock_supplier(kBody, s)); },
            {}, true, true},
        {"purchase_recipe_item", [](QObject *s) { return runTask(cuisineDishAPI::purchase_recipe(kBody, s)); }, {},
            true, true},
        {"add_recipe_purchase_order",
            [](QObject *s) { return runTask(cuisineDishAPI::purchase_recipe_supplier(kBody, s)); }, {}, true, true},
        {"damage_minus_stock", [](QObject *s) { return runTask(cuisineDishAPI::damage_item(kBody, s)); }, {}, true,
            true},
        {"damage_minus_recipe_stock", [](QObject *s) { return runTask(cuisineDishAPI::damage_recipe(kBody, s)); }, {},
            true, true},
        {"reconcile_item_stock", [](QObject *s) { return runTask(cuisineDishAPI::reconcile_item(kBody, s)); }, {}, true,
            true},
        {"reconcile_recipe_stock", [](QObject *s) { return runTask(cuisineDishAPI::reconcile_recipe(kBody, s)); }, {},
            true, true},
        {"get_item_list_for_recipe_consumption", [](QObject *) { return runTask(cuisineDishAPI::getItems()); }, outlet},
        {"item_wise_recipe_consumption",
            [](QObject *s) {
                // "4,5" holds two modifiers in one argument and must arrive as a single field, not
                // split at the comma.
                return runTask(cuisineDishAPI::damage_item_receipe(
                    u"2026-12-16"_qs, u"9"_qs, u"2"_qs, u"1"_qs, u"spilt"_qs, u"4,5"_qs, s));
            },
            outlet + QStringList {"consumption_date", "item_id", "qty", "unit_id", "stock_comment", "modifier_id"},
            false, true},
        {"po_list",
            [](QObject *) { return runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-16"_qs, u"all"_qs)); },
            outlet + QStringList {"startdate", "enddate", "status"}},
        {"po_detail", [](QObject *) { return runTask(cuisineDishAPI::poDetail(u"77"_qs)); },
            outlet + QStringList {"purchase_order_id"}},
        {"po_dispatch_data", [](QObject *) { return runTask(cuisineDishAPI::poDispatch(u"77"_qs)); },
            outlet + QStringList {"purchase_order_id"}},
        {"accept_po_items", [](QObject *) { return runTask(cuisineDishAPI::sendAcceptPO(kBody)); }, {}, true, true},
        {"get_outlet_for_item_stock_transfer", [](QObject *) { return runTask(cuisineDishAPI::getOutletsItem()); },
            outlet},
        {"get_outlet_for_recipe_stock_transfer", [](QObject *) { return runTask(cuisineDishAPI::getOutletsRecipe()); },
            outlet},
        {"get_transfer_item", [](QObject *) { return runTask(cuisineDishAPI::getStockItem(u"8"_qs)); },
            {"transfer_from_outlet", "transfer_to_outlet"}},
        {"get_transfer_recipe_item", [](QObject *) { return runTask(cuisineDishAPI::getStockRecipe(u"8"_qs)); },
            {"transfer_from_outlet", "transfer_to_outlet"}},
        {"get_item_wise_batch_list", [](QObject *s) { return runTask(cuisineDishAPI::getBatches(u"12"_qs, s)); },
            outlet + QStringList {"item_id"}, false, true},
        {"transfer_item_stock", [](QObject *s) { return runTask(cuisineDishAPI::transfer_item(kBody, s)); }, {}, true,
            true},
        {"transfer_recipe_stock", [](QObject *s) { return runTask(cuisineDishAPI::transfer_recipe(kBody, s)); }, {},
            true, true},
    };
}

// The writes that move stock: a failure after the post may have been applied.
bool movesStock(const std::string &endpoint)
{
    // failuresOfTheLayer() uses this list to choose the expected messages. A stock write left out
    // of it would be expected to show the general error text after a failed reply.
    static const QStringList writes {"add_stock", "add_item_purchase_order", "purchase_recipe_item",
        "add_recipe_purchase_order", "damage_minus_stock", "damage_minus_recipe_stock", "reconcile_item_stock",
        "reconcile_recipe_stock", "item_wise_recipe_consumption", "accept_po_items", "transfer_item_stock",
        "transfer_recipe_stock"};
    return writes.contains(QString::fromStdString(endpoint));
}

// Keeps the order in which the fields arrived, so comparing the result with a row's fields checks
// their order as well as their names.
QStringList names(const FakeBackOffice::Fields &fields)
{
    QStringList out;
    for (const auto &[name, value] : fields)
        out.append(QString::fromStdString(name));
    return out;
}

} // namespace

// The stock requests of the inventory screens against a real HTTP fake.
class TestInventoryApi : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // Each request of the table posts once, to its own endpoint and nowhere else, and no two share
    // one: the inventory screens reach 26 endpoints.
    void everyEndpointOnce()
    {
        std::set<std::string> reached;
        for (const Endpoint &e : endpoints()) {
            // A new fixture for each row, so the single request counted below can only come from
            // this call.
            Fixture f;
            f.bo.setReply(e.endpoint, Reply::json(Json::array()));
            e.call(&f.screen);
            // Asked for without an endpoint name, the log holds requests to every endpoint, so an
            // extra call to some other one fails the check too.
            const std::vector<FakeBackOffice::Request> sent = f.bo.requests();
            QVERIFY2(sent.size() == 1, e.endpoint.c_str());
            QCOMPARE(sent.front().endpoint, e.endpoint);
            // insert() reports false for a name that is already in the set, which catches two rows
            // that share an endpoint.
            QVERIFY2(reached.insert(e.endpoint).second, e.endpoint.c_str());
        }
        QCOMPARE(reached.size(), std::size_t(26));
    }

    void sendsItsFieldsInOrder_data()
    {
        QTest::addColumn<int>("index");
        const QList<Endpoint> all = endpoints();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).endpoint.c_str()) << i;
    }
    void sendsItsFieldsInOrder()
    {
        QFETCH(int, index);
        const Endpoint e = endpoints().at(index);
        Fixture f;
        // The reply is a list with one entry, so the test also shows that a list reaches the
        // caller as a list and is not wrapped in an object.
        f.bo.setReply(e.endpoint, Reply::json(Json::array({{{"id", "1"}}})));
        const Json reply = e.call(&f.screen);
        // Lists come back as lists, guarded or not.
        QVERIFY(reply.is_array());
        const auto requests = f.bo.requests(e.endpoint);
        QCOMPARE(requests.size(), std::size_t(1));
        const FakeBackOffice::Request &r = requests.front();
        QCOMPARE(r.header("brand-id"), std::string("7"));
        if (e.json) {
            QVERIFY(r.header("content-type").find("application/json") != std::string::npos);
            QVERIFY(r.json);
            QCOMPARE(*r.json, kBody);
        } else {
            QCOMPARE(names(r.fields), e.fields);
            if (e.fields.contains(u"rest_unique_id"_qs))
                QCOMPARE(r.qfield("rest_unique_id"), u"R4"_qs);
            // For transfers the sending outlet is filled in from the saved "rest_id", here 4. The
            // caller passes only the receiving one, here 8.
            if (e.fields.contains(u"transfer_from_outlet"_qs)) {
                QCOMPARE(r.qfield("transfer_from_outlet"), u"4"_qs);
                QCOMPARE(r.qfield("transfer_to_outlet"), u"8"_qs);
            }
            // A form post without fields must have an empty body, not an empty JSON object.
            if (e.fields.isEmpty())
                QCOMPARE(r.body, std::string());
        }
        // Shown exactly once for a guarded call and not at all for the others. A depth of 0
        // afterwards means that every show was matched by a hide.
        QCOMPARE(f.ui.progressShown, e.guarded ? 1 : 0);
        QCOMPARE(f.ui.progressDepth, 0);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The arguments are strings in a row and easy to swap. Item "9", quantity "2" and unit "1" all
    // differ, so a mix-up would show in the quantity checked below.
    void recipeConsumptionSendsItsValues()
    {
        Fixture f;
        f.bo.setReply("item_wise_recipe_consumption", Reply::json({{"success", 1}}));
        runTask(cuisineDishAPI::damage_item_receipe(
            u"2026-12-16"_qs, u"9"_qs, u"2"_qs, u"1"_qs, u"spilt"_qs, u"4,5"_qs, &f.screen));
        const auto r = f.bo.requests("item_wise_recipe_consumption").front();
        QCOMPARE(r.qfield("consumption_date"), u"2026-12-16"_qs);
        QCOMPARE(r.qfield("modifier_id"), u"4,5"_qs);
        QCOMPARE(r.qfield("qty"), u"2"_qs);
    }

    void failuresOfTheLayer_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("online");
        const QList<Endpoint> all = endpoints();
        // Two rows per endpoint, one offline and one with a failing server, which makes 52 rows
        // for the 26 endpoints.
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s offline", all.at(i).endpoint.c_str()) << i << false;
            QTest::addRow("%s failing", all.at(i).endpoint.c_str()) << i << true;
        }
    }
    // Guarded ones say it once and let the screen go; plain ones stay silent. A stock write says
    // only "no network": after a failed reply its screen tells what is known, never "try again".
    void failuresOfTheLayer()
    {
        QFETCH(int, index);
        QFETCH(bool, online);
        const Endpoint e = endpoints().at(index);
        Fixture f;
        f.env.reachability->connected = online;
        // An HTML page with status 500 is both an error and not JSON. It must still come back to
        // the caller as an object with a success code.
        f.bo.setReply(e.endpoint, Reply::raw("<html>down</html>", "text/html", 500));
        const Json reply = e.call(&f.screen);
        QVERIFY(reply.is_object());
        // 101 stands for no network and 102 for a request that failed with the network up. The
        // entry screens' tests feed the same two codes in as replies.
        QCOMPARE(reply.value("success", 0), online ? 102 : 101);
        QCOMPARE(f.ui.progressDepth, 0);
        QCOMPARE(f.ui.noInternetShown, 0);
        // Checked before guarded, because the stock writes are guarded as well and would otherwise
        // be expected to show the general error text.
        if (movesStock(e.endpoint))
            QCOMPARE(f.ui.messages, online ? QStringList() : QStringList {KeyConst::noNetMsg()});
        else if (e.guarded)
            QCOMPARE(f.ui.messages, QStringList {online ? KeyConst::apiCatchErrorMsg() : KeyConst::noNetMsg()});
        else
            QVERIFY(f.ui.messages.isEmpty());
    }

    void serviceAnswersPassThroughSilently()
    {
        Fixture f;
        // A refusal by the service is an answer and not a failure of the layer. It is returned
        // unchanged, not replaced by code 102, and telling the user is left to the caller.
        const Json refused = {{"status", 400}, {"message", "Stock item not found"}};
        f.bo.setReply("add_stock", Reply::json(refused));
        QCOMPARE(runTask(cuisineDishAPI::add_stock(kBody, &f.screen)), refused);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.ui.progressDepth, 0);
    }
};

TAVIKORN_TEST_MAIN(TestInventoryApi)
#include "tst_inventoryapi.moc"
