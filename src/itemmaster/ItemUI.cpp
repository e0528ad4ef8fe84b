/*
 * Draws items as rows of name and price and opens the item form for the row that is clicked. New
 * items go into the model, and the view then asks its parent layout for the height of all rows
 * together. The delegate and the view each work out the row height from the same font and
 * constants, so the two have to change together. When the form closes with true, the callback
 * given at construction runs.
 */
#include "itemmaster/ItemUI.h"

#include "itemmaster/ItemForm.h"
#include "itemmaster/ItemRowsModel.h"
#include "itemmaster/MasterListState.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

void ItemRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const VelkoTheme &theme = ColorHelper::theme();
    painter->save();
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, ColorHelper::color(ColorHelper::SELECTEDCLR));
    const QFont font = ColorHelper::font(textSize);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    // For a row 400 wide starting at 0, inner runs from 16 to 383, 368 wide. A price box of 64
    // then starts at 320 (QRect::right() is left + width - 1, hence the + 1) and the name gets 368
    // - 64 - 12 = 292. Right to left, the price starts at 16 and the name at 92. The bottom pixel
    // is left to the divider.
    const QRect inner = option.rect.adjusted(16, 0, -16, -1);
    const QString price = index.data(ItemRowsModel::PriceRole).toString();
    // A little over the text's advance: an exact width elides the last glyph on some fonts.
    const int priceWidth = qMin(metrics.horizontalAdvance(price) + 4, inner.width() / 2);
    const bool rtl = option.direction == Qt::RightToLeft;
    QRect priceRect(inner.right() - priceWidth + 1, inner.top(), priceWidth, inner.height());
    QRect nameRect(inner.left(), inner.top(), inner.width() - priceWidth - 12, inner.height());
    if (rtl) {
        priceRect.moveLeft(inner.left());
        nameRect.moveLeft(inner.left() + priceWidth + 12);
    }
    painter->setPen(theme.text);
    const QString name = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameRect.width());
    painter->drawText(nameRect, QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignVCenter), name);
    painter->drawText(priceRect, QStyle::visualAlignment(option.direction, Qt::AlignTrailing | Qt::AlignVCenter),
        metrics.elidedText(price, Qt::ElideLeft, priceRect.width()));
    painter->setPen(ColorHelper::color(ColorHelper::DIVIDERCLR));
    painter->drawLine(option.rect.left() + 16, option.rect.bottom(), option.rect.right() - 16, option.rect.bottom());
    painter->restore();
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int text = QFontMetrics(ColorHelper::font(textSize)).lineSpacing() + 16;
    return QSize(option.rect.width(), qMax(rowHeight, text));
}

ItemUI::ItemUI(std::function<QString()> currency, std::function<void()> changed, QWidget *parent)
    : QListView(parent)
    , m_model(new ItemRowsModel(std::move(currency), this))
    , m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("itemRows"));
    setModel(m_model);
    setItemDelegate(new ItemRowDelegate(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { openItem(index.row()); });
}

void ItemUI::setItems(Json items)
{
    m_model->setItems(std::move(items));
    updateGeometry();
}

QRect ItemUI::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}

QSize ItemUI::sizeHint() const
{
    // The same formula as in ItemRowDelegate::sizeHint: if they differed, the last rows would be
    // cut off or a gap would stay below them.
    const int row = qMax(
        ItemRowDelegate::rowHeight, QFontMetrics(ColorHelper::font(ItemRowDelegate::textSize)).lineSpacing() + 16);
    return QSize(200, row * m_model->rowCount());
}

QSize ItemUI::minimumSizeHint() const
{
    // The full height is also the minimum, so a layout cannot squeeze rows away; the width may
    // shrink freely.
    return QSize(0, sizeHint().height());
}

QCoro::Task<void> ItemUI::openItem(int row)
{
    const Json *record = m_model->item(row);
    if (!record || m_opening)
        co_return;
    QPointer<ItemUI> self(this);
    // Held until the form closes, so another click meanwhile opens nothing.
    m_opening = true;
    const std::optional<QVariant> result = co_await ItemForm::open(this, *record);
    // The view may be destroyed while the form is open; no member can be touched then.
    if (!self)
        co_return;
    m_opening = false;
    if (MasterListState::isTrue(result) && m_changed)
        m_changed();
}
