/*
 * Drives the screens for online availability and online prices against a fake back office:
 * switches, search, retry and the price dialog. An OnlineWindow saves the settings of a signed-in
 * outlet and serves the lists before a screen is opened. The tests then wait until the variations
 * have been answered, as that list comes last, and tap rows through helpers that work out where
 * the delegate has drawn them. Results are read from the models, the panels' current page and the
 * recorded requests. Several tests clear those requests first, so that only what the tap caused is
 * counted.
 */
#include "FakeClock.h"
#include "OnlineMenuFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "home/HomeScreen.h"
#include "online/OnlineItemScreen.h"
#include "online/OnlineListPanel.h"
#include "online/OnlineMenuScreen.h"
#include "online/OnlineRowDelegate.h"
#include "signin/HomeDrawer.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoSwitch.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

using Reply = FakeBackOffice::Reply;
namespace Fx = OnlineMenuFixtures;

namespace {

// The signed-in outlet of the online screens, its lists served.
struct OnlineWindow : RouteWindow {
    OnlineWindow()
    {
        // Only the first entry names std::pair. The list's type is deduced from it, and the
        // entries in plain braces are converted to it.
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4"}, {"waiterid", "11"},
                 {"menu_ui", "vertical"}, {"restaurant_name", "Cafe"}, {"username", "Asha Verma"}})
            KeyConst::saveString(key, value);
        KeyConst::saveString(SettingKey::Currency, u"₹"_qs);
        bo.setReply("check_waiter_login", FakeBackOffice::Reply::json({{"user_exist", "yes"}}));
        Fx::serveLists(bo);
    }
    // Gives nullptr when another page than a T is on top. It does not wait for the lists, so
    // callers wait on the screen's state afterwards.
    template <typename T> T *open(const QString &route)
    {
        nav.pushNamed(route);
        settle();
        return qobject_cast<T *>(nav.currentPage());
    }
    // The online menu once both of its lists are in (the variations come last); nullptr when it
    // did not open or did not load.
    OnlineMenuScreen *openMenu()
    {
        auto *screen = open<OnlineMenuScreen>(u"OnlineMenu"_qs);
        const bool loaded = screen && QTest::qWaitFor([screen] {
            return screen->state().reply(OnlineMenuScreenState::Tab::Variation).filled();
        });
        return loaded ? screen : nullptr;
    }
};

// The view's row of `source` (a row of the panel's own model), laid out and in view.
QRect rowRect(OnlineListPanel *panel, const QModelIndex &proxyIndex)
{
    // visualRect() answers in coordinates of the viewport, which shift with scrolling, so the
    // scroll has to come first.
    panel->view()->scrollTo(proxyIndex);
    return panel->view()->visualRect(proxyIndex);
}

// The switch or price at the end of a row is drawn by the delegate and is not a widget. The point
// therefore comes from the delegate's own trailingRect(), with the layout direction because the
// end of a row changes sides in right-to-left layouts, and the click goes to the viewport.
void tapTrailing(OnlineListPanel *panel, const QModelIndex &proxyIndex)
{
    const QRect row = rowRect(panel, proxyIndex);
    // An invalid rectangle means the row is not shown and there is nothing to hit. QVERIFY leaves
    // only this helper, so the calling test goes on to its next check.
    QVERIFY(row.isValid());
    const QRect at = OnlineRowDelegate::trailingRect(row, panel->delegate()->trailing(), panel->layoutDirection());
    tapThroughWindow(panel->view()->viewport(), at.center());
}

// Opens a category by a tap on its head.
void tapHead(OnlineListPanel *panel, int row)
{
    // Meant for a group that is still closed, since the check at the end wants it open after the
    // tap.
    const QModelIndex head = panel->view()->model()->index(row, 0);
    tapThroughWindow(panel->view()->viewport(), rowRect(panel, head).center());
    QVERIFY(panel->tree()->isExpanded(head));
}

} // namespace

// The availability and price screens driven through their widgets against the fake back-office.
class TestOnlineScreens : public QObject
{
    Q_OBJECT

private slots:
    void drawerOpensTheItemTab()
    {
        OnlineWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        auto *home = w.open<HomeScreen>(u"HomeScreen"_qs);
        QVERIFY(home);
        w.env.clock->advance(600);
        settle();
        home->openDrawer();
        QVERIFY(home->drawer());
        home->drawer()->activate(HomeDrawerModel::Entry::OnlineTransaction);
        QTRY_COMPARE(w.nav.currentRouteName(), u"OnlineItems"_qs);
        auto *screen = qobject_cast<OnlineItemScreen *>(w.nav.currentPage());
        QVERIFY(screen);
        QCOMPARE(screen->tabs()->currentWidget(), screen->itemPanel());
        // The page is there before its rows are, so the panel's body is waited for before they are
        // counted.
        QTRY_COMPARE(screen->itemPanel()->currentIndex(), int(OnlineListReply::Body::List));
        // Rows at the top level are categories; the items below them are not counted.
        QCOMPARE(screen->itemPanel()->view()->model()->rowCount(), 2);
    }

    // The switch follows the answer and not the tap: the row reads On only after the back office
    // has replied with success 1.
    void aTappedItemSwitchTurnsOnceTaken()
    {
        OnlineWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        w.bo.setReply("update_online_items_status", Reply::json({{"success", 1}}));
        auto *screen = w.open<OnlineItemScreen>(u"OnlineItems"_qs);
        QVERIFY(screen);
        QTRY_VERIFY(screen->state().reply(OnlineItemScreenState::Tab::Variation).filled());
        OnlineListPanel *panel = screen->itemPanel();
        // Groups start collapsed.
        QVERIFY(!panel->tree()->isExpanded(panel->view()->model()->index(0, 0)));
        tapHead(panel, 0);
        // The second item of the first category. Item rows are children of their category, so the
        // head's index is passed as the parent.
        const QModelIndex wrap = panel->view()->model()->index(1, 0, panel->view()->model()->index(0, 0));
        QCOMPARE(wrap.data().toString(), u"Paneer Wrap"_qs);
        QVERIFY(!wrap.data(OnlineRows::On).toBool());
        tapTrailing(panel, wrap);
        QTRY_VERIFY(wrap.data(OnlineRows::On).toBool());
        const auto sent = w.bo.requests("update_online_items_status");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].qfield("item_id"), u"12"_qs);
        // The item was off, so the tap asks for "enable".
        QCOMPARE(sent[0].qfield("status"), u"enable"_qs);
        if (!qEnvironmentVariableIsEmpty("TAVIKORN_SCREENSHOTS"))
            saveScreenshot(&w.window, u"89-online-items"_qs);
    }

    void aRefusedPlatformSwitchStaysAsItWas()
    {
        OnlineWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        w.bo.setReply("update_rest_status", Reply::json({{"success", 0}}));
        auto *screen = w.open<OnlineItemScreen>(u"OnlineItems"_qs);
        QVERIFY(screen);
        QTRY_VERIFY(screen->state().reply(OnlineItemScreenState::Tab::Variation).filled());
        // The chips of this screen are platforms, items and variations, in that order; the screen
        // opens on the items.
        tapThroughWindow(screen->chips().at(0));
        QCOMPARE(screen->tabs()->currentWidget(), screen->platformPanel());
        QList<VelkoSwitch *> switches = screen->platformSwitches();
        QCOMPARE(switches.size(), 3);
        QVERIFY(!switches[1]->isChecked());
        tapThroughWindow(switches[1]);
        // The switch was off before the tap and must be off afterwards, so checking too early
        // would prove nothing. The test first waits for the request, then for the progress display
        // to be gone, which shows that the refusal has been handled.
        QTRY_COMPARE(w.bo.count("update_rest_status"), 1);
        QTRY_COMPARE(w.hook.progressDepth, 0);
        settle();
        // Fetched again, because the answer may have made the panel build its switches anew.
        switches = screen->platformSwitches();
        QVERIFY(!switches[1]->isChecked());
        const auto sent = w.bo.requests("update_rest_status");
        QCOMPARE(sent[0].qfield("kitchen_name"), u"zomato"_qs);
        QCOMPARE(sent[0].qfield("status"), u"enable"_qs);
    }

    // Each panel has its own search field and filter. A text typed on one tab must not narrow the
    // other, and must still be there on return.
    void eachTabSearchesAlone()
    {
        OnlineWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        auto *screen = w.open<OnlineItemScreen>(u"OnlineItems"_qs);
        QVERIFY(screen);
        QTRY_VERIFY(screen->state().reply(OnlineItemScreenState::Tab::Variation).filled());
        QLineEdit *itemSearch = screen->itemPanel()->searchField()->lineEdit();
        itemSearch->setFocus();
        QTest::keyClicks(itemSearch, u"LASSI"_qs);
        // The search ignores case and finds the item inside its category. The one row left is the
        // head "Drinks", kept because a row below it matches.
        QCOMPARE(screen->itemPanel()->view()->model()->rowCount(), 1);
        QCOMPARE(screen->itemPanel()->view()->model()->index(0, 0).data().toString(), u"Drinks"_qs);
        tapThroughWindow(screen->chips().at(2));
        QCOMPARE(screen->tabs()->currentWidget(), screen->variationPanel());
        QCOMPARE(screen->variationPanel()->view()->model()->rowCount(), 3);
        QVERIFY(screen->variationPanel()->searchField()->lineEdit()->text().isEmpty());
        QTest::keyClicks(screen->variationPanel()->searchField()->lineEdit(), u"size"_qs);
        QCOMPARE(screen->variationPanel()->view()->model()->rowCount(), 2);
        tapThroughWindow(screen->chips().at(1));
        QCOMPARE(itemSearch->text(), u"LASSI"_qs);
        QCOMPARE(screen->itemPanel()->view()->model()->rowCount(), 1);
    }

    void noNetworkRetriesItsTabAlone()
    {
        OnlineWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        // Set before the screen opens, so that both lists fail on their first load.
        w.env.reachability->connected = false;
        auto *screen = w.open<OnlineItemScreen>(u"OnlineItems"_qs);
        QVERIFY(screen);
        // filled() also holds for a list that failed: it says that the load has ended, not that
        // there are rows.
        QTRY_VERIFY(screen->state().reply(OnlineItemScreenState::Tab::Variation).filled());
        QCOMPARE(screen->itemPanel()->currentIndex(), int(OnlineListReply::Body::NoNetwork));
        w.env.reachability->connected = true;
        // Searched in the item panel's current page, since the variation panel shows a retry
        // button of its own.
        QPushButton *retry = buttonWithText(screen->itemPanel()->currentWidget(), tr_("try_again"));
        QVERIFY(retry);
        tapThroughWindow(retry);
        QTRY_COMPARE(screen->itemPanel()->currentIndex(), int(OnlineListReply::Body::List));
        // Covers all requests since the window was built. Without a network nothing was sent, and
        // the retry asked for the items alone.
        QCOMPARE(Fx::endpointsOf(w.bo.requests()), std::vector<std::string> {Fx::itemsEndpoint});
        QCOMPARE(screen->variationPanel()->currentIndex(), int(OnlineListReply::Body::NoNetwork));
    }

    void aPriceChangeGoesThroughTheDialog()
    {
        OnlineWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        w.bo.setReply("update_online_items_price", Reply::json({{"success", 1}, {"message", "Updated"}}));
        auto *screen = w.openMenu();
        QVERIFY(screen);
        // Landscape: the item master's menu stands beside, no title bar.
        QVERIFY(!screen->titleBar()->isVisible());
        OnlineListPanel *panel = screen->itemPanel();
        tapHead(panel, 0);
        const QModelIndex burger = panel->view()->model()->index(0, 0, panel->view()->model()->index(0, 0));
        if (!qEnvironmentVariableIsEmpty("TAVIKORN_SCREENSHOTS"))
            saveScreenshot(&w.window, u"89-online-menu"_qs);
        // Drops the requests that filled the lists, so that the empty checks below speak for the
        // dialog alone.
        w.bo.clearRequests();
        tapTrailing(panel, burger);
        settle();
        PriceDialog *dialog = topDialogPart<PriceDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), u"Veg Burger"_qs);
        QCOMPARE(dialog->currentLabel()->text(), u"120.50"_qs);
        QCOMPARE(dialog->field()->text(), u"120.50"_qs);
        if (!qEnvironmentVariableIsEmpty("TAVIKORN_SCREENSHOTS"))
            saveScreenshot(topDialog(), u"89-price-dialog"_qs);
        QLineEdit *edit = dialog->field()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        tapThroughWindow(dialog->submitButton());
        // Submitting an empty price keeps the same dialog open with an error at the field, and
        // nothing is sent.
        QCOMPARE(topDialogPart<PriceDialog>(), dialog);
        QCOMPARE(dialog->field()->error(), tr_("empty_price"));
        QVERIFY(w.bo.requests().empty());
        // Junk is refused, not filtered into a price: nothing goes out until it reads.
        QTest::keyClicks(edit, u"1a2"_qs);
        tapThroughWindow(dialog->submitButton());
        QCOMPARE(topDialogPart<PriceDialog>(), dialog);
        QVERIFY(!dialog->field()->refusal().isEmpty());
        QVERIFY(w.bo.requests().empty());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, u"12.5"_qs);
        // Typing "12.5" and deleting the last digit leaves "12.", which is accepted and sent just
        // as it stands, without being tidied to "12".
        QTest::keyClick(edit, Qt::Key_Backspace);
        tapThroughWindow(dialog->submitButton());
        QTRY_COMPARE(w.bo.count(Fx::itemsEndpoint), 1);
        QVERIFY(!topDialogPart<PriceDialog>());
        const auto sent = w.bo.requests("update_online_items_price");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].qfield("online_price"), u"12."_qs);
        // A price taken on the items tab reloads the items; the variations are not asked again.
        QCOMPARE(w.bo.count(Fx::variationsEndpoint), 0);
        QTRY_COMPARE(panel->currentIndex(), int(OnlineListReply::Body::List));
        QCOMPARE(w.hook.messages, QStringList {u"Updated"_qs});
    }

    // A taken price reloads the rows: the group that was open stays open, the closed one closed,
    // and the changed row shows its new price where it stood, though the list was scrolled.
    void aTakenPriceShowsWhereItStood()
    {
        OnlineWindow w;
        // Only 360 pixels high, so that the list has to scroll to reach the lassi.
        QVERIFY(w.show(QSize(1280, 360)));
        w.bo.setReply("update_online_items_price", Reply::json({{"success", 1}, {"message", "Updated"}}));
        auto *screen = w.openMenu();
        QVERIFY(screen);
        OnlineListPanel *panel = screen->itemPanel();
        QTRY_COMPARE(panel->currentIndex(), int(OnlineListReply::Body::List));
        QAbstractItemModel *rows = panel->view()->model();
        // Looks the row up on every call. The reload replaces the rows, and a QModelIndex kept
        // from before would no longer be valid.
        const auto lassi = [rows] { return rows->index(1, 0, rows->index(1, 0)); };
        tapHead(panel, 1);
        QCOMPARE(lassi().data().toString(), u"Sweet Lassi"_qs);
        // rowRect() scrolls the row into view, so the bar's position has to be read after this
        // call.
        const QRect stood = rowRect(panel, lassi());
        QScrollBar *bar = panel->view()->verticalScrollBar();
        // The window is short: the lassi is below the first screen of rows.
        QVERIFY(bar->value() > 0);
        const int scrolled = bar->value();

        // Served before the dialog is submitted, as the row's new price comes from the reloaded
        // list and not from the text typed.
        Json taken = Fx::categories();
        taken[1]["category_item"][1]["online_price"] = "65.00";
        w.bo.setReply(Fx::itemsEndpoint, Reply::json(taken));
        w.bo.clearRequests();
        tapTrailing(panel, lassi());
        settle();
        PriceDialog *dialog = topDialogPart<PriceDialog>();
        QVERIFY(dialog);
        QLineEdit *edit = dialog->field()->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, u"65.00"_qs);
        tapThroughWindow(dialog->submitButton());
        QTRY_COMPARE(w.bo.count(Fx::itemsEndpoint), 1);
        QTRY_COMPARE(lassi().data(OnlineRows::Price).toString(), u"65.00"_qs);
        QTRY_COMPARE(panel->currentIndex(), int(OnlineListReply::Body::List));
        QVERIFY(panel->tree()->isExpanded(rows->index(1, 0)));
        QVERIFY(!panel->tree()->isExpanded(rows->index(0, 0)));
        QCOMPARE(bar->value(), scrolled);
        // The bar's value alone would not notice rows growing or vanishing above; the same
        // rectangle shows that the row did not move.
        QCOMPARE(panel->view()->visualRect(lassi()), stood);
    }

    void closingThePriceDialogSendsNothing_data()
    {
        QTest::addColumn<bool>("outside");
        QTest::newRow("close box") << false;
        QTest::newRow("outside") << true;
    }
    void closingThePriceDialogSendsNothing()
    {
        QFETCH(bool, outside);
        OnlineWindow w;
        QVERIFY(w.show(QSize(800, 1280)));
        auto *screen = w.openMenu();
        QVERIFY(screen);
        QVERIFY(screen->titleBar()->isVisible());
        // This screen has no platform chip, so the variations are chip 1 here and chip 2 on the
        // item screen.
        tapThroughWindow(screen->chips().at(1));
        OnlineListPanel *panel = screen->variationPanel();
        QCOMPARE(screen->tabs()->currentWidget(), panel);
        w.bo.clearRequests();
        tapTrailing(panel, panel->view()->model()->index(0, 0));
        settle();
        PriceDialog *dialog = topDialogPart<PriceDialog>();
        QVERIFY(dialog);
        // The title joins the variation's group and its name on two lines.
        QCOMPARE(dialog->titleLabel()->text(), u"Size\nLarge"_qs);
        // The point (2, 2) is in the corner of the top dialog's widget, beside the box with the
        // price, so it counts as a tap outside.
        if (outside)
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapThroughWindow(dialog->findChild<QToolButton *>(QStringLiteral("velkoClose")));
        settle();
        QVERIFY(!topDialogPart<PriceDialog>());
        QVERIFY(w.bo.requests().empty());
    }
};

// As the test class is declared in this .cpp file, the moc include has to stay for its slots to be
// found and run.
TAVIKORN_TEST_MAIN(TestOnlineScreens)
#include "tst_onlinescreens.moc"
