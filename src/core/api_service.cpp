#include "core/api_service.h"

#include "core/AppConst.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/LogMask.h"
#include "core/checkconnection.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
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
        AppConst::printLog(QVariant(u"===call api==="_qs + brandId));
        AppConst::printLog(QVariant(address));
        if (call.method == Method::PostForm) {
            payload = encodeForm(call.form);
            AppConst::printLog(LogMask::masked(formForLog(call.form)));
        } else if (call.method == Method::PostJson) {
            payload = JsonText::dumpUtf8(call.body); // throws on text that is not UTF-8
            AppConst::printLogString(JsonText::dump(LogMask::masked(call.body)));
        }

        if (!checkconnection::isConnection()) {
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
                AppConst::printLog(QVariant(address));
            AppConst::printLog(QVariant(u"Api Result"_qs));
            QString why;
            std::optional<Json> parsed = JsonText::parse(text, &why);
            AppConst::printLogString(parsed ? JsonText::dump(LogMask::masked(*parsed)) : LogMask::maskedText(text));
            if (!parsed)
                throw std::runtime_error("reply is not JSON: " + why.toStdString());
            co_return std::move(*parsed);
        }
    } catch (const std::exception &e) {
        AppConst::printLog(QVariant(u"error"_qs));
        AppConst::printLog(QVariant(QString::fromUtf8(e.what())));
    } catch (...) {
        AppConst::printLog(QVariant(u"error"_qs));
    }
    co_return Json {{"success", noNetwork ? api_service::NO_NETWORK : api_service::FAILURE}};
}

} // namespace

QString api_service::url(const QString &endpoint)
{
    return AppConst::apiUrl() + endpoint;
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
