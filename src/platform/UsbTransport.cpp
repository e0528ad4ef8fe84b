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

WorkerThread::Outcome usbSession(quint16 vendorId, quint16 productId, const QByteArray &data)
{
    WorkerThread::Outcome out;
    libusb_context *context = nullptr;
    if (libusb_init(&context) != 0) {
        out.log << QStringLiteral("USB not open");
        return out;
    }
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(context, vendorId, productId);
    if (!handle) {
        out.log << QStringLiteral("USB not open");
        libusb_exit(context);
        return out;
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
    return out;
}

} // namespace

UsbTransport::~UsbTransport() = default;

QCoro::Task<bool> DesktopUsbTransport::send(quint16 vendorId, quint16 productId, QByteArray data)
{
    QFuture<WorkerThread::Outcome> session
        = WorkerThread::start([vendorId, productId, data] { return usbSession(vendorId, productId, data); });
    const WorkerThread::Outcome outcome = co_await session;
    co_return WorkerThread::reported(outcome);
}
