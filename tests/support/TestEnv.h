#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class FakeClock;
class FakeReachability;
class FakeDeviceInfo;
class FakeLegacyPrefs;
class FakeNotifier;
class FakeSoundPlayer;
class FakeUrlOpener;
class FakeNetworkInfo;
class FakePlaceSearch;
class FakePrintSpooler;
class FakeUsbTransport;
class FakeBluetoothPrinter;

// One test's world: a fresh application-support folder and fakes for every platform facility.
// Create one per test function (or per test case in init()); it undoes itself when destroyed.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();

    QString dir() const { return m_dir.path(); }
    // Writes installation.ini in the support folder and reloads it; lines like "backoffice/base_url=..."
    void writeInstallation(const QStringList &lines);

    FakeClock *clock;
    FakeReachability *reachability;
    FakeDeviceInfo *device;
    FakeLegacyPrefs *legacy;
    FakeNotifier *notifier;
    FakeSoundPlayer *sound;
    FakeUrlOpener *urls;
    FakeNetworkInfo *network;
    FakePlaceSearch *places;
    FakePrintSpooler *spooler;
    FakeUsbTransport *usb;
    FakeBluetoothPrinter *bluetooth;

    // Called once per test program from TAVIKORN_TEST_MAIN. It installs none of the app's parts: a test
    // that needs one (AppWiring::install, CheckoutParts::install, ...) installs it in its own fixture.
    static void initProgram();

private:
    QTemporaryDir m_dir;
};
