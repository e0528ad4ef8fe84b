/*
 * Draws name and figure rows in bordered boxes and builds a list widget tall enough to show them
 * all. paint(), sizeHint() and makeList() depend on the one height from rowHeight(), so the list's
 * fixed height is the sum of its rows.
 */
#include "reports/ReportItemList.h"

#include "inventory/InventoryRowsModel.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int kReportRowPadX = 12;
constexpr int kReportRowPadY = 12;
constexpr int kReportRowGap = 5;
constexpr int kReportRowMinHeight = 52;
} // namespace

int ReportItemDelegate::rowHeight()
{
    const QFontMetrics fm(ColorHelper::font(fontSize));
    // The padding adds 24 to the font's height, so the minimum of 52 holds until the font is
    // taller than 28.
    return qMax(kReportRowMinHeight, fm.height() + 2 * kReportRowPadY);
}

void ReportItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const VelkoTheme &theme = ColorHelper::theme();
    const QRect r = option.rect;
    // Each box shares its top line with the one above.
    painter->setPen(theme.divider);
    if (index.row() == 0)
        painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->drawLine(r.topRight(), r.bottomRight());

    painter->setFont(ColorHelper::font(fontSize));
    painter->setPen(theme.text);
    const QFontMetrics fm = painter->fontMetrics();
    const QRect inner = r.adjusted(kReportRowPadX, 0, -kReportRowPadX, 0);
    const QString name = index.data(InventoryRowsModel::NameRole).toString();
    const QString value = index.data(InventoryRowsModel::DetailRole).toString();
    // The figure is never cut; a long name gives way.
    const int valueWidth = qMin(fm.horizontalAdvance(value) + 2, inner.width());
    const int nameWidth = qMax(0, inner.width() - valueWidth - kReportRowGap);
    QRect nameRect(inner.left(), inner.top(), nameWidth, inner.height());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1.
    QRect valueRect(inner.right() - valueWidth + 1, inner.top(), valueWidth, inner.height());
    nameRect = QStyle::visualRect(option.direction, inner, nameRect);
    valueRect = QStyle::visualRect(option.direction, inner, valueRect);
    const QString shownName
        = fm.horizontalAdvance(name) < nameRect.width() ? name : fm.elidedText(name, Qt::ElideRight, nameRect.width());
    painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeading, shownName);
    painter->drawText(valueRect, Qt::AlignVCenter | Qt::AlignTrailing, value);
    painter->restore();
}

QSize ReportItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight()};
}

QListView *ReportItemDelegate::makeList(QAbstractItemModel *model, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(QStringLiteral("reportItems"));
    list->setModel(model);
    // The view does not take ownership of a delegate, so the list is made its parent.
    list->setItemDelegate(new ReportItemDelegate(list));
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->viewport()->setAutoFillBackground(false);
    // The height is worked out once, here: the model must already hold its rows, and rows added
    // later do not make the list taller.
    list->setFixedHeight(model->rowCount() * rowHeight());
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return list;
}
