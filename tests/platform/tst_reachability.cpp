/*
 * Runs two tables of cases: which network links count as being online, and which URL schemes may
 * be opened. A link row fills a fake source that is handed to DesktopReachability; a URL row goes
 * through QUrl to UrlOpener::allowed. Qt Test runs a test once per row of the function with the
 * same name plus _data, so column names must match the QFETCH names.
 */
#include "PlatformFakes.h"
#include "TestMain.h"

class TestReachability : public QObject
{
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QList<LinkKind>>("links");
        QTest::addColumn<bool>("connected");
        QTest::newRow("none") << QList<LinkKind>{} << false;
        QTest::newRow("ethernet") << QList<LinkKind>{LinkKind::Ethernet} << true;
        QTest::newRow("wifi") << QList<LinkKind>{LinkKind::WiFi} << true;
        QTest::newRow("mobile") << QList<LinkKind>{LinkKind::Mobile} << true;
        // A VPN, Bluetooth or other link alone is not a connection; {Vpn, WiFi} below counts
        // because of its WiFi.
        QTest::newRow("vpn only") << QList<LinkKind>{LinkKind::Vpn} << false;
        QTest::newRow("bluetooth only") << QList<LinkKind>{LinkKind::Bluetooth} << false;
        QTest::newRow("other only") << QList<LinkKind>{LinkKind::Other} << false;
        QTest::newRow("vpn over wifi") << QList<LinkKind>{LinkKind::Vpn, LinkKind::WiFi} << true;
    }
    void rule()
    {
        QFETCH(QList<LinkKind>, links);
        QFETCH(bool, connected);
        auto source = std::make_unique<FakeLinkSource>();
        // Set before the move: afterwards the local pointer is empty.
        source->links = links;
        DesktopReachability reachability(std::move(source));
        QCOMPARE(reachability.isConnected(), connected);
    }

    void urlOpenerAllowsOnlyKnownSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://wa.me/123?text=hi" << true;
        QTest::newRow("http") << "http://example.com" << true;
        QTest::newRow("tel") << "tel:+911234" << true;
        QTest::newRow("mailto") << "mailto:a@b.c" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void urlOpenerAllowsOnlyKnownSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UrlOpener::allowed(QUrl(url)), allowed);
    }
};

TAVIKORN_TEST_MAIN(TestReachability)
#include "tst_reachability.moc"
