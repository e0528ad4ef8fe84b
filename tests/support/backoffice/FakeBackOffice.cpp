/*
 * Runs a small HTTP server inside the test program that plays the back office and records what the
 * client sends. start() binds an address, registers the routes and listens on a thread of its own.
 * An API request is turned into a Request, recorded, and given to answer(), whose Reply says what
 * goes out and whether it is delayed, cut short or never sent. Tests set replies and read the
 * record while server threads use them, so both are touched under m_mutex. Neither is cleared by
 * stop(), so a restarted server goes on with them.
 */
#include "FakeBackOffice.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <string_view>
#include <sys/socket.h>

namespace {

// Goes byte by byte as unsigned char, since std::tolower is undefined for the negative values a
// plain char can hold.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Ports are stored in network byte order, hence ntohs. Any other address family gives -1, which
// matches no real port.
int portOf(const sockaddr_storage &a)
{
    if (a.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(a).sin_port);
    if (a.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(a).sin6_port);
    return -1;
}

// The server's end of a connection, found by its two ports: the library hands a handler no
// socket. Linux lists a process's descriptors under /proc/self/fd.
int serverSocketOf(int localPort, int remotePort)
{
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int found = -1;
    while (dirent *e = readdir(dir)) {
        // Skips "." and "..", which are no descriptors.
        if (!std::isdigit(uchar(e->d_name[0])))
            continue;
        const int fd = std::atoi(e->d_name);
        sockaddr_storage local {}, peer {};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        // Plain files and the directory being read fail the first call, a listening socket the
        // second as it has no peer; only connected sockets get past.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLen) != 0
            || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLen) != 0)
            continue;
        // The order of the two ports matters when the client lives in the same process. With the
        // server on 8080 and the client on 50000, the server's end is local 8080, peer 50000, and
        // the client's end is the reverse.
        if (portOf(local) == localPort && portOf(peer) == remotePort) {
            found = fd;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

// ---- Request ---------------------------------------------------------------------------

std::string FakeBackOffice::Request::header(const std::string &name) const
{
    // Names were lowered when the request was recorded, so lowering the wanted one makes the
    // search ignore case. The first match wins. A missing header and an empty one both give an
    // empty string; hasHeader() tells them apart.
    const std::string key = lower(name);
    for (const auto &h : headers)
        if (h.first == key)
            return h.second;
    return {};
}

bool FakeBackOffice::Request::hasHeader(const std::string &name) const
{
    const std::string key = lower(name);
    return std::any_of(headers.begin(), headers.end(), [&](const auto &h) { return h.first == key; });
}

// Unlike header(), compares the name exactly. Of a repeated field it gives the first value, and an
// empty string for a missing one.
std::string FakeBackOffice::Request::field(const std::string &name) const
{
    for (const auto &f : fields)
        if (f.first == name)
            return f.second;
    return {};
}

bool FakeBackOffice::Request::hasField(const std::string &name) const
{
    return std::any_of(fields.begin(), fields.end(), [&](const auto &f) { return f.first == name; });
}

// Keeps order and repeats: "a[]=1&b=2&a[]=3" gives a[], b, a[].
std::vector<std::string> FakeBackOffice::Request::fieldNames() const
{
    std::vector<std::string> names;
    for (const auto &f : fields)
        names.push_back(f.first);
    return names;
}

// ---- Reply -----------------------------------------------------------------------------

FakeBackOffice::Reply FakeBackOffice::Reply::json(const Json &value, int status)
{
    Reply r;
    r.status = status;
    r.body = value.dump();
    return r;
}

FakeBackOffice::Reply FakeBackOffice::Reply::raw(std::string body, std::string contentType, int status)
{
    Reply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

FakeBackOffice::Reply FakeBackOffice::Reply::dropped()
{
    Reply r;
    r.drop = true;
    return r;
}

// Differs from dropped(): there the client still gets a status and headers before the connection
// breaks, here it gets no answer at all.
FakeBackOffice::Reply FakeBackOffice::Reply::closedUnanswered()
{
    Reply r;
    r.unanswered = true;
    return r;
}

// Depth 3 gives "[[[]]]". Built as text, so no Json value of that depth has to exist here. The
// depth must not be negative, as it becomes an unsigned length.
FakeBackOffice::Reply FakeBackOffice::Reply::nested(int depth, int status)
{
    return raw(std::string(size_t(depth), '[') + std::string(size_t(depth), ']'), "application/json", status);
}

// ---- Server ----------------------------------------------------------------------------

FakeBackOffice::FakeBackOffice() = default;

FakeBackOffice::~FakeBackOffice() { stop(); }

// Decodes form encoding: "a%20b+c%2" becomes "a b c%2". A percent sign without two hex digits
// after it is kept as typed rather than refused.
std::string FakeBackOffice::urlDecode(const std::string &s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && std::isxdigit(uchar(s[i + 1]))
                   && std::isxdigit(uchar(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value. "a=1&&b&c=x=y" gives a
// with "1", b with an empty value and c with "x=y"; the empty pair is skipped and only the first
// "=" divides.
FakeBackOffice::Fields FakeBackOffice::parseForm(const std::string &body)
{
    Fields fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            if (eq == std::string::npos)
                fields.emplace_back(urlDecode(pair), std::string());
            else
                fields.emplace_back(urlDecode(pair.substr(0, eq)), urlDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

bool FakeBackOffice::start(int port, const std::string &host)
{
    // A second start() replaces the running server, whose thread must have ended before its object
    // is.
    stop();
    {
        std::lock_guard lock(m_mutex);
        // An earlier stop() left this set; still true, it would turn each delayed reply into a
        // dropped one.
        m_stopping = false;
    }
    m_host = host;
    m_server = std::make_unique<httplib::Server>();
    m_server->set_keep_alive_max_count(100);
    m_server->set_keep_alive_timeout(1);
    m_server->set_read_timeout(2, 0);
    m_server->set_payload_max_length(256u * 1024u * 1024u);

    auto handle = [this](const httplib::Request &hreq, httplib::Response &res, const httplib::ContentReader *reader) {
        Request req;
        req.method = hreq.method;
        const std::string prefix = "/tavikorn/public/";
        // "/tavikorn/public/login" is recorded as "login", the key that replies are set under.
        req.endpoint = hreq.path.rfind(prefix, 0) == 0 ? hreq.path.substr(prefix.size()) : hreq.path;
        for (const auto &h : hreq.headers)
            req.headers.emplace_back(lower(h.first), h.second);
        const size_t q = hreq.target.find('?');
        if (q != std::string::npos)
            req.query = hreq.target.substr(q + 1);
        const std::string type = lower(hreq.get_header_value("Content-Type"));
        const bool multipart = type.find("multipart/form-data") != std::string::npos;
        if (reader && multipart) {
            // The library parses multipart bodies itself; its callbacks come in the order sent.
            (*reader)(
                [&](const httplib::MultipartFormData &file) {
                    req.parts.push_back(Part{file.name, file.filename, file.content_type, {}});
                    return true;
                },
                [&](const char *data, size_t len) {
                    if (!req.parts.empty())
                        req.parts.back().content.append(data, len);
                    return true;
                });
        } else if (reader) {
            (*reader)([&](const char *data, size_t len) {
                req.body.append(data, len);
                return true;
            });
        } else {
            req.body = hreq.body;
        }
        if (type.find("application/x-www-form-urlencoded") != std::string::npos) {
            req.fields = parseForm(req.body);
        } else if (multipart) {
            // Only parts without a file name count as fields; uploaded files are found in parts
            // alone.
            for (const auto &p : req.parts)
                if (p.filename.empty())
                    req.fields.emplace_back(p.name, p.content);
        } else if (type.find("json") != std::string::npos) {
            // A body that does not parse is no error here: the request is still recorded and
            // answered, with the raw text in body.
            try {
                req.json = Json::parse(req.body);
            } catch (...) {
            }
        }
        if (req.method == "GET" && !req.query.empty())
            req.fields = parseForm(req.query);

        {
            std::lock_guard lock(m_mutex);
            // Recorded before the answer is made, so a test finds the request as soon as its
            // client has a reply, and finds dropped or delayed ones too.
            m_requests.push_back(req);
        }
        Reply reply = answer(req);
        // A stop() during the delay cuts it short, and the reply is then dropped instead of sent.
        if (reply.delayMs > 0 && !waitUnlessStopped(reply.delayMs))
            reply.drop = true;
        if (reply.unanswered) {
            // The library then writes its answer into a closed socket, which goes nowhere.
            const int fd = serverSocketOf(hreq.local_port, hreq.remote_port);
            // Shuts the connection down but does not close the descriptor, which the library still
            // owns and closes itself. Where no socket is found, as on a system without
            // /proc/self/fd, the reply falls back to a drop.
            if (fd >= 0) {
                ::shutdown(fd, SHUT_RDWR);
                return;
            }
            reply.drop = true;
        }
        if (reply.drop) {
            // Announce a body and send none: the client sees the connection close mid-reply.
            res.status = reply.status;
            res.set_content_provider(
                1024, "application/json", [](size_t, size_t, httplib::DataSink &) { return false; });
            return;
        }
        res.status = reply.status;
        // One request per connection, so stopping never waits on an idle keep-alive client.
        res.set_header("Connection", "close");
        // Comes before the announced and chunked cases, so neither setting has an effect on an
        // empty body.
        if (reply.compressed || reply.body.empty()) {
            res.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        if (reply.announced > 0) {
            // The library calls the provider after this handler has returned, so the provider must
            // share ownership of the body.
            auto body = std::make_shared<const std::string>(std::move(reply.body));
            res.set_content_provider(
                reply.announced, reply.contentType, [body](size_t offset, size_t, httplib::DataSink &sink) {
                    // Once the body is out the connection closes, the rest of the length unsent.
                    return offset < body->size() && sink.write(body->data() + offset, body->size() - offset);
                });
            return;
        }
        if (reply.chunked) {
            auto body = std::make_shared<const std::string>(std::move(reply.body));
            // Called again with a growing offset until done() sends the end mark. A body of 40000
            // bytes goes out as 16384, 16384 and 7232.
            res.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink &sink) {
                constexpr size_t piece = 16 * 1024;
                if (offset < body->size())
                    return sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                sink.done();
                return true;
            });
            return;
        }
        // The library compresses a whole body the client offers to decode, never one it streams
        // at a known length.
        auto body = std::make_shared<const std::string>(std::move(reply.body));
        res.set_content_provider(
            body->size(), reply.contentType, [body](size_t offset, size_t length, httplib::DataSink &sink) {
                return sink.write(body->data() + offset, std::min(length, body->size() - offset));
            });
    };

    const std::string pattern = R"(/tavikorn/public/([A-Za-z0-9_\-]+))";
    // The lambdas hold copies of handle, which is local to start() and gone when requests arrive.
    m_server->Post(pattern, [handle](const httplib::Request &req, httplib::Response &res,
                                     const httplib::ContentReader &reader) { handle(req, res, &reader); });
    m_server->Get(pattern, [handle](const httplib::Request &req, httplib::Response &res) { handle(req, res, nullptr); });
    m_server->Get(R"(/tavkuploads/uploads/(.+))", [this](const httplib::Request &req, httplib::Response &res) {
        Request r;
        r.method = "GET";
        r.endpoint = req.path;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(r);
        }
        res.set_header("Connection", "close");
        serveFile(req.matches[1], &res);
    });

    // Routes are tried in the order registered, so this wide pattern has to come last or it would
    // take the API and upload paths. Of the handler's reply only status, body and content type are
    // used; delays and drops do not apply to pages.
    m_server->Get(R"(/([A-Za-z0-9_\-]+)/(.*))", [this](const httplib::Request &hreq, httplib::Response &res) {
        Request r;
        r.method = "GET";
        r.endpoint = hreq.path;
        for (const auto &h : hreq.headers)
            r.headers.emplace_back(lower(h.first), h.second);
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(r);
            const auto page = m_pages.find(hreq.matches[1].str());
            if (page != m_pages.end())
                handler = page->second;
        }
        const Reply reply = handler ? handler(r) : Reply::raw("not found", "text/plain", 404);
        res.status = reply.status;
        res.set_header("Connection", "close");
        res.set_content(reply.body, reply.contentType.c_str());
    });

    // Port 0 lets the system choose a free port, which baseUrl() then reports. A given port that
    // cannot be bound makes start() fail.
    if (port == 0)
        m_port = m_server->bind_to_any_port(host.c_str());
    else
        m_port = m_server->bind_to_port(host.c_str(), port) ? port : -1;
    if (m_port <= 0) {
        m_server.reset();
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() that comes before the server runs would be lost and leave the thread listening.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Does nothing when no server runs, so it may be called twice. m_port keeps its value, so
// baseUrl() still names the last address.
void FakeBackOffice::stop()
{
    if (!m_server)
        return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock and before the wake-up, so a handler about to wait cannot miss it.
        // Without it the join below would sit out each pending delay.
        m_stopping = true;
    }
    m_stopCv.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

// True when the whole time has passed, false as soon as the server is stopping. The lock is
// released while waiting, so other requests go on.
bool FakeBackOffice::waitUnlessStopped(int ms)
{
    std::unique_lock lock(m_mutex);
    return !m_stopCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

QString FakeBackOffice::baseUrl() const
{
    return QStringLiteral("http://%1:%2/").arg(QString::fromStdString(m_host)).arg(m_port);
}

// The first source that has something wins: a queued reply, used up by this request, then the
// fixed reply, then the endpoint's handler, then the fallback, and last a 404 naming the endpoint.
// With one reply queued and a fixed one set, the first request gets the queued one and later ones
// the fixed one.
FakeBackOffice::Reply FakeBackOffice::answer(const Request &req)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        auto q = m_queued.find(req.endpoint);
        if (q != m_queued.end() && !q->second.empty()) {
            Reply r = q->second.front();
            q->second.pop_front();
            return r;
        }
        auto d = m_defaults.find(req.endpoint);
        if (d != m_defaults.end())
            return d->second;
        auto h = m_handlers.find(req.endpoint);
        if (h != m_handlers.end())
            handler = h->second;
        else
            handler = m_fallback;
    }
    // Called with the lock released, so a handler may itself call enqueue() or requests(), which
    // take it.
    if (handler)
        return handler(req);
    return Reply::json(Json{{"success", 0}, {"message", "unknown endpoint " + req.endpoint}}, 404);
}

void FakeBackOffice::serveFile(const std::string &path, void *resPtr)
{
    // The caller must pass an httplib::Response; nothing checks the cast.
    auto &res = *static_cast<httplib::Response *>(resPtr);
    std::string dir;
    {
        std::lock_guard lock(m_mutex);
        dir = m_uploadsDir;
    }
    if (dir.empty() || path.find("..") != std::string::npos) {
        res.status = 404;
        return;
    }
    std::ifstream in(dir + "/" + urlDecode(path), std::ios::binary);
    if (!in) {
        res.status = 404;
        return;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // By the name's ending, so a browser shows a document or picture instead of saving it.
    static const std::pair<const char *, const char *> types[]
        = {{".pdf", "application/pdf"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}};
    const char *type = "application/octet-stream";
    // Compares case exactly: "menu.pdf" is sent as a PDF, "menu.PDF" as plain bytes.
    for (const auto &[ending, name] : types)
        if (std::string_view(path).ends_with(ending))
            type = name;
    res.set_content(ss.str(), type);
}

// Queued replies are used once each, in the order added, and go before whatever else is set for
// the endpoint.
void FakeBackOffice::enqueue(const std::string &endpoint, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_queued[endpoint].push_back(std::move(reply));
}

// Stays until replaced, and hides a handler set for the same endpoint.
void FakeBackOffice::setReply(const std::string &endpoint, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_defaults[endpoint] = std::move(reply);
}

void FakeBackOffice::setHandler(const std::string &endpoint, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[endpoint] = std::move(handler);
}

// Gives an empty Handler when none is set for the endpoint, and does not look at the fallback. The
// copy lets a test wrap the current handler in a new one.
FakeBackOffice::Handler FakeBackOffice::handler(const std::string &endpoint) const
{
    std::lock_guard lock(m_mutex);
    auto h = m_handlers.find(endpoint);
    return h != m_handlers.end() ? h->second : Handler();
}

void FakeBackOffice::setFallback(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

void FakeBackOffice::setUploadsDir(const std::string &dir)
{
    std::lock_guard lock(m_mutex);
    m_uploadsDir = dir;
}

// The folder is the first part of the path, without slashes: "shop" answers "/shop/" and
// "/shop/a/b", but not "/shop".
void FakeBackOffice::setPage(const std::string &folder, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_pages[folder] = std::move(handler);
}

// Returns a copy, so a test can walk through it while server threads add more.
std::vector<FakeBackOffice::Request> FakeBackOffice::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Uploads and pages are recorded under their full path, leading slash included, so they must be
// asked for that way.
std::vector<FakeBackOffice::Request> FakeBackOffice::requests(const std::string &endpoint) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Request> out;
    for (const auto &r : m_requests)
        if (r.endpoint == endpoint)
            out.push_back(r);
    return out;
}

int FakeBackOffice::count(const std::string &endpoint) const { return int(requests(endpoint).size()); }

// The latest recorded request for the endpoint, which need not have been answered yet.
std::optional<FakeBackOffice::Request> FakeBackOffice::last(const std::string &endpoint) const
{
    auto all = requests(endpoint);
    if (all.empty())
        return std::nullopt;
    return all.back();
}

void FakeBackOffice::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}
