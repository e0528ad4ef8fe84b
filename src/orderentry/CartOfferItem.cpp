/*
 * Builds the card of an extra cart line from the shared parts of CartItem, and registers it with
 * the order screen. install() stores a factory that reads the display settings, decides whether
 * the line can be tapped and returns the card; it must run before the screen builds such rows. A
 * tap starts a separate editing coroutine, which depends neither on the card nor on the row it
 * came from.
 */
#include "orderentry/CartOfferItem.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/CartItem.h"
#include "orderentry/CartRowText.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/OfferItemDialog.h"
#include "orderentry/PlaceOrder.h"
#include "ui/controls/NetworkPicture.h"
#include "ui/controls/VelkoQty.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace {

// Its own helper and copy of the line: the card is built anew while the editor is open.
QCoro::Task<void> offerCardEdit(DishOrderPojo line, int position, QPointer<QWidget> context)
{
    // Held by the coroutine until the awaited edit ends, so the helper outlives the tap that
    // started it.
    auto helper = std::make_shared<ItemPunchHelper>();
    const bool isOffer = true;
    // The position counts among the extra rows, not the cart lines, and isOffer is what tells the
    // helper so. The context is null if the screen has gone by the time it is read here.
    co_await helper->updateCartItem(line, position, context.data(), isOffer);
}

} // namespace

CartOfferItem::CartOfferItem(const DishOrderPojo &line, std::function<void()> tap, Look look, QWidget *parent)
    : QFrame(parent)
    , m_tap(std::move(tap))
{
    setObjectName(QStringLiteral("cartOfferItem"));
    // The hand cursor appears only where a tap does something.
    if (m_tap)
        setCursor(Qt::PointingHandCursor);
    const VelkoTheme &t = ColorHelper::theme();
    // A free line reads apart from the paid lines: a tinted card with the saving in red.
    setStyleSheet(QStringLiteral("#cartOfferItem{background:%1;border:1px dashed %2;border-radius:6px;}"
                                 "#cartOfferItem QLabel{color:%3;background:transparent;border:none;}"
                                 "#cartOfferItem QLabel#offerCardOptions{color:%4;}"
                                 "#cartOfferItem QLabel#offerCardSaving{color:%5;}")
                      .arg(ColorHelper::color(ColorHelper::BASEDIVIDERCLR).name(QColor::HexArgb), t.divider.name(),
                          t.text.name(), t.hint.name(), ColorHelper::color(ColorHelper::REDCLR).name()));

    const auto [outer, top] = CartItem::cardRows(this);

    const QString image = line.dishimage.value_or(QString());
    if (look.showImage && !image.isEmpty()) {
        m_picture = CartItem::cardPicture(top, QStringLiteral("offerCardPicture"), image);
        // The label's own style sheet overrides the transparent background set by the card, so the
        // picture's place is grey until an image covers it.
        m_picture->setStyleSheet(QStringLiteral("background:#e0e0e0;"));
    }

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(CartItem::rowLabel(QStringLiteral("offerCardName"), CartRowText::name(line), 18, true));
    QString options = line.prenm.value_or(QString());
    // Option names win when present. A line with preflag "true" but no names shows the word for
    // customising in capitals, which hints that a tap opens the choice; with neither, the options
    // label is left out.
    if (options.isEmpty() && line.preflag.value_or(QString()) == u"true"_qs)
        options = tr_("customise").toUpper();
    if (!options.isEmpty())
        texts->addWidget(CartItem::rowLabel(QStringLiteral("offerCardOptions"), options, 14));
    texts->addWidget(CartItem::rowLabel(
        QStringLiteral("offerCardPrice"), CartRowText::price(line, look.currency, look.showPriceWt), 18));
    top->addLayout(texts, 1);

    // CartItem passes plus and minus callbacks here; this card passes none, so it reports no
    // change of quantity.
    auto *qty = new VelkoQty(line.qty.value_or(QStringLiteral("1")));
    qty->setObjectName(QStringLiteral("offerCardQty"));
    top->addWidget(qty, 0, Qt::AlignVCenter);

    CartItem::cardSaving(outer, QStringLiteral("offerCardSaving"), line, look.currency);
}

void CartOfferItem::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // A card made without a tap callback ignores the release; calling an empty std::function would
    // throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tap)
        m_tap();
}

void CartOfferItem::install()
{
    // Both registrations are static hooks, so one call serves the order screens opened afterwards.
    OfferHelper::setChoiceDialog(&OfferItemDialog::open);
    PlaceOrder::parts().extraLine = [](PlaceOrder &screen, const DishOrderPojo &line, int position) -> QWidget * {
        // The settings are read for each card as it is made, so a change shows when the rows are
        // next built.
        const PlaceOrderProvider &provider = screen.state().provider();
        Look look;
        look.currency = provider.currency();
        look.showImage = provider.cartItemImg();
        look.showPriceWt = provider.showPriceWt() == u"true"_qs;
        std::function<void()> tap;
        // Only a free dish with options to choose opens the line editor.
        if (line.preflag.value_or(QString()) == u"true"_qs) {
            // A QPointer turns null when the screen is destroyed, where a captured reference would
            // dangle.
            QPointer<QWidget> context(&screen);
            // The lambda holds copies and the coroutine copies them again, so the edit goes on
            // even if this card and its callback are deleted meanwhile. The returned task is
            // dropped: nothing here waits for the edit.
            tap = [line, position, context] { offerCardEdit(line, position, context); };
        }
        return new CartOfferItem(line, std::move(tap), look);
    };
}
