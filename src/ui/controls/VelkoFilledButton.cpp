#include "ui/controls/VelkoFilledButton.h"

#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kHPad = 12;
constexpr int kVPad = 6;
constexpr int kWrap = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

VelkoFilledButton::VelkoFilledButton(const QString &label, const QColor &fill, Action action, int bottomMargin,
    bool corner, int minHeight, QWidget *content, QWidget *parent)
    : QPushButton(content ? QString() : label, parent)
    , m_action(std::move(action))
    , m_fill(fill)
    , m_minHeight(qMax(minHeight, 44))
    , m_bottomMargin(bottomMargin)
    , m_hasContent(content != nullptr)
{
    init();
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:%2px;"
                                 "min-height:%3px;margin-bottom:%4px;padding:0 %6px;}"
                                 "QPushButton:pressed{background:%5;}")
                      .arg(fill.name(QColor::HexArgb))
                      .arg(corner ? 5 : 0)
                      .arg(m_minHeight)
                      .arg(bottomMargin)
                      .arg((m_action ? fill.darker(120) : fill).name(QColor::HexArgb))
                      .arg(kHPad));
    if (content) {
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(8, 0, 8, bottomMargin);
        l->addWidget(content, 0, Qt::AlignCenter);
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

VelkoFilledButton::VelkoFilledButton(
    PaintedFill, const QString &label, const QColor &fill, Action action, int minHeight, QWidget *parent)
    : QPushButton(label, parent)
    , m_action(std::move(action))
    , m_fill(fill)
    , m_minHeight(qMax(minHeight, 44))
    , m_bottomMargin(0)
    , m_hasContent(false)
    , m_painted(true)
{
    init();
}

void VelkoFilledButton::init()
{
    setFont(ColorHelper::font(18, true));
    setCursor(Qt::PointingHandCursor);
    // Preferred, not Fixed: a layout caps a fixed item at its size hint, and the height of a
    // wrapped label comes from heightForWidth() of the width the layout hands out.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(!m_hasContent);
    setSizePolicy(policy);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

QRect VelkoFilledButton::labelRect(const QRect &box) const
{
    return box.adjusted(kHPad, kVPad, -kHPad, -kVPad - m_bottomMargin);
}

bool VelkoFilledButton::hasHeightForWidth() const
{
    return !m_hasContent || QPushButton::hasHeightForWidth();
}

int VelkoFilledButton::heightForWidth(int width) const
{
    if (m_hasContent)
        return QPushButton::heightForWidth(width);
    const int textWidth = qMax(1, width - 2 * kHPad);
    const int lines = fontMetrics().boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX), kWrap, text()).height();
    return qMax(m_minHeight, lines + 2 * kVPad) + m_bottomMargin;
}

// Never the current width: a hint that follows the width the layout gave feeds back into that
// layout, and inside a scroll area the two chase each other.
QSize VelkoFilledButton::sizeHint() const
{
    if (m_painted) {
        const int width = fontMetrics().horizontalAdvance(text()) + 2 * kHPad;
        return QSize(width, heightForWidth(width));
    }
    QSize hint = QPushButton::sizeHint();
    if (!m_hasContent)
        hint.setHeight(heightForWidth(hint.width()));
    return hint;
}

QSize VelkoFilledButton::minimumSizeHint() const
{
    if (m_hasContent)
        return QPushButton::minimumSizeHint();
    // Narrow down to the longest word; the rest wraps.
    int widest = 0;
    for (const QString &word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, fontMetrics().horizontalAdvance(word));
    const QSize hint = sizeHint();
    return QSize(qMin(widest + 2 * kHPad, m_painted ? hint.width() : QPushButton::sizeHint().width()), hint.height());
}

// The style draws the fill; the label is drawn here so that it can wrap.
void VelkoFilledButton::paintEvent(QPaintEvent *)
{
    if (m_painted) {
        QPainter p(this);
        p.fillRect(rect(), isDown() && m_action ? m_fill.darker(120) : m_fill);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(labelRect(rect()), kWrap, text());
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    if (m_hasContent || text().isEmpty())
        return;
    p.setFont(font());
    p.setPen(Qt::white);
    p.drawText(labelRect(rect()), kWrap, text());
}
