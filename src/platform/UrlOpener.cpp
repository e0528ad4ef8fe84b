#include "platform/UrlOpener.h"

#include <QDesktopServices>

UrlOpener::~UrlOpener() = default;

bool UrlOpener::allowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("tel")
           || scheme == QLatin1String("mailto");
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    if (!allowed(url))
        return false;
    return QDesktopServices::openUrl(url);
}
