/*
 * Draws a radio row by hand and measures it with the same paddings it paints with. A tap only runs
 * the caller's action: the mark changes when the owner calls setSelected, which is also how the
 * other rows of a group get cleared.
 */
#include "ui/controls/VelkoRadio.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QPainter>

namespace {
constexpr int kPad = 12;
} // namespace

VelkoRadio::VelkoRadio(bool selected, const QString &label, int fontSize, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_selected(selected)
{
    setText(label);
    setFont(ColorHelper::font(fontSize));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action] {
        if (action)
            action();
    });
}

// Width for the whole label on one line; narrower rows get their height from heightForWidth.
QSize VelkoRadio::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(VelkoIcons::MARK_SIZE + VelkoIcons::MARK_GAP + fm.horizontalAdvance(text()) + 2 * kPad, qMax(48, fm.height() + 2 * kPad));
}

// Wraps the label in the width left beside the mark, at least 1, inside a box tall enough not to
// limit it. A text 20 high gives 44, raised to 48; one 40 high gives 64.
int VelkoRadio::heightForWidth(int w) const
{
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(QRect(0, 0, qMax(1, w - VelkoIcons::MARK_SIZE - VelkoIcons::MARK_GAP - 2 * kPad), 10000), Qt::TextWordWrap, text());
    return qMax(48, r.height() + 2 * kPad);
}

void VelkoRadio::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.fillRect(rect(), ColorHelper::theme().splash);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int iconX = rtl ? width() - kPad - VelkoIcons::MARK_SIZE : kPad;
    p.drawPixmap(iconX, (height() - VelkoIcons::MARK_SIZE) / 2,
        VelkoIcons::pixmap(m_selected ? VelkoIcons::RadioOn : VelkoIcons::RadioOff,
            ColorHelper::color(ColorHelper::BASECLR), VelkoIcons::MARK_SIZE, devicePixelRatioF()));
    p.setPen(ColorHelper::theme().text);
    p.setFont(font());
    // Both rectangles are as wide as the text width in heightForWidth; if they differed, lines
    // could wrap otherwise than measured and be cut off.
    const QRect textRect = rtl ? QRect(kPad, 0, width() - 2 * kPad - VelkoIcons::MARK_SIZE - VelkoIcons::MARK_GAP, height())
                               : QRect(kPad + VelkoIcons::MARK_SIZE + VelkoIcons::MARK_GAP, 0, width() - 2 * kPad - VelkoIcons::MARK_SIZE - VelkoIcons::MARK_GAP, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text());
}

void VelkoRadio::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}
