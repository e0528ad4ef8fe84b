#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "app/PlaceholderPage.h"
#include "core/KeyConst.h"
#include "inventory/InvMgmScreen.h"
#include "inventory/InvMgmState.h"
#include "signin/DashboardPage.h"
#include "ui/host/Navigator.h"

#include <QGuiApplication>
#include <QToolButton>

namespace {

// Every page of the route table is built now: two stock pages stand in for one that is not.
struct Window : RouteWindow {
    Window() { standIns = {u"ConsumptionStock"_qs, u"ReconcileStock"_qs}; }
    bool open(const QString &first)
    {
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("outlet_type", "1");
        const bool shown = show(QSize(1280, 800));
        nav.pushNamed(first);
        env.clock->advance(20);
        settle();
        return shown;
    }
    PlaceholderPage *placeholder() const { return qobject_cast<PlaceholderPage *>(nav.currentPage()); }
};

// The ways back a user tries: the arrow, Escape, Alt+Left and the system back key.
void goBack(PlaceholderPage *page, const QString &how)
{
    if (how == u"arrow"_qs)
        tapThroughWindow(page->backButton());
    else if (how == u"Escape"_qs)
        QTest::keyClick(page, Qt::Key_Escape);
    else if (how == u"Alt+Left"_qs)
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
    else
        QTest::keyClick(page, Qt::Key_Back);
    settle();
}

} // namespace

class TestPlaceholderBack : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    // A screen that is not built yet still leads back to where the user came from.
    void notAvailableLeadsBack_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("how");
        for (const char *how : {"arrow", "Escape", "Alt+Left", "back key"}) {
            QTest::addRow("stock consumption from home, %s", how) << "HomeScreen"
                                                                  << "ConsumptionStock" << how;
            QTest::addRow("stock reconciliation from admin, %s", how) << "OutletAdminDashboard"
                                                                      << "ReconcileStock" << how;
        }
        QTest::newRow("stock consumption from admin") << "OutletAdminDashboard"
                                                      << "ConsumptionStock"
                                                      << "arrow";
    }
    void notAvailableLeadsBack()
    {
        QFETCH(QString, from);
        QFETCH(QString, route);
        QFETCH(QString, how);
        Window w;
        QVERIFY(w.open(from));
        w.nav.pushNamed(route);
        settle();
        PlaceholderPage *page = w.placeholder();
        QVERIFY(page);
        QCOMPARE(page->routeName(), route);
        QVERIFY(page->backButton() && page->backButton()->isVisible());
        goBack(page, how);
        QCOMPARE(w.nav.currentRouteName(), from);
        QCOMPARE(w.nav.depth(), 1);
    }

    // A dashboard tile's menu entry that leads to a page not built yet: the page has the way back
    // to the menu too.
    void menuEntryToAPlaceholderAndBack()
    {
        Window w;
        QVERIFY(w.open("OutletAdminDashboard"));
        auto *admin = qobject_cast<DashboardPage *>(w.nav.currentPage());
        QVERIFY(admin);
        runTask(admin->run(TileAction::Inventory));
        auto *menu = qobject_cast<InvMgmScreen *>(w.nav.currentPage());
        QVERIFY(menu);
        runTask(menu->state().tap(InvMgmState::Entry::Consumption));
        QVERIFY(w.placeholder());
        QCOMPARE(w.placeholder()->routeName(), u"ConsumptionStock"_qs);
        goBack(w.placeholder(), u"Escape"_qs);
        QCOMPARE(w.nav.currentPage(), menu);
    }

    // With nothing below there is no arrow, and the keys do nothing.
    void firstPageHasNoWayBack()
    {
        Window w;
        QVERIFY(w.open("ConsumptionStock"));
        PlaceholderPage *page = w.placeholder();
        QVERIFY(page);
        QVERIFY(!page->backButton()->isVisible());
        QTest::keyClick(page, Qt::Key_Escape);
        settle();
        QCOMPARE(w.nav.currentPage(), page);
    }

    // The arrow points to the reading start and sits there.
    void arrowAtTheLeadingEdge_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void arrowAtTheLeadingEdge()
    {
        QFETCH(bool, rtl);
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        Window w;
        QVERIFY(w.open("HomeScreen"));
        w.nav.pushNamed("ConsumptionStock");
        settle();
        QToolButton *arrow = w.placeholder()->backButton();
        const int middle = arrow->mapTo(&w.window, arrow->rect().center()).x();
        QCOMPARE(middle > w.window.width() / 2, rtl);
    }
};

TAVIKORN_TEST_MAIN(TestPlaceholderBack)
#include "tst_placeholderback.moc"
