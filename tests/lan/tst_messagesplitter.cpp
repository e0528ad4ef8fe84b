// Cutting messages out of what a connection delivers, however TCP glued or split the writes.
#include "TestMain.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"
#include "lan/MessageSplitter.h"

#include <QByteArrayList>

// Feeds byte chunks, as a socket might deliver them, to a MessageSplitter and compares the
// messages it gives out with an expected list. The table-driven tests take their rows from the
// slot of the same name ending in _data and run once per row with a new splitter. A splitter keeps
// an unfinished message between feed() calls, so the order of the chunks matters and feedAll()
// passes them to a single splitter. The later tests cover stream cuts at many sizes and the bound
// given to the constructor, which limits the bytes left waiting and not the bytes fed.
class TestMessageSplitter : public QObject
{
    Q_OBJECT

    static QByteArrayList feedAll(MessageSplitter &splitter, const QByteArrayList &chunks)
    {
        // Joins the results of all feeds, so a row shows which messages came out and in what
        // order, but not which chunk released them.
        QByteArrayList out;
        for (const QByteArray &chunk : chunks)
            out << splitter.feed(chunk);
        return out;
    }

    // A kitchen list reply of `bytes` or a little more, every order's name holding braces and quotes.
    static QByteArray listReply(qsizetype bytes)
    {
        // The braces, quotes and backslash in each name must survive two levels of escaping, since
        // the reply carries the list as JSON text inside its "msg" string.
        Json orders = Json::array();
        qsizetype size = 0;
        for (int i = 0; size < bytes; ++i) {
            Json order = JsonText::object(3);
            order["orderid"] = std::to_string(i);
            order["cust_nm"] = "Table {" + std::to_string(i) + "} \"VIP\" \\ Café";
            order["items"] = Json::array({Json {{"dishname", "Masala Dosa"}, {"quantity", "2"}}});
            // The extra byte stands for the comma between orders. Escaping the list inside the
            // reply only adds bytes, so the result is not shorter than asked for.
            size += qsizetype(order.dump().size()) + 1;
            orders.push_back(std::move(order));
        }
        return LanProtocol::listReply(QStringLiteral("k_getOrders"), orders).toUtf8();
    }

private slots:
    void cutsMessages_data()
    {
        // Each row must stream its values in the order and with the types of these columns,
        // because QFETCH looks them up by name and checks the type.
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArrayList>("messages");
        // The QByteArray is built from a bare pointer, so the prefix is read up to its terminating
        // NUL.
        const QByteArray join = QByteArray(LanProtocol::joinPrefix.data()) + ":Bar 1";
        const QByteArray record = "{\"key\":\"connection\",\"device_id\":\"d\"}";
        const QByteArray reply = "{\"key\":\"connection\",\"success\":\"1\"}";
        const QByteArray list = "{\"key\":\"k_getOrders_res\",\"msg\":\"[]\"}";
        const QByteArray cafe = "{\"msg\":\"Caf\xC3\xA9\"}";

        QTest::newRow("two in one write") << QByteArrayList {reply + list} << QByteArrayList {reply, list};
        // Nine bytes end after {"key":"c, inside a string, so both the brace depth and the
        // in-string state must last until the next feed.
        QTest::newRow("one over two writes") << QByteArrayList {reply.left(9), reply.mid(9)} << QByteArrayList {reply};
        // Twelve bytes end between C3 and A9, the two bytes of é. Decoding each chunk on its own
        // would damage the character, so the splitter must work on bytes.
        QTest::newRow("UTF-8 character cut") << QByteArrayList {cafe.left(12), cafe.mid(12)} << QByteArrayList {cafe};
        QTest::newRow("request name cut") << QByteArrayList {"getAct", "iveTable"} << QByteArrayList {"getActiveTable"};
        // The table id 12 belongs to the first request and ends where the next name begins.
        QTest::newRow("requests glued") << QByteArrayList {"getMergeTbl12getActiveTablek_getOrders"}
                                        << QByteArrayList {"getMergeTbl12", "getActiveTable", "k_getOrders"};
        // This is a whole request even with no id after it, so it comes out at once, unlike a name
        // that is only partly there.
        QTest::newRow("merge list without table") << QByteArrayList {"getMergeTbl"} << QByteArrayList {"getMergeTbl"};
        QTest::newRow("brace inside a string")
            << QByteArrayList {"{\"msg\":\"a}b{", "c\\\"}\\\\\"}"} << QByteArrayList {"{\"msg\":\"a}b{c\\\"}\\\\\"}"};
        // The backslash is the last byte of the first chunk. If it were forgotten, the quote
        // opening the second chunk would end the string and the brace after it would end the
        // message too early.
        QTest::newRow("escape cut from its quote")
            << QByteArrayList {"{\"msg\":\"a\\", "\"}\"}", list} << QByteArrayList {"{\"msg\":\"a\\\"}\"}", list};
        QTest::newRow("nested objects") << QByteArrayList {"{\"a\":{\"b\":{}},\"c\":\"}\"}"}
                                        << QByteArrayList {"{\"a\":{\"b\":{}},\"c\":\"}\"}"};
        // A notice has no length or end mark other than the word Joined, so the reply must be
        // split off right behind it.
        QTest::newRow("notice glued to a reply")
            << QByteArrayList {"Bar 1 Joined" + reply} << QByteArrayList {"Bar 1 Joined", reply};
        QTest::newRow("notice glued to exit")
            << QByteArrayList {"Bar 1 Joinedexit"} << QByteArrayList {"Bar 1 Joined", "exit"};
        QTest::newRow("reply glued to a notice") << QByteArrayList {reply + "Bar 1 Joinedk_add_item_alert"}
                                                 << QByteArrayList {reply, "Bar 1 Joined", "k_add_item_alert"};
        // Nothing may come out after the first chunk, since "Bar 1 Jo" can still grow into a
        // notice.
        QTest::newRow("notice cut") << QByteArrayList {"Bar 1 Jo", "ined"} << QByteArrayList {"Bar 1 Joined"};
        QTest::newRow("join glued to its record") << QByteArrayList {join + record} << QByteArrayList {join, record};
        // Without JoinText::Assembled a join text is given out even when it is the last thing in a
        // chunk, so the second one does not wait for more.
        QTest::newRow("two joins") << QByteArrayList {join + join} << QByteArrayList {join, join};
        QTest::newRow("echo ahead of a reply")
            << QByteArrayList {"k_getOrders" + list} << QByteArrayList {"k_getOrders", list};
        QTest::newRow("unclosed object waits") << QByteArrayList {reply.chopped(1)} << QByteArrayList {};
        // These bytes could still become k_add_item_alert, so giving them out now would break that
        // message in two.
        QTest::newRow("a name's beginning waits") << QByteArrayList {"k_add_item"} << QByteArrayList {};
        QTest::newRow("unknown text waits for the next message")
            << QByteArrayList {"abc", "getActiveTable"} << QByteArrayList {"abc", "getActiveTable"};
        QTest::newRow("unknown text before an object") << QByteArrayList {"\n" + reply} << QByteArrayList {"\n", reply};
        // A request cut short is dropped where the next one opens.
        const QByteArray cut = "{\"key\":\"updateOrder\",\"msg\":\"[{\\\"dish";
        // The cut leaves the splitter inside a string, where a brace normally means nothing. It
        // must still recognise the opening of the next message there, or the reply would be
        // swallowed as text.
        QTest::newRow("cut short inside a text") << QByteArrayList {cut, reply} << QByteArrayList {reply};
        QTest::newRow("cut short, glued to the next") << QByteArrayList {cut + reply + list} << QByteArrayList {reply, list};
        // The inner object is complete and a comma or a closing brace would have to follow. An
        // opening brace there cannot belong to the same object, so it starts a new message.
        QTest::newRow("cut short after an inner object")
            << QByteArrayList {"{\"key\":\"a\",\"o\":{\"b\":1}", list} << QByteArrayList {list};
        // The first three bytes of the reply are {"k, too few to tell a new message from more
        // text. They must be kept and judged again with the next chunk.
        QTest::newRow("next opening cut by the network")
            << QByteArrayList {cut, reply.left(3), reply.mid(3)} << QByteArrayList {reply};
        // The device's next write, a plain request or a join text, ends one cut short.
        QTest::newRow("cut short, then a request")
            << QByteArrayList {cut, "getActiveTable"} << QByteArrayList {"getActiveTable"};
        QTest::newRow("cut short, then a request and an object")
            << QByteArrayList {cut, "getActiveTable" + reply} << QByteArrayList {"getActiveTable", reply};
        // After the comma JSON allows a quoted name but no bare letter, so the requests cannot be
        // part of the open object.
        QTest::newRow("cut short after a value, then requests") << QByteArrayList {
            "{\"key\":\"a\",", "getMergeTbl4getAllTable"} << QByteArrayList {"getMergeTbl4", "getAllTable"};
        QTest::newRow("cut short, then a join text") << QByteArrayList {cut, join} << QByteArrayList {join};
        // The chunk begins with a request's name just as in the rows above, but " now" follows it.
        // That is neither the end of the chunk nor another message, so the object stays open and
        // is completed.
        QTest::newRow("a request's name in a text cut there stays inside") << QByteArrayList {"{\"key\":\"a\",\"m\":\"",
            "getActiveTable now\"}", "exit"} << QByteArrayList {"{\"key\":\"a\",\"m\":\"getActiveTable now\"}", "exit"};
        // The opening {"key": alone does not prove a new message. After a colon or an opening
        // bracket an object is a legal value, and dropping the outer one here would lose a good
        // request.
        QTest::newRow("a request as a value stays inside")
            << QByteArrayList {"{\"key\":\"a\",\"m\": {\"key\":\"b\"},\"n\":[{\"key\":1}]}"}
            << QByteArrayList {"{\"key\":\"a\",\"m\": {\"key\":\"b\"},\"n\":[{\"key\":1}]}"};
    }

    void cutsMessages()
    {
        QFETCH(QByteArrayList, chunks);
        MessageSplitter splitter(MessageSplitter::ServerBound);
        QTEST(feedAll(splitter, chunks), "messages");
        QVERIFY(!splitter.overflowed());
    }

    // The server assembles a join text: one that runs to the end of what has come is kept, its
    // name still coming, until the next message begins or the server takes it.
    void assemblesAJoinText_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArrayList>("messages"); // what the chunks give out
        QTest::addColumn<QByteArray>("kept"); // what the server then takes
        const QByteArray join = QByteArray(LanProtocol::joinPrefix.data()) + ":Bar 1";
        const QByteArray record = "{\"key\":\"connection\",\"device_id\":\"d\"}";
        // The prefix itself arrives in two pieces and the name in two more. No chunk gives
        // anything out, and the whole text is found only by takeJoin().
        QTest::newRow("split in transit") << QByteArrayList {"TVK", "LAN:", "Bar", " 1"} << QByteArrayList {} << join;
        QTest::newRow("in one write") << QByteArrayList {join} << QByteArrayList {} << join;
        QTest::newRow("ended by its record")
            << QByteArrayList {join.left(10), join.mid(10) + record} << QByteArrayList {join, record} << QByteArray();
        // The trailing TVK may be part of the first name or the start of another prefix. Only the
        // second chunk settles it, which releases the first join and keeps "TVKLAN:Bar 2".
        QTest::newRow("ended by the next join") << QByteArrayList {join + "TVK", "LAN:Bar 2"} << QByteArrayList {join}
                                                << QByteArray("TVKLAN:Bar 2");
        QTest::newRow("after a request") << QByteArrayList {"checkConnection" + join.left(10), join.mid(10)}
                                         << QByteArrayList {"checkConnection"} << join;
        // A bare prefix already counts as a held join, so holdsJoin() does not promise that a name
        // is present.
        QTest::newRow("no name yet") << QByteArrayList {"TVKLAN:"} << QByteArrayList {} << QByteArray("TVKLAN:");
    }
    void assemblesAJoinText()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, kept);
        MessageSplitter splitter(MessageSplitter::ServerBound, MessageSplitter::JoinText::Assembled);
        QTEST(feedAll(splitter, chunks), "messages");
        // An empty kept value means that a following record ended the join, so nothing may be held
        // any more.
        QCOMPARE(splitter.holdsJoin(), !kept.isEmpty());
        QCOMPARE(splitter.takeJoin(), kept);
        QVERIFY(!splitter.holdsJoin());
        // Taken, it is gone: what comes next is a message of its own.
        QCOMPARE(splitter.feed("getActiveTable"), QByteArrayList {"getActiveTable"});
        QCOMPARE(splitter.pending(), 0);
    }

    // Whatever the chunk sizes, the same messages come out. (A join text's name and the table id
    // after "getMergeTbl" have no end mark: cut there by the network, they arrive in two.)
    void anyCutGivesTheSameMessages()
    {
        // Seven messages without separators: two notices, two objects and three plain requests,
        // the last of them exit. The two bytes of é get cut apart as well when the chunk size is
        // 1.
        const QByteArray stream = QByteArray("Bar 1 Joined")
            + "{\"key\":\"k_getOrders_res\",\"msg\":\"[{\\\"cust_nm\\\":\\\"{Café}\\\"}]\"}"
            + "k_add_item_alertgetAllTable" + "{\"key\":\"connection\"}" + "Kitchen 2 Joinedexit";
        MessageSplitter whole(MessageSplitter::ServerBound);
        const QByteArrayList expected = whole.feed(stream);
        QCOMPARE(expected.size(), 7);
        for (qsizetype size = 1; size <= 7; ++size) {
            MessageSplitter splitter(MessageSplitter::ServerBound);
            QByteArrayList got;
            for (qsizetype at = 0; at < stream.size(); at += size)
                got << splitter.feed(stream.mid(at, size));
            QCOMPARE(got, expected);
            QCOMPARE(splitter.pending(), 0);
        }
    }

    void serverClosesOnWhatNeverEnds()
    {
        MessageSplitter splitter(MessageSplitter::ServerBound);
        // The complete request comes out and the eight bytes of the opened object stay behind as
        // the start of the pending data.
        QVERIFY(splitter.feed("getActiveTable{\"msg\":\"").size() == 1);
        const QByteArray filler(64 * 1024, 'x');
        // Stops while one more filler would pass the bound, so the next feed is the one that
        // overflows and everything before it is still accepted.
        while (splitter.pending() + filler.size() <= MessageSplitter::ServerBound)
            QVERIFY(splitter.feed(filler).isEmpty());
        QVERIFY(!splitter.overflowed());
        QVERIFY(splitter.feed(filler).isEmpty());
        QVERIFY(splitter.overflowed());
        // Overflow drops what was waiting and is final: the next feed closes the string and the
        // object and adds a full request, yet gives out nothing.
        QCOMPARE(splitter.pending(), 0);
        QVERIFY(splitter.feed("\"}getActiveTable").isEmpty());
    }

    // The bound is on what waits: many small messages in one chunk are taken whatever their sum.
    void serverTakesManySmallMessages()
    {
        MessageSplitter splitter(MessageSplitter::ServerBound);
        QByteArray chunk;
        while (chunk.size() <= 2 * MessageSplitter::ServerBound)
            chunk += "getActiveTable";
        // The name is 14 bytes long and the chunk holds whole copies only, so the division gives
        // the exact count.
        QCOMPARE(splitter.feed(chunk).size(), chunk.size() / 14);
        QVERIFY(!splitter.overflowed());
    }

    void clientTakesALongListWhole()
    {
        const QByteArray reply = listReply(2 * 1024 * 1024);
        QVERIFY(reply.size() > MessageSplitter::ServerBound * 2);
        MessageSplitter splitter(MessageSplitter::ClientBound);
        QByteArrayList got;
        for (qsizetype at = 0; at < reply.size(); at += 65536)
            got << splitter.feed(reply.mid(at, 65536));
        QVERIFY(!splitter.overflowed());
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first(), reply);
        // Equal bytes show that the reply was not cut; reading it back also shows that the nested
        // escaping still parses into a list.
        const auto list = LanProtocol::KitchenList::read(JsonText::parse(got.first()).value());
        QVERIFY(list);
        QVERIFY(list->orders.size() > 10000);

        // The same bytes under the smaller bound must overflow before the object closes, which
        // shows that the bound passed in makes the difference.
        MessageSplitter server(MessageSplitter::ServerBound);
        for (qsizetype at = 0; at < reply.size() && !server.overflowed(); at += 65536)
            QVERIFY(server.feed(reply.mid(at, 65536)).isEmpty());
        QVERIFY(server.overflowed());
    }
};

// The .moc included below is needed because a class with Q_OBJECT is declared in a .cpp file; its
// meta-object code has no header to come from.
TAVIKORN_TEST_MAIN(TestMessageSplitter)
#include "tst_messagesplitter.moc"
