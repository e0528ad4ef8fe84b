/*
 * Drives the online order list through its real widgets, in a window whose back office answers
 * from fixtures. Apart from the test of the card texts, a test builds a ListWindow, changes its
 * pages or settings where it needs to, and then calls open(), which leaves the screen with its
 * first page loaded. Taps go to widgets looked up by object name. What follows is read from two
 * sides: from the cards and the screen's state, and from the fields of the requests the fake back
 * office recorded. Delays run on the fake clock, so a test has to advance it before a delayed load
 * or pane can appear.
 */
#include "DeliveryDetailFixtures.h"
#include "FakeClock.h"
#include "OnlineOrderFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OnlineOrderListScreen.h"
#include "online/OrderStatusButtons.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ModelMasonryView.h"
#include "ui/controls/VelkoFilledButton.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QToolButton>

namespace Fx = OnlineOrderFixtures;
using State = OnlineOrderListScreenState;

namespace {

// Ids run on from `first` and the order number repeats the id: listPage(9205, 4) holds 9205 to
// 9208 as CAFE-9205 to CAFE-9208. The rest is the same fixture order, so pages served together
// need ranges that do not overlap.
Json listPage(int first, int count, const QString &type = QStringLiteral("customer_app"))
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json o = Fx::orderJson(type);
        o["order_id"] = first + i;
        o["order_no"] = "CAFE-" + std::to_string(first + i);
        rows.push_back(o);
    }
    return rows;
}

// Four cards of different heights: five lines and a note, a pending UrbanPiper order with its
// minutes, a Swiggy order of WeraFoods with its OTP, and a dispatched own delivery.
Json mixedPage()
{
    Json app = Fx::orderJson(u"customer_app"_qs);
    // The fixture order has two lines; three copies of the first make the five that a card has to
    // shorten.
    for (int i = 0; i < 3; ++i)
        app["order_details"].push_back(app["order_details"][0]);
    app["note"] = "Ring the bell twice";
    Json urban = Fx::orderJson(u"urban_piper"_qs, u"zomato"_qs);
    urban["payment_mode"] = "Zomato";
    urban["channel_order_id"] = "ZMT-58477";
    Json wera = Fx::orderJson(u"werafood"_qs, u"swiggy"_qs);
    wera["payment_mode"] = "swiggy";
    wera["channel_order_id"] = "SWG-77120";
    // The OTP is JSON text inside a string field, not a nested object.
    wera["extra_json"] = R"({"otp":"4821"})";
    Json own = Fx::orderJson(u"delivery"_qs, u""_qs);
    own["status"] = "5";
    Json rows = Json::array();
    int id = 9201;
    for (Json o : {app, urban, wera, own}) {
        // The loop variable is a copy, so the fixtures above stay as built. `id` moves on only in
        // the next line, after both fields have taken it, which gives 9201 to 9204.
        o["order_id"] = id;
        o["order_no"] = "CAFE-" + std::to_string(id++);
        rows.push_back(o);
    }
    return rows;
}

// The list's window, serving its pages by `page_no` (past the last one an empty list) and the detail.
struct ListWindow : RouteWindow {
    // Five orders on two pages: a portrait window opens with four cards and has one more to fetch
    // at its end.
    ListWindow()
    {
        setPages({listPage(9201, 4), listPage(9205, 1)});
        DeliveryDetailFixtures::serve(bo, DeliveryDetailFixtures::fullOrder());
    }
    // Both endpoints get the same pages, so a test tells the current list from the advance list by
    // the endpoint asked, not by the cards. Tests call it again on an open screen to change what
    // the service holds. The first call needs `pages` whole, so the move has to stay in the last
    // one.
    void setPages(std::vector<Json> pages)
    {
        Fx::servePages(bo, "get_orders_list_new", pages);
        Fx::servePages(bo, "get_advance_order_list", std::move(pages));
    }
    // Gives the screen with its list showing, or nullptr when the window, the route or the load
    // failed. It returns a value, so it cannot use QVERIFY, which leaves a function by a bare
    // return; the caller checks the pointer instead.
    OnlineOrderListScreen *open(QSize size)
    {
        nav.pushNamed(QStringLiteral("OnlineOrderList"));
        if (!show(size))
            return nullptr;
        auto *screen = qobject_cast<OnlineOrderListScreen *>(nav.currentPage());
        if (!screen)
            return nullptr;
        // The first load is held back on the fake clock. The real wait below then gives the reply
        // time to come through the event loop.
        env.clock->advance(State::FIRST_LOAD_DELAY_MS);
        if (!QTest::qWaitFor([screen] { return screen->bodyIndex() == ReplyPages::FirstOwn; }))
            return nullptr;
        return screen;
    }
    // Reads the newest request alone, so an earlier page cannot satisfy a comparison. An endpoint
    // not asked yet gives an empty list, which lets the QTRY macros poll before the first request.
    QStringList sentFields(const char *endpoint) const
    {
        const auto asked = bo.requests(endpoint);
        return asked.empty() ? QStringList() : Fx::sentFields(asked.back());
    }
};

// findChildren also returns hidden frames, such as cards on a page of the body that is not
// showing, so visibility decides what counts. The tests take the order found as the order of the
// list.
QList<QFrame *> shownCards(QWidget *screen)
{
    QList<QFrame *> out;
    for (QFrame *f : screen->findChildren<QFrame *>(QStringLiteral("onlineListCard")))
        if (f->isVisible())
            out << f;
    return out;
}

// Gives the first visible match or nullptr, so `!shown(...)` passes both for a hidden widget and
// for one that was not built. Names repeat from card to card; pass the card itself as `in` to
// reach a certain one.
template <typename T> T *shown(QWidget *in, const QString &name)
{
    for (T *w : in->findChildren<T *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Clicks in the middle across but 8 pixels from the top, so that a tap on a card stays near its
// upper edge: on a widget 300 wide the point is (150, 8). A null widget fails the test here, yet
// QVERIFY leaves only this helper and the caller runs on.
void tap(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, 8));
}

} // namespace

// The online order list as the cashier uses it: chips, cards, the stepper, the detail as a page
// in portrait and as the pane in landscape, paging at the end of the list.
class TestOnlineOrderListScreen : public QObject
{
    Q_OBJECT

private slots:
    // The list is kept by DeliveryOrderHelper outside the window, so it would outlive a test. Qt
    // Test calls cleanup() after every test function and every data row.
    void cleanup() { DeliveryOrderHelper::setOnlineOrderList({}); }

    void opensOnCurrentAndPagesAtTheEnd()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        QCOMPARE(shownCards(screen).size(), 4);
        QCOMPARE(w.sentFields("get_orders_list_new").mid(0).filter(u"page_no"_qs), QStringList {"page_no=1"});
        QVERIFY(!shown<QToolButton>(screen, u"onlineListFilter"_qs));
        QVERIFY(!shown<QWidget>(screen, u"onlineListChip2"_qs)); // no advance without the setting
        QDir().mkpath(u"/work/shots"_qs);
        w.window.grab().save(u"/work/shots/94-list-portrait.png"_qs);
        QScrollBar *bar = screen->listArea()->verticalScrollBar();
        // The range is known only once the cards are laid out. Before that the maximum is 0,
        // setValue would be clamped to it, and the end of the list would not be reached.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The four cards of the first page stay and the single order of the second joins them.
        QTRY_COMPARE(shownCards(screen).size(), 5);
        QCOMPARE(w.sentFields("get_orders_list_new").filter(u"page_no"_qs), QStringList {"page_no=2"});
    }

    // Twenty current orders, four to a page, on a wide screen: while the cards leave room there is
    // no scroll bar to reach the end of, so the next pages come until the cards fill the view.
    void pagesUntilTheViewIsFilled()
    {
        ListWindow w;
        w.setPages({listPage(9201, 4), listPage(9205, 4), listPage(9209, 4), listPage(9213, 4), listPage(9217, 4)});
        OnlineOrderListScreen *screen = w.open(QSize(1366, 768));
        QVERIFY(screen);
        QTRY_VERIFY(shownCards(screen).size() > 4);
        const QScrollBar *bar = screen->listArea()->verticalScrollBar();
        // Either outcome is right: the cards overflow and there is a bar to scroll, or all 5 x 4 =
        // 20 orders are in and still leave room.
        QTRY_VERIFY(bar->maximum() > 0 || shownCards(screen).size() == 20);
    }

    // Chip 1 asks the same endpoint with another status, while chip 2 asks an endpoint of its own
    // and brings the filter button with it.
    void chipsByTap()
    {
        ListWindow w;
        // Chip 2 is hidden without this setting, so it is saved before the screen is built.
        KeyConst::saveString(SettingKey::AdvanceOrder, u"true"_qs);
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        tap(shown<QWidget>(screen, u"onlineListChip1"_qs));
        QTRY_VERIFY(w.sentFields("get_orders_list_new").contains(u"status=3"_qs));
        QTRY_COMPARE(screen->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(!shown<QToolButton>(screen, u"onlineListFilter"_qs));
        tap(shown<QWidget>(screen, u"onlineListChip2"_qs));
        QTRY_VERIFY(!w.bo.requests("get_advance_order_list").empty());
        QTRY_COMPARE(screen->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(shown<QToolButton>(screen, u"onlineListFilter"_qs));
        QVERIFY(!shown<QPushButton>(screen, u"onlineListDate"_qs)); // date-wise is off
    }

    // The minutes start at 10, move in steps of 5 and do not go below 5: minus gives 5, a second
    // minus leaves 5, two pluses give 10 and then 15. The state keeps the same value by order id,
    // as a bare number without the unit.
    void stepperByTaps()
    {
        ListWindow w;
        w.setPages({listPage(9301, 1, u"urban_piper"_qs)});
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        // A QPointer turns null when its widget is deleted, so the end of the test can tell a card
        // that was kept from one built anew.
        const QPointer<QWidget> card = screen->cards()->widgetAt(0);
        QPointer<QPushButton> minutes = shown<QPushButton>(screen, u"onlineListMinutes"_qs);
        QVERIFY(minutes);
        QCOMPARE(minutes->text(), u"10 Mins"_qs);
        tap(shown<QToolButton>(screen, u"onlineListMinus"_qs));
        QCOMPARE(minutes->text(), u"5 Mins"_qs);
        tap(shown<QToolButton>(screen, u"onlineListMinus"_qs));
        QCOMPARE(minutes->text(), u"5 Mins"_qs);
        tap(shown<QToolButton>(screen, u"onlineListPlus"_qs));
        tap(shown<QToolButton>(screen, u"onlineListPlus"_qs));
        QCOMPARE(minutes->text(), u"15 Mins"_qs);
        QCOMPARE(screen->state().prepTime(u"9301"_qs), u"15"_qs);
        // Lets queued work run first. Checked at once, a card about to be replaced would still
        // look untouched.
        settle();
        QVERIFY(card && minutes); // the step changed the text, not the card
        QCOMPARE(screen->cards()->widgetAt(0), card.data());
    }

    // A reload draws again only the card of the order that changed; the others stay as they were.
    void aReloadKeepsTheCardsOfUnchangedOrders()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        ModelMasonryView *view = screen->cards();
        QCOMPARE(view->count(), 4);
        QList<QPointer<QWidget>> before;
        for (int i = 0; i < view->count(); ++i)
            before << view->widgetAt(i);
        // This pointer is compared and not dereferenced, because the old card may be gone by the
        // time the new one stands in its place.
        const QWidget *changedBefore = before[1];
        Json first = listPage(9201, 4);
        // Row 1 is order 9202. Everything else is served exactly as before, so any other card that
        // is rebuilt fails the test.
        first[1]["status"] = "7";
        w.setPages({first, listPage(9205, 1)});
        tapThroughWindow(shown<QToolButton>(screen, u"onlineListRefresh"_qs));
        QTRY_VERIFY(view->widgetAt(1) != changedBefore);
        QCOMPARE(view->count(), 4);
        for (int i : {0, 2, 3}) {
            // Checked before the comparison, so that a deleted card is reported as such and not as
            // a different pointer.
            QVERIFY(before[i]);
            QCOMPARE(view->widgetAt(i), before[i].data());
        }
        QCOMPARE(view->widgetAt(1)->findChild<QLabel *>(u"onlineListStatus"_qs)->text(),
            OutletHelper::getOrderStatusTxt(u"7"_qs));
        settle();
        QCOMPARE(shownCards(screen).size(), 4); // the old card went
    }

    // Cards per row: the setting `tbl_row`, else one in portrait and three in landscape; turning
    // the window lays the same cards out again.
    void cardsPerRow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("columns");
        // `turned` is the number of columns after width and height are swapped: 480 x 640 becomes
        // 640 x 480 and goes from one column to three. With the setting saved both numbers are
        // equal, as it overrides the orientation.
        QTest::addColumn<int>("turned");
        QTest::newRow("portrait") << QSize(480, 640) << "" << 1 << 3;
        QTest::newRow("landscape") << QSize(1280, 800) << "" << 3 << 1;
        QTest::newRow("two by the setting") << QSize(480, 640) << "2" << 2 << 2;
        QTest::newRow("four by the setting") << QSize(1280, 800) << "4" << 4 << 4;
    }
    void cardsPerRow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, setting);
        QFETCH(int, columns);
        QFETCH(int, turned);
        ListWindow w;
        w.setPages({mixedPage()});
        // An empty string stands for the setting not being saved at all, which is what lets the
        // orientation decide.
        if (!setting.isEmpty())
            KeyConst::saveString(SettingKey::TblRow, setting);
        OnlineOrderListScreen *screen = w.open(size);
        QVERIFY(screen);
        ModelMasonryView *view = screen->cards();
        // Counts the different left edges, that is, the columns that really hold a card.
        // view->columns() alone would pass before the cards have moved.
        const auto lefts = [view] {
            QSet<int> xs;
            for (int i = 0; i < view->count(); ++i)
                xs << view->widgetAt(i)->x();
            return int(xs.size());
        };
        QCOMPARE(view->columns(), columns);
        // The page has four cards, so no more than four columns can be occupied. The layout
        // follows later than the column count, hence the wait.
        QTRY_COMPARE(lefts(), qMin(columns, 4));
        QDir().mkpath(u"/work/shots"_qs);
        // The row's tag goes into the file name with its spaces replaced, as in
        // 94-cards-two-by-the-setting.png, so the rows do not overwrite each other's picture.
        w.window.grab().save(
            u"/work/shots/94-cards-%1.png"_qs.arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        // Kept to show after the turn that the cards were moved and not built again.
        const QWidget *first = view->widgetAt(0);
        w.window.resize(size.transposed());
        QTRY_COMPARE(view->columns(), turned);
        QTRY_COMPARE(lefts(), qMin(turned, 4));
        QCOMPARE(view->widgetAt(0), first);
    }

    // What an UrbanPiper card's acceptance sends: the card's minutes, "10" untouched.
    void statusButtonSendsTheCardsMinutes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("taps");
        // `key` is the object name of the status button to press. An empty `minutes` means that
        // the field must be missing from the request.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("untouched") << "6" << QStringList {} << "accept_order"
                                   << "10";
        QTest::newRow("plus") << "6" << QStringList {"onlineListPlus"} << "accept_order"
                              << "15";
        QTest::newRow("minus") << "6" << QStringList {"onlineListMinus"} << "accept_order"
                               << "5";
        // Ready: the minutes were the acceptance's, none go again.
        QTest::newRow("in process: no stepper") << "1" << QStringList {} << "ready"
                                                << "";
    }
    void statusButtonSendsTheCardsMinutes()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, taps);
        QFETCH(QString, key);
        QFETCH(QString, minutes);
        ListWindow w;
        Json order = listPage(9301, 1, u"urban_piper"_qs)[0];
        order["status"] = JsonText::toStd(status);
        w.setPages({Json::array({order})});
        DeliveryDetailFixtures::serve(w.bo, order);
        w.bo.setReply("outlet_online_order_update_status",
            FakeBackOffice::Reply::json({{"success", 1}, {"message", "Status updated"}}));
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        // The stepper belongs to the pending status "6" alone; the row with status "1" must not
        // have one.
        QCOMPARE(bool(shown<QWidget>(screen, u"onlineListStepper"_qs)), status == u"6");
        for (const QString &name : taps)
            tapThroughWindow(shown<QToolButton>(screen, name));
        // Searched within the first card, not the whole screen, so the button is certain to be
        // this order's.
        auto *button = shown<QWidget>(screen->cards()->widgetAt(0), key);
        QVERIFY(button);
        tapThroughWindow(button);
        QTRY_VERIFY(w.bo.last("outlet_online_order_update_status"));
        const QStringList sent = Fx::sentFields(*w.bo.last("outlet_online_order_update_status"));
        // Looks for the field by name, so that even an empty prep_time_mins would fail.
        if (minutes.isEmpty())
            QVERIFY(sent.filter(u"prep_time_mins"_qs).isEmpty());
        else
            QVERIFY(sent.contains(u"prep_time_mins="_qs + minutes));
    }

    // A card's status action reloads the pages shown in place: the list keeps its place and its
    // second page, and the card shows the order's new status.
    void aStatusActionKeepsTheListsPlace()
    {
        ListWindow w;
        w.setPages({listPage(9201, 4), listPage(9205, 4)});
        w.bo.setReply("outlet_online_order_update_status",
            FakeBackOffice::Reply::json({{"success", 1}, {"message", "Status updated"}}));
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        QScrollBar *bar = screen->listArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(shownCards(screen).size(), 8);
        // At the end: the empty third page tells the list there is no more.
        QTRY_VERIFY(bar->maximum() > bar->value());
        // The second page made the list longer, so the bar is no longer at its end and has to be
        // moved again to ask for the third.
        bar->setValue(bar->maximum());
        // Waits for idle as well as for the end of the list: a load still running could change the
        // height, and with it the place noted next.
        QTRY_VERIFY(screen->state().noMore() && !screen->state().isBusy());
        const int place = bar->value();
        QVERIFY(place > 0);
        // Index 7 is the eighth order, 9201 + 7 = 9208, the last card of the second page.
        QWidget *last = screen->cards()->widgetAt(7);
        QCOMPARE(last->property("orderId").toString(), u"9208"_qs);
        // The service now holds 9208 accepted.
        Json second = listPage(9205, 4);
        second[3]["status"] = "1";
        w.setPages({listPage(9201, 4), second});
        // Counted just before the tap, so that the difference afterwards is the reload alone.
        const size_t asked = w.bo.requests("get_orders_list_new").size();
        auto *button = shown<QWidget>(last, u"accept_order"_qs);
        QVERIFY(button);
        tapThroughWindow(button);
        // The three pages asked so far come again.
        QTRY_COMPARE(w.bo.requests("get_orders_list_new").size(), asked + 3);
        // The card and its label are looked up anew on each try, because the reload may put
        // another widget in place of `last`.
        QTRY_COMPARE(screen->cards()->widgetAt(7)->findChild<QLabel *>(u"onlineListStatus"_qs)->text(),
            OutletHelper::getOrderStatusTxt(u"1"_qs));
        QVERIFY(!screen->state().isBusy());
        // The newest request being page 3 shows that the pages were asked again up to the last
        // one, not only the first.
        QCOMPARE(w.sentFields("get_orders_list_new").filter(u"page_no"_qs), QStringList {"page_no=3"});
        QCOMPARE(shownCards(screen).size(), 8);
        QCOMPARE(bar->value(), place);
    }

    // The date field opens the picker up to the last selectable day; the day chosen is asked.
    void datePickerAsksThatDay()
    {
        ListWindow w;
        KeyConst::saveString(SettingKey::AdvanceOrder, u"true"_qs);
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        tapThroughWindow(shown<QWidget>(screen, u"onlineListChip2"_qs));
        QTRY_VERIFY(!w.bo.requests("get_advance_order_list").empty());
        // The next step changes what is asked, so the load the chip started has to be over first.
        QTRY_VERIFY(!screen->state().isBusy());
        // Set on the state directly, not through the filter button. It makes the list ask for one
        // day and brings up the date field.
        screen->state().setDateWise(true);
        QTRY_COMPARE(w.sentFields("get_advance_order_list").filter(u"date_param"_qs).size(), 1);
        QTRY_VERIFY(!screen->state().isBusy());
        const QDate today = screen->state().date();
        QPushButton *field = shown<QPushButton>(screen, u"onlineListDate"_qs);
        QVERIFY(field);
        QCOMPARE(field->text(), today.toString(u"dd MMMM yyyy"_qs));
        tapThroughWindow(field);
        QCalendarWidget *cal = nullptr;
        // The dialog comes up through the event loop, so the condition is tried again until both
        // the dialog and its calendar exist. `cal` is assigned within it and is set once it holds.
        QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
        QCOMPARE(cal->maximumDate(), State::lastSelectableMoment().date());
        QCOMPARE(cal->selectedDate(), today);
        // Two days back by the keys, as a cashier without a mouse picks it.
        auto *days = cal->findChild<QTableView *>();
        QVERIFY(days);
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Left);
        QTest::keyClick(days, Qt::Key_Left);
        // Counted as dates and not as day numbers, so it also holds across a month's end: from 1
        // May the result is 29 April.
        const QDate chosen = today.addDays(-2);
        QCOMPARE(cal->selectedDate(), chosen);
        tapThroughWindow(buttonWithText(topDialog(), tr_("ok").toUpper()));
        QTRY_COMPARE(w.sentFields("get_advance_order_list").filter(u"date_param"_qs),
            QStringList {u"date_param="_qs + chosen.toString(u"yyyy-MM-dd"_qs)});
        QTRY_COMPARE(field->text(), chosen.toString(u"dd MMMM yyyy"_qs));
        // Another day is another list, so paging starts again at the first page.
        QCOMPARE(w.sentFields("get_advance_order_list").filter(u"page_no"_qs), QStringList {u"page_no=1"_qs});
    }

    // For a WeraFoods order the payment mode names the platform: "swiggy" gives both the channel
    // text and the picture img_swiggy.png.
    void platformPicture()
    {
        ListWindow w;
        Json wera = Fx::orderJson(u"werafood"_qs);
        wera["payment_mode"] = "swiggy";
        w.setPages({Json::array({wera})});
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        QTRY_VERIFY(shown<QLabel>(screen, u"onlineListPicture"_qs));
        QCOMPARE(shown<QLabel>(screen, u"onlineListPicture"_qs)->property("picture").toString(),
            DeliveryOrderHelper::PICTURE_FOLDER + u"img_swiggy.png"_qs);
        // The property above holds only the path. A pixmap that is not null shows that the picture
        // was found and loaded.
        QVERIFY(!shown<QLabel>(screen, u"onlineListPicture"_qs)->pixmap().isNull());
        QCOMPARE(shown<QLabel>(screen, u"onlineListChannel"_qs)->text(), u"swiggy"_qs);
        QVERIFY(!shown<QWidget>(screen, u"onlineListStepper"_qs)); // only pending UrbanPiper orders
    }

    // cardTexts() is static and works on the order alone, so no window is needed. Of five lines it
    // gives three and puts the other two into "+2".
    void cardTexts()
    {
        Json five = Fx::orderJson(u"customer_app"_qs);
        for (int i = 0; i < 3; ++i)
            five["order_details"].push_back(five["order_details"][0]);
        // Receives the reason when the order cannot be read, which QVERIFY2 then prints.
        QString why;
        const auto order = Order_DetailPojo::fromJson(five, &why);
        QVERIFY2(order, qPrintable(why));
        const auto t = OnlineOrderListScreen::cardTexts(*order, u"₹ "_qs);
        QCOMPARE(t.lines.size(), 3);
        QCOMPARE(t.more, u"+2 "_qs + tr_("txt_items"));
        QCOMPARE(t.channel, tr_("customer_app"));
        // Compares the beginning only, so the test does not depend on how the decimals are
        // written.
        QVERIFY(t.amount.startsWith(u"₹ 650"_qs));

        Json wera = Fx::orderJson(u"werafood"_qs);
        wera["payment_mode"] = "swiggy";
        wera["channel_order_id"] = "SW-77";
        const auto swiggy = Order_DetailPojo::fromJson(wera, &why);
        QVERIFY2(swiggy, qPrintable(why));
        const auto s = OnlineOrderListScreen::cardTexts(*swiggy, u"₹ "_qs);
        QCOMPARE(s.channel, u"swiggy"_qs);
        // The platform's own number goes on a second line below the outlet's order number, after a
        // translated label.
        QCOMPARE(s.orderNo, u"CAFE-9204\n"_qs + tr_("channel_order_no") + u": SW-77"_qs);
        // Two lines fit within the three, so there is nothing left to count.
        QVERIFY(s.more.isEmpty());
    }

    // Going back from the detail without a result reloads the list once, starting at its first
    // page.
    void portraitTapOpensTheDetailPage()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        const size_t asked = w.bo.requests("get_orders_list_new").size();
        tap(shownCards(screen).value(0));
        QTRY_COMPARE(w.nav.currentRouteName(), u"DeliveryDetail"_qs);
        QVERIFY(w.nav.pop());
        QTRY_COMPARE(w.bo.requests("get_orders_list_new").size(), asked + 1);
        QTRY_COMPARE(screen->bodyIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(w.sentFields("get_orders_list_new").filter(u"page_no"_qs), QStringList {"page_no=1"});
    }

    void updateFromTheDetailClosesTheList()
    {
        ListWindow w;
        // The list is going to close itself, so another page has to lie below it to return to.
        w.nav.pushNamed(u"DeviceSummary"_qs);
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        const size_t asked = w.bo.requests("get_orders_list_new").size();
        tap(shownCards(screen).value(0));
        QTRY_COMPARE(w.nav.currentRouteName(), u"DeliveryDetail"_qs);
        // The string is the result handed to the list. With it the list leaves too, where a plain
        // pop() would make it reload.
        QVERIFY(w.nav.pop(u"updateDeliveryOrder"_qs));
        QTRY_COMPARE(w.nav.currentRouteName(), u"DeviceSummary"_qs);
        QCOMPARE(w.bo.requests("get_orders_list_new").size(), asked); // no reload on the way out
    }

    // A tap in landscape selects the order, but the pane comes only after RESELECT_DELAY_MS on the
    // fake clock. A tap on another card takes the open pane away at once and starts the delay
    // again.
    void landscapePaneAfterTheDelay()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(1280, 800));
        QVERIFY(screen);
        QList<QFrame *> cards = shownCards(screen);
        QCOMPARE(cards.size(), 4);
        tap(cards[0]);
        QVERIFY(!screen->pane());
        QCOMPARE(w.nav.currentRouteName(), u"OnlineOrderList"_qs);
        w.env.clock->advance(State::RESELECT_DELAY_MS);
        QTRY_VERIFY(screen->pane());
        QCOMPARE(screen->state().selected(), std::optional<QString>(u"9201"_qs));
        // The cards are looked up again once the pane is there, because those found earlier may
        // have been replaced.
        QTRY_COMPARE(shownCards(screen).size(), 4);
        tap(shownCards(screen).value(1));
        QVERIFY(!screen->pane());
        w.env.clock->advance(State::RESELECT_DELAY_MS);
        QTRY_COMPARE(screen->state().selected(), std::optional<QString>(u"9202"_qs));
        QTRY_VERIFY(screen->pane());
        const auto panes = screen->findChildren<DeliveryDetailScreen *>();
        // The pane of the first order may still exist as a hidden child, so the visible ones are
        // counted.
        QCOMPARE(std::count_if(panes.cbegin(), panes.cend(), [](const QWidget *p) { return p->isVisible(); }), 1);
        QTRY_COMPARE(shownCards(screen).size(), 4);
        QVERIFY(shownCards(screen)[1]->property("chosen").toBool()); // the selection's border
        QVERIFY(!shownCards(screen)[0]->property("chosen").toBool());
        w.window.grab().save(u"/work/shots/94-list-landscape.png"_qs);
    }

    // The button pressed is on the third card, order 9203, while the pane shows 9201. The pane
    // closes and the selection is cleared although the action concerns another order.
    void aCardsStatusButtonClosesThePane()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(1280, 800));
        QVERIFY(screen);
        tap(shownCards(screen).value(0));
        w.env.clock->advance(State::RESELECT_DELAY_MS);
        QTRY_VERIFY(screen->pane());
        QTRY_COMPARE(shownCards(screen).size(), 4);
        auto *row = shownCards(screen).value(2)->findChild<OrderStatusButtons *>();
        QVERIFY(row && !row->buttons().isEmpty());
        QTest::mouseClick(row->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(!screen->pane());
        QVERIFY(!screen->state().selected());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included below;
// without it the test's meta object would be missing when linking.
TAVIKORN_TEST_MAIN(TestOnlineOrderListScreen)
#include "tst_onlineorderlistscreen.moc"
