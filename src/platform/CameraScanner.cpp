#include "platform/CameraScanner.h"

#include "core/AppLocalizations.h"
#include "core/UiHook.h"

CameraScanner::~CameraScanner() = default;

QCoro::Task<QString> DesktopCameraScanner::scan(const QString &cancelLabel)
{
    Q_UNUSED(cancelLabel);
    UiHook::current().showMessage(tr_("camera_scan_unavailable"));
    co_return CANCELLED;
}
