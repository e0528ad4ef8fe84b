/*
 * Turns a plain widget into a tappable list row: a left release inside it, or Space, Return or
 * Enter with the focus on it, runs one stored callback. The frame comes from the border colour or
 * the focus state, and the label builder and the least height use the same font so that they
 * agree.
 */
#include "inventory/InvTapRow.h"

#include "ui/theme/ColorHelper.h"

#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

InvTapRow::InvTapRow(std::function<void()> onTap, std::optional<QColor> border, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_border(std::move(border))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QLabel *InvTapRow::rowLabel(const QString &text, const QString &name, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    // Names come from the service or the user: never markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(18));
    l->setWordWrap(true);
    l->setAlignment(align | Qt::AlignVCenter);
    // The row's stretch factors share out the width, not the lengths of the texts.
    QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    l->setSizePolicy(p);
    return l;
}

int InvTapRow::leastHeight() const
{
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    return margins.top() + margins.bottom() + QFontMetrics(ColorHelper::font(18)).height();
}

void InvTapRow::mouseReleaseEvent(QMouseEvent *e)
{
    // A press that slides off the row before its release does nothing. An empty callback is passed
    // over, since calling an empty std::function throws.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
        m_onTap();
}

void InvTapRow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (m_onTap)
            m_onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

void InvTapRow::paintEvent(QPaintEvent *)
{
    if (!m_border && !hasFocus())
        return;
    QPainter p(this);
    // Focus comes before the border colour; without focus, the return above guarantees that
    // m_border is set.
    p.setPen(hasFocus() ? ColorHelper::color(ColorHelper::BASECLR) : *m_border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
