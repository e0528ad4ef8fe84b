/*
 * Builds the card of one cart line entirely in the constructor: a top row of picture, texts and
 * stepper, with stock and saving below it. The card changes nothing in the cart itself; taps and
 * stepper presses go to the callbacks it was given. Its static helpers make the labels, layouts,
 * picture and saving line, and they take object names from the caller so that other cards can
 * style the same parts in their own way.
 */
#include "orderentry/CartItem.h"

#include "core/AppLocalizations.h"
#include "orderentry/CartRowText.h"
#include "ui/controls/NetworkPicture.h"
#include "ui/controls/VelkoQty.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Side of the square picture in pixels, used for the label and for the requested image alike so
// that the two match.
constexpr int kCartPicture = 50;

} // namespace

QLabel *CartItem::rowLabel(const QString &name, const QString &text, int size, bool bold)
{
    // Made without a parent; the layout that receives the label gives it to the card.
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(ColorHelper::font(size, bold));
    label->setWordWrap(true);
    // Plain text keeps a name such as "Fish <b>" as typed instead of having it read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

CartItem::CardRows CartItem::cardRows(QWidget *card)
{
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(10, 6, 6, 6);
    outer->setSpacing(2);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    outer->addLayout(top);
    // The outer layout belongs to the card and the top row to the outer layout, so callers use
    // these pointers but must not delete them.
    return {outer, top};
}

QLabel *CartItem::cardPicture(QHBoxLayout *top, const QString &name, const QString &image)
{
    auto *picture = new QLabel;
    picture->setObjectName(name);
    picture->setFixedSize(kCartPicture, kCartPicture);
    // Top alignment keeps the picture level with the name when long texts wrap and make the row
    // taller.
    top->addWidget(picture, 0, Qt::AlignTop);
    // A failed picture leaves the place empty: nothing to tell the cashier.
    NetworkPicture::fill(picture, image, QSize(kCartPicture, kCartPicture));
    return picture;
}

void CartItem::cardSaving(QVBoxLayout *outer, const QString &name, const DishOrderPojo &line, const QString &currency)
{
    // An empty text means there is no saving, and then no label is added, so the card gains no
    // blank line.
    const QString saving = CartRowText::saving(line, currency);
    if (saving.isEmpty())
        return;
    QLabel *l = rowLabel(name, tr_("txt_save") + u": "_qs + saving, 16);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addWidget(l);
}

CartItem::CartItem(const DishOrderPojo &line, int position, Actions actions, Look look, QWidget *parent)
    : QFrame(parent)
    , m_line(line)
    , m_position(position)
    , m_actions(std::move(actions))
{
    // The style sheet below finds the card and its labels by object name, so a renamed part loses
    // its colours. The rules for options and saving name two ids, which lets them win over the
    // general label colour.
    setObjectName(QStringLiteral("cartItem"));
    setCursor(Qt::PointingHandCursor);
    const VelkoTheme &t = ColorHelper::theme();
    setStyleSheet(QStringLiteral("#cartItem{background:%1;border:1px solid %2;border-radius:6px;}"
                                 "#cartItem QLabel{color:%3;background:transparent;border:none;}"
                                 "#cartItem QLabel#cartItemOptions{color:%4;}"
                                 "#cartItem QLabel#cartItemSaving{color:%5;}")
                      .arg(t.dialogBg.name(), t.divider.name(), t.text.name(), t.hint.name(),
                          ColorHelper::color(ColorHelper::REDCLR).name()));

    const auto [outer, top] = cardRows(this);

    const QString image = line.dishimage.value_or(QString());
    // Without an image, or with pictures turned off, m_picture stays null and the texts start at
    // the card's left edge.
    if (!image.isEmpty() && look.showImage)
        m_picture = cardPicture(top, QStringLiteral("cartItemPicture"), image);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(rowLabel(QStringLiteral("cartItemName"), CartRowText::name(line), 18, true));
    const QString options = line.prenm.value_or(QString());
    if (!options.isEmpty())
        texts->addWidget(rowLabel(QStringLiteral("cartItemOptions"), options, 14));
    texts->addWidget(
        rowLabel(QStringLiteral("cartItemPrice"), CartRowText::price(line, look.currency, look.showPriceWt), 18));
    // The stretch of 1 gives the texts the spare width and so pushes the stepper to the right
    // edge.
    top->addLayout(texts, 1);

    // A line without a quantity shows "1". The callbacks are read from m_actions, since the
    // parameter was moved from in the initialiser list.
    m_stepper = new VelkoQty(line.qty.value_or(QStringLiteral("1")), m_actions.plus, m_actions.minus);
    top->addWidget(m_stepper, 0, Qt::AlignVCenter);

    // Added before the saving so that it stands above it, and created before getStock() at the
    // end, which fills it.
    m_stockLabel = rowLabel(QStringLiteral("cartItemStock"), QString(), 14);
    m_stockLabel->hide();
    outer->addWidget(m_stockLabel);

    cardSaving(outer, QStringLiteral("cartItemSaving"), line, look.currency);
    getStock();
}

void CartItem::getStock()
{
    m_stock = CartRowText::getStock(m_line);
    m_stockLabel->setText(tr_("current_stock") + u':' + m_stock);
    // Visibility follows the stock text alone; without stock the label would otherwise show a bare
    // caption and colon.
    m_stockLabel->setVisible(!m_stock.isEmpty());
}

void CartItem::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // Releasing outside the card cancels the tap. The callback comes last, so no member is read
    // after a tap that has the rows built anew.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.tap)
        m_actions.tap();
}
