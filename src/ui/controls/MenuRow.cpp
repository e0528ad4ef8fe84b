/*
 * Turns a mouse release into a call of the row's callback and makes arrow labels that have no
 * parent until the caller places them.
 */
#include "ui/controls/MenuRow.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

MenuRow::MenuRow(const QString &name, std::function<void()> tap, QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
{
    setObjectName(name);
    if (m_tap)
        setCursor(Qt::PointingHandCursor);
}

QLabel *MenuRow::forwardArrow(const QWidget *row)
{
    auto *icon = new QLabel;
    // QImage is used for its mirrored(), which QPixmap lacks. The direction is read once, so a
    // later change to the row does not turn the arrow.
    const QImage arrow = VelkoIcons::pixmap(VelkoIcons::ArrowBack, ColorHelper::color(ColorHelper::GRAYCLR), 20)
                             .toImage()
                             .mirrored(row->layoutDirection() == Qt::LeftToRight, false);
    icon->setPixmap(QPixmap::fromImage(arrow));
    return icon;
}

void MenuRow::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, hence
    // the bounds test.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_tap)
        m_tap();
}
