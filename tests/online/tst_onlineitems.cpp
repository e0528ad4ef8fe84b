/*
 * Runs the state behind the online items screen against a fake back office, checking both the
 * requests it sends and what its models show afterwards. Init gives each test a fresh setup with
 * the lists already served, and a test that needs another reply sets it before the fetch or switch
 * that should meet it. Switch and search tests go through openLoaded, which opens the state, waits
 * for the last list of the chain and forgets the requests so far, so their counts start from zero.
 * Switches are tasks finished by runTask, while list fetches are waited for with the QTRY macros.
 */
#include "OnlineMenuFixtures.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "online/OnlineItemScreenState.h"

using Reply = FakeBackOffice::Reply;
using State = OnlineItemScreenState;
namespace Fx = OnlineMenuFixtures;
using Names = std::vector<std::string>;

// What the outlet offers online: the chain of list fetches, each tab's own retry, and switches
// that change a row only once the service took them.
class TestOnlineItems : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<State> state;

    // Brings the state to the point where all three lists have been asked for. Replies for the
    // lists must be set before this call, replies for switches only before the switch runs.
    void openLoaded(bool aggregator = false)
    {
        // Saved before the state opens, because the flag is read along with the item fetch; saved
        // later, it would not count until the items are fetched again.
        KeyConst::saveVal(SettingKey::WeraFoodOrder, aggregator);
        state = std::make_unique<State>();
        state->open();
        // Variations come last in the chain, so once their reply is in, the items and platforms
        // have been answered too.
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        // Drops the list fetches of the opening, so that a test can expect exactly one request
        // after one switch.
        bo->clearRequests();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // The aggregator's requests carry this id as werafood_merchant_id; the plain ones send
        // rest_unique_id or no such field.
        KeyConst::saveString(SettingKey::WeraFoodMerchantId, u"M77"_qs);
        Fx::serveLists(*bo);
    }
    void cleanup()
    {
        // The state goes before the fixture is torn down, so it never outlives the fake service
        // and settings it works with.
        state.reset();
        tearDown();
    }

    // The lists are fetched one after another in a fixed order, although the item tab is the one
    // in front.
    void opensItemsThenPlatformsThenVariations()
    {
        // Built here instead of through openLoaded, which would clear the very requests this test
        // looks at.
        state = std::make_unique<State>();
        state->open();
        QCOMPARE(state->tab(), State::Tab::Item);
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        const auto sent = bo->requests();
        QCOMPARE(Fx::endpointsOf(sent), (Names {Fx::itemsEndpoint, Fx::platformsEndpoint, Fx::variationsEndpoint}));
        // Names is a vector, so the comparison pins the order of the fields as well as their
        // presence.
        QCOMPARE(sent[0].fieldNames(), (Names {"restaurant_id", "rest_unique_id"}));
        QCOMPARE(sent[1].fieldNames(), (Names {"restaurant_id"}));
        QCOMPARE(sent[2].fieldNames(), (Names {"restaurant_id", "rest_unique_id"}));
        QCOMPARE(state->categories().rowCount(), 2);
        QCOMPARE(state->variations().rowCount(), 3);
        QCOMPARE(state->platforms().size(), size_t(3));
        for (State::Tab tab : {State::Tab::Platform, State::Tab::Item, State::Tab::Variation})
            QCOMPARE(state->reply(tab).body(), OnlineListReply::Body::List);
        // Loading the lists brings up no progress display; a switch does.
        QCOMPARE(hook->progressShown, 0);
    }

    // The aggregator takes the full set of platforms that stay on, not a single change. With 3 and
    // 7 on and 5 off, switching row 1 sends "3,5,7", while switching row 0 sends "7".
    void aggregatorSendsThePlatformsLeftOn_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("active");
        const QStringList mixed {"enable", "disable", "enable"};
        QTest::newRow("switch 5 on") << mixed << 1 << u"3,5,7"_qs;
        QTest::newRow("switch 3 off") << mixed << 0 << u"7"_qs;
        // The last row has status "off", which is not "enable" and so counts as not on. Switching
        // off the single enabled platform therefore sends an empty list, and the request still
        // goes out.
        QTest::newRow("the only one on goes off") << QStringList {"disable", "enable", "off"} << 1 << QString();
    }
    void aggregatorSendsThePlatformsLeftOn()
    {
        QFETCH(QStringList, statuses);
        QFETCH(int, row);
        QFETCH(QString, active);
        Json list = Fx::platforms();
        for (int i = 0; i < statuses.size(); ++i)
            list[size_t(i)]["status"] = JsonText::toStd(statuses[i]);
        // Set before openLoaded, since the aggregator's platforms come from an endpoint of their
        // own during the opening.
        bo->setReply(Fx::wfPlatformsEndpoint, Reply::json(list));
        bo->setReply("werafoods_update_rest_status", Reply::json({{"success", 1}}));
        openLoaded(true);
        runTask(state->switchPlatform(row));
        const auto sent = bo->requests();
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].endpoint, std::string("werafoods_update_rest_status"));
        QCOMPARE(sent[0].fieldNames(), (Names {"restaurant_id", "active_platform", "werafood_merchant_id"}));
        QCOMPARE(sent[0].qfield("active_platform"), active);
        QCOMPARE(sent[0].qfield("werafood_merchant_id"), u"M77"_qs);
        // Opening showed no progress, so this one belongs to the switch; depth 0 means it was
        // closed again after the reply.
        QCOMPARE(hook->progressShown, 1);
        QCOMPARE(hook->progressDepth, 0);
    }

    // The switch is run twice because the second request reveals what the state kept. Had the
    // refused switch turned platform 5 on, the second would send "3,7" instead of "3,5,7" again.
    void refusedPlatformSwitchLeavesTheRow()
    {
        bo->setReply("werafoods_update_rest_status", Reply::json({{"success", 0}, {"message", "Not now"}}));
        openLoaded(true);
        runTask(state->switchPlatform(1));
        runTask(state->switchPlatform(1));
        const auto sent = bo->requests("werafoods_update_rest_status");
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[0].qfield("active_platform"), u"3,5,7"_qs);
        QCOMPARE(sent[1].qfield("active_platform"), u"3,5,7"_qs);
        QCOMPARE(JsonText::get(state->platforms()[1], "status"), u"disable"_qs);
        // The refusal's own message, "Not now", is not passed on to the user.
        QVERIFY(hook->messages.isEmpty());
    }

    // Without the aggregator a switch names one platform in kitchen_name and sends its new status
    // alone. Row 0 starts enabled, so two taken switches send "disable" and then "enable", leaving
    // the row as it began.
    void plainPlatformSwitchGoesByName()
    {
        bo->setReply("update_rest_status", Reply::json({{"success", 1}}));
        openLoaded(false);
        runTask(state->switchPlatform(0));
        runTask(state->switchPlatform(0));
        const auto sent = bo->requests("update_rest_status");
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[0].fieldNames(), (Names {"restaurant_id", "kitchen_name", "status"}));
        QCOMPARE(sent[0].qfield("kitchen_name"), u"swiggy"_qs);
        QCOMPARE(sent[0].qfield("status"), u"disable"_qs);
        // Taken: the row is off now, so the next switch turns it on again.
        QCOMPARE(sent[1].qfield("status"), u"enable"_qs);
        QCOMPARE(JsonText::get(state->platforms()[0], "status"), u"enable"_qs);
    }

    // The column shownOn is the state before the switch. An item with no status at all shows as
    // off, so switching it sends "enable", just as for one marked "disable".
    void itemSwitchSendsTheOtherStatus_data()
    {
        QTest::addColumn<bool>("aggregator");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<QString>("sent");
        QTest::newRow("on") << false << 0 << 0 << true << u"disable"_qs;
        QTest::newRow("no status") << false << 0 << 1 << false << u"enable"_qs;
        QTest::newRow("disable") << false << 1 << 1 << false << u"enable"_qs;
        QTest::newRow("aggregator, no status") << true << 0 << 1 << false << u"enable"_qs;
    }
    void itemSwitchSendsTheOtherStatus()
    {
        QFETCH(bool, aggregator);
        QFETCH(int, category);
        QFETCH(int, item);
        QFETCH(bool, shownOn);
        QFETCH(QString, sent);
        const std::string endpoint = aggregator ? "werafoods_update_online_items_status" : "update_online_items_status";
        bo->setReply(endpoint, Reply::json({{"success", 1}}));
        openLoaded(aggregator);
        OnlineCategoryModel &m = state->categories();
        // The model is a two-level tree: the item's index is built under the index of its
        // category, with both rows counted from 0.
        const QModelIndex at = m.index(item, 0, m.index(category, 0));
        QCOMPARE(at.data(OnlineCategoryModel::OnRole).toBool(), shownOn);
        runTask(state->switchItem(category, item));
        const auto requests = bo->requests();
        // Counts requests to every endpoint, so it also shows that a taken switch changes the row
        // in place without fetching the list again.
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].endpoint, endpoint);
        // The aggregator's form puts the merchant id where the plain one has rest_unique_id; the
        // other fields are the same.
        const Names fields = aggregator ? Names {"restaurant_id", "werafood_merchant_id", "item_id", "status"}
                                        : Names {"restaurant_id", "rest_unique_id", "item_id", "status"};
        QCOMPARE(requests[0].fieldNames(), fields);
        QCOMPARE(requests[0].qfield("item_id"), at.data(OnlineCategoryModel::IdRole).toString());
        QCOMPARE(requests[0].qfield("status"), sent);
        QCOMPARE(at.data(OnlineCategoryModel::OnRole).toBool(), !shownOn);
    }

    // Variations use "active" and "inactive" where items use "enable" and "disable". A status that
    // is neither counts as off, so "another state" sends "active".
    void variationSwitchSendsTheOtherStatus_data()
    {
        QTest::addColumn<bool>("aggregator");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("sent");
        QTest::newRow("active") << false << 0 << u"inactive"_qs;
        QTest::newRow("another state") << false << 1 << u"active"_qs;
        QTest::newRow("aggregator, inactive") << true << 2 << u"active"_qs;
    }
    void variationSwitchSendsTheOtherStatus()
    {
        QFETCH(bool, aggregator);
        QFETCH(int, row);
        QFETCH(QString, sent);
        const std::string endpoint
            = aggregator ? "werafoods_update_online_variation_status" : "update_online_variation_status";
        bo->setReply(endpoint, Reply::json({{"success", 1}}));
        openLoaded(aggregator);
        runTask(state->switchVariation(row));
        const auto requests = bo->requests(endpoint);
        QCOMPARE(requests.size(), size_t(1));
        const Names fields = aggregator ? Names {"restaurant_id", "werafood_merchant_id", "pref_id", "status"}
                                        : Names {"restaurant_id", "rest_unique_id", "pref_id", "status"};
        QCOMPARE(requests[0].fieldNames(), fields);
        QCOMPARE(requests[0].qfield("status"), sent);
        const QModelIndex at = state->variations().index(row);
        // The row must end up in the state that was sent: on after "active", off after "inactive".
        QCOMPARE(at.data(OnlineVariationModel::OnRole).toBool(), sent == u"active");
    }

    // Both causes must leave the rows on, but they differ in what the user sees: a refusal is
    // silent, a missing network gives a message.
    void refusedSwitchesChangeNoRow_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << true << QString();
        QTest::newRow("no network") << false << u"api_no_net_msg"_qs;
    }
    void refusedSwitchesChangeNoRow()
    {
        QFETCH(bool, network);
        QFETCH(QString, shown);
        bo->setReply("update_online_items_status", Reply::json({{"success", 0}}));
        // The string "2" stands in for a success value other than 1, which must count as a refusal
        // too.
        bo->setReply("update_online_variation_status", Reply::json({{"success", "2"}}));
        openLoaded(false);
        // Cut only after openLoaded, as the lists have to arrive before there are rows to switch.
        env->reachability->connected = network;
        runTask(state->switchItem(0, 0));
        runTask(state->switchVariation(0));
        QVERIFY(state->categories()
                    .index(0, 0, state->categories().index(0, 0))
                    .data(OnlineCategoryModel::OnRole)
                    .toBool());
        QVERIFY(state->variations().index(0).data(OnlineVariationModel::OnRole).toBool());
        // Two switches are tried, one item and one variation, so without a network the same
        // message is expected twice.
        const QStringList expected = shown.isEmpty()
            ? QStringList()
            : QStringList {AppLocalizations::of().translate(shown), AppLocalizations::of().translate(shown)};
        QCOMPARE(hook->messages, expected);
        QCOMPARE(hook->progressDepth, 0);
    }

    // The flag picks the endpoints for switches as well as lists. Keeping the value from the last
    // item fetch means a change of the setting takes effect with a retry of the items, not in the
    // middle of using the lists.
    void flagIsReadAtEveryItemFetch()
    {
        bo->setReply("update_rest_status", Reply::json({{"success", 1}}));
        bo->setReply("werafoods_update_rest_status", Reply::json({{"success", 1}}));
        openLoaded(false);
        KeyConst::saveVal(SettingKey::WeraFoodOrder, true);
        // Not read again yet: the switch keeps the value read last.
        runTask(state->switchPlatform(1));
        QCOMPARE(bo->count("update_rest_status"), 1);
        // The item fetch reads the setting again, so the next platform switch goes to the
        // aggregator's endpoint.
        state->retry(State::Tab::Item);
        QTRY_COMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
        QVERIFY(state->aggregator());
        runTask(state->switchPlatform(1));
        QCOMPARE(bo->count("werafoods_update_rest_status"), 1);
        // The other holders were filled: the item retry reloads the items alone.
        QCOMPARE(bo->count(Fx::itemsEndpoint), 1);
        QCOMPARE(bo->count(Fx::variationsEndpoint), 0);
        QCOMPARE(bo->count(Fx::wfPlatformsEndpoint), 0);
    }

    // A failed list does not stop the chain: offline, all three holders are still filled, each
    // with its own failure. A retry then changes its own tab and leaves the others as they are.
    void eachTabShowsItsOwnFailureAndRetriesAlone()
    {
        bo->setReply(Fx::platformsEndpoint, Reply::raw("down", "text/html", 500));
        env->reachability->connected = false;
        state = std::make_unique<State>();
        state->open();
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        QCOMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::NoNetwork);
        QCOMPARE(state->reply(State::Tab::Variation).body(), OnlineListReply::Body::NoNetwork);
        env->reachability->connected = true;
        state->retry(State::Tab::Platform);
        QTRY_VERIFY(state->reply(State::Tab::Platform).filled());
        // The service answered with status 500, which shows as Failed and not as NoNetwork.
        QCOMPARE(state->reply(State::Tab::Platform).body(), OnlineListReply::Body::Failed);
        state->retry(State::Tab::Variation);
        QTRY_COMPARE(state->reply(State::Tab::Variation).body(), OnlineListReply::Body::List);
        // Nothing was sent while offline, so the two retries are the only requests, and neither
        // one led to a new item fetch.
        QCOMPARE(Fx::endpointsOf(bo->requests()), (Names {Fx::platformsEndpoint, Fx::variationsEndpoint}));
        QCOMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::NoNetwork);
        QCOMPARE(state->variations().rowCount(), 3);
        // Being offline is told by the tab's body alone, without the separate notice.
        QCOMPARE(hook->noInternetShown, 0);
    }

    // The delays make the two fetches overlap: the variations answer after 400 ms, the retried
    // items after 800 ms. The chain thus ends while the item retry is still running.
    void aRetryRunningWhenTheChainEndsIsNotSentTwice()
    {
        bo->setReply(Fx::itemsEndpoint, Reply::raw("down", "text/html", 500));
        bo->setReply(Fx::variationsEndpoint, Reply::json(Fx::variations()).after(400));
        state = std::make_unique<State>();
        state->open();
        QTRY_VERIFY(state->reply(State::Tab::Platform).filled());
        QCOMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::Failed);
        bo->setReply(Fx::itemsEndpoint, Reply::json(Fx::categories()).after(800));
        state->retry(State::Tab::Item);
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        QTRY_COMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
        // One fetch from the opening and one from the retry; a third would mean the end of the
        // chain had asked again for items already on their way.
        QCOMPARE(bo->count(Fx::itemsEndpoint), 2);
        QCOMPARE(state->categories().rowCount(), 2);
    }

    // An object where a list is expected, sent without an error status, counts as an empty list:
    // the tab shows List with no rows, and the message in it is not shown.
    void aRefusalListShowsTheListAsItWas()
    {
        bo->setReply(Fx::itemsEndpoint, Reply::json({{"success", 0}, {"message", "No online menu"}}));
        state = std::make_unique<State>();
        state->open();
        QTRY_VERIFY(state->reply(State::Tab::Variation).filled());
        QCOMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
        QCOMPARE(state->categories().rowCount(), 0);
        QVERIFY(hook->messages.isEmpty());
    }

    // Case is ignored, and a match on either the category's name or one of its items keeps the
    // category. So "bURG" finds Mains through an item, "DRINK" finds Drinks by name.
    void searchShowsWholeCategories_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << QString() << QStringList {"Mains", "Drinks"};
        QTest::newRow("one item") << u"bURG"_qs << QStringList {"Mains"};
        QTest::newRow("category name") << u"DRINK"_qs << QStringList {"Drinks"};
        QTest::newRow("in both") << u"e"_qs << QStringList {"Mains", "Drinks"};
        QTest::newRow("none") << u"pizza"_qs << QStringList {};
    }
    void searchShowsWholeCategories()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        openLoaded();
        OnlineSearchFilter &f = state->itemFilter();
        f.setSearch(text);
        QStringList names;
        for (int r = 0; r < f.rowCount(); ++r) {
            const QModelIndex category = f.index(r, 0);
            names << category.data().toString();
            // A shown category keeps every item.
            QCOMPARE(f.rowCount(category), 2);
        }
        QCOMPARE(names, shown);
        // The two filters hold separate texts, so a search among the items leaves all 3 variations
        // showing.
        QCOMPARE(state->variationFilter().rowCount(), 3);
    }

    // "SIZE" is in neither Large nor Small but in their group, while "hot" matches the name Extra
    // Hot.
    void variationSearchLooksAtNameAndGroup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("group") << u"SIZE"_qs << QStringList {"Large", "Small"};
        QTest::newRow("name") << u"hot"_qs << QStringList {"Extra Hot"};
        QTest::newRow("none") << u"mild"_qs << QStringList {};
    }
    void variationSearchLooksAtNameAndGroup()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        openLoaded();
        OnlineSearchFilter &f = state->variationFilter();
        f.setSearch(text);
        QStringList names;
        for (int r = 0; r < f.rowCount(); ++r)
            names << f.index(r, 0).data().toString();
        QCOMPARE(names, shown);
        QCOMPARE(state->itemFilter().rowCount(), 2);
    }

    // The switch's reply is held back 300 ms so that the item list can be replaced meanwhile. A
    // late reply must not be applied to whatever row now stands in the same place.
    void aSwitchAfterTheListChangedLeavesTheNewList()
    {
        bo->setReply("update_online_items_status", Reply::json({{"success", 1}}).after(300));
        openLoaded();
        // Kept without waiting, so that the retry below can run while the switch is still open;
        // runTask later sees it through.
        auto sw = state->switchItem(0, 0);
        Json other = Fx::categories();
        // Just the id changes, so item 99 takes the exact position of the switched item and is on
        // as well. A result written by position would turn it off.
        other[0]["category_item"][0]["item_id"] = 99;
        bo->setReply(Fx::itemsEndpoint, Reply::json(other));
        state->retry(State::Tab::Item);
        runTask(std::move(sw));
        QTRY_COMPARE(state->reply(State::Tab::Item).body(), OnlineListReply::Body::List);
        const QModelIndex at = state->categories().index(0, 0, state->categories().index(0, 0));
        QCOMPARE(at.data(OnlineCategoryModel::IdRole).toString(), u"99"_qs);
        QVERIFY(at.data(OnlineCategoryModel::OnRole).toBool());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
TAVIKORN_TEST_MAIN(TestOnlineItems)
#include "tst_onlineitems.moc"
