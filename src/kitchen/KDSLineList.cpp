#include "kitchen/KDSLineList.h"

#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int kHMargin = 8;
constexpr int kVMargin = 6;
constexpr int kSpacing = 8; // between the texts and the button
constexpr int kTextGap = 2;
constexpr int kBig = 1 << 20;
constexpr int kWrap = Qt::TextWordWrap;

int textHeight(const QFontMetrics &fm, int width, const QString &text)
{
    return text.isEmpty() ? 0 : fm.boundingRect(QRect(0, 0, width, kBig), kWrap, text).height();
}
} // namespace

KDSLineList::KDSLineList(const QList<KDSCard::Line> &lines, const MakeButton &makeButton, QWidget *parent)
    : QWidget(parent)
    , m_lines(lines)
    , m_lineFont(ColorHelper::font(20))
    , m_commentFont(ColorHelper::font(14))
{
    setObjectName(QStringLiteral("kdsLines"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_buttons.reserve(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i)
        m_buttons << (m_lines.at(i).button.isEmpty() ? nullptr : makeButton(i, this));
}

QStringList KDSLineList::texts() const
{
    QStringList out;
    for (const KDSCard::Line &line : m_lines)
        for (const QString *text : {&line.title, &line.modifiers, &line.comment})
            if (!text->isEmpty())
                out << *text;
    return out;
}

const QList<KDSLineList::Row> &KDSLineList::rowsFor(int width) const
{
    if (width == m_rowsWidth)
        return m_rows;
    m_rowsWidth = width;
    m_rows.clear();
    m_rows.reserve(m_lines.size());
    const QFontMetrics lineFm(m_lineFont);
    const QFontMetrics commentFm(m_commentFont);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int inner = qMax(1, width - 2 * kHMargin);
    // Laid out left to right, then mirrored for a right-to-left screen.
    const auto placed
        = [&](QRect r) { return rtl ? QRect(width - r.x() - r.width(), r.y(), r.width(), r.height()) : r; };
    int top = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const KDSCard::Line &line = m_lines.at(i);
        QPushButton *button = m_buttons.at(i);
        int buttonWidth = 0, buttonHeight = 0;
        if (button) {
            // The button keeps its own width beside the texts, up to half the row.
            auto size = m_buttonSizes.find(button->text());
            if (size == m_buttonSizes.end())
                size = m_buttonSizes.insert(button->text(), button->sizeHint());
            buttonWidth = qMin(size->width(), inner / 2);
            buttonHeight = BUTTON_HEIGHT;
            if (buttonWidth < size->width() || size->height() > BUTTON_HEIGHT)
                buttonHeight = qMax(BUTTON_HEIGHT, button->heightForWidth(buttonWidth));
        }
        const int textWidth = qMax(1, button ? inner - buttonWidth - kSpacing : inner);
        const int titleH = textHeight(lineFm, textWidth, line.title);
        const int modifiersH = textHeight(lineFm, textWidth, line.modifiers);
        const int commentH = textHeight(commentFm, textWidth, line.comment);
        int textsH = titleH;
        for (int h : {modifiersH, commentH})
            if (h > 0)
                textsH += kTextGap + h;
        const int rowInner = qMax(textsH, buttonHeight);
        Row row;
        int y = top + kVMargin + (rowInner - textsH) / 2;
        row.title = placed(QRect(kHMargin, y, textWidth, titleH));
        y += titleH + kTextGap;
        if (modifiersH > 0) {
            row.modifiers = placed(QRect(kHMargin, y, textWidth, modifiersH));
            y += modifiersH + kTextGap;
        }
        if (commentH > 0)
            row.comment = placed(QRect(kHMargin, y, textWidth, commentH));
        if (button)
            row.button = placed(QRect(width - kHMargin - buttonWidth, top + kVMargin + (rowInner - buttonHeight) / 2,
                buttonWidth, buttonHeight));
        top += kVMargin + rowInner + kVMargin;
        row.bottom = top;
        top += 1;
        m_rows << row;
    }
    m_height = top;
    return m_rows;
}

int KDSLineList::heightForWidth(int width) const
{
    rowsFor(width);
    return m_height;
}

// Only a hint: the card takes the height for its column's width. Laying the texts out for a
// width of its own would be a second layout of every line.
QSize KDSLineList::sizeHint() const
{
    if (m_rowsWidth > 0)
        return QSize(m_rowsWidth, m_height);
    return QSize(300, int(m_lines.size()) * (BUTTON_HEIGHT + 2 * kVMargin + 1));
}

QSize KDSLineList::minimumSizeHint() const
{
    return QSize(0, 0);
}

void KDSLineList::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeButtons();
}

void KDSLineList::placeButtons()
{
    const QList<Row> &rows = rowsFor(width());
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (QPushButton *button = m_buttons.at(i))
            button->setGeometry(rows.at(i).button);
}

void KDSLineList::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange) {
        m_rowsWidth = -1;
        m_buttonSizes.clear();
        // The height may stay while the rows move.
        placeButtons();
        updateGeometry();
    }
}

void KDSLineList::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QList<Row> &rows = rowsFor(width());
    const int align = (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute
        | Qt::AlignVCenter | kWrap;
    const QRect dirty = e->rect();
    p.setPen(palette().color(foregroundRole()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        const KDSCard::Line &line = m_lines.at(i);
        if (row.bottom < dirty.top() || row.title.top() > dirty.bottom() + 1)
            continue;
        p.setFont(m_lineFont);
        p.drawText(row.title, align, line.title);
        if (!row.modifiers.isNull())
            p.drawText(row.modifiers, align, line.modifiers);
        if (!row.comment.isNull()) {
            p.setFont(m_commentFont);
            p.drawText(row.comment, align, line.comment);
        }
        p.fillRect(QRect(0, row.bottom, width(), 1), palette().color(QPalette::Mid));
    }
}
