#include "platform/UsbTransport.h"

#include "platform/WorkerThread.h"

#include <QCoro/QCoroFuture>
#include <QStringList>
#include <libusb.h>

namespace {

// The first OUT endpoint of the interface, or 0.
unsigned char usbFirstOut(const libusb_interface_descriptor &alt)
{
    for (int i = 0; i < alt.bNumEndpoints; ++i) {
        const unsigned char address = alt.endpoint[i].bEndpointAddress;
        if ((address & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_OUT)
            return address;
    }
    return 0;
}

// Every chunk is sent in full or the job stops: a printer that lost part of a command would
// read what follows as that command's data.
bool usbSendAll(libusb_device_handle *handle, unsigned char endpoint, QByteArray data, QStringList &log)
{
    qsizetype sent = 0;
    auto *bytes = reinterpret_cast<unsigned char *>(data.data());
    while (sent < data.size()) {
        const int length = int(qMin<qsizetype>(DesktopUsbTransport::chunkBytes, data.size() - sent));
        int transferred = 0;
        const int rc = libusb_bulk_transfer(
            handle, endpoint, bytes + sent, length, &transferred, DesktopUsbTransport::chunkTimeoutMs);
        sent += qMax(0, transferred);
        if (rc != 0 || transferred <= 0) {
            log << QStringLiteral("USB transfer fail: %1, %2 of %3 bytes sent")
                       .arg(QString::fromUtf8(libusb_error_name(rc)))
                       .arg(sent)
                       .arg(data.size());
            return false;
        }
    }
    return true;
}

struct UsbJobOutcome {
    UsbTransport::Result result = UsbTransport::Result::NotOpened;
    WorkerThread::Outcome report;
};

UsbJobOutcome usbSession(quint16 vendorId, quint16 productId, const QByteArray &data)
{
    UsbJobOutcome job;
    WorkerThread::Outcome &out = job.report;
    libusb_context *context = nullptr;
    if (libusb_init(&context) != 0) {
        out.log << QStringLiteral("USB not open");
        return job;
    }
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(context, vendorId, productId);
    if (!handle) {
        out.log << QStringLiteral("USB not open");
        libusb_exit(context);
        return job;
    }
    // A kernel printer driver would hold the interface.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    libusb_config_descriptor *config = nullptr;
    bool claimed = false;
    int interfaceNumber = 0;
    if (libusb_get_config_descriptor(libusb_get_device(handle), 0, &config) == 0 && config && config->bNumInterfaces > 0
        && config->interface[0].num_altsetting > 0) {
        int active = -1;
        if (libusb_get_configuration(handle, &active) != 0 || active != config->bConfigurationValue)
            libusb_set_configuration(handle, config->bConfigurationValue);
        const libusb_interface_descriptor &alt = config->interface[0].altsetting[0];
        interfaceNumber = alt.bInterfaceNumber;
        claimed = libusb_claim_interface(handle, interfaceNumber) == 0;
        if (claimed) {
            const unsigned char endpoint = usbFirstOut(alt);
            if (endpoint == 0)
                out.log << QStringLiteral("USB no OUT endpoint");
            else
                out.ok = usbSendAll(handle, endpoint, data, out.log);
            libusb_release_interface(handle, interfaceNumber);
        }
    }
    if (!claimed)
        out.log << QStringLiteral("USB claim interface fail");
    if (config)
        libusb_free_config_descriptor(config);
    libusb_close(handle);
    libusb_exit(context);
    job.result = out.ok ? UsbTransport::Result::Sent
                        : (claimed ? UsbTransport::Result::Failed : UsbTransport::Result::NotClaimed);
    return job;
}

// A string descriptor of an open device; empty when it has none or it cannot be read.
QString usbString(libusb_device_handle *handle, uint8_t index)
{
    if (!handle || index == 0)
        return {};
    unsigned char text[256] = {};
    const int length = libusb_get_string_descriptor_ascii(handle, index, text, int(sizeof text));
    return length > 0 ? QString::fromLatin1(reinterpret_cast<const char *>(text), length) : QString();
}

struct UsbListing {
    std::optional<QList<UsbTransport::Device>> devices;
    QStringList log;
};

UsbListing usbList()
{
    UsbListing out;
    libusb_context *context = nullptr;
    if (libusb_init(&context) != 0) {
        out.log << QStringLiteral("USB layer not started");
        return out;
    }
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0) {
        out.log << QStringLiteral("USB devices not listed: ") + QString::fromUtf8(libusb_error_name(int(count)));
        libusb_exit(context);
        return out;
    }
    QList<UsbTransport::Device> devices;
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device *device = list[i];
        libusb_device_descriptor descriptor {};
        if (libusb_get_device_descriptor(device, &descriptor) != 0)
            continue;
        UsbTransport::Device d;
        d.identifier = QStringLiteral("/dev/bus/usb/%1/%2")
                           .arg(libusb_get_bus_number(device), 3, 10, QLatin1Char('0'))
                           .arg(libusb_get_device_address(device), 3, 10, QLatin1Char('0'));
        d.vendorId = descriptor.idVendor;
        d.productId = descriptor.idProduct;
        d.configurationCount = descriptor.bNumConfigurations;
        // A device this user may not open keeps its texts empty.
        libusb_device_handle *handle = nullptr;
        if (libusb_open(device, &handle) == 0) {
            d.manufacturer = usbString(handle, descriptor.iManufacturer);
            d.product = usbString(handle, descriptor.iProduct);
            d.serialNumber = usbString(handle, descriptor.iSerialNumber);
            libusb_close(handle);
        }
        devices << d;
    }
    libusb_free_device_list(list, 1);
    libusb_exit(context);
    out.devices = devices;
    return out;
}

} // namespace

UsbTransport::~UsbTransport() = default;

QCoro::Task<std::optional<QList<UsbTransport::Device>>> DesktopUsbTransport::devices()
{
    QFuture<UsbListing> listing = WorkerThread::start([] { return usbList(); });
    const UsbListing listed = co_await listing;
    WorkerThread::reported({listed.devices.has_value(), listed.log});
    co_return listed.devices;
}

QCoro::Task<UsbTransport::Result> DesktopUsbTransport::send(quint16 vendorId, quint16 productId, QByteArray data)
{
    QFuture<UsbJobOutcome> session
        = WorkerThread::start([vendorId, productId, data] { return usbSession(vendorId, productId, data); });
    const UsbJobOutcome outcome = co_await session;
    WorkerThread::reported(outcome.report);
    co_return outcome.result;
}
