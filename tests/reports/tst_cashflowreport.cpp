/*
 * Opens the cash flow report in a test window against a scripted back office, then checks the form
 * fields it sends and what the page shows for each reply. Every test builds its own CashWindow and
 * scripts replies before the action that causes the load, because the page asks for data as soon
 * as it opens. Loads finish later, so tests wait on request or reply counters before reading the
 * page. A reply put in with enqueue is used once, ahead of the standing one from setReply. Filters
 * are changed through the real choosers, so the path from tap to request is covered as well.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "dayclose/CashFlowCategoryDialog.h"
#include "reports/CashFlowReport.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"

#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// One id is a number and the other a string, so picking each row shows that both forms go out as
// plain text, cat_id=1 and cat_id=3.
Json cashCategories()
{
    return Json::parse(R"([{"id":1,"category_name":"Milk and groceries"},{"id":"3","category_name":"Repairs"}])");
}

// The totals stay "0" whatever entries are passed in, so this reply cannot be used to check sums.
Json cashEntries(const Json &entries)
{
    return {{"cash_flow_data", entries}, {"total_cr_amt", "0"}, {"total_dr_amt", "0"}};
}

// Every text part is filled here. Tests that need empty, null or absent parts write their own JSON
// instead.
Json cashEntry(const char *id, const char *type, const char *amount)
{
    return {{"id", id}, {"date_time", "2026-12-15 10:00:00"}, {"cash_amount", amount}, {"type", type},
        {"pay_mode", "1"}, {"payment_mode", "Cash"}, {"cat_id", "1"}, {"category_name", "Milk and groceries"},
        {"description", "For the kitchen"}};
}

// The outlet with its two categories and an empty day, unless a test scripts otherwise.
struct CashWindow : ReportWindow {
    // Passing false leaves both endpoints without a reply, for a test that scripts the category
    // failure itself. Otherwise these replies stand for every load that has no queued reply.
    CashWindow(bool scripted = true)
    {
        if (!scripted)
            return;
        bo.setReply("get_cash_flow_category", Reply::json(cashCategories()));
        bo.setReply("cash_in_out_statistics", Reply::json(cashEntries(Json::array())));
    }
    CashFlowReport *openCash(QSize size = QSize(800, 1280))
    {
        return openRoute<CashFlowReport>(u"ReportCashFlow"_qs, size);
    }
    // The fields of the last report request after the outlet pair and the dates.
    QStringList lastFilter() { return formFields(*bo.last("cash_in_out_statistics")).mid(4); }
};

// Reads the texts from the model's roles, not from painted pixels. Callers rely on the order:
// index 1 is the amount and index 3 the direction.
QStringList shownRow(const CashFlowReport *report, int row)
{
    const QModelIndex at = report->state().model().index(row);
    QStringList texts;
    for (int role : {CashFlowModel::DateRole, CashFlowModel::AmountRole, CashFlowModel::PaymentModeRole,
             CashFlowModel::DirectionRole, CashFlowModel::CategoryRole, CashFlowModel::NoteRole})
        texts << at.data(role).toString();
    return texts;
}

// Picks the type at `row` of the chooser the type field opens.
void pickTypeRow(CashFlowReport *report, int row)
{
    tapThroughWindow(report->typeField()->lineEdit());
    DurationDialog *d = nullptr;
    // On a timeout the macro returns from this helper only and the test goes on, so callers check
    // the resulting load count or reply count themselves.
    QTRY_VERIFY((d = topDialogPart<DurationDialog>()));
    // Choosing a row and submitting are two steps here, while in the category picker a single tap
    // on the row is enough.
    d->choose(row);
    d->submit();
}

// Taps the category at `row` of the picker the category field opens.
void pickCategoryRow(CashFlowReport *report, int row)
{
    tapThroughWindow(report->categoryField()->lineEdit());
    CashFlowCategoryDialog *d = nullptr;
    QTRY_VERIFY((d = topDialogPart<CashFlowCategoryDialog>()));
    // The bounds check comes first because at() must not be given an index past the end.
    QVERIFY(row < d->rows().size());
    tapThroughWindow(d->rows().at(row));
}

} // namespace

// The cash in and out report: its direction and category filters and what they send, the boxes
// of its entries, the busy state of every load, the categories that failed, and its e-mail.
class TestCashFlowReport : public QObject
{
    Q_OBJECT

private slots:
    void theFirstLoadAsksTheCategoriesThenAllEntries()
    {
        CashWindow w;
        CashFlowReport *report = w.openCash();
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("cash_in_out_statistics"), 1);
        QCOMPARE(w.bo.count("get_cash_flow_category"), 1);
        const std::vector<FakeBackOffice::Request> asked = w.bo.requests();
        // The category request must be the one directly before the report request, so the last two
        // entries of the log show the order.
        QCOMPARE(asked.at(asked.size() - 2).endpoint, std::string("get_cash_flow_category"));
        // Unset filters are still sent, as empty values, and the range starts out as a single day.
        QCOMPARE(formFields(*w.bo.last("cash_in_out_statistics")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15",
                "cat_id=", "type="}));
        QCOMPARE(report->typeField()->lineEdit()->text(), tr_("all_type"));
        QCOMPARE(report->categoryField()->lineEdit()->text(), tr_("all_category"));
        // The reply holds two categories and the page puts an "all" row before them. Picker row 0
        // therefore means no filter, and row 2 is the second category of the reply.
        QCOMPARE(report->state().categories().size(), qsizetype(3));
        QTRY_VERIFY(report->noDataBox());
        QCOMPARE(report->noDataBox()->text(), tr_("txt_no_data"));
    }

    // The numbers are chooser rows, tapped in order, types before categories. "sent" is the filter
    // after the last tap: type row 1 and then category row 2 end as cat_id=3 and type=cr.
    void aNewTypeOrCategoryLoadsAtOnce_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("categories");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("cash in") << QList<int> {1} << QList<int> {} << QStringList({"cat_id=", "type=cr"});
        QTest::newRow("cash out") << QList<int> {2} << QList<int> {} << QStringList({"cat_id=", "type=dr"});
        // Going back to row 0 must clear the filter sent before, so the last request carries an
        // empty type again.
        QTest::newRow("cash out, then all types")
            << QList<int> {2, 0} << QList<int> {} << QStringList({"cat_id=", "type="});
        QTest::newRow("a category of a numeric id")
            << QList<int> {} << QList<int> {1} << QStringList({"cat_id=1", "type="});
        QTest::newRow("a category, then all categories")
            << QList<int> {} << QList<int> {2, 0} << QStringList({"cat_id=", "type="});
        QTest::newRow("cash in of a category")
            << QList<int> {1} << QList<int> {2} << QStringList({"cat_id=3", "type=cr"});
    }
    void aNewTypeOrCategoryLoadsAtOnce()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, categories);
        QFETCH(QStringList, sent);
        CashWindow w;
        CashFlowReport *report = w.openCash();
        // Waits for the reply and not just the request, so the first load is finished before the
        // first tap and counting can start from 1.
        QTRY_COMPARE(report->load().replies(), 1);
        int loads = 1;
        for (int row : types) {
            pickTypeRow(report, row);
            ++loads;
            QTRY_COMPARE(w.bo.count("cash_in_out_statistics"), loads);
            QCOMPARE(report->typeField()->lineEdit()->text(), report->state().types().at(row));
        }
        for (int row : categories) {
            pickCategoryRow(report, row);
            ++loads;
            QTRY_COMPARE(w.bo.count("cash_in_out_statistics"), loads);
            QCOMPARE(report->categoryField()->lineEdit()->text(),
                JsonText::get(report->state().categories().at(row), "category_name"));
        }
        QCOMPARE(w.lastFilter(), sent);
        // Changing a filter reloads the entries alone; the categories from the opening are kept.
        QCOMPARE(w.bo.count("get_cash_flow_category"), 1);
    }

    void aNewDateWaitsForTheSearch()
    {
        CashWindow w;
        CashFlowReport *report = w.openCash();
        QTRY_COMPARE(report->load().replies(), 1);
        pickTypeRow(report, 2);
        QTRY_COMPARE(report->load().replies(), 2);
        report->range().setStart(QDate(2026, 12, 1));
        // Gives a load the chance to start, so that the unchanged count of 2 really shows that a
        // new date sends nothing by itself.
        settle();
        QCOMPARE(w.bo.count("cash_in_out_statistics"), 2);
        tapThroughWindow(report->searchButton());
        QTRY_COMPARE(w.bo.count("cash_in_out_statistics"), 3);
        // The search sends the new start date together with the type picked earlier, so setting a
        // date does not reset the filters.
        QCOMPARE(formFields(*w.bo.last("cash_in_out_statistics")).mid(2),
            QStringList({"start_date=2026-12-01", "end_date=2026-12-15", "cat_id=", "type=dr"}));
    }

    void anEntrysBox_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("shown");
        const QString in = tr_("txt_cash_in");
        // The box shows cash out in upper case but cash in as the localized text stands, so only
        // this one is converted.
        const QString out = tr_("txt_cash_out").toUpper();
        QTest::newRow("cash in, every part")
            << R"({"id":1,"date_time":"2026-12-15 09:10:00","cash_amount":"12.5","type":"cr","pay_mode":"1",)"
               R"("payment_mode":"Cash","cat_id":"1","category_name":"Milk","description":"Float"})"
            << QStringList({"2026-12-15 09:10:00", "Rs12.50", "Cash", in, "Milk", "(Float)"});
        // An amount sent as a JSON number is formatted like one sent as text: 500 becomes Rs500.00
        // as "12.5" becomes Rs12.50. An empty note stays empty and gets no brackets.
        QTest::newRow("cash out upper-cased, empty mode, category and note")
            << R"({"id":2,"date_time":"2026-12-15 13:20:00","cash_amount":500,"type":"dr","payment_mode":"",)"
               R"("category_name":"","description":""})"
            << QStringList({"2026-12-15 13:20:00", "Rs500.00", "", out, "", ""});
        // Only "dr" counts as cash out; an unknown type such as "xx" falls to cash in. Nulls and a
        // missing date become empty texts.
        QTest::newRow("another type is cash in; no date, nulls")
            << R"({"id":3,"cash_amount":"7","type":"xx","payment_mode":null,"category_name":null,"description":null})"
            << QStringList({"", "Rs7.00", "", in, "", ""});
        // A text that cannot be read as a number keeps the currency prefix and is otherwise left
        // alone, giving Rsn/a.
        QTest::newRow("an amount that is no number, as sent")
            << R"({"id":4,"date_time":"today","cash_amount":"n/a","type":"dr"})"
            << QStringList({"today", "Rsn/a", "", out, "", ""});
    }
    void anEntrysBox()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, shown);
        CashWindow w;
        // Replaces the empty day set by the constructor. The parsed value is dereferenced
        // directly, so each data row must hold valid JSON.
        w.bo.setReply("cash_in_out_statistics", Reply::json(cashEntries(Json::array({*JsonText::parse(entry)}))));
        CashFlowReport *report = w.openCash();
        QTRY_VERIFY(report->entryList());
        QCOMPARE(report->entryList()->model()->rowCount(), 1);
        QCOMPARE(shownRow(report, 0), shown);
        QVERIFY(!report->noDataBox());
    }

    void failedCategoriesLeaveAnEmptyPickerAndLoadForAll_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("refused") << true;
        QTest::newRow("no network") << false;
    }
    void failedCategoriesLeaveAnEmptyPickerAndLoadForAll()
    {
        QFETCH(bool, connected);
        CashWindow w(false);
        w.bo.setReply("get_cash_flow_category", Reply::json({{"success", 0}, {"message", "No categories"}}));
        w.bo.setReply("cash_in_out_statistics", Reply::json(cashEntries(Json::array({cashEntry("1", "cr", "10")}))));
        // Has to be set before the page opens, since the first load starts with it.
        w.env.reachability->connected = connected;
        CashFlowReport *report = w.openCash();
        if (connected) {
            QTRY_VERIFY(report->entryList());
            QCOMPARE(w.lastFilter(), QStringList({"cat_id=", "type="}));
        } else {
            QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::NoNetwork));
            // The category request has said so itself.
            QVERIFY(w.hook.messages.contains(tr_("api_no_net_msg")));
            w.env.reachability->connected = true;
        }
        // Not even the "all" row is added when the categories fail, which is why the field's text
        // is empty and not the "all categories" label.
        QVERIFY(report->state().categories().isEmpty());
        QCOMPARE(report->categoryField()->lineEdit()->text(), QString());
        tapThroughWindow(report->categoryField()->lineEdit());
        CashFlowCategoryDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<CashFlowCategoryDialog>()));
        QVERIFY(d->rows().isEmpty());
    }

    void anotherSuccessShowsTheLastRecordsEntries()
    {
        CashWindow w;
        w.bo.enqueue("cash_in_out_statistics", Reply::json({{"success", 0}, {"message", "Nothing"}}));
        CashFlowReport *report = w.openCash();
        QTRY_VERIFY(report->noDataBox());
        // A reply with success 0 still leads to the report's own page, not to one of the failure
        // pages.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        w.bo.enqueue("cash_in_out_statistics",
            Reply::json(cashEntries(Json::array({cashEntry("1", "cr", "10"), cashEntry("2", "dr", "4")}))));
        report->search();
        QTRY_VERIFY(report->entryList());
        QCOMPARE(report->entryList()->model()->rowCount(), 2);
        w.bo.enqueue("cash_in_out_statistics", Reply::json({{"success", 0}, {"message", "Nothing"}}));
        report->search();
        // The entries of the second load are still on screen, so waiting for the list alone could
        // pass too early. The third reply must have arrived before the rows are checked.
        QTRY_COMPARE(report->load().replies(), 3);
        QTRY_VERIFY(report->entryList());
        QCOMPARE(report->entryList()->model()->rowCount(), 2);
        QCOMPARE(shownRow(report, 1).at(1), u"Rs4.00"_qs);
    }

    void everyLoadShowsTheBusyStateTheRefreshToo()
    {
        CashWindow w;
        w.bo.enqueue("cash_in_out_statistics", Reply::json(cashEntries(Json::array({cashEntry("1", "cr", "10")}))));
        CashFlowReport *report = w.openCash();
        QTRY_VERIFY(report->entryList());
        // The delayed reply keeps the load open long enough for the busy page to be seen right
        // after the tap.
        w.bo.enqueue(
            "cash_in_out_statistics", Reply::json(cashEntries(Json::array({cashEntry("2", "dr", "4")}))).after(300));
        tapThroughWindow(report->refreshButton());
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::Busy));
        QTRY_COMPARE(report->load().replies(), 2);
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        // The direction changed from cash in to cash out, so the refreshed entry has replaced the
        // old one.
        QCOMPARE(shownRow(report, 0).at(3), tr_("txt_cash_out").toUpper());
    }

    void aLateReplyForAnEarlierFilterIsDropped()
    {
        CashWindow w;
        CashFlowReport *report = w.openCash();
        QTRY_COMPARE(report->load().replies(), 1);
        // The reply to the first pick is held back while the reply to the second comes at once, so
        // they arrive in reverse order.
        w.bo.enqueue(
            "cash_in_out_statistics", Reply::json(cashEntries(Json::array({cashEntry("1", "cr", "10")}))).after(400));
        w.bo.enqueue("cash_in_out_statistics", Reply::json(cashEntries(Json::array({cashEntry("2", "dr", "4")}))));
        pickTypeRow(report, 1);
        // The first request must be out before the second pick, or the two queued replies would
        // not be matched to the intended filters.
        QTRY_COMPARE(w.bo.count("cash_in_out_statistics"), 2);
        pickTypeRow(report, 2);
        // Dropped replies are counted too: one from the opening plus two from the picks makes 3.
        // Only then has the late reply had its chance to overwrite the newer entry.
        QTRY_COMPARE(report->load().replies(), 3);
        QCOMPARE(w.lastFilter(), QStringList({"cat_id=", "type=dr"}));
        QCOMPARE(report->state().model().rowCount(), 1);
        QCOMPARE(report->state().model().entries().at(0).id, u"2"_qs);
        QCOMPARE(report->typeField()->lineEdit()->text(), tr_("txt_cash_out"));
    }

    void theEmailCarriesTheDatesAlone()
    {
        CashWindow w;
        CashFlowReport *report = w.openCash();
        QTRY_COMPARE(report->load().replies(), 1);
        pickTypeRow(report, 1);
        pickCategoryRow(report, 1);
        QTRY_COMPARE(report->load().replies(), 3);
        // No search follows, so the e-mail must take its dates from the range as it is set now.
        // The type and category picked above must not appear in it.
        report->range().setStart(QDate(2026, 12, 2));
        QStringList sent;
        w.sendEmail(report, sent);
        // A failed check inside sendEmail would not stop this test, so it ends here before
        // comparing fields that may not have been filled.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(sent, QStringList({"report_type=cash_in_out", "start_date=2026-12-02", "end_date=2026-12-15"}));
    }

    void screenshots()
    {
        CashWindow w;
        Json entries = Json::array({cashEntry("1", "cr", "2000"), cashEntry("2", "dr", "350.5")});
        // An entry without payment mode, category or note, so the picture shows a bare box next to
        // full ones.
        entries.push_back({{"id", 3}, {"date_time", "2026-12-15 13:20:00"}, {"cash_amount", "500"}, {"type", "dr"},
            {"payment_mode", ""}, {"category_name", ""}, {"description", ""}});
        w.bo.setReply("cash_in_out_statistics", Reply::json(cashEntries(entries)));
        CashFlowReport *report = w.openCash(QSize(1280, 800));
        QTRY_VERIFY(report->entryList());
        w.shootEmailOnly(report, u"122-cashflow"_qs);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file; without it the meta-object code would be missing at link time.
TAVIKORN_TEST_MAIN(TestCashFlowReport)
#include "tst_cashflowreport.moc"
