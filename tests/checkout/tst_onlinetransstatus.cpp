/*
 * Tests the logic behind the payment status dialog without opening the dialog itself, by calling
 * OnlineTransState directly. The larger tables of replies come from OnlineTransRows; each row
 * queues one raw reply, runs a check or a cancel, and compares the request sent, the result, and
 * the messages and progress counts the hook recorded. The remaining tests cover a missing network,
 * the title of each kind and the data of the printed QR slip.
 */
#include "OnlineTransRows.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "checkout/OnlineTransState.h"
#include "core/PrintFormat.h"

using Reply = FakeBackOffice::Reply;

namespace {

// The opening reply has to be valid JSON, as the parse result is used unchecked. The amount has
// one decimal on purpose, so that the slip test can tell a formatted amount from the plain one.
OnlineTransInput transInput(const QString &kind, const QByteArray &initReply)
{
    OnlineTransInput in;
    in.orderNo = QStringLiteral("CAFE-88");
    in.amount = QStringLiteral("105.5");
    in.type = kind;
    in.token = QStringLiteral("14");
    in.initReply = *JsonText::parse(initReply);
    return in;
}

// The body goes out exactly as the row spells it, without a pass through the JSON type that could
// change its layout.
Reply jsonText(const QByteArray &body)
{
    return Reply::raw(body.toStdString(), "application/json");
}

} // namespace

// The status check and the Pine Labs cancel of each kind, and what the dialog shows.
class TestOnlineTransStatus : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"})); }
    void cleanup() { tearDown(); }

    void checks_data() { OnlineTransRows::statusRows(); }
    // One request with the check's transaction id; the record when confirmed, else the texts.
    void checks()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, initReply);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, record);
        QFETCH(QStringList, messages);
        bo->enqueue(endpoint.toStdString(), jsonText(reply));
        const OnlineTransInput in = transInput(kind, initReply);
        const std::optional<QString> got = runTask(OnlineTransState::checkStatus(in, screen.get()));
        // Exactly one request in total: a check neither repeats itself nor asks a second endpoint.
        QCOMPARE(bo->requests().size(), size_t(1));
        const auto sent = bo->last(endpoint.toStdString());
        QVERIFY(sent);
        const Json init = in.initReply;
        // Pine Labs is the one kind here that sends two ids, its transaction id and its own
        // reference.
        if (kind == QLatin1String("pinelab")) {
            QCOMPARE(sent->qfield("transaction_id"), QStringLiteral("T1"));
            QCOMPARE(sent->qfield("plutus_transaction_reference_id"), QStringLiteral("P1"));
        } else {
            // Other kinds send the id from the opening reply, or the order number when the reply
            // has none: an opening reply of {} asks for CAFE-88.
            QCOMPARE(sent->qfield("transaction_id"),
                init.contains("transactionId") ? JsonText::text(init["transactionId"]) : QStringLiteral("CAFE-88"));
        }
        // An empty record in the row stands for "not confirmed", which the check reports as no
        // value, not as an empty text.
        if (record.isEmpty())
            QCOMPARE(got, std::nullopt);
        else
            QCOMPARE(got, std::optional<QString>(QString::fromUtf8(record)));
        QCOMPARE(hook->messages, messages);
        // The depth is back at 0 when as many progress displays were closed as opened, on refused
        // replies as well as on confirmed ones.
        QCOMPARE(hook->progressDepth, 0);
    }

    // No network: the spinner checks say so once; Pine Labs stays silent.
    void checksWithoutNetwork_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("says");
        QTest::newRow("pinelab") << "pinelab" << false;
        QTest::newRow("razorpay") << "razorpay" << true;
        QTest::newRow("nmi") << "nmi" << true;
        QTest::newRow("bharatpe_upi") << "bharatpe_upi" << true;
    }
    void checksWithoutNetwork()
    {
        QFETCH(QString, kind);
        QFETCH(bool, says);
        // The connection is switched off before the check starts. No reply is queued, since none
        // of these checks should get one.
        env->reachability->connected = false;
        QCOMPARE(runTask(OnlineTransState::checkStatus(transInput(kind, "{}"), screen.get())), std::nullopt);
        QCOMPARE(hook->messages, says ? QStringList {KeyConst::noNetMsg()} : QStringList {});
        // The kinds that speak up also show their progress once, even though there is no network;
        // Pine Labs shows neither message nor progress.
        QCOMPARE(hook->progressShown, says ? 1 : 0);
    }

    void pinelabCancel_data() { OnlineTransRows::cancelRows(); }
    void pinelabCancel()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        QFETCH(QStringList, messages);
        bo->enqueue("cancel_pine_labs_txn", jsonText(reply));
        const OnlineTransInput in
            = transInput("pinelab", R"({"transactionId":"T1","PlutusTransactionReferenceID":"P1"})");
        // The return value says whether the dialog may close. It is compared together with the
        // messages, because a refused cancel has to keep the dialog open.
        QCOMPARE(runTask(OnlineTransState::cancelPinelab(in)), closes);
        QCOMPARE(bo->last("cancel_pine_labs_txn")->qfield("plutus_transaction_reference_id"), QStringLiteral("P1"));
        QCOMPARE(hook->messages, messages);
        // Progress stays hidden for a cancel whatever the service answers.
        QCOMPARE(hook->progressShown, 0);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        // The expected texts are translation keys, not the titles as displayed. The two bharatpe
        // kinds share one key, and a kind the code does not know gets an empty key.
        QTest::newRow("nmi") << "nmi"
                             << "nmi";
        QTest::newRow("bharatpe_edc") << "bharatpe_edc"
                                      << "bharatpe";
        QTest::newRow("bharatpe_upi") << "bharatpe_upi"
                                      << "bharatpe";
        QTest::newRow("paytm_edc") << "paytm_edc"
                                   << "title_paytm";
        QTest::newRow("razorpay") << "razorpay"
                                  << "razorpay";
        QTest::newRow("pinelab") << "pinelab"
                                 << "title_pinelab";
        QTest::newRow("other") << "card_machine"
                               << "";
    }
    void titles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QCOMPARE(OnlineTransState::titleKey(kind), title);
    }

    // The QR slip carries the QR text, order number, token and the amount as money.
    void slipData()
    {
        // Fixes the number of decimals before the slip is built, because the expected total
        // further down is made with the same formatter and depends on this setting.
        KeyConst::saveString("decimal_point", "2");
        OnlineTransInput in = transInput("bharatpe_upi", "{}");
        in.qrTxt = QStringLiteral("upi://pay?pa=cafe@bp");
        const OnlineTransState state(in);
        // Printing is offered here, where the kind is a QR one and a QR text is present; the last
        // check is the opposite case, with neither.
        QVERIFY(state.offersPrint());
        const Json slip = state.slipData();
        QCOMPARE(JsonText::get(slip, "text"), QStringLiteral("upi://pay?pa=cafe@bp"));
        QCOMPARE(JsonText::get(slip, "order_no"), QStringLiteral("CAFE-88"));
        QCOMPARE(JsonText::get(slip, "token"), QStringLiteral("14"));
        // The input amount 105.5 must reach the slip in money format and not as it was typed.
        QCOMPARE(JsonText::get(slip, "total"), PrintFormat::setFormat(QStringLiteral("105.5")));
        QVERIFY(!OnlineTransState(transInput("nmi", "{}")).offersPrint());
    }
};

TAVIKORN_TEST_MAIN(TestOnlineTransStatus)
#include "tst_onlinetransstatus.moc"
