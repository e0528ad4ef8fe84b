/*
 * Maps the theme's colours onto Qt's palette roles and picks the tint behind dialogs.
 */
#include "ui/theme/VelkoTheme.h"

#include "ui/theme/ColorHelper.h"

QPalette VelkoTheme::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, pageBg);
    p.setColor(QPalette::Base, pageBg);
    p.setColor(QPalette::AlternateBase, card);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Button, pageBg);
    p.setColor(QPalette::PlaceholderText, hint);
    // Selections look the same in both themes: main colour with white text.
    p.setColor(QPalette::Highlight, QColor::fromRgba(ColorHelper::BASECLR));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, dialogBg);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Mid, divider);
    return p;
}

QColor VelkoTheme::barrier() const
{
    // Black pages cannot be darkened, so the dark theme lays white at about 54% over them.
    return dark ? QColor(255, 255, 255, 138) : QColor(0, 0, 0, 128);
}
