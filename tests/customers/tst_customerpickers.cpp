/*
 * Checks what three customer dialogs answer for each way of leaving them: a choice, a button, or a
 * dismissal. Opening a dialog gives back a task at once while the dialog stays up. The test then
 * finds the dialog with topDialogPart(), taps it, and only afterwards uses runTask() to collect
 * the answer. Answers are optionals, so leaving without choosing is an empty value and not a
 * default one. The screen the dialogs open on comes from the fixture and is set up and torn down
 * around each test.
 */
#include "CustomerFormFixture.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "customers/AddCustAlert.h"
#include "customers/AddressListDialog.h"
#include "customers/CustomerListDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/dialogs/PickListDialog.h"

#include <QListWidget>
#include <QToolButton>

namespace Fx = CustomerFormFixture;

// The three small dialogs a customer look-up opens: several hits to pick from, a customer's
// addresses, and whether to add a customer nobody found.
class TestCustomerPickers : public QObject, ScreenFixture
{
    Q_OBJECT

    static QList<AddressPojo> addresses()
    {
        // Builds a new list on each call, so a test can work out the expected text from the same
        // data it gave the dialog. The results are dereferenced unchecked, so both fixtures have
        // to parse.
        return {*AddressPojo::fromJson(Fx::address("1A", "10 FC Road")),
            *AddressPojo::fromJson(Fx::address("2B", "4 MG Road"))};
    }

    // visualItemRect() is in viewport coordinates, so the tap is aimed at the viewport.
    static void tapRow(QListWidget *list, int row)
    {
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

private slots:
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup() { tearDown(); }

    // A row is the name over the phone; a missing part stays an empty line.
    void customerRows_data()
    {
        QTest::addColumn<CustomerPojo>("customer");
        QTest::addColumn<QString>("row");
        // Only the phone is set here, which leaves the name missing rather than empty.
        CustomerPojo noName;
        noName.phone_no = "9820000004";
        CustomerPojo noPhone;
        noPhone.name = "Walk-in";
        QTest::newRow("name and phone") << CustomerPojo("Asha Patil", "9820000001") << "Asha Patil\n9820000001";
        QTest::newRow("no name") << noName << "\n9820000004";
        QTest::newRow("no phone") << noPhone << "Walk-in\n";
        // The line break stays even with both parts missing, so every row keeps two lines.
        QTest::newRow("nothing") << CustomerPojo() << "\n";
    }
    void customerRows()
    {
        QFETCH(CustomerPojo, customer);
        QFETCH(QString, row);
        QCOMPARE(CustomerListDialog::rowText(customer), row);
    }

    // A tapped row answers with its customer, in list order; a tap outside answers nothing.
    void customerListAnswers_data()
    {
        QTest::addColumn<int>("row"); // -1: outside
        QTest::addColumn<QString>("phone");
        QTest::newRow("first") << 0 << "9820000001";
        QTest::newRow("second") << 1 << "9820000002";
        QTest::newRow("outside") << -1 << "";
    }
    void customerListAnswers()
    {
        QFETCH(int, row);
        QFETCH(QString, phone);
        // The task has to be kept: it carries the answer, and it is moved into runTask() after the
        // tap.
        auto task = CustomerListDialog::pick(
            screen.get(), {CustomerPojo("Asha Patil", "9820000001"), CustomerPojo("Ravi Kumar", "9820000002")});
        auto *list = topDialogPart<PickListDialog>();
        QVERIFY(list);
        QCOMPARE(list->list()->count(), 2);
        QCOMPARE(list->list()->item(1)->text(), QString("Ravi Kumar\n9820000002"));
        // At least as wide as a 2.5th of the screen.
        QVERIFY(list->width() >= screen->width() / 2.5 - 1);
        // The point (2, 2) is in the corner of the top dialog, clear of the list inside it, and
        // counts as a tap outside.
        if (row < 0)
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapRow(list->list(), row);
        const std::optional<CustomerPojo> picked = runTask(std::move(task));
        // No pick and a pick without a phone both turn into an empty string here, so the
        // has_value() check below is what separates them.
        QCOMPARE(picked ? picked->phone_no.value_or("") : QString(), phone);
        QCOMPARE(picked.has_value(), row >= 0);
    }

    // Done is allowed with nothing chosen, and the task then ends with an empty optional.
    void addressDoneWithoutAChoiceGivesNothing()
    {
        auto task = AddressListDialog::open(screen.get(), addresses());
        auto *sheet = topDialogPart<AddressListDialog>();
        QVERIFY(sheet);
        QCOMPARE(sheet->rows().size(), 2);
        tapThroughWindow(sheet->doneButton());
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    // Tapping the chosen row again keeps it; done hands back that address's one-line text.
    void addressTappedTwiceStaysChosen()
    {
        auto task = AddressListDialog::open(screen.get(), addresses());
        auto *sheet = topDialogPart<AddressListDialog>();
        QVERIFY(sheet);
        tapThroughWindow(sheet->rows().at(1));
        settle();
        // The second tap shows that rows act like radio buttons: it neither clears the choice nor
        // moves it. chosen() counts from 0, so 1 is the second address.
        tapThroughWindow(sheet->rows().at(1));
        settle();
        QCOMPARE(sheet->chosen(), std::optional(1));
        QVERIFY(sheet->rows().at(1)->isSelected());
        QVERIFY(!sheet->rows().at(0)->isSelected());
        tapThroughWindow(sheet->doneButton());
        QCOMPARE(runTask(std::move(task)), std::optional(addresses().at(1).addressText()));
    }

    void addressSheetDismissedGivesNothing()
    {
        auto task = AddressListDialog::open(screen.get(), addresses());
        QVERIFY(topDialogPart<AddressListDialog>());
        // A row is chosen first, so the empty answer proves that dismissing throws the choice away
        // and that only done hands it over.
        tapThroughWindow(topDialogPart<AddressListDialog>()->rows().at(0));
        topDialog()->dismiss();
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    void addCustomerAnswers_data()
    {
        QTest::addColumn<QString>("press");
        // Three outcomes are kept apart: true for yes, false for no, and an empty optional when
        // the alert is left unanswered. Code that treats the last two alike would lose that
        // difference.
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::newRow("yes") << "yes" << std::optional(true);
        QTest::newRow("no") << "no" << std::optional(false);
        QTest::newRow("outside") << "outside" << std::optional<bool>();
    }
    void addCustomerAnswers()
    {
        QFETCH(QString, press);
        QFETCH(std::optional<bool>, answer);
        auto task = AddCustAlert::open(screen.get());
        auto *alert = topDialogPart<AddCustAlert>();
        QVERIFY(alert);
        QCOMPARE(alert->yesButton()->text(), tr_("txt_yes"));
        // The two answers share the row evenly, no on the reading start side.
        QCOMPARE(alert->yesButton()->width(), alert->noButton()->width());
        QVERIFY(alert->noButton()->x() < alert->yesButton()->x());
        // "outside" has no button in this map, and the answer expected for it is the empty
        // optional.
        tapChoice(press, {{"yes", alert->yesButton()}, {"no", alert->noButton()}});
        QCOMPARE(runTask(std::move(task)), answer);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerPickers)
#include "tst_customerpickers.moc"
