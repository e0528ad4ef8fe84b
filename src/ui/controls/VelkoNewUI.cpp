/*
 * Builds a push button whose bundled picture is recoloured white once, in the constructor; later
 * orientation changes only resize the icon.
 */
#include "ui/controls/VelkoNewUI.h"

#include "ui/theme/ColorHelper.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

VelkoNewUI::VelkoNewUI(const QString &title, const QString &image, std::function<void()> action, QWidget *parent)
    : QPushButton(title, parent)
    , m_image(image)
{
    setFont(ColorHelper::font(20, true));
    setMinimumHeight(MIN_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                                 "text-align:left;padding-left:16px;}QPushButton:focus{border:2px solid white;}")
                      .arg(ColorHelper::color(ColorHelper::BTNBGCLR).name()));
    const QPixmap picture(QStringLiteral(":/assets/images/") + image);
    // A picture that fails to load leaves a tile with its title alone.
    if (!picture.isNull()) {
        // Only the picture's shape counts: it shows white on the tile.
        QPixmap white(picture.size());
        // A new pixmap starts with undefined pixels, and leftover alpha would show up as white.
        white.fill(Qt::transparent);
        QPainter p(&white);
        p.drawPixmap(0, 0, picture);
        // SourceIn keeps the alpha already painted and replaces the colour, so a half-transparent
        // edge becomes half-transparent white.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(white.rect(), Qt::white);
        p.end();
        setIcon(QIcon(white));
    }
    setLandscape(false);
    connect(this, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
}

void VelkoNewUI::setLandscape(bool landscape)
{
    const int side = landscape ? 50 : 30;
    setIconSize(QSize(side, side));
}
