#include "ui/controls/ScanStrip.h"

#include "ui/host/VelkoDialog.h"

#include <QApplication>
#include <QWidget>

namespace ScanStrip {

bool isOnScreen(const QWidget *strip)
{
    return strip && strip->isVisible() && !strip->visibleRegion().isEmpty()
        && VelkoDialog::openDialogs(true).isEmpty() && !QApplication::activeModalWidget();
}

} // namespace ScanStrip
