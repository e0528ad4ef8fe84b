// The wallet requests against the fake back-office: each body in the order sent, where the busy
// spinner covers the call, and the reply handed back as it came.
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "loyalty/walletAPI.h"

#include <functional>

using Reply = FakeBackOffice::Reply;

namespace {

using Call = std::function<Json()>;

// The calls are kept as lambdas under a name, so that a data row can carry plain text and nothing
// is sent before the test invokes it, after init has set up the back-office. A name missing from
// the map yields an empty std::function, and calling that throws, so the names in the rows must
// match these keys exactly.
QMap<QString, Call> walletCalls()
{
    QMap<QString, Call> map;
    // runTask drives the coroutine to its end, so a call here returns the finished reply.
    map["search by id"] = [] { return runTask(walletAPI::searchCustomer(u"101"_qs)); };
    // The third argument asks for the spinner; the two other searches leave it out and expect
    // none.
    map["search by id and text"] = [] { return runTask(walletAPI::searchCustomer(u"101"_qs, u"TVK-1000"_qs, true)); };
    // The id is passed empty and the text is passed empty too, yet they are treated differently:
    // the id is dropped from the body, the text goes out as "search_str=".
    map["search by text alone"] = [] { return runTask(walletAPI::searchCustomer(QString(), u""_qs)); };
    map["phone or card"] = [] { return runTask(walletAPI::searchByPhoneCard(u"9820000001"_qs)); };
    map["balance"] = [] { return runTask(walletAPI::checkBalance(u"101"_qs, u"500"_qs)); };
    map["food court"] = [] { return runTask(walletAPI::searchFoodCourtCust(u"9820000001"_qs)); };
    map["top-up"] = [] {
        return runTask(walletAPI::addBalance(u"101"_qs, u"500"_qs, u"50"_qs, u"2026-12-15 10:00:00"_qs, u"1"_qs));
    };
    map["refund"] = [] {
        return runTask(walletAPI::refundBalance(u"101"_qs, u"500"_qs, u"20.5"_qs, u"2026-12-15 10:00:00"_qs, u"3"_qs));
    };
    map["correction"] = [] { return runTask(walletAPI::updateBalance(u"901"_qs, u"75"_qs, u"typo"_qs)); };
    map["deletion"] = [] { return runTask(walletAPI::deleteBalance(u"901"_qs, u"twice"_qs)); };
    return map;
}

// Keeps the order of the fields, so comparing the lists checks their sequence as well as their
// values.
QStringList fieldsOf(const FakeBackOffice::Request &r)
{
    QStringList out;
    for (const auto &[k, v] : r.fields)
        out << QString::fromStdString(k + "=" + v);
    return out;
}

} // namespace

class TestWalletApi : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // These three come back in the requests: 7 in the brand-id header, 21 as user_id, and FC9
        // as food_court_uniqueid.
        KeyConst::saveString(SettingKey::BrandId, u"7"_qs);
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        KeyConst::saveString(SettingKey::FoodCourtUniqId, u"FC9"_qs);
        // Answers endpoints that have no reply of their own, so a call sent to the wrong one shows
        // up as a count of 0 on the expected endpoint.
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"success", 1}}); });
    }
    void cleanup() { tearDown(); }

    void bodies_data()
    {
        // The key into walletCalls(), not the row's title; the two often differ.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("spinner");
        const QString search = u"search_customer_by_number_membership"_qs;
        QTest::newRow("search: the id, no text, no spinner")
            << "search by id" << search << QStringList {"outlet_id=4", "customer_id=101"} << false;
        QTest::newRow("search: id and text, with the spinner asked")
            << "search by id and text" << search
            << QStringList {"outlet_id=4", "customer_id=101", "search_str=TVK-1000"} << true;
        QTest::newRow("search: an empty id stays out, an empty text given goes")
            << "search by text alone" << search << QStringList {"outlet_id=4", "search_str="} << false;
        QTest::newRow("phone or card") << "phone or card"
                                       << "search_customer_by_phone_and_card"
                                       << QStringList {"outlet_id=4", "search_str=9820000001"} << true;
        // The outlet goes out as restaurant_id here, where the other requests that carry it say
        // outlet_id.
        QTest::newRow("balance") << "balance"
                                 << "get_card_current_balance"
                                 << QStringList {"restaurant_id=4", "customer_id=101", "customer_membership_id=500"}
                                 << true;
        // No outlet at all: the food court's own id stands in its place, and the number is sent as
        // phone_no and not as search_str.
        QTest::newRow("food court") << "food court"
                                    << "search_food_court_customer"
                                    << QStringList {"food_court_uniqueid=FC9", "phone_no=9820000001"} << true;
        // The caller gives customer, membership, amount, time and pay mode; outlet_id and user_id
        // are filled in from the session and the settings.
        QTest::newRow("top-up") << "top-up"
                                << "add_wallet_balance"
                                << QStringList {"customer_id=101", "customer_membership_id=500", "amount=50",
                                       "transaction_date_time=2026-12-15 10:00:00", "outlet_id=4", "user_id=21",
                                       "payment_mode=1"}
                                << true;
        // The same fields as a top-up, plus an order_id that the caller never passed. The amount
        // keeps its text, "20.5" and not "20.50".
        QTest::newRow("refund: order 0 last") << "refund"
                                              << "refund_wallet_balance"
                                              << QStringList {"customer_id=101", "customer_membership_id=500",
                                                     "amount=20.5", "transaction_date_time=2026-12-15 10:00:00",
                                                     "outlet_id=4", "user_id=21", "payment_mode=3", "order_id=0"}
                                              << true;
        // A correction names the transaction and no customer; a deletion sends the same body
        // without updated_amount.
        QTest::newRow("correction") << "correction"
                                    << "update_wallet"
                                    << QStringList {"outlet_id=4", "txn_id=901", "updated_amount=75", "comment=typo"}
                                    << true;
        QTest::newRow("deletion") << "deletion"
                                  << "delete_wallet" << QStringList {"outlet_id=4", "txn_id=901", "comment=twice"}
                                  << true;
    }
    void bodies()
    {
        QFETCH(QString, call);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        QFETCH(bool, spinner);
        // The reply is dropped, since this test looks only at what was sent.
        walletCalls().value(call)();
        // Exactly one request, so a repeated post would fail here. For the top-up and the refund
        // that would mean moving the money twice.
        QCOMPARE(bo->count(endpoint.toStdString()), 1);
        const auto sent = bo->last(endpoint.toStdString());
        QVERIFY(sent);
        QCOMPARE(fieldsOf(*sent), fields);
        QCOMPARE(sent->header("brand-id"), std::string("7"));
        // Shown counts how often the spinner came up, depth what is still up: a call that asks for
        // it must raise it once and take it down again.
        QCOMPARE(hook->progressShown, spinner ? 1 : 0);
        QCOMPARE(hook->progressDepth, 0);
        QCOMPARE(hook->messages, QStringList {});
    }

    // The callers read every reply, failures included: nothing is said here.
    void repliesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("call");
        // The rows come from the map itself, so a call added there is covered here at once; the
        // bodies test needs a row written for it.
        for (const QString &name : walletCalls().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void repliesComeBackUnchanged()
    {
        QFETCH(QString, call);
        // Carries a message and a list beside the flag, so that a reply cut down to its `success`
        // would not compare equal.
        const Json refused = {{"success", 0}, {"message", "Card blocked"}, {"list", Json::array({1, 2})}};
        bo->setFallback([refused](const FakeBackOffice::Request &) { return Reply::json(refused); });
        QCOMPARE(walletCalls().value(call)(), refused);

        env->reachability->connected = false;
        // With no connection the caller still gets a reply to read, with "101" as its `success`.
        QCOMPARE(JsonText::get(walletCalls().value(call)(), "success", QString()), u"101"_qs);
        // Must be back on before the next step, or that call too would end as "101" and never
        // reach the server error.
        env->reachability->connected = true;
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json({{"message", "down"}}, 500); });
        // An HTTP 500 becomes "102", even though its body is readable JSON with a message of its
        // own.
        QCOMPARE(JsonText::get(walletCalls().value(call)(), "success", QString()), u"102"_qs);
        QCOMPARE(hook->messages, QStringList {});
        QCOMPARE(hook->noInternetShown, 0);
        // Holds after three calls, two of them failed: a spinner must come down on the failing
        // paths as well.
        QCOMPARE(hook->progressDepth, 0);
    }
};

TAVIKORN_TEST_MAIN(TestWalletApi)
#include "tst_walletapi.moc"
