#include "MenuPanelFixture.h"
#include "checkout/CheckoutParts.h"

#include <QScrollBar>
#include <QSignalSpy>

namespace {

// The pages read, as "page:count".
QStringList pagesRead(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &call : spy)
        out.append(call.at(0).toString() + u':' + call.at(1).toString());
    return out;
}

void scrollToEnd(MenuCuisineDish *area)
{
    QScrollBar *bar = area->view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
}

} // namespace

class TestMenuCuisineDish : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // Each scroll to the end reads one more page, until a page comes back empty.
    void scrollingToTheEndReadsTheNextPageOnce_data()
    {
        QTest::addColumn<int>("dishes");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("exactly one page") << 100 << QStringList {"2:0"};
        QTest::newRow("two and a half") << 250 << QStringList {"2:100", "3:50", "4:0"};
    }
    void scrollingToTheEndReadsTheNextPageOnce()
    {
        QFETCH(int, dishes);
        QFETCH(QStringList, pages);
        MenuPanelFixture f(u"vertical"_qs, menuTestRun(u"2"_qs, u"Dish"_qs, dishes));
        KeyConst::saveString("menu_item_row", "5");
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuCuisineDish *area = f.dishArea();
        QCOMPARE(area->state().rowCount(), 100);
        QSignalSpy spy(&area->state(), &MenuCuisineDishState::pageRead);
        for (int i = 0; i < pages.size() + 2; ++i)
            scrollToEnd(area);
        QCOMPARE(pagesRead(spy), pages);
        QCOMPARE(area->state().rowCount(), dishes);
        QVERIFY(!area->state().hasMore());
        QVERIFY(!area->state().loadingMore());
        // The last tile is made once it is scrolled to.
        QVERIFY(area->view()->rowWidget(dishes - 1));
    }

    // More than 300 px left below the visible part: no page is read.
    void aScrollShortOfTheEndReadsNothing()
    {
        MenuPanelFixture f(u"vertical"_qs, menuTestRun(u"2"_qs, u"Dish"_qs, 100));
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuCuisineDish *area = f.dishArea();
        QSignalSpy spy(&area->state(), &MenuCuisineDishState::pageRead);
        QScrollBar *bar = area->view()->verticalScrollBar();
        QVERIFY(bar->maximum() > 2 * MenuCuisineDishState::LOAD_MORE_PX);
        bar->setValue(bar->maximum() - MenuCuisineDishState::LOAD_MORE_PX - 1);
        settle();
        QCOMPARE(spy.count(), 0);
        bar->setValue(bar->maximum() - MenuCuisineDishState::LOAD_MORE_PX + 1);
        settle();
        QCOMPARE(pagesRead(spy), QStringList {"2:0"});
    }

    // Real wheel scrolls reach the end and read the next page.
    void wheelScrollsReadTheNextPage()
    {
        MenuPanelFixture f(u"vertical"_qs, menuTestRun(u"2"_qs, u"Dish"_qs, 150));
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuCuisineDish *area = f.dishArea();
        QSignalSpy spy(&area->state(), &MenuCuisineDishState::pageRead);
        QWidget *viewport = area->view()->viewport();
        const QPoint at = viewport->rect().center();
        for (int i = 0; i < 200 && spy.isEmpty(); ++i) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QCOMPARE(pagesRead(spy), QStringList {"2:50"});
        QCOMPARE(area->state().rowCount(), 150);
    }

    void categoryWithoutDishesSaysNoData()
    {
        MenuPanelFixture f;
        QVERIFY(f.openMenu());
        f.clickTab(2);
        MenuCuisineDish *area = f.dishArea();
        QCOMPARE(area->state().cuisineId(), u"3"_qs);
        QVERIFY(area->message()->isVisible());
        QVERIFY(!area->view()->isVisible());
        QCOMPARE(area->message()->text(), tr_("txt_no_data"));
    }

    // While the first page is read the area says so.
    void firstPageShowsTheProgressTexts()
    {
        MenuPanelFixture f;
        QVERIFY(f.openMenu());
        MenuCuisineDish *area = f.dishArea();
        QString shown;
        connect(&area->state(), &MenuCuisineDishState::pageRead, area,
            [&] { shown = area->message()->isVisible() ? area->message()->text() : QString(); });
        area->state().fetchDishData();
        QCOMPARE(shown, tr_("progress_dialog_txt") + u'\n' + tr_("progress_dialog_txt1"));
        QVERIFY(area->view()->isVisible());
    }

    // A switch drops the dish area at once; a spinner stands in until the new one comes 50 ms later,
    // and two quick switches bring one new area, for the last tab.
    void aSwitchReplacesTheDishAreaAfterItsDelay()
    {
        MenuPanelFixture f;
        QVERIFY(f.openMenu());
        QPointer<MenuCuisineDish> old = f.dishArea();
        QVERIFY(old);
        QTest::mouseClick(f.panel()->tabs().at(1), Qt::LeftButton);
        f.env.clock->advance(20);
        QTest::mouseClick(f.panel()->tabs().at(3), Qt::LeftButton);
        QVERIFY(!f.dishArea());
        f.env.clock->advance(MenuUIState::SWITCH_MS - 20);
        QVERIFY(!f.dishArea());
        f.env.clock->advance(20);
        settle();
        QVERIFY(old.isNull());
        QVERIFY(f.dishArea());
        QCOMPARE(f.dishArea()->state().cuisineId(), u"4"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestMenuCuisineDish)
#include "tst_menucuisinedish.moc"
