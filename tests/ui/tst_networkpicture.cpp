#include "FakeBackOffice.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "ui/controls/NetworkPicture.h"

#include <QTest>

// Pictures at web addresses: only http and https, and a failure is simply no picture.
class TestNetworkPicture : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://cdn.example.com/tea.png" << true;
        QTest::newRow("http") << "http://10.0.0.5/tea.png" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("bare path") << "/home/cashier/tea.png" << false;
        QTest::newRow("resource") << "qrc:/images/tea.png" << false;
        QTest::newRow("no host") << "http:///tea.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(NetworkPicture::allowedUrl(url), allowed);
    }

    void fetches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("picture");
        QTest::newRow("a picture") << "png" << true;
        QTest::newRow("not a picture") << "html" << false;
        QTest::newRow("not found") << "404" << false;
        QTest::newRow("fetching off") << "off" << false;
    }
    void fetches()
    {
        QFETCH(QString, kind);
        QFETCH(bool, picture);
        TestEnv env;
        FakeBackOffice bo;
        QVERIFY(bo.start());
        if (kind == u"png")
            bo.setReply("tea", FakeBackOffice::Reply::raw(pngBytes(QSize(4, 3)).toStdString(), "image/png"));
        else if (kind == u"html")
            bo.setReply("tea", FakeBackOffice::Reply::raw("<html></html>"));
        else if (kind == u"404")
            bo.setReply("tea", FakeBackOffice::Reply::raw("gone", "text/plain", 404));
        else
            bo.setReply("tea", FakeBackOffice::Reply::raw(pngBytes(QSize(4, 3)).toStdString(), "image/png"));
        // The test world has no network; this one talks to its own loopback fake.
        NetworkPicture::setEnabled(kind != u"off");
        const QImage image = runTask(NetworkPicture::fetch(bo.baseUrl() + u"tavikorn/public/tea"_qs));
        NetworkPicture::setEnabled(false);
        QCOMPARE(!image.isNull(), picture);
        if (picture)
            QCOMPARE(image.size(), QSize(4, 3));
        QCOMPARE(bo.requests("tea").size(), size_t(kind == u"off" ? 0 : 1));
    }
};

TAVIKORN_TEST_MAIN(TestNetworkPicture)
#include "tst_networkpicture.moc"
