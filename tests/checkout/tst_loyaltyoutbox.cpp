/*
 * Checks that loyalty posts for Bingage, Reelo and VOLM are stored together with their order and
 * delivered later by UploadOrderService. Most tests settle a cart through SettlementDispatch with
 * KeepingPorts, which records the keep calls and also writes the posts, then run upload chains
 * against the fake back office and compare request counts with the stored send states. PostKeeper
 * plays the service in the fault tests: a script decides which requests fail, and a map counts
 * what it kept per order number. init creates the back office and the keeper that the helpers use,
 * so it has to succeed before settleWith or keepPostsOf is called.
 */
#include "ScreenFixture.h"
#include "SettlementFixtures.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "checkout/SettlementDispatch.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "history/LocalDetailState.h"
#include "orders/DBLoyaltyPost.h"
#include "orders/DBOrder.h"
#include "orders/LoyaltyPosts.h"
#include "orders/UploadOrderService.h"

#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <map>
#include <mutex>

using namespace SettlementFixtures;
using Outcome = SettlementDispatch::Outcome;
using Reply = FakeBackOffice::Reply;

namespace {

const std::string kOrderPost = "take_away_order_add";

// Any name other than Bingage's or VOLM's gets the Reelo endpoint, so a mistyped service in a data
// row ends up there instead of raising an error.
std::string endpointOf(const QString &service)
{
    if (service == LoyaltyPosts::BINGAGE)
        return "bingage_transaction_billing";
    if (service == LoyaltyPosts::VOLM)
        return "volm_init_transaction";
    return "reelo_add_award_points_to_customer_by_fetching_bill";
}

// The recorded calls, and the posts kept as the counter keeps them.
class KeepingPorts : public RecordingPorts
{
public:
    // The recorder's own result is dropped and the real store's is returned, so the dispatch sees
    // a post that could not be written. The same holds for the other two overrides.
    bool keepVolm(LoyaltyPosts::OrderRef ref, QString orderNo, QString phone, QString bill, QString payable,
        QString points) override
    {
        RecordingPorts::keepVolm(ref, orderNo, phone, bill, payable, points);
        return LoyaltyPosts::keepVolm(phone, bill, payable, points, orderNo, ref);
    }
    bool keepReelo(LoyaltyPosts::OrderRef ref, SendOrderPojo record, std::optional<QVariantMap> reelo) override
    {
        RecordingPorts::keepReelo(ref, record, reelo);
        return LoyaltyPosts::keepReeloAward(record, reelo, ref);
    }
    bool keepBingage(LoyaltyPosts::OrderRef ref, QString orderNo, Json body) override
    {
        RecordingPorts::keepBingage(ref, orderNo, body);
        return LoyaltyPosts::keepBingage(body, orderNo, ref);
    }
};

// A service that keeps one post per order number, as the back-office does; a request can be
// scripted to fail before it is kept, or to lose its answer after.
struct PostKeeper {
    // Fail answers 500 and counts nothing. AnswerLost counts the post and then drops the
    // connection, so the sender has no answer although the service holds the post.
    enum Mode { Accept, Fail, AnswerLost };
    // handle() holds this for the whole request; a test has to take it too before it reads kept.
    std::mutex mutex;
    std::map<std::string, int> kept;
    // One entry is used up per request, front first. Once it is empty, requests are accepted, so a
    // single entry spoils the first attempt only.
    std::deque<Mode> script;
    Json accepted;

    Reply handle(const FakeBackOffice::Request &req)
    {
        std::lock_guard lock(mutex);
        Mode mode = Accept;
        if (!script.empty()) {
            mode = script.front();
            script.pop_front();
        }
        if (mode == Fail)
            return Reply::raw("oops", "text/plain", 500);
        // The number sits in a different place for each service's request. Later finds replace
        // earlier ones: the order_no field, then transaction_id, then the JSON body, where
        // transaction.id is preferred to order_no.
        std::string no = req.field("order_no");
        if (req.hasField("transaction_id"))
            no = req.field("transaction_id");
        if (req.json && req.json->contains("transaction"))
            no = (*req.json)["transaction"]["id"].get<std::string>();
        else if (req.json && req.json->contains("order_no"))
            no = (*req.json)["order_no"].get<std::string>();
        // A new key starts at zero, so the first post makes it 1. A resend under the same number
        // raises that count, while a changed number would show up as a second key.
        ++kept[no];
        return mode == AnswerLost ? Reply::dropped() : Reply::json(accepted);
    }
};

} // namespace

class TestLoyaltyOutbox : public QObject, ScreenFixture
{
    Q_OBJECT

    KeepingPorts m_ports;
    std::unique_ptr<PaymentDialogState> m_state;
    std::unique_ptr<SettlementDispatch> m_dispatch;
    std::shared_ptr<PostKeeper> m_keeper;

    void keepPostsOf(const std::string &endpoint, const Json &accepted)
    {
        m_keeper->accepted = accepted;
        // The handler holds its own share of the keeper, so the keeper stays alive for as long as
        // the handler does, even after init puts a new one in m_keeper.
        auto k = m_keeper;
        bo->setHandler(endpoint, [k](const FakeBackOffice::Request &r) { return k->handle(r); });
    }

    // A paid take-away order with the given loyalty post; the order number is ORD-1.
    void settleWith(const QStringList &services)
    {
        // Saved as true or false each time, so settling without Reelo turns the setting off
        // instead of keeping an earlier value.
        KeyConst::saveVal("reelo", services.contains(LoyaltyPosts::REELO));
        m_state = dialogState();
        m_state->businessType = u"1"_qs;
        if (services.contains(LoyaltyPosts::BINGAGE))
            m_state->bingageBill = Json {{"outlet_id", "4"}, {"invoiceNo", "2026-12-15 10:00:00"}};
        if (services.contains(LoyaltyPosts::VOLM))
            m_state->volmCust = QVariantMap {{u"phone"_qs, u"5550001"_qs}, {u"redeem_point"_qs, u"10"_qs}};
        // Built after the state has its bill and customer, because it works on that same state
        // object, which must outlive it.
        m_dispatch = std::make_unique<SettlementDispatch>(*m_state, m_ports);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        AppConst::dishorederlist = {cartLine("1", "1", "100", "100")};
        QCOMPARE(runTask(m_dispatch->buildjson({})), Outcome::Added);
    }

    // Runs one upload step and every step it chains to.
    static void runChain(UploadOrderService &svc)
    {
        // The spy is set up before getData() so that a chain ending inside that call is still
        // counted. The count is looked at first because wait() only reacts to a further signal and
        // would otherwise sit out its ten seconds.
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData();
        QVERIFY(ended.count() > 0 || ended.wait(10000));
    }

    // Returns the state of the first row found for the service, which is enough because the tests
    // keep at most one post per service. With no row it gives a marker text that matches no send
    // state, so a lost post fails the comparison visibly.
    static QString stateOfPost(const QString &service)
    {
        for (const LoyaltyPostRow &r : DBLoyaltyPost::all())
            if (r.service == service)
                return r.sendStatus;
        return u"<none>"_qs;
    }

private slots:
    void init()
    {
        // The request timeout of 2000 ms is well below the ten seconds runChain allows, which
        // leaves room for an unanswered request inside one chain.
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("type", "1");
        // Fresh ports and a fresh keeper for each data row: the tests compare the number of
        // recorded refs and the exact kept map, so leftovers from an earlier row would break them.
        m_ports = KeepingPorts();
        m_keeper = std::make_shared<PostKeeper>();
        // The standing answer for orders. A reply queued with enqueue is used ahead of it, which
        // is how one row makes just the first order upload fail.
        bo->setReply(kOrderPost, Reply::json({{"status", 200}}));
    }
    void cleanup()
    {
        // The dispatch goes before the state it was built on, and both go before tearDown takes
        // the environment away.
        m_dispatch.reset();
        m_state.reset();
        clearCart();
        tearDown();
    }

    // A post the service does not answer is sent again, after its order, with the same body and
    // order number, until it is answered: the service holds it once.
    void aPostReachesTheServiceOnceItAnswers_data()
    {
        // The fault column is matched by its text in the test: "failing" and "answer lost" script
        // the loyalty service, and any other text makes the order upload fail instead.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("fault");
        QTest::newRow("Bingage, service failing") << "bingage" << "failing";
        QTest::newRow("Bingage, first answer lost") << "bingage" << "answer lost";
        QTest::newRow("Bingage, order not sent yet") << "bingage" << "order first";
        QTest::newRow("Reelo, service failing") << "reelo" << "failing";
        QTest::newRow("Reelo, first answer lost") << "reelo" << "answer lost";
        QTest::newRow("VOLM, first answer lost") << "volm" << "answer lost";
    }
    void aPostReachesTheServiceOnceItAnswers()
    {
        QFETCH(QString, service);
        QFETCH(QString, fault);
        const std::string endpoint = endpointOf(service);
        keepPostsOf(endpoint, service == LoyaltyPosts::BINGAGE ? Json {{"billingId", "B-1"}} : Json {{"success", 1}});
        // Each fault is a single entry, so it hits the first attempt and the second one goes
        // through.
        if (fault == u"failing")
            m_keeper->script = {PostKeeper::Fail};
        else if (fault == u"answer lost")
            m_keeper->script = {PostKeeper::AnswerLost};
        else
            bo->enqueue(kOrderPost, Reply::raw("oops", "text/plain", 500));
        settleWith({service});
        // Kept with its order, nothing sent yet.
        QCOMPARE(bo->count(endpoint), 0);
        QCOMPARE(m_ports.refs.size(), 1);
        // The post points at its order by the local row id, not by the order number; this link is
        // what lets the upload hold the post back until the order is sent.
        QCOMPARE(m_ports.refs.first().row, DBOrder::getByOrderId(u"1"_qs).id);

        UploadOrderService svc(nullptr);
        runChain(svc);
        // After the first chain the post is unsent in every row, whether the service failed, its
        // answer was lost or the order itself did not get through.
        QCOMPARE(stateOfPost(service), DBOrder::SEND_NO);
        // Never before its order: an order the service lacks holds its post back.
        QCOMPARE(bo->count(endpoint), fault == u"order first" ? 0 : 1);
        // The second chain meets no fault any more, so both the order and its post must end as
        // sent.
        runChain(svc);
        QCOMPARE(DBOrder::getByOrderId(u"1"_qs).issend, DBOrder::SEND_YES);
        QCOMPARE(stateOfPost(service), DBOrder::SEND_YES);
        // A third chain has nothing left to do; the counts below would rise if it sent an answered
        // post again.
        runChain(svc);
        const auto posts = bo->requests(endpoint);
        // A failed or unanswered attempt plus its repeat makes 2 requests. With the order first,
        // the post was held during the first chain, so there is 1, and the body comparison then
        // compares that request with itself.
        QCOMPARE(int(posts.size()), fault == u"order first" ? 1 : 2);
        QCOMPARE(posts.front().body, posts.back().body);
        std::lock_guard lock(m_keeper->mutex);
        // A failed request is not counted, so "failing" gives 1. A lost answer was counted before
        // the drop and again on the repeat, giving 2, still under the one key ORD-1; that shared
        // key is what lets a service recognise the repeat.
        const std::map<std::string, int> once {{"ORD-1", fault == u"answer lost" ? 2 : 1}};
        QVERIFY(m_keeper->kept == once);
    }

    // Killed between the order's store and the posts (one of them under way): the store reopened,
    // the next upload sends the order and then each post.
    void keptPostsGoAfterTheTerminalIsKilled()
    {
        bo->setReply(endpointOf(LoyaltyPosts::BINGAGE), Reply::json({{"billingId", "B-1"}}));
        bo->setReply(endpointOf(LoyaltyPosts::REELO), Reply::json({{"success", 1}}));
        settleWith({LoyaltyPosts::BINGAGE, LoyaltyPosts::REELO});
        const QList<LoyaltyPostRow> kept = DBLoyaltyPost::all();
        QCOMPARE(kept.size(), 2);
        // Claiming the post from SEND_NO without sending it leaves the row as an upload killed in
        // mid-request would. The second post stays untouched, so both situations are covered by
        // one run.
        QVERIFY(DBLoyaltyPost::ROWS.claim(kept.first().id, {DBOrder::SEND_NO}));
        // Dropping the connection makes the following steps work from what was really stored. The
        // service below is also new, so nothing held in memory can help it.
        DBCuisine::resetConnection();

        UploadOrderService svc(nullptr);
        runChain(svc);
        // One chain has to do it all: the order, the post that was claimed and the one that was
        // not, each exactly once.
        QCOMPARE(bo->count(kOrderPost), 1);
        QCOMPARE(bo->count(endpointOf(LoyaltyPosts::BINGAGE)), 1);
        QCOMPARE(bo->count(endpointOf(LoyaltyPosts::REELO)), 1);
        // The order number is read from the body that was sent, which shows it survived the
        // restart with the post.
        QCOMPARE(JsonText::get(*bo->last(endpointOf(LoyaltyPosts::BINGAGE))->json, "order_no"), u"ORD-1"_qs);
        QCOMPARE(stateOfPost(LoyaltyPosts::BINGAGE), DBOrder::SEND_YES);
        QCOMPARE(stateOfPost(LoyaltyPosts::REELO), DBOrder::SEND_YES);
    }

    // A post that cannot be kept keeps no order either: the dialog stays open.
    void aPostNotKeptStoresNoOrder()
    {
        // Without its table the post cannot be written, so the keep call fails in the middle of
        // the settlement.
        CatalogSql::execute(u"DROP TABLE tblloyaltypost"_qs);
        // The set-up is spelled out here because settleWith expects the outcome Added, while this
        // settlement has to end in StayOpen.
        KeyConst::saveVal("reelo", true);
        m_state = dialogState();
        m_state->businessType = u"1"_qs;
        m_dispatch = std::make_unique<SettlementDispatch>(*m_state, m_ports);
        m_dispatch->couponLine = std::optional<DishOrderPojo>();
        AppConst::dishorederlist = {cartLine("1", "1", "100", "100")};
        QCOMPARE(runTask(m_dispatch->buildjson({})), Outcome::StayOpen);
        QCOMPARE(DBOrder::getCount(), 0);
        // The order token must still be unset: a settlement that stored nothing may not leave a
        // token behind.
        QCOMPARE(KeyConst::retriveString("order_token"), QString());
    }

    // The answer decides the post: taken, or refused with its text, which the order's detail shows
    // and which nothing sends again by itself.
    void theAnswerDecidesThePost_data()
    {
        // An empty refusal means the post is taken. Otherwise it is the service's message,
        // expected word for word in the order's detail.
        QTest::addColumn<QString>("service");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Bingage billed") << "bingage" << Json {{"billingId", "B-1"}} << "";
        QTest::newRow("Bingage refused by the back office")
            << "bingage" << Json {{"success", 0}, {"message", "Duplicate invoice"}} << "Duplicate invoice";
        // This reply has no success field at all; the code together with its message has to be
        // enough to count as a refusal.
        QTest::newRow("refused by Bingage") << "bingage" << Json {{"code", 417}, {"message", "Invoice closed"}}
                                            << "Invoice closed";
        // A message alone is no refusal: with success 1 the text must not reach the order's
        // detail.
        QTest::newRow("Reelo awarded") << "reelo" << Json {{"success", 1}, {"message", "Points awarded"}} << "";
        QTest::newRow("Reelo refused") << "reelo" << Json {{"success", 0}, {"message", "Bill not found"}}
                                       << "Bill not found";
        // Here success is the text "0" rather than a number, and it must be read as a refusal all
        // the same.
        QTest::newRow("VOLM refused") << "volm" << Json {{"success", "0"}, {"message", "Not a VOLM member"}}
                                      << "Not a VOLM member";
    }
    void theAnswerDecidesThePost()
    {
        QFETCH(QString, service);
        QFETCH(Json, reply);
        QFETCH(QString, refusal);
        bo->setReply(endpointOf(service), Reply::json(reply));
        settleWith({service});
        UploadOrderService svc(nullptr);
        // The second chain is there to show that a decided post, taken or refused, is left alone:
        // the request count stays at 1.
        runChain(svc);
        runChain(svc);
        QCOMPARE(bo->count(endpointOf(service)), 1);
        QCOMPARE(stateOfPost(service), refusal.isEmpty() ? DBOrder::SEND_YES : DBOrder::SEND_REFUSED);

        // The detail is built from the stored order after the upload, so the refusal text has to
        // come from the store and not from the reply still in memory.
        LocalOrderDetailState detail(DBOrder::getByOrderId(u"1"_qs), nullptr);
        const QString name = service == u"volm" ? u"VOLM"_qs : service == u"reelo" ? u"Reelo"_qs : u"Bingage"_qs;
        QCOMPARE(detail.loyaltyRefusals(),
            refusal.isEmpty() ? QStringList() : QStringList {tr_("loyalty_post_refused").arg(name, refusal)});
    }

    // A cancelled bill's reversal waits for the answer to its award; once that came, it goes.
    void aReversalFollowsItsAward()
    {
        // The award's answer is lost once, so it is in doubt when the reversal is asked for.
        // Sending the reversal at that moment could let a repeated award land after it.
        const std::string award = endpointOf(LoyaltyPosts::REELO);
        keepPostsOf(award, Json {{"success", 1}});
        m_keeper->script = {PostKeeper::AnswerLost};
        bo->setReply("reelo_revert_points_delete_bill", Reply::json({{"success", 1}}));
        SendOrderPojo order;
        order.orderNo = u"C-1"_qs;
        // The ref says the order is already on the service, so no local order row is needed and
        // the first chain may send the award at once.
        QVERIFY(LoyaltyPosts::keepReeloAward(order, std::nullopt, LoyaltyPosts::OrderRef::onService()));
        UploadOrderService svc(nullptr);
        runChain(svc);
        QCOMPARE(bo->count(award), 1);

        // The call reports false and sends nothing while the award is unanswered, but it leaves
        // the reversal to be sent later, as the next chain shows.
        QVERIFY(!runTask(LoyaltyPosts::revertReelo(u"C-1"_qs, nullptr)));
        QCOMPARE(bo->count("reelo_revert_points_delete_bill"), 0);
        // This chain repeats the award, gets its answer and goes on to the reversal, which brings
        // the awards to 2 and the reversals to 1.
        runChain(svc);
        QCOMPARE(bo->count(award), 2);
        QCOMPARE(bo->count("reelo_revert_points_delete_bill"), 1);
        QCOMPARE(bo->last("reelo_revert_points_delete_bill")->qfield("transaction_id"), u"C-1"_qs);
        QCOMPARE(stateOfPost(LoyaltyPosts::REELO), DBOrder::SEND_YES);
    }
};

TAVIKORN_TEST_MAIN(TestLoyaltyOutbox)
#include "tst_loyaltyoutbox.moc"
