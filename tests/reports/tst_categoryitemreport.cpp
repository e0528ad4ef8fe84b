/*
 * Checks a report built from two chained requests, category_statistics first and dish_statistics
 * after its reply, whose lists go into two boxes and into one print job. Each test scripts both
 * endpoints, opens the page through CatItemWindow and waits for the body or for a request count
 * before counting rows. Delayed replies hold one request open so that the state between the two
 * can be observed. Printing ends in a recorder, where job names and payloads are compared.
 */
#include "ReportFixtures.h"
#include "SlipFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/CategoryItemReport.h"
#include "ui/alerts/ReplyPages.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using Reply = FakeBackOffice::Reply;

namespace {

struct CatItemWindow : ReportWindow {
    RecordingPrints prints;
    // Returns null when the window cannot be shown or the current page is of another type. The
    // page is read only after settling, once the navigation has been carried out.
    CategoryItemReport *openReport(QSize size = QSize(800, 1280))
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"ReportCatItem"_qs);
        settle();
        return qobject_cast<CategoryItemReport *>(nav.currentPage());
    }
};

// The tests count on this list giving exactly one row in the category box.
Json categories()
{
    return SlipFixtures::categoriesAndItems()["cat"];
}

Json items(int count = 1)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"dish_name", "Tea " + std::to_string(i)}, {"quantity", "3"}, {"total_amount", "60"}});
    return list;
}

// A missing box gives -1 and an empty one 0, so a check for 0 rows also proves that the box
// exists.
int rowsIn(QWidget *box)
{
    return box ? int(box->findChildren<Report_Dish *>().size()) : -1;
}

} // namespace

// The category and item report: its two requests one after the other, its boxes, its print.
class TestCategoryItemReport : public QObject
{
    Q_OBJECT

private slots:
    void asksTheItemsOnlyOnceTheCategoriesAnswered()
    {
        CatItemWindow w;
        // The delay keeps the category request unanswered while the next checks confirm that no
        // item request has gone out yet.
        w.bo.setReply("category_statistics", Reply::json(categories()).after(200));
        w.bo.setReply("dish_statistics", Reply::json(items()));
        CategoryItemReport *report = w.openReport();
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("category_statistics"), 1);
        QCOMPARE(w.bo.count("dish_statistics"), 0);
        QTRY_COMPARE(w.bo.count("dish_statistics"), 1);
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(formFields(*w.bo.last("dish_statistics")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15"}));
        QCOMPARE(rowsIn(report->itemBox()), 1);
        QCOMPARE(rowsIn(report->categoryBox()), 1);
    }

    void itemsWithoutNetworkLeaveTheirBoxEmptyAndSayNothing()
    {
        CatItemWindow w;
        w.bo.setReply("category_statistics", Reply::json(categories()));
        // The answer is an object and not a list of items. The page still opens with the
        // categories, and the item box keeps its header but has no rows.
        w.bo.setReply("dish_statistics", Reply::json({{"success", 101}}));
        CategoryItemReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(rowsIn(report->categoryBox()), 1);
        QCOMPARE(rowsIn(report->itemBox()), 0);
        QVERIFY(report->itemBox()->findChild<QLabel *>(u"boxHeader"_qs));
        QVERIFY(w.hook.messages.isEmpty());
    }

    void categoriesWithoutNetworkShowThePanel()
    {
        CatItemWindow w;
        // When the category request fails, the failure page is shown, but the chain goes on to the
        // item request.
        w.bo.setReply("category_statistics", Reply::raw("<html>down</html>", "text/html", 500));
        w.bo.setReply("dish_statistics", Reply::json(items()));
        CategoryItemReport *report = w.openReport();
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::Failed));
        // The items were still asked for.
        QTRY_COMPARE(w.bo.count("dish_statistics"), 1);
    }

    void twoEmptyListsShowBothHeadersAndPrintNothing()
    {
        CatItemWindow w;
        w.bo.setReply("category_statistics", Reply::json(Json::array()));
        w.bo.setReply("dish_statistics", Reply::json(Json::array()));
        CategoryItemReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(rowsIn(report->itemBox()), 0);
        QCOMPARE(rowsIn(report->categoryBox()), 0);
        QCOMPARE(report->bodyContent()->findChildren<QLabel *>(u"boxHeader"_qs).size(), 2);
        // With both lists empty, printing only gives the "no data" message; nothing reaches the
        // recorder.
        runTask(report->printClick());
        QCOMPARE(w.hook.messages, QStringList({tr_("txt_no_data")}));
        QVERIFY(w.prints.prints.empty());
    }

    void oneEmptyListPrintsTheOtherAndAnEmptySection()
    {
        CatItemWindow w;
        w.bo.setReply("category_statistics", Reply::json(categories()));
        w.bo.setReply("dish_statistics", Reply::json(Json::array()));
        CategoryItemReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        runTask(report->printClick());
        QCOMPARE(w.prints.prints.size(), size_t(1));
        QCOMPARE(w.prints.prints.at(0).first, u"p_catitem"_qs);
        // The empty list is sent as an empty array and not left out, so the payload has both
        // sections.
        QCOMPARE(w.prints.prints.at(0).second, Json({{"items", Json::array()}, {"cat", categories()}}));
        // The order of the keys matters as well as their content: the items must come first.
        QVERIFY(w.prints.prints.at(0).second.begin().key() == "items");
    }

    void refreshKeepsTheListsUntilBothRepliesAreIn()
    {
        CatItemWindow w;
        w.bo.enqueue("category_statistics", Reply::json(categories()));
        w.bo.enqueue("dish_statistics", Reply::json(items()));
        CategoryItemReport *report = w.openReport();
        QTRY_COMPARE(rowsIn(report->itemBox()), 1);
        w.bo.enqueue("category_statistics", Reply::json(Json::array()));
        w.bo.enqueue("dish_statistics", Reply::json(items(4)).after(300));
        report->refresh();
        // The second item request goes out only after the new category reply, so at this point the
        // empty category list is already in. Both boxes must still show their old single row, as
        // the page changes them together once the items arrive.
        QTRY_COMPARE(w.bo.count("dish_statistics"), 2);
        QCOMPARE(rowsIn(report->itemBox()), 1);
        QCOMPARE(rowsIn(report->categoryBox()), 1);
        QTRY_COMPARE(rowsIn(report->itemBox()), 4);
        QCOMPARE(rowsIn(report->categoryBox()), 0);
    }

    void inLandscapeALongItemListScrollsInsideItsBox()
    {
        CatItemWindow w;
        w.bo.setReply("category_statistics", Reply::json(categories()));
        // Sixty rows are more than the box can show at this window height, while the single
        // category fits without scrolling.
        w.bo.setReply("dish_statistics", Reply::json(items(60)));
        CategoryItemReport *report = w.openReport(QSize(1280, 800));
        QTRY_VERIFY(report->bodyContent());
        QTRY_VERIFY(report->isLandscape());
        auto *itemScroll = report->itemBox()->findChild<QScrollArea *>(u"boxScroll"_qs);
        auto *categoryScroll = report->categoryBox()->findChild<QScrollArea *>(u"boxScroll"_qs);
        QVERIFY(itemScroll && categoryScroll);
        // The scroll range is known only after layout, hence the wait.
        QTRY_VERIFY(itemScroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(categoryScroll->verticalScrollBar()->maximum(), 0);
        // The boxes stand side by side inside the window; nothing scrolls the two together.
        QVERIFY(!report->bodyContent()->findChild<QScrollArea *>(u"reportBody"_qs));
        QVERIFY(report->itemBox()->geometry().bottom() <= report->bodyContent()->height());
        settle();
        saveScreenshot(&w.window, u"120-category-item-landscape"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestCategoryItemReport)
#include "tst_categoryitemreport.moc"
