/*
 * Drives the sync dialog against a fake back-office and checks what it shows and where it leads
 * once a step fails. For every test, init() builds the environment, the server, the app objects
 * and a navigator over a stacked widget, and cleanup() takes them down again. A test pushes a
 * start route, plants a failing reply, opens the dialog and polls until the failure label is
 * visible. It then taps a button, runs the task that open() returned, and compares request counts
 * and route names.
 */
#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/SyncDialog.h"
#include "ui/host/Navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

using Reply = FakeBackOffice::Reply;
using Json = nlohmann::ordered_json;

// The sync page over a route stack, against a back-office whose every list is empty.
class TestSyncFailure : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeBackOffice> bo;
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<QStackedWidget> stack;
    std::unique_ptr<Navigator> nav;

    // The search starts at the window that holds the stack, so widgets placed beside the stack are
    // found too. It gives null when nothing has the name, so the tests wait for failureShown()
    // before they use a result directly.
    template <typename T> T *find(const char *name) const { return stack->window()->findChild<T *>(name); }
    bool failureShown() const
    {
        // A label that does not exist yet counts as not shown, which lets the tests poll this from
        // the moment the dialog opens.
        const QLabel *why = find<QLabel>("syncFailed");
        return why && why->isVisible();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl(), "backoffice/request_timeout_ms=2000"});
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveVal("lowstock_alert", false);
        bo->setReply("sync_data", Reply::json(Json::object()));
        // Endpoints without a reply of their own answer an empty array, while sync_data, set
        // above, answers an empty object.
        bo->setFallback([](const FakeBackOffice::Request &) { return Reply::json(Json::array()); });
        scope = std::make_unique<AppObjects>();
        stack = std::make_unique<QStackedWidget>();
        nav = std::make_unique<Navigator>(stack.get(), [](const QString &name, const QVariant &) {
            auto *page = new QWidget;
            page->setObjectName(name);
            return page;
        });
        scope->setNavigator(nav.get());
        stack->resize(1000, 700);
        stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(stack.get()));
    }
    void cleanup()
    {
        // A test that stops at a failed check can leave its dialog open, so dialogs are dismissed
        // and settled before the objects under them go.
        for (VelkoDialog *d : VelkoDialog::openDialogs())
            d->dismiss();
        settle();
        nav.reset();
        stack.reset();
        scope.reset();
        bo.reset();
        ui.reset();
        env.reset();
    }

    // An error page in place of the outlet's settings: nothing stored, and the page says so;
    // closing it goes back to the screen the sync started from.
    void failureIsShownAndCloseGoesBack_data()
    {
        QTest::addColumn<bool>("fromHome");
        QTest::addColumn<QString>("route");
        QTest::newRow("first sync, from sign-in") << false << "DeviceCodeLogin";
        QTest::newRow("from the home screen") << true << "HomeScreen";
    }
    void failureIsShownAndCloseGoesBack()
    {
        QFETCH(bool, fromHome);
        QFETCH(QString, route);
        nav->pushNamed(route);
        KeyConst::saveString("restaurant_name", "Cafe");
        // Set as the standing reply, so a repeated request would fail as well; the retry test
        // enqueues its failure instead.
        bo->setReply("sync_data", Reply::json({{"message", "injected"}}, 500));
        auto closed = SyncDialog::open(stack.get(), *scope, fromHome);
        QTRY_VERIFY_WITH_TIMEOUT(failureShown(), 10000);
        QCOMPARE(find<QLabel>("syncFailed")->text(), tr_("sync_not_finished"));
        QVERIFY(find<QPushButton>("syncRetry")->isVisible());
        QVERIFY(!find<QLabel>("syncProgress")->isVisible());
        QCOMPARE(KeyConst::retriveString("restaurant_name"), QString("Cafe"));
        // The sync stops at the failed settings, so the cuisine list is not asked for at all.
        QCOMPARE(bo->count("get_cuisine_by_restaurant"), 0);

        tapThroughWindow(find<QPushButton>("syncClose"));
        runTask(std::move(closed));
        settle();
        QVERIFY(VelkoDialog::openDialogs().isEmpty());
        QCOMPARE(nav->routeNames(), QStringList {route});
    }

    // A step that fails half way: the page offers a retry, which runs the whole sync again and
    // then leads on as a sync that never failed.
    void retryAfterAFailedStep()
    {
        nav->pushNamed("DeviceCodeLogin");
        // The enqueued failure serves one request. The second request for this endpoint gets the
        // empty array of the fallback and succeeds.
        bo->enqueue("get_all_dish_modifier_new", Reply::json(Json::array(), 500));
        auto closed = SyncDialog::open(stack.get(), *scope, false);
        QTRY_VERIFY_WITH_TIMEOUT(failureShown(), 10000);
        QCOMPARE(bo->count("payment_mode"), 0);

        tapThroughWindow(find<QPushButton>("syncRetry"));
        runTask(std::move(closed));
        settle();
        // Two sync_data requests show that the retry starts from the beginning and not from the
        // failed step; payment_mode, which comes after that step, is reached once.
        QCOMPARE(bo->count("sync_data"), 2);
        QCOMPARE(bo->count("get_all_dish_modifier_new"), 2);
        QCOMPARE(bo->count("payment_mode"), 1);
        QCOMPARE(nav->routeNames(), QStringList {"HomeScreen"});
    }
};

TAVIKORN_TEST_MAIN(TestSyncFailure)
#include "tst_syncfailure.moc"
