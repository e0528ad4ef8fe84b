/*
 * Dialog widths are shares of the screen width, larger in portrait; a square screen counts as
 * portrait, an unknown kind as "min".
 */
#include "ui/theme/DimenHelper.h"

double DimenHelper::contextBoxWidth(const QSizeF &screen, const QString &kind)
{
    const bool max = kind == u"max";
    const double factor = isLandscape(screen) ? (max ? 0.7 : 0.5) : (max ? 0.9 : 0.6);
    return screen.width() * factor;
}

double DimenHelper::minDialogWidth(const QSizeF &screen)
{
    return isLandscape(screen) ? screen.width() * 0.6 : screen.width();
}
