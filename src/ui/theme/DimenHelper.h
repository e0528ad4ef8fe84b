#pragma once

#include <QSizeF>
#include <QString>

// Dialog widths from the screen size: landscape only when wider than high.
class DimenHelper
{
public:
    static bool isLandscape(const QSizeF &screen) { return screen.width() > screen.height(); }
    // kind "max" or "min".
    static double contextBoxWidth(const QSizeF &screen, const QString &kind);
    static double minDialogWidth(const QSizeF &screen);
};
