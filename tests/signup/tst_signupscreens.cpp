/*
 * Drives the sign-up and quote screens the way a user does, with key presses and taps on a shown
 * window over a fake back office. A test sets replies and stored values before the step that needs
 * them, opens the route and lets the fake clock move on so the lists load. Fields are found by
 * their translated label and dialogs by the part they hold. Results are read from the fields, the
 * page stack and the requests the back office recorded.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/RouteGenerator.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signup/QuoteScreen.h"
#include "signup/SignUpScreen.h"
#include "signup/SignUpSuccess.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

using Reply = FakeBackOffice::Reply;
using Json = nlohmann::ordered_json;

namespace {

// A window with a plain first page under the screen, so closing the screen shows as a pop.
struct Fixture : RouteWindow {
    QStackedWidget &stack = window;
    Fixture()
    {
        bo.setReply("get_business_types", Reply::json(Json::parse(R"([{"id":"5","type":"Bar"}])")));
        window.resize(900, 1000);
        window.show();
        nav.push(new QWidget, "Base");
    }

    template <class Screen> Screen *open(const QString &route)
    {
        // Null comes back when the route leads to a page of another class, which is why the tests
        // check the result before using it.
        nav.pushNamed(route);
        auto *screen = qobject_cast<Screen *>(nav.currentPage());
        if (screen && QTest::qWaitForWindowExposed(&stack))
            env.clock->advance(10); // the lists load 10 ms after opening
        return screen;
    }
};

// The field whose label is the translation of key.
template <class Field = VelkoTextField> Field *fieldOf(QWidget *screen, const char *key)
{
    // Labels are searched at any depth in a field, and the first field with a match wins. The text
    // has to equal the translation exactly; no match gives null.
    for (Field *f : screen->findChildren<Field *>())
        for (QLabel *label : f->template findChildren<QLabel *>())
            if (label->text() == tr_(key))
                return f;
    return nullptr;
}

void type(QWidget *screen, const char *key, const QString &text)
{
    // The field is used unchecked, so key must be the label of a text field on the screen. Typing
    // adds to what the field holds; nothing is cleared first.
    QLineEdit *edit = fieldOf(screen, key)->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

template <class Part> Part *topPart()
{
    // Null stands both for no dialog and for a dialog with another part, so waiting on this waits
    // for that very kind of dialog.
    VelkoDialog *d = topDialog();
    return d ? qobject_cast<Part *>(d->part()) : nullptr;
}

} // namespace

class TestSignUpScreens : public QObject
{
    Q_OBJECT

    static void fillSignUp(SignUpScreen *s)
    {
        // The business type and the outlet count are left as the form offers them; they are posted
        // as 5 and 1.
        type(s, "txt_brand_name", "Spice Hub");
        type(s, "txt_brand_email_address", "a@b.co");
        type(s, "txt_phone_number", "98765");
        type(s, "txt_contact_person_name", "Asha");
        type(s, "txt_address", "1 Main Rd");
        type(s, "txt_city", "Pune");
    }

private slots:
    // Nothing is posted before the e-mail is confirmed; "correct it" leaves the form open and usable.
    void signUpConfirmsBeforePosting_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("corrected") << false;
    }
    void signUpConfirmsBeforePosting()
    {
        QFETCH(bool, confirm);
        Fixture f;
        // Without a places key the city is taken as typed: Pune goes out with an empty latitude.
        f.env.places->hasKey = false;
        f.bo.setReply("register_brand", Reply::json(Json::parse(R"({"success":1,"msg":"new"})")));
        auto *s = f.open<SignUpScreen>("SignUp");
        QVERIFY(s);
        // The types arrive after the screen opens; submitting before Bar stands in the field would
        // test a form without a type.
        QTRY_COMPARE(fieldOf<velkoDropDown>(s, "txt_type_of_business")->lineEdit()->text(), QString("Bar"));
        fillSignUp(s);
        QLineEdit *outlets = fieldOf(s, "no_of_outlet")->lineEdit();
        outlets->setFocus();
        QTest::keyClick(outlets, Qt::Key_Return);

        QTRY_VERIFY(topPart<ConfirmationAlert>());
        QVERIFY(f.bo.requests("register_brand").empty());
        auto *alert = topPart<ConfirmationAlert>();
        tapThroughWindow(confirm ? static_cast<QWidget *>(alert->yesButton()) : alert->noButton());
        if (!confirm) {
            QTRY_VERIFY(!topDialog());
            settle();
            QVERIFY(f.bo.requests("register_brand").empty());
            QCOMPARE(f.nav.currentPage(), s);
            // The form answers again after the user went back to it.
            QTest::keyClick(outlets, Qt::Key_Return);
            QTRY_VERIFY(topPart<ConfirmationAlert>());
            // Closing the question without an answer counts as a no: nothing is posted either.
            topDialog()->dismiss();
            QTRY_VERIFY(!topDialog());
            settle();
            QVERIFY(f.bo.requests("register_brand").empty());
            return;
        }
        QTRY_VERIFY(topPart<SignUpSuccess>());
        const auto sent = f.bo.requests("register_brand");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.at(0).qfield("city"), QString("Pune"));
        QCOMPARE(sent.at(0).qfield("latitude"), QString());
        QCOMPARE(sent.at(0).qfield("approx_outlets"), QString("1"));
        QCOMPARE(sent.at(0).qfield("type_of_business"), QString("5"));
        // Leaving the success dialog also closes the form, so just the Base page is left and the
        // depth falls from 2 to 1.
        topDialog()->dismiss();
        QTRY_COMPARE(f.nav.depth(), 1);
    }

    // Enter walks the editable fields in order and submits from the last; each message sits in its field.
    void enterWalksFieldsAndMessagesSitByTheirField()
    {
        Fixture f;
        f.env.places->hasKey = false;
        auto *s = f.open<SignUpScreen>("SignUp");
        QVERIFY(s);
        QTRY_COMPARE(fieldOf<velkoDropDown>(s, "txt_type_of_business")->lineEdit()->text(), QString("Bar"));
        // The business type is not in this list: Enter passes over it.
        const char *order[] = {"txt_brand_name", "txt_brand_email_address", "txt_phone_number",
            "txt_contact_person_name", "txt_address", "txt_city", "no_of_outlet"};
        fieldOf(s, order[0])->lineEdit()->setFocus();
        type(s, "txt_brand_email_address", "a@bco");
        fieldOf(s, order[0])->lineEdit()->setFocus();
        // Enter is pressed in the first six fields, i from 0 to 5, and must move on each time; the
        // seventh is handled after the loop because Enter there submits.
        for (int i = 0; i + 1 < 7; ++i) {
            QLineEdit *here = fieldOf(s, order[i])->lineEdit();
            QTRY_VERIFY(here->hasFocus());
            QTest::keyClick(here, Qt::Key_Return);
            QVERIFY(!topDialog());
            QCOMPARE(fieldOf(s, "txt_brand_name")->error(), QString()); // nothing validated yet
        }
        QTRY_VERIFY(fieldOf(s, "no_of_outlet")->lineEdit()->hasFocus());
        QTest::keyClick(fieldOf(s, "no_of_outlet")->lineEdit(), Qt::Key_Return);

        // One submit puts messages by several fields at once instead of stopping at the first. The
        // type and the outlet count have none, as the form filled them itself.
        QCOMPARE(fieldOf(s, "txt_brand_name")->error(), tr_("empty_brand_name"));
        QCOMPARE(fieldOf(s, "txt_brand_email_address")->error(), tr_("invalid_email"));
        QCOMPARE(fieldOf(s, "txt_phone_number")->error(), tr_("empty_phone"));
        QCOMPARE(fieldOf(s, "txt_city")->error(), tr_("empty_city"));
        QCOMPARE(fieldOf<velkoDropDown>(s, "txt_type_of_business")->error(), QString());
        QCOMPARE(fieldOf(s, "no_of_outlet")->error(), QString());
        // The message line is drawn inside the field it belongs to, under its box.
        VelkoTextField *email = fieldOf(s, "txt_brand_email_address");
        QLabel *shown = nullptr;
        for (QLabel *label : email->findChildren<QLabel *>())
            if (label->text() == tr_("invalid_email"))
                shown = label;
        QVERIFY(shown && shown->isVisible());
        // Both points are mapped to the e-mail field's own coordinates, since plain positions are
        // relative to each widget's parent; a larger y is lower down.
        QVERIFY(shown->mapTo(email, QPoint(0, 0)).y() > email->lineEdit()->mapTo(email, QPoint(0, 0)).y());
        QVERIFY(!topDialog());
        QVERIFY(f.bo.requests("register_brand").empty());
    }

    // A signed-in outlet finds its values in the form, and the business type does not open.
    void quotePrefillsAndLocksTheType()
    {
        Fixture f;
        // These must be stored before the screen opens, which fills its fields from them. The
        // first entry names the pair type and the others take it.
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"restaurant_name", "Spice Hub"},
                 {"restaurant_phone", "555"}, {"restaurant_address", "1 Main Rd"}, {"type", "1"}})
            KeyConst::saveString(QString::fromLatin1(key), QString::fromLatin1(value));
        f.bo.setReply("get_country", Reply::json(Json::parse(R"([{"id":3,"name":"Spain"}])")));
        auto *q = f.open<QuoteScreen>("Quote");
        QVERIFY(q);
        QCOMPARE(fieldOf(q, "txt_brand_name")->lineEdit()->text(), QString("Spice Hub"));
        QCOMPARE(fieldOf(q, "txt_phone_number")->lineEdit()->text(), QString("555"));
        QCOMPARE(fieldOf(q, "txt_address")->lineEdit()->text(), QString("1 Main Rd"));
        auto *typeField = fieldOf<velkoDropDown>(q, "txt_type_of_business");
        QTRY_COMPARE(typeField->lineEdit()->text(), QString("Self Order Fine Dine Restaurant/Cafe"));
        tapThroughWindow(typeField->lineEdit());
        settle();
        // The same tap on the country field further down does open a list, so no dialog here means
        // the type is locked.
        QVERIFY(!topDialog());

        // The "choose a country" entry is refused beside the country field.
        type(q, "txt_brand_email_address", "a@b.co");
        type(q, "txt_city", "Pune");
        QTest::keyClick(fieldOf(q, "txt_city")->lineEdit(), Qt::Key_Return);
        QCOMPARE(fieldOf<velkoDropDown>(q, "txt_country")->error(), tr_("empty_country"));
        QVERIFY(f.bo.requests("add_quotes").empty());

        tapThroughWindow(fieldOf<velkoDropDown>(q, "txt_country")->lineEdit());
        QTRY_VERIFY(topDialog());
        auto *list = topDialog()->part()->findChild<QListWidget *>();
        // The list holds Spain alone: the "choose a country" entry is not offered as a choice.
        QCOMPARE(list->count(), 1);
        f.bo.setReply("add_quotes", Reply::json(Json::parse(R"({"success":1})")));
        // List entries are not widgets, so the tap goes to the viewport, at the middle of the
        // entry's rectangle in the viewport's coordinates.
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(fieldOf<velkoDropDown>(q, "txt_country")->lineEdit()->text(), QString("Spain"));
        tapThroughWindow(q->submitButton());
        QTRY_COMPARE(f.nav.depth(), 1);
        const auto sent = f.bo.requests("add_quotes");
        // Exactly one request is expected, since the refused submit sent none. The country's
        // numeric id 3 goes out as the text "3".
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent.at(0).qfield("business_type_id"), QString("1"));
        QCOMPARE(sent.at(0).qfield("country_id"), QString("3"));
        QCOMPARE(sent.at(0).qfield("name"), QString("Spice Hub"));
    }
};

TAVIKORN_TEST_MAIN(TestSignUpScreens)
#include "tst_signupscreens.moc"
