/*
 * Pushes a theme into the kit's colour helper first and then into the application's palette, font
 * and style sheet; the flag overload picks a built theme and goes the same way.
 */
#include "ui/host/ThemeApplier.h"

#include "ui/theme/ColorHelper.h"

#include <QApplication>

void ThemeApplier::apply(const VelkoTheme &theme)
{
    // Done before the check below, so the theme is set even when no application object exists yet.
    ColorHelper::setTheme(theme);
    if (!qApp)
        return;
    QApplication::setPalette(theme.palette());
    QFont f = ColorHelper::font(16);
    QApplication::setFont(f);
    // Scroll bars in the grey of the kit, thin but wide enough to drag with a finger.
    qApp->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:10px;background:transparent;}"
                       "QScrollBar::handle:vertical{background:#5A5A5A;border-radius:5px;min-height:40px;}"
                       "QScrollBar:horizontal{height:10px;background:transparent;}"
                       "QScrollBar::handle:horizontal{background:#5A5A5A;border-radius:5px;min-width:40px;}"
                       "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"));
}

// The chosen theme is a VelkoTheme, so the call resolves to the other overload and does not
// recurse.
void ThemeApplier::apply(bool dark)
{
    apply(dark ? ColorHelper::buildDarkTheme() : ColorHelper::buildLightTheme());
}
