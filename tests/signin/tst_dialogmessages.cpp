/*
 * Runs the forgot-password and contact dialogs against a fake back office and checks which
 * snackbar host shows their final message. Each data row names a dialog, its endpoint, a canned
 * reply and the expected end; open() turns the name into a widget and a closure that fills and
 * sends it. The test sets the reply, opens the widget inside an awaiting coroutine, sends, and
 * then follows either the closing or the staying branch. The UI hook is installed after the screen
 * exists and uninstalled before the screen is torn down.
 */
#include "FakeBackOffice.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "signin/ContactUsDialog.h"
#include "signin/OutletForgotPwd.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/SnackbarHost.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/WidgetUiHook.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

using Reply = FakeBackOffice::Reply;

// What the small sign-in dialogs say when they are done: a confirmation said as the dialog
// closes shows on the screen beneath; a refusal shows over the dialog, which stays.
class TestDialogMessages : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<WidgetUiHook> ui;

    // The dialog, the endpoint it posts and how to fill and send it.
    struct Case {
        // Parented to the screen by open(), so Case does not own it.
        QWidget *part;
        std::function<void()> fillAndSend;
    };
    // Every name other than "forgot" gives the contact dialog, so a row for a third dialog needs
    // its own branch here.
    Case open(const QString &dialog)
    {
        if (dialog == u"forgot"_qs) {
            auto *d = new OutletForgotPwd(screen.get());
            // The closure keeps the raw pointer d and may run only while the dialog is alive.
            return {d, [d] {
                        QTest::keyClicks(d->emailField()->lineEdit(), "owner@cafe.example");
                        d->submit();
                    }};
        }
        auto *d = new ContactUsDialog(screen.get());
        return {d, [d] {
                    QTest::keyClicks(d->field()->textEdit(), "The printer is offline");
                    tapThroughWindow(d->submitButton());
                }};
    }

private slots:
    void init()
    {
        QVERIFY(setUp(BackOffice | SignedIn | Screen));
        ui = std::make_unique<WidgetUiHook>(screen.get());
        UiHook::install(ui.get());
    }
    void cleanup()
    {
        // Uninstalled first, so that UiHook no longer points at this hook when the screen goes and
        // the hook is destroyed.
        UiHook::install(nullptr);
        tearDown();
        ui.reset();
    }

    void saidAsTheDialogCloses_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<std::string>("endpoint");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::newRow("forgot password sent") << "forgot" << std::string("outlet_forgot_pwd")
                                              << QByteArray(R"({"success":1})") << true << tr_("txt_check_email_pwd");
        QTest::newRow("forgot password refused")
            << "forgot" << std::string("outlet_forgot_pwd") << QByteArray(R"({"success":0,"message":"Unknown e-mail"})")
            << false << "Unknown e-mail";
        QTest::newRow("query sent") << "contact" << std::string("send_mail_query") << QByteArray(R"({"success":1})")
                                    << true << tr_("requestsent");
        // The reply carries no message, so the expected text is the app's own, unlike the refused
        // row above, whose text comes from the reply.
        QTest::newRow("query failed") << "contact" << std::string("send_mail_query") << QByteArray(R"({"success":0})")
                                      << false << tr_("queryfailed");
    }
    void saidAsTheDialogCloses()
    {
        QFETCH(QString, dialog);
        QFETCH(std::string, endpoint);
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        bo->setReply(endpoint, Reply::raw(reply.toStdString(), "application/json"));
        const Case c = open(dialog);
        bool done = false;
        // The lambda captures nothing and takes its state as parameters: those are copied into the
        // coroutine frame, while captures would die with the temporary lambda at the end of this
        // statement. done turns true once the awaited dialog has ended.
        [](QWidget *ctx, QWidget *part, bool *done) -> QCoro::Task<void> {
            co_await velkoAlert::openAlertDialog(ctx, part);
            *done = true;
        }(screen.get(), c.part, &done);
        VelkoDialog *d = topDialog();
        QVERIFY(d);
        c.fillAndSend();
        QTRY_COMPARE(bo->count(endpoint), 1);
        if (closes) {
            QTRY_VERIFY(done);
            QVERIFY(VelkoDialog::openDialogs().isEmpty());
            QTRY_COMPARE(SnackbarHost::of(screen.get())->currentText(), message);
        } else {
            QTRY_COMPARE(d->snackbars()->currentText(), message);
            // Without this wait, done could still be false merely because a close was on its way.
            settle();
            QVERIFY(!done);
            QCOMPARE(topDialog(), d);
            // Ends the awaited dialog before the test returns, as the coroutine writes through a
            // pointer to the local done.
            d->dismiss();
            QTRY_VERIFY(done);
        }
    }
};

TAVIKORN_TEST_MAIN(TestDialogMessages)
#include "tst_dialogmessages.moc"
