#include "ui/controls/ShrinkLabel.h"

#include "ui/theme/ColorHelper.h"

ShrinkLabel::ShrinkLabel(const QString &text, int maxPx, int minPx, bool bold, const QColor &color, QWidget *parent)
    : QLabel(text, parent)
    , m_max(maxPx)
    , m_min(minPx)
    , m_bold(bold)
{
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
    setFont(ColorHelper::font(maxPx, bold));
}

QSize ShrinkLabel::minimumSizeHint() const
{
    const QFontMetrics fm(ColorHelper::font(m_min, m_bold));
    return QSize(fm.horizontalAdvance(text()) + 4, fm.height());
}

void ShrinkLabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    fit();
}

void ShrinkLabel::fit()
{
    int px = m_max;
    while (px > m_min && QFontMetrics(ColorHelper::font(px, m_bold)).horizontalAdvance(text()) > width())
        --px;
    if (font().pixelSize() != px)
        setFont(ColorHelper::font(px, m_bold));
}
