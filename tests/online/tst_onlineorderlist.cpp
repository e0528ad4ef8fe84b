/*
 * Checks the online order list's state and its item model against a fake back office, with time
 * driven by a fake clock. The request handlers look up `pages` on each call, so a test changes
 * what the next load returns by assigning to that map and refreshing. Delays inside the state pass
 * only when the test advances the clock, while replies arrive in real time and are awaited with
 * the QTRY macros. A state therefore needs open(), an advance past the first delay and a wait
 * before its rows can be read, which openAndSettle does in that order.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "OnlineOrderFixtures.h"
#include "PlatformFakes.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OnlineOrderListModel.h"
#include "online/OnlineOrderListScreenState.h"

#include <QSignalSpy>
#include <cstdlib>

namespace Fx = OnlineOrderFixtures;
using State = OnlineOrderListScreenState;

namespace {

// `count` orders of `type`, ids from `first`.
Json page(int first, int count, const QString &type = QStringLiteral("customer_app"))
{
    // Ids and order numbers run together: page(9201, 4) gives 9201 to 9204 with "CAFE-9201" to
    // "CAFE-9204". The remaining fields come from the fixture and are alike in all rows.
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json o = Fx::orderJson(type);
        o["order_id"] = first + i;
        o["order_no"] = "CAFE-" + std::to_string(first + i);
        rows.push_back(o);
    }
    return rows;
}

// The orders of `ids` in that order; a negative id is its order in status "7".
Json pageOfIds(const QList<int> &ids)
{
    // {1, -2, 3} gives orders 1, 2 and 3, of which 2 differs from its plain form in status alone.
    // An id may occur twice, which makes two equal rows.
    Json rows = Json::array();
    for (int id : ids) {
        Json o = page(std::abs(id), 1)[0];
        if (id < 0)
            o["status"] = "7";
        rows.push_back(o);
    }
    return rows;
}

// Reads the ids through the model's role in row order, so a comparison covers both content and
// order.
QStringList modelIds(const OnlineOrderListModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.index(i).data(OnlineOrderListModel::OrderIdRole).toString();
    return out;
}

} // namespace

// The online order list without its widgets: filters, pages and the busy guard against the
// fake back-office, the pane's selection and the preparation minutes on the fake clock.
class TestOnlineOrderList : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeBackOffice> bo;
    // The pages each list answers, by `page_no`; a missing page is an empty list.
    QMap<QString, Json> pages;

    // The tests take back() as the latest request and front() as the first.
    std::vector<FakeBackOffice::Request> sent(const char *endpoint) const { return bo->requests(endpoint); }

    // The first request goes out only after the delay, so the clock has to move before waiting
    // makes sense. The wait ends on any body other than Loading, which lets the tests for a
    // failure and for no network use it too.
    void openAndSettle(State &s)
    {
        s.open();
        env->clock->advance(State::FIRST_LOAD_DELAY_MS);
        QTRY_VERIFY(!s.isBusy() && s.body() != State::Body::Loading);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        bo = std::make_unique<FakeBackOffice>();
        bo->start();
        // The server is started before its address is read, and the address is written before a
        // test makes a state.
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // Page 1 holds 9201 to 9204 and page 2 holds 9205. Page 3 is absent, so it answers an
        // empty array and ends the paging.
        pages = {{"1", page(9201, 4)}, {"2", page(9205, 1)}};
        // The lambda reads `pages` when a request arrives, not when it is installed, so later
        // changes to the map take effect without a new handler.
        const auto byPage = [this](const FakeBackOffice::Request &r) {
            return FakeBackOffice::Reply::json(pages.value(r.qfield("page_no"), Json::array()));
        };
        bo->setHandler("get_orders_list_new", byPage);
        bo->setHandler("get_advance_order_list", byPage);
    }
    void cleanup()
    {
        // This list is set through a static function and would otherwise carry over into the next
        // test.
        DeliveryOrderHelper::setOnlineOrderList({});
        bo.reset();
        env.reset();
    }

    void opensOnPageOneOfCurrent()
    {
        State s;
        s.open();
        QCOMPARE(s.body(), State::Body::Loading);
        QVERIFY(sent("get_orders_list_new").empty()); // asked after the short delay
        env->clock->advance(State::FIRST_LOAD_DELAY_MS);
        QTRY_COMPARE(s.body(), State::Body::List);
        QCOMPARE(s.orders().size(), 4);
        const QStringList fields = Fx::sentFields(sent("get_orders_list_new").front());
        // Only the last two fields are compared; whatever precedes them is left open.
        QCOMPARE(fields.mid(fields.size() - 2), (QStringList {"status=0", "page_no=1"}));
    }

    // Traces three loads: four rows, then five, then an empty page that sets noMore().
    void pagesUntilAnEmptyOne()
    {
        State s;
        openAndSettle(s);
        s.loadMore();
        QTRY_COMPARE(s.orders().size(), 5);
        QCOMPARE(sent("get_orders_list_new").back().qfield("page_no"), u"2"_qs);
        s.loadMore();
        QTRY_VERIFY(s.noMore());
        QCOMPARE(s.orders().size(), 5); // the empty page keeps the rows
        // Once noMore() holds, a further loadMore() must leave the request count as it is.
        const size_t asked = sent("get_orders_list_new").size();
        s.loadMore();
        QCOMPARE(sent("get_orders_list_new").size(), asked);
        // Pulling down starts again from page 1.
        s.onRefresh();
        // Waiting for the count first makes sure the refresh has reached the server before its end
        // is awaited. The four rows afterwards show that page 1 replaced the five rows and was not
        // appended to them.
        QTRY_COMPARE(sent("get_orders_list_new").size(), asked + 1);
        QTRY_VERIFY(!s.isBusy());
        QCOMPARE(s.orders().size(), 4);
        QVERIFY(!s.noMore());
    }

    // A map on a later page ends the paging silently; the rows stay.
    void aMapOnALaterPageStopsPaging()
    {
        // This page is an object where the list pages are arrays.
        pages["2"] = Json {{"success", 0}, {"message", "No more orders"}};
        State s;
        openAndSettle(s);
        s.loadMore();
        QTRY_VERIFY(s.noMore());
        QCOMPARE(s.orders().size(), 4);
        QCOMPARE(s.body(), State::Body::List);
    }

    void noNetworkThenTryAgain()
    {
        // Connectivity is taken away before the state opens, so the very first load meets it.
        env->reachability->connected = false;
        State s;
        openAndSettle(s);
        QCOMPARE(s.body(), State::Body::NoNetwork);
        env->reachability->connected = true;
        // Unlike open(), retry() starts without the first delay: the state is busy at once and the
        // clock is not advanced.
        s.retry();
        QVERIFY(s.isBusy());
        QCOMPARE(s.body(), State::Body::Loading);
        QTRY_COMPARE(s.body(), State::Body::List);
        QCOMPARE(sent("get_orders_list_new").back().qfield("page_no"), u"1"_qs);
    }

    void failureText()
    {
        // The body is valid JSON, so it is the status 500 that makes this a failure.
        bo->setReply("get_orders_list_new", FakeBackOffice::Reply::json(Json::object(), 500));
        State s;
        openAndSettle(s);
        QCOMPARE(s.body(), State::Body::Failed);
    }

    // `fields` is the expected end of the request. The advance list has its own endpoint and sends
    // no status, and the day is added only in date-wise mode.
    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("dateWise");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("history") << int(State::Filter::History) << false << "get_orders_list_new"
                                 << QStringList {"status=3", "page_no=1"};
        QTest::newRow("advance") << int(State::Filter::Advance) << false << "get_advance_order_list"
                                 << QStringList {"page_no=1"};
        QTest::newRow("advance by day") << int(State::Filter::Advance) << true << "get_advance_order_list"
                                        << QStringList {"page_no=1", "date_param=2026-12-16"};
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(bool, dateWise);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        // The day is fixed before the state is made, so that its date starts as 2026-12-16, the
        // value expected in `date_param`.
        env->clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        State s;
        openAndSettle(s);
        s.chipClick(State::Filter(filter));
        QCOMPARE(s.body(), State::Body::Loading);
        QTRY_VERIFY(!s.isBusy());
        // The chip has already loaded the list once without a day. Switching to date-wise loads it
        // again, so the last request is the one to look at.
        if (dateWise) {
            s.setDateWise(true);
            QTRY_VERIFY(!s.isBusy());
        }
        const auto asked = bo->requests(endpoint.toStdString());
        QVERIFY(!asked.empty());
        const QStringList got = Fx::sentFields(asked.back());
        // Comparing as many trailing fields as the row names keeps the fields before them out of
        // the test.
        QCOMPARE(got.mid(got.size() - fields.size()), fields);
        if (!dateWise)
            QVERIFY(!got.join(u'&').contains(u"date_param"_qs));
    }

    // While a page is on its way a chip, the date-wise menu and a new date send nothing.
    void busyDropsChanges()
    {
        State s;
        openAndSettle(s);
        s.chipClick(State::Filter::Advance);
        QTRY_VERIFY(!s.isBusy());
        // The slow handler is installed after the first advance load, so only the refresh is held
        // back. Its 300 ms keep the state busy while the three changes below are tried.
        bo->setHandler("get_advance_order_list",
            [](const FakeBackOffice::Request &) { return FakeBackOffice::Reply::json(page(9301, 2)).after(300); });
        s.onRefresh();
        QVERIFY(s.isBusy());
        // The extra one is the refresh now under way, which may not have reached the server yet.
        const size_t asked = sent("get_advance_order_list").size() + 1;
        s.chipClick(State::Filter::History);
        s.setDateWise(true);
        s.setDate(s.date().addDays(1));
        QCOMPARE(s.filter(), State::Filter::Advance);
        QVERIFY(!s.dateWise());
        QTRY_VERIFY(!s.isBusy());
        QCOMPARE(sent("get_advance_order_list").size(), asked);
        // The single request is the one from opening; a History chip that got through would have
        // made it two.
        QVERIFY(sent("get_orders_list_new").size() == 1);
    }

    // Two states are used so that the second opens after the setting is saved. The clock is not
    // advanced, so neither gets as far as its first request.
    void advanceChipOnlyWhenOn()
    {
        State off;
        off.open();
        QVERIFY(!off.advanceShown());
        KeyConst::saveString(SettingKey::AdvanceOrder, u"true"_qs);
        State on;
        on.open();
        QVERIFY(on.advanceShown());
    }

    // The last day offered is today before 19:00 and tomorrow from then.
    void lastSelectableDay_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("days");
        // The two rows are the last minute before the limit and the limit itself: 18:59 still
        // gives the 16th, 19:00 gives the 17th.
        QTest::newRow("18:59") << QTime(18, 59) << 0;
        QTest::newRow("19:00") << QTime(19, 0) << 1;
    }
    void lastSelectableDay()
    {
        QFETCH(QTime, now);
        QFETCH(int, days);
        const QDate today(2026, 12, 16);
        // lastSelectableMoment() is static and takes its time from the fake clock, so no state is
        // needed.
        env->clock->setNow(QDateTime(today, now));
        QCOMPARE(State::lastSelectableMoment().date(), today.addDays(days));
    }

    // Beside the list: the pane empties at once and shows the tapped order 50 ms later; a second
    // tap wins over the first; a card's button closes it.
    void paneSelection()
    {
        State s;
        openAndSettle(s);
        s.tapOrder(u"9201"_qs);
        QVERIFY(!s.selected());
        // Stopping 1 ms short and then adding it pins the delay exactly: a shorter one fails the
        // next check, a longer one the check after.
        env->clock->advance(State::RESELECT_DELAY_MS - 1);
        QVERIFY(!s.selected());
        env->clock->advance(1);
        QCOMPARE(s.selected(), std::optional<QString>(u"9201"_qs));
        QCOMPARE(s.selectedOrder()->order_no, OptText(u"CAFE-9201"_qs));
        s.tapOrder(u"9202"_qs);
        QVERIFY(!s.selected());
        // The third tap falls within the delay of the second, so 9202 must never show up and one
        // full delay brings 9203.
        s.tapOrder(u"9203"_qs);
        env->clock->advance(State::RESELECT_DELAY_MS);
        QCOMPARE(s.selected(), std::optional<QString>(u"9203"_qs));
        // The global key reaches the open state as a card would, and the pane is empty at once
        // without a delay.
        onlineOrderGlobalKey->hideDetail();
        QVERIFY(!s.selected());
    }

    // A reload changes only the model's rows that differ: rows of unchanged orders keep their
    // indexes, a changed order is one changed row, and the model is never reset.
    void modelChangesOnlyWhatDiffers_data()
    {
        // The counts are rows, not signals. "turned round" and "moved and changed" expect none of
        // either, so a new order of rows has to be done by moving them. In "twice in the reply"
        // the second 2 has no old row to match and counts as inserted. "all new" shares no id, so
        // three rows come and two go.
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after"); // negative: that order changed
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::newRow("the same page") << QList<int> {1, 2, 3, 4} << QList<int> {1, 2, 3, 4} << 0 << 0;
        QTest::newRow("a new one on top") << QList<int> {1, 2, 3} << QList<int> {9, 1, 2, 3} << 1 << 0;
        QTest::newRow("one gone") << QList<int> {1, 2, 3, 4} << QList<int> {1, 3, 4} << 0 << 1;
        QTest::newRow("turned round") << QList<int> {1, 2, 3} << QList<int> {3, 2, 1} << 0 << 0;
        QTest::newRow("one changed") << QList<int> {1, 2, 3} << QList<int> {1, -2, 3} << 0 << 0;
        QTest::newRow("moved and changed") << QList<int> {1, 2, 3} << QList<int> {-3, 1, 2} << 0 << 0;
        QTest::newRow("twice in the reply") << QList<int> {1, 2} << QList<int> {1, 2, 2} << 1 << 0;
        QTest::newRow("all new") << QList<int> {1, 2} << QList<int> {5, 6, 7} << 3 << 2;
    }
    void modelChangesOnlyWhatDiffers()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        pages = {{"1", pageOfIds(before)}};
        State s;
        // The model is attached before the first load and gets its rows from the state's changes.
        OnlineOrderListModel m(s);
        openAndSettle(s);
        QCOMPARE(m.rowCount(), before.size());
        // A persistent index follows its row through inserts, removals and moves, but becomes
        // invalid when the row is removed or the model is reset.
        QList<QPersistentModelIndex> kept;
        for (int i = 0; i < m.rowCount(); ++i)
            kept << QPersistentModelIndex(m.index(i));
        // The spies start after the first load, so its inserted rows are not counted.
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        QSignalSpy ins(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy rem(&m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&m, &QAbstractItemModel::dataChanged);
        pages = {{"1", pageOfIds(after)}};
        s.onRefresh();
        QTRY_VERIFY(!s.isBusy());
        QStringList wanted;
        QStringList changedIds;
        for (int id : after) {
            wanted << QString::number(std::abs(id));
            if (id < 0)
                changedIds << QString::number(-id);
        }
        QCOMPARE(modelIds(m), wanted);
        QCOMPARE(resets.size(), 0);
        // Both signals carry parent, first and last, with last included: first 0 and last 2 make 3
        // rows.
        const auto rowsOf = [](const QSignalSpy &spy) {
            int n = 0;
            for (const QList<QVariant> &args : spy)
                n += args[2].toInt() - args[1].toInt() + 1;
            return n;
        };
        QCOMPARE(rowsOf(ins), inserted);
        QCOMPARE(rowsOf(rem), removed);
        QStringList changedRows;
        // Only signals that name OrderRole count as a changed order. The id is read from the first
        // row of the range, so changed orders are expected one row per signal.
        for (const QList<QVariant> &args : changes)
            if (args[2].value<QList<int>>().contains(OnlineOrderListModel::OrderRole))
                changedRows << args[0].toModelIndex().data(OnlineOrderListModel::OrderIdRole).toString();
        QCOMPARE(changedRows, changedIds);
        // An order that stayed keeps its row, wherever it moved.
        for (int i = 0; i < before.size(); ++i) {
            const QString id = QString::number(before[i]);
            // Orders that are gone, changed or doubled are left out, as their old row need not
            // survive. For {1, 2, 3, 4} to {1, 3, 4}, order 2 is skipped, while the index kept for
            // 3 moves from row 2 to row 1 and still reads 3.
            if (wanted.contains(id) && !changedIds.contains(id) && wanted.count(id) == 1) {
                QVERIFY2(kept[i].isValid(), qPrintable(id));
                QCOMPARE(kept[i].data(OnlineOrderListModel::OrderIdRole).toString(), id);
            }
        }
    }

    // The minutes and the selection are one row's role each.
    void modelRolesOfMinutesAndSelection()
    {
        // Two orders, 9204 in row 0 and 9205 in row 1, both starting at 10 minutes.
        pages["1"] = page(9204, 2, u"urban_piper"_qs);
        State s;
        OnlineOrderListModel m(s);
        openAndSettle(s);
        QSignalSpy changes(&m, &QAbstractItemModel::dataChanged);
        s.plus(u"9205"_qs);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toModelIndex().row(), 1);
        // The role list must match exactly, so a step in the minutes does not announce the whole
        // order as changed.
        QCOMPARE(changes[0][2].value<QList<int>>(), QList<int> {OnlineOrderListModel::PrepTimeRole});
        QCOMPARE(m.index(1).data(OnlineOrderListModel::PrepTimeRole).toString(), u"15"_qs);
        changes.clear();
        s.tapOrder(u"9204"_qs);
        env->clock->advance(State::RESELECT_DELAY_MS);
        QTRY_VERIFY(m.index(0).data(OnlineOrderListModel::SelectedRole).toBool());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][2].value<QList<int>>(), QList<int> {OnlineOrderListModel::SelectedRole});
        s.tapOrder(u"9205"_qs);
        // The second tap takes the mark off the old row at once; the new row gets it after the
        // delay.
        QVERIFY(!m.index(0).data(OnlineOrderListModel::SelectedRole).toBool());
        env->clock->advance(State::RESELECT_DELAY_MS);
        QTRY_VERIFY(m.index(1).data(OnlineOrderListModel::SelectedRole).toBool());
        // A reload brings the service's minutes back: the card follows.
        changes.clear();
        s.onRefresh();
        QTRY_VERIFY(!s.isBusy());
        QCOMPARE(m.index(1).data(OnlineOrderListModel::PrepTimeRole).toString(), u"10"_qs);
        // Only 9205 had been raised to 15, so going back to 10 is the only difference and gives
        // one signal. Other roles may be named in it, hence contains().
        QCOMPARE(changes.size(), 1);
        QVERIFY(changes[0][2].value<QList<int>>().contains(OnlineOrderListModel::PrepTimeRole));
    }

    void preparationMinutes_data()
    {
        // A step is 5 minutes. At 5, minus does nothing, yet a typed 7 goes down to 2, so 5 is not
        // a lower bound for the result. Clearing the text brings back 10.
        QTest::addColumn<QString>("typed"); // "": none
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("10 minus") << "" << "minus" << "5";
        QTest::newRow("5 minus stays") << "5" << "minus" << "5";
        QTest::newRow("typed 7 minus") << "7" << "minus" << "2";
        QTest::newRow("10 plus") << "" << "plus" << "15";
        QTest::newRow("typed empty") << "-" << "none" << "10";
    }
    void preparationMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, step);
        QFETCH(QString, minutes);
        pages["1"] = page(9204, 2, u"urban_piper"_qs);
        State s;
        openAndSettle(s);
        const QString id = u"9204"_qs;
        QCOMPARE(s.prepTime(id), u"10"_qs);
        // An empty `typed` leaves the minutes alone, while "-" stands for typing an empty text.
        if (!typed.isEmpty())
            s.setPrepTime(id, typed == u"-" ? QString() : typed);
        if (step == u"plus")
            s.plus(id);
        else if (step == u"minus")
            s.minus(id);
        QCOMPARE(s.prepTime(id), minutes);
        // The minutes are also written into the order itself, not just returned by prepTime().
        QCOMPARE(s.orders().first().prepTime, OptText(minutes));
        QCOMPARE(s.orders().at(1).prepTime, OptText(u"10"_qs)); // untouched cards send "10"
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below.
TAVIKORN_TEST_MAIN(TestOnlineOrderList)
#include "tst_onlineorderlist.moc"
