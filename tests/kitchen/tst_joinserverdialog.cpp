// The join form of a remote kitchen display, tapped and typed into: an empty address is refused
// where the field shows it, a typed one (or Enter) joins the server, the last address comes back,
// and sign-out is the host's.
#include "FakeClock.h"
#include "LanServerStub.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/JoinServerDialog.h"
#include "kitchen/KitchenService.h"
#include "kitchen/MultiKitchenScreen.h"
#include "lan/LanProtocol.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>

// Joins a real KitchenService to a stub server on this machine, so a tap can be followed from the
// form to the message the server receives. The members depend on each other in the order they are
// declared.
class TestJoinServerDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<LanServerStub> stub;
    std::unique_ptr<KitchenService> client;
    // Counts the calls of the callback handed to the form, and starts at 0 for each test.
    int logouts = 0;

    // The form in a shown window, as the kitchen terminal shows it.
    std::unique_ptr<QWidget> showForm(JoinServerDialog **form)
    {
        // The layout makes the form a child of the window, so the pointer given out through `form`
        // lives only as long as the returned window. When the window is not exposed in time, both
        // are destroyed and null comes back, so tests check the window before they touch the form.
        auto window = std::make_unique<QWidget>();
        window->resize(1024, 600);
        auto *layout = new QVBoxLayout(window.get());
        *form = new JoinServerDialog(*client, [this] { ++logouts; });
        layout->addWidget(*form);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->network->address = QStringLiteral("127.0.0.1");
        // Has to be stored before a form is built, because the form reads the user name as it
        // opens.
        KeyConst::saveString(SettingKey::UserName, QStringLiteral("Ravi"));
        stub = std::make_unique<LanServerStub>();
        QVERIFY(stub->start());
        // The port comes from the stub, so the stub must be listening before the client is made.
        client = std::make_unique<KitchenService>(stub->port());
        logouts = 0;
    }
    void cleanup()
    {
        // Taken down in reverse: the client goes before the server it talks to, and the
        // environment last.
        client.reset();
        stub.reset();
        env.reset();
    }

    void anEmptyAddressIsRefused()
    {
        JoinServerDialog *form = nullptr;
        const auto window = showForm(&form);
        QVERIFY(window);
        QCOMPARE(form->addressField()->text(), QString());
        QTest::mouseClick(form->joinButton(), Qt::LeftButton);
        QCOMPARE(form->addressField()->error(), tr_("empty_ip_address"));
        QVERIFY(form->addressField()->isVisible());
        // No connection and no stored address show that the empty field was stopped in the form,
        // before the service was given anything.
        QCOMPARE(stub->connections(), 0);
        QCOMPARE(client->serverIp(), QString());
    }

    void aTypedAddressJoins_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("the join button") << false;
        QTest::newRow("Enter in the field") << true;
    }
    void aTypedAddressJoins()
    {
        QFETCH(bool, enter);
        JoinServerDialog *form = nullptr;
        const auto window = showForm(&form);
        QVERIFY(window);
        QLineEdit *edit = form->addressField()->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, stub->host());
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(form->joinButton(), Qt::LeftButton);
        QTRY_COMPARE(stub->connections(), 1);
        QCOMPARE(client->serverIp(), stub->host());
        QTRY_VERIFY(client->connected());
        // The join message is sent with a delay measured on the fake clock, so it arrives only
        // after the clock is moved on. The check after it still retries, because the text travels
        // through a real socket.
        env->clock->advance(KitchenService::SEND_DELAY_MS);
        QTRY_COMPARE(stub->messages(), QStringList {LanProtocol::joinText(QStringLiteral("Ravi"))});
        // Joining also stores the address, which is what the form offers again the next time it
        // opens.
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenServerIp), stub->host());
    }

    void theLastAddressComesBack()
    {
        // Stored before the form is built, since the field is filled on opening.
        KeyConst::saveString(SettingKey::KitchenServerIp, QStringLiteral("10.0.0.5"));
        JoinServerDialog *form = nullptr;
        const auto window = showForm(&form);
        QVERIFY(window);
        QCOMPARE(form->addressField()->text(), QStringLiteral("10.0.0.5"));
        // It read the signed-in kitchen user as it opened.
        QCOMPARE(client->userName(), QStringLiteral("Ravi"));
    }

    void logoutIsTheHosts()
    {
        JoinServerDialog *form = nullptr;
        const auto window = showForm(&form);
        QVERIFY(window);
        // Signing out only runs the host's callback once; the form itself opens no connection.
        QTest::mouseClick(form->logoutButton(), Qt::LeftButton);
        QCOMPARE(logouts, 1);
        QCOMPARE(stub->connections(), 0);
    }

    // The kitchen-manager terminal's "MultipleKDS" shows the form while the display is not joined.
    void theMultipleKdsRouteShowsTheForm()
    {
        // RouteWindow brings its own environment, so the one from init is dropped first. The test
        // framework calls cleanup again after the test, which does no harm because resetting an
        // empty pointer does nothing.
        cleanup();
        RouteWindow w;
        QVERIFY(w.show(QSize(1024, 600)));
        w.nav.pushNamedAndRemoveAll(QStringLiteral("MultipleKDS"));
        QTRY_VERIFY(w.nav.currentPage());
        auto *page = qobject_cast<MultiKitchenScreen *>(w.nav.currentPage());
        QVERIFY(page);
        QTRY_VERIFY(page->joinForm()->isVisible());
        KeyConst::saveString(SettingKey::DeviceCode, QStringLiteral("ABC123"));
        QTest::mouseClick(page->joinForm()->logoutButton(), Qt::LeftButton);
        // The whole list of routes is compared, so signing out must leave "Login" alone and not
        // put it on top of the kitchen page.
        QTRY_COMPARE(w.nav.routeNames(), QStringList {"Login"});
    }
};

TAVIKORN_TEST_MAIN(TestJoinServerDialog)
#include "tst_joinserverdialog.moc"
