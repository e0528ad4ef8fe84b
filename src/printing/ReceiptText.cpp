/*
 * Measures and paints a single text through one shared routine, layOut(), so the height a parent
 * layout reserves matches the lines that are drawn. sizeHint() runs it at a practically unlimited
 * width, heightForWidth() at a proposed one and paintEvent() at the real one; no layout is kept
 * between calls.
 */
#include "printing/ReceiptText.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

ReceiptText::ReceiptText(const QString &text, const QFont &font, Qt::Alignment align, bool oneLine, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_align(align)
    , m_oneLine(oneLine)
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(!oneLine);
    setSizePolicy(policy);
}

qreal ReceiptText::layOut(QTextLayout &layout, qreal width) const
{
    // AlignLeading and AlignTrailing swap sides when the widget's layout direction is right to
    // left; the vertical bits mean nothing to a text line.
    QTextOption option(QStyle::visualAlignment(layoutDirection(), m_align & Qt::AlignHorizontal_Mask));
    // Each text reads in its own script's direction; only its place on the line follows the layout.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setWrapMode(m_oneLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(m_text);
    layout.setFont(font());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax<qreal>(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        // NoWrap does not stop a line separator inside the text from starting a second line, so
        // one is taken by hand.
        if (m_oneLine)
            break;
    }
    layout.endLayout();
    return y;
}

QSize ReceiptText::sizeHint() const
{
    QTextLayout layout;
    const qreal height = layOut(layout, 1e6);
    qreal natural = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        natural = qMax(natural, layout.lineAt(i).naturalTextWidth());
    return QSize(int(std::ceil(natural)), int(std::ceil(height)));
}

QSize ReceiptText::minimumSizeHint() const
{
    // Zero width lets a row squeeze the cell below its text's natural width, where it wraps or is
    // clipped.
    return QSize(0, QFontMetrics(font()).height());
}

int ReceiptText::heightForWidth(int width) const
{
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

void ReceiptText::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    layOut(layout, width());
    QPainter p(this);
    p.setClipRect(rect());
    p.setPen(Qt::black);
    layout.draw(&p, QPointF(0, 0));
}
