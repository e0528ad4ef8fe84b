/*
 * Opens the salesman picker on a test screen, searches by employee code through real key and
 * button events, and checks what the dialog's task finally yields. init() stores the staff rows
 * before it opens the dialog and keeps the pending task, which result() later consumes. The
 * outcome is one of three: the SKIP text, a Waiter value, or no value when the dialog is closed.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "checkout/SalesmanDialog.h"
#include "core/AppLocalizations.h"
#include "orders/DBWaiter.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Needs the database that setUp() prepares. A failing QVERIFY here returns from this helper only,
// so the calling init() would carry on with a row missing.
void addStaff(const QString &name, const QString &role, const QString &code)
{
    Waiter w;
    w.fullName = name;
    w.userName = name.toLower();
    w.role = role;
    w.empCode = code;
    QVERIFY(DBWaiter::addwaiter(w) > 0);
}

} // namespace

// The salesman picker: an employee code looked up among the salesmen.
class TestSalesmanDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QVariant>>> task;
    // Not owned: it points into the dialog opened by the task and is fetched anew in init().
    SalesmanDialog *dialog = nullptr;

    // Clearing first matters for a second search in the same test, because key clicks add to the
    // text already there.
    void searchFor(const QString &code)
    {
        QLineEdit *edit = dialog->searchField()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, code);
        tapThroughWindow(dialog->searchField()->searchButton());
    }
    // Runs the task to its end and empties the optional, so call it once per test and only after a
    // press that closes the dialog. cleanup() then finds no task left to finish.
    std::optional<QVariant> result()
    {
        std::optional<QVariant> r = runTask(std::move(*task));
        task.reset();
        return r;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        addStaff("Meera Cashier", "Cashier", "S030");
        addStaff("Arjun Sales", "Salesman", "S031");
        addStaff("Divya Sales", "Salesman", "S032");
        // Shares S031 with the earlier salesman, which gives sharedCodeGivesTheFirstRow() its
        // duplicate.
        addStaff("Later Twin", "Salesman", "S031");
        task.emplace(SalesmanDialog::open(screen.get()));
        // The dialog is looked up only after pending events have run, once it is on the screen.
        settle();
        dialog = topDialogPart<SalesmanDialog>();
        QVERIFY(dialog);
    }
    void cleanup()
    {
        // A dialog still open belongs to the screen, so its task is finished before tearDown()
        // removes that screen.
        finishDialogTask(task);
        tearDown();
    }

    void onlySkipBeforeAFind()
    {
        QVERIFY(!dialog->submitButton()->isVisible());
        QVERIFY(dialog->skipButton()->isVisible());
        tapThroughWindow(dialog->skipButton());
        const std::optional<QVariant> r = result();
        QVERIFY(r);
        QCOMPARE(r->toString(), SalesmanDialog::SKIP);
    }

    // The code exists but belongs to a cashier, so the search must go by role as well as by code.
    void codeOfAnotherRoleFindsNobody()
    {
        searchFor("S030");
        QVERIFY(!dialog->found());
        QCOMPARE(hook->messages, QStringList {tr_("txt_no_data")});
        QVERIFY(!dialog->submitButton()->isVisible());
    }

    // A miss must clear the earlier find, otherwise the submit button would hand over a salesman
    // the cashier is no longer looking at.
    void failedSearchClearsAnEarlierFind()
    {
        searchFor("S032");
        QVERIFY(dialog->found());
        QCOMPARE(dialog->foundLine()->text(), "Divya Sales\nS032");
        PayDialogFixtures::shootDialog(dialog, "SalesmanDialog");
        QVERIFY(dialog->submitButton()->isVisible());
        searchFor("S099");
        QVERIFY(!dialog->found());
        QVERIFY(!dialog->foundLine()->isVisible());
        QVERIFY(!dialog->submitButton()->isVisible());
        QVERIFY(dialog->skipButton()->isVisible());
    }

    void sharedCodeGivesTheFirstRow()
    {
        searchFor("S031");
        QVERIFY(dialog->found());
        QCOMPARE(dialog->found()->fullName, "Arjun Sales");
        tapThroughWindow(dialog->submitButton());
        const std::optional<QVariant> r = result();
        QVERIFY(r && r->canConvert<Waiter>());
        QCOMPARE(r->value<Waiter>().empCode, std::optional<QString>("S031"));
        QCOMPARE(r->value<Waiter>().fullName, "Arjun Sales");
    }

    // Dismissing yields an empty optional, which the caller can tell apart from SKIP, a deliberate
    // answer.
    void closedAnswersNothing_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("title close") << "close";
        QTest::newRow("outside") << "outside";
    }
    void closedAnswersNothing()
    {
        QFETCH(QString, press);
        auto *close = dialog->findChild<QWidget *>(QStringLiteral("velkoClose"));
        QVERIFY(close);
        tapChoice(press, {{"close", close}});
        QVERIFY(!result());
    }
};

TAVIKORN_TEST_MAIN(TestSalesmanDialog)
#include "tst_salesmandialog.moc"
