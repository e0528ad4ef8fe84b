/*
 * Keeps the full text apart from the one shown and cuts it afresh when the text, width or font
 * changes. The size hints come from the font and the full text, never from the cut one, so a
 * narrow label does not shrink its own wish.
 */
#include "ui/controls/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The layout disregards the hinted width and gives the label whatever room there is.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_full = text;
    setToolTip(text);
    updateGeometry();
    refit();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(QStringLiteral("…")), fm.height());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(m_full) + 2, fm.height());
}

void ElidedLabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    refit();
}

void ElidedLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        refit();
}

void ElidedLabel::refit()
{
    const QString shown = QFontMetrics(font()).elidedText(m_full, Qt::ElideRight, qMax(0, width()));
    // Setting a text can make the layout run again and resize the label; skipping an unchanged one
    // lets that settle.
    if (shown != text())
        QLabel::setText(shown);
}
