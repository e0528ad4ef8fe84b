#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppConst.h"
#include "core/checkconnection.h"
#include "platform/Platform.h"

class TestAppConst : public QObject
{
    Q_OBJECT
private slots:
    void loyaltyBillMessageLines()
    {
        QString text = AppConst::sendBillFormat_loyalty;
        text.replace(QLatin1String("{{brandname}}"), QLatin1String("Spice Hub"))
            .replace(QLatin1String("{{amount}}"), QLatin1String("250.00"))
            .replace(QLatin1String("{{order_no}}"), QLatin1String("1512267-7-12"))
            .replace(QLatin1String("{{loyalty_points}}"), QLatin1String("40"));
        const QStringList lines = text.split(u'\n');
        const QStringList expected {
            QStringLiteral("Thank you for visiting Spice Hub "),
            QStringLiteral("Invoice Amount: 250.00"),
            QStringLiteral("Order Number:1512267-7-12 "),
            QStringLiteral("You have used 40 Loyalty Points "),
            QStringLiteral("Powered By Tavikorn"),
        };
        QCOMPARE(lines, expected);
    }

    void plainBillMessageLines()
    {
        const QStringList lines = AppConst::sendBillFormat.split(u'\n');
        const QStringList expected {
            QStringLiteral("Thank you for visiting {{brandname}} "),
            QStringLiteral("Invoice Amount:{{amount}} "),
            QStringLiteral("Order Number:{{order_no}} "),
            QStringLiteral("Powered By Tavikorn"),
        };
        QCOMPARE(lines, expected);
    }

    void addressesFollowTheInstallation()
    {
        TestEnv env;
        env.writeInstallation({QStringLiteral("backoffice/base_url=http://127.0.0.1:8123"),
            QStringLiteral("links/store=https://example.test/app")});
        QCOMPARE(AppConst::serverurl(), QStringLiteral("http://127.0.0.1:8123/tavikorn/public/"));
        QCOMPARE(AppConst::apiUrl(), AppConst::serverurl());
        QCOMPARE(AppConst::restaurant_logo_url(), QStringLiteral("http://127.0.0.1:8123/tavkuploads/uploads/"));
        QCOMPARE(AppConst::share(),
            QStringLiteral("Checkout this Amazing Cloud Based Point of Sale App! Download Tavikorn Now! "
                           "https://example.test/app"));
    }

    void deviceIdentity()
    {
        TestEnv env;
        QCOMPARE(AppConst::getDeviceId(), QStringLiteral("test-device-id"));
        QCOMPARE(AppConst::getDeviceId(true), QStringLiteral("test-model"));
        env.device->id.clear();
        QCOMPARE(AppConst::getDeviceId(), QString());
    }

    void connectionCountsOnlyRealLinks_data()
    {
        QTest::addColumn<QList<LinkKind>>("links");
        QTest::addColumn<bool>("connected");
        QTest::newRow("wifi") << QList<LinkKind> {LinkKind::WiFi} << true;
        QTest::newRow("vpn only") << QList<LinkKind> {LinkKind::Vpn} << false;
        QTest::newRow("none") << QList<LinkKind> {} << false;
    }
    void connectionCountsOnlyRealLinks()
    {
        QFETCH(QList<LinkKind>, links);
        QFETCH(bool, connected);
        TestEnv env;
        auto source = std::make_unique<FakeLinkSource>();
        source->links = links;
        Platform::setReachability(std::make_unique<DesktopReachability>(std::move(source)));
        QCOMPARE(checkconnection::isConnection(), connected);
    }
};

TAVIKORN_TEST_MAIN(TestAppConst)
#include "tst_appconst.moc"
