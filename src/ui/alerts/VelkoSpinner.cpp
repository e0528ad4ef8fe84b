/*
 * Draws a faint full ring with a three-quarter arc over it, and turns the arc by repainting on a
 * timer. The timer is created at the first show and stopped on hide. The step outlives a hide, so
 * the arc goes on from where it stood.
 */
#include "ui/alerts/VelkoSpinner.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPainter>

VelkoSpinner::VelkoSpinner(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(56, 56);
    setAttribute(Qt::WA_TranslucentBackground);
}

VelkoSpinner::~VelkoSpinner() = default;

void VelkoSpinner::showEvent(QShowEvent *)
{
    if (!m_timer) {
        m_timer = Platform::clock().createTimer();
        connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
            m_step = (m_step + 1) % 60;
            update();
        });
    }
    m_timer->start(33, true);
}

void VelkoSpinner::hideEvent(QHideEvent *)
{
    if (m_timer)
        m_timer->stop();
}

void VelkoSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = 4.5;
    const QRectF r = QRectF(rect()).adjusted(w + 6, w + 6, -w - 6, -w - 6);
    QColor track = m_color;
    track.setAlpha(40);
    p.setPen(QPen(track, w));
    p.drawEllipse(r);
    p.setPen(QPen(m_color, w, Qt::SolidLine, Qt::RoundCap));
    // QPainter takes sixteenths of a degree, anticlockwise from three o'clock. Step 0 starts at
    // the top; step 15 gives 1440 - 1440 = 0, a quarter turn clockwise.
    const int start = 90 * 16 - m_step * 6 * 16;
    p.drawArc(r, start, -270 * 16);
}
