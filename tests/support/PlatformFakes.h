#pragma once

#include "platform/BluetoothPrinter.h"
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
#include <optional>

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
        co_return QList<Prediction>(predictions); // a copy, as the spooler's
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
    // A copy: QCoro moves from an lvalue given to co_return, which would empty the member.
    QCoro::Task<QList<Queue>> queues() override { co_return QList<Queue>(listed); }
    QCoro::Task<bool> printRaw(QString printer, QByteArray data) override
    {
        if (!accept)
            co_return false;
        jobs.append({printer, data});
        co_return true;
    }
};

// Lists the devices the test sets; records what each job sends; fails on request.
class FakeUsbTransport : public UsbTransport
{
public:
    struct Job {
        quint16 vendorId;
        quint16 productId;
        QByteArray data;
    };
    std::optional<QList<Device>> listed = QList<Device> {};
    int listings = 0;
    QList<Job> jobs;
    bool accept = true;
    Result refusal = Result::Failed; // what a job answers while `accept` is off
    QCoro::Task<std::optional<QList<Device>>> devices() override
    {
        ++listings;
        co_return std::optional<QList<Device>>(listed); // a copy, as the spooler's
    }
    QCoro::Task<Result> send(quint16 vendorId, quint16 productId, QByteArray data) override
    {
        if (!accept)
            co_return refusal;
        jobs.append({vendorId, productId, data});
        co_return Result::Sent;
    }
};

// A paired printer as the test sets it up; records every call and line, in order.
class FakeBluetoothPrinter : public BluetoothPrinter
{
public:
    bool connected = false;
    std::optional<QList<Device>> bonded = QList<Device> {};
    bool connectSucceeds = true;
    QList<Device> connects;
    int disconnects = 0;
    int connectedAsked = 0;
    QStringList lines; // "new line", "custom <size> <align> <text>", "pair <size> <left>|<right>", "cut"

    QCoro::Task<bool> isConnected() override
    {
        ++connectedAsked;
        co_return connected;
    }
    QCoro::Task<std::optional<QList<Device>>> bondedDevices() override
    {
        co_return std::optional<QList<Device>>(bonded); // a copy, as the spooler's
    }
    QCoro::Task<bool> connectTo(Device device) override
    {
        connects.append(device);
        connected = connectSucceeds;
        co_return connectSucceeds;
    }
    QCoro::Task<void> disconnectPrinter() override
    {
        ++disconnects;
        connected = false;
        co_return;
    }
    void printNewLine() override { lines << QStringLiteral("new line"); }
    void printCustom(const QString &text, int size, int align) override
    {
        lines << QStringLiteral("custom %1 %2 %3").arg(size).arg(align).arg(text);
    }
    void printLeftRight(const QString &left, const QString &right, int size) override
    {
        lines << QStringLiteral("pair %1 %2|%3").arg(size).arg(left, right);
    }
    void paperCut() override { lines << QStringLiteral("cut"); }
    void emitState(int state) { emit stateChanged(state); }
};
