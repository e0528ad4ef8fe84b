/*
 * Measures and paints plain text through one shared line layout, so the height promised to a
 * parent layout is the height drawn. The size hints offer a width, heightForWidth turns a width
 * into a height and remembers the last result, and painting lays the text out again for the real
 * area.
 */
#include "ui/controls/WrapLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Up to this many average letters a word is never broken inside.
constexpr int kWholeWordLetters = 10;
// A label asks for at most this many average letters of width; it wraps past that.
constexpr int kWidestLetters = 80;

} // namespace

WrapLabel::WrapLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QMargins WrapLabel::margins() const
{
    const int m = margin();
    return contentsMargins() + QMargins(m, m, m, m);
}

// Stacks the lines from y 0 with the font's leading between them, none before the first, and
// leaves them in `layout` ready to draw.
qreal WrapLabel::layOut(QTextLayout &layout, int width) const
{
    QString shown = text();
    // QTextLayout does not break at a newline character, only at a line separator.
    shown.replace(u'\n', QChar::LineSeparator);
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setText(shown);
    layout.setFont(font());
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font()).leading();
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins wider than the label make the width zero or negative, so it is held at 1.
        line.setLineWidth(std::max(width, 1));
        if (y > 0)
            y += leading;
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

int WrapLabel::heightForWidth(int width) const
{
    const QMargins m = margins();
    const int inner = width - m.left() - m.right();
    // The cached height is checked against its inputs on each call, so a changed text or font
    // needs no explicit reset. Anything else that comes to affect the line height must join this
    // test.
    if (inner != m_laidWidth || font() != m_laidFont || text() != m_laidText) {
        QTextLayout layout;
        m_laidHeight = int(std::ceil(layOut(layout, inner)));
        m_laidWidth = inner;
        m_laidFont = font();
        m_laidText = text();
    }
    return m_laidHeight + m.top() + m.bottom();
}

QSize WrapLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    int natural = 0;
    for (const QString &line : text().split(u'\n'))
        natural = std::max(natural, fm.horizontalAdvance(line));
    const QMargins m = margins();
    // The extra unit leaves room for rounding, so a text that just fits does not wrap. With
    // average letters 7 wide the limit is 560 plus margins.
    const int width = std::min(natural + 1, kWidestLetters * fm.averageCharWidth()) + m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

QSize WrapLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int word = 0;
    for (const QString &part : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        word = std::max(word, fm.horizontalAdvance(part));
    const QMargins m = margins();
    // With average letters 7 wide the limit is 70: a longest word of 50 asks for 51, one of 200
    // asks for 70 and is broken inside.
    return QSize(std::min(word + 1, kWholeWordLetters * fm.averageCharWidth()) + m.left() + m.right(),
        fm.height() + m.top() + m.bottom());
}

void WrapLabel::paintEvent(QPaintEvent *e)
{
    // The frame and any styled background, as a label has them; the text is drawn here.
    QFrame::paintEvent(e);
    QPainter painter(this);
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    QTextLayout layout;
    const qreal height = layOut(layout, area.width());
    qreal top = area.top() + (area.height() - height) / 2;
    if (alignment() & Qt::AlignTop)
        top = area.top();
    else if (alignment() & Qt::AlignBottom)
        top = area.bottom() + 1 - height;
    const QPalette::ColorGroup group
        = !isEnabled() ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    painter.setPen(palette().color(group, foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}
