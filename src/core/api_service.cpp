#include "core/api_service.h"

#include "core/AppConst.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/LogMask.h"
#include "core/SettingKeys.h"
#include "core/checkconnection.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>

namespace {

enum class Method { Get, PostForm, PostJson };

struct Call {
    QString endpoint;
    Method method = Method::PostForm;
    bool withBrandHeader = false;
    QString brandIdOverride;
    api_service::Form form;
    Json body;
    bool logAddressAgain = false;
    // Error statuses whose body the caller reads itself.
    QList<int> statusesRead;
    // Takes the elements of a list reply as they arrive; unset, the body is read whole.
    api_service::ListElements elements;
};

qint64 replyCeiling = api_service::MAX_REPLY_BYTES;

QNetworkAccessManager &manager()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

// The form as a map for the log (fields in order; LogMask masks the secrets).
Json formForLog(const api_service::Form &form)
{
    Json out = Json::object();
    for (const auto &[key, value] : form)
        out[JsonText::toStd(key)] = JsonText::toStd(value);
    return out;
}

QByteArray encodeForm(const api_service::Form &form)
{
    QByteArray out;
    for (const auto &[key, value] : form) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

// The character set a Content-Type names; empty when it names none.
QByteArray charsetOf(const QByteArray &contentType)
{
    QByteArray charset;
    for (const QByteArray &param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', "");
    }
    return charset;
}

// The body text in the given character set; UTF-8 when it names none or one we lack. None when
// the bytes are not text in that character set.
std::optional<QString> decodeBody(const QByteArray &bytes, const QByteArray &charset)
{
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// UTF-8 bodies (nearly all) are parsed from their bytes: decoding them first would give the
// same text, at the price of two copies of a reply that may be many megabytes.
bool readAsUtf8(const QByteArray &charset)
{
    if (charset.isEmpty())
        return true;
    const QByteArray c = charset.toLower();
    return c == "utf-8" || c == "utf8" || !QStringDecoder(charset.constData()).isValid();
}

// The JSON text of a request body; none when a text in it is not UTF-8 (the library refuses to
// write it).
std::optional<QByteArray> encodeJson(const Json &body)
{
    try {
        return JsonText::dumpUtf8(body);
    } catch (const Json::exception &e) {
        AppConst::printLog(QVariant(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

// Logs why a request failed and gives the layer's failure map.
Json requestFailed(const QString &why)
{
    AppConst::printLog(QVariant(u"error"_qs));
    AppConst::printLog(QVariant(why));
    return Json {{"success", api_service::FAILURE}};
}

// True when the connection failed after a status line had come, so the body is not whole. A
// whole reply with an error status Qt reports as a content, protocol or server error instead.
bool replyCutOff(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        return false;
    }
}

// A request body the transport can read only once. Qt sends a request again by itself when the
// connection closes before an answer, even when the service has already taken it; with a body
// it cannot rewind that second send fails instead, so a post leaves the terminal once per call.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray data)
        : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Refused quietly (the default would warn that a sequential device cannot seek).
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        if (m_read >= m_data.size())
            return -1;
        const qint64 n = qMin(max, m_data.size() - m_read);
        std::memcpy(out, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

struct LaterDelete {
    void operator()(QObject *o) const { o->deleteLater(); }
};

QNetworkReply *postBody(QNetworkRequest request, const QByteArray &payload, const char *contentType)
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    // Buffering would give the transport a copy it can rewind and send again.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OneShotBody(payload);
    QNetworkReply *reply = manager().post(request, body);
    body->setParent(reply);
    return reply;
}

// Takes a reply's bytes as they arrive, so the transport never buffers a body whole: into one
// block sized by the length the reply announces, or, for a list a caller takes element by
// element, through a ListStream that keeps only the element being read. A body past the ceiling
// (announced or counted) is refused and the transfer stopped.
class BodyReader
{
public:
    static constexpr qint64 READ_AHEAD = 1 << 20;

    BodyReader(QNetworkReply &reply, api_service::ListElements elements)
        : m_reply(reply)
        , m_elements(std::move(elements))
    {
        m_headers = QObject::connect(&reply, &QNetworkReply::metaDataChanged, [this] { checkAnnounced(); });
        m_data = QObject::connect(&reply, &QNetworkReply::readyRead, [this] { take(); });
    }
    ~BodyReader()
    {
        QObject::disconnect(m_headers);
        QObject::disconnect(m_data);
    }
    BodyReader(const BodyReader &) = delete;
    BodyReader &operator=(const BodyReader &) = delete;

    // Reads what has arrived.
    void take()
    {
        if (m_refused)
            return;
        if (!m_started)
            start();
        const QByteArray chunk = m_reply.readAll();
        m_size += chunk.size();
        if (m_size > replyCeiling) {
            refuse();
            return;
        }
        if (m_stream)
            m_stream->feed(chunk.constData(), chunk.size());
        else
            m_body.append(chunk);
    }

    bool refused() const { return m_refused; }
    qint64 size() const { return m_size; }
    // Set when the body was a list handed on element by element (or was to be).
    JsonText::ListStream *stream() { return m_stream ? &*m_stream : nullptr; }
    const Json &firstElement() const { return m_first; }
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }

private:
    qint64 announced() const
    {
        bool known = false;
        const qint64 length = m_reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        return known ? length : -1;
    }

    void checkAnnounced()
    {
        if (!m_refused && announced() > replyCeiling)
            refuse();
        // The transport reads no further ahead than this, so the bytes waiting while a long body
        // is taken in stay few. Set once the transfer runs: the transport takes no size set before.
        m_reply.setReadBufferSize(READ_AHEAD);
    }

    // Once the status and headers are in: a list is streamed only from a whole 2xx reply in UTF-8.
    void start()
    {
        m_started = true;
        const int status = m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_elements && status >= 200 && status < 300 && readAsUtf8(charsetOf(m_reply.rawHeader("Content-Type")))) {
            m_stream.emplace([this](QByteArray &&text) {
                // The first element stands for the list in the log.
                if (m_stream->elements() == 1)
                    m_first = JsonText::ListStream::parseElement(text).value_or(Json());
                m_elements(std::move(text));
            });
            return;
        }
        if (const qint64 length = announced(); length > 0)
            m_body.reserve(length);
    }

    // Stopped from the event loop, not from within the reply's own signal.
    void refuse()
    {
        m_refused = true;
        m_body = QByteArray();
        m_stream.reset();
        QTimer::singleShot(0, &m_reply, &QNetworkReply::abort);
    }

    QNetworkReply &m_reply;
    api_service::ListElements m_elements;
    QMetaObject::Connection m_headers;
    QMetaObject::Connection m_data;
    bool m_started = false;
    bool m_refused = false;
    qint64 m_size = 0;
    QByteArray m_body;
    std::optional<JsonText::ListStream> m_stream;
    Json m_first;
};

// The reply as the caller gets it: the decoded body of a whole 2xx reply (or of a status the
// caller reads itself), otherwise the failure map.
Json readReply(QNetworkReply &reply, BodyReader &body, const Call &call, const QString &address)
{
    if (body.refused())
        return requestFailed(QStringLiteral("reply refused: its body passes %1 bytes").arg(replyCeiling));
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Refused, dropped before an answer, timed out: there is no answer at all.
    if (!status.isValid())
        return requestFailed(reply.error() == QNetworkReply::ContentReSendError
                ? QStringLiteral("connection closed before an answer; the request is not sent again")
                : reply.errorString());
    const int code = status.toInt();
    const bool accepted = code >= 200 && code < 300;
    const bool readByCaller = call.statusesRead.contains(code);
    if (accepted ? reply.error() != QNetworkReply::NoError : replyCutOff(reply.error()))
        return requestFailed(reply.errorString());

    if (call.logAddressAgain)
        AppConst::printLog(QVariant(address));
    AppConst::printLog(QVariant(u"Api Result"_qs));
    QString why;
    std::optional<Json> parsed;
    if (JsonText::ListStream *stream = body.stream()) {
        if (!stream->finish())
            return requestFailed(u"reply is not JSON: "_qs + stream->error());
        if (stream->kind() == JsonText::ListStream::Kind::List) {
            AppConst::printLogList(body.firstElement(), stream->elements(), body.size());
            return Json::array();
        }
        parsed = api_service::readBody(stream->takeText(), reply.rawHeader("Content-Type"), &why);
    } else {
        parsed = api_service::readBody(body.takeBody(), reply.rawHeader("Content-Type"), &why);
    }
    // An error page, even one in JSON, is not the service's answer to the request.
    if (!accepted && !readByCaller)
        return requestFailed(QStringLiteral("HTTP status %1").arg(code));
    if (!parsed)
        return requestFailed(why);
    // A list read whole (in a charset other than UTF-8) still goes element by element.
    if (call.elements && accepted && parsed->is_array()) {
        for (const Json &element : *parsed)
            call.elements(JsonText::dumpUtf8(element));
        return Json::array();
    }
    return std::move(*parsed);
}

std::atomic_int s_inFlight {0};

QCoro::Task<Json> send(Call call)
{
    // Counted until the caller has its reply.
    struct Counted {
        Counted() { ++s_inFlight; }
        ~Counted() { --s_inFlight; }
        Counted(const Counted &) = delete;
        Counted &operator=(const Counted &) = delete;
    } counted;
    const QString address = api_service::url(call.endpoint);
    QString brandId;
    if (call.withBrandHeader)
        brandId = call.brandIdOverride.isEmpty() ? KeyConst::retriveString(SettingKey::BrandId) : call.brandIdOverride;
    QByteArray payload;
    AppConst::printLog(QVariant(u"===call api==="_qs + brandId));
    AppConst::printLog(QVariant(address));
    if (call.method == Method::PostForm) {
        payload = encodeForm(call.form);
        AppConst::printLog(LogMask::masked(formForLog(call.form)));
    } else if (call.method == Method::PostJson) {
        std::optional<QByteArray> json = encodeJson(call.body);
        if (!json)
            co_return requestFailed(QStringLiteral("request body is not valid UTF-8"));
        payload = std::move(*json);
        AppConst::printLogBody(call.body, payload.size());
    }

    if (!checkconnection::isConnection())
        co_return Json {{"success", api_service::NO_NETWORK}};

    QNetworkRequest request {QUrl(address)};
    // Without it a silent service would hold the caller (and the upload's busy flag) for good.
    request.setTransferTimeout(InstallationSettings::instance().requestTimeoutMs);
    if (call.withBrandHeader)
        request.setRawHeader("brand-id", brandId.toUtf8());
    QNetworkReply *raw = nullptr;
    switch (call.method) {
    case Method::Get:
        raw = manager().get(request);
        break;
    case Method::PostForm:
        raw = postBody(request, payload, "application/x-www-form-urlencoded");
        break;
    case Method::PostJson:
        raw = postBody(request, payload, "application/json");
        break;
    }
    std::unique_ptr<QNetworkReply, LaterDelete> reply(raw);
    BodyReader body(*reply, call.elements);
    co_await reply.get();
    body.take();
    co_return readReply(*reply, body, call, address);
}

} // namespace

api_service::Form api_service::outletForm()
{
    return {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("rest_unique_id"), KeyConst::retriveString(SettingKey::RestUniqId)}};
}

QString api_service::url(const QString &endpoint)
{
    return AppConst::apiUrl() + endpoint;
}

std::optional<Json> api_service::readBody(const QByteArray &body, const QByteArray &contentType, QString *why)
{
    const QByteArray charset = charsetOf(contentType);
    QString error;
    std::optional<Json> parsed;
    std::optional<QString> text;
    if (readAsUtf8(charset)) {
        parsed = JsonText::parse(body, &error);
        // Not JSON: say whether it is text at all, and log it as text.
        if (!parsed)
            text = decodeBody(body, QByteArray());
    } else {
        text = decodeBody(body, charset);
        if (text)
            parsed = JsonText::parse(*text, &error);
    }
    if (parsed) {
        AppConst::printLogBody(*parsed, body.size());
        return parsed;
    }
    if (!text) {
        *why = u"reply body is not valid "_qs + QString::fromLatin1(charset.isEmpty() ? "UTF-8" : charset);
        return std::nullopt;
    }
    AppConst::printLogString(LogMask::maskedText(*text));
    *why = u"reply is not JSON: "_qs + error;
    return std::nullopt;
}

int api_service::inFlight()
{
    return s_inFlight;
}

void api_service::setReplyCeiling(qint64 bytes)
{
    replyCeiling = bytes > 0 ? bytes : MAX_REPLY_BYTES;
}

bool api_service::hasCode(const Json &reply, int code)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find("success");
    return it != reply.end() && it->is_number() && *it == code;
}

QCoro::Task<Json> api_service::apiPostHeaderService(QString endpoint, Form form)
{
    co_return co_await apiPostHeaderService(std::move(endpoint), std::move(form), ListElements());
}

QCoro::Task<Json> api_service::apiPostHeaderService(QString endpoint, Form form, ListElements elements)
{
    Call call;
    call.endpoint = std::move(endpoint);
    call.method = Method::PostForm;
    call.withBrandHeader = true;
    call.form = std::move(form);
    call.logAddressAgain = true;
    call.elements = std::move(elements);
    co_return co_await send(std::move(call));
}

QCoro::Task<Json> api_service::apiObjPostHeaderService(
    QString endpoint, Json body, QString brandId, QList<int> statusesRead)
{
    Call call;
    call.endpoint = std::move(endpoint);
    call.method = Method::PostJson;
    call.withBrandHeader = true;
    call.brandIdOverride = std::move(brandId);
    call.body = std::move(body);
    call.statusesRead = std::move(statusesRead);
    co_return co_await send(std::move(call));
}

QCoro::Task<Json> api_service::apiPostService(QString endpoint, Form form)
{
    Call call;
    call.endpoint = std::move(endpoint);
    call.method = Method::PostForm;
    call.form = std::move(form);
    co_return co_await send(std::move(call));
}

QCoro::Task<Json> api_service::apiGetService()
{
    Call call;
    call.endpoint = QStringLiteral("get_business_types");
    call.method = Method::Get;
    co_return co_await send(std::move(call));
}

QCoro::Task<Json> api_service::apiGetHeaderService()
{
    Call call;
    call.endpoint = QStringLiteral("rest_list");
    call.method = Method::Get;
    call.withBrandHeader = true;
    co_return co_await send(std::move(call));
}
