/*
 * Works the payment type list and its form by taps in a real window, with the back-office faked.
 * The list's replies are numbered from payTypes(), a tap on a row or on the add button opens the
 * form, and the outcome is read from the recorded requests, the shown messages and the dialog on
 * top. The number of payment_mode requests shows reloads: one for opening the list, a second once
 * a form has closed. The list hands the form the number of types listed, which the form uses to
 * refuse deleting the last one.
 */
#include "MasterListWindow.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "itemmaster/MasterListScreen.h"
#include "itemmaster/PaymentTypeList.h"
#include "itemmaster/PaymentTypeScreen.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoTextField.h"

#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// The ids count from 1, so Cash is 1 and Card is 2. The count may be at most 3, the number of
// names in the array; 0 would give an empty list.
Json payTypes(int count)
{
    Json list = Json::array();
    const char *names[] = {"Cash", "Card", "UPI"};
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", i + 1}, {"type", names[i]}, {"is_rounding_on", "off"}});
    return list;
}

// False when no dialog is open. The labels are joined by line breaks, so a text is found within a
// label but not when it is split over two.
bool dialogSays(const QString &text)
{
    VelkoDialog *d = topDialog();
    return d && labelTextsOf(d->part()).join(u'\n').contains(text);
}

} // namespace

// The payment types against the back-office: the last one kept, the count a form is given,
// the reply step and when the list reads again.
class TestPaymentTypes : public QObject
{
    Q_OBJECT

    PaymentTypeList *openList(MasterListWindow &w, int rows)
    {
        // The reply is set before the list opens, as opening sends the read. A null return means
        // that the expected rows did not appear in time, and the caller's QVERIFY ends the test.
        w.bo.setReply("payment_mode", Reply::json(payTypes(rows)));
        auto *list = w.open<PaymentTypeList>(u"PaymentTypeList"_qs);
        if (list && !QTest::qWaitFor([&] { return int(list->rows().size()) == rows; }, 5000))
            return nullptr;
        return list;
    }

private slots:
    // The delete icon and the delete button alike: the only type listed is kept, one of two goes.
    void theLastTypeIsKept_data()
    {
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("icon");
        QTest::newRow("one, icon") << 1 << true;
        QTest::newRow("one, button") << 1 << false;
        QTest::newRow("two, icon") << 2 << true;
        QTest::newRow("two, button") << 2 << false;
    }
    void theLastTypeIsKept()
    {
        QFETCH(int, listed);
        QFETCH(bool, icon);
        MasterListWindow w;
        // Set for the single type as well, so that a delete sent by mistake would succeed and be
        // recorded.
        w.bo.setReply("delete_payment_type", Reply::json({{"success", 1}, {"msg", "Deleted"}}));
        PaymentTypeList *list = openList(w, listed);
        QVERIFY(list);
        // The last row is Cash when one type is listed and Card when two are, hence the name
        // expected below and the id 2 in the delete request.
        tapThroughWindow(list->rows().last());
        auto *form = w.form<PaymentTypeScreen>();
        QVERIFY(form);
        QCOMPARE(form->nameField()->text(), listed == 1 ? u"Cash"_qs : u"Card"_qs);
        standStillThen(form);
        // The icon and the button are different classes, and a conditional expression needs one
        // common pointer type, so both are cast to QWidget.
        tapThroughWindow(icon ? static_cast<QWidget *>(form->deleteIcon()) : static_cast<QWidget *>(form->deleteButton()));
        // A second dialog must come up over the form: the notice for the only type, or the
        // question before a delete.
        QTRY_VERIFY(topDialog() && topDialog()->part() != form);
        if (listed == 1) {
            QVERIFY(dialogSays(tr_("txt_min_one_payment_type")));
            tapThroughWindow(buttonWithText(topDialog()->part(), tr_("ok")));
            // The notice goes and the form stays. The pause afterwards lets a wrongly sent delete
            // show up before its absence is checked.
            QTRY_COMPARE(topDialogPart<PaymentTypeScreen>(), form);
            settle();
            QVERIFY(w.bo.requests("delete_payment_type").empty());
            dismissAllDialogs();
            return;
        }
        QVERIFY(dialogSays(u"Card"_qs));
        tapThroughWindow(buttonWithText(topDialog()->part(), tr_("txt_yes")));
        QTRY_COMPARE(w.bo.requests("delete_payment_type").size(), size_t(1));
        QCOMPARE(w.fieldsOf("delete_payment_type"), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "id"}));
        QCOMPARE(w.bo.requests("delete_payment_type").front().qfield("id"), u"2"_qs);
        // After the delete both the question and the form are gone, and the second payment_mode
        // request is the list reading again.
        QTRY_VERIFY(!topDialog());
        QTRY_COMPARE(w.bo.requests("payment_mode").size(), size_t(2));
    }

    // The count is the one listed at the tap, a number, and stays while the list changes.
    void theCountIsTakenAtTheTap()
    {
        MasterListWindow w;
        PaymentTypeList *list = openList(w, 2);
        QVERIFY(list);
        tapThroughWindow(list->rows().first());
        auto *form = w.form<PaymentTypeScreen>();
        QVERIFY(form);
        // The replies of payTypes() have no "cnt"; the list adds it to the record when the row is
        // tapped. It must be a number, not a text as many of the service's fields are.
        const Json &record = *form->state().record();
        QVERIFY(record.at("cnt").is_number_integer());
        QCOMPARE(record.at("cnt").get<int>(), 2);
        w.bo.setReply("payment_mode", Reply::json(payTypes(1)));
        // The list shrinks to one type behind the open form. The form still has the 2 it was
        // given, so onlyOne() stays false.
        list->state().load();
        QTRY_COMPARE(int(list->rows().size()), 1);
        QCOMPARE(form->state().record()->at("cnt").get<int>(), 2);
        QVERIFY(!form->state().onlyOne());
        dismissAllDialogs();
    }

    // The bodies in field order; a save with "msg" shows it and closes, the text "1" keeps the form.
    void saves_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closes");
        // The msg is the same in all four rows because it is shown whether or not the form closes.
        // Closing needs the number 1.
        QTest::newRow("add, taken") << false << QByteArray(R"({"success":1,"msg":"Payment type added"})") << true;
        QTest::newRow("rename, taken") << true << QByteArray(R"({"success":1,"msg":"Payment type added"})") << true;
        QTest::newRow("add, text 1") << false << QByteArray(R"({"success":"1","msg":"Payment type added"})") << false;
        QTest::newRow("rename, refused") << true << QByteArray(R"({"success":0,"msg":"Payment type added"})") << false;
    }
    void saves()
    {
        QFETCH(bool, row);
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        MasterListWindow w;
        const std::string endpoint = row ? "update_payment_type" : "add_payment_type";
        w.bo.setReply(endpoint, Reply::json(*JsonText::parse(QString::fromUtf8(reply))));
        PaymentTypeList *list = openList(w, 2);
        QVERIFY(list);
        tapThroughWindow(row ? list->rows().first() : static_cast<QWidget *>(list->addButton()));
        auto *form = w.form<PaymentTypeScreen>();
        QVERIFY(form);
        standStillThen(form);
        // Clears the field, which for a row starts out as Cash, so that both forms are first tried
        // with an empty name.
        typeIntoField(form->nameField(), QString());
        tapThroughWindow(form->doneIcon());
        settle();
        // The error is checked for an add only. For a rename, the later checks show that nothing
        // went out: there is exactly one request, and its name is Wallet.
        if (!row) {
            QCOMPARE(form->nameField()->error(), tr_("empty_payment_type"));
            QVERIFY(w.bo.requests(endpoint).empty());
        }
        typeIntoField(form->nameField(), u"Wallet"_qs);
        standStillThen(form);
        // The empty try used the icon in the header and this one the button, so both ways to save
        // are covered.
        tapThroughWindow(form->saveButton());
        QTRY_COMPARE(w.bo.requests(endpoint).size(), size_t(1));
        const auto sent = w.bo.requests(endpoint).front();
        QCOMPARE(sent.qfield("pay_mode_type"), u"Wallet"_qs);
        if (row) {
            QCOMPARE(w.fieldsOf(endpoint),
                (std::vector<std::string> {"restaurant_id", "rest_unique_id", "pay_mode_type", "id"}));
            // The first row's id, the number 1 in the list, is sent as text after the name.
            QCOMPARE(sent.qfield("id"), u"1"_qs);
        } else {
            QCOMPARE(w.fieldsOf(endpoint), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "pay_mode_type"}));
        }
        QTRY_COMPARE(w.hook.messages, QStringList {u"Payment type added"_qs});
        if (closes) {
            QTRY_VERIFY(!topDialog());
            QTRY_COMPARE(w.bo.requests("payment_mode").size(), size_t(2));
            return;
        }
        settle();
        QCOMPARE(topDialogPart<PaymentTypeScreen>(), form);
        // The refused name is still in the field, so it can be corrected without typing it again.
        QCOMPARE(form->nameField()->text(), u"Wallet"_qs);
        // Closed afterwards, the list reads again.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        // The save did not succeed, yet closing the form still brings the second read.
        QTRY_COMPARE(w.bo.requests("payment_mode").size(), size_t(2));
    }

    // However a form closes, the list reads again.
    void everyCloseReloads_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<bool>("outside");
        QTest::newRow("add, outside") << false << true;
        QTest::newRow("add, header close") << false << false;
        QTest::newRow("row, outside") << true << true;
        QTest::newRow("row, header close") << true << false;
    }
    void everyCloseReloads()
    {
        QFETCH(bool, row);
        QFETCH(bool, outside);
        MasterListWindow w;
        PaymentTypeList *list = openList(w, 2);
        QVERIFY(list);
        tapThroughWindow(row ? list->rows().first() : static_cast<QWidget *>(list->addButton()));
        auto *form = w.form<PaymentTypeScreen>();
        QVERIFY(form);
        standStillThen(form);
        if (outside)
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapThroughWindow(form->findChild<QToolButton *>(u"velkoClose"_qs));
        QTRY_VERIFY(!topDialog());
        // Nothing was saved here, so the second request comes from the closing alone, after an add
        // form as after a row.
        QTRY_COMPARE(w.bo.requests("payment_mode").size(), size_t(2));
    }

    // No network at the first load: the panel; its retry shows the spinner until the reply.
    void retryShowsTheSpinner()
    {
        MasterListWindow w;
        w.env.reachability->connected = false;
        // Opened directly and not through openList(), which would wait for rows that cannot come
        // without a network.
        auto *list = w.open<PaymentTypeList>(u"PaymentTypeList"_qs);
        QVERIFY(list);
        QTRY_COMPARE(list->state().body(), MasterListState::Body::NoNetwork);
        QVERIFY(w.hook.messages.isEmpty());
        w.env.reachability->connected = true;
        // The delay of 200 ms keeps the reply away while the Busy body is checked right after
        // retry(). The three rows then show that the retry's own reply was used.
        w.bo.setReply("payment_mode", Reply::json(payTypes(3)).after(200));
        list->state().retry();
        QCOMPARE(list->state().body(), MasterListState::Body::Busy);
        QTRY_COMPARE(list->state().body(), MasterListState::Body::Rows);
        QCOMPARE(int(list->rows().size()), 3);
    }
};

TAVIKORN_TEST_MAIN(TestPaymentTypes)

#include "tst_paymenttypes.moc"
