#pragma once

#include "ui/theme/VelkoTheme.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

// The terminal's named colours (ARGB), its two themes, the status colours and the dish-tile colours.
// Reads no settings: the dark flag and the colour style come from the caller.
class ColorHelper
{
public:
    static constexpr QRgb BASECLR = 0xFF009688;
    static constexpr QRgb BTNBGCLR = BASECLR;
    static constexpr QRgb BTNTXTCLR = 0xFFFFFFFF;
    static constexpr QRgb DARKBASECLR = 0xFF036D63;
    static constexpr QRgb BASEDIVIDERCLR = 0x17009688; // main colour at 9%
    static constexpr QRgb BGCLR = 0xFFEBF7F5;
    static constexpr QRgb SELECTEDCLR = 0xFFD9EFED;
    static constexpr QRgb PRIMARYTEXT = 0xFF212121;
    static constexpr QRgb SECONDARYTEXT = 0xFF505050;
    static constexpr QRgb BGTXTCLR = 0xFF000000;
    static constexpr QRgb GRAYCLR = 0xFF5A5A5A;
    static constexpr QRgb MEDIUMGREY = 0xFF979797;
    static constexpr QRgb LIGHTGRAYCLR = 0xFFD6D6D6;
    static constexpr QRgb DIVIDERCLR = 0xFFD4D4D4;
    static constexpr QRgb BORDERCLR = 0xFFAFAFAF;
    static constexpr QRgb REDCLR = 0xFFFF4444;
    static constexpr QRgb DARKREDCLR = 0xFFD0021B;
    static constexpr QRgb ORANGE = 0xFFE58702;
    static constexpr QRgb BLUE = 0xFF00BCD4;
    static constexpr QRgb BLUE1 = 0xFF03A9F4;
    static constexpr QRgb DARKBLUECLR = 0xFF0099CC;
    static constexpr QRgb LIGHTSKYBLUE = 0x8087CEFA;
    static constexpr QRgb WHITEBGCLR = 0xFF323232;
    static constexpr QRgb BLACKBGCLR = 0x05000000; // black at 2%
    static constexpr QRgb k_red = 0xFFC62828;
    static constexpr QRgb k_green = 0xFF4CAF50;
    static constexpr QRgb k_blue = 0xFF03A9F4;

    static constexpr QRgb clr_process = DARKBLUECLR;
    static constexpr QRgb clr_complete = 0xFF669900;
    static constexpr QRgb clr_cancel = 0xFFCC0000;
    static constexpr QRgb clr_dispatch = 0xFF00DDFF;
    static constexpr QRgb clr_pending = 0xFFFF8800;
    static constexpr QRgb clr_ready = BASECLR;

    static constexpr QRgb status_new = MEDIUMGREY;
    static constexpr QRgb status_preparing = 0xFFFF5722;
    static constexpr QRgb status_served = DARKREDCLR;
    static constexpr QRgb status_prepared = k_green;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }

    // Order status code to colour; unknown codes look "in process".
    static QColor statusColor(const QString &status);
    // Kitchen item status code to colour; none for cancelled and unknown codes.
    static std::optional<QColor> itemStatusColor(const QString &status);
    // Dish tile colour by its position in the shown list and the `colorstyle` setting.
    static QColor itemColor(int position, const QString &style);
    // "#RRGGBB", "RRGGBB" or "AARRGGBB" (hash signs ignored); none for anything else.
    static std::optional<QColor> convertStringToColor(const QString &text);

    static VelkoTheme buildLightTheme();
    static VelkoTheme buildDarkTheme();

    // The theme in force (light until the app sets another).
    static const VelkoTheme &theme();
    static void setTheme(const VelkoTheme &theme);

    // Oxygen when the system has it, else the default family.
    static QString fontFamily();
    // The theme's typeface at a pixel size.
    static QFont font(int pixelSize, bool bold = false);
};
