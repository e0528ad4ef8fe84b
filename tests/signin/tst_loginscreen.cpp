/*
 * Drives the sign-in pages as a user would, with key presses and clicks in a shown window, and
 * checks the route reached, the requests sent and the settings left behind. The page tests share a
 * fixture in which a navigator shows its pages in a stacked window and a fake back office answers.
 * Settings and replies are put in place before the route is pushed, because the page may use them
 * as it opens. The store dialog test needs no pages and runs on a bare test environment.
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
#include "core/DBSavePref.h"
#include "core/KeyConst.h"
#include "signin/LoginScreen.h"
#include "signin/MerchantAppDialog.h"
#include "signin/OutletList.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

using Reply = FakeBackOffice::Reply;

namespace {

// Shows the window at once, since the tests wait for it to be exposed and then send it keys. The
// size here is a default that a test may change before pushing a route.
struct Fixture : RouteWindow {
    // Another name for the inherited window, not a second widget.
    QStackedWidget &stack = window;
    Fixture()
    {
        window.resize(1000, 760);
        window.show();
    }
};

// A full outlet sign-in reply; its username "cafe1" is what the sign-in test finds stored as
// restaurant_user_name.
const char *kOutletAdmin = R"({"success":1,"role":"outlet_admin","username":"cafe1",
    "restaurant":{"id":4,"rest_unique_id":"R4","name":"Cafe"},
    "waiters":[{"user_id":11,"user_name":"asha"}]})";

} // namespace

class TestLoginScreen : public QObject
{
    Q_OBJECT
private slots:
    // Typed with the keyboard, submitted with Enter, sent as typed; the dashboard replaces the stack.
    void keyboardSignInReachesTheDashboard()
    {
        Fixture f;
        KeyConst::saveString("waiterid", "9");
        f.bo.setReply("admin_app_login", Reply::json(FakeBackOffice::Json::parse(kOutletAdmin)));
        f.nav.pushNamed("Login");
        auto *screen = qobject_cast<LoginScreen *>(f.nav.currentPage());
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&f.stack));
        QCOMPARE(DBSavePref::getValue("waiterid").value_or("<none>"), QString());

        QLineEdit *user = screen->userField()->lineEdit();
        QTest::keyClick(screen->passwordField()->lineEdit(), Qt::Key_Return); // both empty: both messages
        // The focus goes back to the name field, so that the later focus check proves that Return
        // moved it to the password.
        user->setFocus();
        QCOMPARE(screen->userField()->error(), tr_("empty_usernameemail"));
        QCOMPARE(screen->passwordField()->error(), tr_("empty_password"));
        // The outer spaces and the capitals show that the name is sent untrimmed and with its case
        // kept.
        QTest::keyClicks(user, " Cafe@Demo ");
        QTest::keyClick(user, Qt::Key_Return); // moves on to the password
        QTRY_VERIFY(screen->passwordField()->lineEdit()->hasFocus());
        QTest::keyClicks(screen->passwordField()->lineEdit(), "Se cret");
        QTest::keyClick(screen->passwordField()->lineEdit(), Qt::Key_Return);

        QTRY_COMPARE(f.nav.currentRouteName(), QStringLiteral("OutletDashboard"));
        // A depth of one means that the login page is gone, with nothing to go back to beneath the
        // dashboard.
        QCOMPARE(f.nav.depth(), 1);
        const auto req = f.bo.requests("admin_app_login").at(0);
        QCOMPARE(req.qfield("username"), QStringLiteral(" Cafe@Demo "));
        QCOMPARE(req.qfield("password"), QStringLiteral("Se cret"));
        QCOMPARE(KeyConst::retriveString("restaurant_user_name"), QStringLiteral("cafe1"));
        QCOMPARE(f.hook.progressDepth, 0);
    }

    // The card is as tall as its wrapped lines need at the width it gets: no field box is cut.
    void cardShowsEveryFieldWhole_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("window");
        QTest::newRow("device code, wide") << "DeviceCodeLogin" << QSize(1366, 768);
        QTest::newRow("device code, narrow") << "DeviceCodeLogin" << QSize(420, 700);
        QTest::newRow("outlet, wide") << "Login" << QSize(1366, 768);
        QTest::newRow("outlet, narrow") << "Login" << QSize(420, 760);
    }
    void cardShowsEveryFieldWhole()
    {
        QFETCH(QString, route);
        QFETCH(QSize, window);
        Fixture f;
        // Set before the push, so that the page is laid out at the row's size and not at the
        // fixture's 1000 by 760.
        f.stack.resize(window);
        f.nav.pushNamed(route);
        QVERIFY(QTest::qWaitForWindowExposed(&f.stack));
        QWidget *page = f.nav.currentPage();
        QWidget *card = page->findChild<QWidget *>("signInCard");
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        const QList<QWidget *> boxes = card->findChildren<QWidget *>("velkoFieldBox");
        // An empty list would let the loop below pass without checking a box.
        QVERIFY(!boxes.isEmpty());
        for (QWidget *box : boxes) {
            // Catches a box that the layout squeezed below its minimum; the next check catches one
            // of full height that is clipped or covered.
            QVERIFY2(box->height() >= box->minimumHeight(), qPrintable(QString::number(box->height())));
            QCOMPARE(box->visibleRegion().boundingRect(), box->rect());
        }
    }

    void outletListShowsOutletsAndEscapeGoesBack()
    {
        Fixture f;
        // Stored before the route opens, because the list request carries this value in its
        // brand-id header.
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("brandname", "Brand");
        f.bo.setReply("rest_list",
            Reply::json(FakeBackOffice::Json::parse(
                R"([{"id":"4","name":"Cafe","username":"cafe1","address":"A"},{"id":"5","name":"Kiosk","username":"kiosk1","address":"B"}])")));
        f.nav.pushNamedAndRemoveAll("OutletList");
        auto *list = qobject_cast<OutletList *>(f.nav.currentPage());
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(&f.stack));
        f.env.clock->advance(10);
        QTRY_COMPARE(list->list()->count(), 2);
        QCOMPARE(f.bo.requests("rest_list").at(0).header("brand-id"), std::string("7"));
        QVERIFY(list->list()->item(1)->text().startsWith("Kiosk\nkiosk1"));
        QTest::keyClick(list, Qt::Key_Escape);
        // The list was opened with the rest of the stack removed, so Escape cannot simply uncover
        // an older page: Login has to take the list's place.
        QTRY_COMPARE(f.nav.currentRouteName(), QStringLiteral("Login"));
        QCOMPARE(f.nav.depth(), 1);
        QCOMPARE(DBSavePref::getValue("brand_id").value_or("<none>"), QString());
        QCOMPARE(DBSavePref::getValue("brandname").value_or("<none>"), QString());
    }

    void merchantAppShowsTheStoresPictureAndOpensItsAddress_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        // The button column holds a translation key, which the test translates before comparing.
        QTest::newRow("googleplay") << "googleplay"
                                    << "download_google_play"
                                    << "https://shop.example/android";
        QTest::newRow("appstore") << "appstore"
                                  << "download_app_store"
                                  << "https://shop.example/ios";
    }
    void merchantAppShowsTheStoresPictureAndOpensItsAddress()
    {
        QFETCH(QString, store);
        QFETCH(QString, button);
        QFETCH(QString, address);
        TestEnv env;
        // Both addresses are installed in each row, so opening the other store's address would
        // show up in the comparison at the end.
        env.writeInstallation(
            {"links/merchant_android=https://shop.example/android", "links/merchant_ios=https://shop.example/ios"});
        MerchantAppDialog dialog;
        dialog.choose(store);
        QVERIFY(!dialog.qrPicture()->pixmap().isNull());
        QCOMPARE(dialog.qrPicture()->size(), QSize(200, 200));
        QCOMPARE(dialog.downloadButton()->text(), tr_(button.toLatin1().constData()));
        dialog.downloadButton()->click();
        // Comparing the whole list also proves that one click opened one address.
        QCOMPARE(env.urls->opened, QList<QUrl> {QUrl(address)});
    }
};

TAVIKORN_TEST_MAIN(TestLoginScreen)
#include "tst_loginscreen.moc"
