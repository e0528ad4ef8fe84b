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
#include <QUrl>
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
};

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

// The reply as the caller gets it: the decoded body of a whole 2xx reply (or of a status the
// caller reads itself), otherwise the failure map.
Json readReply(QNetworkReply &reply, const Call &call, const QString &address)
{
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
    std::optional<Json> parsed = api_service::readBody(reply.readAll(), reply.rawHeader("Content-Type"), &why);
    // An error page, even one in JSON, is not the service's answer to the request.
    if (!accepted && !readByCaller)
        return requestFailed(QStringLiteral("HTTP status %1").arg(code));
    if (!parsed)
        return requestFailed(why);
    return std::move(*parsed);
}

QCoro::Task<Json> send(Call call)
{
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
    co_await reply.get();
    co_return readReply(*reply, call, address);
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

bool api_service::hasCode(const Json &reply, int code)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find("success");
    return it != reply.end() && it->is_number() && *it == code;
}

QCoro::Task<Json> api_service::apiPostHeaderService(QString endpoint, Form form)
{
    Call call;
    call.endpoint = std::move(endpoint);
    call.method = Method::PostForm;
    call.withBrandHeader = true;
    call.form = std::move(form);
    call.logAddressAgain = true;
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
