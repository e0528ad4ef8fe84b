// The cloud kitchen and its history against a scripted back-office and the fake clock: one fetch
// at a time, serving a line or an order, the no-network, failure and refusal bodies, the card
// label and line texts, the history without actions, and no fetch once the screen is gone.
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "kitchen/KDSOrder.h"
#include "kitchen/KDSOrderCard.h"
#include "kitchen/KitchenOrderHistory.h"
#include "kitchen/KitchenScreen.h"
#include "kitchen/KitchenScreenState.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoSearch.h"

#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Ids, quantity and flag are texts, not numbers or booleans. The flag "false" keeps modifiers off
// until a test switches it on.
Json line(const char *id, const char *name)
{
    return Json {{"orderdetailid", id}, {"dishname", name}, {"quantity", "1"}, {"preflag", "false"}};
}

// The fixed time is the base for the ages: init() sets the clock five minutes after it, and
// theAgeColour() counts from it. No table or sitting is given, so the order type decides the label
// unless a test adds them.
Json order(const char *id, const char *token, Json lines)
{
    return Json {{"order_id", id}, {"token", token}, {"order_time", "2026-12-16 10:00:00"}, {"username", "Asha"},
        {"order_type", "delivery"}, {"order_details", std::move(lines)}};
}

// The tokens 12 and 13 differ in their last digit, which theSearchFiltersByToken() relies on, and
// the first order has two lines so that serving can be done in steps.
Json twoOrders()
{
    return Json::array({order("1", "12", Json::array({line("11", "Tea"), line("12", "Soup")})),
        order("2", "13", Json::array({line("21", "Rice")}))});
}

// Dereferences the result without a check, so it is only for JSON that is known to parse.
KitchenOrderPojo pojo(const Json &j)
{
    return *KitchenOrderPojo::fromJson(j);
}

} // namespace

// Each test gets its own RouteWindow, which bundles the navigator, the scripted back-office and
// the fake clock. Requests are counted by name at the back-office, and the screen's timed work is
// driven by advancing the clock.
class TestKitchenScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Null while another page is on top, so the tests call it only after openWith() has succeeded
    // and before they navigate away.
    KitchenScreen *screen() { return qobject_cast<KitchenScreen *>(w->nav.currentPage()); }
    int fetches() { return w->bo.count("get_not_served_orders"); }

    // The screen open and its first fetch answered.
    bool openWith(Reply reply)
    {
        // The reply has to be in place before the route opens, because the screen fetches without
        // being asked.
        w->bo.setReply("get_not_served_orders", std::move(reply));
        w->nav.pushNamedAndRemoveAll(QStringLiteral("Kitchen"));
        if (!QTest::qWaitFor([this] { return screen() != nullptr; }, 5000))
            return false;
        w->env.clock->advance(KitchenScreenState::USER_CHECK_MS);
        // The holder is also filled when there is no network, on a failure and on a refusal. True
        // therefore means that the first attempt is over, not that orders were loaded.
        return QTest::qWaitFor([this] { return screen()->state().replyHolder.has_value(); }, 5000);
    }

    QList<QWidget *> cardsShown() { return screen()->grid()->cards(); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        w->env.clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(10, 5)));
        QVERIFY(w->show(QSize(800, 1280)));
    }
    void cleanup() { w.reset(); }

    void theSyncIconDuringAFetchSendsNoSecondRequest()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        QCOMPARE(fetches(), 1);
        // The delay keeps the first click's request open while the icon is clicked a second time.
        w->bo.setReply("get_not_served_orders", Reply::json(twoOrders()).after(300));
        screen()->syncButton()->click();
        QVERIFY(screen()->state().busy);
        QCOMPARE(screen()->body()->currentIndex(), int(ReplyPages::Busy));
        screen()->syncButton()->click();
        QTRY_VERIFY(!screen()->state().busy);
        // One fetch from opening and one from the first click; a third would mean that the click
        // during the fetch had sent its own request.
        QCOMPARE(fetches(), 2);
        QTRY_COMPARE(cardsShown().size(), 2);
    }

    void servingEveryLineHidesTheCard()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        QTRY_COMPARE(cardsShown().size(), 2);
        w->bo.setReply("serve_order", Reply::json(Json {{"success", 1}}));
        KitchenScreenState &state = screen()->state();
        const KitchenOrderPojo first = state.orders.first();
        runTask(state.servClick(first.lines.at(0), first));
        QCOMPARE(w->bo.last("serve_order")->qfield("order_detail_ids"), QStringLiteral("11"));
        QCOMPARE(state.orders.first().lines.size(), 1);
        QTRY_COMPARE(cardsShown().size(), 2);
        runTask(state.servClick(first.lines.at(1), first));
        // The order itself stays in the state once its last line is served, and only its card
        // disappears. The fetch count of 1 below shows that this happens without asking the
        // back-office again.
        QCOMPARE(state.orders.size(), 2);
        QTRY_COMPARE(cardsShown().size(), 1);
        QCOMPARE(fetches(), 1);
    }

    void servingAnOrderRemovesIt()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        QTRY_COMPARE(cardsShown().size(), 2);
        settle();
        saveScreenshot(&w->window, QStringLiteral("88-cloud-kitchen-portrait"));
        w->bo.setReply("serve_order", Reply::json(Json {{"success", 1}}));
        auto *all = cardsShown().first()->findChild<VelkoButton *>(QStringLiteral("kdsOrderButton"));
        QVERIFY(all);
        tapThroughWindow(all);
        QTRY_COMPARE(screen()->state().orders.size(), 1);
        // Serving the whole order is one request with the detail ids joined by a comma. Unlike
        // serving line by line, it takes the order out of the state.
        QCOMPARE(w->bo.last("serve_order")->qfield("order_detail_ids"), QStringLiteral("11,12"));
        QTRY_COMPARE(cardsShown().size(), 1);
    }

    void aRefusedServeChangesNothing()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        // The request itself succeeds and only the body says no, so the state has to look at the
        // success value before it removes anything.
        w->bo.setReply("serve_order", Reply::json(Json {{"success", 0}}));
        KitchenScreenState &state = screen()->state();
        runTask(state.allServClick(state.orders.first()));
        QCOMPARE(state.orders.size(), 2);
    }

    void noNetworkShowsThePanelAndTryAgainFetches()
    {
        // Set before the screen opens, so the very first attempt meets it. The fetch count of 0
        // shows that no request is tried while offline.
        w->env.reachability->connected = false;
        QVERIFY(openWith(Reply::json(twoOrders())));
        QCOMPARE(screen()->body()->currentIndex(), int(ReplyPages::NoNetwork));
        QCOMPARE(fetches(), 0);
        w->env.reachability->connected = true;
        auto *panel = screen()->body()->findChild<NoInternetDialog *>();
        QVERIFY(panel);
        tapThroughWindow(panel->retryButton());
        QTRY_COMPARE(fetches(), 1);
        QTRY_COMPARE(screen()->body()->currentIndex(), int(ReplyPages::FirstOwn));
    }

    void aFailureShowsTheText()
    {
        QVERIFY(openWith(Reply::raw("oops", "text/plain", 500)));
        QCOMPARE(screen()->body()->currentIndex(), int(ReplyPages::Failed));
    }

    void aRefusalShowsTheSearchAndAnEmptyGrid()
    {
        // A refusal is a well-formed reply with success 0. It lands on the ordinary page with an
        // empty grid, not on the failure page that status 500 leads to.
        QVERIFY(openWith(Reply::json(Json {{"success", 0}, {"message", "none"}})));
        QCOMPARE(screen()->body()->currentIndex(), int(ReplyPages::FirstOwn));
        QTRY_VERIFY(screen()->searchField()->isVisible());
        QVERIFY(cardsShown().isEmpty());
    }

    void reloadsEveryMinuteUntilClosed()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        QVERIFY(screen()->state().reloading());
        w->env.clock->advance(KitchenScreenState::RELOAD_MS);
        QTRY_COMPARE(fetches(), 2);
        // Waits for the second fetch to finish before leaving, so that a late reply cannot blur
        // the final count.
        QTRY_VERIFY(!screen()->state().busy);
        w->nav.pushNamedAndRemoveAll(QStringLiteral("OutletDashboard"));
        // Gives the closed page time to go before the clock moves. Three reload periods then pass,
        // and a timer still running would push the count above 2.
        settle();
        w->env.clock->advance(3 * KitchenScreenState::RELOAD_MS);
        settle();
        QCOMPARE(fetches(), 2);
    }

    void theSearchFiltersByToken()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        // Matches part of a token: "3" is found in 13 but not in 12. Clearing the text brings both
        // cards back.
        screen()->state().setSearch(QStringLiteral("3"));
        QTRY_COMPARE(cardsShown().size(), 1);
        screen()->state().setSearch(QString());
        QTRY_COMPARE(cardsShown().size(), 2);
    }

    void theLabel_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sitting");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("label");
        // The first rows fill several fields at once to fix the precedence: the table beats the
        // sitting, and the sitting beats the order type.
        QTest::newRow("table") << "T4" << "S2" << "delivery" << "" << tr_("table") + ": T4";
        QTest::newRow("sitting") << "" << "S2" << "delivery" << "" << "S2";
        QTest::newRow("delivery") << "" << "" << "delivery" << "" << tr_("delivery");
        QTest::newRow("customer app") << "" << "" << "customer_app" << "" << tr_("customer_app");
        // Aggregators show the pay mode and fall back to the raw type when it is empty. A barcode
        // payment shows nothing, even with a pay mode present.
        QTest::newRow("aggregator's pay mode") << "" << "" << "urban_piper" << "Online" << "Online";
        QTest::newRow("aggregator without pay mode") << "" << "" << "werafood" << "" << "werafood";
        QTest::newRow("barcode payment") << "" << "" << "barcode_payment" << "Cash" << "";
        QTest::newRow("other type") << "" << "" << "appointment" << "" << "appointment";
        QTest::newRow("none") << "" << "" << "" << "" << "";
    }
    void theLabel()
    {
        QFETCH(QString, table);
        QFETCH(QString, sitting);
        QFETCH(QString, type);
        QFETCH(QString, payMode);
        QFETCH(QString, label);
        Json j = order("1", "12", Json::array());
        j["table_name"] = table.toStdString();
        j["sitting"] = sitting.toStdString();
        j["order_type"] = type.toStdString();
        j["payment_mode"] = payMode.toStdString();
        QCOMPARE(KDSOrderCard::placeText(pojo(j)), label);
    }

    void theLineText_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("title");
        // The weight follows the title after a tab, with its unit attached. Without a unit the
        // weight is left out altogether, as the next row shows.
        QTest::newRow("weighed") << "0.5" << "KG" << "2 x Rice\t0.5KG";
        QTest::newRow("no unit") << "0.5" << "" << "2 x Rice";
        QTest::newRow("plain") << "" << "" << "2 x Rice";
    }
    void theLineText()
    {
        QFETCH(QString, weight);
        QFETCH(QString, unit);
        QFETCH(QString, title);
        Json l = line("1", "Rice");
        l["quantity"] = "2";
        l["weight"] = weight.toStdString();
        l["unit_name"] = unit.toStdString();
        QCOMPARE(KDSOrderCard::lineTitle(*OrderDetailPojo::fromJson(l)), title);
    }

    void theModifiers_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("text");
        // Chosen modifiers win over the free text "extra hot", which is set in every row. Each
        // gets its own line, and an empty quantity counts as 1, hence "1 X Olives". With the flag
        // off neither is shown.
        QTest::newRow("two chosen") << "true" << true << "2 X Cheese\n1 X Olives";
        QTest::newRow("the text alone") << "true" << false << "extra hot";
        QTest::newRow("flag off") << "false" << true << "";
    }
    void theModifiers()
    {
        QFETCH(QString, flag);
        QFETCH(bool, chosen);
        QFETCH(QString, text);
        Json l = line("1", "Pizza");
        l["preflag"] = flag.toStdString();
        l["pref"] = "extra hot";
        if (chosen)
            l["preferences_json"]
                = Json::array({{{"name", "Cheese"}, {"quantity", "2"}}, {{"name", "Olives"}, {"quantity", ""}}});
        QCOMPARE(KDSOrderCard::modifierText(*OrderDetailPojo::fromJson(l)), text);
    }

    void theAgeColour_data()
    {
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<int>("age");
        // The upper limits are inclusive: 600000 ms, 10 x 60 x 1000, is still Fresh, and 1200000
        // ms is still Older. One millisecond beyond twenty minutes turns the card Late.
        QTest::newRow("exactly ten minutes") << 600000 << int(KDSCard::Age::Fresh);
        QTest::newRow("exactly twenty minutes") << 1200000 << int(KDSCard::Age::Older);
        QTest::newRow("a millisecond more") << 1200001 << int(KDSCard::Age::Late);
    }
    void theAgeColour()
    {
        QFETCH(int, ageMs);
        QFETCH(int, age);
        // The same moment as order_time in order(), so the card's age is exactly ageMs.
        const QDateTime at(QDate(2026, 12, 16), QTime(10, 0));
        const KDSCard::Card c = KDSOrderCard::card(pojo(order("1", "12", Json::array())), at.addMSecs(ageMs), false);
        QCOMPARE(int(c.age), age);
    }

    void theHistoryHasNoSearchAndNoButtons()
    {
        w->bo.setReply("order_history", Reply::json(twoOrders()));
        w->nav.pushNamedAndRemoveAll(QStringLiteral("KitchenHistory"));
        QTRY_VERIFY(qobject_cast<KitchenOrderHistory *>(w->nav.currentPage()));
        auto *history = qobject_cast<KitchenOrderHistory *>(w->nav.currentPage());
        // Waits for the cards first; on a grid not yet filled, the searches for buttons below
        // would find nothing and pass for the wrong reason.
        QTRY_COMPARE(history->grid()->cards().size(), 2);
        QVERIFY(history->findChildren<VelkoSearch *>().isEmpty());
        QVERIFY(history->findChildren<VelkoButton *>(QStringLiteral("kdsLineButton")).isEmpty());
        QVERIFY(history->findChildren<VelkoButton *>(QStringLiteral("kdsOrderButton")).isEmpty());
        QCOMPARE(w->bo.count("order_history"), 1);
    }

    void theHistoryIconOpensTheHistory()
    {
        QVERIFY(openWith(Reply::json(twoOrders())));
        w->bo.setReply("order_history", Reply::json(Json::array()));
        screen()->historyButton()->click();
        // The history is pushed on top of the kitchen and does not replace it, which is why Escape
        // can lead back.
        QTRY_COMPARE(w->nav.routeNames(), (QStringList {"Kitchen", "KitchenHistory"}));
        // Escape leaves it as the back arrow does.
        auto *history = qobject_cast<KitchenOrderHistory *>(w->nav.currentPage());
        QVERIFY(history);
        QTest::keyClick(history, Qt::Key_Escape);
        QTRY_COMPARE(w->nav.routeNames(), QStringList {"Kitchen"});
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// below for it to link.
TAVIKORN_TEST_MAIN(TestKitchenScreen)
#include "tst_kitchenscreen.moc"
