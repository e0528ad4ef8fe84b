#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Linked into a test in place of libusb: one printer, 0416:5011 at bus 1 address 4, whose first
// interface has an IN endpoint before its two OUT endpoints. It records every call, the endpoint and time-out of each
// bulk transfer and the bytes received, and fails on demand. Calls come from the transport's worker thread; read the
// record once the job has finished.
namespace LibusbStandIn {

struct Setup {
    bool initFails = false;
    bool deviceThere = true;
    // Its string descriptors; an empty one is a descriptor the device does not have.
    QString manufacturer = QStringLiteral("Winbond");
    QString product = QStringLiteral("POS-80");
    QString serialNumber = QStringLiteral("SN123");
    bool claimFails = false;
    int activeConfiguration = 0; // 0: unconfigured
    // Transfer `transfer` (0 first) takes only `takes` bytes and ends with `result`.
    int shortTransfer = -1;
    int shortTakes = 0;
    int shortResult = 0;
};

struct Record {
    QStringList calls;
    QList<unsigned char> endpoints;
    QList<unsigned> timeouts;
    QList<int> lengths;
    QByteArray received;
    int openHandles = 0;
    int contexts = 0;
};

void reset(const Setup &setup = {});
Record record();

} // namespace LibusbStandIn
