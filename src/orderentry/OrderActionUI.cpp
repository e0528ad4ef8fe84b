/*
 * Turns the list from OrderActionEntries into a row of flat buttons and sends their taps to the
 * order screen. A change signal from the provider or the order state leads to rebuild(), which
 * removes the buttons and makes new ones from the current business type, action and online count;
 * no button is updated in place. The screen is held by a guarded pointer that is checked on each
 * rebuild and each tap, since it may be gone by then.
 */
#include "orderentry/OrderActionUI.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/OrderActionEntries.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ACTION_ENTRY_HEIGHT = 52; // a thumb's height and a little margin
constexpr int ACTION_ICON_SIZE = 22;

VelkoIcons::Kind actionIcon(OrderActionEntry::Kind kind)
{
    switch (kind) {
    case OrderActionEntry::Camera:
        return VelkoIcons::Grid;
    case OrderActionEntry::Search:
        return VelkoIcons::Search;
    case OrderActionEntry::Delivery:
        return VelkoIcons::ShoppingBag;
    case OrderActionEntry::Table:
        return VelkoIcons::Grid;
    case OrderActionEntry::Quick:
        return VelkoIcons::List;
    }
    // Reached only with a value outside the enum. The switch has no default label, so a compiler
    // can warn when a new kind is not handled.
    return VelkoIcons::List;
}

QString actionEntryName(OrderActionEntry::Kind kind)
{
    // Indexed by the enum value, so the names must stay in the enum's order and grow with it:
    // Table is 3 and gives "actionTable".
    static const char *const names[] = {"actionCamera", "actionSearch", "actionDelivery", "actionTable", "actionQuick"};
    return QLatin1String(names[kind]);
}

} // namespace

OrderActionUI::OrderActionUI(PlaceOrder &screen, QWidget *parent)
    : QWidget(parent)
    , m_screen(&screen)
{
    setObjectName(QStringLiteral("actionBar"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 4, 0, 4);
    m_row->setSpacing(6);
    // Two sources feed the bar: the provider holds the business type and online count, the order
    // state holds the action. Both signals only tell of later changes, hence the direct rebuild()
    // below.
    connect(&screen.state().provider(), &PlaceOrderProvider::changed, this, &OrderActionUI::rebuild);
    connect(&screen.state(), &PlaceOrderState::changed, this, &OrderActionUI::rebuild);
    rebuild();
}

void OrderActionUI::install()
{
    // The bar is made without a parent, so whoever calls this factory has to place it in a layout
    // or own it.
    PlaceOrder::parts().actionBar = [](PlaceOrder &screen) -> QWidget * { return new OrderActionUI(screen); };
}

void OrderActionUI::rebuild()
{
    if (!m_screen)
        return;
    // The old entries go once their own tap has been handled.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deletion waits for the event loop, so the old button is hidden at once; otherwise it
            // would stay visible along with its replacement until then.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    PlaceOrderState &state = m_screen->state();
    OutletHelper firm;
    firm.loadIds();
    const QList<OrderActionEntry> entries
        = OrderActionEntries::entries(state.provider().type(), firm.checkdorven(), state.action);
    // The share is the stretch factor: with shares 23, 23, 31 and 23 the third button gets 31 of
    // 100 parts of the width left after the spacing.
    for (const OrderActionEntry &e : entries)
        m_row->addWidget(entry(e), e.share);
}

QWidget *OrderActionUI::entry(const OrderActionEntry &e)
{
    auto *cell = new QPushButton(this);
    cell->setObjectName(actionEntryName(e.kind));
    cell->setProperty("highlighted", e.highlighted);
    cell->setFlat(true);
    cell->setCursor(Qt::PointingHandCursor);
    cell->setMinimumHeight(ACTION_ENTRY_HEIGHT);
    // Ignoring the width hint lets the shares alone decide the widths; otherwise a long translated
    // label could claim more room for its button.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const QString main = ColorHelper::color(ColorHelper::BASECLR).name();
    const QString text = ColorHelper::theme().text.name();
    // Half the entry height, 52 / 2 = 26, is the radius that makes the ends of a button of that
    // height half round.
    cell->setStyleSheet(e.highlighted
            ? QStringLiteral("QPushButton{background:%1;border:none;border-radius:%2px;}")
                  .arg(main)
                  .arg(ACTION_ENTRY_HEIGHT / 2)
            : QStringLiteral("QPushButton{background:transparent;border:1px solid %1;border-radius:%2px;}")
                  .arg(main)
                  .arg(ACTION_ENTRY_HEIGHT / 2));
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(4);
    const bool iconOnly = e.kind == OrderActionEntry::Camera;
    // An icon is shown for the highlighted entry and for the camera, which has no label; the
    // others show text only. The camera is never highlighted, so its icon takes the main colour
    // instead of white.
    if (e.highlighted || iconOnly) {
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("actionIcon"));
        icon->setPixmap(VelkoIcons::pixmap(actionIcon(e.kind), e.highlighted ? QColor(Qt::white) : QColor(main),
            ACTION_ICON_SIZE, devicePixelRatioF()));
        // The icon, label and badge lie on top of the button. Letting the mouse through makes the
        // button itself receive a tap on them.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (iconOnly)
            l->addStretch(1);
        l->addWidget(icon);
        if (iconOnly)
            l->addStretch(1);
    }
    if (!iconOnly) {
        auto *label = new ElidedLabel;
        label->setObjectName(QStringLiteral("actionLabel"));
        label->setFont(ColorHelper::font(16, true));
        label->setFullText(tr_(e.label.toUtf8().constData()));
        label->setAlignment(
            e.kind == OrderActionEntry::Delivery ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("color:%1;background:transparent;").arg(e.highlighted ? u"white"_qs : text));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(label, 1);
    }
    if (e.kind == OrderActionEntry::Delivery) {
        // The count is read while the button is built, so a new count shows only after a rebuild.
        // A count of 0 gives empty text and no badge.
        const QString count = OrderActionEntries::badgeText(m_screen->state().provider().onlineCnt());
        if (!count.isEmpty()) {
            auto *badge = new QLabel(count);
            badge->setObjectName(QStringLiteral("deliveryBadge"));
            badge->setAlignment(Qt::AlignCenter);
            badge->setFont(ColorHelper::font(13, true));
            // With the radius of 12 a badge of 24 by 24 is a circle, and a longer number widens it
            // into a pill.
            badge->setMinimumSize(24, 24);
            badge->setStyleSheet(QStringLiteral("color:white;background:%1;border-radius:12px;padding:0 4px;")
                                     .arg(ColorHelper::color(ColorHelper::REDCLR).name()));
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->addWidget(badge, 0, Qt::AlignTop);
        }
    }
    QPointer<PlaceOrder> screen = m_screen;
    // The kind is copied because the entry belongs to a list local to rebuild(), which no longer
    // exists when the button is tapped.
    connect(cell, &QPushButton::clicked, this, [screen, kind = e.kind] {
        if (!screen)
            return;
        switch (kind) {
        case OrderActionEntry::Camera:
            screen->cameraScan();
            break;
        case OrderActionEntry::Search:
            screen->searchClick();
            break;
        case OrderActionEntry::Delivery:
            // The delivery action is an optional callback; while it is not set, the tap does
            // nothing.
            if (screen->state().later.deliveryClick)
                screen->state().later.deliveryClick();
            break;
        case OrderActionEntry::Table:
            screen->state().openDinein();
            break;
        case OrderActionEntry::Quick:
            screen->quickClick();
            break;
        }
    });
    return cell;
}
