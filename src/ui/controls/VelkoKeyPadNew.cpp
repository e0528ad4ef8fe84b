/*
 * Hosts a key grid in fill mode and gives its cells a new ratio whenever the screen watch reports
 * a size or the fallback context is set.
 */
#include "ui/controls/VelkoKeyPadNew.h"

#include "ui/controls/KeyGrid.h"
#include "ui/controls/ScreenWatch.h"

#include <QVBoxLayout>

VelkoKeyPadNew::VelkoKeyPadNew(OnChange onChange, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_grid(new KeyGrid(std::move(onChange), text, KeyGrid::Fill))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { build(screen); }))
{
    setLayoutDirection(Qt::LeftToRight);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_grid);
    build(m_watch->screen());
}

void VelkoKeyPadNew::setScreenContext(QWidget *context)
{
    m_watch->setFallback(context);
    build(m_watch->screen());
}

void VelkoKeyPadNew::build(QSize screen)
{
    m_isPortrait = ScreenWatch::isPortrait(screen);
    // The qMax keeps the divisor above zero. A 400 by 800 portrait screen gives 400 / 400, a ratio
    // of 1.
    const double halfHeight = qMax(1, screen.height()) / 2.0;
    m_grid->setCellRatio(m_isPortrait ? screen.width() / halfHeight : 4.5);
}
