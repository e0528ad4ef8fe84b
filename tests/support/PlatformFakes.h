#pragma once

#include "platform/DeviceInfo.h"
#include "platform/LegacyPrefs.h"
#include "platform/NetworkInfo.h"
#include "platform/Notifier.h"
#include "platform/PlaceSearch.h"
#include "platform/PrintSpooler.h"
#include "platform/Reachability.h"
#include "platform/SoundPlayer.h"
#include "platform/UrlOpener.h"
#include "platform/UsbTransport.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QUrl>

class FakeLinkSource : public LinkSource
{
public:
    QList<LinkKind> links {LinkKind::Ethernet};
    QList<LinkKind> activeLinks() const override { return links; }
};

// Network up or down by a flag.
class FakeReachability : public Reachability
{
public:
    bool connected = true;
    mutable int asked = 0;
    bool isConnected() const override
    {
        ++asked;
        return connected;
    }
};

class FakeDeviceInfo : public DeviceInfo
{
public:
    QString id = QStringLiteral("test-device-id");
    QString modelText = QStringLiteral("test-model");
    QString name = QStringLiteral("TEST-PC");
    QString deviceId() const override { return id; }
    QString model() const override { return modelText; }
    QString computerName() const override { return name; }
};

class FakeLegacyPrefs : public LegacyPrefs
{
public:
    QMap<QString, QVariant> values;
    QStringList keys() const override { return values.keys(); }
    QVariant value(const QString &key) const override { return values.value(key); }
    void remove(const QString &key) override { values.remove(key); }
};

class FakeNotifier : public Notifier
{
public:
    QList<QPair<QString, QString>> shown;
    void notify(const QString &title, const QString &body) override { shown.append({title, body}); }
};

class FakeSoundPlayer : public SoundPlayer
{
public:
    QStringList played;
    void play(const QString &asset) override { played.append(asset); }
};

class FakeUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;
    bool succeed = true;
    bool open(const QUrl &url) override
    {
        if (!allowed(url))
            return false;
        opened.append(url);
        return succeed;
    }
};

class FakeNetworkInfo : public NetworkInfo
{
public:
    QString address = QStringLiteral("192.0.2.10");
    QString wifiAddress() const override { return address; }
};

// Answers from lists set by the test; records what was asked.
class FakePlaceSearch : public PlaceSearch
{
public:
    bool hasKey = true;
    QList<Prediction> predictions;
    QMap<QString, Details> places;
    QList<Query> queries;
    QStringList detailsAsked;
    bool available() const override { return hasKey; }
    QCoro::Task<QList<Prediction>> autocomplete(Query query) override
    {
        queries.append(query);
        co_return predictions;
    }
    QCoro::Task<std::optional<Details>> details(QString placeId) override
    {
        detailsAsked.append(placeId);
        if (!places.contains(placeId))
            co_return std::nullopt;
        co_return places.value(placeId);
    }
};

// Installed printers as the test lists them; records every raw job.
class FakePrintSpooler : public PrintSpooler
{
public:
    struct Job {
        QString printer;
        QByteArray data;
    };
    QList<Queue> listed;
    QList<Job> jobs;
    bool accept = true;
    QCoro::Task<QList<Queue>> queues() override { co_return listed; }
    QCoro::Task<bool> printRaw(QString printer, QByteArray data) override
    {
        if (!accept)
            co_return false;
        jobs.append({printer, data});
        co_return true;
    }
};

// Records what each job sends; fails on request.
class FakeUsbTransport : public UsbTransport
{
public:
    struct Job {
        quint16 vendorId;
        quint16 productId;
        QByteArray data;
    };
    QList<Job> jobs;
    bool accept = true;
    QCoro::Task<bool> send(quint16 vendorId, quint16 productId, QByteArray data) override
    {
        if (!accept)
            co_return false;
        jobs.append({vendorId, productId, data});
        co_return true;
    }
};
