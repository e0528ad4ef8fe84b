/*
 * Each function fills a QPushButton style sheet with colours and returns it as text. The two that
 * take a theme follow its colours, the others use only the main colour. None of them sets a text
 * colour.
 */
#include "ui/theme/velkoStyle.h"

#include "ui/theme/ColorHelper.h"

namespace {
QString name(const QColor &c)
{
    // The eight-digit form keeps the alpha, which translucent colours such as the dark theme's
    // splash need.
    return c.name(QColor::HexArgb);
}
const QString kMain = ColorHelper::color(ColorHelper::BASECLR).name();
} // namespace

namespace velkoStyle {

QString btnBoxBorder(const VelkoTheme &theme)
{
    return QStringLiteral("QPushButton{background:transparent;border:1px solid %1;border-radius:5px;"
                          "padding:0 5px;min-height:44px;}QPushButton:pressed{background:%2;}")
        .arg(name(theme.divider), name(theme.splash));
}

QString btnSelectedBoxBorder()
{
    // One arg() call replaces both %1 marks. The border, though invisible on its own fill, keeps
    // the button the same size as its unselected form.
    return QStringLiteral("QPushButton{background:%1;border:1px solid %1;border-radius:5px;padding:0 5px;"
                          "min-height:44px;}")
        .arg(kMain);
}

QString btnBoxBorder1()
{
    return QStringLiteral("QPushButton{background:transparent;border:1px solid %1;border-radius:30px;"
                          "padding:10px;min-height:44px;}")
        .arg(kMain);
}

QString buttonBoxBorder()
{
    return QStringLiteral("QPushButton{background:%1;border:1px solid %1;border-radius:5px;min-height:44px;}")
        .arg(kMain);
}

QString buttonCheck()
{
    return QStringLiteral("QPushButton{background:%1;border:none;border-radius:0;padding:15px 5px;}").arg(kMain);
}

QString buttonUnCheck(const VelkoTheme &theme)
{
    return QStringLiteral("QPushButton{background:%1;border:none;border-radius:0;padding:15px 5px;}")
        .arg(name(theme.primary));
}

} // namespace velkoStyle
