/*
 * Checks the PIN pad, the guard that asks for a stored PIN, the lock after repeated wrong codes
 * and the outlet password check. Most tests open a dialog as a task, tap or type keys, look at the
 * pad and the recorded messages, and then run the task to its end for the result. A dialog that
 * stays open has to be closed before its task is run, as the task ends with the dialog. Lock times
 * follow the fake clock, which the tests advance by hand. The outlet password tests start a fake
 * back office of their own and write its URL to the installation settings first.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/OutletLoginDialog.h"
#include "signin/OutletPasswordCheck.h"
#include "signin/PinLoginDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

class TestPinLogin : public QObject, public ScreenFixture
{
    Q_OBJECT

    void type(PinLoginDialog *d, const QString &keys)
    {
        // Taps one pad key for each character: "12<" taps 1, 2 and delete. Characters other than
        // "<" must be digits, since digitValue() gives -1 for the rest.
        for (QChar k : keys) {
            if (k == u'<')
                tapThroughWindow(d->deleteKey());
            else
                tapThroughWindow(d->digitKey(k.digitValue()));
        }
    }

private slots:
    // No back office is asked for here; the tests that need one start it themselves.
    void init() { QVERIFY(setUp(Hook | Screen)); }
    void cleanup() { tearDown(); }

    // "<" is the delete key.
    void padKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("checked");
        // The check runs as the fourth digit lands, and the fifth neither changes the code nor
        // runs it again.
        QTest::newRow("fifth digit ignored") << "12345"
                                             << "1234" << QStringList {"1234"};
        // The pad goes 1, 12, 1, 13, 134: four digits are tapped but the code is never four long,
        // so no check runs.
        QTest::newRow("delete before completing") << "12<34"
                                                  << "134" << QStringList {};
        QTest::newRow("delete with nothing typed") << "<<1"
                                                   << "1" << QStringList {};
        // Delete turns 1234 into 123, and the 5 completes 1235, which is checked as a new code.
        QTest::newRow("delete after a complete code") << "1234<5"
                                                      << "1235" << QStringList {"1234", "1235"};
    }
    void padKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, code);
        QFETCH(QStringList, checked);
        QStringList seen;
        // The check only records the code and leaves the dialog open, which lets a row go on
        // typing after a complete code.
        auto *d = new PinLoginDialog([&seen](PinLoginDialog &, const QString &c) { seen.append(c); }, {}, {}, "pad");
        auto task = PinLoginDialog::open(screen.get(), d);
        // The delete key has no label while the pad is empty. Each row ends with at least one
        // digit typed, so the label must be there after typing.
        QCOMPARE(d->deleteKey()->text(), QString());
        type(d, keys);
        QCOMPARE(d->pad().code(), code);
        QCOMPARE(seen, checked);
        QCOMPARE(d->deleteKey()->text(), tr_("btn_delete"));
        QVERIFY(topDialog());
        tapThroughWindow(d->closeButton());
        // Closing by the button gives an empty result, which a caller can tell from any value a
        // check closes with.
        QVERIFY(!runTask(std::move(task)).has_value());
    }

    void typedFromKeyboard()
    {
        QString seen;
        auto *d = new PinLoginDialog([&seen](PinLoginDialog &, const QString &c) { seen = c; }, {}, {}, "pad");
        auto task = PinLoginDialog::open(screen.get(), d);
        // The letter is ignored, leaving 98; Backspace makes it 9, and 765 completes 9765.
        QTest::keyClicks(d, "9a8");
        QTest::keyClick(d, Qt::Key_Backspace);
        QTest::keyClicks(d, "765");
        QCOMPARE(seen, QStringLiteral("9765"));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!runTask(std::move(task)).has_value());
    }

    // askPin against a stored PIN, the missing report PIN (no default even when one is installed).
    void askPin_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // "" leaves it unset
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message"); // of a refusal
        QTest::newRow("matching") << "pin_report"
                                  << "4321"
                                  << "4321" << true << "";
        QTest::newRow("wrong") << "pin_report"
                               << "4321"
                               << "1234" << false << "invalid_pwd";
        // Differs from the next row in the PIN asked for and in the outcome: the typed code equals
        // the installed default in both, yet only the printer PIN accepts it.
        QTest::newRow("report PIN unset, default not taken") << "pin_report"
                                                             << ""
                                                             << "2468" << false << "pin_not_set";
        QTest::newRow("printer PIN takes the default") << "pin_printer_settings"
                                                       << ""
                                                       << "2468" << true << "";
    }
    void askPin()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        // Installed for every row, so that the refusal of the unset report PIN cannot be due to a
        // missing default.
        env->writeInstallation({"security/default_pin=2468"});
        if (!stored.isEmpty())
            QVERIFY(KeyConst::saveString(key, stored));
        auto task = PinLoginDialog::askPin(screen.get(), key, "title");
        // The dialog is already open when askPin() hands back its task, so it can be found here
        // before the task is run.
        auto *d = qobject_cast<PinLoginDialog *>(topDialog()->part());
        QVERIFY(d);
        type(d, typed);
        if (accepted) {
            // The accepted code closes the dialog by itself, so the task can run to its end with
            // no tap on the close button.
            QVERIFY(runTask(std::move(task)));
            return;
        }
        settle();
        // A refusal must leave the same dialog on top, ready for another try.
        QCOMPARE(topDialog()->part(), d);
        QCOMPARE(hook->messages, QStringList {tr_(message.toLatin1().constData())});
        // A wrong code empties the circles; a PIN that is not set leaves what was typed.
        QCOMPARE(d->pad().code(), message == u"invalid_pwd" ? QString() : typed);
        tapThroughWindow(d->closeButton());
        QVERIFY(!runTask(std::move(task)));
    }

    // A refused code empties the pad: the next code is typed from the start, with no deletes.
    void aWrongCodeEmptiesThePad()
    {
        QVERIFY(KeyConst::saveString("pin_report", "4321"));
        auto task = PinLoginDialog::askPin(screen.get(), "pin_report", "title");
        auto *d = qobject_cast<PinLoginDialog *>(topDialog()->part());
        QVERIFY(d);
        // Wrong in the last digit only, so the refusal comes from comparing the complete code.
        type(d, "4320");
        settle();
        QCOMPARE(d->pad().code(), QString());
        QCOMPARE(d->deleteKey()->text(), QString());
        // This is accepted only if the pad was really emptied: with four digits left on it,
        // further ones would be ignored.
        type(d, "4321");
        QVERIFY(runTask(std::move(task)));
        QCOMPARE(hook->messages, QStringList {tr_("invalid_pwd")});
    }

    // Five wrong codes in a row lock the pads for 30 s, also one opened afresh for another
    // action; the right code is refused meanwhile and taken once the lock is over.
    void fiveWrongCodesLockThePads()
    {
        QVERIFY(KeyConst::saveString("pin_report", "4321"));
        QVERIFY(KeyConst::saveString("pin_end_day", "4321"));
        auto task = PinLoginDialog::askPin(screen.get(), "pin_report", "title");
        auto *d = qobject_cast<PinLoginDialog *>(topDialog()->part());
        QVERIFY(d);
        // Each round enters 1111 once more. The four deletes clear whatever a refusal may have
        // left on the pad and do nothing when it is already empty, so the count of wrong codes
        // does not depend on that.
        for (int i = 0; i < 5; ++i)
            type(d, i == 0 ? "1111" : "<<<<1111");
        const QString locked = tr_("pin_locked").replace("{{seconds}}", "30");
        // Four rounds report a wrong code; the fifth reports the lock in its place, not in
        // addition.
        QCOMPARE(hook->messages, (QStringList(4, tr_("invalid_pwd")) << locked));
        tapThroughWindow(d->closeButton());
        QVERIFY(!runTask(std::move(task)));

        // Starts the list afresh, so that the next comparison sees only what the second dialog
        // says.
        hook->messages.clear();
        // 10 s of the 30 s pass here, so the message below must count 20.
        env->clock->advance(10000);
        task = PinLoginDialog::askPin(screen.get(), "pin_end_day", "title");
        d = qobject_cast<PinLoginDialog *>(topDialog()->part());
        QVERIFY(d);
        type(d, "4321");
        QCOMPARE(hook->messages, QStringList {tr_("pin_locked").replace("{{seconds}}", "20")});
        QCOMPARE(topDialog()->part(), d);
        env->clock->advance(20000);
        // The lock refusal leaves 4321 on the pad. Delete makes it 432 and the 1 completes it
        // again, which runs the check a second time, now 10 + 20 = 30 s after the lock began.
        type(d, "<1");
        QVERIFY(runTask(std::move(task)));
    }

    // A right code ends the run: four wrong codes after it do not lock.
    void aRightCodeEndsTheRun()
    {
        QVERIFY(KeyConst::saveString("pin_report", "4321"));
        // Each round has four wrong codes and then the right one. Without a reset, the first wrong
        // code of the second round would be the fifth and would lock the pad.
        for (int round = 0; round < 2; ++round) {
            auto task = PinLoginDialog::askPin(screen.get(), "pin_report", "title");
            auto *d = qobject_cast<PinLoginDialog *>(topDialog()->part());
            QVERIFY(d);
            for (int i = 0; i < 4; ++i)
                type(d, i == 0 ? "1111" : "<<<<1111");
            type(d, "<<<<4321");
            QVERIFY(runTask(std::move(task)));
        }
        // Two rounds of four wrong codes give eight messages, with no lock message among them.
        QCOMPARE(hook->messages, QStringList(8, tr_("invalid_pwd")));
    }

    // The close button leads the bar, on the right in a right-to-left language; the keys keep
    // their order.
    void closeButtonLeads_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void closeButtonLeads()
    {
        QFETCH(bool, rtl);
        // The direction belongs to the whole application, so it is set before the dialog is built
        // and put back below for the tests that follow.
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        auto *d = new PinLoginDialog([](PinLoginDialog &, const QString &) {}, {}, {}, "pad", "End day");
        auto task = PinLoginDialog::open(screen.get(), d);
        settle();
        // The middle of the button in the dialog's own coordinates; it must lie in the right half
        // just when the language runs right to left.
        const int closeMiddle = d->closeButton()->mapTo(d, d->closeButton()->rect().center()).x();
        QCOMPARE(closeMiddle > d->width() / 2, rtl);
        // Key 1 stays left of key 3 in both directions, so the digits are not mirrored with the
        // bar.
        QVERIFY(d->digitKey(1)->mapTo(d, QPoint(0, 0)).x() < d->digitKey(3)->mapTo(d, QPoint(0, 0)).x());
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        tapThroughWindow(d->closeButton());
        QVERIFY(!runTask(std::move(task)).has_value());
    }

    // A check that closes with anything but true does not pass the guard.
    void onlyTruePasses()
    {
        // Closes from inside the check, which runs at the fourth digit. The value must come back
        // from open() as the string it was, not turned into true.
        auto *d = new PinLoginDialog([](PinLoginDialog &dlg, const QString &) { dlg.closeWith("yes"); }, {}, {}, "p");
        auto task = PinLoginDialog::open(screen.get(), d);
        type(d, "1111");
        const auto result = runTask(std::move(task));
        QCOMPARE(result.value_or(QVariant()).toString(), QStringLiteral("yes"));
    }

    void outletLogin_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("messages");
        // The message of an accepted reply is not shown, so none is expected although the reply
        // has one.
        QTest::newRow("accepted") << QByteArray(R"({"success":1,"message":"ok"})") << true << QStringList {};
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"Wrong password"})") << false
                                 << QStringList {"Wrong password"};
        QTest::newRow("refused without message") << QByteArray(R"({"success":0})") << false << QStringList {};
    }
    void outletLogin()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(QStringList, messages);
        FakeBackOffice bo;
        bo.start();
        env->writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        // loginOutlet() is given only the password; the user name it sends is this stored one.
        KeyConst::saveString("restaurant_user_name", "cafe1");
        bo.enqueue("restaurant_login", Reply::raw(reply.toStdString(), "application/json"));
        QCOMPARE(runTask(OutletPasswordCheck::loginOutlet("s3cret")), accepted);
        QCOMPARE(hook->messages, messages);
        const auto req = bo.last("restaurant_login");
        QVERIFY(req);
        // Compares the whole list, so an extra, missing or reordered field fails too.
        QCOMPARE(req->fieldNames(), (std::vector<std::string> {"username", "password"}));
        QCOMPARE(req->qfield("username"), QStringLiteral("cafe1"));
        QCOMPARE(req->qfield("password"), QStringLiteral("s3cret"));
    }

    void outletLoginDialog()
    {
        FakeBackOffice bo;
        bo.start();
        env->writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("restaurant_login", Reply::json({{"success", 1}}));
        auto *d = new OutletLoginDialog(screen.get());
        auto task = velkoAlert::openAlertDialog(screen.get(), d);
        QCOMPARE(d->field()->text(), QString());
        // With nothing typed, the tap must put an error on the field and send no request.
        tapThroughWindow(d->submitButton());
        QCOMPARE(d->field()->error(), tr_("empty_password"));
        QCOMPARE(bo.count("restaurant_login"), 0);
        QTest::keyClicks(d->field()->lineEdit(), "pw");
        QTest::keyClick(d->field()->lineEdit(), Qt::Key_Return);
        const auto result = runTask(std::move(task));
        // The optional is tested first, since a dialog closed without a value would leave nothing
        // to read.
        QVERIFY(result && result->toBool());
        // Still one in total: the empty attempt sent nothing, and Return sent the request once.
        QCOMPARE(bo.count("restaurant_login"), 1);
    }
};

TAVIKORN_TEST_MAIN(TestPinLogin)
#include "tst_pinlogin.moc"
