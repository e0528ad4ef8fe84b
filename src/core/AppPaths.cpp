#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

// The assets live in the static library; naming their initialiser keeps the linker from dropping them.
static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace {
QString &overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

namespace AppPaths {

void applyIdentity()
{
    initAssets();
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("tavikorn"));
}

QString dataDir()
{
    QString dir = overrideDir();
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

void setDataDirOverride(const QString &dir) { overrideDir() = dir; }

QString filePath(const QString &name) { return QDir(dataDir()).filePath(name); }

} // namespace AppPaths
