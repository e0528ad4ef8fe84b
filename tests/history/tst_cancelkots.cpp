// The cancelled kitchen-ticket lines of a date range against the fake back-office: the range
// asked, the rows, the date fields by real taps, and the failure pages.
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "history/CancelKOTScreen.h"
#include "platform/Platform.h"
#include "ui/fields/VelkoIconField.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// The last entry lacks both quantity and order number on purpose: its row must still appear, as "
// X Rasmalai|", with the missing parts empty.
Json kotEntries()
{
    return Json::array({{{"quantity", "1"}, {"dish_name", "Cold Coffee"}, {"order_no", "CAFE-9105"}},
        {{"quantity", "2"}, {"dish_name", "Veg Spring Roll"}, {"order_no", "CAFE-9102"}}, {{"dish_name", "Rasmalai"}}});
}

} // namespace

// The tests read the page from bodyIndex: 1 is the page without network, 2 the failure page and 3
// the list, which may be empty. The screen asks for its first range as it opens, so the reply and
// the network state have to be set before openScreen.
class TestCancelKots : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Returns null when the window does not show or another page is current. A QVERIFY cannot
    // stand in a function that returns a value, so each caller checks the pointer itself.
    CancelKOTScreen *openScreen(QSize size = {600, 1024})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"DeviceSummary"_qs);
        w->nav.pushNamed(u"CancelKOTs"_qs);
        settle();
        return qobject_cast<CancelKOTScreen *>(w->nav.currentPage());
    }
    // Joins the label texts of each row with a bar, for example "1 X Cold Coffee|CAFE-9105". Only
    // direct children named kotRow count as rows, so nested widgets add none.
    QStringList rowTexts(CancelKOTScreen *s) const
    {
        QStringList out;
        for (QWidget *row : s->rows()->findChildren<QWidget *>("kotRow", Qt::FindDirectChildrenOnly)) {
            QStringList parts;
            for (QLabel *l : row->findChildren<QLabel *>())
                parts << l->text();
            out << parts.join(u'|');
        }
        return out;
    }
    // Reads the newest request, so at least one must have been made; back() on an empty list is
    // undefined.
    std::pair<QString, QString> lastRange() const
    {
        const FakeBackOffice::Request r = w->bo.requests("cancelled_kot_list").back();
        return {r.qfield("start_date"), r.qfield("end_date")};
    }
    // Opens the calendar by a real tap, sets the date and confirms with OK. A failed check returns
    // from this helper only, and the calling test runs on, though it is marked as failed.
    void pick(VelkoIconField *field, QDate date)
    {
        tapThroughWindow(field->lineEdit());
        QCalendarWidget *cal = nullptr;
        QTRY_VERIFY(topDialog() && (cal = topDialog()->findChild<QCalendarWidget *>()));
        // The calendar ends at the clock's today, so a date passed in must not lie after it.
        QCOMPARE(cal->maximumDate(), Platform::clock().now().date());
        cal->setSelectedDate(date);
        tapThroughWindow(buttonWithText(topDialog(), tr_("ok").toUpper()));
        QTRY_VERIFY(!topDialog());
    }

private slots:
    void init()
    {
        // A new window with its own back-office for each test, so request counts start from zero.
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        w->bo.setReply("cancelled_kot_list", Reply::json(kotEntries()));
    }
    void cleanup() { w.reset(); }

    void opensOnToday()
    {
        const QDate today = Platform::clock().now().date();
        CancelKOTScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        QCOMPARE(w->bo.count("cancelled_kot_list"), 1);
        // Both ends of the range are today, sent as yyyy-MM-dd, while the fields show the same day
        // with its month name.
        QCOMPARE(lastRange(), std::pair(today.toString(u"yyyy-MM-dd"_qs), today.toString(u"yyyy-MM-dd"_qs)));
        QCOMPARE(w->bo.requests("cancelled_kot_list").back().qfield("rest_unique_id"), u"R4"_qs);
        QCOMPARE(s->startField()->lineEdit()->text(), today.toString(u"dd MMMM yyyy"_qs));
        QCOMPARE(s->endField()->lineEdit()->text(), today.toString(u"dd MMMM yyyy"_qs));
        const QStringList rows {
            u"1 X Cold Coffee|CAFE-9105"_qs, u"2 X Veg Spring Roll|CAFE-9102"_qs, u" X Rasmalai|"_qs};
        QCOMPARE(rowTexts(s), rows);
        saveScreenshot(&w->window, u"101-cancelled-kots"_qs);

        // The same range again shows the same rows.
        tapThroughWindow(s->searchButton());
        // Waiting for the second request first matters: the list page is already showing from the
        // first answer, so bodyIndex alone would pass at once.
        QTRY_COMPARE(w->bo.count("cancelled_kot_list"), 2);
        QTRY_COMPARE(s->bodyIndex(), 3);
        QCOMPARE(rowTexts(s), rows);
    }

    // A date picked changes its field and asks nothing; the search sends the range as it stands,
    // an end before the start too.
    void datesWaitForTheSearch()
    {
        CancelKOTScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        const QStringList before = rowTexts(s);
        pick(s->startField(), QDate(2026, 12, 10));
        pick(s->endField(), QDate(2026, 12, 3));
        QCOMPARE(s->startField()->lineEdit()->text(), u"10 December 2026"_qs);
        QCOMPARE(s->endField()->lineEdit()->text(), u"03 December 2026"_qs);
        settle();
        QCOMPARE(w->bo.count("cancelled_kot_list"), 1);
        QCOMPARE(rowTexts(s), before);

        // An empty answer replaces the three rows, so the check below proves that the list was
        // rebuilt and not merely left as it was.
        w->bo.setReply("cancelled_kot_list", Reply::json(Json::array()));
        tapThroughWindow(s->searchButton());
        QTRY_COMPARE(w->bo.count("cancelled_kot_list"), 2);
        QCOMPARE(lastRange(), std::pair(u"2026-12-10"_qs, u"2026-12-03"_qs));
        QTRY_COMPARE(s->bodyIndex(), 3);
        QVERIFY(rowTexts(s).isEmpty());
    }

    // Two search buttons exist and searchButton() gives the one in use: barSearch in the wide
    // window, wideSearch in the tall one. Resizing has to swap them without reopening the screen.
    void searchButtonByOrientation()
    {
        CancelKOTScreen *s = openScreen({1366, 768});
        QVERIFY(s);
        QCOMPARE(s->searchButton()->objectName(), u"barSearch"_qs);
        QVERIFY(!s->findChild<QPushButton *>("wideSearch")->isVisible());
        w->window.resize(600, 1024);
        QTRY_COMPARE(s->searchButton()->objectName(), u"wideSearch"_qs);
        QVERIFY(s->searchButton()->isVisible());
        QVERIFY(!s->findChild<QPushButton *>("barSearch")->isVisible());
    }

    // A failure says so (an empty range would look the same); a refusal shows no rows.
    void failures_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("body");
        QTest::newRow("failure") << Json {{"success", 102}} << 2;
        QTest::newRow("refusal") << Json {{"success", 0}, {"message", "No data"}} << 3;
    }
    void failures()
    {
        QFETCH(Json, reply);
        QFETCH(int, body);
        w->bo.setReply("cancelled_kot_list", Reply::json(reply));
        CancelKOTScreen *s = openScreen();
        QVERIFY(s);
        // Waits for the reply to be handled rather than for a page, so a wrong page fails at once
        // in the comparison below instead of after a timeout.
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QCOMPARE(s->bodyIndex(), body);
        QVERIFY(rowTexts(s).isEmpty());
        if (body == 2)
            QCOMPARE(s->findChild<QLabel *>("failed")->text(), tr_("api_catch_error_msg"));
    }

    void noNetworkRetries()
    {
        // Cut off before the screen opens, so its first request already meets no network. Once the
        // connection is back, the retry button alone must bring the three rows.
        w->env.reachability->connected = false;
        CancelKOTScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        w->env.reachability->connected = true;
        tapThroughWindow(buttonWithText(s, tr_("try_again")));
        QTRY_COMPARE(s->bodyIndex(), 3);
        QCOMPARE(rowTexts(s).size(), 3);
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// after it, or the test would not link.
TAVIKORN_TEST_MAIN(TestCancelKots)
#include "tst_cancelkots.moc"
