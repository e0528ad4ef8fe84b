/*
 * Runs the customer download through its dialog against a fake back office, then compares the
 * pages requested, the rows left in tblcustomer and the messages shown. Two old customers are
 * seeded before a test, so a run that must write nothing can be told from one that replaced the
 * cache. A test sets the replies with serve(), opens the dialog and finishes the returned task
 * with runTask(). To act while a request is pending it has serve() hold one page on the gate, and
 * must release the gate before runTask(), which would otherwise wait for a reply that is held
 * back.
 */
#include "../ui/GalleryLooks.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "customers/DBCustomer.h"
#include "customers/SyncCustomerDialog.h"
#include "orders/CustomerPojo.h"

#include <QLabel>
#include <QSqlQuery>
#include <future>
#include <vector>

using Reply = FakeBackOffice::Reply;
using Json = nlohmann::ordered_json;

namespace {

// A page of card holders with the given phones; the name tells the page.
Reply page(int n, std::initializer_list<const char *> phones)
{
    Json list = Json::array();
    // Id and card number derive from the phone, so 9001 gives id-9001 and C9001 on whichever page
    // it stands. Only the name differs, which shows the page a stored name came from.
    for (const char *phone : phones)
        list.push_back({{"id", std::string("id-") + phone}, {"name", "page " + std::to_string(n)}, {"phone_no", phone},
            {"points", "0"},
            {"card_data",
                Json::array({{{"id", 7}, {"card_number", std::string("C") + phone}, {"current_balance", "10.00"}}})}});
    return Reply::json(list);
}

// Holds one reply back, on the back-office's thread, until the test lets it go.
struct Gate {
    // Members are initialised in declaration order and opened takes its future from promise, so
    // promise has to stay above it.
    std::promise<void> promise;
    std::shared_future<void> opened = promise.get_future().share();
    bool released = false;
    void release()
    {
        // A second set_value() on one promise throws, and cleanup() releases again after tests
        // that already did, so the flag makes repeated calls harmless.
        if (!released) {
            released = true;
            promise.set_value();
        }
    }
};

// Reads the table directly, ordered by row id, so a comparison covers the order of insertion as
// well as the content. A NULL card reads as empty text.
QStringList cached()
{
    QStringList out;
    QSqlQuery q(DBCuisine::database());
    q.exec(QStringLiteral("SELECT cust_name, cust_phone, card_no FROM tblcustomer ORDER BY id"));
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    return out;
}

} // namespace

// moc requires QObject to be the first base class, so the fixture has to come second.
class TestCustomerSync : public QObject, ScreenFixture
{
    Q_OBJECT
    std::shared_ptr<Gate> gate;
    const QStringList oldCache {"Old one|8001|K1", "Old two|8002|K2"};

    // replies[i] answers page i + 1, later pages get []; the page `held` waits for the gate.
    void serve(std::vector<Reply> replies, int held = 0)
    {
        // The handler captures its own shared pointer, so the gate it waits on stays alive even
        // after init() has put a new one in the member.
        auto g = gate;
        bo->setHandler("customer_list_card_wise", [replies, held, g](const FakeBackOffice::Request &req) {
            const int n = std::stoi(req.field("page_no"));
            if (n == held)
                g->opened.wait();
            // Testing n >= 1 first keeps the cast from wrapping. With two replies and held = 2,
            // page 1 is answered at once, page 2 after the gate opens, and page 3 gets []. The
            // default held = 0 matches no page.
            return n >= 1 && size_t(n) <= replies.size() ? replies[size_t(n - 1)] : Reply::json(Json::array());
        });
    }
    std::vector<std::string> pagesAsked() const
    {
        std::vector<std::string> out;
        for (const auto &r : bo->requests("customer_list_card_wise"))
            out.push_back(r.field("page_no"));
        return out;
    }
    // Null until a dialog with the label is on top, so the tests poll for the label before they
    // read its text.
    QLabel *progress() const
    {
        VelkoDialog *d = topDialog();
        return d ? d->findChild<QLabel *>("syncProgress") : nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=3000"}));
        gate = std::make_shared<Gate>();
        // Card numbers are stored only with canteen on, and cached() compares them.
        KeyConst::saveVal("canteen", true);
        for (const auto &[name, phone, card] : {std::tuple {"Old one", "8001", "K1"}, {"Old two", "8002", "K2"}}) {
            CustomerPojo c(name, phone);
            c.cardData = QList<CardPojo> {CardPojo {.card_number = QString::fromLatin1(card)}};
            QVERIFY(DBCustomer::addCust(c) > 0);
        }
        // Later tests take oldCache as the untouched state, so the seeded rows must read back as
        // exactly that.
        QCOMPARE(cached(), oldCache);
    }
    void cleanup()
    {
        // A test that failed halfway may have left the back-office thread waiting in the handler;
        // it has to be let go before the fixture is taken down.
        gate->release();
        tearDown();
        GalleryLooks::reset();
    }

    // Pages until an empty one; the download then replaces the cache, old rows gone. A customer
    // that cannot be read is left out.
    void threePagesThenAnEmptyOne()
    {
        Reply second = page(2, {"9003"});
        // The extra entry has a number where phone_no should be text. It must drop out alone: 9003
        // on the same page is still stored.
        Json withUnreadable = Json::parse(second.body);
        withUnreadable.push_back({{"id", 99}, {"name", "unreadable"}, {"phone_no", 9005}});
        serve({page(1, {"9001", "9002"}), Reply::json(withUnreadable), page(3, {"9004", "9001"})});
        runTask(SyncCustomerDialog::open(screen.get()));
        QCOMPARE(pagesAsked(), (std::vector<std::string> {"1", "2", "3", "4"}));
        QCOMPARE(bo->last("customer_list_card_wise")->field("restaurant_id"), std::string("4"));
        // The phone that came again kept its first row and name, with the later card.
        QCOMPARE(cached(),
            (QStringList {"page 1|9001|C9001", "page 1|9002|C9002", "page 2|9003|C9003", "page 3|9004|C9004"}));
        QCOMPARE(hook->messages, QStringList {});
        settle();
        QVERIFY(VelkoDialog::openDialogs().isEmpty());
    }

    // An empty first page is a complete download of nobody, not a failure, so the two seeded rows
    // go and no message is shown.
    void emptyFirstPageEmptiesTheCache()
    {
        serve({});
        runTask(SyncCustomerDialog::open(screen.get()));
        QCOMPARE(pagesAsked(), std::vector<std::string> {"1"});
        QCOMPARE(cached(), QStringList {});
        QCOMPARE(hook->messages, QStringList {});
    }

    // Any failure ends the download with the old cache whole and says so once the dialog is gone.
    void failureKeepsTheOldCache_data()
    {
        QTest::addColumn<QString>("failure");
        // For a bad reply this is the page that gets it; for a lost network it is the page that
        // can no longer be requested.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("message");
        const QString noNet = KeyConst::noNetMsg();
        const QString error = KeyConst::apiCatchErrorMsg();
        QTest::newRow("no network at opening") << "no network" << 1 << noNet;
        QTest::newRow("no network on page 3") << "no network" << 3 << noNet;
        QTest::newRow("error on page 1") << "error" << 1 << error;
        QTest::newRow("error on page 3") << "error" << 3 << error;
        QTest::newRow("dropped on page 3") << "dropped" << 3 << error;
        QTest::newRow("refusal map on page 2") << "refused" << 2 << error;
        QTest::newRow("neither list nor map on page 2") << "text" << 2 << error;
    }
    void failureKeepsTheOldCache()
    {
        QFETCH(QString, failure);
        QFETCH(int, at);
        QFETCH(QString, message);
        std::vector<Reply> replies {page(1, {"9001"}), page(2, {"9002"}), page(3, {"9003"})};
        const size_t i = size_t(at - 1);
        // The refusal is a map and "busy" a plain JSON string. Both parse as JSON, so they have to
        // be rejected for not being a list. A lost network matches no branch and keeps the three
        // good pages.
        if (failure == u"error")
            replies[i] = Reply::json({{"message", "down"}}, 500);
        else if (failure == u"dropped")
            replies[i] = Reply::dropped();
        else if (failure == u"refused")
            replies[i] = Reply::json({{"success", 0}, {"message", "Not allowed"}});
        else if (failure == u"text")
            replies[i] = Reply::raw("\"busy\"", "application/json");
        const bool noNetwork = failure == u"no network";
        // The network goes while the page before is on its way.
        serve(replies, noNetwork ? at - 1 : 0);
        if (noNetwork && at == 1)
            env->reachability->connected = false;
        auto done = SyncCustomerDialog::open(screen.get());
        if (noNetwork && at > 1) {
            // The order matters. With at = 3, page 2 must have arrived before the connection goes,
            // and its reply is let go only afterwards, so the loss is met between pages 2 and 3.
            QTRY_COMPARE(bo->count("customer_list_card_wise"), at - 1);
            env->reachability->connected = false;
            gate->release();
        }
        runTask(std::move(done));
        // An error on page 3 counts three requests; a network lost before page 3 counts two, and
        // one missing at opening counts none.
        QCOMPARE(int(pagesAsked().size()), noNetwork ? at - 1 : at);
        QCOMPARE(cached(), oldCache);
        QCOMPARE(hook->messages, QStringList {message});
        settle();
        QVERIFY(VelkoDialog::openDialogs().isEmpty());
    }

    // Dismissed, the download stops after the request in flight and writes nothing.
    void dismissingKeepsTheCache_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("tap outside") << false;
    }
    void dismissingKeepsTheCache()
    {
        QFETCH(bool, escape);
        // Page 2 is the empty page that would complete the download, so a dismissal that was
        // ignored would show as 9001 in the cache.
        serve({page(1, {"9001"}), Reply::json(Json::array())}, 2);
        auto done = SyncCustomerDialog::open(screen.get());
        QTRY_COMPARE(bo->count("customer_list_card_wise"), 2);
        VelkoDialog *dialog = topDialog();
        QVERIFY(dialog);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            tapThroughWindow(dialog, QPoint(4, 4));
        // The dialog must close while page 2 is still held; dismissing does not wait for the
        // reply.
        QTRY_VERIFY(VelkoDialog::openDialogs().isEmpty());
        gate->release();
        runTask(std::move(done));
        QCOMPARE(pagesAsked(), (std::vector<std::string> {"1", "2"}));
        QCOMPARE(cached(), oldCache);
        QCOMPARE(hook->messages, QStringList {});
    }

    // "Please Wait..." for the first second, then one, two and three dots, a step a second.
    void dotsCycleWithTheClock()
    {
        serve({}, 1);
        auto done = SyncCustomerDialog::open(screen.get());
        QTRY_VERIFY(progress() && progress()->isVisible());
        VelkoDialog *dialog = topDialog();
        QVERIFY(dialog->findChild<QLabel *>("syncThanks")->isVisible());
        // Five samples: the text at the start, then one after each of four steps of 1000 ms,
        // giving 3, 1, 2, 3 and 1 dots.
        QStringList texts {progress()->text()};
        for (int i = 0; i < 4; ++i) {
            env->clock->advance(1000);
            texts << progress()->text();
        }
        const QString t = tr_("progress_dialog_txt1");
        QCOMPARE(texts, (QStringList {t + "...", t + ".", t + "..", t + "...", t + "."}));
        gate->release();
        runTask(std::move(done));
        // Closing the dialog must also stop the timer behind the dots.
        QCOMPARE(env->clock->activeTimers(), 0);
    }

    // Nearly the whole window, leaving a margin to tap outside, also after the window is resized.
    void coversTheWindow()
    {
        serve({}, 1);
        auto done = SyncCustomerDialog::open(screen.get());
        QTRY_VERIFY(progress() && progress()->isVisible());
        QWidget *page = topDialog()->findChild<QWidget *>("syncCustomerPage");
        QTRY_COMPARE(page->size(), screen->size() - QSize(80, 48));
        screen->resize(1280, 720);
        // The margins total 80 by 48 pixels: 1280 - 80 = 1200 and 720 - 48 = 672.
        QTRY_COMPARE(page->size(), QSize(1200, 672));
        gate->release();
        runTask(std::move(done));
    }

    // The dialog as the cashier sees it, in each look.
    void looks_data() { GalleryLooks::addLooks(); }
    void looks()
    {
        QFETCH(QString, name);
        GalleryLooks::apply(name);
        std::unique_ptr<QWidget> shown = GalleryLooks::newScreen(QSize(1000, 700));
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        serve({}, 1);
        auto done = SyncCustomerDialog::open(shown.get());
        QTRY_VERIFY(progress() && progress()->isVisible());
        // Two seconds in, the saved picture shows two dots. It has to be taken before the gate
        // opens, since the dialog closes when the download ends.
        env->clock->advance(2000);
        QVERIFY(GalleryLooks::save(shown.get(), "sync_customers_" + name));
        gate->release();
        runTask(std::move(done));
    }
};

TAVIKORN_TEST_MAIN(TestCustomerSync)
#include "tst_customersync.moc"
