/*
 * Draws a keypad key as a flat cell and divides an area among rows of keys. Painting goes from the
 * background to the press tint to the mark, whose colour is worked out from the background alone,
 * so it stays the same while the key is down. placeRows() uses one division routine for the height
 * and again for each row's width, so rows with different numbers of keys still end at the same
 * right edge.
 */
#include "ui/controls/KeyPadKey.h"

#include "ui/theme/ColorHelper.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The alpha test comes first because Qt::transparent is black with zero alpha: by lightness alone
// it would get a white label on whatever lies beneath.
QColor labelColorOn(const QColor &bg)
{
    // Whatever the caller paints the keys with, the label stays readable.
    return bg.alpha() > 0 && bg.lightnessF() < 0.5 ? QColor(Qt::white) : ColorHelper::color(ColorHelper::PRIMARYTEXT);
}

void drawBackspace(QPainter &p, const QRectF &box, const QColor &c)
{
    // The shorter side sets the scale, so a wide key does not stretch the mark. A 72 by 56 key
    // gives s = 23.5 and an outline of about 28.2 by 18.8.
    const qreal s = qMin(box.width(), box.height()) * 0.42;
    const QRectF r(box.center().x() - s * 0.6, box.center().y() - s * 0.4, s * 1.2, s * 0.8);
    QPainterPath shape;
    shape.moveTo(r.left(), r.center().y());
    shape.lineTo(r.left() + r.height() * 0.5, r.top());
    shape.lineTo(r.right(), r.top());
    shape.lineTo(r.right(), r.bottom());
    shape.lineTo(r.left() + r.height() * 0.5, r.bottom());
    shape.closeSubpath();
    p.setPen(QPen(c, qMax<qreal>(1.5, s / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The cross is centred in the body right of the slanted tip, not in the whole outline: with
    // the sizes above that is 18.8 from the left edge.
    const qreal cx = r.left() + r.height() * 0.5 + (r.width() - r.height() * 0.5) / 2;
    const qreal d = r.height() * 0.2;
    p.drawLine(QPointF(cx - d, r.center().y() - d), QPointF(cx + d, r.center().y() + d));
    p.drawLine(QPointF(cx + d, r.center().y() - d), QPointF(cx - d, r.center().y() + d));
}

// Splits `total` into `n` parts with one-unit gaps; the last part takes what the division leaves,
// so the keys end flush with the edge.
QList<QPair<int, int>> keySpans(int total, int n)
{
    QList<QPair<int, int>> spans;
    // `n` is the divisor and must be at least one. For 100 units and 3 parts, each is 98 / 3 = 32,
    // giving starts 0, 33 and 66 and a last part of 34.
    const int each = qMax(1, (total - (n - 1)) / n);
    int at = 0;
    for (int i = 0; i < n; ++i) {
        const int len = i == n - 1 ? qMax(1, total - at) : each;
        spans.append({at, len});
        at += len + 1;
    }
    return spans;
}

} // namespace

KeyPadKey::KeyPadKey(const QString &label, const QColor &background, bool bold, bool backspace, QWidget *parent)
    : QAbstractButton(parent)
    , m_bg(background)
    , m_bold(bold)
    , m_backspace(backspace)
{
    setText(label);
    // A backspace key paints its mark instead of its text, so its label serves assistive tools
    // rather than the eye.
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(ColorHelper::font(bold ? 26 : 24, bold));
}

QSize KeyPadKey::sizeHint() const
{
    return QSize(72, 56);
}

QSize KeyPadKey::minimumSizeHint() const
{
    return QSize(MIN_HEIGHT, MIN_HEIGHT);
}

QColor KeyPadKey::lineColor()
{
    return ColorHelper::theme().divider;
}

void KeyPadKey::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_bg);
    if (isDown())
        p.fillRect(rect(), ColorHelper::theme().splash);
    const QColor fg = labelColorOn(m_bg);
    if (m_backspace) {
        drawBackspace(p, rect(), fg);
        return;
    }
    p.setPen(fg);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

void KeyPadKey::placeRows(const QList<QList<KeyPadKey *>> &rows, QSize size)
{
    const auto ys = keySpans(size.height(), int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto xs = keySpans(size.width(), int(rows[r].size()));
        for (int i = 0; i < rows[r].size(); ++i)
            rows[r][i]->setGeometry(xs[i].first, ys[r].first, xs[i].second, ys[r].second);
    }
}
