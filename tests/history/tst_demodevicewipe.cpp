// The wipe of the device orders behind the outlet's password, against the demo back-office's
// accounts: after a device-code sign-in the terminal knows only its cashier's user name, so the
// dialog asks for the outlet's, and only this outlet's sign-in unlocks the wipe.
#include "DemoBackOffice.h"
#include "FakeClock.h"
#include "LocalOrderFixtures.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/DeviceOrderScreen.h"
#include "signin/LocalOrderDialogs.h"
#include "signin/OutletLogin.h"
#include "signin/SignInFlow.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

// Walks the device order wipe from end to end: sign in, put one order in the outbox, open the
// order screen, tap delete, pass the password dialog and confirm. The sign-in path decides what
// the dialog shows, a user name field after a device code and just the password after an outlet
// sign-in. A refused sign-in must leave the order in place; an accepted one leads to a separate
// yes question before anything is deleted.
class TestDemoDeviceWipe : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    std::unique_ptr<DemoBackOffice> demo;

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        demo = std::make_unique<DemoBackOffice>(DemoBackOffice::defaultDataDir(), std::string());
        // Port 0 lets the system pick a free port, so the base URL can be written to the
        // installation settings after the start and not before.
        demo->start(0);
        w->env.writeInstallation(
            {"backoffice/base_url=" + demo->server().baseUrl(), "backoffice/request_timeout_ms=5000"});
        LocalOrderDialogs::install();
    }
    // The dialogs and the window go before the server they talk to.
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        w.reset();
        demo.reset();
    }

    void onlyThisOutletsSignInWipes_data()
    {
        QTest::addColumn<bool>("byDeviceCode");
        QTest::addColumn<QString>("user");
        // A message that starts with @ is a translation key, looked up in the test; others are
        // compared as they stand.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("device code, the outlet's name") << true << "cafe1" << QString() << true;
        QTest::newRow("device code, the cashier's name") << true << "asha"
                                                         << "Invalid username or password" << false;
        QTest::newRow("device code, another outlet") << true << "kiosk1"
                                                     << "@outlet_login_other_outlet" << false;
        QTest::newRow("outlet password") << false << QString() << QString() << true;
    }
    void onlyThisOutletsSignInWipes()
    {
        QFETCH(bool, byDeviceCode);
        QFETCH(QString, user);
        QFETCH(QString, message);
        QFETCH(bool, wiped);
        if (byDeviceCode) {
            QCOMPARE(runTask(SignInFlow::deviceCodeSignIn(u"demo01"_qs)).next, SignInFlow::Next::OpeningBalance);
            QCOMPARE(KeyConst::retriveString(SettingKey::RestaurantUserName), u"asha"_qs);
        } else {
            RestaurantPojo outlet;
            outlet.username = u"cafe1"_qs;
            QCOMPARE(
                runTask(SignInFlow::outletSignIn(outlet, u"demo"_qs, false)).next, SignInFlow::Next::OutletDashboard);
        }
        KeyConst::saveString(SettingKey::BusinessType, u"1"_qs);
        // One order for the wipe to delete: the count stays 1 after a refusal and drops to 0 after
        // the yes.
        QVERIFY(LocalOrderFixtures::insertOutbox(
            1, LocalOrderFixtures::textOf(LocalOrderFixtures::counterOrder("W1")), DBOrder::SEND_YES));

        QVERIFY(w->show({600, 1024}));
        w->nav.pushNamed(u"DeviceOrders"_qs);
        settle();
        auto *s = qobject_cast<DeviceOrderScreen *>(w->nav.currentPage());
        QVERIFY(s);
        // The delete button appears after the first count, which waits for the fake clock.
        w->env.clock->advance(DeviceOrderScreen::firstCountDelayMs);
        QTRY_VERIFY(s->deleteButton()->isVisible());
        tapThroughWindow(s->deleteButton());
        QTRY_VERIFY(topDialogPart<OutletLogin>());
        auto *login = topDialogPart<OutletLogin>();
        auto *userField = login->findChild<VelkoTextField *>(u"outletUserName"_qs);
        QCOMPARE(bool(userField), byDeviceCode);
        if (userField)
            userField->lineEdit()->setText(user);
        login->passwordField()->lineEdit()->setText(u"demo"_qs);
        login->submit();
        // The outlet path has already sent one restaurant_login when signing in, so the dialog's
        // makes two; the device code path sends none before the dialog.
        QTRY_COMPARE(demo->server().count("restaurant_login"), byDeviceCode ? 1 : 2);
        // Without a user field the dialog sends the name kept from the outlet sign-in.
        const std::string sent = byDeviceCode ? user.toStdString() : std::string("cafe1");
        QCOMPARE(demo->server().last("restaurant_login")->field("username"), sent);
        if (!wiped) {
            const QString shown = message.startsWith(u'@') ? tr_(message.mid(1).toUtf8().constData()) : message;
            QVERIFY(!shown.isEmpty());
            QTRY_VERIFY(w->hook.messages.contains(shown));
            QVERIFY(topDialogPart<OutletLogin>()); // refused: the dialog stays for another try
            QCOMPARE(DBOrder::getCount(), 1);
            return;
        }
        // Some dialog must be on top that is no longer the password one; waiting for both avoids
        // looking for the yes button in the gap between them.
        QTRY_VERIFY(topDialog() && !topDialogPart<OutletLogin>());
        QPushButton *yes = buttonWithText(topDialog()->part(), tr_("txt_yes"));
        QVERIFY(yes);
        tapThroughWindow(yes);
        QTRY_COMPARE(DBOrder::getCount(), 0);
        QTRY_VERIFY(!s->deleteButton()->isVisible());
    }
};

TAVIKORN_TEST_MAIN(TestDemoDeviceWipe)
#include "tst_demodevicewipe.moc"
