#include "core/ItemImgFolder.h"

#include "core/AppPaths.h"
#include "core/OutletHelper.h"

#include <QDir>

QString ItemImgFolder::dir()
{
    return QDir::cleanPath(AppPaths::dataDir() + QStringLiteral("/ItemImg"));
}

QString ItemImgFolder::fileName(const QString &address)
{
    const QString name = address.section(QLatin1Char('/'), -1);
    return OutletHelper::isPlainFileName(name) ? name : QString();
}

QString ItemImgFolder::filePath(const QString &address)
{
    const QString name = fileName(address);
    if (name.isEmpty())
        return QString();
    // The name check already keeps it in one segment; the cleaned path is checked as well, so
    // the folder never hands out a path that leaves it.
    const QString folder = dir();
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    return path.startsWith(folder + QLatin1Char('/')) ? path : QString();
}
