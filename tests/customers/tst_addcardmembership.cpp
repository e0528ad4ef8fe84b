/*
 * Drives the membership card screen with typed keys and taps, and reads the outcome from the
 * requests the back-office fake received, the messages shown and the page's own fields. A test
 * sets its stored fields and replies first, then calls open(), which puts the screen above a blank
 * page, and then types and submits. Submitting goes one of two ways: add_customer for typed
 * details, add_customer_card for a selected customer. init() makes a new window for each test, and
 * cleanup() finishes the screen's navigation task before that window goes.
 */
#include "CustomerFormFixture.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/AddCardMembership.h"
#include "customers/CustomFieldFormView.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <memory>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

namespace {

// Answers each scan with the code set beforehand.
class ScriptedScanner : public CameraScanner
{
public:
    explicit ScriptedScanner(QString code)
        : m_code(std::move(code))
    { }
    // Finishes without waiting for anything, so a tap on the scan button gets its code with no
    // camera involved.
    QCoro::Task<QString> scan(const QString &) override { co_return m_code; }

private:
    QString m_code;
};

} // namespace

// The membership card screen, opened by route as the drawer, the customer detail and the wallet
// dialogs open it, typed into and tapped; the service is the back-office fake.
class TestAddCardMembership : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    std::optional<QCoro::Task<QVariant>> base;
    // Holds what the screen returns to its caller. It is emptied once a test has taken the result,
    // which tells cleanup() there is nothing left to collect.
    std::optional<QCoro::Task<QVariant>> pushed;

    static void tap(QWidget *part) { tapInSight(part); }

    // The argument decides how the screen behaves: nothing, true to get the phone back, or a
    // customer to start from. Returns null when the page on top is not this screen.
    AddCardMembership *open(const QVariant &argument = {})
    {
        // A page below, to come back to.
        base.emplace(w->nav.pushAndRemoveAll(new QWidget, QStringLiteral("Below")));
        pushed.emplace(w->nav.pushNamed(QStringLiteral("AddCardMembership"), argument));
        settle();
        return qobject_cast<AddCardMembership *>(w->nav.currentPage());
    }
    // Sends real key presses, because setText() would not emit textEdited. The keys are added to
    // what the field already holds.
    static void type(VelkoTextField *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
    }
    static void search(AddCardMembership *page, const QString &text)
    {
        QLineEdit *edit = page->searchBox()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void added() { w->bo.setReply("add_customer", Reply::json({{"success", 1}, {"message", "ok"}})); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, "4");
        KeyConst::saveString(SettingKey::CustomerCardMembership, "true");
        QVERIFY(w->show(QSize(1280, 800)));
    }
    // The order matters. Dialogs go first, then the screen is popped, but only if it has not
    // returned by itself, since another pop would hit the page below. Its task can then finish and
    // be run to its end. The blank page is never popped here, so its task is dropped without
    // waiting, and the window goes last.
    void cleanup()
    {
        dismissAllDialogs();
        if (pushed && !pushed->isReady())
            w->nav.pop();
        settle();
        if (pushed)
            runTask(std::move(*pushed));
        pushed.reset();
        base.reset();
        w.reset();
    }

    // Nobody found: the typed phone stays, and submit creates the customer with the card.
    void nobodyFoundCreatesTheCustomerWithTheCard()
    {
        // An empty list is the reply for nobody found.
        w->bo.setReply("search_customer", Reply::json(Json::array()));
        added();
        AddCardMembership *page = open();
        QVERIFY(page);
        search(page, "9820000044");
        QTRY_VERIFY(w->bo.last("search_customer"));
        // Nothing was typed into this field: the number came from the search box.
        QCOMPARE(page->phoneField()->text(), QString("9820000044"));
        type(page->nameField(), "Kiran Rao");
        type(page->cardField(), "CARD-77");
        saveScreenshot(w->nav.currentPage(), "105-addcard");
        tap(page->submitButton());
        QTRY_VERIFY(w->bo.last("add_customer"));
        const auto sent = *w->bo.last("add_customer");
        QCOMPARE(sent.qfield("name"), QString("Kiran Rao"));
        QCOMPARE(sent.qfield("phone_no"), QString("9820000044"));
        QCOMPARE(sent.qfield("card_number"), QString("CARD-77"));
        // The message is waited for before the fields are read, as the form is expected to be
        // empty by then. Comparing the whole list also proves that no second message was shown.
        QTRY_COMPARE(w->hook.messages, QStringList {tr_("new_membership_card_success_msg")});
        // Ready for the next card.
        QCOMPARE(page->phoneField()->text(), QString());
        QCOMPARE(page->cardField()->text(), QString());
        QCOMPARE(page->searchBox()->lineEdit()->text(), QString());
    }

    // The fields are checked under themselves before anything is sent.
    void emptyFormSendsNothing()
    {
        AddCardMembership *page = open();
        tap(page->submitButton());
        settle();
        // One tap marks all three fields together, not just the first empty one.
        QCOMPARE(page->nameField()->error(), tr_("empty_name"));
        QCOMPARE(page->phoneField()->error(), tr_("empty_phone"));
        QCOMPARE(page->cardField()->error(), tr_("empty_card_number"));
        QVERIFY(w->bo.requests("add_customer").empty());
    }

    // The tick copies the phone as it is typed; a reset empties the card number with it.
    void tickCopiesThePhone()
    {
        AddCardMembership *page = open();
        // The tick is a wrapper around the check box, and the tap has to land on the box inside.
        tap(page->samePhoneTick()->findChild<VelkoCheckBox *>());
        settle();
        QVERIFY(page->state().samePhone);
        type(page->phoneField(), "98200");
        QCOMPARE(page->cardField()->text(), QString("98200"));
        page->state().resetCtrl();
        settle();
        QCOMPARE(page->cardField()->text(), QString());
        // The reset empties the texts but leaves the tick set.
        QVERIFY(page->state().samePhone);
    }

    // A customer found gets only the card: the id and the number go, nothing of the details.
    void selectedCustomerGetsOnlyTheCard()
    {
        // A custom field is stored before the screen opens and filled in below, so that there is a
        // detail the request must leave out.
        QVERIFY(Fx::storeFields({Fx::field(1, "input", "Company", false)}));
        w->bo.setReply("search_customer", Reply::json(Json::array({Fx::ravi()})));
        w->bo.setReply("add_customer_card", Reply::json({{"success", 1}}));
        AddCardMembership *page = open();
        search(page, "Ravi");
        QTRY_COMPARE(page->nameField()->text(), QString("Ravi Kumar"));
        // The details of a found customer are locked, while the card number stays open for typing.
        QVERIFY(page->nameField()->lineEdit()->isReadOnly());
        QVERIFY(!page->cardField()->lineEdit()->isReadOnly());
        type(qobject_cast<VelkoTextField *>(page->customFields()->control(0)), "Tavikorn Labs");
        type(page->cardField(), "C-9");
        tap(page->submitButton());
        QTRY_VERIFY(w->bo.last("add_customer_card"));
        const auto sent = *w->bo.last("add_customer_card");
        QStringList keys;
        for (const auto &[k, v] : sent.fields)
            keys << QString::fromStdString(k);
        // Compares names, number and order of the fields, so one extra field in the request fails
        // the test.
        QCOMPARE(keys, (QStringList {"outlet_id", "customer_id", "card_number"}));
        QCOMPARE(sent.qfield("customer_id"), QString("102"));
        QCOMPARE(sent.qfield("card_number"), QString("C-9"));
        QVERIFY(w->bo.requests("add_customer").empty());
    }

    // Opened with true the caller gets the phone; from the customer detail the form resets and
    // the screen stays.
    void returnsThePhoneOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("fromDetail");
        QTest::newRow("true") << false;
        QTest::newRow("customer detail") << true;
    }
    // The two rows submit to different calls, so both replies are set. With true the typed details
    // go to add_customer and the task ends with the phone; with a customer the card goes to
    // add_customer_card and the page stays on top, emptied.
    void returnsThePhoneOnlyWhenAsked()
    {
        QFETCH(bool, fromDetail);
        w->bo.setReply("add_customer_card", Reply::json({{"success", 1}}));
        added();
        AddCardMembership *page = nullptr;
        if (fromDetail) {
            page = open(QVariant::fromValue(*CustomerPojo::fromJson(Fx::ravi())));
            QCOMPARE(page->phoneField()->text(), QString("9820000002"));
        } else {
            page = open(true);
            type(page->nameField(), "Kiran Rao");
            type(page->phoneField(), "9820000044");
        }
        type(page->cardField(), "C-1");
        tap(page->submitButton());
        if (!fromDetail) {
            QTRY_VERIFY(pushed->isReady());
            QCOMPARE(runTask(std::move(*pushed)).toString(), QString("9820000044"));
            // The task has been moved from, so it must be dropped here or cleanup() would run it a
            // second time.
            pushed.reset();
            return;
        }
        QTRY_VERIFY(w->bo.last("add_customer_card"));
        QTRY_COMPARE(page->phoneField()->text(), QString());
        QCOMPARE(w->nav.currentPage(), page);
        // The selection has to go with the texts, or the form would still be tied to the customer
        // just served.
        QVERIFY(!page->state().selected);
    }

    // After an add every tick and radio choice is cleared, the defaults too.
    void optionFieldsClearAfterAnAdd()
    {
        QVERIFY(Fx::storeFields(
            {Fx::field(6, "radio_button", "Seating", false, {"Indoor", "Terrace"}, QStringLiteral("Indoor")),
                Fx::field(7, "checkbox", "Diet", false, {"Vegetarian", "Vegan"})}));
        added();
        AddCardMembership *page = open();
        // The 1 is the position in the stored list, not the field's id: it picks Diet, whose id is
        // 7.
        page->state().custom.chooseOption(1, "Vegan");
        type(page->nameField(), "Kiran Rao");
        type(page->phoneField(), "9820000044");
        type(page->cardField(), "C-1");
        tap(page->submitButton());
        QTRY_VERIFY(w->bo.last("add_customer"));
        // Seating began as Indoor and must now be empty, so a reset that put the default back
        // would fail.
        QTRY_COMPARE(page->state().custom.fields.at(0).input.text, QString());
        QCOMPARE(page->state().custom.fields.at(1).input.chosen, QStringList());
        // The recorded request still holds the choice, which shows that the form was cleared only
        // after its values were gathered.
        QVERIFY(w->bo.last("add_customer")->qfield("customer_custom_fields").contains("Vegan"));
    }

    // A scan fills the card number; the desktop's cancelled scan ("-1") changes nothing.
    void scanFillsTheCardNumber_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("card");
        QTest::newRow("scanned") << "8901234"
                                 << "8901234";
        QTest::newRow("cancelled") << "-1"
                                   << "typed";
    }
    void scanFillsTheCardNumber()
    {
        QFETCH(QString, code);
        QFETCH(QString, card);
        // Set before the screen opens; Platform takes over the scanner, so each row makes its own.
        Platform::setCameraScanner(std::make_unique<ScriptedScanner>(code));
        AddCardMembership *page = open();
        // With text already in place, a scan is seen to replace it: the result is "8901234", not
        // "typed8901234".
        type(page->cardField(), "typed");
        tap(page->scanButton());
        QTRY_COMPARE(page->cardField()->text(), card);
    }
};

TAVIKORN_TEST_MAIN(TestAddCardMembership)
#include "tst_addcardmembership.moc"
