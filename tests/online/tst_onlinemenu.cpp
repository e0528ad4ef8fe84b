/*
 * Runs the online menu's screen state against a fake back office and a scripted price dialog, then
 * checks what was sent and what is shown. init serves the fixture lists, and each test calls
 * openLoaded, which saves the settings, opens the state, waits for both lists and clears the
 * request log. Request counts after that therefore cover only what the test itself starts. An edit
 * passes through the dialog, whose answer decides whether a price request goes out, and an
 * accepted change fetches a list again.
 */
#include "OnlineMenuFixtures.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "online/OnlineMenuScreenState.h"

using Reply = FakeBackOffice::Reply;
using State = OnlineMenuScreenState;
namespace Fx = OnlineMenuFixtures;
using Names = std::vector<std::string>;

namespace {

// A price dialog that answers at once with `answer` and records what it was asked.
struct PriceAsker {
    // Without a value this stands for a dialog closed without an answer, which is also the state
    // init leaves behind.
    std::optional<QString> answer;
    QStringList titles;
    QStringList currents;
    State::AskPrice ask()
    {
        // The lambda holds a pointer to this asker, so the asker must stay in place while a state
        // keeps the callback. `answer` is read when the dialog is asked for, so a test can set it
        // after openLoaded has installed the callback.
        return [this](QString title, QString current) -> QCoro::Task<std::optional<QString>> {
            titles << title;
            currents << current;
            co_return answer;
        };
    }
};

} // namespace

// The online prices: the currency before the price as received, the four price requests by tab
// and aggregator flag, the text sent as typed, and only the tab shown fetched again.
class TestOnlineMenu : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<State> state;
    // The state's callback points here, so cleanup destroys the state first and init assigns a
    // fresh value in place instead of making a new object.
    PriceAsker asker;

    // Both settings are saved before open(), because the state takes them over when it fetches the
    // items.
    void openLoaded(bool aggregator = false, const QString &currency = u"Rs"_qs)
    {
        KeyConst::saveVal(SettingKey::WeraFoodOrder, aggregator);
        KeyConst::saveString(SettingKey::Currency, currency);
        state = std::make_unique<State>();
        state->setAskPrice(asker.ask());
        state->open();
        // Variations are requested after the items, so once their reply is filled both requests
        // are in the log and can be cleared together.
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        bo->clearRequests();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // The aggregator rows of theRequestFollowsTabAndFlag expect this id in
        // `werafood_merchant_id`.
        KeyConst::saveString(SettingKey::WeraFoodMerchantId, u"M77"_qs);
        Fx::serveLists(*bo);
        asker = {};
    }
    void cleanup()
    {
        // The state goes before tearDown, so it is gone by the time the fakes it works with are
        // taken apart.
        state.reset();
        tearDown();
    }

    // The first state's requests are already cleared from the log, so what is compared at the end
    // comes from the second state alone. An additional fetch or a swapped order fails the
    // comparison.
    void opensItemsThenVariations()
    {
        openLoaded();
        state.reset();
        state = std::make_unique<State>();
        state->open();
        QCOMPARE(state->tab(), State::Tab::Item);
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        QCOMPARE(Fx::endpointsOf(bo->requests()), (Names {Fx::itemsEndpoint, Fx::variationsEndpoint}));
    }

    // `category` and `item` are row numbers in the fixture lists. Currency and price are joined
    // without a separator: "Rs " brings its own space, and 60 gives "Rs 60". A missing or null
    // price gives an empty label, without a lone currency sign.
    void priceLabels_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("label");
        QTest::newRow("text price") << u"₹"_qs << 0 << 0 << u"₹120.50"_qs;
        QTest::newRow("number price") << u"Rs "_qs << 1 << 1 << u"Rs 60"_qs;
        QTest::newRow("no currency") << QString() << 0 << 0 << u"120.50"_qs;
        QTest::newRow("missing") << u"₹"_qs << 0 << 1 << QString();
        QTest::newRow("null") << u"₹"_qs << 1 << 0 << QString();
    }
    void priceLabels()
    {
        QFETCH(QString, currency);
        QFETCH(int, category);
        QFETCH(int, item);
        QFETCH(QString, label);
        openLoaded(false, currency);
        // The inner index is the category row and serves as parent of the item row, so category 1
        // with item 1 is the second item of the second category.
        const QModelIndex at = state->categories().index(item, 0, state->categories().index(category, 0));
        QCOMPARE(state->priceLabel(at.data(OnlineCategoryModel::PriceRole)), label);
    }

    // Items (0, 1) and (1, 0) are the rows that priceLabels uses for a missing and a null price.
    // The dialog has no answer here, so the three edits end after asking and the log stays empty.
    void aMissingPriceOpensTheDialogEmpty()
    {
        openLoaded();
        runTask(state->editItem(0, 1));
        runTask(state->editItem(1, 0));
        runTask(state->editVariation(2));
        QCOMPARE(asker.currents, (QStringList {QString(), QString(), QString()}));
        QVERIFY(bo->requests().empty());
    }

    void closingTheDialogSendsNothing()
    {
        openLoaded();
        // init has already left the answer empty; the reset makes the tested case plain.
        asker.answer.reset();
        runTask(state->editItem(0, 0));
        runTask(state->editVariation(0));
        QCOMPARE(asker.currents, (QStringList {u"120.50"_qs, u"40"_qs}));
        QVERIFY(bo->requests().empty());
        // Progress belongs to the price request, so a closed dialog must not show it either.
        QCOMPARE(hook->progressShown, 0);
    }

    // The flag replaces `rest_unique_id` with `werafood_merchant_id` on both tabs, but changes the
    // endpoint for items only. Prices such as "12.", "." and "0012" would come out different if
    // the text were parsed as a number and written back.
    void theRequestFollowsTabAndFlag_data()
    {
        QTest::addColumn<bool>("variation");
        QTest::addColumn<bool>("aggregator");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("item") << false << false << u"12."_qs << u"update_online_items_price"_qs
                              << QStringList {"restaurant_id", "rest_unique_id", "item_id", "online_price"};
        QTest::newRow("item, aggregator")
            << false << true << u"."_qs << u"werafoods_update_online_items_price"_qs
            << QStringList {"restaurant_id", "werafood_merchant_id", "item_id", "online_price"};
        QTest::newRow("variation") << true << false << u"7.5"_qs << u"update_online_variation_price"_qs
                                   << QStringList {"restaurant_id", "rest_unique_id", "pref_id", "online_pref_price"};
        QTest::newRow("variation, aggregator")
            << true << true << u"0012"_qs << u"update_online_variation_price"_qs
            << QStringList {"restaurant_id", "werafood_merchant_id", "pref_id", "online_pref_price"};
    }
    void theRequestFollowsTabAndFlag()
    {
        QFETCH(bool, variation);
        QFETCH(bool, aggregator);
        QFETCH(QString, price);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        // The success reply has to be in place before the edit, since the request is sent while
        // runTask runs.
        bo->setReply(endpoint.toStdString(), Reply::json({{"success", 1}}));
        openLoaded(aggregator);
        asker.answer = price;
        if (variation) {
            state->setTab(State::Tab::Variation);
            runTask(state->editVariation(0));
        } else {
            runTask(state->editItem(0, 0));
        }
        // Asking for this endpoint alone keeps the list fetch that follows an accepted change out
        // of the count.
        const auto sent = bo->requests(endpoint.toStdString());
        QCOMPARE(sent.size(), size_t(1));
        QStringList names;
        for (const std::string &n : sent[0].fieldNames())
            names << QString::fromStdString(n);
        // This compares whole lists, so a field that is added, left out or in another position
        // fails.
        QCOMPARE(names, fields);
        // Row 0 of the fixtures has variation id 31 and item id 11.
        QCOMPARE(sent[0].qfield(variation ? "pref_id" : "item_id"), variation ? u"31"_qs : u"11"_qs);
        QCOMPARE(sent[0].qfield(variation ? "online_pref_price" : "online_price"), price);
        if (aggregator)
            QCOMPARE(sent[0].qfield("werafood_merchant_id"), u"M77"_qs);
        QCOMPARE(hook->progressShown, 1);
    }

    void anAcceptedChangeReloadsThatTabAlone_data()
    {
        QTest::addColumn<bool>("variation");
        QTest::newRow("item") << false;
        QTest::newRow("variation") << true;
    }
    void anAcceptedChangeReloadsThatTabAlone()
    {
        QFETCH(bool, variation);
        // Only the item reply carries a message, so the two rows also cover an accepted change
        // with and without text to show.
        bo->setReply("update_online_items_price", Reply::json({{"success", 1}, {"message", "Price updated"}}));
        bo->setReply("update_online_variation_price", Reply::json({{"success", 1}}));
        openLoaded();
        // The search is set before the edit to prove that the reload leaves it in place.
        state->itemFilter().setSearch(u"lassi"_qs);
        asker.answer = u"65"_qs;
        // The first load has already delivered the old prices, and this altered copy is served
        // from now on. A price of "65" in the model can therefore only come from the second fetch.
        Json changed = variation ? Fx::variations() : Fx::categories();
        if (variation) {
            changed[0]["preprice"] = "65";
            bo->setReply(Fx::variationsEndpoint, Reply::json(changed));
            state->setTab(State::Tab::Variation);
            runTask(state->editVariation(0));
        } else {
            changed[1]["category_item"][1]["online_price"] = "65";
            bo->setReply(Fx::itemsEndpoint, Reply::json(changed));
            runTask(state->editItem(1, 1));
        }
        const State::Tab tab = variation ? State::Tab::Variation : State::Tab::Item;
        // The reload may still be under way when the edit returns, so poll for the list before
        // reading counts and prices.
        QTRY_COMPARE(state->reply(tab).body(), OnlineListReply::Body::List);
        QCOMPARE(bo->count(Fx::itemsEndpoint), variation ? 0 : 1);
        QCOMPARE(bo->count(Fx::variationsEndpoint), variation ? 1 : 0);
        QCOMPARE(state->tab(), tab);
        QCOMPARE(state->itemFilter().search(), u"lassi"_qs);
        // rowCount() without a parent counts top-level rows, so one category is left under the
        // search.
        QCOMPARE(state->itemFilter().rowCount(), 1);
        const QVariant price = variation
            ? state->variations().index(0).data(OnlineVariationModel::PriceRole)
            : state->categories().index(1, 0, state->categories().index(1, 0)).data(OnlineCategoryModel::PriceRole);
        QCOMPARE(price.toString(), u"65"_qs);
        QCOMPARE(hook->messages, variation ? QStringList() : QStringList {u"Price updated"_qs});
    }

    void aRefusalShowsItsMessageAndKeepsTheList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("with message") << QByteArray(R"({"success":0,"message":"Price locked"})")
                                      << QStringList {"Price locked"};
        QTest::newRow("without") << QByteArray(R"({"success":0})") << QStringList {};
    }
    // With `success` 0 the price request is answered but not accepted: the item list is not
    // fetched again and stays on screen. A reply without `message` must not produce an empty
    // message.
    void aRefusalShowsItsMessageAndKeepsTheList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        bo->setReply("update_online_items_price", Reply::raw(reply.toStdString(), "application/json"));
        openLoaded();
        asker.answer = u"99"_qs;
        runTask(state->editItem(0, 0));
        QCOMPARE(hook->messages, shown);
        QCOMPARE(bo->count(Fx::itemsEndpoint), 0);
        QCOMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
    }

    void theVariationTitleHasGroupAndName()
    {
        openLoaded();
        state->setTab(State::Tab::Variation);
        runTask(state->editVariation(2));
        // The item is edited while the variation tab is still chosen, and its title is its own
        // name alone.
        runTask(state->editItem(0, 0));
        QCOMPARE(asker.titles, (QStringList {u"Spice\nExtra Hot"_qs, u"Veg Burger"_qs}));
    }

    void thePriceRequestWithoutNetworkShowsItsText()
    {
        openLoaded();
        // The connection is cut only after openLoaded, because the lists have to arrive first.
        env->reachability->connected = false;
        asker.answer = u"10"_qs;
        runTask(state->editItem(0, 0));
        QCOMPARE(hook->messages, QStringList {tr_("api_no_net_msg")});
        QCOMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
        // A depth of 0 means that no progress display is left open after the failed request.
        QCOMPARE(hook->progressDepth, 0);
    }

    // Saving new settings does not touch what an open state shows: currency() still gives "Rs"
    // until retry() fetches the items, and then "$" and the flag arrive together.
    void currencyAndFlagAreReadAtEveryItemFetch()
    {
        openLoaded(false, u"Rs"_qs);
        KeyConst::saveString(SettingKey::Currency, u"$"_qs);
        KeyConst::saveVal(SettingKey::WeraFoodOrder, true);
        QCOMPARE(state->currency(), u"Rs"_qs);
        state->retry(State::Tab::Item);
        QTRY_COMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
        QCOMPARE(state->currency(), u"$"_qs);
        QVERIFY(state->aggregator());
    }
};

// The .moc include has to follow because the Q_OBJECT class is defined in this .cpp and not in a
// header.
TAVIKORN_TEST_MAIN(TestOnlineMenu)
#include "tst_onlinemenu.moc"
