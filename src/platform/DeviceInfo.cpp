#include "platform/DeviceInfo.h"

#include <QFile>
#include <QSysInfo>

DeviceInfo::~DeviceInfo() = default;

QString DesktopDeviceInfo::deviceId() const
{
#if defined(Q_OS_WIN)
    return computerName();
#else
    return QString::fromLatin1(QSysInfo::machineUniqueId()).trimmed();
#endif
}

QString DesktopDeviceInfo::model() const
{
#if defined(Q_OS_WIN)
    return computerName();
#elif defined(Q_OS_LINUX)
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile f(QString::fromLatin1(path));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1String("BUILD_ID="))) {
                QString v = line.mid(9);
                if (v.size() >= 2 && (v.startsWith(u'"') || v.startsWith(u'\'')))
                    v = v.mid(1, v.size() - 2);
                return v;
            }
        }
        return QString();
    }
    return QString();
#else
    return QSysInfo::prettyProductName();
#endif
}

QString DesktopDeviceInfo::computerName() const { return QSysInfo::machineHostName(); }
