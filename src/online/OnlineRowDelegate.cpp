/*
 * Draws the rows of the online lists and turns a tap on a row's trailing control into
 * trailingTapped(). trailingRect() alone decides where that control sits, so painting and
 * hit-testing agree. paint() reckons an item row from left to right, taking the room of the
 * control and the price away from the text, and mirrors each rectangle as it is used. Nothing here
 * writes to the model.
 */
#include "online/OnlineRowDelegate.h"

#include "online/OnlineListReply.h"
#include "ui/controls/VelkoSwitch.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int onlineRowPadding = 12;
constexpr int onlineEditSize = 48;

} // namespace

OnlineRowDelegate::OnlineRowDelegate(
    Trailing trailing, std::function<QString(const QVariant &)> priceText, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_trailing(trailing)
    , m_priceText(std::move(priceText))
{ }

// A row counts as a category only when the model gives IsItem and it is false; without that role
// it is treated as an item.
bool OnlineRowDelegate::isCategory(const QModelIndex &index)
{
    const QVariant item = index.data(OnlineRows::IsItem);
    return item.isValid() && !item.toBool();
}

QRect OnlineRowDelegate::trailingRect(const QRect &row, Trailing trailing, Qt::LayoutDirection direction)
{
    const QSize size
        = trailing == Trailing::Switch ? VelkoSwitch(false).sizeHint() : QSize(onlineEditSize, onlineEditSize);
    // QRect::right() is left plus width minus 1, hence the + 1: in a row starting at 0 and 400
    // wide, the 48 px button starts at 399 - 12 - 48 + 1 = 340 and ends at 387, leaving 12 px
    // free.
    const QRect at(row.right() - onlineRowPadding - size.width() + 1, row.center().y() - size.height() / 2,
        size.width(), size.height());
    return QStyle::visualRect(direction, row, at);
}

QSize OnlineRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int line = QFontMetrics(ColorHelper::font(16)).height();
    const bool twoLines = index.data(OnlineRows::Group).isValid();
    // With a 20 px line a single name needs 20 + 24 = 44 and is raised to 56, while a variation
    // needs 2 * 20 + 4 + 24 = 68. Both its lines are reckoned in the size 16 font, though the
    // group is drawn in 14.
    const int height = qMax(56, (twoLines ? 2 * line + 4 : line) + 2 * onlineRowPadding);
    return QSize(option.rect.width() > 0 ? option.rect.width() : 320, height);
}

void OnlineRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const VelkoTheme &theme = ColorHelper::theme();
    painter->save();
    const QRect row = option.rect;
    painter->setPen(theme.divider);
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    const Qt::LayoutDirection dir = option.direction;
    if (isCategory(index)) {
        painter->setFont(ColorHelper::font(18, true));
        painter->setPen(theme.text);
        const QRect text = row.adjusted(onlineRowPadding, 0, -onlineRowPadding, 0);
        painter->drawText(text, int(QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignVCenter)),
            painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        // The early return needs its own restore() to match the save() above.
        painter->restore();
        return;
    }
    // Laid out from the left, then mirrored for right-to-left.
    const QRect trailing = trailingRect(row, m_trailing, Qt::LeftToRight);
    // textEnd marks where the free room ends. With the button at 340 it starts at 332; a 50 px
    // price then takes 282 to 331 and moves it to 270 for the name.
    int textEnd = trailing.left() - 8;
    if (m_trailing == Trailing::Switch) {
        VelkoSwitch::paint(*painter, QStyle::visualRect(dir, row, trailing), index.data(OnlineRows::On).toBool(), dir);
    } else {
        const QIcon edit = VelkoIcons::icon(VelkoIcons::Edit, ColorHelper::color(ColorHelper::BASECLR), 24);
        // The inset leaves a 24 px icon inside the 48 px button, and the whole button still takes
        // the tap.
        edit.paint(painter, QStyle::visualRect(dir, row, trailing).adjusted(12, 12, -12, -12));
        const QString price = m_priceText ? m_priceText(index.data(OnlineRows::Price)) : QString();
        if (!price.isEmpty()) {
            painter->setFont(ColorHelper::font(16, true));
            painter->setPen(theme.text);
            const int width = painter->fontMetrics().horizontalAdvance(price);
            const QRect at(textEnd - width, row.top(), width, row.height());
            painter->drawText(QStyle::visualRect(dir, row, at), Qt::AlignCenter, price);
            textEnd -= width + 12;
        }
    }
    const QRect text = QStyle::visualRect(dir, row,
        QRect(
            row.left() + onlineRowPadding, row.top(), qMax(0, textEnd - row.left() - onlineRowPadding), row.height()));
    const int align = int(QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignVCenter));
    const QString name = index.data().toString();
    const QVariant group = index.data(OnlineRows::Group);
    if (group.isValid()) {
        QRect top = text;
        top.setBottom(row.center().y());
        QRect bottom = text;
        bottom.setTop(row.center().y());
        painter->setFont(ColorHelper::font(14));
        painter->setPen(theme.hint);
        painter->drawText(top, align | Qt::AlignBottom,
            painter->fontMetrics().elidedText(group.toString(), Qt::ElideRight, top.width()));
        painter->setFont(ColorHelper::font(16, true));
        painter->setPen(theme.text);
        painter->drawText(
            bottom, align | Qt::AlignTop, painter->fontMetrics().elidedText(name, Qt::ElideRight, bottom.width()));
    } else {
        painter->setFont(ColorHelper::font(16));
        painter->setPen(theme.text);
        painter->drawText(text, align, painter->fontMetrics().elidedText(name, Qt::ElideRight, text.width()));
    }
    painter->restore();
}

bool OnlineRowDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && !isCategory(index)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The row's real direction goes in here, which gives the same mirrored rectangle that
        // paint() drew. Returning true keeps the handled tap from the base class.
        if (mouse->button() == Qt::LeftButton
            && trailingRect(option.rect, m_trailing, option.direction).contains(mouse->position().toPoint())) {
            emit trailingTapped(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
