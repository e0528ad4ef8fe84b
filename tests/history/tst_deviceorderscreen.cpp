// The device orders screen and its two lists by real taps: the tabs, the refresh button, the
// next page at the list's end, the search, the detail in portrait and beside the list, the
// refund with its confirmation and PIN, the upload, the wipe behind the outlet sign-in, and the
// cloud button.
#include "FakeClock.h"
#include "LocalOrderFixtures.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/DeviceOrderScreen.h"
#include "history/LocalListView.h"
#include "history/LocalOrderDetail.h"
#include "orders/DBOfflineOrder.h"
#include "orders/LoyaltyPosts.h"
#include "signin/LocalOrderDialogs.h"
#include "signin/OutletLogin.h"
#include "signin/PinLoginDialog.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/ListDetailFrame.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QToolButton>

using namespace LocalOrderFixtures;
using Reply = FakeBackOffice::Reply;

namespace {

// The picture goes to a fixed folder under a 102- prefix, so a name used twice overwrites the
// earlier picture. Neither the folder nor the save is checked: a picture that can't be written
// leaves the test's result alone.
void shoot(QWidget *w, const QString &name)
{
    QDir().mkpath(QStringLiteral("/work/shots"));
    w->grab().save(QStringLiteral("/work/shots/102-%1.png").arg(name));
}

// visualRect answers in the viewport's coordinates, which is why the tap goes to the viewport and
// not to the list view itself. The row has to be laid out and scrolled into view, or its centre
// lies outside what can be tapped.
void tapRow(QListView *rows, int row)
{
    tapThroughWindow(rows->viewport(), rows->visualRect(rows->model()->index(row, 0)).center());
}

// Taps the yes or no of the dialog on top, whichever kind it is.
void answerTop(bool yes)
{
    // A failing QVERIFY returns from this helper only and the calling test runs on, so the callers
    // wait for their dialog before they call it.
    VelkoDialog *d = topDialog();
    QVERIFY(d);
    // A ConfirmationAlert hands out its two buttons. Any other dialog part is searched for a
    // button with the translated yes or no, so the lookup follows the language in use.
    if (auto *c = qobject_cast<ConfirmationAlert *>(d->part())) {
        // The casts bring both arms of the conditional to one pointer type.
        tapThroughWindow(yes ? static_cast<QWidget *>(c->yesButton()) : static_cast<QWidget *>(c->noButton()));
        return;
    }
    QPushButton *b = buttonWithText(d->part(), yes ? tr_("txt_yes") : tr_("txt_no"));
    QVERIFY(b);
    tapThroughWindow(b);
}

} // namespace

// The tests share nothing but the member w, which init() builds anew and cleanup() takes down. A
// test fills the settings and the tables first and opens the screen after that, since the screen
// shows what it finds stored.
class TestDeviceOrderScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Brings up the window, puts the device orders on top of the summary and returns the screen,
    // or null if the window did not show or another page is current. The size picks the layout:
    // the default 600 x 1024 is portrait, 1280 x 800 puts the detail beside the list.
    DeviceOrderScreen *openDevice(QSize size = {600, 1024})
    {
        if (!w->show(size))
            return nullptr;
        // The summary lies underneath so that leaving the device orders has a page to land on;
        // cloudReplacesTheScreen relies on it.
        w->nav.pushNamed(u"DeviceSummary"_qs);
        w->nav.pushNamed(u"DeviceOrders"_qs);
        settle();
        auto *s = qobject_cast<DeviceOrderScreen *>(w->nav.currentPage());
        // The screen's first count waits for a delay on the fake clock. Moving that clock on here
        // spares each test a real wait before it looks at what depends on the count.
        if (s)
            w->env.clock->advance(DeviceOrderScreen::firstCountDelayMs);
        return s;
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        LocalOrderDialogs::install();
        // The outlet id has to agree with the id 15 in the sign-in reply of
        // wipeBehindTheOutletSignIn.
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        KeyConst::saveString(SettingKey::RestaurantName, QStringLiteral("Cafe Demo"));
        KeyConst::saveString(SettingKey::RestaurantUserName, QStringLiteral("cafe1"));
    }
    // Qt Test runs this after a failed test too, so a dialog left open by an early return is
    // closed here. The dialogs go first and settle() lets their closing finish while the window
    // still exists; only then is the window destroyed.
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        w.reset();
    }

    void counterOnlyOutletHasNoTabs()
    {
        // With type "1" the screen has the counter list alone. The order stored next belongs to a
        // table, so it must neither appear in that list nor bring out the bin.
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("1"));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_YES));
        DeviceOrderScreen *s = openDevice();
        QVERIFY(s);
        QVERIFY(!s->chips()->isVisible());
        QVERIFY(!s->deleteButton()->isVisible()); // no counter orders: no bin
        QVERIFY(qobject_cast<LocalOrderScreen *>(s->list()));
        QCOMPARE(s->list()->note()->text(), tr_("txt_no_data").toUpper());
        shoot(&w->window, u"empty"_qs);
    }

    void tabsSwitchTheList()
    {
        // Type "3" brings out the tabs. Two table orders against one counter order make the row
        // count tell which list is shown.
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        QVERIFY(insertTable(7, u"Terrace 7"_qs));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_NO, u"7"_qs));
        QVERIFY(insertTableOrder(2, DBOfflineOrder::STATUS_CANCELLED, DBOrder::SEND_YES, u"0"_qs, u"S2-1"_qs));
        QVERIFY(insertOutbox(1, textOf(counterOrder("A1"))));
        DeviceOrderScreen *s = openDevice();
        QVERIFY(s->chips()->isVisible());
        // The chips are found by object name, not by their caption, so the lookup doesn't depend
        // on the language.
        auto *dinein = s->chips()->findChild<QWidget *>(u"title_activity_offline_order"_qs);
        QVERIFY(dinein);
        tapThroughWindow(dinein);
        QTRY_VERIFY(qobject_cast<OfflineOrderListScreen *>(s->list()));
        // Fetched only after the switch, because each tab has a list of its own class and a
        // pointer taken earlier would not be this one.
        LocalListView *list = s->list();
        QCOMPARE(list->state().model().rowCount(), 2);
        // Of the two table orders one is SEND_NO and the other SEND_YES, so 1 is pending though 2
        // rows are listed.
        QCOMPARE(list->header()->text(), tr_("pending_count") + QStringLiteral(":1"));
        shoot(&w->window, u"table-tab"_qs);
        tapThroughWindow(s->chips()->findChild<QWidget *>(u"item_local_orders"_qs));
        QTRY_VERIFY(qobject_cast<LocalOrderScreen *>(s->list()));
    }

    void refreshListEndAndSearch()
    {
        KeyConst::saveVal(SettingKey::AllowDisplayToken, true);
        {
            // One transaction spares 501 separate commits. It must be committed before the screen
            // opens; a failed insert returns from the test before commit() is reached.
            DbTransaction tx;
            // 501 orders are one full page of 500 and a single order for the second page.
            for (int i = 1; i <= 501; ++i)
                QVERIFY(
                    insertOutbox(i, textOf(counterOrder(QStringLiteral("A%1").arg(i), QString::number(i % 50), 0))));
            QVERIFY(tx.commit());
        }
        DeviceOrderScreen *s = openDevice();
        LocalListView *list = s->list();
        QCOMPARE(list->state().model().rowCount(), 500);
        // The list's end asks for the next page, then for one that ends the data.
        QScrollBar *bar = list->list()->verticalScrollBar();
        // Until the rows are laid out the bar's maximum is 0, and setting the bar to it would move
        // nothing and ask for nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(list->state().model().rowCount(), 501);
        // A scroll bar signals only a change of value, so it goes back to 0 first to make the next
        // jump to the end a real move. That request finds no rows after the 501st and sets the end
        // of data.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(list->state().endOfData());
        // The refresh begins again with the first page: 501 rows fall back to 500 and the
        // end-of-data mark is cleared. Both are checked without a wait, so the read has to be done
        // when the tap returns.
        tapThroughWindow(list->refreshButton());
        QCOMPARE(list->state().model().rowCount(), 500);
        QVERIFY(!list->state().endOfData());
        QLineEdit *edit = list->searchField()->findChild<QLineEdit *>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, u"12"_qs);
        // Without this check an empty result would let the loop below pass without looking at a
        // single row.
        QTRY_VERIFY(list->state().model().rowCount() > 0);
        for (int i = 0; i < list->state().model().rowCount(); ++i) {
            // The search covers the order number and the token, so a row is right if either holds
            // the text: A112 qualifies by its number alone.
            const LocalListRow *r = list->state().model().row(i);
            QVERIFY(r->number.contains(u"12"_qs) || r->token.contains(u"12"_qs));
        }
        shoot(&w->window, u"search"_qs);
    }

    void portraitDetailRefundsWithConfirmationAndPin()
    {
        // With the PIN switched on, the refund takes two steps: the confirmation, then the PIN.
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, QStringLiteral("enable"));
        KeyConst::saveString(SettingKey::PinCancelOrder, QStringLiteral("4321"));
        QVERIFY(insertOutbox(1, textOf(counterOrder("R1"))));
        DeviceOrderScreen *s = openDevice();
        tapRow(s->list()->list(), 0);
        settle();
        // In portrait the tapped order opens as a route of its own, so the detail is the
        // navigator's current page and not a part of the list's frame.
        auto *detail = qobject_cast<LocalOrderDetail *>(w->nav.currentPage());
        QVERIFY(detail);
        shoot(&w->window, u"detail-portrait"_qs);
        QWidget *refund = detail->button(u"refund"_qs);
        QVERIFY(refund && refund->isVisible());
        tapThroughWindow(refund);
        QTRY_VERIFY(topDialogPart<ConfirmationAlert>());
        answerTop(true);
        QTRY_VERIFY(topDialogPart<PinLoginDialog>());
        // The yes alone must change nothing: while the PIN is being asked, the stored order does
        // not yet have status 4.
        QCOMPARE(column("tblorder", "orderdata", 1).contains(u"\"order_status\":\"4\""_qs), false);
        for (const QChar c : u"4321"_qs)
            tapThroughWindow(topDialogPart<PinLoginDialog>()->digitKey(c.digitValue()));
        // The dialog closes after the fourth digit; no further key is tapped to confirm.
        QTRY_VERIFY(!topDialog());
        // button() gives null once the refund is no longer offered, so a refunded order can't be
        // refunded again from this page.
        QTRY_VERIFY(!detail->button(u"refund"_qs));
        QCOMPARE(JsonText::parse(column("tblorder", "orderdata", 1))->at("order_status"), "4");
        // The refunded order stands as unsent, so that its new status still has to go up.
        QCOMPARE(column("tblorder", "issend", 1), DBOrder::SEND_NO);
        w->nav.pop();
        settle();
        // The page is asked for again after the pop, and its row must show the cancelled state
        // without a tap on refresh.
        s = qobject_cast<DeviceOrderScreen *>(w->nav.currentPage());
        QTRY_VERIFY(s->list()->state().model().row(0)->cancelled);
    }

    void landscapePaneUploads()
    {
        w->bo.setReply("take_away_order_add", Reply::json({{"status", 200}}));
        QVERIFY(insertOutbox(1, textOf(counterOrder("U1"))));
        QVERIFY(insertOutbox(2, textOf(counterOrder("U2"))));
        DeviceOrderScreen *s = openDevice({1280, 800});
        LocalListView *list = s->list();
        // The list puts the higher id first, so with two orders row 1 is order 1, the one whose
        // issend is checked below.
        tapRow(list->list(), 1);
        // Beside the list, a tapped row opens its detail only after a delay on the fake clock,
        // which is passed here.
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        QTRY_VERIFY(list->frame()->detail());
        auto *detail = qobject_cast<LocalOrderDetail *>(list->frame()->detail());
        // In the pane the detail hides its title bar, since the screen around it has one.
        QVERIFY(detail && !detail->titleBar()->isVisible());
        shoot(&w->window, u"detail-landscape"_qs);
        tapThroughWindow(detail->button(u"btn_upload"_qs));
        QTRY_VERIFY(topDialog());
        answerTop(true);
        QTRY_COMPARE(column("tblorder", "issend", 1), DBOrder::SEND_YES);
        QTRY_VERIFY(w->hook.messages.contains(tr_("upload_success_msg")));
        // The pane's upload refreshed the list: the sent order stands on the card colour.
        QTRY_VERIFY(list->state().model().row(1)->sent);
        // A refresh reads the rows, not the count: the count follows when a detail route closes.
        QCOMPARE(list->header()->text(), tr_("pending_count") + QStringLiteral(":2"));
    }

    // A loyalty post that waits for its service is said under the figures; UPLOAD sends it after
    // the order and the line goes.
    void aWaitingLoyaltyPostShowsAndGoesWithTheUpload()
    {
        w->bo.setReply("take_away_order_add", Reply::json({{"status", 200}}));
        w->bo.setReply("volm_init_transaction", Reply::json({{"success", 1}}));
        // Row 1 and number L1 are what the loyalty post below refers to; they tie the post to this
        // order.
        QVERIFY(insertOutbox(1, textOf(counterOrder("L1"))));
        QVERIFY(LoyaltyPosts::keepVolm(
            u"5550001"_qs, u"100.00"_qs, u"100.00"_qs, u"0"_qs, u"L1"_qs, LoyaltyPosts::OrderRef::outbox(u"1"_qs)));
        DeviceOrderScreen *s = openDevice();
        tapRow(s->list()->list(), 0);
        settle();
        auto *detail = qobject_cast<LocalOrderDetail *>(w->nav.currentPage());
        QVERIFY(detail);
        auto *waiting = detail->findChild<QLabel *>(u"loyaltyWaiting"_qs);
        QVERIFY(waiting && waiting->isVisible());
        QCOMPARE(waiting->text(), tr_("loyalty_post_waiting").arg(u"VOLM"_qs));
        tapThroughWindow(detail->button(u"btn_upload"_qs));
        QTRY_VERIFY(topDialog());
        answerTop(true);
        // The post goes out after the order, so once it has been counted the order's own request
        // can be compared below without a wait.
        QTRY_COMPARE(w->bo.count("volm_init_transaction"), 1);
        QTRY_VERIFY(!detail->findChild<QLabel *>(u"loyaltyWaiting"_qs));
        QCOMPARE(w->bo.count("take_away_order_add"), 1);
        QCOMPARE(w->bo.last("volm_init_transaction")->qfield("order_no"), u"L1"_qs);
    }

    void wipeBehindTheOutletSignIn()
    {
        // The two sign-in replies are queued and used in this order: the first submit is refused,
        // the second accepted.
        w->bo.enqueue("restaurant_login", Reply::json({{"success", 0}, {"message", "Invalid username or password"}}));
        // The password check passes only for the outlet the terminal is signed in to.
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("CAFE-15"));
        // Id and unique id repeat the stored 15 and CAFE-15, as the check of the outlet demands.
        w->bo.enqueue("restaurant_login",
            Reply::json({{"success", 1}, {"restaurant", {{"id", 15}, {"rest_unique_id", "CAFE-15"}}}}));
        // The order is already sent. An unsent one would stop the bin with a message, as
        // unsentOrdersKeepTheBinFromAsking shows.
        QVERIFY(insertOutbox(1, textOf(counterOrder("D1")), DBOrder::SEND_YES));
        DeviceOrderScreen *s = openDevice();
        QVERIFY(s->deleteButton()->isVisible());
        tapThroughWindow(s->deleteButton());
        QTRY_VERIFY(topDialogPart<OutletLogin>());
        auto *login = topDialogPart<OutletLogin>();
        login->passwordField()->lineEdit()->setText(u"wrong"_qs);
        login->submit();
        QTRY_COMPARE(w->bo.count("restaurant_login"), 1);
        // The refusal read (the dialog takes no second try while its first is out).
        QTRY_VERIFY(w->hook.messages.contains(u"Invalid username or password"_qs));
        QVERIFY(topDialogPart<OutletLogin>()); // refused: the dialog stays
        QCOMPARE(DBOrder::getCount(), 1);
        login->passwordField()->lineEdit()->setText(u"demo"_qs);
        login->submit();
        // The accepted password does not wipe yet: another dialog takes the place of the sign-in,
        // and only its yes deletes the orders.
        QTRY_VERIFY(topDialog() && !topDialogPart<OutletLogin>());
        shoot(topDialog(), u"wipe-confirm"_qs);
        answerTop(true);
        QTRY_COMPARE(DBOrder::getCount(), 0);
        // The bin goes together with the last counter order.
        QTRY_VERIFY(!s->deleteButton()->isVisible());
        QCOMPARE(s->list()->state().body(), LocalListState::Body::NoData);
    }

    void unsentOrdersKeepTheBinFromAsking()
    {
        for (int i = 1; i <= 3; ++i)
            QVERIFY(insertOutbox(i, textOf(counterOrder(QStringLiteral("P%1").arg(i)))));
        DeviceOrderScreen *s = openDevice();
        tapThroughWindow(s->deleteButton());
        // An absence can't be waited for, so settle() gives a dialog the chance to appear before
        // the check that there is none.
        settle();
        QVERIFY(!topDialog());
        // The whole list of messages is compared, so a second message would fail the test as well
        // as a wrong count.
        QCOMPARE(w->hook.messages, QStringList {u"3 "_qs + tr_("order_not_upload")});
    }

    void cloudReplacesTheScreen()
    {
        DeviceOrderScreen *s = openDevice();
        tapThroughWindow(s->cloudButton());
        settle();
        // The pop tells replacing from pushing: had the order list been laid over the device
        // orders, going back would show DeviceOrders and not the summary.
        QCOMPARE(w->nav.currentRouteName(), u"OrderList"_qs);
        w->nav.pop();
        settle();
        QCOMPARE(w->nav.currentRouteName(), u"DeviceSummary"_qs);
    }

    void tableDetailRoute()
    {
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        QVERIFY(insertTable(7, u"Terrace 7"_qs));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_CANCELLED, DBOrder::SEND_NO, u"7"_qs));
        QVERIFY(w->show({600, 1024}));
        // The route takes the order itself, read back from the database, and not its id; the list
        // is not involved.
        w->nav.pushNamed(u"OfflineOrderDetail"_qs, QVariant::fromValue(DBOfflineOrder::getOrderData(u"1"_qs)));
        settle();
        auto *d = qobject_cast<OfflineOrderDetailScreen *>(w->nav.currentPage());
        QVERIFY(d);
        // The order holds only the table's id 7; the name shown comes from the table stored above.
        QCOMPARE(d->findChild<QLabel *>(u"tableName"_qs)->text(), u"Terrace 7"_qs);
        QVERIFY(d->button(u"btn_upload"_qs));
        QVERIFY(!d->button(u"btn_print"_qs) && !d->button(u"btn_kitchen_print"_qs));
        shoot(&w->window, u"table-detail"_qs);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the .moc include has to follow it, or its
// meta-object would be missing at link time.
TAVIKORN_TEST_MAIN(TestDeviceOrderScreen)
#include "tst_deviceorderscreen.moc"
