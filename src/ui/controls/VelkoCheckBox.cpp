#include "ui/controls/VelkoCheckBox.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QPainter>

VelkoCheckBox::VelkoCheckBox(bool ticked, bool spacing, bool disabled, const QString &label, int fontSize,
    std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_ticked(ticked)
    , m_spacing(spacing)
    , m_disabled(disabled)
{
    setText(label);
    QFont f = ColorHelper::font(fontSize);
    f.setStrikeOut(disabled);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action] {
        if (action)
            action();
    });
}

QColor VelkoCheckBox::markColor() const
{
    return m_disabled ? ColorHelper::color(ColorHelper::MEDIUMGREY) : ColorHelper::color(ColorHelper::BASECLR);
}

QSize VelkoCheckBox::sizeHint() const
{
    const int pad = m_spacing ? 10 : 0;
    const QFontMetrics fm(font());
    return QSize(VelkoIcons::MARK_SIZE + VelkoIcons::MARK_GAP + fm.horizontalAdvance(text()) + 2 * pad + 8, qMax(48, fm.height() + 2 * pad));
}

void VelkoCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        p.fillRect(rect(), ColorHelper::theme().splash);
    const int pad = m_spacing ? 10 : 4;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int iconX = rtl ? width() - pad - VelkoIcons::MARK_SIZE : pad;
    p.drawPixmap(iconX, (height() - VelkoIcons::MARK_SIZE) / 2,
        VelkoIcons::pixmap(
            m_ticked ? VelkoIcons::CheckOn : VelkoIcons::CheckOff, markColor(), VelkoIcons::MARK_SIZE, devicePixelRatioF()));
    p.setPen(m_disabled ? ColorHelper::color(ColorHelper::MEDIUMGREY) : ColorHelper::theme().text);
    p.setFont(font());
    const int tw = width() - 2 * pad - VelkoIcons::MARK_SIZE - VelkoIcons::MARK_GAP;
    const QRect textRect = rtl ? QRect(pad, 0, tw, height()) : QRect(pad + VelkoIcons::MARK_SIZE + VelkoIcons::MARK_GAP, 0, tw, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text());
}

void VelkoCheckBox::setTicked(bool ticked)
{
    if (m_ticked == ticked)
        return;
    m_ticked = ticked;
    update();
}
