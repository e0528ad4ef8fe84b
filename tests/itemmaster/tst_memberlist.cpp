/*
 * Taps through the staff list and its new-member form in a real window, against a faked
 * back-office and the terminal's own staff table. Each test builds a MasterListWindow, sets the
 * replies, opens the list and, where needed, the form, then checks the rows, the requests sent and
 * the dialogs left open. Two stores are kept apart throughout: listing members reads from the
 * service, while the staff table serves Start Order and must come out of a load unchanged. Replies
 * have to be set before openList(), because opening the list sends the read.
 */
#include "MasterListWindow.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "core/AppLocalizations.h"
#include "core/LogMask.h"
#include "itemmaster/MemberList.h"
#include "itemmaster/MemberScreen.h"
#include "orders/DBWaiter.h"
#include "signin/DashboardStaff.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"

#include <QListWidget>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Every member gets role_id "2", so the role shown can differ between them only through role. The
// user_id is a number here, which noListLeavesTheTable() replaces with a text to make a member
// unreadable.
Json member(int id, const char *user, const char *role)
{
    return {{"user_id", id}, {"user_name", user}, {"kdk_show", "no"}, {"allow_payment", "true"},
        {"full_name", std::string(user) + " full"}, {"allow_barcode_payment", "false"}, {"role", role},
        {"speciality", ""}, {"role_id", "2"}, {"color_code", "#009688"}, {"emp_code", "M1"}};
}

// Two of role "2", a driver and a salesman.
Json members()
{
    // The salesman comes last although his id, 31, is the lowest, so the checks on the rows also
    // show that the reply's order is kept.
    return Json::array({member(41, "asha", "2"), member(42, "nikhil", "2"), member(43, "suresh", "Driver"),
        member(31, "ravi", "Salesman")});
}

// What the staff table holds: user name and role, in table order.
QStringList staffRows()
{
    // Ordered by the table's id, so the comparison does not depend on the order in which the
    // database returns rows.
    QStringList rows;
    for (const QVariantMap &row : CatalogSql::select(QStringLiteral("SELECT wnm, role FROM tblwaiter ORDER BY id")))
        rows << row.value(u"wnm"_qs).toString() + u'/' + row.value(u"role"_qs).toString();
    return rows;
}

void storeOldStaff()
{
    // Both carry user_id 9 and differ in name and role, and both are expected to remain as
    // separate rows.
    for (const auto &[user, role] : {std::pair {"old cashier", "Cashier"}, std::pair {"old salesman", "Salesman"}}) {
        Waiter w = *Waiter::fromJson(member(9, user, role));
        QVERIFY(DBWaiter::addwaiter(w) > 0);
    }
}

} // namespace

// The staff list: what it stores on the terminal, what it lists, and the new member's form.
class TestMemberList : public QObject
{
    Q_OBJECT

    MemberList *openList(MasterListWindow &w, int rows = 4)
    {
        // Waits until the given number of rows is listed and returns null if that does not happen
        // within 5 seconds. A QVERIFY here would leave just this helper, so the caller checks the
        // pointer and stops the test itself. A negative count skips the wait, for loads that end
        // with no rows.
        auto *list = w.open<MemberList>(u"MemberList"_qs);
        if (list && rows >= 0 && !QTest::qWaitFor([&] { return int(list->rows().size()) == rows; }, 5000))
            return nullptr;
        return list;
    }

    MemberScreen *openForm(MasterListWindow &w, MemberList *list)
    {
        // Null comes back if the form did not open. Otherwise the form is at rest before a caller
        // taps in it, since taps are aimed at places in the window.
        tapThroughWindow(list->addButton());
        MemberScreen *form = w.form<MemberScreen>();
        if (form)
            standStillThen(form);
        return form;
    }

private slots:
    // Every member is listed; the staff table keeps the sign-in's cashiers and the salesmen.
    void aLoadLeavesTheStaffTable()
    {
        MasterListWindow w;
        storeOldStaff();
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        MemberList *list = openList(w);
        QVERIFY(list);
        // The load brought four other members, and none of them was written: the two rows stored
        // beforehand are still the whole table.
        QCOMPARE(staffRows(), (QStringList {"old cashier/Cashier", "old salesman/Salesman"}));
        // The cashiers' role "2" shows by its name.
        QCOMPARE(labelTextsOf(list->rows().at(0)), (QStringList {"asha", "Cashier"}));
        QCOMPARE(labelTextsOf(list->rows().at(1)), (QStringList {"nikhil", "Cashier"}));
        QCOMPARE(labelTextsOf(list->rows().at(2)), (QStringList {"suresh", "Driver"}));
        QCOMPARE(labelTextsOf(list->rows().at(3)), (QStringList {"ravi", "Salesman"}));
        QCOMPARE(w.fieldsOf("get_waiters_and_drivers_list"), (std::vector<std::string> {"restaurant_id", "rest_unique_id"}));
        QCOMPARE(w.hook.progressShown, 0);
        // Rows open nothing.
        tapThroughWindow(list->rows().first());
        // Gives a dialog time to open before its absence is checked; without the pause the check
        // could pass too early.
        settle();
        QVERIFY(!topDialog());
    }

    // A reply that is no list, or holds a member that cannot be read, leaves the table alone.
    void noListLeavesTheTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("body");
        QTest::newRow("no network") << 101 << int(MasterListState::Body::NoNetwork);
        QTest::newRow("failure") << 102 << int(MasterListState::Body::Rows);
        // Code 0 stands for a reply that arrives as a list but has a member that cannot be read.
        // It ends as a failure does, in the Rows body without rows.
        QTest::newRow("unreadable member") << 0 << int(MasterListState::Body::Rows);
    }
    void noListLeavesTheTable()
    {
        QFETCH(int, code);
        QFETCH(int, body);
        MasterListWindow w;
        storeOldStaff();
        if (code == 101)
            w.env.reachability->connected = false;
        if (code == 102)
            w.bo.setReply("get_waiters_and_drivers_list", Reply::raw("down", "text/html", 503));
        if (code == 0) {
            Json list = members();
            // One bad member among four: the other three are well formed, yet the test expects no
            // rows at all, so a list is taken whole or not.
            list[1]["user_id"] = "forty-two";
            w.bo.setReply("get_waiters_and_drivers_list", Reply::json(list));
        }
        // No row count can be waited for here, as an empty list looks the same before and after
        // the load. The reply is waited for instead, and it is set in the no-network case too.
        MemberList *list = openList(w, -1);
        QVERIFY(list);
        QTRY_VERIFY(list->state().reply().has_value());
        QCOMPARE(int(list->state().body()), body);
        QVERIFY(list->rows().isEmpty());
        QCOMPARE(staffRows(), (QStringList {"old cashier/Cashier", "old salesman/Salesman"}));
        QVERIFY(w.hook.messages.isEmpty());
    }

    // Start Order finds the cashiers after the members were listed: those stored at a sign-in,
    // or, on an empty table, those the service lists.
    void startOrderAfterALoad_data()
    {
        QTest::addColumn<bool>("stored");
        // Decides where the cashiers come from. With a filled table Start Order sends no
        // get_waiters; with an empty one it sends exactly one.
        QTest::newRow("an empty table") << false;
        QTest::newRow("cashiers stored") << true;
    }
    void startOrderAfterALoad()
    {
        QFETCH(bool, stored);
        MasterListWindow w;
        const Json cashiers = Json::array({member(21, "asha", "Cashier"), member(22, "kitchen1", "Cashier"),
            member(23, "meera", "Cashier"), member(24, "sam", "Cashier")});
        // The same four cashiers are prepared twice, as rows for the table and as the service's
        // reply, so both data rows must give the same names.
        QList<Waiter> staff;
        for (const Json &c : cashiers)
            staff.append(*Waiter::fromJson(c));
        // kitchen1 is flagged as a kitchen display in the stored copy here and in the served copy
        // below. That flag is what keeps it out of the expected names: four cashiers in, three
        // listed.
        staff[1].kdkShow = u"yes"_qs;
        if (stored)
            QVERIFY(DBWaiter::replaceAll(staff));
        Json served = cashiers;
        served[1]["kdk_show"] = "yes";
        w.bo.setReply("get_waiters", Reply::json(served));
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        // The list is loaded before Start Order, so members wrongly stored by it would turn up
        // among the waiters checked below.
        QVERIFY(openList(w));
        const DashboardStaff::Result result = runTask(DashboardStaff::load(DashboardStaff::TAKEAWAY, {}));
        // An empty message key means that the load ended without an error to show.
        QCOMPARE(result.messageKey, QString());
        QStringList listed;
        for (const QVariant &v : result.waiterListArg.value(u"waiters"_qs).toList())
            listed << v.value<Waiter>().userName;
        QCOMPARE(listed, (QStringList {"asha", "meera", "sam"}));
        QCOMPARE(w.bo.requests("get_waiters").size(), size_t(stored ? 0 : 1));
    }

    // The role sent: "Cashier" untouched, "Driver" from the chooser's second row.
    void theRoleSent_data()
    {
        // A pick of -1 leaves the chooser closed, so the role sent is the form's own default.
        // Other values are row numbers in the chooser.
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("role");
        QTest::newRow("untouched") << -1 << "Cashier";
        QTest::newRow("second row") << 1 << "Driver";
        QTest::newRow("first row") << 0 << "Cashier";
    }
    void theRoleSent()
    {
        QFETCH(int, pick);
        QFETCH(QString, role);
        MasterListWindow w;
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        // The success carries both "msg" and "message", so the check at the end that nothing was
        // shown covers both keys.
        w.bo.setReply("add_new_cashier", Reply::json({{"success", 1}, {"msg", "Added"}, {"message", "Added"}}));
        MemberList *list = openList(w);
        QVERIFY(list);
        MemberScreen *form = openForm(w, list);
        QVERIFY(form);
        QCOMPARE(form->roleField()->lineEdit()->text(), u"Cashier"_qs);
        if (pick >= 0) {
            tapThroughWindow(form->roleField());
            QTRY_VERIFY(topDialogPart<PickListDialog>());
            standStillThen(topDialogPart<PickListDialog>());
            QListWidget *roles = topDialogPart<PickListDialog>()->list();
            // The chooser offers two roles, although the list behind it also holds a Salesman.
            QCOMPARE(roles->count(), 2);
            // A QListWidget draws its items on the viewport, and visualItemRect() is in the
            // viewport's coordinates, so the tap goes there and not to the list itself.
            tapThroughWindow(roles->viewport(), roles->visualItemRect(roles->item(pick)).center());
            // Choosing a role closes the chooser, and the very same form must be on top again
            // before its field is read.
            QTRY_COMPARE(topDialogPart<MemberScreen>(), form);
            QCOMPARE(form->roleField()->lineEdit()->text(), role);
        }
        typeIntoField(form->fullNameField(), u"Meera Joshi"_qs);
        typeIntoField(form->passwordField(), u"s3cret-pw"_qs);
        typeIntoField(form->phoneField(), u"9000000099"_qs);
        standStillThen(form);
        tapThroughWindow(form->saveButton());
        QTRY_COMPARE(w.bo.requests("add_new_cashier").size(), size_t(1));
        // The order of the fields is checked too. An address is sent although none was typed, as
        // an empty field.
        QCOMPARE(w.fieldsOf("add_new_cashier"),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "username", "password", "role", "full_name",
                "address", "phone_no"}));
        const auto sent = w.bo.requests("add_new_cashier").front();
        // The test types no user name; "mmm" is what the request carries for it, whatever full
        // name was given.
        QCOMPARE(sent.qfield("username"), u"mmm"_qs);
        QCOMPARE(sent.qfield("password"), u"s3cret-pw"_qs);
        QCOMPARE(sent.qfield("role"), role);
        QCOMPARE(sent.qfield("full_name"), u"Meera Joshi"_qs);
        QCOMPARE(sent.qfield("address"), QString());
        QCOMPARE(sent.qfield("phone_no"), u"9000000099"_qs);
        QTRY_VERIFY(!topDialog());
        // Of what is sent, the log masks the password.
        QVERIFY(LogMask::isSecretKey(u"password"_qs));
        // The counter-check: a mask that hid every field would pass the line above but fail here.
        QVERIFY(!LogMask::isSecretKey(u"full_name"_qs));
        // Taken: the list reads again; neither "msg" nor "message" of a success is shown.
        QTRY_COMPARE(w.bo.requests("get_waiters_and_drivers_list").size(), size_t(2));
        QVERIFY(w.hook.messages.isEmpty());
    }

    void anEmptyPasswordIsRefused()
    {
        MasterListWindow w;
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        MemberList *list = openList(w);
        QVERIFY(list);
        MemberScreen *form = openForm(w, list);
        QVERIFY(form);
        // The refusal happens in the form, before anything is sent. The pause gives a mistaken
        // request time to be recorded, so the empty request list means something.
        tapThroughWindow(form->doneIcon());
        settle();
        QCOMPARE(form->passwordField()->error(), tr_("empty_password"));
        QVERIFY(w.bo.requests("add_new_cashier").empty());
        dismissAllDialogs();
    }

    // Refusals keep the form: a "message" is shown, a "msg" never, the text "1" is no success.
    void refusalsKeepTheForm_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("message") << QByteArray(R"({"success":0,"message":"Phone taken"})") << QStringList {"Phone taken"};
        QTest::newRow("no message") << QByteArray(R"({"success":0})") << QStringList();
        QTest::newRow("msg only") << QByteArray(R"({"success":0,"msg":"Phone taken"})") << QStringList();
        QTest::newRow("text 1") << QByteArray(R"({"success":"1","message":"Added"})") << QStringList {"Added"};
        // Without a success field the message is not shown. It is shown for a success of 0 or of
        // the text "1".
        QTest::newRow("no success") << QByteArray(R"({"message":"Added"})") << QStringList();
        QTest::newRow("a list") << QByteArray(R"([1])") << QStringList();
    }
    void refusalsKeepTheForm()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        MasterListWindow w;
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        w.bo.setReply("add_new_cashier", Reply::json(*JsonText::parse(QString::fromUtf8(reply))));
        MemberList *list = openList(w);
        QVERIFY(list);
        MemberScreen *form = openForm(w, list);
        QVERIFY(form);
        typeIntoField(form->passwordField(), u"pw12"_qs);
        standStillThen(form);
        tapThroughWindow(form->doneIcon());
        // First the request, then the progress back at zero, which marks the reply as handled.
        // Checked earlier, the rows that expect no message would pass before the reply had
        // arrived.
        QTRY_COMPARE(w.bo.requests("add_new_cashier").size(), size_t(1));
        QTRY_COMPARE(w.hook.progressDepth, 0);
        settle();
        QCOMPARE(w.hook.messages, shown);
        // It must be the same form object with the typed password still in it, so that the user
        // can correct and send again.
        QCOMPARE(topDialogPart<MemberScreen>(), form);
        QCOMPARE(form->passwordField()->text(), u"pw12"_qs);
        dismissAllDialogs();
    }

    // Closed without a save, the form leaves the list as it is.
    void closingDoesNotReload_data() { dismissRowsOf(); }
    void closingDoesNotReload()
    {
        QFETCH(bool, outside);
        MasterListWindow w;
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        MemberList *list = openList(w);
        QVERIFY(list);
        MemberScreen *form = openForm(w, list);
        QVERIFY(form);
        // The point (2, 2) lies in the corner of the dialog's full area, outside the form, so it
        // counts as a tap outside.
        if (outside)
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapThroughWindow(form->findChild<QToolButton *>(u"velkoClose"_qs));
        QTRY_VERIFY(!topDialog());
        // A reload would be sent after the dialog has gone, so the test pauses before it expects
        // the one request of the opening load.
        settle();
        QCOMPARE(w.bo.requests("get_waiters_and_drivers_list").size(), size_t(1));
    }

    void screenshot()
    {
        MasterListWindow w;
        w.bo.setReply("get_waiters_and_drivers_list", Reply::json(members()));
        MemberList *list = openList(w);
        QVERIFY(list);
        MemberScreen *form = openForm(w, list);
        QVERIFY(form);
        typeIntoField(form->fullNameField(), u"Meera Joshi"_qs);
        standStillThen(form);
        // Saves the picture without comparing it with another, so this test fails only if the list
        // or the form does not open.
        saveScreenshot(topDialog(), u"114-member-form"_qs);
        dismissAllDialogs();
    }

private:
    // Kept out of the private slots on purpose of order: Qt Test runs private slots as tests, and
    // this one just supplies the rows for closingDoesNotReload_data().
    static void dismissRowsOf()
    {
        QTest::addColumn<bool>("outside");
        QTest::newRow("outside") << true;
        QTest::newRow("header close") << false;
    }
};

TAVIKORN_TEST_MAIN(TestMemberList)

#include "tst_memberlist.moc"
