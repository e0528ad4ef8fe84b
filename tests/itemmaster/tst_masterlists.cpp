/*
 * Drives the state objects behind the category and tax lists and forms directly, with no taps or
 * widgets, and checks what they show, send and report. Before each test init() sets up fresh fakes
 * and a default tax list; a test then sets the replies or cuts the network, builds a state object,
 * runs its coroutine to the end with runTask() and reads back the body, the messages or the
 * recorded request. Replies and connectivity have to be in place before the task starts, since the
 * fakes answer from what is set. Rules with several cases sit in _data functions, which carry enum
 * values as int.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "catalog/CuisinePojo.h"
#include "core/AppLocalizations.h"
#include "itemmaster/CategoryScreenState.h"
#include "itemmaster/MasterListState.h"
#include "itemmaster/TaxScreenState.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/orderAPI.h"
#include "itemmaster/TaxScreen.h"

#include <QLineEdit>

using Reply = FakeBackOffice::Reply;

namespace {

// Keeps the fields in the order the request holds them, so comparing with a QStringList checks the
// order as well as the presence of each field.
QStringList sentFields(const FakeBackOffice::Request &request)
{
    QStringList names;
    for (const std::string &name : request.fieldNames())
        names << QString::fromStdString(name);
    return names;
}

// Two taxes with tax_amount "1" (ids 7 and 3), one with "0" (id 9) and one with "2", which is
// neither kind. Tests pick entries by position, so a new tax belongs at the end, and the count of
// 4 is expected in loadStates_data().
Json outletTaxes()
{
    return Json::array({{{"id", "7"}, {"text", "GST"}, {"value", "5"}, {"tax_amount", "1"}},
        {{"id", "3"}, {"text", "CESS"}, {"value", "1.5"}, {"tax_amount", "1"}},
        {{"id", "9"}, {"text", "VAT"}, {"value", "12.5"}, {"tax_amount", "0"}},
        {{"id", "4"}, {"text", "Odd"}, {"value", "2"}, {"tax_amount", "2"}}});
}

// A null argument leaves the field as CuisinePojo constructs it, which is how a record without
// pricing or taxes is made. The id 12 and the name Starters are what later checks look for.
CuisinePojo category(const char *pricing, const char *taxIds)
{
    CuisinePojo c;
    c.cuisineId = u"12"_qs;
    c.cuisineName = u"Starters"_qs;
    if (pricing)
        c.itemPricing = QString::fromLatin1(pricing);
    if (taxIds)
        c.taxId = QString::fromLatin1(taxIds);
    return c;
}

} // namespace

// The list-and-form pattern's logic against the back-office: load states, the close rules, the
// reply step; the category and tax forms' fields and rules.
class TestMasterLists : public QObject, ScreenFixture
{
    Q_OBJECT

    void loadTaxes(CategoryScreenState &form)
    {
        // The read is started first and the clock moved after it, so that a wait it has begun on
        // the fake clock falls due before runTask() finishes the task. Time advanced beforehand
        // would not count towards that wait.
        auto loading = form.getData();
        env->clock->advance(10);
        runTask(std::move(loading));
    }

private slots:
    void init()
    {
        // Qt Test calls init() before every test function and every data row, so no reply, message
        // or request carries over from one row to the next.
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // The default answer for the tax read. A test that needs another one sets it again before
        // loading, as the 102 rows of loadStates() do.
        bo->setReply("get_rest_pref", Reply::json(outletTaxes()));
    }
    void cleanup() { tearDown(); }

    // Both lists' reads: 101 the no-network panel, 102 the add button over no rows, a list the rows.
    void loadStates_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("rows");
        // Both lists go through the same three outcomes. A 102 ends in the Rows body with no rows,
        // so the body alone does not tell a failure from an empty list.
        for (const char *list : {"categories", "taxes"}) {
            QTest::addRow("%s no network", list) << list << 101 << int(MasterListState::Body::NoNetwork) << 0;
            QTest::addRow("%s failure", list) << list << 102 << int(MasterListState::Body::Rows) << 0;
            QTest::addRow("%s list", list) << list << 200 << int(MasterListState::Body::Rows) << 4;
        }
    }
    void loadStates()
    {
        QFETCH(QString, list);
        QFETCH(int, code);
        QFETCH(int, body);
        QFETCH(int, rows);
        const bool categories = list == u"categories";
        const std::string endpoint = categories ? "get_cuisine_by_restaurant" : "get_rest_pref";
        // Four categories, to match the four entries of outletTaxes(): one expected row count then
        // serves both lists.
        Json cuisines = Json::array();
        for (int i = 1; i <= 4; ++i)
            cuisines.push_back({{"cuisine_id", std::to_string(i)}, {"cuisine_name", "C" + std::to_string(i)}});
        // Set before the 102 branch below, which for the category list puts the 503 in place of
        // this reply.
        bo->setReply("get_cuisine_by_restaurant", Reply::json(cuisines));
        if (code == 101)
            env->reachability->connected = false;
        if (code == 102)
            bo->setReply(endpoint, Reply::raw("down", "text/html", 503));
        // The tax read is handed this object's address, so it is declared before the read and the
        // state and outlives both.
        QObject ctx;
        // A coroutine lambda keeps its captures in the closure, not in the coroutine's frame, so
        // the closure has to live until the task has finished. Running the load to its end inside
        // this function ensures that here.
        MasterListState::Read read = [categories, &ctx]() -> QCoro::Task<Json> {
            if (categories)
                co_return co_await cuisineDishAPI::getCuisines();
            co_return co_await orderAPI::getAllPrefernces(&ctx, false);
        };
        MasterListState state(read, {});
        // The state is busy from construction, before load() is called, so a list has its spinner
        // from the start.
        QCOMPARE(state.body(), MasterListState::Body::Busy);
        runTask(state.load());
        QCOMPARE(int(state.body()), body);
        QCOMPARE(int(state.rows().size()), rows);
        // The category read shows no message of its own; the tax read its 101 and 102 texts.
        if (categories || code == 200)
            QVERIFY(hook->messages.isEmpty());
        else
            QCOMPARE(hook->messages, QStringList {tr_(code == 101 ? "api_no_net_msg" : "api_catch_error_msg")});
        // The list shows its waiting through the Busy body, so the hook's progress display must
        // not have been used.
        QCOMPARE(hook->progressShown, 0);
    }

    void retryShowsTheSpinnerUntilTheReply()
    {
        // The first load has to fail with no network, as that is the body a retry starts from. The
        // network comes back only after the NoNetwork body is confirmed.
        env->reachability->connected = false;
        MasterListState state([]() -> QCoro::Task<Json> { co_return co_await cuisineDishAPI::getCuisines(); }, {});
        runTask(state.load());
        QCOMPARE(state.body(), MasterListState::Body::NoNetwork);
        env->reachability->connected = true;
        // The reply is held back for 200 ms, which leaves the Busy body in place long enough to be
        // seen after retry().
        bo->setReply("get_cuisine_by_restaurant",
            Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Soups"}}})).after(200));
        // The spy's wait() returns at the next change, which need not be the one that brings the
        // rows, so the body is polled afterwards before the rows are counted.
        QSignalSpy changed(&state, &MasterListState::changed);
        state.retry();
        QCOMPARE(state.body(), MasterListState::Body::Busy);
        QVERIFY(changed.wait(5000));
        QTRY_COMPARE(state.body(), MasterListState::Body::Rows);
        QCOMPARE(int(state.rows().size()), 1);
    }

    void theFirstLoadWaitsWhereAsked()
    {
        MasterListState::Options options;
        // With a delay of 10, nothing may be requested after 9 ms on the fake clock, and the tenth
        // starts the single read.
        options.firstLoadDelayMs = 10;
        MasterListState state([]() -> QCoro::Task<Json> { co_return co_await cuisineDishAPI::getCuisines(); }, options);
        // open() is called before the clock moves, so its delay is counted from zero. The task is
        // kept in a variable because it is still waiting while the requests are checked.
        auto opening = state.open();
        env->clock->advance(9);
        QVERIFY(bo->requests("get_cuisine_by_restaurant").empty());
        env->clock->advance(1);
        runTask(std::move(opening));
        QCOMPARE(bo->requests("get_cuisine_by_restaurant").size(), size_t(1));
    }

    void closeRules_data()
    {
        QTest::addColumn<int>("afterRow");
        QTest::addColumn<bool>("fromRow");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("reloads");
        // An invalid QVariant marks a form closed with no result, such as by a tap outside;
        // closeRules() turns it into nullopt.
        const auto none = QVariant();
        const int onTrue = int(MasterListState::Reload::OnTrue);
        const int any = int(MasterListState::Reload::OnAnyClose);
        QTest::newRow("add, true") << onTrue << false << QVariant(true) << true;
        QTest::newRow("add, tap outside") << onTrue << false << none << false;
        // The afterRow option governs forms opened from a row. After the add button a reload needs
        // a true result even under OnAnyClose, so false does not reload here.
        QTest::newRow("add, false") << any << false << QVariant(false) << false;
        // The result must be a bool that is true. A text that would convert to true does not
        // count.
        QTest::newRow("add, text true") << onTrue << false << QVariant(u"true"_qs) << false;
        QTest::newRow("category row, tap outside") << onTrue << true << none << false;
        QTest::newRow("category row, true") << onTrue << true << QVariant(true) << true;
        QTest::newRow("tax row, tap outside") << any << true << none << true;
        QTest::newRow("tax row, true") << any << true << QVariant(true) << true;
    }
    void closeRules()
    {
        QFETCH(int, afterRow);
        QFETCH(bool, fromRow);
        QFETCH(QVariant, result);
        QFETCH(bool, reloads);
        MasterListState::Options options;
        options.afterRow = MasterListState::Reload(afterRow);
        int reads = 0;
        MasterListState state(
            [&reads]() -> QCoro::Task<Json> {
                ++reads;
                co_return Json::array();
            },
            options);
        const std::optional<QVariant> closed = result.isValid() ? std::optional<QVariant>(result) : std::nullopt;
        // The counter is read straight after formClosed() with no event loop between, so the read
        // must already have begun inside that call, and its return value must agree with the
        // count.
        QCOMPARE(state.formClosed(closed, fromRow), reloads);
        QCOMPARE(reads, reloads ? 1 : 0);
    }

    void replyStep_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("taken") << QByteArray(R"({"success":1,"msg":"Added"})") << true << QStringList {"Added"};
        QTest::newRow("taken, no msg") << QByteArray(R"({"success":1})") << true << QStringList();
        // Closing needs the number 1, so the text "1" keeps the form open. Its msg is shown all
        // the same, as it is for a refusal; with no success field, the msg is not shown.
        QTest::newRow("text 1") << QByteArray(R"({"success":"1","msg":"Added"})") << false << QStringList {"Added"};
        QTest::newRow("refused") << QByteArray(R"({"success":0,"msg":"Name taken"})") << false
                                 << QStringList {"Name taken"};
        QTest::newRow("msg without success") << QByteArray(R"({"msg":"x"})") << false << QStringList();
        QTest::newRow("a list") << QByteArray(R"([1])") << false << QStringList();
    }
    void replyStep()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        QFETCH(QStringList, messages);
        QCOMPARE(MasterFormStep::replied(*JsonText::parse(reply)), closes);
        QCOMPARE(hook->messages, messages);
    }

    void deleteQuestionNamesTheRecord()
    {
        // The name must stand in the question and the {{tag}} placeholder must be gone. The second
        // check would catch a text with the name merely added.
        QVERIFY(MasterFormStep::deleteQuestion(u"Starters"_qs).contains(u"Starters"_qs));
        QVERIFY(!MasterFormStep::deleteQuestion(u"Starters"_qs).contains(u"{{tag}}"_qs));
    }

    void newCategoryWithoutKind()
    {
        // No record means a new category, which is sent to add_category. With one, the same
        // send(false) goes to update_category.
        CategoryScreenState form(std::nullopt);
        loadTaxes(form);
        form.name = u"Soups"_qs;
        // With no kind chosen no tax is offered, yet item_pricing and tax_id still go out as empty
        // fields rather than being left off.
        QVERIFY(form.shownTaxes().empty());
        runTask(form.send(false));
        const auto sent = bo->requests("add_category");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sentFields(sent.front()),
            (QStringList {"restaurant_id", "rest_unique_id", "cuisine_name", "item_pricing", "tax_id"}));
        QCOMPARE(sent.front().qfield("cuisine_name"), u"Soups"_qs);
        QCOMPARE(sent.front().qfield("item_pricing"), QString());
        QCOMPARE(sent.front().qfield("tax_id"), QString());
    }

    void includeTaxesInTheOrderChosen()
    {
        CategoryScreenState form(std::nullopt);
        loadTaxes(form);
        form.setItemPricing(u"1"_qs);
        const Json shown = form.shownTaxes();
        // Kind "1" takes the taxes whose tax_amount is "1": ids 7 and 3 of the four, in list
        // order.
        QCOMPARE(int(shown.size()), 2);
        QCOMPARE(CategoryScreenState::taxLabel(shown.at(0)), u"GST (5%)"_qs);
        form.toggle(shown.at(0)); // 7
        form.toggle(shown.at(1)); // 3
        QCOMPARE(form.taxId(), u"7,3"_qs);
        // Unticking and ticking again moves a tax to the end: "7,3" becomes "3", then "3,7". The
        // ids follow the order of the ticks, not that of the list.
        form.toggle(shown.at(0));
        form.toggle(shown.at(0));
        QCOMPARE(form.taxId(), u"3,7"_qs);
    }

    void taxesOfTheOtherKindWaitUnshown()
    {
        // The record ticks 7 of kind "1" and 9 of kind "0". Under kind "1" just 7 is shown and
        // reported, while the tick on 9 is kept for a change of kind.
        CategoryScreenState form(category("1", "7,9"));
        loadTaxes(form);
        QCOMPARE(form.name, u"Starters"_qs);
        for (const Json &tax : form.shownTaxes())
            QVERIFY(JsonText::get(tax, "id") != u"9");
        QCOMPARE(form.taxId(), u"7"_qs);
        // After the switch the one tax shown is 9, already ticked from the record, and 7 drops out
        // of what is sent.
        form.setItemPricing(u"0"_qs);
        QCOMPARE(int(form.shownTaxes().size()), 1);
        QVERIFY(form.isTicked(form.shownTaxes().at(0)));
        QCOMPARE(form.taxId(), u"9"_qs);
        runTask(form.send(false));
        const auto sent = bo->requests("update_category");
        QCOMPARE(sentFields(sent.front()),
            (QStringList {"restaurant_id", "rest_unique_id", "cuisine_name", "item_pricing", "tax_id", "id"}));
        QCOMPARE(sent.front().qfield("tax_id"), u"9"_qs);
        QCOMPARE(sent.front().qfield("item_pricing"), u"0"_qs);
        QCOMPARE(sent.front().qfield("id"), u"12"_qs);
    }

    void aKindChosenWithoutTaxesSendsNone()
    {
        CategoryScreenState form(std::nullopt);
        loadTaxes(form);
        form.setItemPricing(u"0"_qs);
        QCOMPARE(form.taxId(), QString());
    }

    void aRecordWithoutPricingOpensWithNoKind()
    {
        CategoryScreenState form(category(nullptr, nullptr));
        loadTaxes(form);
        QCOMPARE(form.itemPricing(), QString());
        QVERIFY(form.shownTaxes().empty());
    }

    void taxesThatFailToLoadLeaveTheFormUsable()
    {
        // Offline, the record's tax 7 is neither shown nor reported by taxId(), because no loaded
        // tax matches it. Unlike the category list's read, this one shows the no-network text.
        env->reachability->connected = false;
        CategoryScreenState form(category("1", "7"));
        loadTaxes(form);
        QVERIFY(form.shownTaxes().empty());
        QCOMPARE(form.taxId(), QString());
        QCOMPARE(hook->messages, QStringList {tr_("api_no_net_msg")});
    }

    void deleteSendsOnlyTheId()
    {
        // The form holds a name, a kind and a tax, so the check on the fields proves that
        // send(true) leaves these out.
        CategoryScreenState form(category("1", "7"));
        loadTaxes(form);
        runTask(form.send(true));
        const auto sent = bo->requests("delete_category");
        QCOMPARE(sentFields(sent.front()), (QStringList {"restaurant_id", "rest_unique_id", "id"}));
        QCOMPARE(sent.front().qfield("id"), u"12"_qs);
    }

    void taxRequests_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pricing");
        QTest::newRow("new, decimal") << false << "12.5" << "1";
        // The state passes the rate on as text and does not parse it: "." goes out as ".". What
        // may be typed is decided by rateInput(), tested further down.
        QTest::newRow("new, lone point") << false << "." << "0";
        QTest::newRow("modified") << true << "18" << "0";
    }
    void taxRequests()
    {
        QFETCH(bool, modify);
        QFETCH(QString, value);
        QFETCH(QString, pricing);
        std::optional<Json> record;
        // The record differs from what is then entered, 12.5 against 18 and kind "1" against "0",
        // so stale values would be noticed. Its id is the number 9 and is sent as text.
        if (modify)
            record = Json {{"id", 9}, {"text", "VAT"}, {"value", "12.5"}, {"tax_amount", "1"}};
        TaxScreenState form(record);
        form.name = u"VAT"_qs;
        form.value = value;
        form.setItemPricing(pricing);
        runTask(form.send());
        const auto sent = bo->requests(modify ? "update_taxes" : "add_taxes");
        QCOMPARE(sent.size(), size_t(1));
        // Tax requests have their own layout: no restaurant fields among them, and the id in front
        // for an update, where a category update has it last.
        const QStringList fields {"name", "percentage", "item_pricing"};
        QCOMPARE(sentFields(sent.front()), modify ? QStringList {"id"} + fields : fields);
        QCOMPARE(sent.front().qfield("percentage"), value);
        QCOMPARE(sent.front().qfield("item_pricing"), pricing);
        if (modify)
            QCOMPARE(sent.front().qfield("id"), u"9"_qs);
    }

    void anOddKindGoesBackUnchanged()
    {
        // A tax_amount of "2" has no text to show but counts as a kind, so kindMissing() is false
        // and "2" is sent back as it came. A new tax has no kind until one is set.
        const Json odd = outletTaxes().at(3);
        QCOMPARE(TaxScreenState::kindText(odd), QString());
        QCOMPARE(TaxScreenState::kindText(outletTaxes().at(0)), tr_("include"));
        QCOMPARE(TaxScreenState::kindText(outletTaxes().at(2)), tr_("exclude"));
        TaxScreenState form(odd);
        QVERIFY(!form.kindMissing());
        runTask(form.send());
        QCOMPARE(bo->requests("update_taxes").front().qfield("item_pricing"), u"2"_qs);
        TaxScreenState fresh(std::nullopt);
        QVERIFY(fresh.kindMissing());
    }

    void theRateTakesDigitsAndOnePoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status"); // AmountInput::Reading::Status
        using S = AmountInput::Reading::Status;
        QTest::newRow("decimal") << "12.5" << int(S::Number);
        QTest::newRow("letters") << "1a2b" << int(S::Refused);
        QTest::newRow("second point") << "1.2.5" << int(S::Refused);
        // A lone point reads as Empty, not Refused: it holds no digit yet but breaks no rule.
        QTest::newRow("lone point") << "." << int(S::Empty);
        QTest::newRow("sign") << "-5" << int(S::Refused);
        // The rate has an upper bound as well; 150 is made of digits alone and is still refused.
        QTest::newRow("above a hundred") << "150" << int(S::Refused);
    }
    // The rate is read, not filtered: junk is refused rather than turned into another rate.
    void theRateTakesDigitsAndOnePoint()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QCOMPARE(int(TaxScreen::rateInput().read(typed).status), status);
    }
};

TAVIKORN_TEST_MAIN(TestMasterLists)

#include "tst_masterlists.moc"
