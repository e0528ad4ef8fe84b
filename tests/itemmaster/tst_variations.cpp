/*
 * Checks the state behind the variation form, and the read of all groups, without opening a
 * window. A test fills a VarScreenState, runs send() to its end and inspects the JSON body
 * recorded by the fake back-office. A state made without a group posts to add_variation, one made
 * from a group to update_variation. init() and cleanup() run around every test and data row, so
 * recorded requests and messages start anew each time.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "VariationFixtures.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "itemmaster/VarScreenState.h"
#include "itemmaster/cuisineDishAPI.h"

using Reply = FakeBackOffice::Reply;

namespace {

// Ids and bounds are text in the first group, which also has an empty option list. The tests look
// only at the number of groups returned.
Json twoGroups()
{
    return Json::array({{{"id", "1"}, {"category_name", "Size"}, {"modifier_selection", "1"}, {"min_selection", "1"},
                            {"pref_type", "Single"}, {"pref_category_data", Json::array()}},
        serviceVariation()});
}

} // namespace

// Variation groups: what a save sends (bounds, kept options, prices, the body) and the groups'
// read, against the back-office.
class TestVariations : public QObject, ScreenFixture
{
    Q_OBJECT

    Json sentBody(const char *endpoint)
    {
        // Gives a body only if the endpoint received exactly one request and that request carried
        // JSON. Otherwise the result is a null Json, so a save sent twice shows up as a failed
        // check instead of passing on its first request.
        const auto requests = bo->requests(endpoint);
        if (requests.size() != 1 || !requests.front().json)
            return Json();
        return *requests.front().json;
    }

private slots:
    void init()
    {
        // If this fails, Qt Test skips the test function. The restaurant id "4" expected in the
        // tests is not set by them; it comes with the signed-in fixture.
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        bo->setReply("add_variation", Reply::json({{"success", 1}, {"msg", "Variation added"}}));
        bo->setReply("update_variation", Reply::json({{"success", 1}, {"msg", "Variation updated"}}));
    }
    void cleanup() { tearDown(); }

    // What a new group sends for what was typed.
    void sendTable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QStringList>("rows"); // name|price
        QTest::addColumn<QString>("sentMin");
        QTest::addColumn<QString>("sentMax");
        QTest::addColumn<QStringList>("sentNames");
        const QStringList three {"Small|10", "Medium|20", "Large|30"};
        // "Single" fixes both bounds at 1, so the typed 4 and 7 are dropped.
        QTest::newRow("single ignores typed bounds") << "Single"
                                                     << "4"
                                                     << "7" << three << "1"
                                                     << "1" << QStringList {"Small", "Medium", "Large"};
        // The fixed bounds do not depend on the options: with none at all, 1 and 1 are still sent.
        QTest::newRow("single without options") << "Single"
                                                << ""
                                                << "" << QStringList {} << "1"
                                                << "1" << QStringList {};
        // An empty bound of a "Multi" group goes out as "0"; the key is not left out.
        QTest::newRow("multi empty bounds") << "Multi"
                                            << ""
                                            << "" << three << "0"
                                            << "0" << QStringList {"Small", "Medium", "Large"};
        // Both bounds are capped at the number of options sent: with three options, 4 becomes 3
        // and 5 becomes 3.
        QTest::newRow("multi bounds above the options") << "Multi"
                                                        << "4"
                                                        << "5" << three << "3"
                                                        << "3" << QStringList {"Small", "Medium", "Large"};
        QTest::newRow("multi bounds within") << "Multi"
                                             << "1"
                                             << "2" << three << "1"
                                             << "2" << QStringList {"Small", "Medium", "Large"};
        // An option needs both a name and a price. "Olives|" has no price and "|25" no name, so
        // one option is left, and the cap follows that count: the typed 3 becomes 1, although
        // three rows were filled in.
        QTest::newRow("only complete rows") << "Multi"
                                            << ""
                                            << "3" << QStringList {"Cheese|40", "Olives|", "|25"} << "0"
                                            << "1" << QStringList {"Cheese"};
    }
    void sendTable()
    {
        QFETCH(QString, type);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QStringList, rows);
        QFETCH(QString, sentMin);
        QFETCH(QString, sentMax);
        QFETCH(QStringList, sentNames);
        // No group means a new one, hence the expected add_variation and the body without an id.
        VarScreenState state(std::nullopt);
        state.name = u"Size"_qs;
        state.setType(type);
        state.minSelection = min;
        state.maxSelection = max;
        for (int i = 0; i < rows.size(); ++i) {
            state.addOption();
            // Part 0 before the bar is the name, part 1 the price; a missing part gives empty
            // text. The setters address row i, so addOption has to come first.
            state.setOptionName(i, rows.at(i).section(u'|', 0, 0));
            state.setOptionPrice(i, rows.at(i).section(u'|', 1, 1));
        }
        const Json reply = runTask(state.send());
        QCOMPARE(JsonText::get(reply, "success"), u"1"_qs);
        QVERIFY(bo->requests("update_variation").empty());
        const Json body = sentBody("add_variation");
        QVERIFY(body.is_object());
        QVERIFY(!body.contains("id"));
        QCOMPARE(JsonText::get(body, "min_selection"), sentMin);
        // The upper bound travels as modifier_selection.
        QCOMPARE(JsonText::get(body, "modifier_selection"), sentMax);
        QCOMPARE(JsonText::get(body, "pref_type"), type);
        QCOMPARE(JsonText::get(body, "restaurant_id"), u"4"_qs);
        QStringList names;
        for (const Json &option : body["pref_category_data"])
            names << JsonText::get(option, "pref_name");
        QCOMPARE(names, sentNames);
        // The rows left out stay in the form.
        QCOMPARE(int(state.options().size()), rows.size());
        QCOMPARE(hook->progressShown, 1);
    }

    // Prices are tidied when the options are collected: ".5" gains a zero in front and "12." loses
    // its point. A lone "." gains the zero and keeps its point, and "12.50" keeps its last zero.
    void pricesAreCleanedOnSaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        QTest::newRow("trailing point") << "12."
                                        << "12";
        QTest::newRow("lone point") << "."
                                    << "0.";
        QTest::newRow("plain") << "12.50"
                               << "12.50";
    }
    void pricesAreCleanedOnSaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        VarScreenState state(std::nullopt);
        state.addOption();
        // The name is needed even though the price is what is tested: a row without one is left
        // out, and at(0) would find nothing.
        state.setOptionName(0, u"Cheese"_qs);
        state.setOptionPrice(0, typed);
        QCOMPARE(JsonText::get(state.keptOptions().at(0), "pref_price"), sent);
    }

    // A group from the service goes back with every key of its options, its id last.
    void modifiedBodyMatchesItsFixture()
    {
        VarScreenState state(serviceVariation());
        QCOMPARE(state.name, u"Add-ons"_qs);
        QCOMPARE(state.minSelection, u"1"_qs);
        QCOMPARE(state.maxSelection, u"3"_qs);
        QVERIFY(state.isMulti());
        runTask(state.send());
        QVERIFY(bo->requests("add_variation").empty());
        const Json body = sentBody("update_variation");
        // Parsing the fixture and dumping it again removes differences in spacing. Differences in
        // value type remain visible, since 1 and "1" dump differently.
        QCOMPARE(
            QString::fromStdString(body.dump()), QString::fromStdString(Json::parse(modifiedVariationBody()).dump()));
        // A JSON post, with the outlet's brand header like every request.
        const auto request = bo->requests("update_variation").front();
        // Searching for "json" also accepts a content type with a character set behind it.
        QVERIFY(request.header("content-type").find("json") != std::string::npos);
    }

    // A type the form does not know: no radio, no bounds, sent as it is with the bounds of "Multi".
    void anotherTypeIsKept()
    {
        Json group = serviceVariation();
        group["pref_type"] = "Note";
        group["modifier_selection"] = "9";
        // With the key gone minSelection stays empty, and an empty bound is sent as "0". The 9 set
        // above is too high for this group's options and comes down to 2.
        group.erase("min_selection");
        VarScreenState state(group);
        QVERIFY(!state.isSingle());
        QVERIFY(!state.isMulti());
        QVERIFY(state.minSelection.isEmpty());
        runTask(state.send());
        const Json body = sentBody("update_variation");
        QCOMPARE(JsonText::get(body, "pref_type"), u"Note"_qs);
        QCOMPARE(JsonText::get(body, "min_selection"), u"0"_qs);
        QCOMPARE(JsonText::get(body, "modifier_selection"), u"2"_qs);
    }

    // For the two failures the code is also the expected "success" value of the reply. 200 only
    // marks the good case, whose reply is a plain array.
    void getAllVariationsSendsTheRestaurantOnly_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("list") << 200;
        QTest::newRow("no network") << 101;
        QTest::newRow("failure") << 102;
    }
    void getAllVariationsSendsTheRestaurantOnly()
    {
        QFETCH(int, code);
        bo->setReply("get_all_variations", Reply::json(twoGroups()));
        if (code == 101)
            env->reachability->connected = false;
        // Takes the place of the good reply scripted above for the same endpoint.
        if (code == 102)
            bo->setReply("get_all_variations", Reply::raw("down", "text/html", 503));
        const Json reply = runTask(cuisineDishAPI::getAllVariations());
        // Reading the groups shows no progress in any of the three cases, whereas a save shows it
        // once.
        QCOMPARE(hook->progressShown, 0);
        if (code == 200) {
            QCOMPARE(int(reply.size()), 2);
            QVERIFY(hook->messages.isEmpty());
            const auto sent = bo->requests("get_all_variations");
            QCOMPARE(sent.size(), size_t(1));
            QCOMPARE(sent.front().fieldNames(), std::vector<std::string> {"restaurant_id"});
            QCOMPARE(sent.front().qfield("restaurant_id"), u"4"_qs);
            return;
        }
        // A failed read still returns a reply, an object with the code as its "success", and its
        // message has been shown by then. A caller has to tell it from the array of a good read.
        QCOMPARE(JsonText::get(reply, "success"), QString::number(code));
        QCOMPARE(hook->messages, QStringList {tr_(code == 101 ? "api_no_net_msg" : "api_catch_error_msg")});
    }
};

TAVIKORN_TEST_MAIN(TestVariations)

#include "tst_variations.moc"
