// Cash in and out against the back-office: what a save sends, the payment types, the category
// picker, the drawer, and the expense list with its delete.
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/AddCashFlowScreen.h"
#include "dayclose/AddCashFlowState.h"
#include "dayclose/CashFlowCategoryDialog.h"
#include "dayclose/CashFormBox.h"
#include "dayclose/ExpenseDialog.h"
#include "dayclose/ExpenseListState.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/velkoAlert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Stores a payment type by way of the same JSON parsing the program uses. The tests call it before
// they open the screen, since a cash out starts with the first stored type chosen.
void addPayType(const char *id, const char *type)
{
    const std::optional<PaymentMode> mode = PaymentMode::fromJson(Json {{"id", id}, {"type", type}});
    QVERIFY(mode);
    QVERIFY(DBPaymentType::addType(*mode) > 0);
}

// One id is a number and the other is text, so the picker has to cope with both.
const char *const kCategories = R"([{"id":3,"category_name":"Rent"},{"id":"4","category_name":"Tips"}])";

// Collects the texts of all labels with this object name at any depth below the widget. The
// expense tests compare the result as a list, so the order of the rows matters too.
QStringList labelTexts(QWidget *in, const QString &name)
{
    QStringList out;
    for (QLabel *l : in->findChildren<QLabel *>(name))
        out << l->text();
    return out;
}

} // namespace

// Each test gets a fresh `RouteWindow`, which brings the fake back-office, the navigator, the
// clock and a hook that collects messages. A test sets its replies and payment types first, brings
// up the screen or dialog, taps and types as a user would, and then reads the recorded requests.
// Most results arrive through the event loop, so they are awaited with the `QTRY_` macros.
class TestCashFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;
    QStringList drawerJobs; // the drawer openings, with "closed" when the screen had gone
    // Turns null by itself once the screen is deleted, which lets the drawer port below ask
    // whether the screen is still there.
    QPointer<AddCashFlowScreen> screen;

    // Brings up the cash screen for "cashin" or "cashout" and returns it once its form is ready,
    // or null if any step fails; callers check this first. It suits only tests in which the
    // categories load, because it waits for the save button.
    AddCashFlowScreen *open(const QString &kind)
    {
        if (!w->window.isVisible() && !w->show(QSize(1280, 800)))
            return nullptr;
        // A page is put underneath so that a screen that closes after saving has somewhere to
        // return to; the tests recognise the closing by this route name.
        w->nav.pushNamed(QStringLiteral("ReportStock"));
        w->nav.pushNamed(QStringLiteral("CashFlow"), kind);
        screen = qobject_cast<AddCashFlowScreen *>(w->nav.currentPage());
        if (!screen)
            return nullptr;
        // The navigator is taken now: a cash out's drawer can open while the window is being torn
        // down, when `w` is already empty.
        Navigator *nav = &w->nav;
        // Replaces the real drawer with one that only records. The lambda reaches the navigator
        // through its own pointer, and the screen through the guarded member.
        screen->setDrawerPort([this, nav](QWidget *, QString job) -> QCoro::Task<void> {
            // The job is noted as it came only while the screen is alive and on top. A drawer
            // opened after the screen had closed would be noted as "closed" and fail the
            // comparison in the drawer test.
            drawerJobs << (screen && nav->currentPage() == screen ? job : QStringLiteral("closed"));
            co_return;
        });
        // The fake clock moves only when told, so work the screen has put off by a timer needs
        // this push.
        w->env.clock->advance(10);
        if (!QTest::qWaitFor([this] { return screen && screen->saveButton(); }))
            return nullptr;
        return screen;
    }

    // Types key by key into the inner editor, so the text passes through the field's own input
    // handling as it would for a user. Setting the text directly would skip the key events.
    static void type(VelkoTextField *field, const QString &text)
    {
        QWidget *edit = field->editor();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

private slots:
    // Runs before every test and before every data row. The window is made first because the
    // provider and the fake back-office are reached through it. `drawerJobs` belongs to the test
    // object and outlives a test, so it has to be emptied by hand.
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("currency", "Rs");
        w->scope.placeOrderProvider().getBrandConfig();
        w->bo.setReply("get_cash_flow_category", Reply::json(Json::parse(kCategories)));
        // Saving succeeds by default; a test that needs another answer sets its own before it
        // opens the screen.
        w->bo.setReply("cash_flow_entry", Reply::json({{"success", 1}}));
        drawerJobs.clear();
    }
    // Dialogs are dismissed while their window still exists, and only then is the window
    // destroyed. Qt Test calls this after a failed test too, so an open dialog cannot leak into
    // the next one.
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
    }

    // A cash in has no payment types and no expense list; it sends "cr", no pay_mode, and the
    // placeholder's "0" while no category is picked; the drawer stays shut.
    void cashInSendsItsEntry()
    {
        // A payment type is stored on purpose: without it the missing chips below would prove
        // nothing about a cash in.
        addPayType("1", "Cash");
        AddCashFlowScreen *s = open(QStringLiteral("cashin"));
        QVERIFY(s);
        QVERIFY(s->chips().isEmpty());
        QVERIFY(!s->expenseButton());
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("payModes")));
        QCOMPARE(s->categoryField()->lineEdit()->text(), tr_("select_category"));
        QCOMPARE(w->bo.requests("get_cash_flow_category").front().fieldNames(), std::vector<std::string> {});
        type(s->amountField(), "40");
        type(s->descriptionField(), "float");
        tapThroughWindow(s->saveButton());
        QTRY_COMPARE(w->nav.currentRouteName(), QStringLiteral("ReportStock"));
        const auto req = w->bo.requests("cash_flow_entry").front();
        // The names are compared in order, and `pay_mode` must be missing altogether, not sent
        // empty.
        QCOMPARE(req.fieldNames(),
            (std::vector<std::string> {"restaurant_id", "user_id", "type", "cash_amt", "description", "cat_id"}));
        QCOMPARE(req.qfield("restaurant_id"), QStringLiteral("4"));
        QCOMPARE(req.qfield("user_id"), QStringLiteral("21"));
        QCOMPARE(req.qfield("type"), QStringLiteral("cr"));
        QCOMPARE(req.qfield("cash_amt"), QStringLiteral("40"));
        QCOMPARE(req.qfield("description"), QStringLiteral("float"));
        QCOMPARE(req.qfield("cat_id"), QStringLiteral("0"));
        QVERIFY(drawerJobs.isEmpty());
    }

    // A pasted description of 10,000 characters is cut to what a cash move's note takes, and is
    // sent so; typing past it adds nothing.
    void aLongDescriptionIsCut()
    {
        // A cash out needs a payment type to be saved; the only one stored is chosen when the
        // screen opens.
        addPayType("1", "Cash");
        AddCashFlowScreen *s = open(QStringLiteral("cashout"));
        QVERIFY(s);
        type(s->amountField(), "40");
        auto *edit = qobject_cast<QPlainTextEdit *>(s->descriptionField()->editor());
        QVERIFY(edit);
        edit->setFocus();
        // Inserts the text in one piece, as a paste does. No key events are involved, so the limit
        // has to hold for any change of the text and not just for typing.
        edit->insertPlainText(QString(10000, u'x'));
        QCOMPARE(edit->toPlainText().size(), qsizetype(CashFormBox::NOTE_MOST));
        QTest::keyClicks(edit, "more");
        QCOMPARE(edit->toPlainText(), QString(CashFormBox::NOTE_MOST, u'x'));
        tapThroughWindow(s->saveButton());
        QTRY_COMPARE(w->bo.requests("cash_flow_entry").size(), size_t(1));
        QCOMPARE(
            w->bo.requests("cash_flow_entry").front().qfield("description"), QString(CashFormBox::NOTE_MOST, u'x'));
    }

    // The amount as it goes out, and the texts that stop it.
    void theAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // "<none>": refused with `error`
        QTest::addColumn<QString>("error");
        QTest::newRow("trailing point") << "12."
                                        << "12.0"
                                        << "";
        QTest::newRow("leading point") << ".5"
                                       << "0.5"
                                       << "";
        QTest::newRow("lone point") << "."
                                    << "<none>"
                                    << "invalid_amount";
        QTest::newRow("empty") << ""
                               << "<none>"
                               << "empty_amount";
    }
    void theAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        AddCashFlowScreen *s = open(QStringLiteral("cashin"));
        QVERIFY(s);
        type(s->amountField(), typed);
        tapThroughWindow(s->saveButton());
        if (sent == "<none>") {
            // The column holds a text key, and the field shows its translation.
            QCOMPARE(s->amountField()->error(), tr_(error.toLatin1().constData()));
            // Proving that nothing was sent takes a pause first; a request still on its way would
            // otherwise go unnoticed.
            settle();
            QVERIFY(w->bo.requests("cash_flow_entry").empty());
            return;
        }
        QTRY_COMPARE(w->bo.requests("cash_flow_entry").size(), size_t(1));
        QCOMPARE(w->bo.requests("cash_flow_entry").front().qfield("cash_amt"), sent);
    }

    // A cash out opens with the first payment type chosen; with its chip cleared nothing goes.
    void cashOutNeedsAPaymentType()
    {
        // Card is stored first and so is the one chosen at the start. Cash gets id 2, which tells
        // the two apart in the request further down.
        addPayType("1", "Card");
        addPayType("2", "Cash");
        AddCashFlowScreen *s = open(QStringLiteral("cashout"));
        QVERIFY(s);
        QVERIFY(s->expenseButton());
        QCOMPARE(s->chips().size(), 2);
        QVERIFY(s->state().isChosen(s->state().payModes().at(0)));
        type(s->amountField(), "15");
        settle();
        saveScreenshot(&w->window, QStringLiteral("118-cash-out"));
        // A tap on the chosen chip clears it and no other chip takes its place, so the screen can
        // be left with no payment type.
        tapThroughWindow(s->chips().at(0));
        QVERIFY(!s->state().isChosen(s->state().payModes().at(0)));
        tapThroughWindow(s->saveButton());
        QTRY_VERIFY(w->hook.messages.contains(tr_("empty_payment_mode")));
        QVERIFY(w->bo.requests("cash_flow_entry").empty());
        // The other chip: its id goes as pay_mode, last.
        tapThroughWindow(s->chips().at(1));
        tapThroughWindow(s->saveButton());
        QTRY_COMPARE(w->bo.requests("cash_flow_entry").size(), size_t(1));
        const auto req = w->bo.requests("cash_flow_entry").front();
        // The earlier refused save left the amount in place, so the second tap on save needs only
        // the new chip.
        QCOMPARE(req.fieldNames().back(), std::string("pay_mode"));
        QCOMPARE(req.qfield("pay_mode"), QStringLiteral("2"));
        QCOMPARE(req.qfield("type"), QStringLiteral("dr"));
    }

    // With no payment types at all nothing is chosen and a save asks for one.
    void cashOutWithoutPaymentTypes()
    {
        AddCashFlowScreen *s = open(QStringLiteral("cashout"));
        QVERIFY(s);
        QVERIFY(s->chips().isEmpty());
        type(s->amountField(), "15");
        tapThroughWindow(s->saveButton());
        // The amount is valid here, so the missing payment type is the only thing that can stop
        // the save.
        QTRY_VERIFY(w->hook.messages.contains(tr_("empty_payment_mode")));
        QVERIFY(w->bo.requests("cash_flow_entry").empty());
    }

    // Paid with a type named "cash" in any capitals, the drawer opens before the screen closes.
    void theDrawerAfterSaving_data()
    {
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("reply");
        // The jobs expected at the drawer. A list holding one empty string means one opening with
        // an empty job, while an empty list means the drawer stayed shut.
        QTest::addColumn<QStringList>("drawer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Cash") << "Cash"
                              << R"({"success":1})" << QStringList {""} << true;
        QTest::newRow("CASH") << "CASH"
                              << R"({"success":1})" << QStringList {""} << true;
        QTest::newRow("Card") << "Card"
                              << R"({"success":1})" << QStringList {} << true;
        QTest::newRow("refused") << "Cash"
                                 << R"({"success":0})" << QStringList {} << false;
        // Only the number 1 counts as success. The text "1" is treated like a refusal: the drawer
        // stays shut and the screen stays open.
        QTest::newRow("success as text") << "Cash"
                                         << R"({"success":"1"})" << QStringList {} << false;
    }
    void theDrawerAfterSaving()
    {
        QFETCH(QString, payType);
        QFETCH(QString, reply);
        QFETCH(QStringList, drawer);
        QFETCH(bool, closes);
        // The temporary byte array lives until the end of this statement, so the pointer into it
        // is good for the whole call.
        addPayType("1", payType.toLatin1().constData());
        w->bo.setReply("cash_flow_entry", Reply::json(Json::parse(reply.toStdString())));
        AddCashFlowScreen *s = open(QStringLiteral("cashout"));
        QVERIFY(s);
        type(s->amountField(), "15");
        tapThroughWindow(s->saveButton());
        // Some rows end with nothing visible to wait for. The test therefore waits for the
        // request, then for the progress display to be gone, and then lets the rest settle before
        // it looks at the route and the drawer.
        QTRY_COMPARE(w->bo.requests("cash_flow_entry").size(), size_t(1));
        QTRY_COMPARE(w->hook.progressDepth, 0);
        settle();
        QCOMPARE(w->nav.currentRouteName(), closes ? QStringLiteral("ReportStock") : QStringLiteral("CashFlow"));
        QCOMPARE(drawerJobs, drawer);
        // A refused save keeps what was typed so it can be tried again. The screen is touched only
        // in these rows, because a closed one may already be deleted.
        if (!closes)
            QCOMPARE(s->amountField()->text(), QStringLiteral("15"));
    }

    // The register button pulses through the cash printer, which is switched off here.
    void openCashRegisterWithThePrinterOff()
    {
        // Set before the screen exists, so it holds from the start.
        KeyConst::saveVal("cashprinter", false);
        QVERIFY(w->show(QSize(1280, 800)));
        // Pushed directly and not through `open()`, which would replace the drawer port with the
        // recording one. The tap has to take the screen's own way to the printer to end in the
        // message.
        w->nav.pushNamed(QStringLiteral("CashFlow"), QStringLiteral("cashin"));
        auto *s = qobject_cast<AddCashFlowScreen *>(w->nav.currentPage());
        QVERIFY(s);
        tapThroughWindow(s->registerButton());
        QTRY_VERIFY(w->hook.messages.contains(tr_("disable_cash_printer")));
    }

    // A picked category sends its id; the picker never shows the placeholder here.
    void aPickedCategory()
    {
        AddCashFlowScreen *s = open(QStringLiteral("cashin"));
        QVERIFY(s);
        tapThroughWindow(s->categoryField()->lineEdit());
        CashFlowCategoryDialog *picker = nullptr;
        // The assignment sits inside the condition, so each retry looks for the dialog again and
        // `picker` is set as soon as one is found.
        QTRY_VERIFY((picker = topDialogPart<CashFlowCategoryDialog>()));
        QCOMPARE(picker->rows().size(), 2);
        QCOMPARE(picker->rows().at(0)->text(), QStringLiteral("Rent"));
        tapThroughWindow(picker->rows().at(0));
        QTRY_COMPARE(s->categoryField()->lineEdit()->text(), QStringLiteral("Rent"));
        type(s->amountField(), "9");
        tapThroughWindow(s->saveButton());
        QTRY_COMPARE(w->bo.requests("cash_flow_entry").size(), size_t(1));
        // The category came with the numeric id 3 and is sent as the text "3".
        QCOMPARE(w->bo.requests("cash_flow_entry").front().qfield("cat_id"), QStringLiteral("3"));
    }

    // The picker over the placeholder alone: no rows without showFirst, entry 0 with it.
    void thePickerShowFirst_data()
    {
        QTest::addColumn<bool>("showFirst");
        QTest::addColumn<int>("rows");
        QTest::newRow("hidden") << false << 0;
        QTest::newRow("shown") << true << 1;
    }
    void thePickerShowFirst()
    {
        QFETCH(bool, showFirst);
        QFETCH(int, rows);
        QVERIFY(w->show(QSize(1024, 600)));
        const QList<Json> only {Json {{"id", "0"}, {"category_name", "Select"}}};
        // The task is kept while the dialog is open, because its result exists only after a tap.
        // Running it to the end at this point would wait for a tap that has not been made.
        std::optional<QCoro::Task<std::optional<Json>>> task
            = CashFlowCategoryDialog::pick(&w->window, only, showFirst);
        CashFlowCategoryDialog *picker = nullptr;
        QTRY_VERIFY((picker = topDialogPart<CashFlowCategoryDialog>()));
        QCOMPARE(picker->rows().size(), rows);
        QVERIFY(picker->findChild<QWidget *>(QStringLiteral("velkoAppBar1")));
        if (rows) {
            tapThroughWindow(picker->rows().first());
            const std::optional<Json> picked = runTask(std::move(*task));
            QVERIFY(picked);
            QCOMPARE(JsonText::get(*picked, "id"), QStringLiteral("0"));
        } else {
            // With no rows there is nothing to pick. A tap in the corner of the dialog, off the
            // picker, dismisses it, and the task ends without a value.
            tapThroughWindow(topDialog(), QPoint(2, 2));
            QVERIFY(!runTask(std::move(*task)));
        }
    }

    // No network while loading the categories: the panel, whose retry loads again.
    void noNetworkThenRetry()
    {
        // The connection is cut before the screen is pushed, so the first load already fails.
        // `open()` cannot be used here: it would wait for a save button that does not come while
        // offline.
        w->env.reachability->connected = false;
        QVERIFY(w->show(QSize(1280, 800)));
        w->nav.pushNamed(QStringLiteral("CashFlow"), QStringLiteral("cashin"));
        auto *s = qobject_cast<AddCashFlowScreen *>(w->nav.currentPage());
        QVERIFY(s);
        w->env.clock->advance(10);
        QTRY_COMPARE(s->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        QVERIFY(w->hook.messages.contains(tr_("api_no_net_msg")));
        w->env.reachability->connected = true;
        // The button is looked up inside the page now shown, so a button with the same text on
        // another page cannot be hit.
        tapThroughWindow(buttonWithText(s->pages()->currentWidget(), tr_("try_again")));
        // The save button appears only once the categories have loaded, which shows that the retry
        // really loaded them and did not just switch the page.
        QTRY_VERIFY(s->saveButton());
        QCOMPARE(s->pages()->currentIndex(), int(ReplyPages::FirstOwn));
    }

    // Delete answered 0 keeps the row; 1 says so and loads the list again.
    void deleteAnExpense_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        // Requests for the list in total, the first load included: 1 means it was not loaded
        // again, 2 means once more after the delete.
        QTest::addColumn<int>("loads");
        QTest::newRow("refused") << R"({"success":0})"
                                 << "Delete failed" << 1;
        QTest::newRow("deleted") << R"({"success":1})"
                                 << "Delete Successfully" << 2;
    }
    void deleteAnExpense()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QFETCH(int, loads);
        // The second entry has neither description nor category. Its row must still appear, with
        // an empty label, or the texts and amounts compared below would not line up.
        w->bo.setReply("get_income_expense",
            Reply::json(
                Json::parse(R"({"cash_flow_data":[{"id":7,"cash_amount":"12.5","description":"Milk",)"
                            R"("category_name":"Kitchen"},{"id":8,"cash_amount":"3"}],"total_dr_amt":"15.5"})")));
        w->bo.setReply("merchant_app_delete_cash_flow_entry", Reply::json(Json::parse(reply.toStdString())));
        QVERIFY(w->show(QSize(1280, 800)));
        velkoAlert::openAlertDialog(&w->window, new ExpenseDialog(&w->window));
        ExpenseDialog *list = nullptr;
        // The dialog is there before its rows are, so the wait covers both.
        QTRY_VERIFY((list = topDialogPart<ExpenseDialog>()) && list->deleteButtons().size() == 2);
        QCOMPARE(labelTexts(list, "expenseDescription"), (QStringList {"Milk", ""}));
        // Amounts are shown with two decimals whatever the reply held: "12.5" becomes 12.50 and
        // "3" becomes 3.00.
        QCOMPARE(labelTexts(list, "expenseAmount"), (QStringList {"12.50", "3.00"}));
        settle();
        saveScreenshot(topDialog(), QStringLiteral("118-expense-list"));
        const auto asked = w->bo.requests("get_income_expense").front();
        QCOMPARE(asked.fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "cat_id", "type"}));
        QCOMPARE(asked.qfield("type"), QStringLiteral("dr"));
        // The first row holds entry 7, the id expected in the delete request. Nothing is sent
        // until the question is answered with yes.
        tapThroughWindow(list->deleteButtons().at(0));
        DeleteAlert *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<DeleteAlert>()));
        tapThroughWindow(ask->yesButton());
        QTRY_VERIFY(w->hook.messages.contains(message));
        const auto req = w->bo.requests("merchant_app_delete_cash_flow_entry").front();
        QCOMPARE(req.fieldNames(), (std::vector<std::string> {"restaurant_id", "user_id", "cashflow_id", "role"}));
        QCOMPARE(req.qfield("cashflow_id"), QStringLiteral("7"));
        QCOMPARE(req.qfield("role"), QStringLiteral("Cashier"));
        QTRY_COMPARE(int(w->bo.requests("get_income_expense").size()), loads);
        // The fake gives the same two entries on every load, so two rows are right after a
        // successful delete as well. The wait allows for the rows being built again.
        QTRY_COMPARE(list->deleteButtons().size(), 2);
        // The question is gone and the same list dialog, not a new one, is on top again.
        QCOMPARE(topDialogPart<ExpenseDialog>(), list);
    }

    // A description of one endless word is cut or wrapped in its row: every amount stays at the
    // end of its row, inside the list.
    void aLongDescriptionKeepsTheAmounts()
    {
        // Without a space there is nowhere for ordinary word wrapping to break, so a label that
        // took its full width would push the amount out of the row.
        const std::string endless(600, 'x');
        w->bo.setReply("get_income_expense",
            Reply::json(Json {{"cash_flow_data",
                Json::array({{{"id", 7}, {"cash_amount", "12.5"}, {"description", endless}},
                    {{"id", 8}, {"cash_amount", "3"}, {"description", "Milk"}}})}}));
        QVERIFY(w->show(QSize(1280, 800)));
        velkoAlert::openAlertDialog(&w->window, new ExpenseDialog(&w->window));
        ExpenseDialog *list = nullptr;
        QTRY_VERIFY((list = topDialogPart<ExpenseDialog>()) && list->deleteButtons().size() == 2);
        const QList<QLabel *> amounts = list->findChildren<QLabel *>(QStringLiteral("expenseAmount"));
        QCOMPARE(amounts.size(), 2);
        // Maps the label into the list's coordinates and asks for three things: it is visible, it
        // lies wholly within the list, and it is at least as wide as its text needs. The last
        // catches an amount that is in place but squeezed until it is cut.
        const auto inside = [list](QLabel *amount) {
            const QRect at(amount->mapTo(list, QPoint(0, 0)), amount->size());
            return amount->isVisible() && list->rect().contains(at) && amount->width() >= amount->sizeHint().width();
        };
        // The layout may still be moving when the rows first exist, so each check is retried; on
        // failure the amount's text tells which row it was.
        for (QLabel *amount : amounts)
            QTRY_VERIFY2(inside(amount), qPrintable(amount->text()));
    }

    // An empty list says so and closes; a reply without a list shows the failure text.
    void anExpenseListWithNothing_data()
    {
        QTest::addColumn<QString>("reply");
        // A well-formed empty list closes the dialog by itself. A reply with no list in it,
        // whether a map or a bare list, keeps the dialog open on the failure page.
        QTest::addColumn<bool>("closes");
        QTest::newRow("empty list") << R"({"cash_flow_data":[]})" << true;
        QTest::newRow("failure") << R"({"success":102})" << false;
        QTest::newRow("a list reply") << "[]" << false;
    }
    void anExpenseListWithNothing()
    {
        QFETCH(QString, reply);
        QFETCH(bool, closes);
        w->bo.setReply("get_income_expense", Reply::json(Json::parse(reply.toStdString())));
        QVERIFY(w->show(QSize(1280, 800)));
        auto *list = new ExpenseDialog(&w->window);
        QPointer<ExpenseDialog> guard(list);
        // The task is kept so that the end of the dialog can be checked for its result.
        QCoro::Task<std::optional<QVariant>> task = velkoAlert::openAlertDialog(&w->window, list);
        if (closes) {
            QTRY_VERIFY(!topDialog());
            QVERIFY(w->hook.messages.contains(tr_("empty_list")));
        } else {
            // A failed load does not close the dialog, so the test dismisses it; otherwise the
            // task below would not finish.
            QTRY_COMPARE(list->pages()->currentIndex(), int(ReplyPages::Failed));
            topDialog()->dismiss();
        }
        // Closed by itself or dismissed, the dialog returns no value.
        QVERIFY(!runTask(std::move(task)));
    }
};

TAVIKORN_TEST_MAIN(TestCashFlow)
#include "tst_cashflow.moc"
