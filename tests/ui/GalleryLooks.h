#pragma once

#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "ui/host/ThemeApplier.h"
#include "ui/theme/ColorHelper.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>

// The looks the pictures of the kit and of the parts built on it are taken in: light, dark and
// Arabic right-to-left. A picture shows a screen with the dialogs open over it; with
// TAVIKORN_GALLERY_DIR set it is written there to be looked at.
namespace GalleryLooks {

inline void addLooks()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
    QTest::newRow("rtl") << QStringLiteral("rtl");
}

inline void apply(const QString &look)
{
    const bool rtl = look == u"rtl";
    AppLocalizations::load(rtl ? QStringLiteral("ar") : QStringLiteral("en"));
    QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeApplier::apply(look == u"dark");
}

inline void reset()
{
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    ThemeApplier::apply(false);
    AppLocalizations::load(QStringLiteral("en"));
}

// A screen in the page colour of the look in force.
inline std::unique_ptr<QWidget> newScreen(QSize size)
{
    auto screen = std::make_unique<QWidget>();
    screen->setObjectName(QStringLiteral("galleryScreen"));
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(QStringLiteral("#galleryScreen{background:%1;}").arg(ColorHelper::theme().pageBg.name()));
    screen->resize(size);
    return screen;
}

// False when no picture could be taken or written.
[[nodiscard]] inline bool save(QWidget *screen, const QString &name)
{
    settle();
    QPixmap shot = screen->grab();
    QPainter p(&shot);
    for (VelkoDialog *d : VelkoDialog::openDialogs(true))
        p.drawPixmap(d->geometry().topLeft() - screen->geometry().topLeft(), d->grab());
    p.end();
    if (shot.isNull())
        return false;
    const QString dir = qEnvironmentVariable("TAVIKORN_GALLERY_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    return shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace GalleryLooks
