/*
 * Shows one delivery order and turns taps on it into calls on its DeliveryDetailScreenState. The
 * state fetches the order and emits signals: changed rebuilds the whole order page from fresh
 * rows, minutesChanged rewrites a single text, and closeWith pops the route. ReplyPages switches
 * between the waiting, failure and order pages by an index taken from the state's body. Dialogs
 * are handed to the state as functions, so it can await an answer without knowing the widgets.
 * These functions and the signal connections must be in place before getInfo() is called.
 */
#include "online/DeliveryDetailScreen.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/PlaceOrderProvider.h"
#include "online/DeliveryTimeDialog.h"
#include "online/OrderItemsUI.h"
#include "online/OrderStatusButtons.h"
#include "online/RiderDialog.h"
#include "ui/alerts/ImageDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/ScrollAreas.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The stack index of the order page; rebuild() checks at compile time that it equals Body::Order.
constexpr int kDeliveryOwnPage = ReplyPages::FirstOwn;
constexpr int kDeliveryButtonHeight = 48;

// Wraps a layout in a rounded card. The style selects the frame by its object name, so the
// background and radius do not spread to frames and labels inside it. The frame takes over the
// layout and the widgets in it.
QWidget *deliveryCard(QLayout *content, const QString &name)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:8px;}")
                            .arg(name, ColorHelper::theme().dialogBg.name()));
    card->setLayout(content);
    return card;
}

// A text in the main colour that a tap follows: a number to dial, a picture to show.
QToolButton *deliveryLink(const QString &name, const QString &text, bool underline)
{
    auto *link = new QToolButton;
    link->setObjectName(name);
    link->setText(text);
    link->setCursor(Qt::PointingHandCursor);
    link->setAutoRaise(true);
    link->setMinimumHeight(kDeliveryButtonHeight);
    link->setFont(ColorHelper::font(18));
    link->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;%2}")
                            .arg(ColorHelper::color(ColorHelper::BASECLR).name(),
                                underline ? QStringLiteral("text-decoration:underline;") : QString()));
    return link;
}

} // namespace

// The state is a child of this widget and goes with it. It also gets this widget as the context
// for the work it starts.
DeliveryDetailScreen::DeliveryDetailScreen(AppScope &scope, DeliveryDetailArgs args, bool pane, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_pane(pane)
    , m_state(new DeliveryDetailScreenState(
          std::move(args), &scope.placeOrderProvider(), this, scope.mirethAppModel().isRtl(), this))
{
    setObjectName(QStringLiteral("deliveryDetail"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titleBar = velkoAppBar::routeBackBar(tr_("title_customerorder_detail"), this, m_scope);
    l->addWidget(m_titleBar);
    m_body = new ReplyPages([this] { m_state->retry(); });
    // An empty page holds the order's place until the first order arrives, which gives
    // replaceFirstOwn() a page to replace and showMinutes() one to search.
    m_orderPage = new QWidget;
    m_body->addWidget(m_orderPage);
    l->addWidget(m_body, 1);

    // The state awaits what these return, and an empty answer means the user chose nothing. Each
    // dialog opens over this screen.
    m_state->dialogs.deliveryTime = [this](QString orderId) { return DeliveryTimeDialog::open(this, orderId); };
    m_state->dialogs.rider = [this](QString orderNo, QString phone) { return RiderDialog::open(this, orderNo, phone); };
    m_state->dialogs.minutes = [this](QString minutes) {
        const bool decimal = false;
        const bool digitsOnly = true;
        return CustomTextDialog::open(
            this, minutes, tr_("set_preparation_time") + QStringLiteral(" (In Mins)"), decimal, digitsOnly);
    };
    connect(m_state, &DeliveryDetailScreenState::changed, this, &DeliveryDetailScreen::rebuild);
    connect(m_state, &DeliveryDetailScreenState::minutesChanged, this, &DeliveryDetailScreen::showMinutes);
    connect(m_state, &DeliveryDetailScreenState::closeWith, this, &DeliveryDetailScreen::closeWith);
    // Comes last because getInfo() emits changed before it returns, and that runs rebuild(), which
    // needs the title bar, the pages and the connections above.
    m_state->getInfo();
}

bool DeliveryDetailScreen::titleShown() const
{
    // A page of its own keeps its way back in any window; the pane of a list shows no title
    // bar beside it.
    const QWidget *w = window();
    // As a pane in a 1280 by 800 window the bar is hidden; at 800 by 1280, or in a square window,
    // it shows. The window's size decides, not the pane's own.
    return !m_pane || w->width() <= w->height();
}

void DeliveryDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Turning the device or resizing the window can change the answer without any new data, so it
    // is asked again here as well as in rebuild().
    m_titleBar->setVisible(titleShown());
}

int DeliveryDetailScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void DeliveryDetailScreen::closeWith(const QString &result)
{
    // This page's own route, or the list whose pane holds it.
    Navigator *nav = m_scope.navigator();
    QWidget *top = nav ? nav->currentPage() : nullptr;
    // Pops only when the page on top is this screen or contains it. If some other page has been
    // opened above, or there is no navigator, nothing is closed and the result is dropped.
    if (top && (top == this || top->isAncestorOf(this)))
        nav->pop(result);
}

void DeliveryDetailScreen::rebuild()
{
    using Body = DeliveryDetailScreenState::Body;
    // The body is cast straight to a page index below, so a reordered enum has to stop the build
    // here instead of showing the wrong page.
    static_assert(int(Body::Failed) == ReplyPages::Failed && int(Body::Order) == kDeliveryOwnPage);
    m_titleBar->setVisible(titleShown());
    const Body body = m_state->body();
    // The order page is built before the index moves to it, so the stack turns to the new content.
    // In the other states the earlier page is left as it is, out of sight. m_orderPage must follow
    // the replacement, because showMinutes() searches in it.
    if (body == Body::Order) {
        m_orderPage = m_body->replaceFirstOwn(m_orderPage, detailUI());
    }
    m_body->setCurrentIndex(int(body));
}

// Lays out the order page from one snapshot of the rows. The header sits above the scroll area and
// the preparation bar and buttons below it, so they stay in sight while a long order scrolls
// between them. The page is made anew on each call, and its widgets keep no link to the rows.
QWidget *DeliveryDetailScreen::detailUI()
{
    const DeliveryDetailRows rows = m_state->rows();
    const Order_DetailPojo &o = m_state->order();
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(8);
    l->addWidget(headerCard(rows));

    auto *middle = new QWidget;
    auto *m = new QVBoxLayout(middle);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(8);
    auto *items = new QVBoxLayout;
    items->setContentsMargins(12, 8, 12, 8);
    items->setSpacing(4);
    // An order without a line list still gets its divider and totals.
    if (o.order_details)
        items->addWidget(new OrderItemsUI(*o.order_details, o.status.value_or(QString()), &m_scope.placeOrderProvider()));
    items->addWidget(DividerRule::make());
    velkoOrder::addCalRows(items, rows.totals, QStringLiteral("totalRow"));
    m->addWidget(deliveryCard(items, QStringLiteral("itemsCard")));
    if (!rows.customer.isEmpty())
        m->addWidget(customerCard(rows));
    // Takes up the spare height, so short content keeps its cards at the top instead of stretching
    // them.
    m->addStretch(1);
    QScrollArea *scroll = ScrollAreas::plain(middle);
    scroll->setObjectName(QStringLiteral("detailScroll"));
    l->addWidget(scroll, 1);
    if (rows.preparationBar)
        l->addWidget(preparationBar());
    l->addWidget(buttonUI(rows));
    return page;
}

// Puts the picture and type on the leading side and the number, channel and status beside them.
// Empty texts get no label at all, since an empty one would still take a line and its spacing.
QWidget *DeliveryDetailScreen::headerCard(const DeliveryDetailRows &rows)
{
    auto *v = new QVBoxLayout;
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("channelPicture"));
    picture->setFixedSize(50, 50);
    picture->setAlignment(Qt::AlignCenter);
    // A pixmap does not remember its file, so the path is kept on the label, where it can be read
    // back.
    picture->setProperty("picturePath", rows.picture);
    // The picture keeps its proportions: one of 200 by 100 becomes 50 by 25, centred in the
    // square.
    picture->setPixmap(QPixmap(rows.picture).scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    left->addWidget(picture, 0, Qt::AlignHCenter);
    if (!rows.typeText.isEmpty())
        left->addWidget(PlainLabel::make(QStringLiteral("typeText"), rows.typeText, 16, true, Qt::AlignHCenter));
    left->addStretch(1);
    top->addLayout(left);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(PlainLabel::make(QStringLiteral("orderNumber"), rows.number, 18, true));
    if (!rows.channel.isEmpty())
        right->addWidget(PlainLabel::make(QStringLiteral("channelNumber"), rows.channel, 18, true));
    if (!rows.status.isEmpty())
        right->addWidget(PlainLabel::make(QStringLiteral("orderStatus"), rows.status, 18, true, Qt::AlignTrailing));
    right->addStretch(1);
    top->addLayout(right, 1);
    v->addLayout(top);
    if (!rows.orderTime.isEmpty())
        v->addWidget(PlainLabel::make(QStringLiteral("orderTime"), rows.orderTime));
    if (!rows.deliveryTime.isEmpty())
        v->addWidget(PlainLabel::make(QStringLiteral("deliveryTime"), rows.deliveryTime));
    return deliveryCard(v, QStringLiteral("headerCard"));
}

// Turns each customer line into widgets by its kind, in the order the rows give them. A phone
// number and an image link react to a tap; the other kinds are plain text. The caller leaves the
// card out when there are no lines.
QWidget *DeliveryDetailScreen::customerCard(const DeliveryDetailRows &rows)
{
    using Kind = DeliveryDetailRows::Line::Kind;
    auto *v = new QVBoxLayout;
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(4);
    for (const DeliveryDetailRows::Line &line : rows.customer) {
        switch (line.kind) {
        case Kind::Text:
            v->addWidget(PlainLabel::make(QStringLiteral("customerLine"), line.label));
            break;
        case Kind::Note: {
            QLabel *note = PlainLabel::make(QStringLiteral("customerNote"), line.label);
            note->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
            v->addWidget(note);
            break;
        }
        case Kind::Phone: {
            auto *row = new QHBoxLayout;
            row->setSpacing(0);
            row->addWidget(PlainLabel::make(QStringLiteral("phoneLabel"), line.label), 0);
            QToolButton *number = deliveryLink(QStringLiteral("dialPhone"), line.value, false);
            // The click comes long after this loop, when the rows that line refers to are gone, so
            // the lambda carries its own copy of the number.
            const QString phone = line.value;
            connect(number, &QToolButton::clicked, this, [phone] { DeliveryDetailScreenState::dial(phone); });
            row->addWidget(number, 0);
            row->addStretch(1);
            v->addLayout(row);
            break;
        }
        case Kind::Image: {
            QToolButton *link = deliveryLink(QStringLiteral("viewImage"), line.label, true);
            // Copied for the same reason as the phone number: the link outlives the rows.
            const QString url = line.value;
            connect(link, &QToolButton::clicked, this,
                [this, url] { velkoAlert::openAlertDialog(this, new ImageDialog(QString(), url, this)); });
            v->addWidget(link, 0, Qt::AlignLeading);
            break;
        }
        case Kind::Row: {
            // Uses the same row builder as a totals line, so label and value line up in the same
            // manner on both cards.
            QWidget *w = velkoOrder::calRow(line.label, line.value);
            w->setObjectName(QStringLiteral("customerRow"));
            v->addWidget(w);
            break;
        }
        }
    }
    return deliveryCard(v, QStringLiteral("customerCard"));
}

// Builds the minus button, the tappable minutes and the plus button. None of them changes the text
// itself: each calls the state, whose minutesChanged signal then leads to showMinutes().
QWidget *DeliveryDetailScreen::preparationBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("preparationBar"));
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 0, 4, 0);
    h->setSpacing(8);
    h->addWidget(PlainLabel::make(QStringLiteral("preparationLabel"), tr_("set_preparation_time"), 18, true), 1);
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    // Makes one round button, with the state's method to call passed as a member pointer. The
    // inner lambda copies that pointer, because this call's arguments are gone by the time of a
    // click.
    const auto step = [&](const QString &name, VelkoIcons::Kind icon, const QString &tip, void (DeliveryDetailScreenState::*act)()) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(VelkoIcons::icon(icon, main, 36));
        b->setIconSize(QSize(36, 36));
        b->setMinimumSize(kDeliveryButtonHeight, kDeliveryButtonHeight);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(tip);
        // The button has an icon and no text, so a screen reader needs a name to read out.
        b->setAccessibleName(tip);
        connect(b, &QToolButton::clicked, this, [this, act] { (m_state->*act)(); });
        return b;
    };
    h->addWidget(step(QStringLiteral("prepMinus"), VelkoIcons::RemoveCircleOutline, QStringLiteral("-5"),
        &DeliveryDetailScreenState::minus));
    QToolButton *minutes = deliveryLink(QStringLiteral("prepMinutes"), QString(), false);
    minutes->setMinimumWidth(96);
    connect(minutes, &QToolButton::clicked, this, [this] { m_state->typeMinutes(); });
    h->addWidget(minutes);
    h->addWidget(step(QStringLiteral("prepPlus"), VelkoIcons::AddCircleOutline, QStringLiteral("+5"),
        &DeliveryDetailScreenState::plus));
    // The link was made without text; it takes the current minutes here, so a rebuilt page shows
    // what was chosen before. The format has to match the one in showMinutes().
    minutes->setText(m_state->minutes() + QStringLiteral(" Mins"));
    return bar;
}

void DeliveryDetailScreen::showMinutes()
{
    // Changes the text in place, so a step of five minutes does not rebuild the page and lose its
    // scroll position. The link is looked up by name and is missing when the order has no
    // preparation bar; nothing happens then.
    if (auto *minutes = m_orderPage->findChild<QToolButton *>(QStringLiteral("prepMinutes")))
        minutes->setText(m_state->minutes() + QStringLiteral(" Mins"));
}

// Makes a row of equally wide buttons: one fills the row, two take half each. A tap passes the
// button's key to the state's btnClick(), and the key is the object name as well.
QWidget *DeliveryDetailScreen::buttonRow(const QList<DeliveryDetailRows::Button> &buttons, const QColor &fill)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The layout mirrors itself in right-to-left, and the gap with it.
    h->setSpacing(DeliveryOrderHelper::BUTTON_GAP);
    for (const DeliveryDetailRows::Button &b : buttons) {
        const QString key = b.key;
        auto *button = new VelkoFilledButton(
            b.label, fill, [this, key] { m_state->btnClick(key); }, 0, true, kDeliveryButtonHeight);
        button->setObjectName(key);
        h->addWidget(button, 1);
    }
    return row;
}

// Stacks up to three rows: the time and rider buttons, the prints, and the status buttons with
// "update_order" at their end. Rows without buttons are left out, so no empty gaps build up.
QWidget *DeliveryDetailScreen::buttonUI(const DeliveryDetailRows &rows)
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("detailFooter"));
    auto *v = new QVBoxLayout(footer);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(6);
    if (!rows.timeRow.isEmpty())
        v->addWidget(buttonRow(rows.timeRow, ColorHelper::color(ColorHelper::BASECLR)));
    if (!rows.printRow.isEmpty())
        v->addWidget(buttonRow(rows.printRow, ColorHelper::color(ColorHelper::DARKREDCLR)));
    QList<OrderStatusButton> status = m_state->statusButtons();
    const bool rtl = m_scope.mirethAppModel().isRtl();
    if (rows.updateOrder) {
        OrderStatusButton update;
        update.key = QStringLiteral("update_order");
        update.label = tr_("update_order").toUpper();
        update.fill = OrderStatusButton::Fill::Main;
        // The gap belongs on the side facing the buttons before it: the left in left-to-right, the
        // right when mirrored. As the only button it needs none.
        if (!status.isEmpty())
            (rtl ? update.gapRight : update.gapLeft) = DeliveryOrderHelper::BUTTON_GAP;
        status << update;
    }
    if (!status.isEmpty())
        v->addWidget(new OrderStatusButtons(status, rtl, [this](const QString &key) { m_state->btnClick(key); }));
    return footer;
}
