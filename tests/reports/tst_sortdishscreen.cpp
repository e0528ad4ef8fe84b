/*
 * Drives the dish list screen against a fake back office. A test scripts the service's reply,
 * opens the screen through the window's navigator and reads back its rows, its current page and
 * the request it sent. Opening starts the first load, so the reply or the lost connection has to
 * be in place before that. Replies arrive asynchronously, which is why the checks poll for the
 * body or the reply counter first.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/SortDishScreen.h"
#include "ui/alerts/ReplyPages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

struct DishesWindow : ReportWindow {
    SortDishScreen *openDishes(QSize size = QSize(800, 1280))
    {
        // The report list goes on the stack first, so that Escape has a page to return to.
        nav.pushNamed(u"ReportMaster"_qs);
        return openRoute<SortDishScreen>(
            u"SortDish"_qs, size, QVariantMap {{"year", u"2026"_qs}, {"mon", u"December"_qs}, {"day", u"2"_qs}});
    }
};

// A dish named Tea with count 3 reads "Tea=3". A body that isn't there yet gives an empty list
// instead of crashing the test.
QStringList dishRows(QWidget *content)
{
    QStringList rows;
    if (!content)
        return rows;
    for (const Report_Dish *row : content->findChildren<Report_Dish *>())
        rows << row->name()->text() + u'=' + row->value()->text();
    return rows;
}

} // namespace

// The full dish list of a weekday of a month: one load at start, the rows as the service orders
// them, and a map reply that keeps the rows.
class TestSortDishScreen : public QObject
{
    Q_OBJECT

private slots:
    void theRowsKeepTheReplysOrderWithoutASubLine()
    {
        DishesWindow w;
        // Neither the names nor the counts (3, 24, 14) come sorted, so any sorting in the screen
        // would change the result. Cold Coffee has no total_amount and must still get its row.
        w.bo.setReply(
            "view_more_dishes", Reply::json(Json::parse(R"([{"dish_name":"Tea","count":"3","total_amount":"60"},
                {"dish_name":"Butter Naan","count":"24","total_amount":"1080"},{"dish_name":"Cold Coffee","count":"14"}])")));
        SortDishScreen *screen = w.openDishes(QSize(1280, 800));
        QVERIFY(screen);
        QTRY_VERIFY(screen->bodyContent());
        QCOMPARE(formFields(*w.bo.last("view_more_dishes")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "year=2026", "month=December", "day=2"}));
        QCOMPARE(dishRows(screen->bodyContent()), QStringList({"Tea=3", "Butter Naan=24", "Cold Coffee=14"}));
        // A page of its own: its title bar with the way back in landscape too, and no refresh.
        QVERIFY(screen->appBar()->isVisible());
        QVERIFY(!screen->refreshButton());
        QVERIFY(!screen->emailButton() && !screen->printButton());
        settle();
        saveScreenshot(&w.window, u"121-sortdish-landscape"_qs);
        // F5 must not load again; settling first gives a stray request time to show up in the
        // count.
        QTest::keyClick(screen, Qt::Key_F5);
        settle();
        QCOMPARE(w.bo.count("view_more_dishes"), 1);
        QTest::keyClick(screen, Qt::Key_Escape);
        QTRY_COMPARE(w.nav.currentRouteName(), u"ReportMaster"_qs);
    }

    void anEmptyListIsAnEmptyBody()
    {
        DishesWindow w;
        w.bo.setReply("view_more_dishes", Reply::json(Json::array()));
        SortDishScreen *screen = w.openDishes();
        QTRY_VERIFY(screen->bodyContent());
        QCOMPARE(screen->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(dishRows(screen->bodyContent()).isEmpty());
        for (const QLabel *label : screen->bodyContent()->findChildren<QLabel *>())
            QVERIFY(label->text() != tr_("txt_no_data"));
    }

    void noNetworkRetriesAndAMapReplyKeepsTheRows()
    {
        DishesWindow w;
        w.env.reachability->connected = false;
        SortDishScreen *screen = w.openDishes();
        QTRY_COMPARE(screen->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        QCOMPARE(screen->load().loads(), 1);
        w.env.reachability->connected = true;
        w.bo.enqueue("view_more_dishes", Reply::json(Json::parse(R"([{"dish_name":"Tea","count":"3"}])")));
        QPushButton *retry = buttonWithText(screen->pages()->widget(ReplyPages::NoNetwork), tr_("try_again"));
        QVERIFY(retry);
        tapThroughWindow(retry);
        QTRY_VERIFY(screen->bodyContent());
        QCOMPARE(w.bo.count("view_more_dishes"), 1);
        QCOMPARE(dishRows(screen->bodyContent()), QStringList({"Tea=3"}));
        // A map that is neither failure shows the rows of the last list.
        w.bo.enqueue("view_more_dishes", Reply::json({{"success", 0}, {"message", "No dishes"}}));
        screen->load().reload();
        // The offline attempt, the retry and this reload make three replies. The page and the rows
        // look the same before the reload ends, so the counter is what tells that the map has been
        // handled.
        QTRY_COMPARE(screen->load().replies(), 3);
        QTRY_COMPARE(screen->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(dishRows(screen->bodyContent()), QStringList({"Tea=3"}));
    }
};

TAVIKORN_TEST_MAIN(TestSortDishScreen)
#include "tst_sortdishscreen.moc"
