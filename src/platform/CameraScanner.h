#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// One barcode scan with the device's camera, with a cancel button. A cancelled scan answers "-1".
class CameraScanner
{
public:
    static inline const QString CANCELLED = QStringLiteral("-1");

    virtual ~CameraScanner();
    virtual QCoro::Task<QString> scan(const QString &cancelLabel) = 0;
};

// A desktop terminal has no camera scanner: it says that only keyboard-wedge scanners work and
// answers as a cancelled scan.
class DesktopCameraScanner : public CameraScanner
{
public:
    QCoro::Task<QString> scan(const QString &cancelLabel) override;
};
