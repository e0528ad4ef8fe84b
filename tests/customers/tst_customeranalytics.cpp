/*
 * Checks how a customer's order figures are requested, kept, parsed and displayed. Opening a
 * CustomerDetailDialogState starts a 10 ms wait on the fake clock; once the clock is advanced the
 * request goes out, and the tests wait for its reply with the QTRY macros. Figures that arrive are
 * kept in OrderValues::custStatistics, which outlives the dialog state, so it is reset around each
 * test. Parsing and line formatting are called directly, and the last test looks at the texts of
 * the dialog itself.
 */
#include "CustomerFormFixture.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDetailDialog.h"
#include "customers/CustomerDetailDialogState.h"
#include "orders/OrderValues.h"

#include <QTest>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace Fx = CustomerFormFixture;

// The customer's figures: when they are asked for, how they are read and what the dialog shows.
class TestCustomerAnalytics : public QObject, public ScreenFixture
{
    Q_OBJECT

    // Opens the figures of a phone and lets the delayed request run.
    std::unique_ptr<CustomerDetailDialogState> opened(const QString &phone)
    {
        auto s = std::make_unique<CustomerDetailDialogState>(phone);
        s->open();
        // Exactly the length of the wait, so the request is released. The reply may still be on
        // its way on return, which is why callers wait for record() or for the request count.
        env->clock->advance(10);
        return s;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // Figures left by an earlier test for 9820000001 would be shown at once and the expected
        // request would never be sent.
        OrderValues::custStatistics.reset();
    }
    void cleanup()
    {
        OrderValues::custStatistics.reset();
        tearDown();
    }

    // The request waits its moment and carries the phone alone.
    void asksWithThePhoneOnly()
    {
        bo->setReply("customer_analytics", Reply::json(Fx::figures("9820000001")));
        // Built by hand instead of through opened(), which would advance the clock past the moment
        // to be examined.
        auto s = std::make_unique<CustomerDetailDialogState>("9820000001");
        s->open();
        env->clock->advance(9);
        // Still parked on its 10 ms wait: nothing can have gone out yet.
        QCOMPARE(env->clock->timersDueAt(10), 1);
        QVERIFY(bo->requests("customer_analytics").empty());
        // 9 + 1 reaches the 10 ms, and the parked request goes out.
        env->clock->advance(1);
        QTRY_VERIFY(s->record());
        const auto sent = bo->requests("customer_analytics");
        QCOMPARE(sent.size(), size_t(1));
        // Compares the full list of names, so any additional field in the body fails the test.
        QCOMPARE(sent.at(0).fieldNames(), std::vector<std::string> {"phone_no"});
        QCOMPARE(sent.at(0).qfield("phone_no"), u"9820000001"_qs);
        QCOMPARE(s->record()->total_orders, u"14"_qs);
        QCOMPARE(s->record()->last_order_no, u"88"_qs);
    }

    // Kept for the order: the same phone again is shown at once; another phone, or the order
    // cleared, asks again.
    void keptForTheOrder()
    {
        bo->setReply("customer_analytics", Reply::json(Fx::figures("9820000001")));
        auto first = opened("9820000001");
        QTRY_VERIFY(first->record());
        // The first state is destroyed before the second opens, so the figures cannot come from a
        // living dialog.
        first.reset();
        // The clock is not advanced here: a record directly after open() can only be the kept one,
        // and the request count stays at 1.
        auto again = std::make_unique<CustomerDetailDialogState>("9820000001");
        again->open();
        QVERIFY(again->record());
        QCOMPARE(bo->requests("customer_analytics").size(), size_t(1));

        OrderValues::custStatistics.reset();
        auto cleared = opened("9820000001");
        QTRY_COMPARE(bo->requests("customer_analytics").size(), size_t(2));
        QTRY_VERIFY(cleared->record());
    }

    // Kept figures lacking a phone must not be taken for those of an empty phone: a missing value
    // and "" are different here.
    void keptFiguresWithoutPhoneNeverMatch()
    {
        Json figures = Fx::figures("x");
        figures.erase("phone_no");
        OrderValues::custStatistics = CustStatisticsPojo::fromJson(figures);
        // Makes sure something is kept; otherwise the final check would pass simply because there
        // was nothing to match.
        QVERIFY(OrderValues::custStatistics);
        auto s = std::make_unique<CustomerDetailDialogState>("");
        s->open();
        QVERIFY(!s->record());
    }

    // The figures still come to the order when the dialog has already gone.
    void closedDialogStillKeepsTheFigures()
    {
        // The delayed reply leaves time to destroy the state while the request is still open.
        bo->setReply("customer_analytics", Reply::json(Fx::figures("9820000001")).after(100));
        auto s = opened("9820000001");
        s.reset();
        QTRY_VERIFY(OrderValues::custStatistics);
        QCOMPARE(OrderValues::custStatistics->phone_no, std::optional<QString>("9820000001"));
    }

    // Without network the indicator stays and nothing is kept, so the next opening asks again.
    void noNetworkKeepsWaiting()
    {
        env->reachability->connected = false;
        auto s = opened("9820000001");
        QTRY_COMPARE(hook->messages, QStringList {KeyConst::noNetMsg()});
        QVERIFY(!s->record());
        // Nothing may be kept after the failure, or the second opening below would have no reason
        // to ask again.
        QVERIFY(!OrderValues::custStatistics);
        env->reachability->connected = true;
        bo->setReply("customer_analytics", Reply::json(Fx::figures("9820000001")));
        auto next = opened("9820000001");
        QTRY_VERIFY(next->record());
    }

    // Missing and null figures read as "", so nothing shows "null"; values of another kind than
    // the record takes give no figures at all.
    void readsTheReply_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("points");
        // The points column only matters where read is true; the unreadable rows carry "" as a
        // filler.
        QTest::newRow("as sent") << Fx::figures("1") << true << "120";
        QTest::newRow("number points") << Json {{"points", 7}} << true << "7";
        QTest::newRow("null points") << Json {{"points", nullptr}} << true << "";
        QTest::newRow("no points") << Json {{"success", 1}} << true << "";
        QTest::newRow("points a map") << Json {{"points", Json::object()}} << false << "";
        QTest::newRow("name a number") << Json {{"name", 5}} << false << "";
        // One bad quantity inside a nested item rejects the whole record, not just that item.
        QTest::newRow("quantity a list") << Json {{"top_items",
            Json::array({{{"dish_name", "Tea"}, {"quantity", Json::array()}}})}}
                                         << false << "";
        QTest::newRow("a list") << Json::array() << false << "";
        QTest::newRow("a text") << Json("busy") << false << "";
    }
    void readsTheReply()
    {
        QFETCH(Json, reply);
        QFETCH(bool, read);
        const std::optional<CustStatisticsPojo> s = CustStatisticsPojo::fromJson(reply);
        QCOMPARE(s.has_value(), read);
        if (s)
            QTEST(s->points, "points");
    }

    void unreadableReplyGivesNoFiguresAndIsLogged()
    {
        // Created before the request so that the line logged for the reply is caught.
        LogCapture log;
        bo->setReply("customer_analytics", Reply::json(Json::array()));
        auto s = opened("9820000001");
        // Waiting for the log line shows that the reply has been handled, so the missing record
        // afterwards is a result and not just an early look.
        QTRY_VERIFY(log.contains(u"customer_analytics: customer analytics: not an object"_qs));
        QVERIFY(!s->record());
        QVERIFY(hook->messages.isEmpty());
    }

    // Row numbers are the index plus one: index 0 gives "1)", index 1 gives "2)". An amount of
    // "4100" gains two decimals, while a quantity is shown as it came.
    void linesOfTheSections()
    {
        TopItems tea;
        tea.dish_name = "Tea";
        tea.quantity = "3";
        QCOMPARE(CustomerDetailDialogState::itemRow(0, tea), u"1) Tea X 3"_qs);
        OutletVisited bistro;
        bistro.rest_name = "Bistro";
        bistro.city = "Pune";
        bistro.sales_amt = "4100";
        QCOMPARE(CustomerDetailDialogState::outletrow(1, bistro, "Rs "), u"2) Rs 4100.00 - Bistro(Pune)"_qs);
    }

    // Boxes and sections show only for what the reply holds.
    void dialogShowsWhatTheReplyHolds()
    {
        // Four changes to a full reply: empty points, a numeric order count, an empty outlet list
        // and no last outlet. The count must show as "4", and the other three must hide their box
        // or section.
        Json reply = Fx::figures("9820000001");
        reply["points"] = "";
        reply["total_orders"] = 4;
        reply["outlet_visited"] = Json::array();
        reply.erase("last_order_outlet");
        bo->setReply("customer_analytics", Reply::json(reply));
        // Constructing the dialog is enough to start the wait; advancing the clock then brings the
        // figures.
        CustomerDetailDialog dialog("9820000001", "Rs ", {});
        QVERIFY(!dialog.hasFigures());
        env->clock->advance(10);
        QTRY_VERIFY(dialog.hasFigures());
        const QStringList shown = dialog.shownTexts();
        QVERIFY(shown.contains(tr_("txt_orders")));
        // A box lists its value directly before its caption. The contains() check above keeps
        // indexOf from returning -1 here.
        QCOMPARE(shown.at(shown.indexOf(tr_("txt_orders")) - 1), u"4"_qs);
        QVERIFY(!shown.contains(tr_("txt_current_point")));
        QVERIFY(!shown.contains(tr_("visited_outlets")));
        QVERIFY(!shown.contains(tr_("last_order_info")));
        QVERIFY(shown.contains(tr_("fav_items")));
        QVERIFY(shown.contains(u"1) Tea X 3"_qs));
        for (const QString &t : shown)
            QVERIFY2(!t.contains(u"null"_qs), qPrintable(t));
    }
};

TAVIKORN_TEST_MAIN(TestCustomerAnalytics)
#include "tst_customeranalytics.moc"
