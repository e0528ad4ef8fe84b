/*
 * Paints an order row as two columns of single-line texts and works out the height they need.
 * paint() and sizeHint() take their lines from the same two helpers and use the same font and
 * padding, so a change to the lines or spacing must reach both. The delegate holds no state of its
 * own; what it draws comes from the index's roles.
 */
#include "history/OrderRowDelegate.h"

#include "history/LocalListModel.h"
#include "history/OrderListModel.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QPainter>

namespace {

QStringList rowLeading(const QModelIndex &index)
{
    // An empty amount still splits into one empty string, so this half has at least two lines.
    return QStringList {index.data(OrderListModel::TitleRole).toString()}
    + index.data(OrderListModel::AmountRole).toString().split(u'\n');
}

QStringList rowTrailing(const QModelIndex &index)
{
    QStringList out;
    // Empty texts are skipped, so the later ones move up and leave no gap.
    for (const int role : {OrderListModel::TimeRole, OrderListModel::KindRole, OrderListModel::CustomerRole}) {
        const QString text = index.data(role).toString();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

} // namespace

void OrderRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const VelkoTheme &theme = ColorHelper::theme();
    painter->save();
    const bool cancelled = index.data(OrderListModel::CancelledRole).toBool();
    // An order kept on the terminal stands on the card colour once sent and is red when cancelled.
    const QVariant sent = index.data(LocalListModel::SentRole);
    // A model that does not answer SentRole returns an invalid value and its rows count as server
    // orders. An unsent local order answers false, which is still valid, so validity and value are
    // tested apart.
    const bool local = sent.isValid();
    painter->fillRect(option.rect, (local ? sent.toBool() : cancelled) ? theme.card : theme.pageBg);
    // Painted over the background but before the texts, which would otherwise be covered.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillRect(option.rect, ColorHelper::color(ColorHelper::SELECTEDCLR));
    const QFont font = ColorHelper::font(textSize);
    painter->setFont(font);
    painter->setPen(local && cancelled ? ColorHelper::color(ColorHelper::REDCLR) : theme.text);
    const QFontMetrics fm(font);
    const int line = fm.lineSpacing();
    const QRect inner = option.rect.adjusted(16, padding, -16, -padding);
    const int half = inner.width() / 2;
    // Right-to-left swaps the halves: with an inner width of 400, the leading half starts at 200
    // and the trailing one at 0.
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect leading(rtl ? inner.left() + half : inner.left(), inner.top(), half, inner.height());
    const QRect trailing(rtl ? inner.left() : inner.left() + half, inner.top(), inner.width() - half, inner.height());
    const Qt::Alignment start = QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignVCenter);
    const QStringList left = rowLeading(index);
    for (int i = 0; i < left.size(); ++i) {
        const QRect r(leading.left(), leading.top() + i * line, leading.width(), line);
        painter->drawText(r, start, fm.elidedText(left.at(i), Qt::ElideRight, r.width()));
    }
    const QStringList right = rowTrailing(index);
    for (int i = 0; i < right.size(); ++i) {
        const QRect r(trailing.left(), trailing.top() + i * line, trailing.width(), line);
        const QString text = right.at(i);
        // The customer's phone follows a tab.
        painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextExpandTabs,
            fm.elidedText(text, Qt::ElideRight, r.width(), Qt::TextExpandTabs));
    }
    painter->setPen(theme.divider);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize OrderRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The taller half decides. Two leading and three trailing lines at a line spacing of 24 give 3
    // * 24 + 2 * 10 + 1 = 93, the last pixel being for the divider.
    const int lines = int(qMax(rowLeading(index).size(), rowTrailing(index).size()));
    return QSize(
        option.rect.width(), lines * QFontMetrics(ColorHelper::font(textSize)).lineSpacing() + 2 * padding + 1);
}
