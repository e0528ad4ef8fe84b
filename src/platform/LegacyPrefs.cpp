#include "platform/LegacyPrefs.h"

#include <QSettings>

LegacyPrefs::~LegacyPrefs() = default;

namespace {
QSettings &store()
{
    static QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavikorn"),
                       QStringLiteral("preferences"));
    return s;
}
} // namespace

QStringList DesktopLegacyPrefs::keys() const { return store().allKeys(); }

QVariant DesktopLegacyPrefs::value(const QString &key) const { return store().value(key); }

void DesktopLegacyPrefs::remove(const QString &key)
{
    if (store().contains(key))
        store().remove(key);
}
