#include "customers/CustomerRowDelegate.h"

#include "customers/CustomerListModel.h"
#include "customers/CustomerListState.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QApplication>
#include <QPainter>

CustomerRowDelegate::CustomerRowDelegate(
    const CustomerListState &state, std::function<QString()> currency, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_state(state)
    , m_currency(std::move(currency))
{ }

void CustomerRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const CustomerPojo c = index.data(CustomerListModel::CustomerRole).value<CustomerPojo>();
    const VelkoTheme &theme = ColorHelper::theme();
    painter->save();
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, ColorHelper::color(ColorHelper::SELECTEDCLR));
    const QFont font = ColorHelper::font(textSize);
    painter->setFont(font);
    const int line = QFontMetrics(font).lineSpacing();
    const QRect inner = option.rect.adjusted(16, padding, -16, -padding);
    const Qt::Alignment start = QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignVCenter);
    const Qt::Alignment end = QStyle::visualAlignment(option.direction, Qt::AlignTrailing | Qt::AlignVCenter);
    painter->setPen(theme.text);
    painter->drawText(QRect(inner.left(), inner.top(), inner.width(), line), start, c.name.value_or(QString()));
    painter->drawText(
        QRect(inner.left(), inner.top() + line, inner.width(), line), start, c.phone_no.value_or(QString()));
    const QString due = m_state.dueText(c, m_currency());
    const QString points = m_state.pointsText(c);
    if (!due.isEmpty() || !points.isEmpty()) {
        painter->setPen(ColorHelper::color(ColorHelper::REDCLR));
        const int half = inner.width() / 2;
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect first(rtl ? inner.left() + half : inner.left(), inner.top() + 2 * line, half, line);
        const QRect second(rtl ? inner.left() : inner.left() + half, inner.top() + 2 * line, half, line);
        const QFontMetrics fm(font);
        if (!due.isEmpty())
            painter->drawText(first, start, fm.elidedText(due, Qt::ElideRight, first.width()));
        if (!points.isEmpty())
            painter->drawText(second, end, fm.elidedText(points, Qt::ElideRight, second.width()));
    }
    painter->setPen(theme.divider);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize CustomerRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const CustomerPojo c = index.data(CustomerListModel::CustomerRole).value<CustomerPojo>();
    const int lines = m_state.dueText(c, m_currency()).isEmpty() && m_state.pointsText(c).isEmpty() ? 2 : 3;
    return QSize(
        option.rect.width(), lines * QFontMetrics(ColorHelper::font(textSize)).lineSpacing() + 2 * padding + 1);
}
