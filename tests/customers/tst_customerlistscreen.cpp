// The customer list screen against the fake back-office: paging, the filter, the search, the rows
// and the ways out.
#include "CustomerScreenFixtures.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "customers/AddCardMembership.h"
#include "customers/CustomerDetailScreen.h"
#include "customers/CustomerListScreen.h"
#include "history/CustomerOrderListScreen.h"
#include "customers/CustomerRowDelegate.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <future>

using Reply = FakeBackOffice::Reply;
using namespace CustomerScreenFixtures;

// Each test scripts the fake back-office's replies, opens the list through the router, then checks
// two sides: the requests recorded in w->bo and what the screen's state() holds. Replies have to
// be in place before openList(), because the screen asks for its first page as soon as it opens.
// The window in w is the only state the tests share, and init() builds a new one each time.
class TestCustomerListScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Gives null when the window doesn't show or the current page isn't a customer list, so
    // callers check the pointer before using it. settle() lets the pushed page come up before it
    // is read.
    CustomerListScreen *openList(QSize size = {1024, 600})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(QStringLiteral("CustomerList"));
        settle();
        return qobject_cast<CustomerListScreen *>(w->nav.currentPage());
    }
    size_t pages() const { return w->bo.requests("customer_list").size(); }
    // Requests are indexed from 0 in order of arrival, so field(2, ...) reads the third one. Wait
    // until pages() has reached i + 1 before calling this.
    QString field(size_t i, const char *name) const { return w->bo.requests("customer_list").at(i).qfield(name); }
    static void reachEnd(CustomerListScreen *s)
    {
        QScrollBar *bar = s->list()->verticalScrollBar();
        // Paging hangs on the scroll position, so moving the bar stands in for a user scrolling
        // down. QScrollBar emits valueChanged only when the value really changes; a second call
        // with the bar still at its maximum does nothing.
        bar->setValue(bar->maximum());
        settle();
    }
    // Picks a filter entry by its label, through the menu the filter button opens.
    static void chooseFilter(CustomerListScreen *s, const char *label)
    {
        QMenu *menu = s->filterMenu();
        QAction *entry = nullptr;
        // Entries are matched by translated text, so the label passed in is a translation key and
        // not the type that goes to the back-office.
        for (QAction *a : menu->actions())
            if (a->text() == tr_(label))
                entry = a;
        // A failed QVERIFY here leaves only this helper: the test is marked as failed but its body
        // runs on.
        QVERIFY(entry);
        // The timer is armed before the button is clicked, because an opening menu can run its own
        // event loop and hold up the click until it closes. Code placed after the click would then
        // come too late to choose an entry. The pointers are captured by value, and using the menu
        // as context drops the call if the menu is destroyed first.
        QTimer::singleShot(0, menu, [menu, entry] {
            QTRY_VERIFY(menu->isVisible());
            // actionGeometry() is in the menu's own coordinates, so the click goes to the menu,
            // and only once it is visible and laid out.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        });
        QTest::mouseClick(s->filterButton(), Qt::LeftButton);
        settle();
    }
    static void tapRow(CustomerListScreen *s, int row)
    {
        // visualRect() is in viewport coordinates, which is why the click is sent to the viewport
        // and not to the list itself. The row has to be scrolled into view.
        QListView *list = s->list();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualRect(s->state().model().index(row)).center());
        settle();
    }

private slots:
    // Qt Test runs this before each test and before each data row, so a setting or reply from one
    // row doesn't depend on the row before it. The currency and the two decimals saved here are
    // what turn a due of 250 into "Rs 250.00" in dueAndPoints().
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("4"));
        KeyConst::saveString(SettingKey::Currency, QStringLiteral("Rs"));
        KeyConst::saveString(SettingKey::DecimalPlaces, QStringLiteral("2"));
        w->scope.placeOrderProvider().getBrandConfig();
    }
    // Runs after a failed test too, so the next one starts with its own window and with request
    // counts back at zero.
    void cleanup() { w.reset(); }

    // Queued replies are used up first, one per request, and the reply from setReply() answers
    // from then on. Here request 1 gets 20 rows, request 2 an empty page, and requests 3 and 4 get
    // 20 rows again.
    void pagesUntilAnEmptyOne()
    {
        w->bo.enqueue("customer_list", Reply::json(page(1, 20)));
        w->bo.enqueue("customer_list", Reply::json(Json::array()));
        w->bo.setReply("customer_list", Reply::json(page(1, 20)));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 20);
        QCOMPARE(pages(), size_t(1));
        QCOMPARE(field(0, "page_no"), u"1"_qs);
        QCOMPARE(field(0, "type"), u"all"_qs);
        // Index 3 is the body shown once rows have loaded. failuresFillTheBodyAndTryAgainReloads()
        // expects 1 without a connection and 2 after an error reply.
        QCOMPARE(s->bodyIndex(), 3);
        saveScreenshot(s, "customer-list");

        reachEnd(s);
        QTRY_COMPARE(pages(), size_t(2));
        QCOMPARE(field(1, "page_no"), u"2"_qs);
        QTRY_VERIFY(s->state().atEnd());
        // The empty page ends the paging: the end of the list asks nothing more.
        s->list()->verticalScrollBar()->setValue(0);
        // Going back to 0 first makes this a real move of the bar; without it the check below
        // would pass without testing anything.
        reachEnd(s);
        // A plain compare is right here: the count is already 2, and the settle() in reachEnd()
        // has given an unwanted third request the time to show up.
        QCOMPARE(pages(), size_t(2));
        QCOMPARE(s->state().model().rowCount(), 20);

        QTest::mouseClick(s->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(pages(), size_t(3));
        QCOMPARE(field(2, "page_no"), u"1"_qs);
        QTRY_COMPARE(s->state().model().rowCount(), 20);
        // Refresh has to clear atEnd() and the page counter as well as the rows. If either were
        // left over, this scroll would ask for nothing or for the wrong page.
        reachEnd(s);
        QTRY_COMPARE(pages(), size_t(4));
        QCOMPARE(field(3, "page_no"), u"2"_qs);
    }

    void anotherTypeStartsAgainAtItsFirstPage()
    {
        w->bo.enqueue("customer_list", Reply::json(page(1, 20)));
        w->bo.enqueue("customer_list", Reply::json(Json::array()));
        // Both types answer with 20 rows, so the row count can't tell them apart. Numbering these
        // from 30 lets the first row's name, "Guest 30", prove that the rows were replaced.
        w->bo.setReply("customer_list", Reply::json(page(30, 20)));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 20);
        // The first type is paged to its end on purpose, so that the switch below has an end mark
        // and a page number to reset.
        reachEnd(s);
        QTRY_VERIFY(s->state().atEnd());
        QVERIFY(s->searchField()->isVisible());

        chooseFilter(s, "wallet_customer");
        QTRY_COMPARE(pages(), size_t(3));
        // The menu's translation key is "wallet_customer", while the type sent is
        // "wallet_customers" with an s. The two must not be mixed up.
        QCOMPARE(field(2, "type"), u"wallet_customers"_qs);
        QCOMPARE(field(2, "page_no"), u"1"_qs);
        QTRY_COMPARE(s->state().model().data(s->state().model().index(0)).toString(), u"Guest 30"_qs);
        // One page only, no search and no refresh under the other types.
        QVERIFY(!s->searchField()->isVisible());
        QVERIFY(!s->refreshButton()->isVisible());
        reachEnd(s);
        QCOMPARE(pages(), size_t(3));

        // Choosing the type already shown sends nothing, so the count stays at 3; a different type
        // then makes it 4.
        chooseFilter(s, "wallet_customer");
        QCOMPARE(pages(), size_t(3));
        chooseFilter(s, "due_partial_payment");
        QTRY_COMPARE(pages(), size_t(4));
        QCOMPARE(field(3, "type"), u"due_partial_payment"_qs);
    }

    // An empty rate means that the row leaves the points setting unsaved. Expected texts are built
    // with tr_(), so they follow the language in use.
    void dueAndPoints_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("dueText");
        QTest::addColumn<QString>("pointsText");
        const QString dueLabel = tr_("amount_due") + u":Rs 250.00"_qs;
        const QString points = tr_("txt_current_point") + u":12"_qs;
        QTest::newRow("no due") << "due_partial_payment"
                                << "0.00"
                                << ""
                                << ""
                                << "";
        QTest::newRow("due 250") << "due_partial_payment"
                                 << "250"
                                 << "" << dueLabel << "";
        // A due that can't be read as a number gives no text, just like a due of zero.
        QTest::newRow("due not a number") << "due_partial_payment"
                                          << "abc"
                                          << ""
                                          << ""
                                          << "";
        // The same 250 that shows under the due filter stays hidden under "all": the text depends
        // on the list type as well as on the amount.
        QTest::newRow("due under all") << "all"
                                       << "250"
                                       << ""
                                       << ""
                                       << "";
        // This row and the next differ only in the rate: 0 hides the points and 1 shows them.
        QTest::newRow("points rate 0") << "all"
                                       << "0"
                                       << "0"
                                       << ""
                                       << "";
        QTest::newRow("points rate 1") << "all"
                                       << "0"
                                       << "1"
                                       << "" << points;
    }
    void dueAndPoints()
    {
        QFETCH(QString, type);
        QFETCH(QString, due);
        QFETCH(QString, rate);
        QFETCH(QString, dueText);
        QFETCH(QString, pointsText);
        if (!rate.isEmpty())
            KeyConst::saveString(SettingKey::AmountPoint, rate);
        // One reply serves every request, so the first load under "all" and the load after the
        // filter change both bring the same customer.
        w->bo.setReply("customer_list",
            Reply::json(Json::array({customer(7, "Meera", "9820000007", Json::array(), JsonText::toStd(due))})));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        if (type != u"all"_qs)
            chooseFilter(s, "due_partial_payment");
        QTRY_COMPARE(s->state().model().rowCount(), 1);
        // One row is present under either type, so the row count alone could be met by the first
        // load. Waiting for the type shows that the filter has taken effect.
        QTRY_COMPARE(s->state().listType(), type);
        const CustomerPojo *c = s->state().model().customer(0);
        QVERIFY(c);
        QCOMPARE(s->state().dueText(*c, w->scope.placeOrderProvider().currency()), dueText);
        QCOMPARE(s->state().pointsText(*c), pointsText);
        // A third line only when there is a due or points to show.
        const int lines = dueText.isEmpty() && pointsText.isEmpty() ? 2 : 3;
        // The height is worked out from the delegate's own text size and padding. With a line
        // spacing of 20 and a padding of 10, say, two lines give 2 * 20 + 2 * 10 + 1 = 61 and
        // three give 81.
        const int line = QFontMetrics(ColorHelper::font(CustomerRowDelegate::textSize)).lineSpacing();
        QCOMPARE(s->list()->visualRect(s->state().model().index(0)).height(),
            lines * line + 2 * CustomerRowDelegate::padding + 1);
    }

    // The row count tells the two sources apart: 3 rows come from the list and 1 from the search.
    void searchReplacesTheRows()
    {
        w->bo.setReply("customer_list", Reply::json(page(1, 3)));
        w->bo.setReply("search_customer", Reply::json(Json::array({customer(9, "Asha", "9820000009")})));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        // Searching with an empty field sends no request and leaves the rows as they are.
        QTest::mouseClick(s->searchField()->searchButton(), Qt::LeftButton);
        settle();
        QCOMPARE(w->bo.requests("search_customer").size(), size_t(0));
        QCOMPARE(s->state().model().rowCount(), 3);

        QTest::keyClicks(s->searchField()->lineEdit(), u"Asha"_qs);
        QTest::mouseClick(s->searchField()->searchButton(), Qt::LeftButton);
        QTRY_COMPARE(s->state().model().rowCount(), 1);
        QCOMPARE(w->bo.requests("search_customer").at(0).qfield("search"), u"Asha"_qs);
        // The search has its own endpoint, so the number of list requests must not move.
        QCOMPARE(pages(), size_t(1));
        // While search results show, the end of the list loads nothing; refresh is the list again.
        reachEnd(s);
        s->list()->verticalScrollBar()->setValue(s->list()->verticalScrollBar()->maximum());
        QCOMPARE(pages(), size_t(1));
        // Refresh leaves the search: it asks for page 1 of the list and empties the search field.
        QTest::mouseClick(s->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(pages(), size_t(2));
        QCOMPARE(field(1, "page_no"), u"1"_qs);
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        QVERIFY(s->searchField()->lineEdit()->text().isEmpty());
    }

    // The reply for "all" is held back while the user switches to the wallet type, then let go
    // once the wallet rows are showing. It must not replace them.
    void aReplyOfAnEarlierChoiceIsDropped()
    {
        std::promise<void> release;
        // A shared_future can be copied into the handler and waited on by more than one request,
        // which a plain future doesn't allow. If the test returns early, destroying the promise
        // also makes the future ready, so a waiting handler isn't stuck.
        std::shared_future<void> gate = release.get_future().share();
        w->bo.setHandler("customer_list", [gate](const FakeBackOffice::Request &req) {
            if (req.field("type") == "all") {
                gate.wait();
                return Reply::json(Json::array({customer(5, "Stale Sam", "9820000005")}));
            }
            return Reply::json(Json::array({customer(6, "Wallet Wes", "9820000006")}));
        });
        // Capturing starts before the list opens, so that the held reply's log line can't be
        // missed.
        LogCapture log;
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(pages(), size_t(1));
        chooseFilter(s, "wallet_customer");
        QTRY_COMPARE(s->state().model().rowCount(), 1);
        QCOMPARE(s->state().model().data(s->state().model().index(0)).toString(), u"Wallet Wes"_qs);
        release.set_value();
        // The log line shows that the late reply has really come through. Without this wait the
        // checks below could pass merely because it was still on its way.
        QTRY_VERIFY(log.contains(u"Stale Sam"_qs));
        settle();
        QCOMPARE(s->state().model().rowCount(), 1);
        QCOMPARE(s->state().model().data(s->state().model().index(0)).toString(), u"Wallet Wes"_qs);
        QCOMPARE(s->state().listType(), u"wallet_customers"_qs);
    }

    // The row's cards decide where a tap leads: Bina has none and opens the order history, while
    // Aarav has one and opens the customer detail.
    void rowsOpenDetailOrHistory()
    {
        w->bo.setReply("customer_list",
            Reply::json(
                Json::array({customer(101, "Aarav", "9820000001", Json::array({card(500, "TVK-1000", "50.00")})),
                    customer(102, "Bina", "9820000002")})));
        w->bo.setReply("search_customer_by_number_membership", Reply::json(Json::array()));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        tapRow(s, 1);
        QTRY_COMPARE(w->nav.currentRouteName(), u"CustomerOrderList"_qs);
        auto *history = qobject_cast<CustomerOrderListScreen *>(w->nav.currentPage());
        QVERIFY(history);
        QTRY_COMPARE(w->bo.requests("customer_order_history").size(), size_t(1));
        QCOMPARE(w->bo.requests("customer_order_history").at(0).field("cust_id"), "102");
        QVERIFY(history->findChild<QLabel *>("velkoAppBarTitle")->text().endsWith(u" Bina"_qs));
        // Going back shows the same list screen with its rows, so s can still be used for the next
        // tap.
        w->nav.pop();
        settle();
        tapRow(s, 0);
        QTRY_COMPARE(w->nav.currentRouteName(), u"CustomerDetail"_qs);
        auto *detail = qobject_cast<CustomerDetailScreen *>(w->nav.currentPage());
        QVERIFY(detail);
        QCOMPARE(detail->state().given().id, std::optional<QString>(u"101"_qs));
    }

    // The value handed to pop() decides: leaving with none keeps the list as it is, and leaving
    // with a phone number loads page 1 again.
    void addedMemberReloadsTheFirstPage()
    {
        w->bo.setReply("customer_list", Reply::json(page(1, 3)));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 3);
        QTest::mouseClick(s->addButton(), Qt::LeftButton);
        QTRY_COMPARE(w->nav.currentRouteName(), u"AddCardMembership"_qs);
        auto *card = qobject_cast<AddCardMembership *>(w->nav.currentPage());
        QVERIFY(card);
        QVERIFY(card->state().inputs().isReturn);
        // Left without an addition: nothing to reload.
        w->nav.pop();
        settle();
        QCOMPARE(pages(), size_t(1));
        QTest::mouseClick(s->addButton(), Qt::LeftButton);
        QTRY_COMPARE(w->nav.currentRouteName(), u"AddCardMembership"_qs);
        w->nav.pop(u"9820000044"_qs);
        QTRY_COMPARE(pages(), size_t(2));
        QCOMPARE(field(1, "page_no"), u"1"_qs);
    }

    // The connection is cut before the screen opens, so the first load fails without a request
    // reaching the back-office.
    void failuresFillTheBodyAndTryAgainReloads()
    {
        w->env.reachability->connected = false;
        w->bo.setReply("customer_list", Reply::json(page(1, 2)));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        QCOMPARE(pages(), size_t(0));
        // The connection has to be back before the retry button is pressed, or the reload would
        // fail in the same way.
        w->env.reachability->connected = true;
        auto *retry = s->findChild<NoInternetDialog *>()->retryButton();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(s->bodyIndex(), 3);
        QTRY_COMPARE(s->state().model().rowCount(), 2);

        // An error reply takes over the body even though two rows had already loaded.
        w->bo.setReply("customer_list", Reply::json({{"success", 0}}, 500));
        QTest::mouseClick(s->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(s->bodyIndex(), 2);
    }

    void syncButtonOnlyWithCanteen_data()
    {
        QTest::addColumn<bool>("canteen");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void syncButtonOnlyWithCanteen()
    {
        QFETCH(bool, canteen);
        // Saved before the list opens, so the screen finds the setting when it is built.
        KeyConst::saveVal(SettingKey::Canteen, canteen);
        w->bo.setReply("customer_list", Reply::json(page(1, 2)));
        CustomerListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        QCOMPARE(s->syncButton()->isVisible(), canteen);
    }

    // At the end of a long list the last row stands clear of the floating add button.
    void lastRowClearOfTheAddButton()
    {
        w->bo.enqueue("customer_list", Reply::json(page(1, 20)));
        w->bo.setReply("customer_list", Reply::json(Json::array()));
        CustomerListScreen *s = openList({1366, 768});
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 20);
        reachEnd(s);
        QTRY_VERIFY(s->state().atEnd());
        // Scrolls once more after paging has ended, in case the bar's maximum changed with the
        // last reply.
        reachEnd(s);
        QListView *list = s->list();
        const QRect last = list->visualRect(s->state().model().index(19));
        // Brings the row from viewport into screen coordinates. The button's geometry() is
        // relative to its parent, so the comparison relies on the button sitting directly on the
        // screen.
        const QRect onScreen(list->viewport()->mapTo(s, last.topLeft()), last.size());
        // A row scrolled out of sight wouldn't touch the button either, so it must first be shown
        // to lie fully on the screen.
        QVERIFY(s->rect().contains(onScreen));
        QVERIFY(!onScreen.intersects(s->addButton()->geometry()));
    }

    // Under the pointer an app-bar button keeps its white label on a dark ground.
    void barButtonsStayReadableUnderThePointer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("refresh") << "refresh";
        QTest::newRow("filter") << "filter";
    }
    void barButtonsStayReadableUnderThePointer()
    {
        QFETCH(QString, button);
        w->bo.setReply("customer_list", Reply::json(page(1, 2)));
        CustomerListScreen *s = openList({1366, 768});
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        QToolButton *b = button == u"refresh"_qs ? s->refreshButton() : s->filterButton();
        // Setting the attribute makes the button paint its hover look without moving a real
        // pointer.
        b->setAttribute(Qt::WA_UnderMouse, true);
        // The picture is taken from the screen and not from the button, so that whatever lies
        // behind a see-through button is included.
        const QImage shot = s->grab(QRect(b->mapTo(s, QPoint()), b->size())).toImage();
        int light = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                light += qGray(shot.pixel(x, y)) > 200;
        // Some light pixels must be there for the label, but fewer than half, or the ground itself
        // is light. For a 40 by 40 button that is 1 to 799 of 1600 pixels.
        const int all = shot.width() * shot.height();
        QVERIFY2(light > 0 && light < all / 2, qPrintable(QStringLiteral("%1 of %2 light").arg(light).arg(all)));
    }
};

TAVIKORN_TEST_MAIN(TestCustomerListScreen)
#include "tst_customerlistscreen.moc"
