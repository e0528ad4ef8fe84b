/*
 * Drives the variation list and its form dialog in a real window, with a fake back office giving
 * the replies and keeping the requests. The tests that need data set their replies first, then
 * openVariations stores the outlet keys, shows the window and pushes the route, so the first read
 * finds its answer. From there taps and key presses lead from a list row or the add button to the
 * dialog. Results are checked on three sides: the widgets, the recorded requests and the messages
 * shown to the user.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "ScreenFixture.h"
#include "VariationFixtures.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "itemmaster/MasterListScreen.h"
#include "itemmaster/VarScreen.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Row 0 is a single-choice group without options, and row 1 is the shared serviceVariation()
// fixture. The tests tap row 1 and expect "Add-ons" there, so the order of the two matters.
Json twoGroups()
{
    return Json::array({{{"id", "1"}, {"category_name", "Size"}, {"modifier_selection", "1"}, {"min_selection", "1"},
                            {"pref_type", "Single"}, {"pref_category_data", Json::array()}},
        serviceVariation()});
}

// Sends key events instead of setting the text, so whatever the field does to typed input also
// runs. Selecting all first makes the new text replace the old one.
void typeIntoField(VelkoTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

// The dialog grows with the rows it just got and is centred again: a tap waits until it stands.
void standStillVar(QWidget *form)
{
    // Starts as an empty rectangle, so the first turn cannot match a form that already has a size.
    QRect last;
    // Three turns in a row must find the same rectangle; one move sets the count back to 0. After
    // 200 turns the wait gives up without failing, and the next check in the test has to notice.
    for (int still = 0, turn = 0; still < 3 && turn < 200; ++turn) {
        settle();
        // The position is taken relative to the window, so a dialog that is only centred again
        // counts as moving even when its size stays the same.
        const QRect now(form->mapTo(form->window(), QPoint(0, 0)), form->size());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// Gives null when the window does not show or when the page on top is not a MasterListScreen, so
// callers check the result before using it. Replies belong before this call, because opening the
// page already reads the groups.
MasterListScreen *openVariations(RouteWindow &w, QSize size = QSize(800, 1280))
{
    KeyConst::saveString("rest_id", "4");
    KeyConst::saveString("rest_uniq_id", "R4");
    if (!w.show(size))
        return nullptr;
    w.nav.pushNamed(u"VariationList"_qs);
    w.env.clock->advance(10);
    settle();
    return qobject_cast<MasterListScreen *>(w.nav.currentPage());
}

} // namespace

// The variation list and form as staff use them.
class TestVariationScreens : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void noNetworkShowsTheSnackbarAndThePanel()
    {
        RouteWindow w;
        w.env.reachability->connected = false;
        MasterListScreen *list = openVariations(w);
        QVERIFY(list);
        QTRY_COMPARE(list->state().body(), MasterListState::Body::NoNetwork);
        QTRY_COMPARE(list->body()->currentIndex(), int(MasterListState::Body::NoNetwork));
        QCOMPARE(w.hook.messages, QStringList {tr_("api_no_net_msg")});
    }

    void aFailedReloadKeepsTheLastGroups()
    {
        RouteWindow w;
        // The queued reply serves the first read only; the standing 503 below answers the reload.
        // Rows on screen followed by an error message need both.
        w.bo.enqueue("get_all_variations", Reply::json(twoGroups()));
        w.bo.setReply("get_all_variations", Reply::raw("down", "text/html", 503));
        MasterListScreen *list = openVariations(w);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 2);
        runTask(list->state().load());
        settle();
        // Two requests prove that the reload really went out, so the rows still standing are kept
        // ones and not simply untouched.
        QCOMPARE(w.bo.requests("get_all_variations").size(), size_t(2));
        QCOMPARE(list->state().body(), MasterListState::Body::Rows);
        QTRY_COMPARE(list->rows().size(), 2);
        QVERIFY(list->addButton()->isVisible());
        QCOMPARE(w.hook.messages, QStringList {tr_("api_catch_error_msg")});
    }

    // Whatever way a form closes, the list reads again.
    void closingAFormReloads_data() { dismissRows(); }
    void closingAFormReloads()
    {
        QFETCH(QString, press);
        RouteWindow w;
        w.bo.setReply("get_all_variations", Reply::json(twoGroups()));
        MasterListScreen *list = openVariations(w);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 2);
        tapThroughWindow(list->rows().at(1));
        VarScreen *form = nullptr;
        // The dialog appears some turns after the tap, so the assignment sits inside the retried
        // condition. The extra parentheses keep it one macro argument that is meant to assign.
        QTRY_VERIFY((form = topDialogPart<VarScreen>()));
        QCOMPARE(form->nameField()->text(), u"Add-ons"_qs);
        QVERIFY(form->multiRadio()->isSelected());
        QVERIFY(!form->deleteIcon());
        QCOMPARE(form->saveButton()->text(), tr_("txt_update"));
        tapDismiss(press, form);
        QTRY_VERIFY(!topDialog());
        // One read came from opening the list and the second from closing the form. Nothing was
        // saved in between.
        QTRY_COMPARE(w.bo.requests("get_all_variations").size(), size_t(2));
    }

    void anotherTypeOpensWithoutRadiosOrBounds()
    {
        RouteWindow w;
        Json groups = twoGroups();
        // "Note" is neither "Single" nor "Multi", so the form can select neither radio and keeps
        // both bounds hidden.
        groups[1]["pref_type"] = "Note";
        w.bo.setReply("get_all_variations", Reply::json(groups));
        MasterListScreen *list = openVariations(w);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 2);
        tapThroughWindow(list->rows().at(1));
        VarScreen *form = nullptr;
        QTRY_VERIFY((form = topDialogPart<VarScreen>()));
        settle();
        QVERIFY(!form->singleRadio()->isSelected());
        QVERIFY(!form->multiRadio()->isSelected());
        QVERIFY(!form->minField()->isVisible());
        QVERIFY(!form->maxField()->isVisible());
        // The form is still open at this point and is closed before the window goes out of scope.
        dismissAllDialogs();
    }

    // A new group typed with real clicks: name, type, bounds and three options, one of them taken
    // away again; the list reads again once the service took it.
    void addAGroupWithClicks()
    {
        RouteWindow w;
        w.bo.setReply("get_all_variations", Reply::json(twoGroups()));
        w.bo.setReply("add_variation", Reply::json({{"success", 1}, {"msg", "Variation added"}}));
        MasterListScreen *list = openVariations(w, QSize(1280, 800));
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 2);
        tapThroughWindow(list->addButton());
        VarScreen *form = nullptr;
        QTRY_VERIFY((form = topDialogPart<VarScreen>()));
        standStillVar(form);
        QCOMPARE(form->saveButton()->text(), tr_("add_variation"));
        QCOMPARE(form->addOptionButton()->text(), tr_("txt_add").toUpper());
        QVERIFY(form->multiRadio()->isSelected());
        QVERIFY(form->minField()->isVisible());
        // Saving with an empty name must put the error on the field and send nothing, which the
        // empty request list below confirms.
        tapThroughWindow(form->saveButton());
        settle();
        QCOMPARE(form->nameField()->error(), tr_("empty_name"));
        QVERIFY(w.bo.requests("add_variation").empty());
        typeIntoField(form->nameField(), u"Toppings"_qs);
        // Going to single and back shows that the bounds follow the type. The form changes its
        // height each time, so the next tap waits for it to stand still.
        tapThroughWindow(form->singleRadio());
        standStillVar(form);
        QVERIFY(!form->minField()->isVisible());
        tapThroughWindow(form->multiRadio());
        standStillVar(form);
        // The letter is dropped while typing: "1x" leaves "1" in the field.
        typeIntoField(form->minField(), u"1x"_qs);
        QCOMPARE(form->minField()->text(), u"1"_qs);
        typeIntoField(form->maxField(), u"5"_qs);
        // Prices are typed half finished on purpose: ".5" is sent as "0.5", "12." as "12", and
        // "20" stays as it is. "Gone" is the row removed again before saving.
        const QList<QPair<QString, QString>> typed {{"Cheese", ".5"}, {"Olives", "12."}, {"Corn", "20"}, {"Gone", "1"}};
        for (const auto &[name, price] : typed) {
            tapThroughWindow(form->addOptionButton());
            standStillVar(form);
            // The rows are asked for again after each add, so last() is the row just created.
            typeIntoField(form->optionRows().last().name, name);
            typeIntoField(form->optionRows().last().price, price);
        }
        QCOMPARE(form->optionRows().size(), 4);
        tapThroughWindow(form->optionRows().last().remove);
        standStillVar(form);
        QCOMPARE(form->optionRows().size(), 3);
        saveScreenshot(form->window(), u"112-variation-form"_qs);
        // Counted before saving, so the check at the end asks for exactly one further read,
        // however many came before.
        const size_t reads = w.bo.requests("get_all_variations").size();
        // The done icon saves as well; the save button was already used for the refused attempt
        // above.
        tapThroughWindow(form->doneIcon());
        QTRY_COMPARE(w.bo.requests("add_variation").size(), size_t(1));
        const Json body = *w.bo.requests("add_variation").front().json;
        QCOMPARE(JsonText::get(body, "category_name"), u"Toppings"_qs);
        QCOMPARE(JsonText::get(body, "pref_type"), u"Multi"_qs);
        QCOMPARE(JsonText::get(body, "min_selection"), u"1"_qs);
        // The maximum was typed as 5, but only three options are left after the removal, and 3 is
        // what must be sent.
        QCOMPARE(JsonText::get(body, "modifier_selection"), u"3"_qs);
        // Compared as text, so the order of the keys and the prices being strings are checked
        // along with the values.
        QCOMPARE(QString::fromStdString(body["pref_category_data"].dump()),
            uR"([{"pref_name":"Cheese","pref_price":"0.5"},{"pref_name":"Olives","pref_price":"12"},{"pref_name":"Corn","pref_price":"20"}])"_qs);
        QTRY_VERIFY(!topDialog());
        QTRY_COMPARE(w.bo.requests("get_all_variations").size(), reads + 1);
        QCOMPARE(w.hook.messages.last(), u"Variation added"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestVariationScreens)

#include "tst_variationscreens.moc"
