#include "core/api_service.h"

#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <memory>
#include <stdexcept>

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
};

QNetworkAccessManager &manager()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

// --- temporary until the shared log helpers land
void printLog(const QString &line)
{
    qDebug().noquote() << line;
}
void printLogString(const QString &text)
{
    qDebug().noquote() << text;
}
bool isSecretKey(const QString &key)
{
    static const QStringList keys {u"password"_qs, u"current_password"_qs, u"new_password"_qs, u"pin"_qs,
        u"admin_pin"_qs, u"otp"_qs, u"user_token"_qs};
    return keys.contains(key) || key.endsWith(u"_pin");
}
Json masked(const Json &v)
{
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            out[it.key()] = isSecretKey(JsonText::fromStd(it.key())) ? Json("*****") : masked(it.value());
        return out;
    }
    if (v.is_array()) {
        Json out = Json::array();
        for (const auto &e : v)
            out.push_back(masked(e));
        return out;
    }
    return v;
}
QString maskedForm(const api_service::Form &form)
{
    QStringList parts;
    for (const auto &[key, value] : form)
        parts << key + QStringLiteral(": ") + (isSecretKey(key) ? QStringLiteral("*****") : value);
    return u'{' + parts.join(u", ") + u'}';
}
QCoro::Task<bool> isConnection()
{
    co_return Platform::reachability().isConnected();
}
// ---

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

// The body text by the character set the reply names; UTF-8 when it names none or one we lack.
QString decodeBody(const QByteArray &bytes, const QByteArray &contentType)
{
    QByteArray charset;
    for (const QByteArray &param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', "");
    }
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw std::runtime_error("reply body is not valid " + charset.toStdString());
    return text;
}

struct LaterDelete {
    void operator()(QObject *o) const { o->deleteLater(); }
};

QCoro::Task<Json> send(Call call)
{
    bool noNetwork = false;
    try {
        const QString address = api_service::url(call.endpoint);
        QString brandId;
        if (call.withBrandHeader)
            brandId = call.brandIdOverride.isEmpty() ? KeyConst::retriveString(QStringLiteral("brand_id"))
                                                     : call.brandIdOverride;
        QByteArray payload;
        printLog(u"===call api==="_qs + brandId);
        printLog(address);
        if (call.method == Method::PostForm) {
            payload = encodeForm(call.form);
            printLog(maskedForm(call.form));
        } else if (call.method == Method::PostJson) {
            payload = JsonText::dumpUtf8(call.body); // throws on text that is not UTF-8
            printLogString(JsonText::dump(masked(call.body)));
        }

        if (!co_await isConnection()) {
            noNetwork = true;
        } else {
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
                request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
                raw = manager().post(request, payload);
                break;
            case Method::PostJson:
                request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
                raw = manager().post(request, payload);
                break;
            }
            std::unique_ptr<QNetworkReply, LaterDelete> reply(raw);
            co_await reply.get();

            // An HTTP error status still carries the service's answer; anything below the HTTP
            // level (refused, dropped, timed out) has none.
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const auto error = reply->error();
            if (!status.isValid() || (error != QNetworkReply::NoError && error < 200))
                throw std::runtime_error(reply->errorString().toStdString());

            const QString text = decodeBody(reply->readAll(), reply->rawHeader("Content-Type"));
            if (call.logAddressAgain)
                printLog(address);
            printLog(u"Api Result"_qs);
            QString why;
            std::optional<Json> parsed = JsonText::parse(text, &why);
            printLogString(parsed ? JsonText::dump(masked(*parsed)) : text);
            if (!parsed)
                throw std::runtime_error("reply is not JSON: " + why.toStdString());
            co_return std::move(*parsed);
        }
    } catch (const std::exception &e) {
        printLog(u"error"_qs);
        printLog(QString::fromUtf8(e.what()));
    } catch (...) {
        printLog(u"error"_qs);
    }
    co_return Json {{"success", noNetwork ? api_service::NO_NETWORK : api_service::FAILURE}};
}

} // namespace

QString api_service::url(const QString &endpoint)
{
    return InstallationSettings::instance().backOfficeUrl + u"tavikorn/public/"_qs + endpoint;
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

QCoro::Task<Json> api_service::apiObjPostHeaderService(QString endpoint, Json body, QString brandId)
{
    Call call;
    call.endpoint = std::move(endpoint);
    call.method = Method::PostJson;
    call.withBrandHeader = true;
    call.brandIdOverride = std::move(brandId);
    call.body = std::move(body);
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
