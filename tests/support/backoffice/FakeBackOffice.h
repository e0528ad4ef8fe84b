#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

// A stand-in for the back-office service: a real HTTP server on 127.0.0.1 with an ephemeral
// port, answering /tavikorn/public/<endpoint> from a script and recording every request with
// its fields in the order they were sent.
class FakeBackOffice
{
public:
    using Json = nlohmann::ordered_json;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Part {
        std::string name;
        std::string filename;
        std::string contentType;
        std::string content;
    };

    struct Request {
        std::string method;
        std::string endpoint;
        Fields headers;     // as sent, names lower-cased
        std::string query;  // raw query string
        std::string body;   // raw body
        Fields fields;      // URL-encoded form fields (or multipart text fields), in order
        std::vector<Part> parts;
        std::optional<Json> json; // a JSON body

        std::string header(const std::string &name) const;
        bool hasHeader(const std::string &name) const;
        std::string field(const std::string &name) const;
        bool hasField(const std::string &name) const;
        std::vector<std::string> fieldNames() const;
        QString qfield(const std::string &name) const { return QString::fromStdString(field(name)); }
    };

    struct Reply {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        int delayMs = 0;
        bool drop = false; // close the connection without an answer
        bool unanswered = false; // read the request, then close the connection before a byte of answer
        // Compressed as the client offers (brotli, gzip), as a real service answers; otherwise the
        // body goes as it stands, so a test or benchmark does not time the compression.
        bool compressed = false;
        // Sent in chunks without a length: the body's size shows only as it comes.
        bool chunked = false;
        // A length announced instead of the body's own (0: the body's): the body goes, then the
        // connection closes.
        size_t announced = 0;

        static Reply json(const Json &value, int status = 200);
        static Reply raw(std::string body, std::string contentType = "text/html", int status = 200);
        // The status line and headers go out, then the connection closes mid-body.
        static Reply dropped();
        // The request is read whole (and recorded), then the connection closes without a status
        // line: what a client sees when the service took a request and went away.
        static Reply closedUnanswered();
        // A JSON body of `depth` nested lists, written as text (the library's writer recurses).
        static Reply nested(int depth, int status = 200);
        // This reply's status line and headers go out, then the connection closes mid-body.
        Reply &cutShort()
        {
            drop = true;
            return *this;
        }
        Reply &after(int ms)
        {
            delayMs = ms;
            return *this;
        }
        Reply &compressedAsOffered()
        {
            compressed = true;
            return *this;
        }
        Reply &inChunks()
        {
            chunked = true;
            return *this;
        }
        Reply &announcing(size_t length)
        {
            announced = length;
            return *this;
        }
    };

    using Handler = std::function<Reply(const Request &)>;

    FakeBackOffice();
    ~FakeBackOffice();
    FakeBackOffice(const FakeBackOffice &) = delete;
    FakeBackOffice &operator=(const FakeBackOffice &) = delete;

    // Starts listening; port 0 picks a free one. Returns false when it cannot bind.
    bool start(int port = 0, const std::string &host = "127.0.0.1");
    void stop();
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/": the base address the terminal's installation setting takes.
    QString baseUrl() const;

    // Replies queued for an endpoint are used once each, in order; then the default for the
    // endpoint applies, then the handler, then the fallback (a 404 JSON map).
    void enqueue(const std::string &endpoint, Reply reply);
    void setReply(const std::string &endpoint, Reply reply);
    void setHandler(const std::string &endpoint, Handler handler);
    // The handler set for an endpoint (empty when none), so a test can wrap it.
    Handler handler(const std::string &endpoint) const;
    void setFallback(Handler handler);
    // Serves files of dir under /tavkuploads/uploads/.
    void setUploadsDir(const std::string &dir);
    // Answers the GET requests of /<folder>/... outside the API (a web site of the service) through
    // `handler`; the request's endpoint is its whole path. Other folders answer 404.
    void setPage(const std::string &folder, Handler handler);

    std::vector<Request> requests() const;
    std::vector<Request> requests(const std::string &endpoint) const;
    int count(const std::string &endpoint) const;
    std::optional<Request> last(const std::string &endpoint) const;
    void clearRequests();

    // Parses a raw URL-encoded body (or query) into fields in their order.
    static Fields parseForm(const std::string &body);
    static std::string urlDecode(const std::string &s);

private:
    Reply answer(const Request &req);
    void serveFile(const std::string &path, void *res);
    bool waitUnlessStopped(int ms);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_host;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopCv;
    bool m_stopping = false;
    std::vector<Request> m_requests;
    std::map<std::string, std::deque<Reply>> m_queued;
    std::map<std::string, Reply> m_defaults;
    std::map<std::string, Handler> m_handlers;
    Handler m_fallback;
    std::string m_uploadsDir;
    std::map<std::string, Handler> m_pages;
};
