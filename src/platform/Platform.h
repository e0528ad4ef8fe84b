#pragma once

#include <memory>

class Clock;
class Reachability;
class DeviceInfo;
class LegacyPrefs;
class Notifier;
class SoundPlayer;
class UrlOpener;
class NetworkInfo;
class PlaceSearch;
class PrintSpooler;
class UsbTransport;
class BluetoothPrinter;
class CameraScanner;

// The operating-system facilities in use. Each starts as its desktop implementation on first
// use; tests install fakes before the code under test runs.
namespace Platform {

// The systems whose printer back-ends differ.
enum class OperatingSystem { Windows, MacOS, Linux, Android, IOS };

Clock &clock();
Reachability &reachability();
DeviceInfo &deviceInfo();
LegacyPrefs &legacyPrefs();
Notifier &notifier();
SoundPlayer &sound();
UrlOpener &urlOpener();
NetworkInfo &networkInfo();
PlaceSearch &placeSearch();
PrintSpooler &printSpooler();
UsbTransport &usbTransport();
BluetoothPrinter &bluetoothPrinter();
CameraScanner &cameraScanner();
// The system this build runs on, unless a test set another.
OperatingSystem operatingSystem();

void setClock(std::unique_ptr<Clock> v);
void setReachability(std::unique_ptr<Reachability> v);
void setDeviceInfo(std::unique_ptr<DeviceInfo> v);
void setLegacyPrefs(std::unique_ptr<LegacyPrefs> v);
void setNotifier(std::unique_ptr<Notifier> v);
void setSound(std::unique_ptr<SoundPlayer> v);
void setUrlOpener(std::unique_ptr<UrlOpener> v);
void setNetworkInfo(std::unique_ptr<NetworkInfo> v);
void setPlaceSearch(std::unique_ptr<PlaceSearch> v);
void setPrintSpooler(std::unique_ptr<PrintSpooler> v);
void setUsbTransport(std::unique_ptr<UsbTransport> v);
void setBluetoothPrinter(std::unique_ptr<BluetoothPrinter> v);
void setCameraScanner(std::unique_ptr<CameraScanner> v);
void setOperatingSystem(OperatingSystem v);

// Back to the desktop implementations (created again on next use) and the build's own system.
void reset();

} // namespace Platform
