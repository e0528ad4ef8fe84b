// The server order list against the fake back-office: what each filter asks for, the rows, the
// search, and the detail in portrait and landscape, by real taps where a cashier taps.
#include "FakeClock.h"
#include "PayDialogFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "catalog/PaymentModeDialog.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/DeviceOrderScreen.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderListScreen.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoSearch.h"

#include <QPointer>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <future>

using Reply = FakeBackOffice::Reply;

namespace {

// The base row that the tests alter field by field. Its table id of 3 makes the kind read
// "Table:T3", and the raw total of 525 is shown as 525.00.
Json listRow(const char *id, const char *no, const char *token, const char *status = "3")
{
    return {{"order_id", id}, {"order_no", no}, {"display_token", token}, {"start_time", "2026-12-15 09:05:00"},
        {"grand_total", "525"}, {"table_id", "3"}, {"table_name", "T3"}, {"status", status}, {"order_type", "dinein"},
        {"payment_mode", "Cash"}, {"pay_mode", "1"}, {"cust_name", "Aarav Shah"}, {"cust_phone", "9820000001"},
        {"sitting", ""}};
}

// The tokens are 7, 12 and empty, and neither 7 nor 12 occurs in any of the three order numbers. A
// search for one of them can therefore match by token alone.
Json threeOrders()
{
    return Json::array(
        {listRow("9101", "CAFE-9101", "7"), listRow("9102", "CAFE-9102", "12", "4"), listRow("9103", "CAFE-9103", "")});
}

// One choice of the cashier; each waits for the reply of the one before, as the busy spinner makes it.
using Step = std::function<void(OrderListState &)>;
using Steps = QList<Step>;

// The parsed value is taken out without a check, so the JSON has to be a row that fromJson
// accepts.
OrderListPojo rowOf(const Json &j)
{
    return *OrderListPojo::fromJson(j);
}

} // namespace

// The macro has to stand at global scope, outside the unnamed namespace. It lets the data tables
// hold steps as column values and QFETCH read them back.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Steps)

class TestOrderListScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    QPointer<QWidget> base; // the page the list was opened from

    // Opens DeviceSummary first, so the list sits at depth 2 with a page to return to. The result
    // is null when the window does not show or another page is current, so callers verify it
    // before use. The default size gives the portrait layout; the landscape tests pass 1366 by
    // 768.
    OrderListScreen *openList(QSize size = {600, 1024})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"DeviceSummary"_qs);
        base = w->nav.currentPage();
        w->nav.pushNamed(u"OrderList"_qs);
        settle();
        return qobject_cast<OrderListScreen *>(w->nav.currentPage());
    }
    // Reads the last element of a copy, so at least one request must have reached the service
    // before this is called.
    FakeBackOffice::Request lastAsked() const
    {
        const std::vector<FakeBackOffice::Request> all = w->bo.requests();
        return all.back();
    }
    // The endpoint comes first and the fields follow in the order the request holds them. The
    // tests rely on these positions: last() is the period or the day, and mid(3) skips the
    // endpoint and the two outlet ids.
    static QStringList formOf(const FakeBackOffice::Request &r)
    {
        QStringList out {QString::fromStdString(r.endpoint)};
        for (const auto &[k, v] : r.fields)
            out << QString::fromStdString(k + "=" + v);
        return out;
    }
    // visualRect() is in viewport coordinates, so the tap is aimed at the viewport and not at the
    // list. The row must already be in the model, otherwise its rectangle is empty.
    void tapRow(OrderListScreen *s, int row)
    {
        QListView *list = s->list();
        tapThroughWindow(list->viewport(), list->visualRect(s->state().model().index(row)).center());
    }

private slots:
    void init()
    {
        // The window comes first, and the settings and payment types after it, but all before any
        // page opens. The outlet ids saved here come back in the requests as restaurant_id=4 and
        // rest_unique_id=R4.
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        // These two are the stored modes that end up between "All" and "Partly paid" in the
        // chooser.
        PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
        PayDialogFixtures::addPayType(u"2"_qs, u"Card"_qs);
        // A handler, which a test may replace, or shadow with a reply of its own.
        w->bo.setHandler("get_all_orders", [](const FakeBackOffice::Request &) { return Reply::json(threeOrders()); });
        w->bo.setReply("payment_mode_wise_orders", Reply::json(threeOrders()));
        w->bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::paidOrder()));
    }
    void cleanup() { w.reset(); }

    // What each choice asks the service for.
    void filtersAsk_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("asked");
        const QStringList outlet {"restaurant_id=4", "rest_unique_id=R4"};
        // The label is translated when the step runs and not when the table is built, so it is in
        // the language loaded at that moment.
        const auto period
            = [](const char *key) { return Step([key](OrderListState &s) { s.choosePeriod(tr_(key)); }); };
        // A negative index counts from the end: with four modes, -1 becomes 3, which is "Partly
        // paid". The list is read when the step runs, because it belongs to the screen opened by
        // the test.
        const auto payMode = [](int at) {
            return Step(
                [at](OrderListState &s) { s.choosePayMode(s.payModes().at(at < 0 ? s.payModes().size() + at : at)); });
        };
        const auto dayMode = [](bool on) { return Step([on](OrderListState &s) { s.setDayMode(on); }); };
        QTest::newRow("opening") << Steps {}
                                 << QStringList {"get_all_orders"} + outlet + QStringList {"duration=today"};
        QTest::newRow("yesterday") << Steps {period("yesterday")}
                                   << QStringList {"get_all_orders"} + outlet + QStringList {"duration=yesterday"};
        QTest::newRow("this week: blanks go as _") << Steps {
            period("txt_this_week")} << QStringList {"get_all_orders"} + outlet + QStringList {"duration=this_week"};
        QTest::newRow("last month") << Steps {period("txt_last_month")}
                                    << QStringList {"get_all_orders"} + outlet + QStringList {"duration=last_month"};
        QTest::newRow("lifetime") << Steps {period("txt_lifetime")}
                                  << QStringList {"get_all_orders"} + outlet + QStringList {"duration=lifetime"};
        // The label is lower-cased and its blank becomes an underscore, even though it is not
        // among the periods on offer.
        QTest::newRow("a label not offered goes as it is")
            << Steps {[](OrderListState &s) { s.choosePeriod(u"Last Quarter"_qs); }}
            << QStringList {"get_all_orders"} + outlet + QStringList {"duration=last_quarter"};
        // Index 2 is "Card", whose id is also 2. Choosing a mode changes the endpoint and puts
        // pay_mode before the period.
        QTest::newRow("a stored pay mode")
            << Steps {payMode(2)}
            << QStringList {"payment_mode_wise_orders"} + outlet + QStringList {"pay_mode=2", "duration=today"};
        // The period is chosen first and must still be in the request that the pay mode sends. The
        // id of -2 is not a stored type.
        QTest::newRow("partly paid") << Steps {period("txt_this_month"), payMode(-1)}
                                     << QStringList {"payment_mode_wise_orders"} + outlet
                + QStringList {"pay_mode=-2", "duration=this_month"};
        // The "All" entry has no id, so choosing it goes back to the first endpoint and leaves
        // pay_mode out altogether.
        QTest::newRow("all again") << Steps {payMode(1), payMode(0)}
                                   << QStringList {"get_all_orders"} + outlet + QStringList {"duration=today"};
        // Switching to day mode already sends a request of its own, and picking the day sends
        // another. The test compares the last one, which must carry no trace of the pay mode
        // chosen before.
        QTest::newRow("a day: neither period nor pay mode")
            << Steps {payMode(-1), dayMode(true), [](OrderListState &s) { s.pickDay(QDate(2026, 12, 10)); }}
            << QStringList {"get_all_orders"} + outlet + QStringList {"date_param=2026-12-10"};
        // Leaving day mode brings back the earlier pay mode, so it has to be kept while the day
        // filter is on.
        QTest::newRow("back from the day: the period and pay mode again")
            << Steps {payMode(-1), dayMode(true), dayMode(false)}
            << QStringList {"payment_mode_wise_orders"} + outlet + QStringList {"pay_mode=-2", "duration=today"};
    }
    void filtersAsk()
    {
        QFETCH(Steps, steps);
        OrderListScreen *s = openList();
        QVERIFY(s);
        // The request made on opening must be answered before the first step, or its reply would
        // overlap with the step's own.
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        for (const Step &step : steps) {
            step(s->state());
            QTRY_COMPARE(s->state().pendingReplies(), 0);
        }
        QTEST(formOf(lastAsked()), "asked");
        QCOMPARE(s->state().model().rowCount(), 3);
        // Each request ran under the busy spinner, which is gone again.
        QCOMPARE(w->hook.progressShown, int(steps.size()) + 1);
        // The count above is one for the opening and one for each step, so the three-step day row
        // expects 4. A depth of 0 shows that every start was matched by an end.
        QCOMPARE(w->hook.progressDepth, 0);
    }

    // The stored types stand between two entries that are not stored: "All", which has no id, and
    // "Partly paid" with -2. "All" is the choice at the start.
    void payModeChoices()
    {
        OrderListScreen *s = openList();
        QVERIFY(s);
        QStringList names;
        for (const PaymentMode &m : s->state().payModes())
            names << m.type.value_or(u"-"_qs) + u'/' + m.id.value_or(u"none"_qs);
        QCOMPARE(names, (QStringList {"All/none", "Cash/1", "Card/2", "Partly paid/-2"}));
        QCOMPARE(s->state().chosenPayMode()->type, OptText(u"All"_qs));
    }

    // The table is emptied before the screen opens. With no stored types, "All" and "Partly paid"
    // are not offered either, and the list still asks for today's orders.
    void withoutStoredTypesThereIsNoPayModeBar()
    {
        QVERIFY(CatalogSql::execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(DBPaymentType::TABLE))) >= 0);
        OrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QVERIFY(s->state().payModes().isEmpty());
        QVERIFY(!s->payModeBar()->isVisible());
        QCOMPARE(formOf(lastAsked()).last(), u"duration=today"_qs);
    }

    // The dorven brand sees only today, sent as the English label.
    void dorvenHasOnlyToday()
    {
        // Replaces the brand saved by init(), and must do so before the list opens.
        KeyConst::saveString("brand_id", "dorve267");
        // In Spanish the label reads "Hoy" while the request still says "today", which proves that
        // the sent value is not taken from the translated label here.
        AppLocalizations::load(u"es"_qs);
        OrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QCOMPARE(s->state().periodLabels(), QStringList {"Hoy"});
        QCOMPARE(formOf(lastAsked()).last(), u"duration=today"_qs);
        tapThroughWindow(s->periodBar());
        DurationDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<DurationDialog>()));
        QCOMPARE(d->list()->count(), 1);
        dismissAllDialogs();
        settle();
        // The loaded language is not tied to this test's window, so it is set back for later tests
        // that compare English texts.
        AppLocalizations::load(u"en"_qs);
    }

    // Both choosers by taps: a period, then a pay mode.
    void choosersByTaps()
    {
        OrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        tapThroughWindow(s->periodBar());
        DurationDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<DurationDialog>()));
        QListWidget *periods = d->list();
        QCOMPARE(periods->count(), 6);
        // Item 3 of the six periods is "This month", as the request checked after the submit
        // shows.
        tapThroughWindow(periods->viewport(), periods->visualItemRect(periods->item(3)).center());
        tapThroughWindow(d->findChild<QPushButton *>(u"durationSubmit"_qs));
        QTRY_COMPARE(formOf(lastAsked()).last(), u"duration=this_month"_qs);
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        // The second label in the bar holds the chosen period.
        QCOMPARE(s->periodBar()->findChildren<QLabel *>().at(1)->text(), u"This month"_qs);

        tapThroughWindow(s->payModeBar());
        PaymentModeDialog *p = nullptr;
        QTRY_VERIFY((p = topDialogPart<PaymentModeDialog>()));
        QCOMPARE(p->rows().size(), 4);
        tapThroughWindow(p->rows().last());
        tapThroughWindow(p->submitButton());
        QTRY_COMPARE(QString::fromStdString(lastAsked().endpoint), u"payment_mode_wise_orders"_qs);
        QCOMPARE(formOf(lastAsked()).mid(3), (QStringList {"pay_mode=-2", "duration=this_month"}));
        // Waits for the reply so that the count taken next cannot be changed by a request still
        // under way.
        QTRY_COMPARE(s->state().pendingReplies(), 0);

        // The same pay mode again asks nothing.
        const int asked = w->bo.count("payment_mode_wise_orders");
        tapThroughWindow(s->payModeBar());
        QTRY_VERIFY((p = topDialogPart<PaymentModeDialog>()));
        // No row is tapped this time, so the dialog submits the mode it opened with.
        tapThroughWindow(p->submitButton());
        QTRY_VERIFY(!topDialog());
        // Gives an unwanted request time to arrive, since comparing the count at once could miss
        // it.
        settle();
        QCOMPARE(w->bo.count("payment_mode_wise_orders"), asked);
    }

    // The mode filter: a day shows the day field and no period or pay-mode bar; the last day the
    // picker offers is today until 18:59, tomorrow from 19:00.
    void dayModeAndItsLastDay_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QDate>("last");
        QTest::newRow("18:59") << QTime(18, 59) << QDate(2026, 12, 15);
        QTest::newRow("19:00") << QTime(19, 0) << QDate(2026, 12, 16);
    }
    void dayModeAndItsLastDay()
    {
        QFETCH(QTime, now);
        QFETCH(QDate, last);
        // The clock is set before the list opens, and the day filter then starts on the date it
        // gives, 15 December.
        w->env.clock->setNow(QDateTime(QDate(2026, 12, 15), now));
        OrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QMenu *menu = s->modeMenu();
        // The action is found by object name and triggered directly, so no menu has to be open on
        // screen.
        menu->findChild<QAction *>(u"date_wise_filter"_qs)->trigger();
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QVERIFY(s->dayField()->isVisible());
        QVERIFY(!s->periodBar()->isVisible());
        QVERIFY(!s->payModeBar()->isVisible());
        // The field shows the day in long form, while the request carries the same day as
        // 2026-12-15.
        QCOMPARE(s->dayField()->lineEdit()->text(), u"15 December 2026"_qs);
        QCOMPARE(formOf(lastAsked()).last(), u"date_param=2026-12-15"_qs);
        // The current mode again asks nothing.
        const int asked = w->bo.count("get_all_orders");
        menu->findChild<QAction *>(u"date_wise_filter"_qs)->trigger();
        settle();
        QCOMPARE(w->bo.count("get_all_orders"), asked);

        tapThroughWindow(s->dayField()->lineEdit());
        QCalendarWidget *cal = nullptr;
        // topDialog() is tested first because it may still be null while the check retries; the
        // calendar is assigned in the same expression.
        QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
        QCOMPARE(cal->maximumDate(), last);
        QCOMPARE(cal->minimumDate(), QDate(2018, 1, 1));
        // At 19:00 the limit moves to the 16th, but the selected day remains the 15th: the later
        // hour widens the choice without changing it.
        QCOMPARE(cal->selectedDate(), QDate(2026, 12, 15));
        dismissAllDialogs();
        settle();
    }

    // Rows are drawn from the reply, cancelled ones on the card colour; the search keeps the
    // orders whose number or token holds the text, case counting, and the box stays when none does.
    void searchHidesRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing") << "" << QStringList {"CAFE-9101", "CAFE-9102", "CAFE-9103"};
        QTest::newRow("a number") << "9102" << QStringList {"CAFE-9102"};
        QTest::newRow("a token") << "12" << QStringList {"CAFE-9102"};
        QTest::newRow("number or token") << "7" << QStringList {"CAFE-9101"};
        QTest::newRow("case counts") << "cafe" << QStringList {};
        QTest::newRow("no match") << "ZZ" << QStringList {};
    }
    void searchHidesRows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        OrderListScreen *s = openList();
        QVERIFY(s);
        // Typing waits for the orders, because a search over an empty model would prove nothing.
        QTRY_COMPARE(s->state().model().total(), 3);
        const int asked = int(w->bo.requests().size());
        QTest::keyClicks(s->searchField()->lineEdit(), text);
        QStringList rows;
        for (int i = 0; i < s->state().model().rowCount(); ++i)
            rows << s->state().model().index(i).data().toString();
        QCOMPARE(rows, shown);
        QVERIFY(s->searchField()->isVisible());
        // The search works on the orders already loaded, so typing must not send any request.
        QCOMPARE(int(w->bo.requests().size()), asked);
    }

    void rowTexts_data()
    {
        QTest::addColumn<Json>("row");
        QTest::addColumn<QString>("businessType");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QStringList>("texts"); // title, amount, kind, customer, time
        // Builds a new base row for every case, so a change made for one cannot leak into the
        // next.
        const auto with = [](std::function<void(Json &)> change) {
            Json j = listRow("9101", "CAFE-9101", "7");
            change(j);
            return j;
        };
        // With the token setting on, the 7 follows the order number in brackets. The amount text
        // has two lines: the total with two decimals, then the payment mode in capitals.
        QTest::newRow("table, token on") << with([](Json &) {}) << "3" << true
                                         << QStringList {"CAFE-9101(7)", "525.00\nCASH", "Table:T3",
                                                "Aarav Shah\t9820000001", "2026-12-15 09:05:00"};
        QTest::newRow("token off") << with([](Json &) {}) << "1" << false
                                   << QStringList {"CAFE-9101", "525.00\nCASH", "Table:T3", "Aarav Shah\t9820000001",
                                          "2026-12-15 09:05:00"};
        // A table id of 0 means no table, and the sitting then takes its place as the kind,
        // although the order type is still dinein.
        QTest::newRow("sitting") << with([](Json &j) {
            j["table_id"] = "0";
            j["sitting"] = "421-2";
        }) << "3" << false
                                 << QStringList {"CAFE-9101", "525.00\nCASH", "421-2", "Aarav Shah\t9820000001",
                                        "2026-12-15 09:05:00"};
        // With neither table nor sitting, the order type decides the kind. Two types have a label
        // of their own, three read "Cash", and a type outside those, such as takeaway, is shown as
        // sent.
        for (const auto &[type, kind] : {std::pair {"delivery", "Delivery"}, {"customer_app", "Customer app"},
                 {"urban_piper", "Cash"}, {"werafood", "Cash"}, {"barcode_payment", "Cash"}, {"takeaway", "takeaway"}})
            QTest::addRow("%s", type) << with([type](Json &j) {
                j["table_id"] = "0";
                j["order_type"] = type;
            }) << "3" << false
                                      << QStringList {"CAFE-9101", "525.00\nCASH", kind, "Aarav Shah\t9820000001",
                                             "2026-12-15 09:05:00"};
        // A missing table_id gives the same result as a table id of 0.
        QTest::newRow("no table sent") << with([](Json &j) {
            j.erase("table_id");
            j["order_type"] = "takeaway";
        }) << "3" << false
                                       << QStringList {"CAFE-9101", "525.00\nCASH", "takeaway",
                                              "Aarav Shah\t9820000001", "2026-12-15 09:05:00"};
        // The row still has table 3, but with business type 2 the table is passed over and the
        // order type is used.
        QTest::newRow("counter outlet, delivery")
            << with([](Json &j) { j["order_type"] = "delivery"; }) << "2" << false
            << QStringList {"CAFE-9101", "525.00\nCASH", "Delivery", "Aarav Shah\t9820000001", "2026-12-15 09:05:00"};
        // For the same business type a dinein order has no kind at all, so the text is empty
        // rather than "Table:T3".
        QTest::newRow("counter outlet, table")
            << with([](Json &) {}) << "2" << false
            << QStringList {"CAFE-9101", "525.00\nCASH", "", "Aarav Shah\t9820000001", "2026-12-15 09:05:00"};
        // An amount that is not a number is shown as sent. The tab stays in front of the phone
        // when the name is empty, so the phone keeps its column.
        QTest::newRow("no customer, unread amount") << with([](Json &j) {
            j["cust_name"] = "";
            j["grand_total"] = "n/a";
            j["payment_mode"] = "upi";
        }) << "3" << false << QStringList {"CAFE-9101", "n/a\nUPI", "Table:T3", "\t9820000001", "2026-12-15 09:05:00"};
    }
    void rowTexts()
    {
        QFETCH(Json, row);
        QFETCH(QString, businessType);
        QFETCH(bool, token);
        const OrderListModel::RowTexts t = OrderListModel::texts(rowOf(row), {token, businessType});
        QTEST((QStringList {t.title, t.amount, t.kind, t.customer, t.time}), "texts");
    }

    void repliesWithoutRows_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("note");
        // A failed request leads to body 2, where the note is not compared, hence the empty text.
        // A valid reply without orders leads to body 3, which shows the note.
        QTest::newRow("failure") << Reply::raw("down", "text/html", 502) << 2 << QString();
        QTest::newRow("a refusal") << Reply::json({{"success", 0}, {"message", "No orders"}}) << 3
                                   << tr_("txt_no_data");
        QTest::newRow("an empty list") << Reply::json(Json::array()) << 3 << tr_("txt_no_data");
    }
    void repliesWithoutRows()
    {
        QFETCH(Reply, reply);
        QFETCH(int, body);
        QFETCH(QString, note);
        // The reply waits until the loading note was seen, however quickly the service answers.
        std::promise<void> release;
        // The handler is copied into a function object and may run more than once, so it needs a
        // future that can be copied and waited on repeatedly.
        std::shared_future<void> gate = release.get_future().share();
        w->bo.setHandler("get_all_orders", [gate, reply](const FakeBackOffice::Request &) {
            // The wait is bounded, so the handler returns after 30 seconds at the latest. It has
            // to run off the test's own thread, which is the one that releases it.
            gate.wait_for(std::chrono::seconds(30));
            return reply;
        });
        OrderListScreen *s = openList();
        QVERIFY(s);
        // This must be checked before the release below, as the reply replaces the loading text.
        QCOMPARE(s->listNote()->text(), tr_("loading_data") + u"..."_qs);
        release.set_value();
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QCOMPARE(s->bodyIndex(), body);
        if (body == 3) {
            QVERIFY(s->listNote()->isVisible());
            QCOMPARE(s->listNote()->text(), note);
            QVERIFY(!s->searchField()->isVisible());
        }
        // Even the failed request raises no message; its result is seen in the page body alone.
        QCOMPARE(w->hook.messages, QStringList {});
    }

    void noNetworkPanelAsksAgain()
    {
        // The network goes off before the list opens, so the opening makes no request. That is why
        // the count at the end is 1, from the retry alone.
        w->env.reachability->connected = false;
        OrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        w->env.reachability->connected = true;
        tapThroughWindow(s->findChild<NoInternetDialog *>()->retryButton());
        QTRY_COMPARE(s->bodyIndex(), 3);
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        QCOMPARE(w->bo.count("get_all_orders"), 1);
    }

    // A period chosen while the last one is still answering: only the new one's rows show.
    void aLateReplyOfAnEarlierChoiceIsIgnored()
    {
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        w->bo.setHandler("get_all_orders", [gate](const FakeBackOffice::Request &req) {
            // Holding back just the replies for today turns the order of arrival round:
            // yesterday's single row comes in first, and the three rows of the earlier choice
            // follow after the release.
            if (req.field("duration") == "today") {
                gate.wait();
                return Reply::json(threeOrders());
            }
            return Reply::json(Json::array({listRow("9001", "CAFE-9001", "")}));
        });
        OrderListScreen *s = openList();
        QVERIFY(s);
        // The first request must have reached the service before the period changes, otherwise
        // there would be no late reply to ignore.
        QTRY_COMPARE(w->bo.count("get_all_orders"), 1);
        s->state().choosePeriod(tr_("yesterday"));
        QTRY_COMPARE(s->state().model().total(), 1);
        release.set_value();
        // The overtaken request is still counted as pending, so zero means that its reply has
        // arrived too and the checks below come after it.
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        settle();
        QCOMPARE(s->state().model().total(), 1);
        QCOMPARE(s->state().model().index(0).data().toString(), u"CAFE-9001"_qs);
    }

    // Portrait: the detail is a screen of its own; back, the list asks again; a re-order map
    // from it closes the list with the same map.
    void portraitDetailAndReorder()
    {
        OrderListScreen *s = openList();
        QVERIFY(s);
        QVERIFY(!s->frame()->isLandscape());
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        saveScreenshot(&w->window, u"order-list-portrait"_qs);
        tapRow(s, 0);
        OrderDetailScreen *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<OrderDetailScreen *>(w->nav.currentPage())));
        QCOMPARE(d->state().id(), u"9101"_qs);
        QTRY_COMPARE(d->bodyIndex(), 3);
        // Taken before going back, so the single extra request can be credited to the return.
        const int asked = w->bo.count("get_all_orders");
        w->nav.pop();
        QTRY_COMPARE(w->bo.count("get_all_orders"), asked + 1);
        QCOMPARE(w->nav.currentPage(), s);

        QTRY_COMPARE(s->state().pendingReplies(), 0);
        tapRow(s, 1);
        QTRY_VERIFY((d = qobject_cast<OrderDetailScreen *>(w->nav.currentPage())));
        const QVariantMap reorder {{u"action"_qs, u"reorder"_qs}, {u"ids"_qs, QVariantList {11, 12}}};
        // The depth is summary, list and detail. Waiting for it makes sure that the detail is in
        // place before it is popped with a result.
        QTRY_COMPARE(w->nav.depth(), 3);
        w->nav.pop(reorder);
        // Popping the detail alone would leave depth 2; depth 1 shows that the list closed itself
        // as well.
        QTRY_COMPARE(w->nav.depth(), 1);
        // The pointer clears itself when the page is destroyed, so this also proves that the first
        // page was kept and not made again.
        QVERIFY(base);
        QCOMPARE(w->nav.currentPage(), base.data());
    }

    // Landscape: a tap empties the pane and shows a detail made anew; the same row tapped twice
    // gives two details, each asking for the order.
    void landscapeRowTappedTwice()
    {
        OrderListScreen *s = openList({1366, 768});
        QVERIFY(s);
        QVERIFY(s->frame()->isLandscape());
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        QVERIFY(!s->frame()->detail());
        tapRow(s, 0);
        // The pane is still empty right after the tap, because the detail waits for
        // reselectDelayMs on the fake clock, which the test moves on by hand.
        QVERIFY(!s->frame()->detail());
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        QTRY_VERIFY(s->frame()->detail());
        // A guarded pointer, so that the test can see later when this detail has been destroyed.
        QPointer<QWidget> first = s->frame()->detail();
        auto *d = qobject_cast<OrderDetailScreen *>(first.data());
        QVERIFY(d);
        QTRY_COMPARE(d->bodyIndex(), 3);
        // Beside the list the detail hides its own title bar.
        QVERIFY(!d->titleBar()->isVisible());
        saveScreenshot(&w->window, u"order-list-landscape"_qs);
        tapRow(s, 0);
        QVERIFY(!s->frame()->detail());
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        // Comparing with the first detail excludes the old widget. Its destruction is awaited
        // separately, as it may come through a later pass of the event loop.
        QTRY_VERIFY(s->frame()->detail() && s->frame()->detail() != first);
        QTRY_VERIFY(!first);
        QTRY_COMPARE(w->bo.count("get_order_details"), 2);
        QCOMPARE(w->nav.currentPage(), s);

        // An action in the pane's detail reloads the list.
        const int asked = w->bo.count("get_all_orders");
        // Called directly on the detail's state, in place of a real action; the list must answer
        // with exactly one new request.
        qobject_cast<OrderDetailScreen *>(s->frame()->detail())->state().refreshLayout();
        QTRY_COMPARE(w->bo.count("get_all_orders"), asked + 1);
    }

    // Landscape: other orders asked for (another period, pay mode or day) empty the pane, a detail
    // still on its way included; the detail of a reload after an action stays.
    void theDetailGoesWithTheOrdersShown_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("shown"); // the detail was on screen before the step
        QTest::addColumn<bool>("stays");
        const Step period([](OrderListState &s) { s.choosePeriod(tr_("yesterday")); });
        QTest::newRow("another period") << period << true << false;
        // The clock is not moved on in this case, so the detail is still waiting when the period
        // changes, and the change has to cancel it.
        QTest::newRow("another period before the detail shows") << period << false << false;
        QTest::newRow("another pay mode")
            << Step([](OrderListState &s) { s.choosePayMode(s.payModes().at(2)); }) << true << false;
        QTest::newRow("a day") << Step([](OrderListState &s) { s.setDayMode(true); }) << true << false;
        // A reload asks for the same orders again, so the detail beside them still belongs there.
        QTest::newRow("reloaded after an action") << Step([](OrderListState &s) { s.reload(); }) << true << true;
    }
    void theDetailGoesWithTheOrdersShown()
    {
        QFETCH(Step, step);
        QFETCH(bool, shown);
        QFETCH(bool, stays);
        OrderListScreen *s = openList({1366, 768});
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        tapRow(s, 0);
        if (shown) {
            w->env.clock->advance(ListDetailFrame::reselectDelayMs);
            QTRY_VERIFY(s->frame()->detail());
        }
        // Null when the detail was not shown yet; the last check then holds by itself, and the
        // empty pane is what counts.
        const QPointer<QWidget> before = s->frame()->detail();
        step(s->state());
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        // Runs past the tap's delay, so a detail that had not been cancelled would appear now.
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        if (stays) {
            // Without this check, a pane emptied by mistake would compare equal to a cleared
            // pointer, null against null.
            QVERIFY(before);
            QCOMPARE(s->frame()->detail(), before.data());
            return;
        }
        // The clock has run the tap's wait out: its detail, for the orders that went, never came.
        QVERIFY(!s->frame()->detail());
        QTRY_VERIFY(!before);
    }

    // The depth stays at 2, so the device orders take the place of this list rather than being
    // stacked on top of it.
    void cloudOffOpensTheDeviceOrders()
    {
        OrderListScreen *s = openList();
        QVERIFY(s);
        tapThroughWindow(s->cloudOffButton());
        QTRY_VERIFY(qobject_cast<DeviceOrderScreen *>(w->nav.currentPage()));
        QCOMPARE(w->nav.currentRouteName(), u"DeviceOrders"_qs);
        QCOMPARE(w->nav.depth(), 2);
    }
};

TAVIKORN_TEST_MAIN(TestOrderListScreen)
#include "tst_orderlistscreen.moc"
