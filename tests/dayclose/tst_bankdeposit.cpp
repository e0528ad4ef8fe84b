// Bank deposits against the back-office: the plain deposit with its history and delete, and the
// date-wise deposit with its day table, its check and what it sends.
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/AdvBankTransferScreen.h"
#include "dayclose/AdvBankTransferState.h"
#include "dayclose/BankTransferScreen.h"
#include "dayclose/BankTransferState.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Today is the fake clock's 2026-12-15.
const char *const kHistory
    = R"([{"bank_deposite":"500","deposite_time":"2026-12-14 18:00:00","notes":"Monday",)"
      R"("daily_balance_id":11},{"bank_deposite":"250.5","deposite_time":"2026-12-15 09:30:00",)"
      R"("daily_balance_id":12},{"bank_deposite":"20","deposite_time":"15/12/2026","notes":""}])";

// Collects the texts of the labels with one object name, in the order findChildren() gives them. A
// header label that shares the name comes along as the first entry; no match gives an empty list.
QStringList bankLabels(QWidget *in, const QString &name)
{
    QStringList out;
    for (QLabel *l : in->findChildren<QLabel *>(name))
        out << l->text();
    return out;
}

} // namespace

// Drives both deposit pages through their widgets and then reads what the fake back office
// received. Time comes from a fake clock, so delayed loads run when a test moves it on. The
// window, the replies and the recorded requests are new for each test and data row.
class TestBankDeposit : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Opens the page above ReportStock, so a page that closes itself is seen by ReportStock being
    // the current route again. Gives null when the window does not show or the page is not an S;
    // callers check that first.
    template <typename S> S *open(const char *route, QSize size = QSize(1280, 800))
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(QStringLiteral("ReportStock"));
        w->nav.pushNamed(QString::fromLatin1(route));
        return qobject_cast<S *>(w->nav.currentPage());
    }

    // Types key by key as a user would, after any text already in the field. Without a line edit
    // it does nothing, and the test's next check on the input then fails.
    static void type(VelkoTextField *field, const QString &text)
    {
        QLineEdit *edit = field->lineEdit();
        if (!edit)
            return;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // The note is reached through editor(), not through lineEdit() as in type().
    static void typeNote(VelkoTextField *field, const QString &text)
    {
        QWidget *editor = field->editor();
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }

private slots:
    // The keys are saved before getBrandConfig() runs. The default replies are a history of three
    // rows and an update that succeeds; a test replaces them before the request they answer.
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("brand_id", "b1");
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("currency", "Rs");
        w->scope.placeOrderProvider().getBrandConfig();
        w->bo.setReply("bank_deposite_history", Reply::json(Json::parse(kHistory)));
        w->bo.setReply("update_bank_deposite", Reply::json({{"success", 1}}));
    }
    // Dialogs are closed while their window is still there. This runs after a failed test as well.
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
    }

    // Only today's deposit may go: a red, live icon; yesterday's and an unreadable time are inert
    // in the page colour. A note line only where there is a note.
    void theHistory()
    {
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        // The history is not asked for on opening: its load waits on the clock, so a test has to
        // advance it by 10 ms before it can expect the section.
        QVERIFY(w->bo.requests("bank_deposite_history").empty());
        w->env.clock->advance(10);
        QTRY_VERIFY(s->historySection());
        QCOMPARE(w->bo.requests("bank_deposite_history").front().fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id"}));
        const QList<QPushButton *> icons = s->deleteIcons();
        QCOMPARE(icons.size(), 4); // the header's, then one a row
        const QColor page = ColorHelper::theme().pageBg;
        const QColor red = ColorHelper::color(ColorHelper::k_red);
        // In icon order: the header, yesterday's row, today's row, and "15/12/2026", which names
        // today but in a form that is not read as a date.
        const QList<QColor> colours {page, page, red, page};
        for (int i = 0; i < icons.size(); ++i) {
            QCOMPARE(icons.at(i)->property("iconColour").value<QColor>(), colours.at(i));
            QCOMPARE(icons.at(i)->isEnabled(), colours.at(i) == red);
        }
        // Of the three rows the second has no notes key and the third an empty note; neither may
        // draw a label.
        QCOMPARE(bankLabels(s, "bankHistoryNote"), QStringList {"Monday"});
        QCOMPARE(bankLabels(s, "bankHistoryTime"),
            (QStringList {tr_("time_title"), "2026-12-14 18:00:00", "2026-12-15 09:30:00", "15/12/2026"}));
        // Amounts get two decimals whatever the reply holds: "500" shows as 500.00 and "250.5" as
        // 250.50.
        QCOMPARE(bankLabels(s, "bankHistoryAmount"), (QStringList {tr_("txt_amount"), "500.00", "250.50", "20.00"}));
        saveScreenshot(&w->window, QStringLiteral("118-bank-deposit"));
    }

    // A note is shown as it was typed: markup in it is not drawn.
    void aNoteIsShownAsTyped()
    {
        w->bo.setReply("bank_deposite_history",
            Reply::json(Json::parse(R"([{"bank_deposite":"500","deposite_time":"2026-12-15 09:30:00",)"
                                    R"("notes":"Deposit <i>slip</i>","daily_balance_id":12}])")));
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        w->env.clock->advance(10);
        QTRY_VERIFY(s->historySection());
        // The label has to hold the raw text. Since it would do so even if drawn as markup, the
        // next check looks at the drawing.
        QCOMPARE(bankLabels(s, "bankHistoryNote"), QStringList {"Deposit <i>slip</i>"});
        QCOMPARE(drawnAsMarkup(s), QStringList());
    }

    // A history that is no list shows no history at all.
    void aHistoryThatIsNoList()
    {
        // An object comes where a list is expected.
        w->bo.setReply("bank_deposite_history", Reply::json({{"success", 0}}));
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        w->env.clock->advance(10);
        QTRY_COMPARE(w->bo.requests("bank_deposite_history").size(), size_t(1));
        // Waits for the request, then for the progress to end, then settles: the missing section
        // is checked once the reply has been dealt with, not while it is on its way.
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
        QVERIFY(!s->historySection());
    }

    // The amount's point rule, an empty note as an empty text; success closes without a reload.
    void aDeposit_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("historyLoads");
        // A bare point is filled up with a zero on its open side, "250." to "250.0" and ".5" to
        // "0.5"; an amount without a point is sent unchanged.
        QTest::newRow("trailing point") << "b1"
                                        << "250."
                                        << "250.0" << 1;
        QTest::newRow("leading point") << "b1"
                                       << ".5"
                                       << "0.5" << 1;
        QTest::newRow("the firm without history") << "hulme425"
                                                  << "80"
                                                  << "80" << 0;
    }
    void aDeposit()
    {
        QFETCH(QString, brand);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(int, historyLoads);
        // Replaces the brand from init() before the page opens, as the brand decides whether a
        // history is loaded.
        KeyConst::saveString("brand_id", brand);
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        w->env.clock->advance(10);
        QTRY_COMPARE(int(w->bo.requests("bank_deposite_history").size()), historyLoads);
        // In these rows the currency shows exactly where a history is loaded.
        QTRY_COMPARE(s->state().showsCurrency(), historyLoads > 0);
        // The history's reply draws the form again: type into the one drawn with it.
        if (historyLoads > 0)
            QTRY_VERIFY(s->historySection());
        QTRY_VERIFY(s->amountField());
        type(s->amountField(), typed);
        tapThroughWindow(s->saveButton());
        QTRY_COMPARE(w->nav.currentRouteName(), QStringLiteral("ReportStock"));
        const auto req = w->bo.requests("update_bank_deposite").front();
        QCOMPARE(req.fieldNames(),
            (std::vector<std::string> {
                "restaurant_id", "rest_unique_id", "user_id", "deposite_time", "bank_deposite", "note"}));
        QCOMPARE(req.qfield("bank_deposite"), sent);
        // The note's field is sent even when nothing was typed, as the list of field names above
        // shows too.
        QCOMPARE(req.qfield("note"), QString());
        // The time of the deposit is taken from the clock; the 10 ms advanced above do not show in
        // whole seconds.
        QCOMPARE(req.qfield("deposite_time"), QStringLiteral("2026-12-15 10:00:00"));
        // The same count as before the save, so success did not ask for the history again.
        QCOMPARE(int(w->bo.requests("bank_deposite_history").size()), historyLoads);
    }

    // The amounts that stop a save before it is sent.
    void aDepositRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        // Nothing typed and a point without digits are told apart by their error texts. The column
        // holds the text's key, which the test translates.
        QTest::newRow("empty") << ""
                               << "empty_amount";
        QTest::newRow("lone point") << "."
                                    << "invalid_amount";
    }
    void aDepositRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        // The form is there before the history has loaded, so the clock is not moved here.
        type(s->amountField(), typed);
        tapThroughWindow(s->saveButton());
        QCOMPARE(s->amountField()->error(), tr_(error.toLatin1().constData()));
        // Lets anything already queued run, so that a save sent late would still be caught.
        settle();
        QVERIFY(w->bo.requests("update_bank_deposite").empty());
    }

    // A refused delete shows the service's message and keeps the row; a done one reloads 500 ms on.
    void deleteToday_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("loadsAfter");
        QTest::addColumn<QString>("message");
        // The load count includes the page's first one: 1 means no reload after the delete, 2
        // means one.
        QTest::newRow("refused") << R"({"success":0,"message":"Day closed"})" << 1 << "Day closed";
        QTest::newRow("done") << R"({"success":1})" << 2 << "";
    }
    void deleteToday()
    {
        QFETCH(QString, reply);
        QFETCH(int, loadsAfter);
        QFETCH(QString, message);
        w->bo.setReply("delete_bank_deposite_entry", Reply::json(Json::parse(reply.toStdString())));
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        w->env.clock->advance(10);
        QTRY_VERIFY(s->historySection());
        // Icon 2 is today's row: the header has 0 and yesterday's row 1.
        tapThroughWindow(s->deleteIcons().at(2));
        DeleteAlert *ask = nullptr;
        // The assignment inside the condition keeps the dialog found by the try that passes; the
        // doubled brackets mark it as meant.
        QTRY_VERIFY((ask = topDialogPart<DeleteAlert>()));
        tapThroughWindow(ask->yesButton());
        QTRY_COMPARE(w->bo.requests("delete_bank_deposite_entry").size(), size_t(1));
        const auto req = w->bo.requests("delete_bank_deposite_entry").front();
        QCOMPARE(req.fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "daily_balance_id", "deposite_time"}));
        // The id is a number in the history and goes out as text.
        QCOMPARE(req.qfield("daily_balance_id"), QStringLiteral("12"));
        QCOMPARE(req.qfield("deposite_time"), QStringLiteral("2026-12-15 09:30:00"));
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
        // Even after a successful delete there is no reload yet; it waits for the clock to move on
        // 500 ms.
        QCOMPARE(w->bo.requests("bank_deposite_history").size(), size_t(1));
        if (!message.isEmpty())
            QTRY_VERIFY(w->hook.messages.contains(message));
        w->env.clock->advance(500);
        QTRY_COMPARE(int(w->bo.requests("bank_deposite_history").size()), loadsAfter);
        // The fake still answers with the same three rows, so header and rows make four icons in
        // both cases.
        QTRY_COMPARE(s->deleteIcons().size(), 4);
    }

    // Once a deposit is gone the list is the reloaded one alone: no row of the old list stays on
    // the page with a delete icon that still takes a tap.
    void aDeleteRedrawsTheList()
    {
        w->bo.setReply("delete_bank_deposite_entry", Reply::json({{"success", 1}}));
        auto *s = open<BankTransferScreen>("BankDeposite");
        QVERIFY(s);
        w->env.clock->advance(10);
        QTRY_VERIFY(s->historySection());
        // The shorter history is set after the first load, so the page starts with three rows and
        // the reload brings two: yesterday's and the one with the unreadable time.
        const Json left = Json::parse(kHistory);
        w->bo.setReply("bank_deposite_history", Reply::json(Json::array({left[0], left[2]})));
        tapThroughWindow(s->deleteIcons().at(2));
        DeleteAlert *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<DeleteAlert>()));
        tapThroughWindow(ask->yesButton());
        QTRY_COMPARE(w->bo.requests("delete_bank_deposite_entry").size(), size_t(1));
        w->env.clock->advance(500);
        QTRY_COMPARE(w->bo.requests("bank_deposite_history").size(), size_t(2));
        QTRY_COMPARE(
            bankLabels(s, "bankHistoryTime"), (QStringList {tr_("time_title"), "2026-12-14 18:00:00", "15/12/2026"}));
        // Searches the whole page by object name, so icons left over from the old list would be
        // counted. The header and two rows make three.
        QCOMPARE(s->findChildren<QPushButton *>(QStringLiteral("bankDelete")).size(), 3);
        // With today's deposit gone no icon may take a tap.
        for (QPushButton *icon : s->findChildren<QPushButton *>(QStringLiteral("bankDelete")))
            QVERIFY(!icon->isEnabled());
    }

    // The first load asks for today; the days add up; what the deposit sends.
    void aDateWiseDeposit()
    {
        // One day has its amounts as text, the other as numbers, and both have to count: (1000 -
        // 200) + (500 - 100) = 1200.
        w->bo.setReply("get_date_wise_data_for_bank_deposit",
            Reply::json(Json::parse(R"([{"date_param":"2026-12-14","cash_sale":"1000","cash_expense":"200"},)"
                                    R"({"date_param":"2026-12-15","cash_sale":500,"cash_expense":100}])")));
        w->bo.setReply("add_advance_bank_deposit", Reply::json({{"success", 1}}));
        auto *s = open<AdvBankTransferScreen>("AdvanceBankDeposite");
        QVERIFY(s);
        QTRY_VERIFY(s->submitButton());
        const auto asked = w->bo.requests("get_date_wise_data_for_bank_deposit").front();
        QCOMPARE(asked.fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "start_date", "end_date"}));
        QCOMPARE(asked.qfield("start_date"), QStringLiteral("2026-12-15"));
        QCOMPARE(asked.qfield("end_date"), QStringLiteral("2026-12-15"));
        QCOMPARE(s->startField()->lineEdit()->text(), QStringLiteral("15 December 2026"));
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("cashAvailableAmount"))->text(), QStringLiteral("1200.00"));
        QCOMPARE(s->findChildren<QWidget *>(QStringLiteral("depositDay")).size(), 2);
        // 1401 lies 201 from the 1200 in cash, one over the limit of 200.
        type(s->depositField(), "1401");
        tapThroughWindow(s->submitButton());
        // An amount that reads but lies too far from the cash is refused by the rule's own words.
        QCOMPARE(s->depositField()->error(), tr_("deposit_difference_limit").replace(u"{{limit}}"_qs, u"200"_qs));
        // Takes the last digit off and adds "0.", which turns 1401 into "1400.". That is exactly
        // 200 from the cash, and the limit itself is still allowed.
        QTest::keyClick(s->depositField()->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(s->depositField()->lineEdit(), "0.");
        typeNote(s->noteField(), "Bank run");
        saveScreenshot(&w->window, QStringLiteral("118-datewise-deposit"));
        // "no" sends nothing; "yes" sends and closes.
        tapThroughWindow(s->submitButton());
        QPushButton *no = nullptr;
        QTRY_VERIFY(topDialog() && (no = buttonWithText(topDialog(), tr_("txt_no"))));
        tapThroughWindow(no);
        QTRY_VERIFY(!topDialog());
        // The input stays in place after "no", so the next tap can submit it without typing again.
        QVERIFY(w->bo.requests("add_advance_bank_deposit").empty());
        tapThroughWindow(s->submitButton());
        QPushButton *yes = nullptr;
        QTRY_VERIFY(topDialog() && (yes = buttonWithText(topDialog(), tr_("txt_yes"))));
        tapThroughWindow(yes);
        QTRY_COMPARE(w->nav.currentRouteName(), QStringLiteral("ReportStock"));
        const Json body = *w->bo.requests("add_advance_bank_deposit").front().json;
        // The days go back as they came, text as text and numbers as numbers. The difference is
        // cash less deposit, 1200 - 1400 = -200. The amount keeps its open point, unlike the plain
        // deposit's.
        QCOMPARE(QString::fromStdString(body.dump()),
            QStringLiteral(
                R"({"bank_deposit_data":[{"date_param":"2026-12-14","cash_sale":"1000","cash_expense":"200"},)"
                R"({"date_param":"2026-12-15","cash_sale":500,"cash_expense":100}],"restaurant_id":"4",)"
                R"("user_id":"21","bank_deposite_amt":"1400.","difference_amt":-200.0,"notes":"Bank run"})"));
    }

    // An end before the start goes as chosen; a refusal shows its message and keeps the input.
    void aRangeAndARefusal()
    {
        // A reply with no days is still a table, with a form that can be filled in and sent.
        w->bo.setReply("get_date_wise_data_for_bank_deposit", Reply::json(Json::array()));
        w->bo.setReply("add_advance_bank_deposit", Reply::json({{"success", 0}, {"message", "Already deposited"}}));
        auto *s = open<AdvBankTransferScreen>("AdvanceBankDeposite", QSize(800, 1280));
        QVERIFY(s);
        QTRY_VERIFY(s->submitButton());
        // In portrait the search is a VelkoButton; the landscape check further down relies on this
        // difference in type.
        QVERIFY(qobject_cast<VelkoButton *>(s->searchButton()));
        s->state().setStartDate(QDate(2026, 12, 10));
        s->state().setEndDate(QDate(2026, 12, 1));
        tapThroughWindow(s->searchButton());
        // The second request is the search; the first came with the opening of the page.
        QTRY_COMPARE(w->bo.requests("get_date_wise_data_for_bank_deposit").size(), size_t(2));
        QCOMPARE(w->bo.requests("get_date_wise_data_for_bank_deposit").back().qfield("start_date"),
            QStringLiteral("2026-12-10"));
        QCOMPARE(w->bo.requests("get_date_wise_data_for_bank_deposit").back().qfield("end_date"),
            QStringLiteral("2026-12-01"));
        // Landscape: the search is a text button in the date bar, and it loads too.
        w->window.resize(QSize(1280, 800));
        QTRY_VERIFY(!s->isPortrait() && s->searchButton() && !qobject_cast<VelkoButton *>(s->searchButton()));
        QTRY_VERIFY(s->submitButton());
        // The page is made again when the reply is in: the submit button to tap is the new one.
        QSignalSpy loaded(&s->state(), &AdvBankTransferState::changed);
        tapThroughWindow(s->searchButton());
        QTRY_COMPARE(w->bo.requests("get_date_wise_data_for_bank_deposit").size(), size_t(3));
        // The body may still read Table from the load before, so the signal is awaited as well.
        QTRY_VERIFY(!loaded.isEmpty() && s->state().body() == AdvBankTransferState::Body::Table);
        QTRY_VERIFY(s->submitButton() && s->depositField());
        // Without days there is no cash to compare with, and 150 is within 200 of nothing, so the
        // question comes up and no error.
        type(s->depositField(), "150");
        tapThroughWindow(s->submitButton());
        QPushButton *yes = nullptr;
        QTRY_VERIFY(topDialog() && (yes = buttonWithText(topDialog(), tr_("txt_yes"))));
        tapThroughWindow(yes);
        QTRY_VERIFY(w->hook.messages.contains(QStringLiteral("Already deposited")));
        QCOMPARE(w->nav.currentRouteName(), QStringLiteral("AdvanceBankDeposite"));
        // A refused deposit leaves the page open and the amount in its field, ready for another
        // try.
        QCOMPARE(s->depositField()->text(), QStringLiteral("150"));
    }

    // The load's failures: the no-network panel and the failure text.
    void aLoadThatFails_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("page");
        QTest::newRow("no network") << 101 << int(ReplyPages::NoNetwork);
        QTest::newRow("failure") << 102 << int(ReplyPages::Failed);
    }
    void aLoadThatFails()
    {
        QFETCH(int, code);
        QFETCH(int, page);
        // 101 is made by cutting reachability, 102 by a reply with that code. Either has to be in
        // place before the page opens, since opening it loads today's figures.
        if (code == 101)
            w->env.reachability->connected = false;
        else
            w->bo.setReply("get_date_wise_data_for_bank_deposit", Reply::json({{"success", 102}}));
        auto *s = open<AdvBankTransferScreen>("AdvanceBankDeposite");
        QVERIFY(s);
        QTRY_COMPARE(s->pages()->currentIndex(), page);
        // The page itself shows the failure, so no message may come on top of it.
        QVERIFY(w->hook.messages.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestBankDeposit)
#include "tst_bankdeposit.moc"
