/*
 * Downloads a picture and decodes it, with each failure that is checked ending in the same null
 * image. fetch() tests the switch and the address before any request is made, then waits for the
 * reply. fill() builds on it and touches the label only after the wait.
 */
#include "ui/controls/NetworkPicture.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace {

bool s_pictureFetchOn = true;

QNetworkAccessManager &pictureManager()
{
    // Owned by the application, so it goes before the event loop's objects do.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

bool NetworkPicture::allowedUrl(const QString &url)
{
    const QUrl address(url);
    return address.isValid() && !address.host().isEmpty()
        && (address.scheme() == u"http" || address.scheme() == u"https");
}

void NetworkPicture::setEnabled(bool enabled)
{
    s_pictureFetchOn = enabled;
}

QCoro::Task<QImage> NetworkPicture::fetch(QString url)
{
    if (!s_pictureFetchOn || !allowedUrl(url))
        co_return QImage();
    QNetworkRequest request {QUrl(url)};
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *raw = pictureManager().get(request);
    // The reply can be destroyed during the wait, for instance along with its manager, so it is
    // reached through a guarded pointer afterwards.
    QPointer<QNetworkReply> reply(raw);
    co_await qCoro(raw, &QNetworkReply::finished);
    if (!reply)
        co_return QImage();
    reply->deleteLater();
    QImage image;
    if (reply->error() != QNetworkReply::NoError || !image.loadFromData(reply->readAll()))
        co_return QImage();
    co_return image;
}

QCoro::Task<void> NetworkPicture::fill(QPointer<QLabel> label, QString url, QSize size)
{
    const QImage image = co_await fetch(url);
    // The picture covers the size and may exceed it on one side: 400 by 200 for a 100 by 100 label
    // becomes 200 by 100.
    if (label && !image.isNull())
        label->setPixmap(
            QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}
