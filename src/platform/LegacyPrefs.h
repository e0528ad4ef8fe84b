#pragma once

#include <QStringList>
#include <QVariant>

// The key-value preferences store of earlier versions; read once at start-up and emptied as
// settings move into the database.
class LegacyPrefs
{
public:
    virtual ~LegacyPrefs();
    virtual QStringList keys() const = 0;
    virtual QVariant value(const QString &key) const = 0;
    virtual void remove(const QString &key) = 0;
};

class DesktopLegacyPrefs : public LegacyPrefs
{
public:
    QStringList keys() const override;
    QVariant value(const QString &key) const override;
    void remove(const QString &key) override;
};
