/*
 * Drives the inventory menu in a test window with a fake clock, a fake back-office and a stored
 * PIN, and checks its layout, its PIN gate and the choice of where a stock request goes. Each test
 * builds its own MenuWindow, whose open() saves the settings, shows the window and pushes two
 * routes. The item rows are missing until the fake clock is advanced, so a test calls open(), then
 * advance() and settle(), and only then looks a row up and taps it. Navigation depth tells whether
 * a tap opened a screen: 2 is the menu, 3 a screen above it.
 */
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/ChoosePOSend.h"
#include "inventory/InvMgmScreen.h"
#include "inventory/RequestStockScreen.h"
#include "signin/PinLoginDialog.h"
#include "ui/controls/VelkoButton.h"

#include <QDir>

namespace {

struct MenuWindow : RouteWindow {
    InvMgmScreen *open(QSize size)
    {
        // The settings are saved before the window is shown and the menu pushed, so they are in
        // place when the menu is built. The PIN stored here is the one the pad test types.
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        KeyConst::saveString(SettingKey::RecipeInventory, u"true"_qs);
        KeyConst::saveString(SettingKey::PoRequestTo, u"both"_qs);
        KeyConst::saveString(SettingKey::PoStockApproval, u"on"_qs);
        KeyConst::saveString(SettingKey::OutletPin, u"1234"_qs);
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"OutletDashboard"_qs);
        nav.pushNamed(u"InvMgm"_qs);
        settle();
        return qobject_cast<InvMgmScreen *>(nav.currentPage());
    }
    // Searches the item rows first, then the recipe rows, by object name, and gives null when none
    // matches. Call it after the clock has been advanced, because the item rows do not exist
    // before that.
    QWidget *row(InvMgmScreen *menu, const char *key)
    {
        for (QWidget *r : menu->itemRows() + menu->recipeRows())
            if (r->objectName() == QLatin1String(key))
                return r;
        return nullptr;
    }
    void type(const QString &digits)
    {
        for (QChar c : digits) {
            // The pad is looked up again for each digit, so a pad that closes before the last
            // digit fails here instead of being tapped through a stale pointer.
            auto *pad = topDialogPart<PinLoginDialog>();
            QVERIFY(pad);
            tapThroughWindow(pad->digitKey(c.digitValue()));
        }
    }
};

void shot(QWidget *window, const char *name)
{
    QDir().mkpath(QStringLiteral("/work/shots"));
    window->grab().save(QStringLiteral("/work/shots/125-%1.png").arg(QLatin1String(name)));
}

} // namespace

// The inventory menu as the manager uses it.
class TestInvMgmScreen : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    void entriesComeAfterTheScreenOpened()
    {
        MenuWindow w;
        InvMgmScreen *menu = w.open(QSize(800, 1280));
        QVERIFY(menu);
        // Checked before the clock moves: the panel already stands while it has no rows.
        QVERIFY(menu->itemRows().isEmpty());
        QVERIFY(menu->itemPanel()->isVisible());
        w.env.clock->advance(10);
        settle();
        QCOMPARE(menu->itemRows().size(), 5);
        QCOMPARE(menu->recipeRows().size(), 7);
        QVERIFY(!menu->isLandscape());
        // Portrait: the recipe panel under the item panel.
        QVERIFY(menu->recipePanel()->y() >= menu->itemPanel()->y() + menu->itemPanel()->height());
        for (QWidget *r : menu->itemRows())
            QVERIFY(r->height() >= 48);
        shot(&w.window, "inventory-portrait");
    }

    void landscapePanelsStandSideBySide()
    {
        MenuWindow w;
        InvMgmScreen *menu = w.open(QSize(1280, 800));
        QVERIFY(menu);
        w.env.clock->advance(10);
        settle();
        QTRY_VERIFY(menu->isLandscape());
        QTRY_VERIFY(menu->recipePanel()->x() >= menu->itemPanel()->x() + menu->itemPanel()->width());
        // Together with the x check, the equal y proves that the panels share one line.
        QCOMPARE(menu->recipePanel()->y(), menu->itemPanel()->y());
        shot(&w.window, "inventory-landscape");
    }

    void rightPinOpensWrongKeepsThePadClosingOpensNothing()
    {
        MenuWindow w;
        InvMgmScreen *menu = w.open(QSize(1280, 800));
        QVERIFY(menu);
        w.env.clock->advance(10);
        settle();
        QWidget *reconcile = w.row(menu, "reconcile_item_stock");
        QVERIFY(reconcile);

        tapThroughWindow(reconcile);
        QTRY_VERIFY(topDialogPart<PinLoginDialog>());
        w.type(u"1111"_qs);
        QTRY_COMPARE(w.hook.messages, QStringList {tr_("invalid_pwd")});
        QVERIFY(topDialogPart<PinLoginDialog>());
        QCOMPARE(w.nav.depth(), 2);
        tapThroughWindow(topDialogPart<PinLoginDialog>()->closeButton());
        QTRY_VERIFY(!topDialogPart<PinLoginDialog>());
        settle();
        // Still only the dashboard and the menu: neither the wrong PIN nor the closed pad may push
        // a route.
        QCOMPARE(w.nav.depth(), 2);

        // The transfer screen has an outlet to send to, so it stays open.
        w.bo.setReply("get_outlet_for_item_stock_transfer",
            FakeBackOffice::Reply::json(Json::array({{{"id", "5"}, {"name", "Kiosk"}}})));
        tapThroughWindow(w.row(menu, "transfer_item_stock"));
        QTRY_VERIFY(topDialogPart<PinLoginDialog>());
        w.type(u"1234"_qs);
        // 1234 equals the PIN saved by open(), so the third route is pushed and the pad has to be
        // gone.
        QTRY_COMPARE(w.nav.depth(), 3);
        QVERIFY(!topDialogPart<PinLoginDialog>());
        QCOMPARE(w.nav.currentRouteName(), u"TransferStock"_qs);
    }

    void requestAsksWhereItGoes()
    {
        MenuWindow w;
        InvMgmScreen *menu = w.open(QSize(800, 1280));
        QVERIFY(menu);
        w.env.clock->advance(10);
        settle();
        // No PIN is typed on this path: the tap leads to the ChoosePOSend dialog, and its location
        // button must arrive as "outlet" in the state of the request page.
        tapThroughWindow(w.row(menu, "item_stock_request"));
        QTRY_VERIFY(topDialogPart<ChoosePOSend>());
        settle();
        shot(topDialog(), "send-to");
        tapThroughWindow(topDialogPart<ChoosePOSend>()->locationButton());
        QTRY_COMPARE(w.nav.depth(), 3);
        QCOMPARE(w.nav.currentRouteName(), u"RequestStock"_qs);
        auto *page = qobject_cast<RequestStockScreen *>(w.nav.currentPage());
        QVERIFY(page);
        QCOMPARE(page->state().sendTo(), u"outlet"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestInvMgmScreen)
#include "tst_invmgmscreen.moc"
