/*
 * Runs the customer search against a fake back office, with the alert and the add dialog replaced
 * by scripted steps. A test prepares the replies to search_customer, builds the state with
 * search(), sets its text and runs searchCust() to the end. The outcome tells whether the search
 * closes and with which customer, while found holds the rows to pick from. The steps note each
 * call in asked and addTexts and give back answer and added, so those two must be set before the
 * search runs.
 */
#include "CustomerFormFixture.h"
#include "ScreenFixture.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/SearchCustDialogState.h"

#include <QTest>
#include <memory>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The home screen's customer search without its window: the alert and the add dialog it opens
// are scripted here.
class TestCustomerSearch : public QObject, public ScreenFixture
{
    Q_OBJECT

    int asked = 0;
    // What the alert gives: true for yes, false for no, and no value when it is dismissed.
    std::optional<bool> answer;
    QStringList addTexts;
    std::optional<CustomerPojo> added;

    // Both steps capture this and read answer and added only when they are called, so a test may
    // set them after building the state.
    std::unique_ptr<SearchCustDialogState> search()
    {
        SearchCustDialogState::Steps steps;
        steps.askAdd = [this] {
            ++asked;
            return Fx::ready(answer);
        };
        steps.add = [this](QString text) {
            addTexts << text;
            return Fx::ready(added);
        };
        return std::make_unique<SearchCustDialogState>(std::move(steps));
    }

private slots:
    // One test object serves all tests and rows, so the counters and scripted answers have to
    // start afresh each time.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        asked = 0;
        answer.reset();
        addTexts.clear();
        added.reset();
    }
    void cleanup() { tearDown(); }

    void emptyFieldSendsNothing()
    {
        auto s = search();
        const SearchCustDialogState::Outcome out = runTask(s->searchCust());
        QVERIFY(!out.close);
        QVERIFY(bo->requests("search_customer").empty());
        QCOMPARE(asked, 0);
    }

    // Hits become the rows to pick from, replacing those of the last search; nothing is asked.
    void hitsBecomeTheRows()
    {
        // Two replies are queued for two searches. The first gives two rows and the second one;
        // appended rather than replaced, they would make three.
        bo->enqueue("search_customer", Reply::json(Json::array({Fx::asha(), Fx::ravi()})));
        bo->enqueue("search_customer", Reply::json(Json::array({Fx::ravi()})));
        auto s = search();
        s->text = "9820";
        QVERIFY(!runTask(s->searchCust()).close);
        QCOMPARE(s->found.size(), 2);
        QVERIFY(!runTask(s->searchCust()).close);
        QCOMPARE(s->found.size(), 1);
        QCOMPARE(s->found.first().name, std::optional<QString>("Ravi Kumar"));
        QCOMPARE(asked, 0);
        QCOMPARE(bo->requests("search_customer").at(0).qfield("search"), u"9820"_qs);
    }

    // No hit asks whether to add: no closes the search without a customer, a dismissed alert or
    // an add dialog closed empty keep it open, an added customer closes it with that customer.
    void noHitOffersToAdd_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<bool>("adds");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("withCustomer");
        const Reply none = Reply::json(Json::array());
        QTest::newRow("dismissed") << none << std::optional<bool>() << false << false << false;
        QTest::newRow("no") << none << std::optional(false) << false << true << false;
        QTest::newRow("yes, closed empty") << none << std::optional(true) << false << false << false;
        QTest::newRow("yes, added") << none << std::optional(true) << true << true << true;
        // A failed request is handled like one without hits: the question is still asked.
        QTest::newRow("failed search, no") << Reply::json({}, 500) << std::optional(false) << false << true << false;
    }
    void noHitOffersToAdd()
    {
        QFETCH(Reply, reply);
        QFETCH(std::optional<bool>, answer);
        QFETCH(bool, adds);
        QFETCH(bool, closes);
        QFETCH(bool, withCustomer);
        bo->setReply("search_customer", reply);
        // The local variable from QFETCH hides the member of the same name, so the member needs
        // this.
        this->answer = answer;
        if (adds)
            added = CustomerPojo {"Meera", "9820000003"};
        auto s = search();
        s->text = "9820000003";
        const SearchCustDialogState::Outcome out = runTask(s->searchCust());
        QCOMPARE(asked, 1);
        QCOMPARE(out.close, closes);
        QCOMPARE(out.customer.has_value(), withCustomer);
        if (withCustomer)
            QCOMPARE(out.customer, added);
        // The add dialog opens only after yes and receives the typed text. A dismissed alert has
        // no value and counts as not yes.
        QCOMPARE(addTexts, answer.value_or(false) ? QStringList {"9820000003"} : QStringList());
        QCOMPARE(s->text, u"9820000003"_qs);
        QVERIFY(s->found.isEmpty());
    }

    void rowShowsNameAndPhone_data()
    {
        QTest::addColumn<Json>("customer");
        QTest::addColumn<QString>("row");
        // A tab separates name and phone. It stays when either is missing or null, so the phone
        // remains in its column.
        QTest::newRow("both") << Json {{"name", "Asha"}, {"phone_no", "98"}} << "Asha\t98";
        QTest::newRow("no name") << Json {{"phone_no", "98"}} << "\t98";
        QTest::newRow("null phone") << Json {{"name", "Asha"}, {"phone_no", nullptr}} << "Asha\t";
    }
    void rowShowsNameAndPhone()
    {
        QFETCH(Json, customer);
        const std::optional<CustomerPojo> c = CustomerPojo::fromJson(customer);
        QVERIFY(c);
        // QTEST fetches the column named row itself, which is why there is no QFETCH for it.
        QTEST(SearchCustDialogState::rowText(*c), "row");
    }
};

TAVIKORN_TEST_MAIN(TestCustomerSearch)
#include "tst_customersearch.moc"
