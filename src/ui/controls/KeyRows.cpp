/*
 * Relies on child widgets being painted over their parent, so one fill makes every separator line.
 */
#include "ui/controls/KeyRows.h"

#include "ui/controls/KeyPadKey.h"

#include <QPainter>

void KeyRows::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(linesRect(), KeyPadKey::lineColor());
}

void KeyRows::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    place();
}
