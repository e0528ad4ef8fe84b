/*
 * Drives the month and weekday report against a fake back office and checks what it asks for and
 * what it shows. A typical test puts a canned reply in place, opens the report by its route, waits
 * until the reply has built the body, then changes a picker and searches. Two forms of one choice
 * run side by side: the translated name in the field, and the English month name or weekday number
 * in the request. The reply has to be in place before the route is opened, because opening it
 * starts the first load.
 */
#include "ReportFixtures.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/MonthlyDayReport.h"
#include "reports/SortDishScreen.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using Reply = FakeBackOffice::Reply;

namespace {

// The figures are strings, and the second dish has no total_amount, so a body built from this
// reply holds one dish with a sub-line and one without. The text is parsed anew at each call,
// which lets a test erase or empty a key without changing another test's reply.
Json monthFigures()
{
    return Json::parse(R"({"success":1,"total_orders":"46","total_sales_amount":"24853",
        "pay_mode_sales":[{"type":"Cash","sales":"12426.5"},{"type":"Card","sales":"7455.9"},
        {"type":"UPI","sales":"4970.6"}],"cash_in":"1500","cash_out":"650",
        "dish_list":[{"dish_name":"Butter Naan","count":"24","total_amount":"1080"},
        {"dish_name":"Cold Coffee","count":"14"}]})");
}

struct MonthlyWindow : ReportWindow {
    MonthlyDayReport *openMonthly() { return openRoute<MonthlyDayReport>(u"ReportMonthlyDayWise"_qs); }
    // The first two form fields name the outlet, so starting at 2 leaves year, month and day. A
    // request must have arrived before the call, because the last one is dereferenced.
    QStringList sent(const char *endpoint, int from = 2) { return formFields(*bo.last(endpoint)).mid(from); }
};

QString fieldText(VelkoIconField *field)
{
    return field->lineEdit()->text();
}

// Labels come back in the order findChildren walks the widget tree, so comparing them with a list
// checks the order of the rows as well as their texts.
QStringList itemLabels(QWidget *content)
{
    QStringList rows;
    for (const Report_Item *row : content->findChildren<Report_Item *>())
        rows << row->label()->text();
    return rows;
}

} // namespace

// The month and weekday report: today's choice in English on the first load, the three pickers,
// the figures and dishes, the way on to the full dish list and the e-mail.
class TestMonthlyDayReport : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void theFirstLoadSendsTodaysMonthAndWeekdayNumber_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("monthKey");
        QTest::addColumn<QString>("dayKey");
        // The request numbers weekdays as QDate does, Monday 1 to Sunday 7. 20 December 2026 is a
        // Sunday, so the day sent is 7, not 0.
        QTest::newRow("Sunday") << QDate(2026, 12, 20) << "en"
                                << "December"
                                << "7"
                                << "december"
                                << "sunday";
        // With Arabic loaded the month must still travel as December. The last two columns are
        // translation keys, from which the test works out the text the fields should show.
        QTest::newRow("Monday, Arabic") << QDate(2026, 12, 14) << "ar"
                                        << "December"
                                        << "1"
                                        << "december"
                                        << "monday";
        QTest::newRow("Wednesday in January, Hindi") << QDate(2027, 1, 6) << "hi"
                                                     << "January"
                                                     << "3"
                                                     << "january"
                                                     << "wednesday";
    }
    void theFirstLoadSendsTodaysMonthAndWeekdayNumber()
    {
        QFETCH(QDate, today);
        QFETCH(QString, language);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, monthKey);
        QFETCH(QString, dayKey);
        MonthlyWindow w;
        AppLocalizations::load(language);
        // The loaded language outlives the window, and a failing QCOMPARE returns at once. The
        // guard puts English back on that way out too, so the next test does not start in Arabic
        // or Hindi.
        const auto english = qScopeGuard([] { AppLocalizations::load(u"en"_qs); });
        // The clock is set before the report opens, since the first load takes its year, month and
        // weekday from the clock's today.
        w.env.clock->setNow(QDateTime(today, QTime(10, 0)));
        w.bo.setReply("day_wise_report", Reply::json(monthFigures()));
        MonthlyDayReport *report = w.openMonthly();
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("day_wise_report"), 1);
        QCOMPARE(formFields(*w.bo.last("day_wise_report")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "year=" + QString::number(today.year()),
                "month=" + month, "day=" + day}));
        // The same choice that went out as a number or an English name is shown here in the loaded
        // language.
        QCOMPARE(fieldText(report->weekdayField()), tr_(qPrintable(dayKey)));
        QCOMPARE(fieldText(report->monthField()), tr_(qPrintable(monthKey)));
        QCOMPARE(fieldText(report->yearField()), QString::number(today.year()));
    }

    void aTranslatedChoiceTravelsInEnglishToTheDishesAndTheEmail()
    {
        MonthlyWindow w;
        AppLocalizations::load(u"ar"_qs);
        const auto english = qScopeGuard([] { AppLocalizations::load(u"en"_qs); });
        w.bo.setReply("day_wise_report", Reply::json(monthFigures()));
        w.bo.setReply("view_more_dishes", Reply::json(Json::array()));
        MonthlyDayReport *report = w.openMonthly();
        // The button comes with the dishes of the first reply, so waiting for it makes sure that
        // load is finished before the choices change.
        QTRY_VERIFY(report->viewMoreButton());
        // The month and weekday picked from the Arabic names.
        report->chosen(MonthlyDayReport::Picker::Month, report->state().months().at(2));
        // Positions in the lists start at 0: month 2 is March, and weekday 5 in a list that starts
        // on Monday is Saturday, sent as 6.
        report->chosen(MonthlyDayReport::Picker::Weekday, report->state().weekdays().at(5));
        tapThroughWindow(report->searchButton());
        // One request came from opening the report, the second from the search.
        QTRY_COMPARE(w.bo.count("day_wise_report"), 2);
        QCOMPARE(w.sent("day_wise_report"), QStringList({"year=2026", "month=March", "day=6"}));

        QStringList sent;
        w.sendEmail(report, sent);
        // A failed check inside sendEmail returns from that helper alone, so the test has to ask
        // for the failure itself before it goes on to use the fields.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(sent, QStringList({"report_type=month_day", "year=2026", "month=March", "day=6"}));

        QTRY_VERIFY(report->viewMoreButton());
        tapThroughWindow(report->viewMoreButton());
        SortDishScreen *dishes = nullptr;
        // The assignment sits inside the condition so that the cast is tried again at each poll
        // until the dish list has become the current page.
        QTRY_VERIFY((dishes = qobject_cast<SortDishScreen *>(w.nav.currentPage())));
        QTRY_COMPARE(w.bo.count("view_more_dishes"), 1);
        QCOMPARE(w.sent("view_more_dishes"), QStringList({"year=2026", "month=March", "day=6"}));
    }

    void aPickerChangesTheFieldAndSearchLoads_data()
    {
        QTest::addColumn<int>("picker");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        using P = MonthlyDayReport::Picker;
        // The years run from five before the clock's 2026 to five after it, so row 0 is 2021 and
        // row 10 is 2031.
        QTest::newRow("year, the first of eleven") << int(P::Year) << 0 << "2021"
                                                   << "year=2021";
        QTest::newRow("year, the last of eleven") << int(P::Year) << 10 << "2031"
                                                  << "year=2031";
        QTest::newRow("month") << int(P::Month) << 0 << "January"
                               << "month=January";
        QTest::newRow("weekday") << int(P::Weekday) << 6 << "Sunday"
                                 << "day=7";
    }
    void aPickerChangesTheFieldAndSearchLoads()
    {
        QFETCH(int, picker);
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        MonthlyWindow w;
        w.bo.setReply("day_wise_report", Reply::json(monthFigures()));
        MonthlyDayReport *report = w.openMonthly();
        QTRY_VERIFY(report->bodyContent());
        // The arrays below are indexed by the Picker's number, so their order of weekday, month,
        // year has to follow the order of that enum.
        VelkoIconField *fields[] = {report->weekdayField(), report->monthField(), report->yearField()};
        const QString titles[] = {tr_("select_weekday"), tr_("select_month"), tr_("select_year")};
        tapThroughWindow(fields[picker]);
        DurationDialog *chooser = nullptr;
        QTRY_VERIFY((chooser = topDialogPart<DurationDialog>()));
        const qsizetype counts[] = {7, 12, 11};
        QCOMPARE(chooser->list()->count(), counts[picker]);
        // Row 5 is the middle of the eleven years: 2021 + 5 = 2026, the clock's year.
        if (picker == int(MonthlyDayReport::Picker::Year))
            QCOMPARE(chooser->list()->item(5)->text(), u"2026"_qs);
        bool titled = false;
        for (const QLabel *label : topDialog()->findChildren<QLabel *>())
            titled = titled || label->text() == titles[picker];
        QVERIFY(titled);
        // Choosing marks a row and submitting hands it over. Without the second call the field
        // would keep its value, as the test of the closed picker shows.
        chooser->choose(row);
        chooser->submit();
        QTRY_COMPARE(fieldText(fields[picker]), shown);
        // Gives a request wrongly started by the pick time to arrive; checked at once, a count of
        // 1 would prove little.
        settle();
        QCOMPARE(w.bo.count("day_wise_report"), 1);
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        tapThroughWindow(report->searchButton());
        QTRY_COMPARE(w.bo.count("day_wise_report"), 2);
        // Looks for the changed field alone, and prints the whole request if it is missing.
        QVERIFY2(w.sent("day_wise_report").contains(sent), qPrintable(w.sent("day_wise_report").join(u' ')));
    }

    void aPickerClosedWithoutAChoiceKeepsTheValue_data() { dismissRows(); }
    void aPickerClosedWithoutAChoiceKeepsTheValue()
    {
        QFETCH(QString, press);
        MonthlyWindow w;
        w.bo.setReply("day_wise_report", Reply::json(monthFigures()));
        MonthlyDayReport *report = w.openMonthly();
        QTRY_VERIFY(report->bodyContent());
        // The pick is started and held rather than awaited, because it cannot end while its dialog
        // is open. Once the dialog is dismissed, runTask brings it to its end.
        auto picking = report->pick(MonthlyDayReport::Picker::Month);
        DurationDialog *chooser = nullptr;
        QTRY_VERIFY((chooser = topDialogPart<DurationDialog>()));
        // Row 3 is April, so a choice that slipped through the dismissal would show up against the
        // December expected below.
        chooser->choose(3);
        tapDismiss(press, topDialog());
        runTask(std::move(picking));
        QCOMPARE(fieldText(report->monthField()), u"December"_qs);
        QCOMPARE(report->state().monthSent(), u"December"_qs);
    }

    void theBodyShowsWhatTheReplyHolds_data()
    {
        // The change is a small code: "-dish_list" erases that key, "[]dish_list" replaces its
        // value with an empty array, and an empty text leaves the reply whole.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("dishes");
        // The payment modes stand between the sales amount and the cash lines, in the order of the
        // reply.
        const QStringList modes {
            tr_("txt_orders"), tr_("txt_sales_amount"), "Cash", "Card", "UPI", tr_("txt_cash_in"), tr_("txt_cash_out")};
        const QStringList none {tr_("txt_orders"), tr_("txt_sales_amount"), tr_("txt_cash_in"), tr_("txt_cash_out")};
        QTest::newRow("whole") << "" << modes << true;
        QTest::newRow("no payment modes") << "-pay_mode_sales" << none << true;
        QTest::newRow("empty payment modes") << "[]pay_mode_sales" << none << true;
        QTest::newRow("no dishes") << "-dish_list" << modes << false;
        QTest::newRow("empty dishes") << "[]dish_list" << modes << false;
    }
    void theBodyShowsWhatTheReplyHolds()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, labels);
        QFETCH(bool, dishes);
        MonthlyWindow w;
        Json reply = monthFigures();
        if (change.startsWith(u'-'))
            reply.erase(change.mid(1).toStdString());
        else if (change.startsWith(u"[]"))
            reply[change.mid(2).toStdString()] = Json::array();
        w.bo.setReply("day_wise_report", Reply::json(reply));
        MonthlyDayReport *report = w.openMonthly();
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(itemLabels(report->bodyContent()), labels);
        QCOMPARE(report->bodyContent()->findChild<QLabel *>(u"topDishes"_qs) != nullptr, dishes);
        // The way to the full list has no place without dishes, so the button is null exactly when
        // the heading is absent.
        QCOMPARE(report->viewMoreButton() != nullptr, dishes);
        const QList<Report_Dish *> rows = report->bodyContent()->findChildren<Report_Dish *>();
        QCOMPARE(rows.size(), dishes ? 2 : 0);
        if (!dishes)
            return;
        // A sub-line of money under the dish that has an amount, none under the one without.
        QCOMPARE(rows.at(0)->name()->text(), u"Butter Naan\nRs 1080.00"_qs);
        QCOMPARE(rows.at(1)->name()->text(), u"Cold Coffee"_qs);
        QCOMPARE(rows.at(1)->value()->text(), u"14"_qs);
    }

    void aReplyThatIsNoMapLeavesTheScreenAsItWas()
    {
        MonthlyWindow w;
        // The good reply is queued for the first load; the array set further down answers the
        // refresh and the search.
        w.bo.enqueue("day_wise_report", Reply::json(monthFigures()));
        MonthlyDayReport *report = w.openMonthly();
        QTRY_VERIFY(report->bodyContent());
        w.bo.setReply("day_wise_report", Reply::json(Json::array({1, 2})));
        report->refresh();
        // The reply count rises for a reply that is then ignored as well. Waiting for it shows
        // that the array has arrived, so the unchanged body below is not just an early look.
        QTRY_COMPARE(report->load().replies(), 2);
        settle();
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(report->bodyContent()->findChildren<Report_Item *>().at(0)->value()->text(), u"46"_qs);
        // After a search the spinner stays.
        tapThroughWindow(report->searchButton());
        QTRY_COMPARE(report->load().replies(), 3);
        settle();
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::Busy));
    }

    void theListPaneGetsTheEmailAlone()
    {
        MonthlyWindow w;
        w.bo.setReply("day_wise_report", Reply::json(monthFigures()));
        std::vector<bool> printGiven;
        QVERIFY(w.show(QSize(1280, 800)));
        auto *report
            = new MonthlyDayReport(w.scope, [&](QObject *, ReportActions::Action email, ReportActions::Action print) {
                  // A failing QVERIFY in here leaves the callback, not the test. The vector would
                  // then stay empty and the comparison below would fail.
                  QVERIFY(email);
                  printGiven.push_back(bool(print));
              });
        w.nav.push(report);
        // Pushed directly with a callback, the report sends nothing until the clock has moved by
        // the first step.
        QCOMPARE(w.bo.count("day_wise_report"), 0);
        w.env.clock->advance(ReportScreen::firstStepMs);
        // Comparing the whole vector checks two things: the callback ran once, and the print
        // action it was given was empty.
        QCOMPARE(printGiven, std::vector<bool>({false}));
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(w.bo.count("day_wise_report"), 1);
        w.shootEmailOnly(report, u"121-monthly"_qs);
    }
};

// Q_OBJECT is used in a source file here, so the moc file has to be included after the class it
// describes.
TAVIKORN_TEST_MAIN(TestMonthlyDayReport)
#include "tst_monthlydayreport.moc"
