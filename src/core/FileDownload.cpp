#include "core/FileDownload.h"

#include "core/InstallationSettings.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>
#include <memory>

namespace {

QNetworkAccessManager &downloadNetwork()
{
    static QNetworkAccessManager manager;
    return manager;
}

} // namespace

bool FileDownload::fetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QCoro::Task<FileDownload::Result> FileDownload::save(QString url, QString target)
{
    Result result;
    const QUrl address(url, QUrl::StrictMode);
    if (!fetchable(address)) {
        result.error = QStringLiteral("refused address ") + url;
        co_return result;
    }
    auto file = std::make_shared<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("cannot write ") + target + QStringLiteral(" ") + file->errorString();
        co_return result;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(InstallationSettings::instance().requestTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(downloadNetwork().get(request));
    QNetworkReply *raw = reply.get();
    qint64 written = 0;
    bool writeFailed = false;
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, file, &written, &writeFailed] {
        // An error page is not written over a good file.
        if (writeFailed || raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return;
        const QByteArray chunk = raw->readAll();
        if (file->write(chunk) != chunk.size())
            writeFailed = true;
        written += chunk.size();
    });
    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    raw->disconnect();
    result.status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (raw->error() != QNetworkReply::NoError) {
        result.error = raw->errorString();
    } else if (result.status != 200) {
        result.error = QStringLiteral("status ") + QString::number(result.status);
    } else {
        const QByteArray rest = raw->readAll();
        if (file->write(rest) != rest.size())
            writeFailed = true;
        written += rest.size();
        if (writeFailed)
            result.error = QStringLiteral("cannot write ") + target + QStringLiteral(" ") + file->errorString();
        else if (written == 0)
            result.error = QStringLiteral("empty answer");
    }
    if (!result.error.isEmpty()) {
        file->cancelWriting();
        file->commit();
        co_return result;
    }
    if (!file->commit()) {
        result.error = QStringLiteral("cannot write ") + target + QStringLiteral(" ") + file->errorString();
        co_return result;
    }
    result.saved = true;
    co_return result;
}
