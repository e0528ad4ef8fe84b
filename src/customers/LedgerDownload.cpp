#include "customers/LedgerDownload.h"

#include "core/AppConst.h"
#include "core/AppPaths.h"
#include "core/InstallationSettings.h"
#include "core/OutletHelper.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>
#include <memory>

namespace {

QNetworkAccessManager &ledgerNetwork()
{
    static QNetworkAccessManager manager;
    return manager;
}

bool fetchableLedgerUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

LedgerDownload::Result ledgerOutcome(bool saved, const QString &text)
{
    AppConst::printLogString(QStringLiteral("downloadFile: ") + text);
    return {saved, text};
}

} // namespace

QString LedgerDownload::folder()
{
    const QString dir = QDir(AppPaths::dataDir()).filePath(QStringLiteral("downloads"));
    QDir().mkpath(dir);
    return dir;
}

QString LedgerDownload::fileNameFor(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!fetchableLedgerUrl(parsed))
        return {};
    // The last segment as sent, then decoded, so an encoded "..", slash or backslash is seen for
    // what it is.
    const QString path = parsed.path(QUrl::FullyEncoded);
    QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    if (!OutletHelper::isPlainFileName(name) || name.contains(QChar(0)))
        return {};
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

QCoro::Task<LedgerDownload::Result> LedgerDownload::downloadFile(QString url)
{
    const QString name = fileNameFor(url);
    if (name.isEmpty())
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url: refused address ") + url);
    QNetworkRequest request(QUrl(url, QUrl::StrictMode));
    request.setTransferTimeout(InstallationSettings::instance().requestTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(co_await ledgerNetwork().get(request));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url"));
    if (status.toInt() != 200)
        co_return ledgerOutcome(false, QStringLiteral("Error code: ") + QString::number(status.toInt()));
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url"));
    const QString path = QDir(folder()).filePath(name);
    // Written beside and renamed over, so a cut download never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        co_return ledgerOutcome(false, QStringLiteral("Can not fetch url: ") + file.errorString());
    co_return ledgerOutcome(true, path);
}
