// The KOT log screens: the list in portrait and landscape, the ticket detail and its reprint.
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "printing/DBKP.h"
#include "printing/KitchenPrintOrderDetailScreen.h"
#include "printing/KitchenPrintOrderListScreen.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

// Builds the stored JSON of a ticket with at most one dish. The prenm text becomes the dish's
// modifier; with withItem false the "item" key is left out altogether, which gives a ticket that
// has nothing to print.
QString kotRecordText(const QString &orderNo, const QString &prenm, bool withItem = true)
{
    Json record = Json::object();
    record["token"] = "12";
    record["restname"] = "Bistro Tavi";
    record["order_no"] = JsonText::toStd(orderNo);
    record["orderby"] = "Asha";
    record["time"] = "2026-12-16 09:30:05";
    record["ordertype"] = "take_away";
    record["paymentmode"] = "";
    record["paymode"] = "";
    if (withItem) {
        Json item = Json::object();
        item["qty"] = "2";
        item["name"] = "Fish";
        item["cusineid"] = "5";
        // The detail screen joins this weight and the sortnm unit to the dish name, so the line
        // reads "Fish 0.750kg".
        item["weight"] = "0.750";
        item["status"] = "";
        item["prenm"] = JsonText::toStd(prenm);
        item["dish_comment"] = "";
        item["combo"] = "";
        item["sortnm"] = "kg";
        record["item"] = Json::array({item});
    }
    return JsonText::dump(record);
}

} // namespace

// Drives the list and detail screens through a real window whose clock, message hook and settings
// are fakes. init() logs three tickets before a test runs, and the tests count on their order: row
// 0 has a modifier, row 1 has none and row 2 has no dish.
class TestKotScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Returns null when the window does not show or the page on top is of another type, so callers
    // check the result first. The size picks the layout: 600 by 1024 gives portrait, 1280 by 800
    // landscape.
    KitchenPrintOrderListScreen *openList(QSize size)
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(QStringLiteral("KOTList"));
        settle();
        return qobject_cast<KitchenPrintOrderListScreen *>(w->nav.currentPage());
    }
    static void tapRow(KitchenPrintOrderListScreen *s, int row)
    {
        // visualRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the list itself. The list has to be shown and laid out by then.
        QListView *list = s->list();
        const QRect rect = list->visualRect(s->model().index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        settle();
    }
    void screenshot(QWidget *page, const QString &name)
    {
        // Without this variable an ordinary run writes no pictures. The folder must exist already,
        // as saving does not create it.
        const QString dir = qEnvironmentVariable("TAVIKORN_SCREENSHOTS");
        if (!dir.isEmpty())
            page->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private slots:
    void init()
    {
        // The window comes first because a new one starts with an empty log; the tickets are then
        // added to that log.
        w = std::make_unique<RouteWindow>();
        DBKP::addData("T-1001", "16-12-2026 09:30:05", kotRecordText("T-1001", "1 X Cheese\n  2 X Olives"));
        DBKP::addData("T-1002", "16-12-2026 09:41:10", kotRecordText("T-1002", ""));
        DBKP::addData("T-1003", "16-12-2026 09:52:00", kotRecordText("T-1003", "", false));
    }
    void cleanup() { w.reset(); }

    void portraitTapOpensTheDetail()
    {
        KitchenPrintOrderListScreen *s = openList({600, 1024});
        QVERIFY(s);
        QVERIFY(!s->isLandscape());
        QCOMPARE(s->model().rowCount(), 3);
        QCOMPARE(s->model().data(s->model().index(1)).toString(), QStringLiteral("T-1002\n16-12-2026 09:41:10"));
        screenshot(s, "kot-list-portrait");
        tapRow(s, 0);
        KitchenPrintOrderDetailScreen *d = nullptr;
        // The assignment sits inside the polled condition: the cast gives null while the list is
        // still on top and the page once the detail has opened.
        QTRY_VERIFY((d = qobject_cast<KitchenPrintOrderDetailScreen *>(w->nav.currentPage())));
        QCOMPARE(d->entry().orderNo, QStringLiteral("T-1001"));
        QCOMPARE(d->findChild<QLabel *>("itemName_0")->text(), QStringLiteral("Fish 0.750kg"));
        QCOMPARE(d->findChild<QLabel *>("itemQty_0")->text(), QStringLiteral("2"));
        // The stored modifier text keeps its lines, the first after three spaces.
        QCOMPARE(d->findChild<QLabel *>("itemModifier_0")->text(), QStringLiteral("   1 X Cheese\n  2 X Olives"));
        screenshot(d, "kot-detail");
    }

    void landscapePaneFollowsTheTaps()
    {
        KitchenPrintOrderListScreen *s = openList({1280, 800});
        QVERIFY(s);
        QVERIFY(s->isLandscape());
        QVERIFY(!s->detailPane());
        tapRow(s, 0);
        // Cleared first; the tapped ticket a moment later.
        QVERIFY(!s->detailPane());
        // The pane is rebuilt by a timer on the fake clock, so it stays absent until the test
        // moves time by the full delay.
        w->env.clock->advance(KitchenPrintOrderListScreen::reselectDelayMs);
        QTRY_VERIFY(s->detailPane());
        // A guarded pointer turns null if the first pane is deleted, so the later comparison does
        // not depend on a stale address that a new pane might reuse.
        QPointer<KitchenPrintOrderDetailScreen> first = s->detailPane();
        QCOMPARE(first->entry().orderNo, QStringLiteral("T-1001"));
        screenshot(s, "kot-list-landscape");
        tapRow(s, 1);
        w->env.clock->advance(KitchenPrintOrderListScreen::reselectDelayMs);
        QTRY_VERIFY(s->detailPane() && s->detailPane() != first);
        QCOMPARE(s->detailPane()->entry().orderNo, QStringLiteral("T-1002"));
        // T-1002 has an empty modifier text, and that makes no label at all rather than a blank
        // one.
        QVERIFY(s->detailPane()->findChild<QLabel *>("itemModifier_0") == nullptr);
        // In landscape the detail lives beside the list, so a tap leaves the navigation where it
        // was.
        QCOMPARE(w->nav.currentPage(), s);
    }

    void reprintWithBothRolesOffShowsTheMessageAndStoresNothing()
    {
        // Both switches have to be off: with either one on, the reprint would still have a kitchen
        // role to print for.
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, false);
        KeyConst::saveVal(SettingKey::CategoryKitchenPrintersOn, false);
        KitchenPrintOrderDetailScreen d(w->scope, DBKP::getList().first());
        QVERIFY(d.printButton()->isEnabled());
        d.printButton()->click();
        // Comparing the complete list also catches a message shown twice.
        QTRY_COMPARE(w->hook.messages, QStringList {tr_("disable_kitchen_printer")});
        // The three tickets from init() are still the whole log, so the failed reprint added no
        // entry, and the progress display is closed again.
        QCOMPARE(DBKP::getList().size(), 3);
        QCOMPARE(w->hook.progressDepth, 0);
    }

    void entryWithoutLinesCannotBeReprinted()
    {
        // The last entry is T-1003, logged without a dish.
        KitchenPrintOrderDetailScreen d(w->scope, DBKP::getList().last());
        QVERIFY(!d.printButton()->isEnabled());
        QVERIFY(!d.findChild<QLabel *>("itemName_0"));
    }

    void emptyLogSaysSo()
    {
        // The old window is destroyed before the new one is built. Assigning directly would
        // construct the second while the first still existed.
        w.reset();
        w = std::make_unique<RouteWindow>();
        KitchenPrintOrderListScreen *s = openList({1280, 800});
        QVERIFY(s);
        QLabel *none = s->findChild<QLabel *>("noData");
        QVERIFY(none && none->isVisible());
        QCOMPARE(none->text(), tr_("txt_no_data").toUpper());
    }
};

TAVIKORN_TEST_MAIN(TestKotScreens)
#include "tst_kotscreens.moc"
