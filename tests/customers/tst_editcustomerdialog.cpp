#include "CustomerFormFixture.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "customers/AddCustomerDialog.h"
#include "customers/EditCustomerDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The add and edit dialogs as the cashier uses them, with real clicks and keys.
class TestEditCustomerDialog : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen)); }
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        tearDown();
    }

    // The order's customer fills the form; Enter in the search box puts the one customer found
    // in its place, and the order takes that customer once the service has.
    void searchReplacesThenSaves()
    {
        bo->setReply("search_customer", Reply::json(Json::array({Fx::asha()})));
        bo->setReply("update_order_customer", Reply::json({{"success", 1}}));
        CustomerPojo order {"Meera Joshi", "9820000009"};
        auto task = EditCustomerDialog::open(screen.get(), order, "5001");
        QTRY_VERIFY(topDialogPart<EditCustomerDialog>());
        EditCustomerDialog *d = topDialogPart<EditCustomerDialog>();
        QCOMPARE(d->nameField()->text(), u"Meera Joshi"_qs);
        QCOMPARE(d->emailField()->text(), QString());
        QVERIFY(!d->birthDateField() && !d->noteField() && !d->searchBox());
        QVERIFY(!d->changeAddressButton()->isVisible());
        // It saves the order's customer; no checkout is completed.
        QCOMPARE(d->completeButton()->text(), tr_("txt_save").toUpper());

        QLineEdit *box = d->plainSearchBox()->lineEdit();
        QCOMPARE(box->placeholderText(), tr_("search_by_contact_number"));
        tapThroughWindow(box);
        QTest::keyClicks(box, "9820000001");
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(d->nameField()->text(), u"Asha Patil"_qs);
        QCOMPARE(d->addressField()->text(), u"1A, 10 FC Road"_qs);
        QTRY_VERIFY(d->changeAddressButton()->isVisible());
        QCOMPARE(d->changeAddressButton()->text(), tr_("btn_select"));

        tapThroughWindow(d->completeButton());
        const std::optional<CustomerPojo> saved = runTask(std::move(task));
        QVERIFY(saved);
        QCOMPARE(saved->phone_no, std::optional<QString>("9820000001"));
        QCOMPARE(bo->requests("update_order_customer").at(0).qfield("order_id"), u"5001"_qs);
    }

    // A refusal keeps the dialog open with the form as it was.
    void refusalKeepsItOpen()
    {
        bo->setReply("update_order_customer", Reply::json({{"success", 0}}));
        auto task = EditCustomerDialog::open(screen.get(), CustomerPojo {"Meera Joshi", "9820000009"}, "5001");
        QTRY_VERIFY(topDialogPart<EditCustomerDialog>());
        EditCustomerDialog *d = topDialogPart<EditCustomerDialog>();
        tapThroughWindow(d->completeButton());
        QTRY_COMPARE(bo->requests("update_order_customer").size(), size_t(1));
        // The reply is in once the request's spinner is down.
        QTRY_COMPARE(hook->progressShown, 1);
        QTRY_COMPARE(hook->progressDepth, 0);
        settle();
        QCOMPARE(topDialogPart<EditCustomerDialog>(), d);
        dismissAllDialogs();
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    // The add form: no search, no tax number, no note; its option fields are named above their
    // rows without a colon, and it saves.
    void addFormLooksAsItShould()
    {
        QVERIFY(Fx::storeFields({Fx::field(6, "radio_button", "Seating", false, {"Indoor", "Terrace"})}));
        auto task = AddCustomerDialog::open(screen.get(), u"Meera"_qs);
        QTRY_VERIFY(topDialogPart<AddCustomerDialog>());
        AddCustomerDialog *d = topDialogPart<AddCustomerDialog>();
        QCOMPARE(d->nameField()->text(), u"Meera"_qs);
        QVERIFY(!d->searchBox() && !d->plainSearchBox() && !d->taxField() && !d->noteField());
        QVERIFY(!d->changeAddressButton());
        QVERIFY(d->birthDateField());
        QCOMPARE(d->completeButton()->text(), tr_("txt_save").toUpper());
        QLabel *label = nullptr;
        for (QLabel *l : d->customControl(0)->findChildren<QLabel *>())
            if (l->text().contains(u"Seating"_qs))
                label = l;
        QVERIFY(label);
        QVERIFY(!label->text().contains(u':'));
        dismissAllDialogs();
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }
};

TAVIKORN_TEST_MAIN(TestEditCustomerDialog)
#include "tst_editcustomerdialog.moc"
