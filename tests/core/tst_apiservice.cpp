/*
 * Runs the calls of api_service against a fake HTTP service in the same process and checks what
 * the caller gets back, what went over the wire and what was logged. A test builds a Fixture,
 * which starts the service and writes its address into the settings, queues a reply under an
 * endpoint name, drives the coroutine to its end with runTask and compares the result. Two failure
 * codes recur: 102 when a request brought no usable reply, 101 when there was no network to send
 * it on. Log checks wrap the call in a LogCapture, which takes over the process-wide message
 * handler and standard output until it is stopped.
 */
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/api_service.h"

#include <QTcpServer>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <unistd.h>

using Reply = FakeBackOffice::Reply;
namespace {

// Qt's message handler is a plain function pointer with no room for an object, so the lines go
// into this one list shared by the process. LogCapture empties it on construction, so two captures
// must not overlap: the inner one would wipe the lines of the outer.
QStringList &captured()
{
    static QStringList lines;
    return lines;
}

// Keeps the text alone, whatever the message type, and does not pass it on to the previous
// handler, so nothing logged through Qt shows on the console while a capture runs.
void capture(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    captured().append(msg);
}

// What is written to the debug log and to the standard output between start and stop.
class LogCapture
{
public:
    LogCapture()
    {
        captured().clear();
        m_previous = qInstallMessageHandler(capture);
        // Text still buffered from before the capture must reach the real standard output now;
        // after the switch below it would land in the temporary file and count as captured.
        std::fflush(stdout);
        m_file.open();
        // The duplicate keeps the real standard output open while descriptor 1 points at the file;
        // stop() needs it to switch back.
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    // A failing QCOMPARE or QVERIFY returns from the test at once, so the destructor is what puts
    // the handler and the standard output back on that path.
    ~LogCapture() { stop(); }
    // Ends the capture on the first call and returns the same stored text on later ones. The Qt
    // messages come first and the standard output after them, so the order between the two streams
    // is lost.
    QString stop()
    {
        if (m_saved >= 0) {
            // Printed text may still sit in the stdio buffer; it has to be flushed while
            // descriptor 1 is the file, or it would go to the console and be missing from the
            // result.
            std::fflush(stdout);
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
            // Marks the capture as ended, so the destructor after an explicit stop() does not
            // restore or close anything a second time.
            m_saved = -1;
            qInstallMessageHandler(m_previous);
            // The duplicated descriptor shares its file offset with m_file, so writing has left
            // the position at the end; without the seek readAll() would find nothing.
            m_file.seek(0);
            m_text = captured().join(u'\n') + u'\n' + QString::fromUtf8(m_file.readAll());
        }
        return m_text;
    }

private:
    QtMessageHandler m_previous = nullptr;
    QTemporaryFile m_file;
    // The real standard output while a capture runs, otherwise -1.
    int m_saved = -1;
    QString m_text;
};

// The members are built in this order and destroyed in reverse, so the environment is there before
// the fake service and outlives it.
struct Fixture {
    TestEnv env;
    FakeBackOffice bo;
    // With the default of 300 ms a silent service fails a test quickly. Tests that move large
    // bodies or delay a reply on purpose pass 2000, so that the timeout does not decide their
    // outcome.
    explicit Fixture(int timeoutMs = 300)
    {
        // The service is started before its address is asked for, and the settings are written
        // before a test makes its first call.
        bo.start();
        env.writeInstallation(
            {"backoffice/base_url=" + bo.baseUrl(), "backoffice/request_timeout_ms=" + QString::number(timeoutMs)});
    }
};

// A list of one text, `bytes` long as JSON.
std::string listOfBytes(size_t bytes)
{
    // Two characters open the list and the text and two close them, hence the 4:
    // listOfBytes(65536) holds 65532 x's. `bytes` must be at least 4, since the subtraction is
    // unsigned and would wrap round.
    return "[\"" + std::string(bytes - 4, 'x') + "\"]";
}

// The reply as the layer gives it, read whole or, when `elements` is given, as a list element by
// element.
Json ask(QByteArrayList *elements = nullptr)
{
    if (!elements)
        return runTask(api_service::apiPostHeaderService(QStringLiteral("dish_list"), {}));
    // The callback holds only the pointer, so the list must live until the reply is finished; it
    // does, because runTask returns only with the result.
    return runTask(api_service::apiPostHeaderService(
        QStringLiteral("dish_list"), {}, [elements](QByteArray &&element) { *elements << element; }));
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and picks up its columns with QFETCH.
class TestApiService : public QObject
{
    Q_OBJECT

private slots:
    // The rows pair a raw HTTP reply with what the caller sees. A 200 or 201 with readable JSON
    // comes through unchanged, while an error status, unreadable text, too deep nesting, a lost
    // connection or a timeout all end as 102.
    void replyEnvelope_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<Json>("expected");
        QTest::newRow("map") << Reply::json({{"success", 1}, {"id", 12.0}}) << Json {{"success", 1}, {"id", 12.0}};
        QTest::newRow("empty list") << Reply::json(Json::array()) << Json::array();
        // A real service compresses when the request offers it.
        QTest::newRow("compressed")
            << Reply::json({{"success", 1}, {"list", std::string(3000, 'x')}}).compressedAsOffered()
            << Json {{"success", 1}, {"list", std::string(3000, 'x')}};
        QTest::newRow("bare text") << Reply::json("done") << Json("done");
        // An error status is not the service's answer, whatever its body says.
        QTest::newRow("500 with a map") << Reply::json({{"success", 0}, {"message", "Server down"}}, 500)
                                        << Json {{"success", 102}};
        QTest::newRow("404 with a map") << Reply::json({{"success", 0}}, 404) << Json {{"success", 102}};
        QTest::newRow("418 not read here") << Reply::json({{"status", 418}}, 418) << Json {{"success", 102}};
        QTest::newRow("201 with a map") << Reply::json({{"success", 1}}, 201) << Json {{"success", 1}};
        QTest::newRow("nested 20000 deep") << Reply::nested(20000) << Json {{"success", 102}};
        QTest::newRow("nested 20000 deep in a 500") << Reply::nested(20000, 500) << Json {{"success", 102}};
        // The escaped quote comes before the 20000 brackets. A depth count that took it for the
        // end of the text would see 20000 open lists and refuse a body that is really one level
        // deep.
        const std::string brackets(20000, '[');
        QTest::newRow("brackets inside a text")
            << Reply::raw("{\"t\":\"\\\"" + brackets + "\"}", "application/json") << Json {{"t", "\"" + brackets}};
        QTest::newRow("html page") << Reply::raw("<html><body>Bad gateway</body></html>", "text/html", 502)
                                   << Json {{"success", 102}};
        QTest::newRow("html with 200") << Reply::raw("<html></html>") << Json {{"success", 102}};
        QTest::newRow("empty body") << Reply::raw("", "application/json") << Json {{"success", 102}};
        // The byte e9 is a whole letter in ISO-8859-1 but an unfinished sequence in UTF-8. The
        // same body is therefore read here, where the charset is named, and refused in the next
        // row, where it is not.
        QTest::newRow("latin-1 body") << Reply::raw("{\"name\":\"Caf\xe9\"}", "application/json; charset=ISO-8859-1")
                                      << Json {{"name", "Caf\u00e9"}};
        QTest::newRow("bad utf-8") << Reply::raw("{\"name\":\"Caf\xe9\"}", "application/json")
                                   << Json {{"success", 102}};
        QTest::newRow("utf-8 named") << Reply::raw(
            "{\"name\":\"Caf\xc3\xa9 \xe2\x98\xba\"}", "application/json; charset=\"UTF-8\"")
                                     << Json {{"name", "Caf\u00e9 \u263a"}};
        QTest::newRow("unknown charset read as utf-8") << Reply::raw("{\"name\":\"Caf\xc3\xa9\"}",
            "application/json; charset=x-none") << Json {{"name", "Caf\u00e9"}};
        QTest::newRow("bad utf-8 outside a text")
            << Reply::raw("{\"a\":1}\xff", "application/json") << Json {{"success", 102}};
        QTest::newRow("dropped") << Reply::dropped() << Json {{"success", 102}};
        // The reply is held back for 2000 ms against the fixture's 300 ms timeout, so the request
        // gives up first.
        QTest::newRow("silent service") << Reply::json({{"success", 1}}).after(2000) << Json {{"success", 102}};
    }

    void replyEnvelope()
    {
        QFETCH(Reply, reply);
        QFETCH(Json, expected);
        Fixture f;
        f.bo.setReply("restaurant_login", reply);
        const Json got = runTask(api_service::apiPostService(QStringLiteral("restaurant_login"), {}));
        QCOMPARE(JsonText::dump(got), JsonText::dump(expected));
        // One request for every row, the failing ones included: a timeout or a dropped connection
        // must not lead to a second post.
        QCOMPARE(f.bo.count("restaurant_login"), 1);
    }

    // QtTest calls this after every test function and every data row, even a failed one. The
    // ceiling is a setting of the whole layer, so a small one left behind would refuse the bodies
    // of later tests; 0 brings back the default.
    void cleanup() { api_service::setReplyCeiling(0); }

    // A body past the ceiling is refused before it is read whole: by the length it announces,
    // before a byte of it, or as its bytes are counted; one at the ceiling is read. Read whole or
    // element by element alike.
    void bodyPastTheCeilingIsRefused_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<qint64>("ceiling"); // 0: api_service::MAX_REPLY_BYTES
        QTest::addColumn<bool>("refused");
        constexpr qint64 small = 64 * 1024;
        // The body is five bytes long and only its announced length, 300 x 1048576 = 314572800, is
        // past the default ceiling, so a refusal here can come from the header alone.
        QTest::newRow("300 MB announced")
            << Reply::raw("[\"x\"]", "application/json").announcing(300u << 20) << qint64(0) << true;
        // Sent in chunks the reply carries no length, so the layer has to count: 65537 bytes
        // arrive against a ceiling of 65536. The rows at exactly 65536 show that the limit itself
        // is still allowed.
        QTest::newRow("past it, no length")
            << Reply::raw(listOfBytes(small + 1), "application/json").inChunks() << small << true;
        QTest::newRow("past it, its length") << Reply::raw(listOfBytes(small + 1), "application/json") << small << true;
        QTest::newRow("at it, no length")
            << Reply::raw(listOfBytes(small), "application/json").inChunks() << small << false;
        QTest::newRow("at it, its length") << Reply::raw(listOfBytes(small), "application/json") << small << false;
    }
    void bodyPastTheCeilingIsRefused()
    {
        QFETCH(Reply, reply);
        QFETCH(qint64, ceiling);
        QFETCH(bool, refused);
        // The refusal names the limit in force, so the 0 of the first row has to be turned into
        // the real default before the message is compared.
        const qint64 limit = ceiling ? ceiling : api_service::MAX_REPLY_BYTES;
        Fixture f(2000);
        f.bo.setReply("dish_list", reply);
        api_service::setReplyCeiling(ceiling);
        // The same reply is asked for twice, first whole and then element by element, with a fresh
        // capture each time so that one pass cannot match the log of the other.
        for (const bool listed : {false, true}) {
            LogCapture logged;
            QByteArrayList elements;
            const Json got = ask(listed ? &elements : nullptr);
            const QString log = logged.stop();
            const QByteArray way = listed ? "element by element" : "whole";
            if (refused) {
                QCOMPARE(got, (Json {{"success", api_service::FAILURE}}));
                QVERIFY2(log.contains(QStringLiteral("reply refused: its body passes %1 bytes").arg(limit)), way);
                continue;
            }
            QVERIFY2(!log.contains(u"refused"), way);
            const Json list = *JsonText::parse(QByteArray::fromStdString(reply.body));
            // Element by element, the content has already gone to the callback and an empty list
            // is what remains as the sign of success; read whole, the list itself comes back.
            QCOMPARE(got, listed ? Json::array() : list);
            if (listed)
                QCOMPARE(elements, QByteArrayList {JsonText::dumpUtf8(list[0])});
        }
    }

    // The elements of a list reply go on one at a time as their text; any other reply, or a list
    // refused, comes back as the layer gives it.
    void listReplyElementByElement_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QByteArrayList>("handed");
        QTest::addColumn<Json>("expected");
        // Brackets and commas inside a text do not split an element. Blanks before an element are
        // dropped and those after it are kept, so ` 7 ` is handed on as `7 `.
        QTest::newRow("list") << Reply::raw(R"([{"a":"[1,2]"}, 7 ,"x"])", "application/json")
                              << QByteArrayList {R"({"a":"[1,2]"})", "7 ", R"("x")"} << Json::array();
        QTest::newRow("empty list") << Reply::raw("[ ]", "application/json") << QByteArrayList {} << Json::array();
        QTest::newRow("in chunks") << Reply::json(Json::array({"a", "b"})).inChunks()
                                   << QByteArrayList {R"("a")", R"("b")"} << Json::array();
        QTest::newRow("latin-1, read whole")
            << Reply::raw("[{\"name\":\"Caf\xe9\"}]", "application/json; charset=ISO-8859-1")
            << QByteArrayList {"{\"name\":\"Caf\xc3\xa9\"}"} << Json::array();
        // The splitter finds where an element ends but does not parse it, so `{"a":1,}` is passed
        // on as it stands and the reply still counts as a success.
        QTest::newRow("element not json: the caller's to find") << Reply::raw(R"([{"a":1,},2])", "application/json")
                                                                << QByteArrayList {R"({"a":1,})", "2"} << Json::array();
        QTest::newRow("map") << Reply::json({{"success", 0}}) << QByteArrayList {} << Json {{"success", 0}};
        QTest::newRow("500 with a list") << Reply::json(Json::array({1}), 500) << QByteArrayList {}
                                         << Json {{"success", 102}};
        // An element is complete only once a comma or the closing bracket follows it. In `[1,2`
        // the 1 is handed over, while the 2 might have gone on and is held back.
        QTest::newRow("not closed") << Reply::raw("[1,2", "application/json") << QByteArrayList {"1"}
                                    << Json {{"success", 102}};
        QTest::newRow("cut short") << Reply::raw("[1,2,3", "application/json").announcing(100)
                                   << QByteArrayList {"1", "2"} << Json {{"success", 102}};
    }
    void listReplyElementByElement()
    {
        QFETCH(Reply, reply);
        QFETCH(QByteArrayList, handed);
        QFETCH(Json, expected);
        Fixture f(2000);
        f.bo.setReply("dish_list", reply);
        QByteArrayList elements;
        // This call also fills `elements`, so it has to come before the comparison below.
        QCOMPARE(ask(&elements), expected);
        QCOMPARE(elements, handed);
    }

    // No body fills the log: a long one is written cut, with its size.
    void longBodyLoggedCutWithItsSize_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("note");
        const std::string text(50000, 'x');
        // The size covers the JSON around the text: `{"text":"` is 9 bytes and `"}` is 2, so 50000
        // x's make 50011. In the next rows `<p>` and `</p>` add 7 characters, giving 50007.
        QTest::newRow("json") << Reply::json({{"text", text}}) << false << QStringLiteral(" ... (50011 bytes) ... ");
        QTest::newRow("not json") << Reply::raw("<p>" + text + "</p>") << false
                                  << QStringLiteral("... (50007 characters)");
        QTest::newRow("error page") << Reply::raw("<p>" + text + "</p>", "text/html", 502) << false
                                    << QStringLiteral("... (50007 characters)");
        // Ids 0 to 4999 make a list of 58891 bytes in compact form. Handed on by element, the log
        // note also gives the number of elements; read whole, it gives the bytes alone.
        Json list = Json::array();
        for (int i = 0; i < 5000; ++i)
            list.push_back({{"id", i}});
        const QString listNote
            = QStringLiteral(", ... (5000 elements, %1 bytes)]").arg(JsonText::dumpUtf8(list).size());
        QTest::newRow("list element by element") << Reply::json(list) << true << listNote;
        QTest::newRow("list whole") << Reply::json(list) << false
                                    << QStringLiteral(" ... (%1 bytes) ... ").arg(JsonText::dumpUtf8(list).size());
    }
    void longBodyLoggedCutWithItsSize()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, listed);
        QFETCH(QString, note);
        Fixture f(2000);
        f.bo.setReply("dish_list", reply);
        LogCapture logged;
        QByteArrayList elements;
        ask(listed ? &elements : nullptr);
        const QString log = logged.stop();
        QVERIFY2(log.contains(note), qPrintable(log.left(200)));
        // Finding the note does not prove that the body was cut, so every line is measured too. A
        // failure prints only the first 200 characters, which keeps the test's own output short.
        for (const QString &line : log.split(u'\n'))
            QVERIFY2(line.size() <= 3100, qPrintable(line.left(200)));
    }

    // Nor does a console line: a long one keeps its start and tells its length.
    void longConsoleLineCutWithItsSize()
    {
        LogCapture logged;
        AppConst::printLog(QVariant(QString(50000, u'y')));
        AppConst::printLog(Json(std::string(4000, 'z')));
        // 3001 characters are cut to the first 2000. This call comes last but is expected as the
        // first line, because it goes through the Qt log while the two before it print to the
        // standard output.
        AppConst::printLogString(QString(3001, u'w'));
        // The debug log's lines come first, then the standard output's.
        const QStringList lines = logged.stop().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString(2000, u'w') + QStringLiteral(" ... (3001 characters)"));
        QCOMPARE(lines[1], QString(2000, u'y') + QStringLiteral("... (50000 characters)"));
        QCOMPARE(lines[2], QString(2000, u'z') + QStringLiteral("... (4000 characters)"));
    }

    // Exactly MAX_DEPTH levels are read and one more is refused. The capture starts after the good
    // call, so the error found in the log belongs to the refused one.
    void nestingUpToTheBoundIsRead()
    {
        Fixture f;
        f.bo.setReply("sync_data", Reply::nested(JsonText::MAX_DEPTH));
        const Json got = runTask(api_service::apiPostHeaderService(QStringLiteral("sync_data"), {}));
        QVERIFY(got.is_array() && got.size() == 1);
        f.bo.setReply("sync_data", Reply::nested(JsonText::MAX_DEPTH + 1));
        LogCapture logged;
        QCOMPARE(JsonText::dump(runTask(api_service::apiPostHeaderService(QStringLiteral("sync_data"), {}))),
            QStringLiteral(R"({"success":102})"));
        const QString log = logged.stop();
        QVERIFY(log.contains(u"error"));
        QVERIFY(log.contains(QStringLiteral("nested deeper than %1").arg(JsonText::MAX_DEPTH)));
    }

    // The order posts read a refusal's own status; only a whole reply counts.
    void statusReadByTheCaller_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<Json>("expected");
        QTest::newRow("418 read") << Reply::json({{"status", 418}, {"message", "duplicate"}}, 418)
                                  << Json {{"status", 418}, {"message", "duplicate"}};
        QTest::newRow("500 still fails") << Reply::json({{"status", 200}}, 500) << Json {{"success", 102}};
        QTest::newRow("418 cut short") << Reply::json({{"status", 418}}, 418).cutShort() << Json {{"success", 102}};
        QTest::newRow("418 html") << Reply::raw("<html></html>", "text/html", 418) << Json {{"success", 102}};
    }
    void statusReadByTheCaller()
    {
        QFETCH(Reply, reply);
        QFETCH(Json, expected);
        Fixture f;
        f.bo.setReply("take_away_order_add", reply);
        // The caller lists the error statuses whose body it wants to read. With 418 in the list
        // the body comes through, while the same status without it gives 102 in replyEnvelope; a
        // 500 is not listed and fails even though its body says 200.
        const QList<int> read {418};
        const Json got = runTask(api_service::apiObjPostHeaderService(
            QStringLiteral("take_away_order_add"), {{"order_no", "A1"}}, QString(), read));
        QCOMPARE(JsonText::dump(got), JsonText::dump(expected));
    }

    // The service took the request and went away before answering: the transport must not send
    // the same post again by itself.
    void postLeavesOncePerCall()
    {
        Fixture f;
        f.bo.setReply("take_away_order_add", Reply::closedUnanswered());
        f.bo.setReply("get_waiters", Reply::closedUnanswered());
        QCOMPARE(JsonText::dump(runTask(api_service::apiObjPostHeaderService(
                     QStringLiteral("take_away_order_add"), {{"order_no", "A1"}}))),
            QStringLiteral(R"({"success":102})"));
        QCOMPARE(f.bo.count("take_away_order_add"), 1);
        QCOMPARE((*f.bo.last("take_away_order_add")->json)["order_no"], "A1");
        // The form post goes through the same check as the JSON post above, since the two send
        // their bodies differently.
        QCOMPARE(
            JsonText::dump(runTask(api_service::apiPostHeaderService(QStringLiteral("get_waiters"), {{"a", "1"}}))),
            QStringLiteral(R"({"success":102})"));
        QCOMPARE(f.bo.count("get_waiters"), 1);

        // The next call is a post of its own, and its whole body goes out.
        f.bo.setReply("take_away_order_add", Reply::json({{"status", 200}}));
        runTask(api_service::apiObjPostHeaderService(QStringLiteral("take_away_order_add"), {{"order_no", "A1"}}));
        // The fake service counts across replies, so 2 means the unanswered post plus this one.
        QCOMPARE(f.bo.count("take_away_order_add"), 2);
        QCOMPARE((*f.bo.last("take_away_order_add")->json)["order_no"], "A1");
    }

    void refusedConnectionIsAFailure()
    {
        TestEnv env;
        int port = 0;
        {
            // Listening without a port number lets the system pick a free one. The server closes
            // at the end of this block, so the address written to the settings points at a port
            // where nothing listens any more.
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            port = gone.serverPort();
        }
        env.writeInstallation({QStringLiteral("backoffice/base_url=http://127.0.0.1:%1/").arg(port)});
        QCOMPARE(JsonText::dump(runTask(api_service::apiGetService())), QStringLiteral(R"({"success":102})"));
    }

    void noNetworkSendsNothing()
    {
        Fixture f;
        f.env.reachability->connected = false;
        KeyConst::saveString(QStringLiteral("brand_id"), QStringLiteral("5"));
        // One entry for each way of sending used in these tests. They are held as functions
        // because a QCoro task starts running as soon as it is called, and each call should be
        // made and finished in its turn.
        const std::vector<std::function<QCoro::Task<Json>()>> helpers {
            [] {
                return api_service::apiPostHeaderService(QStringLiteral("get_waiters"), {{"a", "1"}});
            },
            [] {
                return api_service::apiObjPostHeaderService(QStringLiteral("take_away_order_add"), {{"a", 1}});
            },
            [] { return api_service::apiPostService(QStringLiteral("get_country")); },
            [] { return api_service::apiGetService(); },
            [] { return api_service::apiGetHeaderService(); },
        };
        for (const auto &helper : helpers) {
            const Json got = runTask(helper());
            QCOMPARE(JsonText::dump(got), QStringLiteral(R"({"success":101})"));
            QVERIFY(got.begin().value().is_number_integer());
        }
        // Checked after the loop, this covers all five helpers at once: 101 has to mean that no
        // request left, not that one was sent and failed.
        QVERIFY(f.bo.requests().empty());
    }

    void brandHeader()
    {
        Fixture f;
        KeyConst::saveString(QStringLiteral("brand_id"), QStringLiteral("5"));

        // A brand given with the call wins over the saved one, so the first request carries 7. The
        // second gives none and falls back to the saved 5.
        runTask(api_service::apiObjPostHeaderService(
            QStringLiteral("take_away_order_add"), {{"order_no", "A1"}}, QStringLiteral("7")));
        runTask(api_service::apiObjPostHeaderService(QStringLiteral("take_away_order_add"), {{"order_no", "A2"}}));
        const auto obj = f.bo.requests("take_away_order_add");
        QCOMPARE(obj.size(), size_t(2));
        QCOMPARE(obj[0].header("brand-id"), std::string("7"));
        QCOMPARE(obj[1].header("brand-id"), std::string("5"));
        QCOMPARE(obj[0].header("content-type"), std::string("application/json"));
        // The parsed body is optional, so it is tested before it is read.
        QVERIFY(obj[0].json && (*obj[0].json)["order_no"] == "A1");

        runTask(api_service::apiPostHeaderService(QStringLiteral("get_waiters"), {}));
        QCOMPARE(f.bo.last("get_waiters")->header("brand-id"), std::string("5"));
        runTask(api_service::apiGetHeaderService());
        QCOMPARE(f.bo.last("rest_list")->method, std::string("GET"));
        QCOMPARE(f.bo.last("rest_list")->header("brand-id"), std::string("5"));

        // A new sign-in takes effect on the next request.
        KeyConst::saveString(QStringLiteral("brand_id"), QStringLiteral("9"));
        runTask(api_service::apiPostHeaderService(QStringLiteral("get_waiters"), {}));
        QCOMPARE(f.bo.last("get_waiters")->header("brand-id"), std::string("9"));

        // A brand is still saved at this point, so the missing header shows that these two calls
        // leave it out by themselves.
        runTask(api_service::apiPostService(QStringLiteral("admin_app_login"), {{"username", "u"}}));
        runTask(api_service::apiGetService());
        QVERIFY(!f.bo.last("admin_app_login")->hasHeader("brand-id"));
        QCOMPARE(f.bo.last("get_business_types")->method, std::string("GET"));
        QVERIFY(!f.bo.last("get_business_types")->hasHeader("brand-id"));
    }

    void formFieldsInOrder()
    {
        Fixture f;
        // The values are ones that a careless encoding would change: `a&b=c` would break into two
        // fields, and a bare plus sign reads as a space in a form. The names are not in
        // alphabetical order, so sorting them would show.
        runTask(api_service::apiPostService(QStringLiteral("register_brand"),
            {{"zeta", "1"}, {"alpha", "a&b=c"}, {"plus", "x+y z"}, {"name", "Caf\u00e9 \u0645"}, {"empty", ""}}));
        const auto sent = f.bo.last("register_brand");
        QVERIFY(sent);
        QCOMPARE(sent->method, std::string("POST"));
        QCOMPARE(sent->fieldNames(), (std::vector<std::string> {"zeta", "alpha", "plus", "name", "empty"}));
        QCOMPARE(sent->qfield("alpha"), QStringLiteral("a&b=c"));
        QCOMPARE(sent->qfield("plus"), QStringLiteral("x+y z"));
        QCOMPARE(sent->qfield("name"), QStringLiteral("Caf\u00e9 \u0645"));

        // Without fields the call is still a POST, with an empty body.
        runTask(api_service::apiPostService(QStringLiteral("get_country")));
        const auto country = f.bo.last("get_country");
        QCOMPARE(country->method, std::string("POST"));
        QVERIFY(country->body.empty());
    }

    void secretsMaskedInTheLogOnly()
    {
        Fixture f;
        f.bo.setReply("outlet_change_pwd", Reply::json({{"success", 1}, {"user_token", "tok-123"}}));
        LogCapture logged;
        runTask(api_service::apiPostHeaderService(QStringLiteral("outlet_change_pwd"),
            {{"username", "cafe"}, {"current_password", "old-secret"}, {"password", "s3cret"},
                {"outlet_pin", "4321"}}));
        // Here the pin sits in a map inside a list, so masking has to reach nested values as well
        // as the top-level fields of the call above.
        runTask(api_service::apiObjPostHeaderService(
            QStringLiteral("update_staff"), {{"staff", {{{"name", "Ann"}, {"pin", "9876"}}}}}));
        const QString log = logged.stop();
        // These checks come first because an empty log would pass the search for secrets. They
        // show that the calls were logged and that ordinary values such as the names stay
        // readable.
        QVERIFY(log.contains(u"===call api==="));
        QVERIFY(log.contains(u"cafe"));
        QVERIFY(log.contains(u"Ann"));
        for (const char *secret : {"old-secret", "s3cret", "4321", "9876", "tok-123"})
            QVERIFY2(!log.contains(QLatin1String(secret)), secret);

        // Masking must work on a copy for the log: the service still has to receive the real
        // values, in the form post as well as in the nested JSON.
        const auto sent = f.bo.last("outlet_change_pwd");
        QCOMPARE(sent->field("password"), std::string("s3cret"));
        QCOMPARE(sent->field("current_password"), std::string("old-secret"));
        QCOMPARE(sent->field("outlet_pin"), std::string("4321"));
        QCOMPARE((*f.bo.last("update_staff")->json)["staff"][0]["pin"], "9876");
    }

    void concurrentRequestsAreIndependent()
    {
        Fixture f(2000);
        f.bo.setReply("slow", Reply::json({{"which", "slow"}}).after(50));
        f.bo.setReply("fast", Reply::json({{"which", "fast"}}));
        // Both requests are under way before either is waited for. The fast one is awaited first
        // although it was started second, and each task must bring back its own reply.
        auto slow = api_service::apiPostService(QStringLiteral("slow"));
        auto fast = api_service::apiPostService(QStringLiteral("fast"));
        QCOMPARE(JsonText::dump(runTask(std::move(fast))), QStringLiteral(R"({"which":"fast"})"));
        QCOMPARE(JsonText::dump(runTask(std::move(slow))), QStringLiteral(R"({"which":"slow"})"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included below, after the class.
TAVIKORN_TEST_MAIN(TestApiService)
#include "tst_apiservice.moc"
