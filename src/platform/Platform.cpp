#include "platform/Platform.h"

#include "platform/BluetoothPrinter.h"
#include "platform/CameraScanner.h"
#include "platform/Clock.h"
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

#include <optional>

namespace {

struct Registry {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Reachability> reachability;
    std::unique_ptr<DeviceInfo> deviceInfo;
    std::unique_ptr<LegacyPrefs> legacyPrefs;
    std::unique_ptr<Notifier> notifier;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<NetworkInfo> networkInfo;
    std::unique_ptr<PlaceSearch> placeSearch;
    std::unique_ptr<PrintSpooler> printSpooler;
    std::unique_ptr<UsbTransport> usbTransport;
    std::unique_ptr<BluetoothPrinter> bluetoothPrinter;
    std::unique_ptr<CameraScanner> cameraScanner;
    std::optional<Platform::OperatingSystem> operatingSystem;
};

Registry &reg()
{
    static Registry r;
    return r;
}

Platform::OperatingSystem platformBuildSystem()
{
#if defined(Q_OS_WIN)
    return Platform::OperatingSystem::Windows;
#elif defined(Q_OS_MACOS)
    return Platform::OperatingSystem::MacOS;
#elif defined(Q_OS_ANDROID)
    return Platform::OperatingSystem::Android;
#elif defined(Q_OS_IOS)
    return Platform::OperatingSystem::IOS;
#else
    return Platform::OperatingSystem::Linux;
#endif
}

template <typename Base, typename Desktop> Base &lazy(std::unique_ptr<Base> &slot)
{
    if (!slot)
        slot = std::make_unique<Desktop>();
    return *slot;
}

} // namespace

namespace Platform {

Clock &clock()
{
    return lazy<Clock, SystemClock>(reg().clock);
}
Reachability &reachability()
{
    return lazy<Reachability, DesktopReachability>(reg().reachability);
}
DeviceInfo &deviceInfo()
{
    return lazy<DeviceInfo, DesktopDeviceInfo>(reg().deviceInfo);
}
LegacyPrefs &legacyPrefs()
{
    return lazy<LegacyPrefs, DesktopLegacyPrefs>(reg().legacyPrefs);
}
Notifier &notifier()
{
    return lazy<Notifier, DesktopNotifier>(reg().notifier);
}
SoundPlayer &sound()
{
    return lazy<SoundPlayer, DesktopSoundPlayer>(reg().sound);
}
UrlOpener &urlOpener()
{
    return lazy<UrlOpener, DesktopUrlOpener>(reg().urlOpener);
}
NetworkInfo &networkInfo()
{
    return lazy<NetworkInfo, DesktopNetworkInfo>(reg().networkInfo);
}
PlaceSearch &placeSearch()
{
    return lazy<PlaceSearch, DesktopPlaceSearch>(reg().placeSearch);
}
PrintSpooler &printSpooler()
{
    return lazy<PrintSpooler, DesktopPrintSpooler>(reg().printSpooler);
}
UsbTransport &usbTransport()
{
    return lazy<UsbTransport, DesktopUsbTransport>(reg().usbTransport);
}
BluetoothPrinter &bluetoothPrinter()
{
    return lazy<BluetoothPrinter, DesktopBluetoothPrinter>(reg().bluetoothPrinter);
}
CameraScanner &cameraScanner()
{
    return lazy<CameraScanner, DesktopCameraScanner>(reg().cameraScanner);
}
OperatingSystem operatingSystem()
{
    return reg().operatingSystem.value_or(platformBuildSystem());
}

void setClock(std::unique_ptr<Clock> v)
{
    reg().clock = std::move(v);
}
void setReachability(std::unique_ptr<Reachability> v)
{
    reg().reachability = std::move(v);
}
void setDeviceInfo(std::unique_ptr<DeviceInfo> v)
{
    reg().deviceInfo = std::move(v);
}
void setLegacyPrefs(std::unique_ptr<LegacyPrefs> v)
{
    reg().legacyPrefs = std::move(v);
}
void setNotifier(std::unique_ptr<Notifier> v)
{
    reg().notifier = std::move(v);
}
void setSound(std::unique_ptr<SoundPlayer> v)
{
    reg().sound = std::move(v);
}
void setUrlOpener(std::unique_ptr<UrlOpener> v)
{
    reg().urlOpener = std::move(v);
}
void setNetworkInfo(std::unique_ptr<NetworkInfo> v)
{
    reg().networkInfo = std::move(v);
}
void setPlaceSearch(std::unique_ptr<PlaceSearch> v)
{
    reg().placeSearch = std::move(v);
}
void setPrintSpooler(std::unique_ptr<PrintSpooler> v)
{
    reg().printSpooler = std::move(v);
}
void setUsbTransport(std::unique_ptr<UsbTransport> v)
{
    reg().usbTransport = std::move(v);
}
void setBluetoothPrinter(std::unique_ptr<BluetoothPrinter> v)
{
    reg().bluetoothPrinter = std::move(v);
}
void setCameraScanner(std::unique_ptr<CameraScanner> v)
{
    reg().cameraScanner = std::move(v);
}
void setOperatingSystem(OperatingSystem v)
{
    reg().operatingSystem = v;
}

void reset()
{
    reg() = Registry {};
}

} // namespace Platform
