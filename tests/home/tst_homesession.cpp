/*
 * Runs the home screen's session object against a fake back office, a fake notification socket and
 * a clock that the tests move by hand. Every case builds its own Fixture, changes the stored
 * settings or canned replies it needs, and only then creates the session or calls the static
 * helper under test. Timed starts happen when the test advances the clock, so plain comparisons
 * are enough there, while results that travel over a socket are awaited with the QTRY macros. A
 * session that went through initState is disposed before it is deleted, so the checks in between
 * see what closing left behind.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "FakeNotificationSocket.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "app/AppObjects.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "dinein/WaiterHelper.h"
#include "home/HomeSession.h"
#include "lan/WaiterService.h"
#include "online/WebSocketService.h"
#include "ui/host/Navigator.h"

#include <QDir>
#include <QFile>
#include <QStackedWidget>

using Reply = FakeBackOffice::Reply;

namespace {

// Describes a signed-in outlet with a layout chosen, so a test only has to blank or change the one
// value it is about. Member order matters: nav holds a pointer to stack, and members are destroyed
// in reverse, so the navigator goes before its stack and the environment goes last.
struct Fixture {
    TestEnv env;
    RecordingUiHook ui;
    FakeBackOffice bo;
    // The same token is handed out by the register_device_socket reply below; the two have to stay
    // equal for the session to connect with a token the socket knows.
    FakeNotificationSocket socket {"tok-1"};
    AppObjects scope;
    QStackedWidget stack;
    // Routes become bare widgets that carry only the route name, so navigation can be checked
    // without building real screens.
    Navigator nav {&stack, [](const QString &name, const QVariant &) {
                       auto *w = new QWidget;
                       w->setObjectName(name);
                       return w;
                   }};
    QWidget screen;
    Fixture()
    {
        // Started before the installation settings are written, because those settings contain its
        // address.
        bo.start();
        env.writeInstallation(
            {"backoffice/base_url=" + bo.baseUrl(), "backoffice/notification_host=" + socket.hostAndPort()});
        scope.setNavigator(&nav);
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4"}, {"waiterid", "11"},
                 {"menu_ui", "vertical"}, {"restaurant_name", "Cafe"}})
            KeyConst::saveString(key, value);
        // Default replies let the staff check, the socket registration and the sign-out succeed;
        // tests about failures replace the one they need.
        bo.setReply("check_waiter_login", Reply::json({{"user_exist", "yes"}}));
        bo.setReply("register_device_socket", Reply::json({{"success", 1}, {"user_token", "tok-1"}}));
        bo.setReply("waiter_logout", Reply::json({{"success", 1}}));
    }
};

} // namespace

class TestHomeSession : public QObject
{
    Q_OBJECT

private slots:
    void servicesStartOnlyWhileShown_data()
    {
        // The two rows sit on either side of the start delay: 499 ms passes with nothing started,
        // and the next millisecond decides.
        QTest::addColumn<bool>("closeEarly");
        QTest::newRow("still shown at 500 ms") << false;
        QTest::newRow("closed at 499 ms") << true;
    }
    void servicesStartOnlyWhileShown()
    {
        QFETCH(bool, closeEarly);
        Fixture f;
        KeyConst::saveVal("online_order", true);
        // No layout yet: the sign-in check waits for the chooser, the services do not.
        KeyConst::saveString("menu_ui", "");
        auto *session = new HomeSession(f.scope, &f.screen);
        session->initState();
        f.env.clock->advance(499);
        QVERIFY(!session->uploadService());
        if (closeEarly)
            session->dispose();
        // Brings the total to 500 ms. In the early row the session is already closed, so a start
        // that was still pending would show up in the next two checks.
        f.env.clock->advance(1);
        QCOMPARE(bool(session->uploadService()), !closeEarly);
        QCOMPARE(bool(session->countService()), !closeEarly);
        // In the early row this is the second dispose, so calling it twice has to be harmless.
        session->dispose();
        QCOMPARE(f.env.clock->activeTimers(), 0);
        delete session;
    }

    // Without a layout the chooser comes back until one is stored; only then the staff check runs.
    void layoutChooserComesBackUntilALayoutIsStored()
    {
        Fixture f;
        KeyConst::saveString("menu_ui", "");
        auto *session = new HomeSession(f.scope, &f.screen);
        int shown = 0;
        session->setMenuChooser([&shown]() -> QCoro::Task<void> {
            if (++shown == 2)
                KeyConst::saveString("menu_ui", "horizontal");
            co_return;
        });
        session->initState();
        QCOMPARE(shown, 2);
        QCOMPARE(session->menuUi(), QString("horizontal"));
        QTRY_COMPARE(f.bo.count("check_waiter_login"), 1);
        session->dispose();
        delete session;
    }

    // One registration and one socket per screen, none left after it closes. The socket's token
    // is kept nowhere at rest, and a copy an earlier version stored goes.
    void oneNotificationSocketPerScreen()
    {
        Fixture f;
        KeyConst::saveVal("online_order", true);
        KeyConst::saveVal("cust_app", true);
        // Plays the copy left by an earlier version; it differs from tok-1 so that the old and the
        // new token cannot be confused.
        KeyConst::saveString("user_token", "tok-0");
        auto *session = new HomeSession(f.scope, &f.screen);
        session->initState();
        f.env.clock->advance(500);
        // Registration and connection are real round trips, so the open socket is awaited; once it
        // is there, the registration count is final enough to compare directly.
        QTRY_COMPARE(f.socket.openConnections(), 1);
        QCOMPARE(f.bo.count("register_device_socket"), 1);
        QCOMPARE(KeyConst::retriveString("user_token"), QString());
        // The write-ahead log is searched as well, because SQLite can keep fresh writes there
        // before they reach the main database file.
        for (const char *file : {"Dbrestaurant", "Dbrestaurant-wal"}) {
            QFile stored(QDir(f.env.dir()).filePath(file));
            QVERIFY(stored.open(QIODevice::ReadOnly));
            QVERIFY(!stored.readAll().contains("tok-1"));
        }
        QCOMPARE(f.socket.refused(), 0);
        session->dispose();
        // The client object is gone as soon as dispose returns, but the socket's server side
        // notices the closed connection later, hence the waiting check that follows.
        QCOMPARE(WebSocketService::liveCount(), 0);
        QTRY_COMPARE(f.socket.openConnections(), 0);
        QCOMPARE(f.env.clock->activeTimers(), 0);
        delete session;
    }

    // With auto_captain on the session starts the local order server and stops it on closing:
    // "exit" to the devices, a second later the connections close.
    void orderServerFollowsAutoCaptain_data()
    {
        QTest::addColumn<bool>("autoCaptain");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void orderServerFollowsAutoCaptain()
    {
        QFETCH(bool, autoCaptain);
        Fixture f;
        // Port 0 lets the system choose a free port, so the test has to ask the server for the
        // real one before it connects.
        f.env.writeInstallation({"backoffice/base_url=" + f.bo.baseUrl(),
            "backoffice/notification_host=" + f.socket.hostAndPort(), "lan/port=0"});
        f.env.network->address = QStringLiteral("127.0.0.1");
        LanDeviceFixture::storeOutlet();
        KeyConst::saveVal("auto_captain", autoCaptain);
        auto *session = new HomeSession(f.scope, &f.screen);
        session->initState();
        f.env.clock->advance(HomeSession::SERVICE_DELAY_MS);
        WaiterService &server = f.scope.waiterService();
        LanPeer device;
        if (autoCaptain) {
            QTRY_VERIFY(server.running());
            QVERIFY(device.connectTo(server.port()));
            QVERIFY(LanDeviceFixture::accept(device, QStringLiteral("Bar 1"), {}));
        } else {
            // A server that was never started reports port 0, the same value expected after a
            // stop.
            QCOMPARE(server.port(), quint16(0));
        }
        session->dispose();
        // The server keeps its connections for this long after the dispose, so the stopped state
        // is checked only once the wait has passed.
        f.env.clock->advance(WaiterService::EXIT_WAIT_MS);
        QVERIFY(!server.running());
        QCOMPARE(server.port(), quint16(0));
        if (autoCaptain) {
            QTRY_VERIFY(device.closedByOtherSide());
            // The last message is compared, not the whole list, because accepting the device may
            // bring messages of its own.
            QCOMPARE(device.messages().last(), QString("exit"));
        }
        delete session;
    }

    void missingIdsSignOut_data()
    {
        // The row with a stored device code ends on Login, the two rows without one on
        // OutletDashboard.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QString>("route");
        QTest::newRow("outlet unique id, device code") << "rest_uniq_id"
                                                       << "D1"
                                                       << "Login";
        QTest::newRow("staff id") << "waiterid"
                                  << ""
                                  << "OutletDashboard";
        QTest::newRow("outlet id") << "rest_id"
                                   << ""
                                   << "OutletDashboard";
    }
    void missingIdsSignOut()
    {
        QFETCH(QString, missing);
        QFETCH(QString, deviceCode);
        QFETCH(QString, route);
        Fixture f;
        KeyConst::saveString("device_code", deviceCode);
        KeyConst::saveString(missing, "");
        HomeSession session(f.scope, &f.screen);
        // The result comes back at once, while the route changes only after the sign-out reply has
        // arrived, so the next check waits.
        QCOMPARE(session.fetchOutletInfo(), HomeSession::OutletCheck::SignedOut);
        QTRY_COMPARE(f.nav.currentRouteName(), route);
        QCOMPARE(f.bo.count("waiter_logout"), 1);
        // With an id missing, neither check may be sent; the sign-out is the only one of these
        // requests.
        QCOMPARE(f.bo.count("check_waiter_login") + f.bo.count("check_device_code"), 0);
        QCOMPARE(KeyConst::retriveString("waiterid"), QString());
    }

    void refusedSignOutKeepsTheSession()
    {
        Fixture f;
        f.bo.setReply("waiter_logout", Reply::json({{"success", 0}, {"message", "busy"}}));
        // The blank staff id is what makes fetchOutletInfo try to sign out.
        KeyConst::saveString("waiterid", "");
        KeyConst::saveString("username", "ann");
        HomeSession session(f.scope, &f.screen);
        session.fetchOutletInfo();
        // The refusal's message shows once its reply has been handled.
        QTRY_COMPARE(f.ui.messages, QStringList {"busy"});
        QCOMPARE(f.bo.count("waiter_logout"), 1);
        // Depth 0 means that no route was opened, so the user stays where they were.
        QCOMPARE(f.nav.depth(), 0);
        QCOMPARE(KeyConst::retriveString("username"), QString("ann"));
    }

    void signOutThatDoesNotGoThroughSaysSo_data()
    {
        // A refusal shows the server's own message if there is one and a general text if not; a
        // 404 and a dropped connection both show the common request error.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused with a reason") << "reason"
                                               << "Close the open orders first";
        QTest::newRow("refused without one") << "refused" << tr_("txt_logout_failed");
        QTest::newRow("no reply for the endpoint") << "404" << KeyConst::apiCatchErrorMsg();
        QTest::newRow("dropped") << "dropped" << KeyConst::apiCatchErrorMsg();
    }
    void signOutThatDoesNotGoThroughSaysSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        Fixture f;
        if (kind == u"reason"_qs)
            f.bo.setReply("waiter_logout", Reply::json({{"success", 0}, {"message", shown.toStdString()}}));
        else if (kind == u"refused"_qs)
            f.bo.setReply("waiter_logout", Reply::json({{"success", 0}}));
        else if (kind == u"404"_qs)
            f.bo.setReply("waiter_logout", Reply::raw("no reply for waiter_logout", "text/plain", 404));
        else
            f.bo.setReply("waiter_logout", Reply::dropped());
        // runTask returns when the coroutine has finished, so the checks below need no waiting.
        runTask(WaiterHelper::logout(f.scope));
        QCOMPARE(f.bo.count("waiter_logout"), 1);
        QCOMPARE(f.ui.messages, QStringList {shown});
        QCOMPARE(f.nav.depth(), 0);
        QCOMPARE(KeyConst::retriveString("waiterid"), QString("11"));
    }

    void syncRefusedWithACart()
    {
        Fixture f;
        KeyConst::saveString("updatetime", "2026-12-01");
        // The cart is a global list, so it is emptied again below, both to test the allowed case
        // and to leave nothing for later tests.
        AppConst::dishorederlist = {DishOrderPojo()};
        QVERIFY(!HomeSession::prepareSync());
        QCOMPARE(KeyConst::retriveString("updatetime"), QString("2026-12-01"));
        AppConst::dishorederlist = {};
        QVERIFY(HomeSession::prepareSync());
        // An allowed sync clears the stored update time, while the refused one above left it as it
        // was.
        QCOMPARE(KeyConst::retriveString("updatetime"), QString());
    }
};

TAVIKORN_TEST_MAIN(TestHomeSession)
#include "tst_homesession.moc"
