#include "ui/controls/VelkoNewUI.h"

#include "ui/theme/ColorHelper.h"

#include <QIcon>
#include <QPixmap>

VelkoNewUI::VelkoNewUI(const QString &title, const QString &image, std::function<void()> action, QWidget *parent)
    : QPushButton(title, parent)
    , m_image(image)
{
    setFont(ColorHelper::font(20, true));
    setMinimumHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                                 "text-align:left;padding-left:16px;}QPushButton:focus{border:2px solid white;}")
                      .arg(ColorHelper::color(ColorHelper::BTNBGCLR).name()));
    QPixmap picture(QStringLiteral(":/assets/images/") + image);
    if (!picture.isNull())
        setIcon(QIcon(picture));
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
