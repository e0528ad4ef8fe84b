// The loopback devices and the scripted server that the local-network tests drive: what one
// writes reaches the other as written, glued or split, and each sees the other drop the line.
#include "LanPeer.h"
#include "LanServerStub.h"
#include "TestMain.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"

#include <QElapsedTimer>

class TestLanPeers : public QObject
{
    Q_OBJECT

    std::unique_ptr<LanServerStub> stub;
    std::unique_ptr<LanPeer> peer;

    // The stub starts first because the peer needs its port. The wait at the end matters too: the
    // peer can be connected before the stub has taken the connection, and a test that writes from
    // the stub needs it to have a line.
    void connectBoth()
    {
        stub = std::make_unique<LanServerStub>();
        QVERIFY(stub->start());
        peer = std::make_unique<LanPeer>();
        QVERIFY(peer->connectTo(stub->port()));
        QTRY_COMPARE(stub->connections(), 1);
    }

private slots:
    void cleanup()
    {
        peer.reset();
        stub.reset();
    }

    void gluedWritesArriveAsTwoMessages()
    {
        connectBoth();
        // Nothing separates the two messages, so the receiver has to find the border itself, here
        // between a plain name and an opening brace.
        peer->write("getActiveTable{\"key\":\"check_connection\",\"ip\":\"127.0.0.1\"}");
        QTRY_COMPARE(stub->messages().size(), 2);
        QCOMPARE(
            stub->messages(), QStringList({"getActiveTable", "{\"key\":\"check_connection\",\"ip\":\"127.0.0.1\"}"}));

        stub->write("Bar 1 Joinedk_add_item_alert");
        QTRY_COMPARE(peer->messages(), QStringList({"Bar 1 Joined", "k_add_item_alert"}));
        QCOMPARE(peer->raw(), QByteArray("Bar 1 Joinedk_add_item_alert"));
    }

    // Each piece is read before the next is written, so the receiver really gets it in pieces.
    void splitWritesArriveAsOneMessage()
    {
        connectBoth();
        const QByteArray message = "{\"key\":\"finishOrderResult\",\"cust\":\"Zoë\"}";
        // The ë is the two bytes C3 AB in UTF-8. The cut falls after C3, so the first piece ends
        // in half a character and must not be decoded by itself.
        const qsizetype cut = message.indexOf("\xC3") + 1; // inside the ë
        peer->write(message.left(cut));
        QTRY_COMPARE(stub->raw().size(), cut);
        peer->write(message.mid(cut));
        QTRY_COMPARE(stub->messages().size(), 1);
        QCOMPARE(stub->chunks().size(), 2);
        QCOMPARE(stub->messages().first(), QString::fromUtf8(message));

        stub->write("getAct");
        QTRY_COMPARE(peer->raw().size(), 6);
        QVERIFY(peer->messages().isEmpty());
        stub->write("iveTable");
        QTRY_COMPARE(peer->messages(), QStringList({"getActiveTable"}));
        QCOMPARE(peer->chunks(), QByteArrayList({"getAct", "iveTable"}));
    }

    void stubAnswersWhatItIsToldTo()
    {
        connectBoth();
        const QString join = LanProtocol::joinText(QStringLiteral("Kitchen"));
        // The answer is written in two pieces that form a single message, so the peer must report
        // one text and not two.
        stub->answer(join, {"Kitchen Joi", "ned"});
        peer->send(join);
        QTRY_COMPARE(peer->messages(), QStringList({"Kitchen Joined"}));
        QCOMPARE(stub->messages(), QStringList({join}));
    }

    void aLongListReachesTheDisplayWhole()
    {
        connectBoth();
        Json orders = Json::array();
        // Each name holds braces and escaped quotes, such as {Table} "7". A splitter that counted
        // braces without regard to strings would cut the list in the wrong place.
        for (int i = 0; i < 50000; ++i)
            orders.push_back(
                Json {{"orderid", std::to_string(i)}, {"cust_nm", "{Table} \"" + std::to_string(i) + "\""}});
        const QString reply = LanProtocol::listReply(QStringLiteral("k_getOrders"), orders);
        QVERIFY(reply.size() > 2 * MessageSplitter::ServerBound);
        // The plain word glued to the end shows that the splitter finds where the long list stops
        // and goes on from there.
        stub->write(reply.toUtf8() + "exit");
        QTRY_COMPARE(peer->messages().size(), 2);
        QCOMPARE(peer->messages().first(), reply);
        QVERIFY(peer->chunks().size() > 1);
        QVERIFY(!peer->overflowed());
    }

    void peerDropsTheLine()
    {
        connectBoth();
        peer->write("getAct");
        QTRY_COMPARE(stub->raw(), QByteArray("getAct"));
        peer->drop();
        QVERIFY(!peer->connected());
        // The stub learns of the closed line through the event loop, so this is waited for. The
        // unfinished text must not turn into a message when the line goes.
        QTRY_VERIFY(!stub->isOpen());
        QVERIFY(stub->messages().isEmpty());
        QVERIFY(!peer->closedByOtherSide());
    }

    void stubDropsTheLine()
    {
        connectBoth();
        stub->write("Bar 1 Joined");
        QTRY_COMPARE(peer->messages().size(), 1);
        stub->drop();
        QTRY_VERIFY(!peer->connected());
        // The counterpart of the test above: the flag is set only when the other end closed the
        // line, not after a drop of one's own.
        QVERIFY(peer->closedByOtherSide());
        QVERIFY(!stub->isOpen());
    }

    void hungServerAnswersNoConnect()
    {
        LanServerStub hung(LanServerStub::Mode::HungConnect);
        QVERIFY(hung.start());
        LanPeer late;
        QElapsedTimer clock;
        clock.start();
        // The attempt has to use up its whole 300 ms. An instant refusal would also return false,
        // and the clock tells the two apart.
        QVERIFY(!late.connectTo(hung.port(), QHostAddress::LocalHost, 300));
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(hung.connections(), 0);
    }
};

TAVIKORN_TEST_MAIN(TestLanPeers)
#include "tst_lanpeers.moc"
