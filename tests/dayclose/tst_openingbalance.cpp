/*
 * Drives the dialog that opens the cash day, or changes its opening balance, with key clicks and
 * taps against a faked back office, and checks how the answer about an open day is read. Each
 * dialog test opens it through open(), keeps the returned task, acts on the dialog and then runs
 * the task to get its result. A dialog that stays open has to be dismissed first, or the task
 * would not finish. The stored daily_balance_id starts as "old", which shows whether a reply
 * replaced it.
 */
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/OpeningBalance.h"
#include "signin/OpeningBalanceDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using Reply = FakeBackOffice::Reply;

// QObject has to be the first base, as moc requires. ScreenFixture supplies the screen, the faked
// back office and the environment that setUp prepares.
class TestOpeningBalance : public QObject, public ScreenFixture
{
    Q_OBJECT

    OpeningBalanceDialog *open(QCoro::Task<std::optional<QVariant>> &task, bool change = false)
    {
        // The task is stored in the caller's variable because it carries the dialog's result and
        // has to live until the test has closed the dialog.
        task = velkoAlert::openAlertDialog(screen.get(), new OpeningBalanceDialog(change, screen.get()));
        // The cast gives null if some other part is on top, so callers check the pointer before
        // they use it.
        return qobject_cast<OpeningBalanceDialog *>(topDialog()->part());
    }

    // The search goes through nested children too, so a title is found wherever the dialog places
    // it.
    static QStringList labels(QWidget *w)
    {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            out << l->text();
        return out;
    }

private slots:
    // The id "old" is a mark that no reply contains: it stays unless the code under test stores
    // something over it.
    void init()
    {
        QVERIFY(setUp(BackOffice | SignedIn | Screen));
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("daily_balance_id", "old");
    }
    void cleanup() { tearDown(); }

    // Enter in the field sends what it holds; only an accepted reply closes with "added".
    void submit_data()
    {
        QTest::addColumn<QString>("typed"); // appended to the initial "0"; "<clear>" empties it
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("sent"); // "<none>": no request
        QTest::addColumn<QString>("result"); // "<open>": the dialog stays
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("message"); // under the field when nothing is sent
        // Enter without typing sends the initial 0. The reply's id is the number 55 and is stored
        // as text.
        QTest::newRow("at once sends 0") << ""
                                         << R"({"success":1,"daily_balance_id":55})"
                                         << "0"
                                         << "added"
                                         << "55"
                                         << "";
        // A lone point gets the same message as an empty field, not the one for a bad number.
        QTest::newRow("a lone point is no balance") << "<clear>."
                                                    << R"({"success":1})"
                                                    << "<none>"
                                                    << "<open>"
                                                    << "old"
                                                    << "empty_balance";
        // Typed after the initial 0, the field holds "05.5" and is sent just so. The reply is
        // accepted but names no id, so the stored one stays.
        QTest::newRow("digits and a point") << "5.5"
                                            << R"({"success":1})"
                                            << "05.5"
                                            << "added"
                                            << "old"
                                            << "";
        // The field lets the letter in and then refuses "05a" as a whole. Dropping the letter
        // would send 05, an amount the cashier did not type.
        QTest::newRow("a letter is refused, not dropped") << "5a"
                                                          << R"({"success":1})"
                                                          << "<none>"
                                                          << "<open>"
                                                          << "old"
                                                          << "amount_not_a_number";
        // The request goes out, but only the number 1 accepts it, so the dialog stays and the id
        // 55 in the reply is ignored.
        QTest::newRow("the text 1 is no acceptance") << ""
                                                     << R"({"success":"1","daily_balance_id":55})"
                                                     << "0"
                                                     << "<open>"
                                                     << "old"
                                                     << "";
        QTest::newRow("refusal stays open") << ""
                                            << R"({"success":0,"message":"closed day"})"
                                            << "0"
                                            << "<open>"
                                            << "old"
                                            << "";
        QTest::newRow("empty refused before sending") << "<clear>"
                                                      << R"({"success":1})"
                                                      << "<none>"
                                                      << "<open>"
                                                      << "old"
                                                      << "empty_balance";
    }
    void submit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reply);
        QFETCH(QString, sent);
        QFETCH(QString, result);
        QFETCH(QString, storedId);
        QFETCH(QString, message);
        // Stands before the dialog is opened, so it records each progress indicator and message
        // from the start.
        RecordingUiHook hook;
        bo->setReply("balance_entry", Reply::json(FakeBackOffice::Json::parse(reply.toStdString())));
        QCoro::Task<std::optional<QVariant>> task;
        OpeningBalanceDialog *dlg = open(task);
        QVERIFY(dlg);
        QLineEdit *edit = dlg->balanceField()->lineEdit();
        if (typed.startsWith("<clear>")) {
            // The marker is 7 characters long; what follows it is typed into the emptied field, so
            // "<clear>." leaves just the point.
            edit->clear();
            typed.remove(0, 7);
        }
        edit->setFocus();
        // Puts the cursor behind the initial 0 with nothing selected, so that the typed text is
        // appended and does not replace it.
        edit->end(false);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(bo->requests("balance_entry").size() == (sent == "<none>" ? 0u : 1u));
        if (sent != "<none>") {
            const auto req = bo->requests("balance_entry").front();
            // The opening shares its request with the close, but has no expected amount,
            // difference or reason.
            QCOMPARE(req.fieldNames(),
                (std::vector<std::string> {
                    "restaurant_id", "rest_unique_id", "type", "user_id", "balance", "daily_balance_id"}));
            QCOMPARE(req.qfield("balance"), sent);
            QCOMPARE(req.qfield("type"), QStringLiteral("opening"));
            QCOMPARE(req.qfield("user_id"), QStringLiteral("21"));
            // Opening starts a new day, so the stored "old" must not be sent along.
            QCOMPARE(req.qfield("daily_balance_id"), QString());
        } else {
            QCOMPARE(dlg->balanceField()->error(), tr_(message.toLatin1().constData()));
        }
        if (result == "<open>") {
            // Waits until the reply has been dealt with and then lets the window settle, so a
            // dialog that closes late is caught by the next check.
            QTRY_COMPARE(hook.progressDepth, 0);
            settle();
            QCOMPARE(topDialog() ? topDialog()->part() : nullptr, dlg);
            // Ends the task without a value. Without the dismissal runTask would wait for a result
            // that does not come.
            topDialog()->dismiss();
            QVERIFY(!velkoAlert::asText(runTask(std::move(task))));
        } else {
            QCOMPARE(velkoAlert::asText(runTask(std::move(task))).value_or("<none>"), result);
        }
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), storedId);
        // Back at 0 on each path, so no progress indicator is left over the screen.
        QCOMPARE(hook.progressDepth, 0);
    }
    // The change mode posts the new balance with its reason; only an accepted reply closes it.
    void changeMode_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("reply"); // "offline": no network
        QTest::addColumn<QString>("result"); // "<open>": the dialog stays with its entries
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QStringList>("messages");
        // An accepted change may name an id too, and it is stored as in the normal mode.
        QTest::newRow("accepted with an id") << "miscounted"
                                             << R"({"success":1,"daily_balance_id":77})"
                                             << "added"
                                             << "77" << QStringList {};
        QTest::newRow("an empty note is an empty reason") << ""
                                                          << R"({"success":1})"
                                                          << "added"
                                                          << "old" << QStringList {};
        // The service's own text is not passed to the hook, so the list of messages stays empty.
        QTest::newRow("refused, no message") << "typo"
                                             << R"({"success":0,"message":"No cash day is open"})"
                                             << "<open>"
                                             << "old" << QStringList {};
        // A status of 500 with plain text is a failed call, not a refusal, and brings the general
        // error message.
        QTest::newRow("failed") << "typo"
                                << "failed"
                                << "<open>"
                                << "old" << QStringList {tr_("api_catch_error_msg")};
        // Without a network the message comes and no request is made, so this row is checked by
        // its message alone.
        QTest::newRow("no network") << "typo"
                                    << "offline"
                                    << "<open>"
                                    << "old" << QStringList {tr_("api_no_net_msg")};
    }
    void changeMode()
    {
        QFETCH(QString, note);
        QFETCH(QString, reply);
        QFETCH(QString, result);
        QFETCH(QString, storedId);
        QFETCH(QStringList, messages);
        RecordingUiHook hook;
        // Three ways to fail or succeed: no connection at all, an answer that is an error, and a
        // proper JSON reply.
        if (reply == "offline")
            env->reachability->connected = false;
        else if (reply == "failed")
            bo->setReply("update_opening_balance", Reply::raw("oops", "text/plain", 500));
        else
            bo->setReply("update_opening_balance", Reply::json(FakeBackOffice::Json::parse(reply.toStdString())));
        QCoro::Task<std::optional<QVariant>> task;
        const bool change = true;
        OpeningBalanceDialog *dlg = open(task, change);
        QVERIFY(dlg);
        QVERIFY(labels(dlg).contains(tr_("change_opening_bal")));
        QVERIFY(dlg->noteField());
        QLineEdit *edit = dlg->balanceField()->lineEdit();
        // The field is emptied first, so 750.5 is not typed next to the balance it starts with.
        edit->clear();
        QTest::keyClicks(edit, "750.5");
        QTest::keyClicks(dlg->noteField()->textEdit(), note);
        tapThroughWindow(dlg->submitButton());
        if (reply == "offline") {
            // There is no request to wait for here, so the message is the sign that the attempt is
            // over.
            QTRY_COMPARE(hook.messages, messages);
        } else {
            QTRY_COMPARE(bo->requests("update_opening_balance").size(), 1u);
            const auto req = bo->requests("update_opening_balance").front();
            // The change has its own request: unlike the opening it sends neither a type nor a
            // daily_balance_id, but it does send the reason, even when that is empty.
            QCOMPARE(req.fieldNames(),
                (std::vector<std::string> {"restaurant_id", "rest_unique_id", "user_id", "balance", "reason"}));
            QCOMPARE(req.qfield("user_id"), QStringLiteral("21"));
            QCOMPARE(req.qfield("balance"), QStringLiteral("750.5"));
            QCOMPARE(req.qfield("reason"), note);
        }
        // A change must never be posted as a second opening of the day.
        QVERIFY(bo->requests("balance_entry").empty());
        if (result == "<open>") {
            QTRY_COMPARE(hook.progressDepth, 0);
            settle();
            QCOMPARE(topDialog() ? topDialog()->part() : nullptr, dlg);
            // The balance and the note are still there after a failure, so the cashier can try
            // again without typing them anew.
            QCOMPARE(edit->text(), QStringLiteral("750.5"));
            QCOMPARE(dlg->noteField()->textEdit()->toPlainText(), note);
            QCOMPARE(hook.messages, messages);
            topDialog()->dismiss();
            QVERIFY(!velkoAlert::asText(runTask(std::move(task))));
        } else {
            QCOMPARE(velkoAlert::asText(runTask(std::move(task))).value_or("<none>"), result);
            QCOMPARE(hook.messages, messages);
        }
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), storedId);
    }

    // Closing the change dialog without submitting gives nothing and sends nothing.
    void changeDismissed_data() { dismissRows(); }
    void changeDismissed()
    {
        // The rows come from dismissRows(), which supplies this column with the ways to close a
        // dialog.
        QFETCH(QString, press);
        QCoro::Task<std::optional<QVariant>> task;
        OpeningBalanceDialog *dlg = open(task, true);
        QVERIFY(dlg);
        tapDismiss(press, dlg);
        // The optional itself is empty, which is how callers tell a dismissed dialog from a
        // submitted one.
        QVERIFY(!runTask(std::move(task)));
        QVERIFY(bo->requests("update_opening_balance").empty());
    }

    // The normal mode keeps its title and has no note.
    void normalModeHasNoNote()
    {
        QCoro::Task<std::optional<QVariant>> task;
        OpeningBalanceDialog *dlg = open(task);
        QVERIFY(dlg);
        // The note field is not built in this mode, so the pointer is null and must be checked
        // before use.
        QVERIFY(!dlg->noteField());
        // The normal title is shown in capitals, while the change mode shows its title as
        // translated.
        QVERIFY(labels(dlg).contains(tr_("txt_opening_balance").toUpper()));
        topDialog()->dismiss();
        runTask(std::move(task));
    }

    // What the drawer and the dish tap make of the service's answer whether the day is open.
    void dayCheck_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("storedId");
        using C = OpeningBalance::DayCheck;
        // A reply without the day's fields says nothing about the day, so the result is Unknown
        // and the stored id is left alone.
        QTest::newRow("no answer") << R"({"success":102})" << int(C::Unknown) << "old";
        QTest::newRow("no map") << R"([1])" << int(C::Unknown) << "old";
        // The key is spelled with three d's, and the tests use it exactly so. A day not opened
        // does not store its balance_id, here "0".
        QTest::newRow("not opened") << R"({"daily_balance_addded":"false","balance_id":"0"})" << int(C::NotOpened)
                                    << "old";
        QTest::newRow("opened") << R"({"daily_balance_addded":"true","balance_id":42})" << int(C::Opened) << "42";
        // Only "false" means not opened; the "1" here counts as opened and stores the id 7.
        QTest::newRow("any other text is opened")
            << R"({"daily_balance_addded":"1","balance_id":"7"})" << int(C::Opened) << "7";
        QTest::newRow("a boolean false reads as the text")
            << R"({"daily_balance_addded":false,"balance_id":"8"})" << int(C::NotOpened) << "old";
        // The day counts as open, and the null id still overwrites "old" with an empty text.
        QTest::newRow("opened without an id")
            << R"({"daily_balance_addded":"true","balance_id":null})" << int(C::Opened) << "";
    }
    void dayCheck()
    {
        QFETCH(QString, reply);
        QFETCH(int, check);
        QFETCH(QString, storedId);
        // readCheck also stores the id as it reads the answer, so the setting is checked after
        // this call. The replies in the rows are valid JSON, which the dereference relies on.
        QCOMPARE(int(OpeningBalance::readCheck(*JsonText::parse(reply.toUtf8()))), check);
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), storedId);
    }
};

TAVIKORN_TEST_MAIN(TestOpeningBalance)
#include "tst_openingbalance.moc"
