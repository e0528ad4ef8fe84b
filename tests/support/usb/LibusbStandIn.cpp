/*
 * Defines libusb's C functions over a simulated device, so code under test runs without hardware.
 * reset() loads a setup and clears the record; the functions then answer from that setup and note
 * what was asked, and record() hands the notes back. Setup, record and transfer counter are shared
 * by all callers and guarded by one mutex. A test calls reset() first, or it inherits the state
 * and the counts of the test before.
 */
#include "LibusbStandIn.h"

#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <libusb.h>

namespace {

QMutex standInLock;
LibusbStandIn::Setup standInSetup;
LibusbStandIn::Record standInRecord;
// Bulk transfers since the last reset; it gives each one its number for Setup::shortTransfer.
int standInTransfers = 0;

// The top bit of an endpoint address marks IN, so 0x81 is IN and 0x02 and 0x03 are OUT. Code that
// takes the first endpoint without testing its direction picks the wrong one.
const libusb_endpoint_descriptor standInEndpoints[] = {
    {7, LIBUSB_DT_ENDPOINT, 0x81, LIBUSB_TRANSFER_TYPE_BULK, 64, 0, 0, 0, nullptr, 0},
    {7, LIBUSB_DT_ENDPOINT, 0x02, LIBUSB_TRANSFER_TYPE_BULK, 64, 0, 0, 0, nullptr, 0},
    {7, LIBUSB_DT_ENDPOINT, 0x03, LIBUSB_TRANSFER_TYPE_BULK, 64, 0, 0, 0, nullptr, 0},
};
// The 3 is the endpoint count and must match the array above, since a reader walks the array by
// it.
const libusb_interface_descriptor standInAlt {
    9, LIBUSB_DT_INTERFACE, 0, 0, 3, LIBUSB_CLASS_PRINTER, 1, 2, 0, standInEndpoints, nullptr, 0};
const libusb_interface standInInterface {&standInAlt, 1};

// Distinct addresses that are never dereferenced.
int standInContext;
int standInDevice;
int standInHandle;

// The caller must hold standInLock already. The mutex is not recursive, so locking again here
// would deadlock.
void called(const QString &call)
{
    standInRecord.calls << call;
}

} // namespace

namespace LibusbStandIn {

// All three change under one lock, so no call sees a new setup with an old record.
void reset(const Setup &setup)
{
    QMutexLocker lock(&standInLock);
    standInSetup = setup;
    standInRecord = {};
    standInTransfers = 0;
}

// Returns a copy made under the lock, so later calls do not alter what the test holds.
Record record()
{
    QMutexLocker lock(&standInLock);
    return standInRecord;
}

} // namespace LibusbStandIn

extern "C" {

int LIBUSB_CALL libusb_init(libusb_context **ctx)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("init"));
    // A failed init is still logged, but it leaves the context count and *ctx untouched.
    if (standInSetup.initFails)
        return LIBUSB_ERROR_OTHER;
    // Init adds one and exit takes one away, so 0 at the end means they were paired.
    ++standInRecord.contexts;
    *ctx = reinterpret_cast<libusb_context *>(&standInContext);
    return 0;
}

void LIBUSB_CALL libusb_exit(libusb_context *)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("exit"));
    --standInRecord.contexts;
}

// Codes without a case fall to the default, so LIBUSB_ERROR_BUSY from a failed claim is named
// LIBUSB_ERROR_OTHER here.
const char *LIBUSB_CALL libusb_error_name(int errcode)
{
    switch (errcode) {
    case LIBUSB_SUCCESS:
        return "LIBUSB_SUCCESS";
    case LIBUSB_ERROR_TIMEOUT:
        return "LIBUSB_ERROR_TIMEOUT";
    case LIBUSB_ERROR_PIPE:
        return "LIBUSB_ERROR_PIPE";
    case LIBUSB_ERROR_NO_DEVICE:
        return "LIBUSB_ERROR_NO_DEVICE";
    default:
        return "LIBUSB_ERROR_OTHER";
    }
}

libusb_device_handle *LIBUSB_CALL libusb_open_device_with_vid_pid(libusb_context *, uint16_t vid, uint16_t pid)
{
    QMutexLocker lock(&standInLock);
    // Each id is padded to four hex digits, so 0x0416 and 0x5011 log as "open 0416:5011". The ids
    // are only logged, not compared with the device's.
    called(QStringLiteral("open %1:%2").arg(vid, 4, 16, QLatin1Char('0')).arg(pid, 4, 16, QLatin1Char('0')));
    if (!standInSetup.deviceThere)
        return nullptr;
    ++standInRecord.openHandles;
    return reinterpret_cast<libusb_device_handle *>(&standInHandle);
}

ssize_t LIBUSB_CALL libusb_get_device_list(libusb_context *, libusb_device ***list)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("device list"));
    // The list is static and ends in a null entry, so it is the same array on every call and there
    // is nothing to release when it is freed.
    static libusb_device *devices[2] = {nullptr, nullptr};
    const bool there = standInSetup.deviceThere;
    devices[0] = there ? reinterpret_cast<libusb_device *>(&standInDevice) : nullptr;
    *list = devices;
    return there ? 1 : 0;
}

void LIBUSB_CALL libusb_free_device_list(libusb_device **, int)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("free device list"));
}

int LIBUSB_CALL libusb_get_device_descriptor(libusb_device *, libusb_device_descriptor *desc)
{
    QMutexLocker lock(&standInLock);
    *desc = {};
    desc->bLength = LIBUSB_DT_DEVICE_SIZE;
    desc->bDescriptorType = LIBUSB_DT_DEVICE;
    desc->idVendor = 0x0416;
    desc->idProduct = 0x5011;
    // In USB an index of 0 means that there is no such string. The indexes 1, 2 and 3 must keep
    // the order of the texts in libusb_get_string_descriptor_ascii.
    desc->iManufacturer = standInSetup.manufacturer.isEmpty() ? 0 : 1;
    desc->iProduct = standInSetup.product.isEmpty() ? 0 : 2;
    desc->iSerialNumber = standInSetup.serialNumber.isEmpty() ? 0 : 3;
    desc->bNumConfigurations = 1;
    return 0;
}

uint8_t LIBUSB_CALL libusb_get_bus_number(libusb_device *)
{
    return 1;
}

uint8_t LIBUSB_CALL libusb_get_device_address(libusb_device *)
{
    return 4;
}

// Both ways of opening return the same handle value, so only the count tells how many are open.
int LIBUSB_CALL libusb_open(libusb_device *, libusb_device_handle **handle)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("open device"));
    ++standInRecord.openHandles;
    *handle = reinterpret_cast<libusb_device_handle *>(&standInHandle);
    return 0;
}

int LIBUSB_CALL libusb_get_string_descriptor_ascii(
    libusb_device_handle *, uint8_t index, unsigned char *data, int length)
{
    QMutexLocker lock(&standInLock);
    const QString texts[] = {standInSetup.manufacturer, standInSetup.product, standInSetup.serialNumber};
    // Checked before the array is indexed; index 0 would otherwise read before its start.
    if (index < 1 || index > 3)
        return LIBUSB_ERROR_INVALID_PARAM;
    // The text is cut to the buffer and gets no terminator, so the caller has to use the returned
    // count: "SN123" with length 3 gives "SN1" and 3.
    const QByteArray text = texts[index - 1].toLatin1().left(length);
    std::memcpy(data, text.constData(), size_t(text.size()));
    return int(text.size());
}

libusb_device *LIBUSB_CALL libusb_get_device(libusb_device_handle *)
{
    return reinterpret_cast<libusb_device *>(&standInDevice);
}

int LIBUSB_CALL libusb_set_auto_detach_kernel_driver(libusb_device_handle *, int enable)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("auto detach %1").arg(enable));
    return 0;
}

int LIBUSB_CALL libusb_get_config_descriptor(libusb_device *, uint8_t index, libusb_config_descriptor **config)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("config descriptor %1").arg(index));
    // Allocated on each call and deleted by libusb_free_config_descriptor. The interface it points
    // to is static and outlives it.
    auto *c = new libusb_config_descriptor {};
    c->bLength = 9;
    c->bDescriptorType = LIBUSB_DT_CONFIG;
    c->bNumInterfaces = 1;
    c->bConfigurationValue = 1;
    c->interface = &standInInterface;
    *config = c;
    return 0;
}

void LIBUSB_CALL libusb_free_config_descriptor(libusb_config_descriptor *config)
{
    delete config;
}

int LIBUSB_CALL libusb_get_configuration(libusb_device_handle *, int *config)
{
    QMutexLocker lock(&standInLock);
    *config = standInSetup.activeConfiguration;
    return 0;
}

int LIBUSB_CALL libusb_set_configuration(libusb_device_handle *, int configuration)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("set configuration %1").arg(configuration));
    // Written back to the setup, so libusb_get_configuration reports the new value until the next
    // reset.
    standInSetup.activeConfiguration = configuration;
    return 0;
}

int LIBUSB_CALL libusb_claim_interface(libusb_device_handle *, int interfaceNumber)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("claim %1").arg(interfaceNumber));
    // The claim is logged above even when it fails, so the log shows attempts and not successes.
    return standInSetup.claimFails ? LIBUSB_ERROR_BUSY : 0;
}

int LIBUSB_CALL libusb_release_interface(libusb_device_handle *, int interfaceNumber)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("release %1").arg(interfaceNumber));
    return 0;
}

void LIBUSB_CALL libusb_close(libusb_device_handle *)
{
    QMutexLocker lock(&standInLock);
    called(QStringLiteral("close"));
    --standInRecord.openHandles;
}

int LIBUSB_CALL libusb_bulk_transfer(libusb_device_handle *, unsigned char endpoint, unsigned char *data, int length,
    int *transferred, unsigned int timeout)
{
    QMutexLocker lock(&standInLock);
    // A run of transfers makes one "bulk" entry, so the call log does not depend on how the data
    // was split. Three transfers between a claim and a release log "bulk" once, while endpoints,
    // timeouts and lengths gain three entries each.
    if (standInRecord.calls.isEmpty() || !standInRecord.calls.last().startsWith(QLatin1String("bulk")))
        called(QStringLiteral("bulk"));
    standInRecord.endpoints << endpoint;
    standInRecord.timeouts << timeout;
    standInRecord.lengths << length;
    int takes = length;
    int result = 0;
    // The counter moves on whether or not it matches. With shortTransfer 1, the first transfer
    // compares 0 and passes whole, the second compares 1 and is cut. The default of -1 matches
    // none.
    if (standInTransfers++ == standInSetup.shortTransfer) {
        // Capped at length so that the append below does not read past the caller's data. For 64
        // bytes and shortTakes 10, lengths records 64 and received grows by 10.
        takes = qMin(length, standInSetup.shortTakes);
        result = standInSetup.shortResult;
    }
    standInRecord.received.append(reinterpret_cast<const char *>(data), takes);
    *transferred = takes;
    return result;
}

} // extern "C"
