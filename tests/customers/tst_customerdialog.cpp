/*
 * Opens the real customer dialog on a test screen, works it with key presses and taps, and checks
 * its fields, the requests reaching a fake back office and the answer it returns. Settings, custom
 * field definitions, cached customers and the order's values have to be in place before open(),
 * because the dialog fills itself from them. The pending answer lives in one task shared by
 * open(), finish() and cleanup(). A test that completes the dialog collects the answer with
 * finish(); others may end with it still showing, and cleanup() dismisses it and runs the task
 * out.
 */
#include "../ui/GalleryLooks.h"
#include "CustomerFormFixture.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/AddressListDialog.h"
#include "customers/CustomerDialog.h"
#include "customers/DBCustomer.h"
#include "customers/VelkoAutoComplete.h"
#include "orders/OrderValues.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/theme/DimenHelper.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The checkout customer dialog used as a cashier does: typed into, searched, picked from and
// completed by keys and taps over a screen.
class TestCustomerDialog : public QObject, ScreenFixture
{
    Q_OBJECT

    std::optional<QCoro::Task<std::optional<QVariantMap>>> task;
    // Not owned here: open() looks it up among the dialogs on the screen. Tests compare it with
    // the top dialog to tell that the same instance is still there, or is back on top after a
    // picker closed.
    CustomerDialog *dialog = nullptr;

    // Starts the dialog and reports whether it was found on the screen. The result is marked
    // nodiscard because the tests go on to use the pointer, so each call sits in a QVERIFY that
    // stops the test when it is null.
    [[nodiscard]] bool open(CustomerDialogState::Args args = {})
    {
        // A QCoro task starts running inside the call and returns at its first wait, so the dialog
        // can be looked up right after. The task is kept because its answer comes only when the
        // dialog closes.
        task.emplace(CustomerDialog::open(screen.get(), std::move(args)));
        dialog = topDialogPart<CustomerDialog>();
        settle();
        return dialog;
    }

    // The dialog's answer once it has closed.
    std::optional<QVariantMap> finish()
    {
        // The task is moved out and the member emptied before waiting, so cleanup() finds nothing
        // left to run. This needs an earlier open() and works once per opening, since the optional
        // is dereferenced without a check.
        auto t = std::move(*task);
        task.reset();
        return runTask(std::move(t));
    }

    // Taps the middle of a list row. The row must exist, as item() returns null past the end, and
    // it must be scrolled into view, or the tap would land outside the list.
    static void tapRow(QListWidget *list, int row)
    {
        // visualItemRect() answers in viewport coordinates, so the tap is aimed at the viewport
        // and not at the list widget, whose frame would shift it.
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    // Reads either kind of field: single-line ones have a line edit, while the address and the
    // note have none and are read from their text edit.
    static QString text(VelkoTextField *f)
    {
        // lineEdit() being null is what marks a multi-line field, so textEdit() is touched only in
        // that case.
        return f->lineEdit() ? f->lineEdit()->text() : f->textEdit()->toPlainText();
    }

    // Where a field's message is drawn: visible, inside the field and below its box.
    static bool messageUnder(VelkoTextField *f, const QString &message)
    {
        // Hidden labels are passed over, so a message that was set but is not showing does not
        // count. Both top edges are mapped into the field's own coordinates before they are
        // compared, because the label and the editor may have different parents.
        for (QLabel *label : f->findChildren<QLabel *>())
            if (label->text() == message && label->isVisible())
                return label->mapTo(f, QPoint(0, 0)).y() > f->editor()->mapTo(f, QPoint(0, 0)).y();
        // Reached when no visible label carries the text, so a missing message and a wrongly
        // worded one fail alike.
        return false;
    }

    // Answers the calendar dialog that is on top. It returns void because QTRY_VERIFY leaves the
    // function with a plain return when it fails.
    void pickTheDate(QDate date)
    {
        QTRY_VERIFY(topDialog() && topDialog()->findChild<QCalendarWidget *>());
        // Selecting a date in the calendar does not close the dialog; the OK tap after it does.
        // The caption is looked up in upper case, as the button shows it.
        topDialog()->findChild<QCalendarWidget *>()->setSelectedDate(date);
        tapThroughWindow(buttonWithText(topDialog(), tr_("ok").toUpper()));
    }

private slots:
    // Runs before each test and before each data row, so no row sees what the one before it
    // stored.
    void init()
    {
        // The screen exists only after setUp(), so the resize has to follow it. 1280 by 800 is
        // landscape; tests about orientation choose their own size.
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        screen->resize(1280, 800);
        dialog = nullptr;
    }
    // Also runs after a test that failed half way, so it cannot assume that the dialog closed or
    // that finish() was called.
    void cleanup()
    {
        // These values are static and would otherwise carry a customer or a delivery order into
        // the next test's form.
        OrderValues::selCustomer.reset();
        OrderValues::isDeliveryOrder = false;
        // Dialogs can be stacked, for example a picker over the customer dialog, so the top one is
        // dismissed until none is left. This comes before the task is run, because the task cannot
        // end while its dialog is open.
        while (topDialog())
            topDialog()->dismiss();
        // A test that never called finish() still has its task here. Running it to its end lets
        // the coroutine finish while the screen it was opened on still exists.
        if (task)
            runTask(std::move(*task));
        // Moving the task out leaves the optional engaged with an empty shell, so it is reset
        // explicitly.
        task.reset();
        tearDown();
        GalleryLooks::reset();
    }

    // The cashier types a phone number, sees the cached customer it starts, searches with Enter,
    // picks the second of two customers found and completes.
    void typeSearchPickAndComplete()
    {
        // Cached before the dialog opens and absent from the search reply, so the single
        // suggestion for "9820" can come only from the cache.
        QVERIFY(DBCustomer::addCust(CustomerPojo("Meera Shah", "9820000003")) > 0);
        // Two hits are needed to get the pick list; with a single one the form would be filled
        // straight away.
        bo->setReply("search_customer", Reply::json(Json::array({Fx::asha(), Fx::ravi()})));
        QVERIFY(open());
        QLineEdit *box = dialog->searchBox()->search()->lineEdit();
        tapThroughWindow(box);
        QVERIFY(box->hasFocus());
        // Real key events are sent, because the suggestions are expected to follow typing. "9820"
        // is the start of the cached number 9820000003.
        QTest::keyClicks(box, "9820");
        QListWidget *suggestions = dialog->searchBox()->suggestionList();
        QVERIFY(suggestions && suggestions->isVisible());
        QCOMPARE(suggestions->count(), 1);
        QCOMPARE(suggestions->item(0)->text(), QString("Meera Shah 9820000003"));
        QTest::keyClick(box, Qt::Key_Return);

        // The reply arrives through the event loop, so the pick list is waited for and not
        // expected at once.
        QTRY_VERIFY(topDialogPart<PickListDialog>());
        QCOMPARE(bo->requests("search_customer").at(0).qfield("search"), QString("9820"));
        // The searched text has already moved into the phone field, as it contains digits,
        // although nobody has been picked yet. The pick then replaces it with the full number.
        QCOMPARE(text(dialog->phoneField()), QString("9820"));
        QVERIFY(!suggestions->isVisible());
        // Rows count from 0 and follow the order of the reply, so row 1 is the second customer,
        // Ravi Kumar.
        tapRow(topDialogPart<PickListDialog>()->list(), 1);
        QTRY_COMPARE(topDialogPart<CustomerDialog>(), dialog);
        QCOMPARE(text(dialog->nameField()), QString("Ravi Kumar"));
        QCOMPARE(text(dialog->phoneField()), QString("9820000002"));

        QCOMPARE(dialog->completeButton()->text(), tr_("complete_checkout").toUpper());
        tapThroughWindow(dialog->completeButton());
        const std::optional<QVariantMap> done = finish();
        QVERIFY(done);
        const CustomerPojo c = done->value("cust").value<CustomerPojo>();
        QCOMPARE(c.name, OptText("Ravi Kumar"));
        QCOMPARE(c.phone_no, OptText("9820000002"));
        // Nothing was typed into the note, and the comment comes back as an empty text.
        QCOMPARE(done->value("comment").toString(), QString());
    }

    // A suggestion puts its number into the box without searching; the last customer's line puts
    // its number there and finds that customer.
    void suggestionAndLastNumberFillTheBox()
    {
        // Typing "mee" has to find "Meera Shah", so the lookup is by name as well as by number and
        // ignores case.
        QVERIFY(DBCustomer::addCust(CustomerPojo("Meera Shah", "9820000003")) > 0);
        KeyConst::saveString(SettingKey::LastCustomerNo, "9820000009");
        QVERIFY(open());
        QLineEdit *box = dialog->searchBox()->search()->lineEdit();
        tapThroughWindow(box);
        QTest::keyClicks(box, "mee");
        QListWidget *suggestions = dialog->searchBox()->suggestionList();
        QVERIFY(suggestions && suggestions->isVisible());
        tapRow(suggestions, 0);
        QCOMPARE(box->text(), QString("9820000003"));
        // The box and the state are checked together: the box is what the cashier sees, while the
        // search sends searchText. If they drifted apart, the wrong text would be searched.
        QCOMPARE(dialog->state().searchText, QString("9820000003"));
        QLabel *last = dialog->searchBox()->lastPhoneLine();
        QVERIFY(last && last->isVisible());
        QCOMPARE(last->text(), "9820000009 : " + tr_("last_customer_phone"));
        // Has to be checked before the last number is tapped, since that tap does search. It shows
        // that neither the typing nor the tapped suggestion sent a request.
        QVERIFY(bo->requests("search_customer").empty());
        tapThroughWindow(last);
        QCOMPARE(box->text(), QString("9820000009"));
        QCOMPARE(dialog->state().searchText, QString("9820000009"));
        // The request reaches the fake server later than the tap, so the count is polled. Exactly
        // one is expected: filling the box must not search a second time.
        QTRY_COMPARE(bo->requests("search_customer").size(), size_t(1));
        QCOMPARE(bo->requests("search_customer").at(0).qfield("search"), QString("9820000009"));
    }

    // A phone is the national number in digits, as long as the outlet's country has them, and a
    // typed e-mail is an address: anything else is refused under its field and the dialog stays.
    // The name takes any text.
    void phoneAndEmailAreChecked_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phoneMessage"); // the digits the message asks for; "" none
        QTest::addColumn<bool>("emailRefused");
        // Two digits followed by letters. The whole text is judged, so the digits in front do not
        // rescue it, and the message asks for the 10 digits of +91.
        QTest::newRow("letters after digits") << "+91"
                                              << "98abc"
                                              << ""
                                              << "10" << false;
        // Without any digit the field is still not empty, so the message is the one for an invalid
        // phone and not the one for a missing phone.
        QTest::newRow("letters alone") << "+91"
                                       << "abc"
                                       << ""
                                       << "10" << false;
        QTest::newRow("one digit short") << "+91"
                                         << "982000000"
                                         << ""
                                         << "10" << false;
        // The ten digits after +91 would pass alone. Typed with the code in front they are
        // refused, as neither the plus sign nor the code belongs in the field.
        QTest::newRow("with the country code") << "+91"
                                               << "+919820000001"
                                               << ""
                                               << "10" << false;
        QTest::newRow("with a blank") << "+91"
                                      << "98200 00001"
                                      << ""
                                      << "10" << false;
        // With no country the exact length is unknown, so the message gives a range, 4-14, and 20
        // digits exceed it.
        QTest::newRow("twenty digits, no country set") << ""
                                                       << "98200000019820000001"
                                                       << ""
                                                       << "4-14" << false;
        QTest::newRow("an e-mail that is no address") << "+91"
                                                      << "9820000001"
                                                      << "x' OR '1'='1"
                                                      << "" << true;
        // There is an @ with text on both sides, but "shop" has no dot, and that is enough for a
        // refusal.
        QTest::newRow("an e-mail without its domain") << "+91"
                                                      << "9820000001"
                                                      << "asha@shop"
                                                      << "" << true;
        // The apostrophe before the @ is accepted, so the check must not treat quotes as a mistake
        // in themselves.
        QTest::newRow("a phone and an address") << "+91"
                                                << "9820000001"
                                                << "o'brien@example.com"
                                                << "" << false;
        // The required length follows the stored country: eight digits pass for +65, while nine
        // are too short for +91 in the row above.
        QTest::newRow("a phone of Singapore") << "+65"
                                              << "81234567"
                                              << ""
                                              << "" << false;
    }
    void phoneAndEmailAreChecked()
    {
        QFETCH(QString, country);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, phoneMessage);
        QFETCH(bool, emailRefused);
        // Stored before the dialog opens, so that the form already knows which phone length
        // applies.
        KeyConst::saveString(SettingKey::CountryCode, country);
        QVERIFY(open());
        // Quotes and markup are typed on purpose. An accepted row compares the returned name with
        // this exact text, so any escaping or stripping on the way would show.
        const QString name = QStringLiteral("O'Brien \"Q\" <b>x</b>");
        QTest::keyClicks(dialog->nameField()->lineEdit(), name);
        QTest::keyClicks(dialog->phoneField()->lineEdit(), phone);
        QTest::keyClicks(dialog->emailField()->lineEdit(), email);
        tapThroughWindow(dialog->completeButton());
        // Refused rows end inside this block. The phone must carry either the expected message or
        // none, so in a row about the e-mail an extra complaint about the phone also fails.
        if (!phoneMessage.isEmpty() || emailRefused) {
            if (!phoneMessage.isEmpty())
                QVERIFY(messageUnder(dialog->phoneField(), tr_("invalid_phone").arg(phoneMessage)));
            else
                QCOMPARE(dialog->phoneField()->error(), QString());
            if (emailRefused)
                QVERIFY(messageUnder(dialog->emailField(), tr_("invalid_email")));
            // A refusal must leave the same dialog on top. finish() is not called here, as its
            // task would wait for a dialog that stays open; cleanup() ends it.
            QCOMPARE(topDialogPart<CustomerDialog>(), dialog);
            return;
        }
        const std::optional<QVariantMap> done = finish();
        QVERIFY(done);
        const CustomerPojo c = done->value("cust").value<CustomerPojo>();
        QCOMPARE(c.name, OptText(name));
        QCOMPARE(c.phone_no, OptText(phone));
        QCOMPARE(c.email, OptText(email));
    }

    // The table order's phone waits in the box, shown without suggestions, ready to search.
    void tableOrderPhoneWaitsInTheBox()
    {
        // The cached customer has the very phone the order brings, so there is something to
        // suggest. A list that stays closed therefore shows that filling the box by code does not
        // open it.
        QVERIFY(DBCustomer::addCust(CustomerPojo("Ravi Kumar", "9820000002")) > 0);
        bo->setReply("search_customer", Reply::json(Json::array({Fx::ravi()})));
        CustomerDialogState::Args args;
        args.tableOrder = OfflineOrder {};
        // The order says "Ravi" and the back office "Ravi Kumar", so the name field tells whether
        // it was filled from the order or from the search.
        args.tableOrder->cust_name = "Ravi";
        args.tableOrder->cust_phone = "9820000002";
        QVERIFY(open(args));
        QLineEdit *box = dialog->searchBox()->search()->lineEdit();
        QCOMPARE(box->text(), QString("9820000002"));
        // The list may not have been created yet or may exist but be hidden; both count as no
        // suggestions.
        QVERIFY(!dialog->searchBox()->suggestionList() || !dialog->searchBox()->suggestionList()->isVisible());
        QCOMPARE(text(dialog->nameField()), QString("Ravi"));
        tapThroughWindow(dialog->searchBox()->search()->searchButton());
        QTRY_COMPARE(text(dialog->nameField()), QString("Ravi Kumar"));
        QCOMPARE(bo->requests("search_customer").at(0).qfield("search"), QString("9820000002"));
    }

    // Taps the search button on an empty box: the cashier gets a message and no request leaves the
    // till.
    void emptySearchSaysSo()
    {
        QVERIFY(open());
        tapThroughWindow(dialog->searchBox()->search()->searchButton());
        QCOMPARE(hook->messages, QStringList {tr_("empty_search")});
        QVERIFY(bo->requests("search_customer").empty());
    }

    // Tab walks the form top to bottom.
    void focusOrder()
    {
        // One custom input is stored so that the walk also passes the outlet's own fields, which
        // belong between the tax field and the note.
        QVERIFY(Fx::storeFields({Fx::field(1, "input", "Company", false)}));
        QVERIFY(open());
        // Listed in the order they stand on the form. The cast on the custom control holds because
        // an "input" definition is built as a text field.
        QList<QWidget *> expected {dialog->searchBox()->search()->lineEdit(), dialog->nameField()->editor(),
            dialog->phoneField()->editor(), dialog->birthDateField()->editor(), dialog->emailField()->editor(),
            dialog->addressField()->editor(), dialog->taxField()->editor(),
            static_cast<VelkoTextField *>(dialog->customControl(0))->editor(), dialog->noteField()->editor(),
            dialog->completeButton()};
        expected.first()->setFocus();
        // Starts from the widget that really has the focus, so a search box that refused it would
        // already show as a difference.
        QList<QWidget *> walked {QApplication::focusWidget()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Tab also stops at widgets outside the list, and those are stepped over. A field
            // reached too early or skipped is still caught, because what gets recorded is the next
            // listed widget reached.
            while (QApplication::focusWidget() && !expected.contains(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the buttons in between
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, expected);
    }

    // Each message shows under its own field, and the dialog stays open.
    void messagesUnderTheirFields()
    {
        // Two conditions are combined to get four messages in one attempt: the delivery order
        // requires name, phone and address, and the "foc" payment requires the note.
        OrderValues::isDeliveryOrder = true;
        CustomerDialogState::Args args;
        args.deliveryType = tr_("delivery");
        args.payType = "foc";
        QVERIFY(open(args));
        tapThroughWindow(dialog->completeButton());
        QVERIFY(messageUnder(dialog->nameField(), tr_("empty_name")));
        QVERIFY(messageUnder(dialog->phoneField(), tr_("empty_phone")));
        QVERIFY(messageUnder(dialog->addressField(), tr_("empty_address")));
        QVERIFY(messageUnder(dialog->noteField(), tr_("empty_note")));
        // The e-mail is optional, so left empty it must show no message while its neighbours do.
        QCOMPARE(dialog->emailField()->error(), QString());
        QCOMPARE(topDialogPart<CustomerDialog>(), dialog);
        // Typed in, it completes with the note as the comment.
        dialog->nameField()->lineEdit()->setText("Asha");
        dialog->phoneField()->lineEdit()->setText("9820000001");
        // The address and the note are multi-line and have no line edit, so their text goes in
        // through textEdit().
        dialog->addressField()->textEdit()->setPlainText("10 FC Road");
        dialog->noteField()->textEdit()->setPlainText("staff meal");
        tapThroughWindow(dialog->completeButton());
        const std::optional<QVariantMap> done = finish();
        QVERIFY(done);
        QCOMPARE(done->value("comment").toString(), QString("staff meal"));
        QCOMPARE(done->value("cust").value<CustomerPojo>().address, OptText("10 FC Road"));
    }

    // A free-of-charge order with the outlet's fields: the customer found by the search answers the
    // phone's message, and the refusal for the missing note scrolls that note into sight.
    void aRefusalScrollsToItsMessage()
    {
        // One field of each type makes the form taller than the screen, so there is something to
        // scroll. Having custom fields also makes the phone required.
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        bo->setReply("search_customer", Reply::json(Json::array({Fx::asha()})));
        CustomerDialogState::Args args;
        args.payType = "foc";
        QVERIFY(open(args));
        tapThroughWindow(dialog->completeButton());
        QCOMPARE(dialog->phoneField()->error(), tr_("empty_phone"));

        QLineEdit *box = dialog->searchBox()->search()->lineEdit();
        tapThroughWindow(box);
        QTest::keyClicks(box, "9820000001");
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(text(dialog->phoneField()), QString("9820000001"));
        // The message disappears when the found customer fills the field, without another attempt
        // to complete.
        QCOMPARE(dialog->phoneField()->error(), QString());

        QScrollArea *scroll = dialog->scrollArea();
        // Put back to the top, so a value above 0 afterwards can come only from the refusal
        // scrolling down.
        scroll->verticalScrollBar()->setValue(0);
        tapThroughWindow(dialog->completeButton());
        QCOMPARE(dialog->noteField()->error(), tr_("empty_note"));
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        // The field's rectangle is mapped into the viewport, the visible part of the scroll area.
        // The field contains its message, so both have to be in sight.
        const QRect note(dialog->noteField()->mapTo(scroll->viewport(), QPoint(0, 0)), dialog->noteField()->size());
        QVERIFY(scroll->viewport()->rect().contains(note));
        QCOMPARE(topDialogPart<CustomerDialog>(), dialog);
    }

    // A customer who came with a card cannot be swapped: there is no search box at all, and name
    // and phone are read-only. The e-mail stays editable.
    void cardCustomerIsLocked()
    {
        CustomerDialogState::Args args;
        args.cardCust = CustomerPojo("Meera Shah", "9820000003");
        QVERIFY(open(args));
        QVERIFY(!dialog->searchBox());
        QVERIFY(!dialog->findChild<VelkoAutoComplete *>());
        QCOMPARE(text(dialog->nameField()), QString("Meera Shah"));
        QVERIFY(dialog->nameField()->lineEdit()->isReadOnly());
        QVERIFY(dialog->phoneField()->lineEdit()->isReadOnly());
        QVERIFY(!dialog->emailField()->lineEdit()->isReadOnly());
    }

    // The home screen's customer fills the form; "change" offers their saved addresses.
    void addressPicker()
    {
        // fromJson() returns an optional that is dereferenced directly, which relies on the
        // fixture's record being readable.
        OrderValues::selCustomer = *CustomerPojo::fromJson(Fx::asha());
        QVERIFY(open());
        QCOMPARE(text(dialog->nameField()), QString("Asha Patil"));
        // Stored as 1990-05-17 but shown day first.
        QCOMPARE(text(dialog->birthDateField()), QString("17/05/1990"));
        QVERIFY(dialog->changeAddressButton()->isVisible());
        tapThroughWindow(dialog->changeAddressButton());
        auto *sheet = topDialogPart<AddressListDialog>();
        QVERIFY(sheet);
        // Row 1 is the second saved address. The form starts with the first one, so the change is
        // visible.
        tapThroughWindow(sheet->rows().at(1));
        tapThroughWindow(sheet->doneButton());
        QTRY_COMPARE(topDialogPart<CustomerDialog>(), dialog);
        // The expected text is built by the same addressText() from the fixture's second address,
        // so the check is about which address was taken and not about its layout.
        QCOMPARE(text(dialog->addressField()), AddressPojo::fromJson(Fx::address("2B", "4 MG Road"))->addressText());
    }

    // Without a customer there are no addresses to offer. The button still exists, so its
    // visibility is checked and not a null pointer.
    void noSavedAddressesNoChange()
    {
        QVERIFY(open());
        QVERIFY(!dialog->changeAddressButton()->isVisible());
    }

    // A date-and-time field opens by Enter; a cancelled time picker leaves the date at midnight.
    void dateTimeByKeyboard()
    {
        QVERIFY(Fx::storeFields({Fx::field(5, "date_time_picker", "Call back at", false)}));
        QVERIFY(open());
        auto *field = static_cast<VelkoTextField *>(dialog->customControl(0));
        field->editor()->setFocus();
        QTest::keyClick(field->editor(), Qt::Key_Return);
        pickTheDate(QDate(2026, 12, 1));
        // The time is asked in a second dialog that appears only after the date was accepted, so
        // it has to be waited for.
        QTRY_VERIFY(topDialog() && topDialog()->findChild<QTimeEdit *>());
        tapThroughWindow(buttonWithText(topDialog(), tr_("txt_cancel").toUpper()));
        QTRY_COMPARE(topDialogPart<CustomerDialog>(), dialog);
        // Cancelling the time does not undo the date: 1 December 2026 stays, with 00:00:00 for the
        // time.
        QCOMPARE(text(field), QString("2026-12-01 00:00:00"));
    }

    // Option rows are finger-sized and answer taps: radio moves, check boxes toggle.
    void optionRows()
    {
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        QVERIFY(open());
        // Controls are addressed by position in the definitions, from 0: in this fixture 5 is the
        // radio field and 6 the check-box field.
        QWidget *seating = dialog->customControl(5);
        QWidget *diet = dialog->customControl(6);
        QCOMPARE(seating->findChildren<VelkoRadio *>().size(), 2);
        QCOMPARE(diet->findChildren<VelkoCheckBox *>().size(), 3);
        for (VelkoRadio *r : seating->findChildren<VelkoRadio *>())
            QVERIFY(r->height() >= 48);
        for (VelkoCheckBox *c : diet->findChildren<VelkoCheckBox *>())
            QVERIFY(c->height() >= 48);
        // Taps are aimed at a place in the window, so the row has to be scrolled into view first.
        // The same goes for the radio field below.
        dialog->scrollArea()->ensureWidgetVisible(diet);
        tapThroughWindow(diet->findChildren<VelkoCheckBox *>().at(1));
        settle();
        // Check boxes keep a list of answers in chosen, while a radio field keeps its single
        // answer in text.
        QCOMPARE(dialog->state().fields.at(6).input.chosen, QStringList {"Vegan"});
        dialog->scrollArea()->ensureWidgetVisible(seating);
        tapThroughWindow(seating->findChildren<VelkoRadio *>().at(1));
        settle();
        QCOMPARE(dialog->state().fields.at(5).input.text, QString("Terrace"));
        // Read from the widgets and not from the state, to show that the first option lost its
        // mark when the second was tapped.
        QList<bool> marked;
        for (VelkoRadio *r : seating->findChildren<VelkoRadio *>())
            marked << r->isSelected();
        QCOMPARE(marked, QList<bool>({false, true}));
    }

    // The outlet's field names start on the screen's reading side, whatever script they are in.
    void customLabelsFollowTheScreenDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("side");
        // The side is compared with what inkSide() reports: -1 stands for the left and 1 for the
        // right.
        QTest::newRow("left to right") << int(Qt::LeftToRight) << -1;
        QTest::newRow("right to left") << int(Qt::RightToLeft) << 1;
    }
    void customLabelsFollowTheScreenDirection()
    {
        QFETCH(int, direction);
        QFETCH(int, side);
        // Set before the dialog is opened, so it is built in that direction from the start.
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(direction));
        QVERIFY(Fx::storeFields({Fx::field(1, "input", "Company", false),
            Fx::field(6, "radio_button", "Seating", false, {"Indoor", "Terrace"})}));
        QVERIFY(open());
        QList<QLabel *> labels;
        for (QWidget *control : {dialog->customControl(0), dialog->customControl(1)})
            for (QLabel *l : control->findChildren<QLabel *>())
                if (l->text().contains("Company") || l->text().contains("Seating"))
                    labels << l;
        // Exactly one label per control may match. Without this check an empty list would let the
        // loop below pass without testing anything.
        QCOMPARE(labels.size(), 2);
        for (QLabel *l : labels)
            QCOMPARE(inkSide(l), side);
    }

    // Portrait spans the window; landscape keeps between the dialog widths; option labels stand
    // above their rows in portrait and before them in landscape.
    void widthByOrientation_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("portrait") << QSize(800, 1280);
        QTest::newRow("landscape") << QSize(1280, 800);
        QTest::newRow("wide landscape") << QSize(2560, 1440);
    }
    void widthByOrientation()
    {
        QFETCH(QSize, window);
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        // The dialog is opened in the other orientation first and the screen is turned afterwards,
        // so the test covers rearranging an open dialog. For 800 by 1280 it opens at 1280 by 800,
        // for both wide windows at 800 by 1280.
        screen->resize(window.width() == 800 ? QSize(1280, 800) : QSize(800, 1280));
        QVERIFY(open());
        screen->resize(window);
        settle();
        const bool portrait = window.width() < window.height();
        if (portrait) {
            QVERIFY(dialog->width() >= window.width() - 40);
        } else {
            // Both limits depend on the window and are cut to whole pixels, because the dialog's
            // width is an integer.
            QVERIFY(dialog->width() >= int(DimenHelper::contextBoxWidth(window, "min")));
            QVERIFY(dialog->width() <= int(DimenHelper::contextBoxWidth(window, "max")));
        }
        QWidget *seating = dialog->customControl(5);
        QLabel *label = seating->findChild<QLabel *>();
        VelkoRadio *row = seating->findChildren<VelkoRadio *>().first();
        const QPoint l = label->mapTo(seating, QPoint(0, 0));
        const QPoint r = row->mapTo(seating, QPoint(0, 0));
        // The row is measured against the middle of the label. With a label 20 high at y 0, a row
        // starting below 10 counts as under it. Each comparison expects true in one orientation
        // and false in the other, so both arrangements are tested in every row.
        QCOMPARE(r.y() > l.y() + label->height() / 2, portrait);
        QCOMPARE(r.x() > l.x() + label->width() / 2, !portrait);
    }
    // The dialog as the cashier sees it in each look, upright and on its side, with one custom
    // field of each type: its top and, scrolled down, the option rows and the note.
    void looks_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QSize>("window");
        // Three looks in two window shapes give six rows, named for example "dark portrait".
        for (const char *look : {"light", "dark", "rtl"}) {
            QTest::addRow("%s portrait", look) << QString::fromLatin1(look) << QSize(800, 1280);
            QTest::addRow("%s landscape", look) << QString::fromLatin1(look) << QSize(1280, 800);
        }
    }
    void looks()
    {
        QFETCH(QString, look);
        QFETCH(QSize, window);
        // Applied before the new screen and the dialog are created, so both are built in that
        // look.
        GalleryLooks::apply(look);
        QVERIFY(Fx::storeFields(Fx::oneOfEach()));
        KeyConst::saveString(SettingKey::LastCustomerNo, "9820000009");
        OrderValues::selCustomer = *CustomerPojo::fromJson(Fx::asha());
        // Replaces the screen that init() made. open() uses whatever this member holds, so the
        // dialog appears on the new one.
        screen = GalleryLooks::newScreen(window);
        screen->show();
        // A window not yet exposed may not have been painted, so the picture is taken only after
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QVERIFY(open());
        // The picture names follow from the row: "dark" at 800 by 1280 gives
        // customer_dialog_dark_portrait, and the scrolled one adds _end.
        const QString name = QStringLiteral("customer_dialog_%1_%2")
                                 .arg(look, window.width() < window.height() ? "portrait" : "landscape");
        QVERIFY(GalleryLooks::save(screen.get(), name));
        dialog->scrollArea()->ensureWidgetVisible(dialog->noteField());
        QVERIFY(GalleryLooks::save(screen.get(), name + "_end"));
        // The dialog's top left corner, moved one pixel inwards, must lie in the window, so a
        // dialog placed off the screen fails even though pictures were saved.
        QVERIFY(QRect(QPoint(), window).contains(dialog->mapTo(dialog->window(), QPoint()) + QPoint(1, 1)));
    }
};

// The .moc include after it is needed because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there, and Qt Test finds the slots through it.
TAVIKORN_TEST_MAIN(TestCustomerDialog)
#include "tst_customerdialog.moc"
