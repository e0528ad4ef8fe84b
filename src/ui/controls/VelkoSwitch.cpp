/*
 * Paints a checkable button as a track with a round knob, leaving the on/off state to
 * QAbstractButton. The drawing takes its state from arguments, so other widgets can call it too.
 */
#include "ui/controls/VelkoSwitch.h"

#include "ui/theme/ColorHelper.h"

#include <QPainter>

VelkoSwitch::VelkoSwitch(bool value, QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VelkoSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect(), isChecked(), layoutDirection());
}

void VelkoSwitch::paint(QPainter &p, const QRect &box, bool on, Qt::LayoutDirection direction)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    const int width = box.width();
    const int height = box.height();
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    // In a 56 by 40 box the track runs from x 8 to 48 and y 12 to 28, and the knob's centre is at
    // x 40 or 16.
    const QRectF track(8, height / 2.0 - 8, width - 16, 16);
    QColor trackColor = on ? main : QColor(0xFF9E9E9E);
    trackColor.setAlpha(on ? 128 : 160);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor);
    p.drawRoundedRect(track, 8, 8);
    bool right = on;
    // Reading right to left, on is at the left end.
    if (direction == Qt::RightToLeft)
        right = !right;
    const QPointF knob(right ? width - 16 : 16, height / 2.0);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(knob + QPointF(0, 1), 11, 11);
    p.setBrush(on ? main : QColor(0xFFFAFAFA));
    p.drawEllipse(knob, 10, 10);
    p.restore();
}
