/*
 * Checks orderAPI's request functions from two tables joined by name. calls() maps a name to a
 * call with fixed arguments, and everyCall() holds the row of the same name with the endpoint, the
 * body, what the user sees and the expected results. bodies, silentWithoutScreen, failures and
 * results all run over those rows, so a new function needs an entry in both tables. The fake back
 * office answers from one shared reply, which answerWith replaces under a lock. The remaining
 * tests cover single rules: cancellation dates and replies, discount text, unreadable riders and
 * nested spinners.
 */
#include "CustomerFixtures.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "OrderFixtures.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "orders/orderAPI.h"

#include <functional>
#include <mutex>
#include <utility>

using Reply = FakeBackOffice::Reply;
using Form = api_service::Form;

namespace {

// An order of the outlet with one line of tea at 40.00.
SendOrderPojo teaOrder()
{
    // No dish line is set here: tableOrder puts one into updateOrder and counterOrder puts one
    // into order. The outlet values match kOutlet.
    SendOrderPojo o;
    o.restaurantId = QStringLiteral("4");
    o.restUniqueId = QStringLiteral("R4");
    o.grandTotal = QStringLiteral("40.00");
    return o;
}

// A table order run on the service, as the order screen and the payment dialog send it.
SendOrderPojo tableOrder()
{
    SendOrderPojo o = teaOrder();
    o.orderId = QStringLiteral("9601");
    o.tableId = QStringLiteral("3");
    o.payMode = QStringLiteral("1");
    // The line goes into updateOrder and not into order, which stays empty for a table order.
    o.updateOrder = QList<Order> {OrderFixtures::teaLine(QStringLiteral("7"), QStringLiteral("Tea"))};
    return o;
}

// A counter order as the order-posting functions take it.
SendOrderPojo counterOrder()
{
    SendOrderPojo o = teaOrder();
    o.orderNo = QStringLiteral("CAFE-1");
    o.order = QList<Order> {OrderFixtures::teaLine(QStringLiteral("7"), QStringLiteral("Tea"))};
    return o;
}

using CustomerFixtures::diet;

// Fills the optional customer details as well. The birth date and the custom fields add two fields
// to the body, which the plain customer's row expects to be absent; email, address and tax id are
// sent in both cases, empty if not given.
CustomerPojo withBirthDateAndFields()
{
    CustomerPojo c(QStringLiteral("Asha"), QStringLiteral("9001"));
    c.email = QStringLiteral("asha@example.com");
    c.address = QStringLiteral("12 Market Street");
    c.tax_id = QStringLiteral("27AAAPL0000C1Z5");
    c.birth_date = QStringLiteral("1990-05-17");
    c.customer_custom_fields = QList<FieldPojo> {diet()};
    return c;
}

// Every result as JSON: no result is "none", riders are their ids.
Json result(const Json &r)
{
    return r;
}
// Gives the string "none" for an empty optional, so that it differs from an empty object and from
// a JSON null.
Json result(const std::optional<Json> &r)
{
    return r ? *r : Json("none");
}
Json result(const QList<Waiter> &riders)
{
    Json ids = Json::array();
    // A rider without an id stays in the list as null, so the count of riders still shows in the
    // comparison.
    for (const Waiter &w : riders)
        ids.push_back(w.id ? Json(*w.id) : Json(nullptr));
    return ids;
}

using Call = std::function<Json(QObject *ctx)>;

// Wraps a function that starts a task into one that runs it to its end and gives JSON; T picks the
// result() overload. T has to be named at each use, because it cannot be deduced from a lambda.
// The starter is captured by copy, so the Call may outlive the expression that made it.
template <typename T> Call call(std::function<QCoro::Task<T>(QObject *)> start)
{
    return [start](QObject *ctx) { return result(runTask(start(ctx))); };
}

// Gives the calls by row name; text after a comma marks a variant of the same function. The map is
// built anew each time, and a key used twice would silently replace the earlier call. An entry
// without a row in everyCall() is not reached by the table tests.
QMap<QString, Call> calls()
{
    QMap<QString, Call> m;
    using J = QCoro::Task<Json>;
    m["updateStatus"] = call<Json>([](QObject *ctx) -> J {
        // The caller's "status" keeps its place and takes the new status.
        const Form fields {{"driver_id", "71"}, {"status", "1"}, {"cash", "500"}};
        return orderAPI::updateStatus("9201", "5", fields, ctx);
    });
    m["changeStatusCustApp"] = call<Json>([](QObject *ctx) -> J {
        const Form fields {{"order_no", "CAFE-9204"}, {"token", "4"}};
        return orderAPI::changeStatusCustApp("9204", "7", fields, ctx);
    });
    m["updateDeliveryTm"]
        = call<Json>([](QObject *ctx) { return orderAPI::updateDeliveryTm("9301", "2026-12-16 20:00:00", ctx); });
    m["riderWearMask"] = call<Json>([](QObject *ctx) { return orderAPI::riderWearMask("CAFE-9203", "true", ctx); });
    m["riderBodyTemp"]
        = call<Json>([](QObject *ctx) { return orderAPI::riderBodyTemp("CAFE-9203", "98.4", "9820000008", ctx); });
    // The refund pay mode is empty here, and the row still expects its key in the body with an
    // empty value.
    m["cancelorder"] = call<Json>([](QObject *ctx) { return orderAPI::cancelorder("9105", "Left", "0", "", ctx); });
    // The last argument adds inventory_consume at the end of the body; the call above leaves it
    // out and the key is then absent.
    m["cancelorder, flag"] = call<Json>(
        [](QObject *ctx) { return orderAPI::cancelorder("9105", "Left", "120.00", "1", ctx, QStringLiteral("no")); });
    m["updateOrderDetail"] = call<Json>([](QObject *ctx) {
        const Json fields {
            {"refund_amount", "0"}, {"order_detail_ids", "70001"}, {"order_id", "9101"}, {"user_id", "21"}};
        return orderAPI::updateOrderDetail(fields, ctx);
    });
    m["updateOrderCustomer"] = call<Json>(
        [](QObject *ctx) { return orderAPI::updateOrderCustomer("9102", CustomerPojo("Asha", "9001"), ctx); });
    m["updateOrderCustomer, everything"]
        = call<Json>([](QObject *ctx) { return orderAPI::updateOrderCustomer("9102", withBirthDateAndFields(), ctx); });
    // This function gives an optional, so its row expects "none" for replies that are not an
    // object.
    m["updatePayment"] = call<std::optional<Json>>([](QObject *ctx) {
        return orderAPI::updatePayment("9104", R"([{"amount":"200.00"}])", "2026-12-15 13:20:00", ctx);
    });
    m["updateOrder"] = call<Json>([](QObject *ctx) { return orderAPI::updateOrder(tableOrder(), ctx); });
    m["finish_table_order"] = call<Json>([](QObject *ctx) { return orderAPI::finish_table_order(tableOrder(), ctx); });
    m["update_discount"] = call<Json>([](QObject *ctx) {
        return orderAPI::update_discount("9601", orderAPI::discountData("50.00", 10), "3", "50.00", "0", ctx);
    });
    // A zero amount makes discountData give an empty text. The discount_data key is still sent,
    // with nothing after it, and so is the empty offer id.
    m["update_discount, none"] = call<Json>([](QObject *ctx) {
        return orderAPI::update_discount("9601", orderAPI::discountData("0.00", 0), "", "0.00", "12.50", ctx);
    });
    m["cancel_table_order"] = call<Json>([](QObject *ctx) { return orderAPI::cancel_table_order("9601", ctx); });
    m["cancel_table_dish"] = call<Json>([](QObject *ctx) { return orderAPI::cancel_table_dish("70031", ctx); });
    m["getOrderDetail"] = call<Json>([](QObject *ctx) { return orderAPI::getOrderDetail("9601", ctx); });
    // The empty id in the middle must be dropped before joining: the row expects 70031,70032
    // without a double comma.
    m["orderServed"] = call<Json>([](QObject *ctx) { return orderAPI::orderServed({"70031", "", "70032"}, ctx); });
    // Functions that take no screen ignore ctx, and their rows therefore expect Nothing: no
    // spinner and no message, even on a failure.
    m["getKitchenOrder"] = call<Json>([](QObject *) { return orderAPI::getKitchenOrder(); });
    m["orderHistory"] = call<Json>([](QObject *) { return orderAPI::orderHistory(); });
    m["OrderList"] = call<Json>([](QObject *) { return orderAPI::OrderList("0", "1"); });
    m["advanceOrderList"] = call<Json>([](QObject *) { return orderAPI::advanceOrderList("2026-12-16", "2"); });
    // With an empty date the date_param key is left out altogether, not sent empty.
    m["advanceOrderList, no date"] = call<Json>([](QObject *) { return orderAPI::advanceOrderList("", "1"); });
    m["orderDeliveryDetail"] = call<Json>([](QObject *) { return orderAPI::orderDeliveryDetail("9201"); });
    m["getTodaysOrder"] = call<Json>([](QObject *ctx) {
        return orderAPI::getTodaysOrder(ctx, QStringLiteral("this_week"), QStringLiteral("2026-12-15"));
    });
    m["getTodaysOrder, bare"] = call<Json>([](QObject *ctx) { return orderAPI::getTodaysOrder(ctx); });
    m["orderByPaymentMode"] = call<Json>([](QObject *ctx) { return orderAPI::orderByPaymentMode("-2", "today", ctx); });
    m["orderDetail"] = call<Json>([](QObject *) { return orderAPI::orderDetail("9101"); });
    m["customerorderHistory"] = call<Json>([](QObject *) { return orderAPI::customerorderHistory("101"); });
    m["getFOCList"] = call<Json>([](QObject *) { return orderAPI::getFOCList(); });
    m["getfocOrderDetail"] = call<Json>([](QObject *) { return orderAPI::getfocOrderDetail("9401"); });
    m["getCancelKot"] = call<Json>([](QObject *) { return orderAPI::getCancelKot("2026-12-01", "2026-12-15"); });
    m["generateInvoice"] = call<Json>([](QObject *ctx) { return orderAPI::generateInvoice("9101", ctx); });
    m["sendEmail"] = call<Json>([](QObject *ctx) { return orderAPI::sendEmail("9101", "asha@example.com", ctx); });
    m["getDriverList"] = call<QList<Waiter>>([](QObject *ctx) { return orderAPI::getDriverList(ctx); });
    m["getAllPrefernces"] = call<Json>([](QObject *ctx) { return orderAPI::getAllPrefernces(ctx); });
    // The false turns off the spinner alone; failure messages are still shown, hence MessagesOnly
    // in the row.
    m["getAllPrefernces, no spinner"] = call<Json>([](QObject *ctx) { return orderAPI::getAllPrefernces(ctx, false); });
    m["get_rest_logo_footer"] = call<Json>([](QObject *) { return orderAPI::get_rest_logo_footer(); });
    m["getOnlineCnt"] = call<Json>([](QObject *) { return orderAPI::getOnlineCnt(); });
    // From here on the calls post a whole counter order as a JSON body.
    m["sendDeliveryOrder"] = call<Json>([](QObject *ctx) { return orderAPI::sendDeliveryOrder(counterOrder(), ctx); });
    m["updateDeliveryOrder"]
        = call<Json>([](QObject *ctx) { return orderAPI::updateDeliveryOrder(counterOrder(), ctx); });
    m["sendFoodCourtOrder"]
        = call<Json>([](QObject *ctx) { return orderAPI::sendFoodCourtOrder(counterOrder(), ctx); });
    m["sendFOCOrder"] = call<Json>([](QObject *ctx) { return orderAPI::sendFOCOrder(counterOrder(), ctx); });
    m["sendPackOrder"] = call<Json>([](QObject *ctx) { return orderAPI::sendPackOrder(counterOrder(), ctx); });
    m["bookAppointment"] = call<Json>([](QObject *ctx) { return orderAPI::bookAppointment(counterOrder(), ctx); });
    m["generateInvoiceByJson"]
        = call<Json>([](QObject *ctx) { return orderAPI::generateInvoiceByJson(counterOrder(), ctx); });
    m["sendEmailTakeAway"] = call<Json>([](QObject *ctx) { return orderAPI::sendEmailTakeAway(counterOrder(), ctx); });
    return m;
}

// A body as "key=value" lines in the order sent; a JSON body by its members' text forms.
QStringList fieldsOf(const FakeBackOffice::Request &r)
{
    QStringList out;
    // Only a JSON object is listed by its members; any other body falls through to the form
    // fields. Both branches keep the order received, so a comparison also checks the order of the
    // keys.
    if (r.json && r.json->is_object()) {
        for (const auto &[k, v] : r.json->items())
            out << QString::fromStdString(k) + u'=' + JsonText::text(v);
        return out;
    }
    for (const auto &[k, v] : r.fields)
        out << QString::fromStdString(k + "=" + v);
    return out;
}

// Writes expected JSON in the same "key=value" form as fieldsOf, so that the two lists can be
// compared directly.
QStringList jsonFields(const Json &body)
{
    QStringList out;
    for (const auto &[k, v] : body.items())
        out << QString::fromStdString(k) + u'=' + JsonText::text(v);
    return out;
}

// The form calls do not pass these values as arguments. They come from the state that init sets
// up, and most rows expect them ahead of the call's own fields.
const QStringList kOutlet {"restaurant_id=4", "rest_unique_id=R4"};

// What a call shows: the busy spinner and the texts for the layer's two failure maps.
enum Shows { Nothing, SpinnerOnly, MessagesOnly, Both };

// The result for an object, a list and a bare reply: "=" is the reply itself.
struct Results {
    // Besides "=", the text may be "none" for an empty optional, or JSON such as {} or [71].
    // expected() turns it into the value to compare with.
    QString onObject = "=", onList = "=", onOther = "=";
};
// For functions that pass on an object but give an empty object for a list or a bare value.
const Results kObjectOrEmpty {"=", "{}", "{}"};

// Declares the columns that row() fills, in the same order and with the same types; a change here
// needs the same change there and in the QFETCH lines of the tests.
void columns()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("shows");
    QTest::addColumn<QString>("onObject");
    QTest::addColumn<QString>("onList");
    QTest::addColumn<QString>("onOther");
    QTest::addColumn<QStringList>("onSuccess"); // the texts shown for a reply with success 1
}

// Adds one row whose name is also the key looked up in calls(), so both spellings must agree
// exactly. Left out, results means that each kind of reply comes back unchanged, and onSuccess
// means that success shows no text.
void row(const char *call, const char *endpoint, bool json, const QStringList &fields, Shows shows,
    const Results &results = {}, const QStringList &onSuccess = {})
{
    // The column is declared as int, so the enum has to be cast.
    QTest::newRow(call) << QString(call) << QString(endpoint) << json << fields << int(shows) << results.onObject
                        << results.onList << results.onOther << onSuccess;
}

// One row per request function.
void everyCall()
{
    // Qt Test needs the columns before the first row is added.
    columns();
    const bool form = false, json = true;
    row("updateStatus", "delivery_update_status", form,
        {"driver_id=71", "status=5", "cash=500", "restaurant_id=4", "rest_unique_id=R4", "orderid=9201"}, Both);
    // The user_id of 21 is not an argument of the call; it is the waiterid that init stores.
    row("changeStatusCustApp", "outlet_online_order_update_status", form,
        {"order_no=CAFE-9204", "token=4", "restaurant_id=4", "rest_unique_id=R4", "order_id=9204", "new_state=7",
            "user_id=21"},
        Both);
    row("updateDeliveryTm", "update_delivery_pickup_datetime", form,
        kOutlet + QStringList {"orderid=9301", "delivery_pickup_datetime=2026-12-16 20:00:00"}, Both);
    row("riderWearMask", "rider_mask_check", form, {"order_id=CAFE-9203", "wearing_mask=true"}, Both);
    row("riderBodyTemp", "rider_body_temperature", form, {"order_id=CAFE-9203", "temp=98.4", "phone=9820000008"}, Both);
    // The date is not an argument either: it is read from the fake clock, which stands at 10:00:00
    // on that day unless a test moves it.
    const QStringList cancel = kOutlet
        + QStringList {"orderid=9105", "cancellation_reason=Left", "cancellation_date_time=2026-12-15 10:00:00"};
    row("cancelorder", "cancel_order", form, cancel + QStringList {"refund_amount=0", "refund_amt_pay_mode="}, Both,
        kObjectOrEmpty);
    row("cancelorder, flag", "cancel_order", form,
        cancel + QStringList {"refund_amount=120.00", "refund_amt_pay_mode=1", "inventory_consume=no"}, Both,
        kObjectOrEmpty);
    // The keys are not in alphabetical order, so this row also relies on Json keeping them as
    // inserted. The caller's object is sent as it is, without the outlet fields.
    row("updateOrderDetail", "update_order", json,
        {"refund_amount=0", "order_detail_ids=70001", "order_id=9101", "user_id=21"}, Both, kObjectOrEmpty);
    const QStringList customer = kOutlet + QStringList {"order_id=9102", "cust_name=Asha", "cust_phone=9001"};
    row("updateOrderCustomer", "update_order_customer", form,
        customer + QStringList {"cust_email=", "cust_address=", "cust_tax_id="}, Both, kObjectOrEmpty);
    // The custom fields travel as JSON text inside a single form field, after the birth date.
    row("updateOrderCustomer, everything", "update_order_customer", form,
        customer
            + QStringList {"cust_email=asha@example.com", "cust_address=12 Market Street",
                "cust_tax_id=27AAAPL0000C1Z5", "birth_date=1990-05-17",
                R"(customer_custom_fields=[{"field_id":3,"field_belongs_to":"customer","value":"Vegan"}])"},
        Both, kObjectOrEmpty);
    row("updatePayment", "part_payment_update", form,
        kOutlet
            + QStringList {"order_id=9104", R"(part_payment_amt=[{"amount":"200.00"}])",
                "part_pay_last_updated_at=2026-12-15 13:20:00"},
        Both, {"=", "none", "none"});
    // The expected body comes from the order's own toDineinJson(), so the row proves that this
    // JSON is posted unchanged but not that its content is right. The same holds for the other
    // rows built with jsonFields.
    row("updateOrder", "dizurezi_update_order", json, jsonFields(tableOrder().toDineinJson()), Both, kObjectOrEmpty);
    row("finish_table_order", "dizurezi_finish_order", json, jsonFields(tableOrder().toDineinFinishJson()), Both,
        kObjectOrEmpty);
    const QStringList discount = kOutlet + QStringList {"order_id=9601"};
    // The percentage is passed as 10 and appears as 10.0, since it is written as a floating-point
    // number, while the amount stays the text 50.00.
    row("update_discount", "dizurezi_update_discount", form,
        discount
            + QStringList {R"(discount_data={"discount_amount":"50.00","discount_per":10.0})", "offer_id=3",
                "bill_amt_discount=50.00", "service_charge=0"},
        Both);
    row("update_discount, none", "dizurezi_update_discount", form,
        discount + QStringList {"discount_data=", "offer_id=", "bill_amt_discount=0.00", "service_charge=12.50"}, Both);
    row("cancel_table_order", "dizurezi_cancel_order", form, kOutlet + QStringList {"orderid=9601"}, Both);
    row("cancel_table_dish", "dizurezi_cancel_dish", form, kOutlet + QStringList {"orderdetailid=70031"}, Both);
    row("getOrderDetail", "dizurezi_get_order_by_orderid", form, kOutlet + QStringList {"orderid=9601"}, Both);
    // Here the ids come before the outlet fields, unlike in the rows around it, and the order
    // matters to the comparison.
    row("orderServed", "serve_order", form, QStringList {"order_detail_ids=70031,70032"} + kOutlet, Both);
    row("getKitchenOrder", "get_not_served_orders", form, kOutlet, Nothing);
    row("orderHistory", "order_history", form, kOutlet, Nothing);
    row("OrderList", "get_orders_list_new", form, kOutlet + QStringList {"status=0", "page_no=1"}, Nothing);
    row("advanceOrderList", "get_advance_order_list", form,
        kOutlet + QStringList {"page_no=2", "date_param=2026-12-16"}, Nothing);
    row("advanceOrderList, no date", "get_advance_order_list", form, kOutlet + QStringList {"page_no=1"}, Nothing);
    row("orderDeliveryDetail", "get_delivery_order_details", form, kOutlet + QStringList {"order_id=9201"}, Nothing);
    row("getTodaysOrder", "get_all_orders", form, kOutlet + QStringList {"duration=this_week", "date_param=2026-12-15"},
        SpinnerOnly);
    // Without the two optional arguments, duration and date_param are both absent from the body.
    row("getTodaysOrder, bare", "get_all_orders", form, kOutlet, SpinnerOnly);
    row("orderByPaymentMode", "payment_mode_wise_orders", form, kOutlet + QStringList {"pay_mode=-2", "duration=today"},
        SpinnerOnly);
    row("orderDetail", "get_order_details", form, kOutlet + QStringList {"order_id=9101"}, Nothing);
    row("customerorderHistory", "customer_order_history", form, kOutlet + QStringList {"cust_id=101"}, Nothing);
    row("getFOCList", "foc_order_list", form, kOutlet, Nothing);
    row("getfocOrderDetail", "foc_order_details", form, kOutlet + QStringList {"order_id=9401"}, Nothing);
    row("getCancelKot", "cancelled_kot_list", form,
        kOutlet + QStringList {"start_date=2026-12-01", "end_date=2026-12-15"}, Nothing);
    row("generateInvoice", "generate_invoice_pdf_using_order_id", form, kOutlet + QStringList {"order_id=9101"}, Both);
    // The text shown on success is fixed by the function; the reply's own message "done" is not
    // shown.
    row("sendEmail", "send_order_email_to_customer", form,
        kOutlet + QStringList {"order_id=9101", "cust_email=asha@example.com"}, Both, kObjectOrEmpty,
        {"Email send successfully..."});
    // The list reply holds one rider with user_id 71, which result() writes as [71]. An object or
    // a bare value gives an empty list, and so do the failure maps.
    row("getDriverList", "get_driver_list", form, kOutlet, Both, {"[]", "[71]", "[]"});
    row("getAllPrefernces", "get_rest_pref", form, kOutlet, Both);
    row("getAllPrefernces, no spinner", "get_rest_pref", form, kOutlet, MessagesOnly);
    row("get_rest_logo_footer", "get_rest_logo_footer", form, kOutlet, Nothing);
    row("getOnlineCnt", "get_online_order_count", form, kOutlet, Nothing);
    // The order posts share the call shape.
    const QStringList posted = jsonFields(counterOrder().toJson());
    row("sendDeliveryOrder", "delivery_order_add", json, posted, Both);
    row("updateDeliveryOrder", "delivery_update_order", json, posted, Both, kObjectOrEmpty);
    // The food court has its own body, built by foodCourtBody, whereas its neighbours post the
    // order's toJson().
    row("sendFoodCourtOrder", "food_court_order_add", json, jsonFields(orderAPI::foodCourtBody(counterOrder())), Both);
    row("sendFOCOrder", "foc_order_add", json, posted, Both);
    row("sendPackOrder", "book_walk_in_appointment", json, posted, Both);
    row("bookAppointment", "book_appointment", json, posted, Both);
    row("generateInvoiceByJson", "generate_invoice_pdf_using_order_json", json, posted, Both);
    row("sendEmailTakeAway", "send_take_away_order_email_to_customer", json, posted, Both, {},
        {"Email send successfully..."});
}

// Turns a result text of a row into the JSON to compare with, given the reply that was sent. Text
// other than the two markers must be valid JSON, because the parsed value is dereferenced without
// a check.
Json expected(const QString &text, const Json &reply)
{
    if (text == QLatin1String("="))
        return reply;
    if (text == QLatin1String("none"))
        return Json("none");
    return *JsonText::parse(text);
}

} // namespace

// The test object itself serves as the screen: run() passes it as ctx. QObject has to stay the
// first base class, as moc requires, and ScreenFixture supplies bo, hook and env.
class TestOrderEndpoints : public QObject, ScreenFixture
{
    Q_OBJECT

    // What the back-office answers every endpoint with; its thread reads it.
    std::mutex m_replyLock;
    Reply m_reply;

    // Sets the reply for every endpoint until the next call of this function. It has no effect
    // once a test has installed a fallback of its own.
    void answerWith(const Reply &reply)
    {
        std::lock_guard lock(m_replyLock);
        m_reply = reply;
    }
    // Runs a named call to its end with this object as the screen. An unknown name yields an empty
    // std::function, which throws when called.
    Json run(const QString &name) { return calls().value(name)(this); }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        // bodies expects this value in the brand-id header of each request.
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("waiterid", "21");
        // Success 1 is the default, so that bodies sees the texts shown on success; a test that
        // needs another reply sets it after init.
        answerWith(Reply::json({{"success", 1}, {"message", "done"}}));
        // The reply is copied while the lock is held, so a later answerWith cannot change it while
        // it is being sent.
        bo->setFallback([this](const FakeBackOffice::Request &) {
            std::lock_guard lock(m_replyLock);
            return m_reply;
        });
    }
    void cleanup() { tearDown(); }

    // Each body key by key in the order sent, through the request helper of its kind, and what the
    // call showed around it.
    void bodies_data() { everyCall(); }
    void bodies()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(bool, json);
        QFETCH(QStringList, fields);
        QFETCH(int, shows);
        QFETCH(QStringList, onSuccess);
        // Fails with the name of the row if calls() has no entry for it, before run() would call
        // an empty function.
        QVERIFY2(calls().contains(call), qPrintable(call));
        run(call);
        const auto sent = bo->last(endpoint.toStdString());
        QVERIFY(sent);
        // Form and JSON bodies are told apart here, because fieldsOf gives the same kind of list
        // for both.
        QCOMPARE(sent->json.has_value(), json);
        QCOMPARE(fieldsOf(*sent), fields);
        QCOMPARE(sent->header("brand-id"), std::string("7"));
        // progressShown counts how often a spinner was put up, and progressDepth how many are
        // still up. One shown with a depth of 0 means that the call took its spinner down again.
        QCOMPARE(hook->progressShown, shows == SpinnerOnly || shows == Both ? 1 : 0);
        QCOMPARE(hook->progressDepth, 0);
        QCOMPARE(hook->messages, onSuccess);
    }

    // Without a screen nothing shows, whatever the reply.
    void silentWithoutScreen_data() { everyCall(); }
    void silentWithoutScreen()
    {
        QFETCH(QString, call);
        // An HTTP 500 would bring up the failure message in the calls that have one, so silence
        // here is due to the missing screen. init installs the shared reply again before the next
        // row.
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"success", 1}}, 500); });
        calls().value(call)(nullptr);
        QCOMPARE(hook->progressShown, 0);
        QCOMPARE(hook->messages, QStringList {});
    }

    // No network: nothing leaves the terminal. A failed request: it was sent. Either way the
    // functions with messages say so once, the others stay silent, and the reply comes back.
    void failures_data() { everyCall(); }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(int, shows);
        QFETCH(QString, onObject);
        const bool says = shows == MessagesOnly || shows == Both;

        // The offline half comes first, so that the count of 0 proves nothing was sent; the online
        // half then expects exactly 1.
        env->reachability->connected = false;
        const Json offline = run(call);
        // The function makes up the 101 reply itself, since no request went out. It passes through
        // the same mapping as an object from the service, so the rider list, for example, is
        // empty.
        QCOMPARE(offline, expected(onObject, Json {{"success", 101}}));
        QCOMPARE(bo->count(endpoint.toStdString()), 0);
        QCOMPARE(hook->messages, says ? QStringList {KeyConst::noNetMsg()} : QStringList {});

        // The hook gathers messages over the whole test, so the offline text must be cleared
        // before the second half is checked.
        hook->messages.clear();
        env->reachability->connected = true;
        // The body claims success 1 but the HTTP status is 500, and the expected result is 102:
        // the status outweighs the body.
        answerWith(Reply::json({{"success", 1}}, 500));
        const Json failed = run(call);
        QCOMPARE(failed, expected(onObject, Json {{"success", 102}}));
        // A count of 1 also shows that the offline call was not sent later and that the failed
        // request was not repeated.
        QCOMPARE(bo->count(endpoint.toStdString()), 1);
        QCOMPARE(hook->messages, says ? QStringList {KeyConst::apiCatchErrorMsg()} : QStringList {});
        QCOMPARE(hook->progressDepth, 0);
    }

    // What each function gives for an object, a list and a bare value, none of which shows a text.
    void results_data() { everyCall(); }
    void results()
    {
        QFETCH(QString, call);
        QFETCH(QString, onObject);
        QFETCH(QString, onList);
        QFETCH(QString, onOther);
        // Success is 0 here, because a reply with 1 would show the texts of the email functions; a
        // refusal must show nothing.
        const Json object {{"success", 0}, {"message", "done"}};
        // The entry has the shape of a rider, so that getDriverList can read it; the other
        // functions treat it as a plain list.
        const Json list = Json::array({Json {{"user_id", 71}, {"user_name", "ramesh"}}});
        const Json bare = "done";
        const std::pair<Json, QString> cases[] = {{object, onObject}, {list, onList}, {bare, onOther}};
        for (const auto &[reply, want] : cases) {
            answerWith(Reply::json(reply));
            QCOMPARE(run(call), expected(want, reply));
        }
        QCOMPARE(hook->messages, QStringList {});
    }

    // The cancellation is dated when it is posted, by the terminal's clock.
    void cancellationDatedAtThePost()
    {
        env->clock->setNow(QDateTime(QDate(2026, 12, 15), QTime(18, 30, 5)));
        run("cancelorder");
        // The clock moves on by 90,000 ms, which is 90 seconds, so 18:30:05 becomes 18:31:35 in
        // the second request. A date taken once and kept would fail here.
        env->clock->advance(90'000);
        run("cancelorder");
        const auto sent = bo->requests("cancel_order");
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[0].qfield("cancellation_date_time"), QStringLiteral("2026-12-15 18:30:05"));
        QCOMPARE(sent[1].qfield("cancellation_date_time"), QStringLiteral("2026-12-15 18:31:35"));
    }

    // The service's own answers to a cancellation pass through; only its 102 is said.
    void cancelReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("cancelled") << QByteArray(R"({"success":0,"message":"Order cancelled successfully"})")
                                   << QStringList {};
        // Here 102 arrives in the body of a reply that itself succeeded, and it is still announced
        // like a failed request.
        QTest::newRow("failed") << QByteArray(R"({"success":102})") << QStringList {KeyConst::apiCatchErrorMsg()};
        QTest::newRow("refused") << QByteArray(R"({"success":2,"message":"Day closed"})") << QStringList {};
    }
    void cancelReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, said);
        const Json body = *JsonText::parse(reply);
        answerWith(Reply::json(body));
        QCOMPARE(run("cancelorder"), body);
        QCOMPARE(hook->messages, said);
    }

    // The bill discount travels as JSON text only when there is an amount.
    void discountData_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        // A chosen offer's discount type and kind; empty for none.
        QTest::addColumn<QStringList>("offer");
        const QStringList none;
        QTest::newRow("percent") << "50.00" << 10.0 << R"({"discount_amount":"50.00","discount_per":10.0})" << none;
        // The amount is passed on as the text given, so 12.5 is not padded to 12.50, and a
        // percentage of 0 is still written, as 0.0.
        QTest::newRow("flat amount") << "12.5" << 0.0 << R"({"discount_amount":"12.5","discount_per":0.0})" << none;
        QTest::newRow("zero") << "0.00" << 0.0 << "" << none;
        QTest::newRow("empty") << "" << 0.0 << "" << none;
        // The amount alone decides: with a percentage of 5 the text is still empty when the amount
        // is negative or not a number.
        QTest::newRow("negative") << "-5" << 5.0 << "" << none;
        QTest::newRow("not a number") << "abc" << 5.0 << "" << none;
        QTest::newRow("offer with its kind")
            << "30.0" << 10.0
            << R"({"discount_amount":"30.0","discount_per":10.0,"discount_type":"amount","offer_type":"volm_offer"})"
            << QStringList {"amount", "volm_offer"};
        // An empty kind leaves offer_type out of the text, while the discount type stays.
        QTest::newRow("offer without a kind")
            << "30.0" << 10.0 << R"({"discount_amount":"30.0","discount_per":10.0,"discount_type":"percentage"})"
            << QStringList {"percentage", ""};
    }
    void discountData()
    {
        QFETCH(QString, amount);
        QFETCH(double, percent);
        QFETCH(QString, text);
        QFETCH(QStringList, offer);
        // The list holds the type first and the kind last; an empty list leaves both arguments
        // unset, as for a discount without an offer.
        const OptText discountType = offer.isEmpty() ? OptText() : OptText(offer.first());
        const OptText offerType = offer.isEmpty() ? OptText() : OptText(offer.last());
        QCOMPARE(orderAPI::discountData(amount, percent, discountType, offerType), text);
    }

    // A rider that does not read is left out (and logged); the others still come. A list reply
    // without riders and the service's own failure maps give none.
    void driverList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("logged");
        // Two of the four entries are dropped: the one whose id is the text "x" and the one that
        // is a bare string. The rider with id 72 has no name and is kept all the same.
        QTest::newRow("unreadable riders")
            << QByteArray(R"([{"user_id":71,"user_name":"ramesh"},{"user_id":"x"},"rider",{"user_id":72}])")
            << QList<qint64> {71, 72} << QStringList {} << true;
        QTest::newRow("no riders") << QByteArray("[]") << QList<qint64> {} << QStringList {} << false;
        QTest::newRow("no network") << QByteArray(R"({"success":101})") << QList<qint64> {}
                                    << QStringList {KeyConst::noNetMsg()} << false;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"No riders"})") << QList<qint64> {}
                                 << QStringList {} << false;
    }
    void driverList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<qint64>, ids);
        QFETCH(QStringList, said);
        QFETCH(bool, logged);
        answerWith(Reply::json(*JsonText::parse(reply)));
        // The capture has to exist before the call, or the log line about the unreadable riders
        // would be missed.
        LogCapture log;
        const QList<Waiter> riders = runTask(orderAPI::getDriverList(this));
        QList<qint64> got;
        for (const Waiter &w : riders)
            got << w.id.value_or(-1);
        QCOMPARE(got, ids);
        QCOMPARE(hook->messages, said);
        QCOMPARE(log.contains("get_driver_list"), logged);
    }

    // The tax list read in the background shows no spinner and leaves up the spinner of a request
    // still running; with its spinner it takes down only its own.
    void taxesLeaveOtherSpinnersUp()
    {
        // Puts the counts at one shown and one still up, the state that the background read must
        // leave unchanged.
        UiHook::current().showProgress(); // another request under way
        runTask(orderAPI::getAllPrefernces(this, false));
        QCOMPARE(hook->progressShown, 1);
        QCOMPARE(hook->progressDepth, 1);
        // This call shows a spinner of its own, so the total rises to 2, and the depth returns to
        // 1 because the first spinner stays up.
        runTask(orderAPI::getAllPrefernces(this));
        QCOMPARE(hook->progressShown, 2);
        QCOMPARE(hook->progressDepth, 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
TAVIKORN_TEST_MAIN(TestOrderEndpoints)
#include "tst_orderendpoints.moc"
