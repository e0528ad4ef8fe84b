/*
 * Checks the electronic-payment calls of orderAPI against a fake back office: what each one posts,
 * what it shows on screen and what it returns. payCalls maps a name to a call with fixed
 * arguments, and everyPayCall holds the expectations under the same name, so bodies and failures
 * share one table and differ in how the network and the back office behave. run looks a call up
 * and hands its coroutine to runTask for the result. A new request function needs an entry in both
 * places under one name.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "orders/orderAPI.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>

using Reply = FakeBackOffice::Reply;

namespace {

using PayCall = std::function<QCoro::Task<Json>(QObject *ctx)>;

// 2026-12-16 09:30:15.042 UTC, the request time every initiate here carries.
const QDateTime kPayNow(QDate(2026, 12, 16), QTime(9, 30, 15, 42), QTimeZone::utc());
// The text "1797413415042". kPayNow must stay defined above it, as globals of one source file are
// initialised in the order of their definition.
const QString kPayStamp = QString::number(kPayNow.toMSecsSinceEpoch());

// checkPinelabStatus, cancelPineLab and cancelRazorpay take no ctx; they are also the PayNothing
// rows of everyPayCall.
QMap<QString, PayCall> payCalls()
{
    QMap<QString, PayCall> m;
    // The amount goes out as given, thousands comma included: everyPayCall expects "1,050.50"
    // here, and "105.5" rather than "105.50" for initRazorpay.
    m["initTransPineLab"]
        = [](QObject *ctx) { return orderAPI::initTransPineLab("CAFE-71", kPayStamp, "1,050.50", "12", 10, ctx); };
    m["initRazorpay"] = [](QObject *ctx) { return orderAPI::initRazorpay("CAFE-71", kPayStamp, "105.5", "Card", ctx); };
    m["paytmSaleRequest"]
        = [](QObject *ctx) { return orderAPI::paytmSaleRequest("CAFE-71", kPayStamp, "105.50", ctx); };
    m["initNMI"] = [](QObject *ctx) { return orderAPI::initNMI("CAFE-71", kPayStamp, "105.50", ctx); };
    m["initBharatPe"] = [](QObject *ctx) { return orderAPI::initBharatPe("CAFE-71", kPayStamp, "105.50", ctx); };
    m["initQRBharatPe"] = [](QObject *ctx) { return orderAPI::initQRBharatPe("CAFE-71", kPayStamp, "105.50", ctx); };
    m["checkPinelabStatus"] = [](QObject *) { return orderAPI::checkPinelabStatus("T-1", "P-9"); };
    m["cancelPineLab"] = [](QObject *) { return orderAPI::cancelPineLab("T-1", "P-9"); };
    m["checkStatusRazorpay"] = [](QObject *ctx) { return orderAPI::checkStatusRazorpay("T-1", ctx); };
    m["cancelRazorpay"] = [](QObject *) { return orderAPI::cancelRazorpay("T-1"); };
    m["checkPaytmStatus"] = [](QObject *ctx) { return orderAPI::checkPaytmStatus("T-1", ctx); };
    m["checkStatusBharatPe"] = [](QObject *ctx) { return orderAPI::checkStatusBharatPe("T-1", ctx); };
    m["checkStatusQRBharatPe"] = [](QObject *ctx) { return orderAPI::checkStatusQRBharatPe("T-1", ctx); };
    m["checkStatusNMI"] = [](QObject *ctx) { return orderAPI::checkStatusNMI("T-1", ctx); };
    // updateOrderPayment may return no value, which a PayCall cannot express, so that case becomes
    // the text "none". The lambda captures nothing, and ctx as a parameter is kept in the
    // coroutine's own frame across the co_await.
    m["updateOrderPayment"] = [](QObject *ctx) -> QCoro::Task<Json> {
        const std::optional<Json> r = co_await orderAPI::updateOrderPayment("9101", "7", ctx);
        co_return r.value_or(Json("none"));
    };
    m["updateOrderPayment, record"] = [](QObject *ctx) -> QCoro::Task<Json> {
        const std::optional<Json> r
            = co_await orderAPI::updateOrderPayment("9101", "7", ctx, QStringLiteral(R"({"token":"N-5"})"));
        co_return r.value_or(Json("none"));
    };
    return m;
}

// PaySpinnerOnly shows a spinner but stays silent on failure; PayBoth also gives a message when
// the network or the request fails. bodies checks the spinner, failures the messages.
enum PayShows { PayNothing, PaySpinnerOnly, PayBoth };

// The values must follow the columns of everyPayCall in order and type, hence the int for shows.
// The call's name is also the row's name, so a failing row tells which function broke.
void payRow(const char *call, const char *endpoint, const QStringList &fields, PayShows shows)
{
    QTest::newRow(call) << QString(call) << QString(endpoint) << fields << int(shows);
}

// One row per request function: its endpoint, its fields in the order sent and what it shows.
void everyPayCall()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("shows");
    const QStringList outlet {"restaurant_id=4", "rest_unique_id=R4"};
    // order_no and the stamp are arguments of the call, while user_id=21 is the waiterid saved in
    // init.
    const QStringList init = outlet + QStringList {"user_id=21", "order_no=CAFE-71", "order_timestamp=" + kPayStamp};
    payRow("initTransPineLab", "init_txn_pine_labs",
        init
            + QStringList {"amount=1,050.50", "payment_mode=12", "payment_type=uploadbilledtransaction",
                "allowed_payement_type=10"},
        PaySpinnerOnly);
    // payment_mode=8 is the razorpay_payment_mode saved in init; the call's own "Card" goes into
    // payment_type.
    payRow("initRazorpay", "initiate_payment_ezetap_razorpay",
        init + QStringList {"amount=105.5", "payment_mode=8", "payment_type=Card"}, PayBoth);
    payRow("paytmSaleRequest", "sale_request_paytm",
        init + QStringList {"amount=105.50", "payment_mode=paytm", "payment_type=edc"}, PayBoth);
    payRow("initNMI", "nmi_initiate_transaction", init + QStringList {"amount=105.50", "payment_mode=nmi"}, PayBoth);
    payRow("initBharatPe", "bharatpe_edc_initiate_transaction",
        init + QStringList {"amount=105.50", "payment_mode=bharatpe", "payment_type=edc"}, PayBoth);
    payRow("initQRBharatPe", "bharatpe_dynamicqr_initiate_transaction",
        init + QStringList {"amount=105.50", "payment_mode=bharatpe", "payment_type=dynamicqr"}, PayBoth);
    const QStringList pinelab = outlet + QStringList {"transaction_id=T-1", "plutus_transaction_reference_id=P-9"};
    payRow("checkPinelabStatus", "check_pine_labs_txn_status", pinelab, PayNothing);
    payRow("cancelPineLab", "cancel_pine_labs_txn", pinelab, PayNothing);
    const QStringList txn = outlet + QStringList {"transaction_id=T-1"};
    payRow("checkStatusRazorpay", "transaction_status_ezetap_razorpay", txn, PayBoth);
    payRow("cancelRazorpay", "cancel_transaction_ezetap_razorpay", txn, PayNothing);
    payRow("checkPaytmStatus", "transaction_status_paytm", txn, PayBoth);
    payRow("checkStatusBharatPe", "bharatpe_edc_check_txn_status", txn, PayBoth);
    payRow("checkStatusQRBharatPe", "bharatpe_dynamicqr_check_txn_status", txn, PayBoth);
    payRow("checkStatusNMI", "nmi_check_txn_status", txn, PayBoth);
    const QStringList change = outlet + QStringList {"order_id=9101", "pay_mode=7", "user_id=21"};
    payRow("updateOrderPayment", "update_order_payment_mode", change, PayBoth);
    // The record adds txn_id at the end. Without one, as in the row above, the field is left out
    // rather than sent empty.
    payRow("updateOrderPayment, record", "update_order_payment_mode",
        change + QStringList {R"(txn_id={"token":"N-5"})"}, PayBoth);
}

// Keeps the order of the request's fields, so comparing the lists also fails on a swapped or an
// extra field.
QStringList sentFields(const FakeBackOffice::Request &r)
{
    QStringList out;
    for (const auto &[k, v] : r.fields)
        out << QString::fromStdString(k + "=" + v);
    return out;
}

} // namespace

// The electronic-payment requests: bodies, spinner and messages, replies.
class TestPaymentRequests : public QObject, ScreenFixture
{
    Q_OBJECT

    Json run(const QString &name, QObject *ctx) { return runTask(payCalls().value(name)(ctx)); }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("razorpay_payment_mode", "8");
        env->clock->setNow(kPayNow);
        // The reply does not depend on the endpoint, so a call to a wrong one still returns
        // success; bodies notices it because last() finds no request for the expected endpoint.
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"success", 1}}); });
    }
    void cleanup() { tearDown(); }

    void bodies_data() { everyPayCall(); }
    void bodies()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        QFETCH(int, shows);
        // For an unknown name QMap::value gives an empty std::function, and calling that throws,
        // so a mistyped row is caught here.
        QVERIFY2(payCalls().contains(call), qPrintable(call));
        // The parentheses around the Json value are needed: without them the preprocessor would
        // split the macro's arguments at the comma inside the braces.
        QCOMPARE(run(call, this), (Json {{"success", 1}}));
        const auto sent = bo->last(endpoint.toStdString());
        QVERIFY(sent);
        QCOMPARE(sentFields(*sent), fields);
        QCOMPARE(sent->header("brand-id"), std::string("7"));
        QCOMPARE(hook->progressShown, shows == PayNothing ? 0 : 1);
        // A depth of 0 means that a spinner that was shown has also been taken down.
        QCOMPARE(hook->progressDepth, 0);
        QCOMPARE(hook->messages, QStringList {});
    }

    // No network and a failed request: only the functions with messages say so, once each.
    void failures_data() { everyPayCall(); }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(int, shows);
        const bool says = shows == PayBoth;
        // Offline comes first: the answer is 101 and no request is made, which lets the count of 1
        // further down stand for the second call alone.
        env->reachability->connected = false;
        QCOMPARE(run(call, this), (Json {{"success", 101}}));
        QCOMPARE(bo->count(endpoint.toStdString()), 0);
        QCOMPARE(hook->messages, says ? QStringList {KeyConst::noNetMsg()} : QStringList {});
        // Emptied so that the second comparison sees only the message of the failed request.
        hook->messages.clear();
        env->reachability->connected = true;
        // The body says success 1 but the status is 500, and the call must answer 102: the status
        // outweighs the body. The count of 1 also shows that the failed request is not repeated.
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"success", 1}}, 500); });
        QCOMPARE(run(call, this), (Json {{"success", 102}}));
        QCOMPARE(bo->count(endpoint.toStdString()), 1);
        QCOMPARE(hook->messages, says ? QStringList {KeyConst::apiCatchErrorMsg()} : QStringList {});
        QCOMPARE(hook->progressDepth, 0);
    }

    // Replies come back as they came; the change of payment type gives none for a non-object.
    void repliesAsTheyCame()
    {
        // An array is valid JSON but not an object: checkStatusBharatPe hands it through, while
        // updateOrderPayment gives no value, which payCalls turns into "none".
        const Json list = Json::array({Json {{"transactionStatus", "APPROVED"}}});
        bo->setFallback([list](const FakeBackOffice::Request &) { return Reply::json(list); });
        QCOMPARE(run("checkStatusBharatPe", this), list);
        QCOMPARE(run("updateOrderPayment", this), Json("none"));
    }
};

TAVIKORN_TEST_MAIN(TestPaymentRequests)
#include "tst_paymentrequests.moc"
