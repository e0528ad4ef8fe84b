#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/ItemMaster.h"
#include "itemmaster/MasterListScreen.h"
#include "ui/controls/VelkoButton.h"

using Reply = FakeBackOffice::Reply;

// The menu as staff see it: landscape with a list in the pane, then turned to portrait.
class TestItemMasterScreen : public QObject
{
    Q_OBJECT

private slots:
    void landscapeThenPortrait()
    {
        RouteWindow w;
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        w.bo.setReply("get_count", Reply::json({{"data_added", "no"}}));
        w.bo.setReply("get_cuisine_by_restaurant",
            Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Starters"}},
                {{"cuisine_id", "2"}, {"cuisine_name", "Main course"}}})));
        QVERIFY(w.show(QSize(1280, 800)));
        w.nav.pushNamed(u"OutletDashboard"_qs);
        w.nav.pushNamed(u"ItemMaster"_qs);
        settle();
        auto *menu = qobject_cast<ItemMaster *>(w.nav.currentPage());
        QVERIFY(menu);
        QTRY_VERIFY(menu->demoButton()->isVisible());
        QVERIFY(menu->isLandscape());
        QVERIFY(menu->pane()->isVisible());
        QWidget *row = nullptr;
        for (QWidget *r : menu->rows())
            if (r->objectName() == u"CategoryList")
                row = r;
        QVERIFY(row);
        tapThroughWindow(row);
        auto *list = qobject_cast<MasterListScreen *>(menu->detail());
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 2);
        QVERIFY(!list->titleBar()->isVisible());
        QCOMPARE(w.nav.depth(), 2);
        QCOMPARE(menu->state().selectedRoute(), u"CategoryList"_qs);
        settle();
        saveScreenshot(&w.window, u"111-menu-landscape"_qs);

        w.window.resize(800, 1280);
        QTRY_VERIFY(!menu->isLandscape());
        QVERIFY(!menu->pane()->isVisible());
        settle();
        saveScreenshot(&w.window, u"111-menu-portrait"_qs);
        for (QWidget *r : menu->rows())
            if (r->objectName() == u"TaxList")
                row = r;
        tapThroughWindow(row);
        QTRY_COMPARE(w.nav.currentRouteName(), u"TaxList"_qs);
        QCOMPARE(w.nav.depth(), 3);
    }
};

TAVIKORN_TEST_MAIN(TestItemMasterScreen)

#include "tst_itemmasterscreen.moc"
