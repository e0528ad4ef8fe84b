/*
 * Exercises FakeBackOffice, a local HTTP server with scripted replies, by sending it real
 * requests. A test starts its own server, scripts a reply for an endpoint, sends a request and
 * then checks both sides: the Result the client saw and the request the server recorded. Endpoints
 * are scripted and looked up by their bare name, without the path prefix that request() adds. The
 * compression test uses an httplib client, because it has to see the bytes as they were sent.
 */
#include "FakeBackOffice.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <httplib.h>

using Reply = FakeBackOffice::Reply;

namespace {

// A copy of what the tests need, so the reply object itself can be deleted. The status stays 0
// when no HTTP status arrived.
struct Result {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Runs a local event loop until the reply is finished, and sets no time limit of its own. The
// reply is scheduled for deletion, so callers must not use the pointer afterwards.
Result await(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    Result r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.error = reply->error();
    reply->deleteLater();
    return r;
}

} // namespace

class TestFakeBackOffice : public QObject
{
    Q_OBJECT
    QNetworkAccessManager nam;

    // Call it after start(), as every test here does, since the URL is taken from the server's
    // base URL.
    QNetworkRequest request(FakeBackOffice &bo, const QString &endpoint)
    {
        QNetworkRequest req(QUrl(bo.baseUrl() + QStringLiteral("tavikorn/public/") + endpoint));
        req.setRawHeader("brand-id", "7");
        return req;
    }

private slots:
    void formFieldsKeepTheOrderSent()
    {
        FakeBackOffice bo;
        QVERIFY(bo.start());
        bo.setReply("restaurant_login", Reply::json({{"success", 1}}));
        QNetworkRequest req = request(bo, QStringLiteral("restaurant_login"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // The names are deliberately out of alphabetical order, so a sorted container would fail
        // the check. The values test decoding: %26 must become & only after the body is split at
        // &, + becomes a space, and %3D becomes = without cutting the value.
        const QByteArray body = "zeta=1&alpha=a%26b&mid=x+y&password=p%3D1";
        Result r = await(nam.post(req, body));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray(R"({"success":1})"));

        auto sent = bo.last("restaurant_login");
        QVERIFY(sent);
        QCOMPARE(sent->method, std::string("POST"));
        QCOMPARE(sent->fieldNames(), (std::vector<std::string>{"zeta", "alpha", "mid", "password"}));
        QCOMPARE(sent->field("alpha"), std::string("a&b"));
        QCOMPARE(sent->field("mid"), std::string("x y"));
        QCOMPARE(sent->field("password"), std::string("p=1"));
        // Sent as brand-id and read as Brand-Id: the lookup ignores case.
        QCOMPARE(sent->header("Brand-Id"), std::string("7"));
    }

    void jsonAndMultipartBodies()
    {
        FakeBackOffice bo;
        QVERIFY(bo.start());
        QNetworkRequest req = request(bo, QStringLiteral("take_away_order_add"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // Here too b stands before a, so the parsed JSON has to keep the order sent.
        await(nam.post(req, R"({"b":1,"a":[1,2]})"));
        auto sent = bo.last("take_away_order_add");
        QVERIFY(sent && sent->json);
        QCOMPARE(sent->json->begin().key(), std::string("b"));
        QCOMPARE(sent->json->dump(), std::string(R"({"b":1,"a":[1,2]})"));

        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (auto [name, value] : {std::pair{"key", "k1"}, std::pair{"acl", "public"}}) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(QString::fromLatin1(name)));
            part.setBody(value);
            multi->append(part);
        }
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"file\"; filename=\"a.png\"");
        file.setBody("PNGDATA");
        multi->append(file);
        QNetworkRequest up = request(bo, QStringLiteral("upload_image"));
        QNetworkReply *reply = nam.post(up, multi);
        // The multipart body must outlive the sending. As a child of the reply it is freed
        // together with it.
        multi->setParent(reply);
        await(reply);
        auto upload = bo.last("upload_image");
        QVERIFY(upload);
        // The file part carries a filename, so it is missing from the field names but counts as
        // the third of the parts.
        QCOMPARE(upload->fieldNames(), (std::vector<std::string>{"key", "acl"}));
        QCOMPARE(upload->parts.size(), size_t(3));
        QCOMPARE(upload->parts[2].filename, std::string("a.png"));
        QCOMPARE(upload->parts[2].content, std::string("PNGDATA"));
    }

    void scriptedReplies()
    {
        FakeBackOffice bo;
        QVERIFY(bo.start());
        // Queued replies are used up first, in order; the one from setReply() answers after that.
        // So the three posts get the 500, the HTML and then the empty array.
        bo.enqueue("x", Reply::json({{"success", 0}, {"message", "no"}}, 500));
        bo.enqueue("x", Reply::raw("<html>oops</html>"));
        bo.setReply("x", Reply::json(FakeBackOffice::Json::array()));
        QNetworkRequest req = request(bo, QStringLiteral("x"));

        Result first = await(nam.post(req, QByteArray()));
        QCOMPARE(first.status, 500);
        QCOMPARE(first.body, QByteArray(R"({"success":0,"message":"no"})"));
        Result second = await(nam.post(req, QByteArray()));
        QCOMPARE(second.body, QByteArray("<html>oops</html>"));
        Result third = await(nam.post(req, QByteArray()));
        QCOMPARE(third.body, QByteArray("[]"));
        QCOMPARE(bo.count("x"), 3);

        // An endpoint with no reply scripted answers 404.
        Result unknown = await(nam.post(request(bo, QStringLiteral("nothing_here")), QByteArray()));
        QCOMPARE(unknown.status, 404);
    }

    // Replies go as they stand even to a client that offers to decode compressed ones, unless
    // the reply asks to be compressed as a real service would.
    void compressedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("plain") << false;
        QTest::newRow("compressed") << true;
    }
    void compressedOnlyWhenAsked()
    {
        QFETCH(bool, asked);
        FakeBackOffice bo;
        QVERIFY(bo.start());
        // The JSON around the 4000 letters takes 11 characters, {"list":" and "}, which gives the
        // Content-Length of 4011 expected below.
        const std::string body = FakeBackOffice::Json {{"list", std::string(4000, 'a')}}.dump();
        Reply reply = Reply::raw(body, "application/json");
        if (asked)
            reply.compressedAsOffered();
        bo.setReply("get_all_dish_modifier_new", reply);
        httplib::Client client("127.0.0.1", bo.port());
        // The client would otherwise unpack the body itself, and the size check would not see what
        // was sent.
        client.set_decompress(false);
        const auto res = client.Post("/tavikorn/public/get_all_dish_modifier_new",
            httplib::Headers {{"Accept-Encoding", "br, gzip, deflate"}}, "a=1", "application/x-www-form-urlencoded");
        QVERIFY(res);
        QCOMPARE(res->status, 200);
        QCOMPARE(res->has_header("Content-Encoding"), asked);
        QCOMPARE(res->body == body, !asked);
        // Compressed, the repeated letter must shrink to under 401 bytes; plain, the length must
        // be exact.
        QVERIFY(asked ? res->body.size() < body.size() / 10 : res->get_header_value("Content-Length") == "4011");
    }

    void droppedConnectionIsAnErrorButIsRecorded()
    {
        FakeBackOffice bo;
        QVERIFY(bo.start());
        bo.enqueue("take_away_order_add", Reply::dropped());
        Result r = await(nam.post(request(bo, QStringLiteral("take_away_order_add")), "a=1"));
        QVERIFY(r.error != QNetworkReply::NoError);
        // The client sees only an error, yet the server has noted the request.
        QCOMPARE(bo.count("take_away_order_add"), 1);
    }

    void unansweredRequestIsReadThenClosed()
    {
        FakeBackOffice bo;
        QVERIFY(bo.start());
        // A standing reply instead of a queued one, so a client that sends the request again meets
        // the same treatment. The count is checked as at least 1 for the same reason.
        bo.setReply("take_away_order_add", Reply::closedUnanswered());
        Result r = await(nam.post(request(bo, QStringLiteral("take_away_order_add")), "a=1"));
        QVERIFY(r.error != QNetworkReply::NoError);
        QCOMPARE(r.status, 0);
        QVERIFY(bo.count("take_away_order_add") >= 1);
        QCOMPARE(bo.last("take_away_order_add")->body, std::string("a=1"));
    }

    void nestedBodyIsThatDeep()
    {
        FakeBackOffice bo;
        QVERIFY(bo.start());
        bo.setReply("sync_data", Reply::nested(3));
        // The argument is the number of arrays inside one another: 3 gives [[[]]].
        QCOMPARE(await(nam.post(request(bo, QStringLiteral("sync_data")), "a=1")).body, QByteArray("[[[]]]"));
    }

    void slowReplyAndFastStop()
    {
        auto bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        // The delay is 30 seconds, while stop() must return within one, so it cannot sit the delay
        // out.
        bo->setReply("slow", Reply::json({{"success", 1}}).after(30000));
        QNetworkReply *reply = nam.post(request(*bo, QStringLiteral("slow")), QByteArray());
        // Waits until the server has the request; otherwise stop() might meet an idle server and
        // prove nothing.
        QTRY_COMPARE(bo->count("slow"), 1);
        QElapsedTimer t;
        t.start();
        bo->stop();
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        Result r = await(reply);
        QVERIFY(r.error != QNetworkReply::NoError);
    }

    void getAndUploadsFolder()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("logo.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("LOGO");
        // Closing flushes the text to disk before the server is asked for the file.
        f.close();
        FakeBackOffice bo;
        QVERIFY(bo.start());
        bo.setUploadsDir(dir.path().toStdString());
        // The outermost braces are the list of elements, the next pair the one object in it, and
        // the innermost its key and value.
        bo.setReply("rest_list", Reply::json(FakeBackOffice::Json::array({{{"id", "1"}}})));

        Result list = await(nam.get(request(bo, QStringLiteral("rest_list"))));
        QCOMPARE(list.body, QByteArray(R"([{"id":"1"}])"));
        QCOMPARE(bo.last("rest_list")->method, std::string("GET"));

        Result file = await(nam.get(QNetworkRequest(QUrl(bo.baseUrl() + "tavkuploads/uploads/logo.png"))));
        QCOMPARE(file.body, QByteArray("LOGO"));
        // A name that is not in the folder gives 404, as an unknown endpoint does.
        Result missing = await(nam.get(QNetworkRequest(QUrl(bo.baseUrl() + "tavkuploads/uploads/none.png"))));
        QCOMPARE(missing.status, 404);
    }
};

TAVIKORN_TEST_MAIN(TestFakeBackOffice)
#include "tst_fakebackoffice.moc"
