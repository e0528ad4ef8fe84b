/*
 * Takes electronic payments from start to settled record against the demo back-office, with the
 * real waiting dialog on screen. init() follows the program's own order: outlet settings, payment
 * types, then the provider's configuration. The payment test starts PaymentIntegrateHelper's
 * coroutine, finds the dialog it opens, taps check twice and reads the record the coroutine
 * returns. The server's request counts prove that each tap reached the endpoint meant for that
 * provider.
 */
#include "DemoWorld.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "catalog/RoundingPojo.h"
#include "checkout/ChangePTDialog.h"
#include "checkout/ChangePTState.h"
#include "checkout/OnlineTransDialog.h"
#include "checkout/PaymentIntegrateHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "ui/controls/VelkoButton.h"

#include <QLabel>

// The demo back-office's electronic payments: its settings map a type to the BharatPe QR and one
// to NMI, and each payment is pending at the first check and approved at the next.
class TestDemoPayments : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoWorld> world;
    // Parent of the dialogs, which also makes it the context the payment helper is given.
    std::unique_ptr<QWidget> screen;
    std::unique_ptr<PlaceOrderProvider> provider;

private slots:
    // The outlet id must be saved before the settings are asked for, and the settings and types
    // stored before getConfig() runs.
    void init()
    {
        world = std::make_unique<DemoWorld>();
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");
        const Json settings = runTask(cuisineDishAPI::getRoundingInfo());
        const std::optional<RoundingPojo> outlet = RoundingPojo::fromJson(settings);
        QVERIFY(outlet && outlet->saveToSettings(false));
        const Json types = runTask(cuisineDishAPI::getPaymentMode());
        QVERIFY(types.is_array());
        for (const Json &t : types)
            QVERIFY(DBPaymentType::addType(*PaymentMode::fromJson(t)) > 0);
        screen = std::make_unique<QWidget>();
        screen->resize(1000, 800);
        screen->show();
        // The taps go through the window, so it must be exposed before a test begins.
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
    }
    // Dialogs are dismissed while their parent and the provider still exist, and the world goes
    // last because the others work on top of it.
    void cleanup()
    {
        dismissAllDialogs();
        screen.reset();
        provider.reset();
        world.reset();
    }

    // The settings name a payment type by id: 7 is the BharatPe QR and 8 is NMI.
    // onlinePaymentFor() must lead from the id to the provider.
    void typesMapped()
    {
        QCOMPARE(KeyConst::retriveString(SettingKey::BharatPePayModeQrCode), QStringLiteral("7"));
        QCOMPARE(KeyConst::retriveString(SettingKey::NmiPayMode), QStringLiteral("8"));
        QCOMPARE(DBPaymentType::getName("7"), QStringLiteral("BharatPe QR"));
        QCOMPARE(ChangePTState::onlinePaymentFor("8")->provider, QStringLiteral("nmi"));
    }

    // The cashier sees the code or the waiting text and checks twice: the first is pending, the
    // second closes the dialog with the payment's record.
    void checkedTwiceSettles_data()
    {
        // provider and kind choose the integration, qr tells whether a code or the waiting text is
        // shown, and check is the endpoint whose calls are counted. BharatPe appears twice because
        // its QR and its terminal are checked at different endpoints.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("qr");
        QTest::addColumn<QString>("check");
        QTest::newRow("bharatpe qr") << "bharatpe"
                                     << "qr_code" << true << "bharatpe_dynamicqr_check_txn_status";
        QTest::newRow("nmi") << "nmi"
                             << "nmi" << false << "nmi_check_txn_status";
        QTest::newRow("bharatpe terminal") << "bharatpe"
                                           << "card_machine" << false << "bharatpe_edc_check_txn_status";
        QTest::newRow("paytm") << "paytm"
                               << "card_machine" << false << "transaction_status_paytm";
        QTest::newRow("razorpay") << "razorpay"
                                  << "razorpay" << false << "transaction_status_ezetap_razorpay";
    }
    void checkedTwiceSettles()
    {
        QFETCH(QString, provider);
        QFETCH(QString, kind);
        QFETCH(bool, qr);
        QFETCH(QString, check);
        PaymentIntegrateHelper h;
        h.provider = provider;
        h.type = kind;
        h.orderNo = QStringLiteral("CAFE-4-0001");
        h.amount = QStringLiteral("105.00");
        h.token = QStringLiteral("1");
        h.context = screen.get();
        // The fetched column named provider hides the member, hence the this->.
        h.dialogs = OnlineTransDialog::dialogsFor(screen.get(), *this->provider);
        // The coroutine runs until it waits for the dialog, so the task is held while the test
        // taps. The dialog may come up later, which is why the next check retries.
        auto task = h.initIntegrate();
        OnlineTransDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<OnlineTransDialog>()));
        // Exactly one of the two is present: the code for a QR payment, the waiting text
        // otherwise.
        QCOMPARE(d->qrCode() != nullptr, qr);
        QCOMPARE(d->waitingLine() != nullptr, !qr);
        tapThroughWindow(d->checkButton());
        // Waits for the first check to reach the server, then settles so its pending answer is
        // handled before the dialog is compared. The same pointer means it stayed open.
        QTRY_COMPARE(world->demo.server().count(check.toStdString()), 1);
        settle();
        QCOMPARE(topDialogPart<OnlineTransDialog>(), d);
        tapThroughWindow(d->checkButton());
        // The second check is approved, which closes the dialog and lets the task finish with the
        // record.
        const std::optional<QString> record = runTask(std::move(task));
        QVERIFY(record);
        const std::optional<Json> parsed = JsonText::parse(*record);
        QVERIFY(parsed && parsed->contains("token"));
        // Exactly 2 means that one request was made for each tap.
        QCOMPARE(world->demo.server().count(check.toStdString()), 2);
    }
};

TAVIKORN_TEST_MAIN(TestDemoPayments)
#include "tst_demopayments.moc"
