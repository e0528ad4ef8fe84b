/*
 * Turns status codes, tile positions and hex text into colours, and keeps the one theme that
 * theme() hands out. That theme is a static built on first use and replaced as a whole by
 * setTheme(). Both builders store the family from fontFamily() in their theme, and font() reads it
 * back from the theme in force.
 */
#include "ui/theme/ColorHelper.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>
#include <array>

namespace {

constexpr std::array<QRgb, 10> kTileColors = {0xFF4CAF50, 0xFF03A9F4, 0xFF795548, 0xFF3F51B5, 0xFFFF5722, 0xFFE91E63,
    0xFFE040FB, 0xFF009688, 0xFFAFB42B, 0xFF512DA8};

VelkoTheme &currentTheme()
{
    // Built on the first call. If that comes before the application object exists, the font search
    // is skipped and the theme keeps the family it got until setTheme() replaces it.
    static VelkoTheme t = ColorHelper::buildLightTheme();
    return t;
}

QString findOxygen()
{
    const QStringList names = {QStringLiteral("Oxygen-Sans"), QStringLiteral("Oxygen")};
    auto installed = [&]() -> QString {
        const QStringList families = QFontDatabase::families();
        // The order of names is the order of preference, and the spelling returned is the one from
        // this list, whatever case the system uses.
        for (const QString &n : names)
            if (families.contains(n, Qt::CaseInsensitive))
                return n;
        return {};
    };
    QString found = installed();
    if (!found.isEmpty())
        return found;
    // Not known to the font configuration: look for the packaged files in the system font folders.
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    dirs << QStringLiteral("/usr/share/fonts/truetype/oxygen") << QStringLiteral("/usr/share/fonts/oxygen");
    for (const QString &dir : dirs) {
        for (const QString &file : {QStringLiteral("Oxygen-Sans.ttf"), QStringLiteral("Oxygen-Sans-Bold.ttf")}) {
            const QString path = QDir(dir).filePath(file);
            if (QFile::exists(path)) {
                const int id = QFontDatabase::addApplicationFont(path);
                // The first family name found is kept, but the loops run on so that the bold file
                // is registered as well. A negative id means the font could not be loaded.
                if (id >= 0 && found.isEmpty())
                    found = QFontDatabase::applicationFontFamilies(id).value(0);
            }
        }
    }
    return found;
}

} // namespace

QColor ColorHelper::statusColor(const QString &status)
{
    if (status == u"2" || status == u"3")
        return color(clr_complete);
    if (status == u"4")
        return color(clr_cancel);
    if (status == u"5")
        return color(clr_dispatch);
    if (status == u"6")
        return color(clr_pending);
    if (status == u"7")
        return color(clr_ready);
    return color(clr_process);
}

std::optional<QColor> ColorHelper::itemStatusColor(const QString &status)
{
    if (status == u"0")
        return color(status_new);
    if (status == u"1")
        return color(status_preparing);
    if (status == u"2")
        return color(status_served);
    if (status == u"4")
        return color(status_prepared);
    return std::nullopt;
}

QColor ColorHelper::itemColor(int position, const QString &style)
{
    if (style == u"singlecolor")
        return color(MEDIUMGREY);
    const int n = int(kTileColors.size());
    // In C++ the remainder keeps the sign of the dividend, so n is added and the result reduced
    // again: position 12 gives 2, and -1 gives -1, then 9.
    return color(kTileColors[((position % n) + n) % n]);
}

std::optional<QColor> ColorHelper::convertStringToColor(const QString &text)
{
    QString code = text;
    code.remove(u'#');
    // Six digits carry no alpha, so full opacity is put in front: "#4CAF50" becomes FF4CAF50.
    if (code.size() == 6)
        code.prepend(QStringLiteral("FF"));
    if (code.size() != 8)
        return std::nullopt;
    // A code with other characters keeps the tile's own colour.
    for (QChar c : code)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    bool ok = false;
    const uint argb = code.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

VelkoTheme ColorHelper::buildLightTheme()
{
    VelkoTheme t;
    t.dark = false;
    t.primary = Qt::white;
    t.pageBg = Qt::white;
    t.dialogBg = Qt::white;
    // Alpha 31 of 255 is about 12% black, so a card tints the background beneath it instead of
    // covering it.
    t.card = QColor(0, 0, 0, 31);
    t.divider = color(DIVIDERCLR);
    t.hint = color(SECONDARYTEXT);
    t.text = color(PRIMARYTEXT);
    t.icon = color(PRIMARYTEXT);
    t.secondary = color(BASECLR);
    t.splash = color(SELECTEDCLR);
    t.cartArea = color(BLACKBGCLR);
    t.fontFamily = fontFamily();
    return t;
}

VelkoTheme ColorHelper::buildDarkTheme()
{
    VelkoTheme t;
    t.dark = true;
    t.primary = Qt::black;
    t.pageBg = Qt::black;
    t.dialogBg = Qt::black;
    t.card = QColor(255, 255, 255, 61);
    t.divider = QColor(0xFF9E9E9E);
    t.hint = QColor(0xFF9E9E9E);
    t.text = Qt::white;
    t.icon = Qt::white;
    t.secondary = color(DARKBLUECLR);
    t.splash = QColor(255, 255, 255, 40);
    // Despite its name this is an opaque dark grey, while the light theme's cart area is a nearly
    // clear black.
    t.cartArea = color(WHITEBGCLR);
    t.fontFamily = fontFamily();
    return t;
}

const VelkoTheme &ColorHelper::theme()
{
    return currentTheme();
}

void ColorHelper::setTheme(const VelkoTheme &theme)
{
    currentTheme() = theme;
}

QString ColorHelper::fontFamily()
{
    static QString family;
    static bool looked = false;
    // Before the application object exists the search is put off and the flag stays false, so a
    // later call can still find the font. After one search the answer is kept, even an empty one.
    if (!looked && qGuiApp) {
        looked = true;
        family = findOxygen();
    }
    return family.isEmpty() ? QGuiApplication::font().family() : family;
}

QFont ColorHelper::font(int pixelSize, bool bold)
{
    QFont f(theme().fontFamily.isEmpty() ? fontFamily() : theme().fontFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
