/*
 * Shows the online orders as cards in columns, with a pane for the detail beside them. The state
 * holds the orders, the model turns its changes into row changes, and the card view gets card() to
 * build a widget for a row and updateCard() to change one in place. Actions run the other way: the
 * stepper calls the state, a status button calls the helper owned by its card, and the helper's
 * refresh asks the state to reload.
 */
#include "online/OnlineOrderListScreen.h"

#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/MirethAppModel.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OnlineOrderListModel.h"
#include "online/OrderStatusButtons.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ModelMasonryView.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The least height of the minutes button, in pixels.
constexpr int kOnlineListTouch = 48;
// How many order lines a card writes out; the rest are summed up in one "+n" line.
constexpr int kOnlineListShownLines = 3;

// A card that a tap anywhere outside its buttons opens. It holds its order's helper: the helper's
// work outlives the card, which a changed order replaces.
class OnlineListCard : public QFrame
{
public:
    OnlineListCard(std::function<void()> onTap, std::unique_ptr<DeliveryOrderHelper> helper, QColor status)
        : m_onTap(std::move(onTap))
        , m_helper(std::move(helper))
        , m_status(std::move(status))
    {
        setCursor(Qt::PointingHandCursor);
    }

    // The body on the status colour, framed in the main colour while chosen.
    void setChosen(bool chosen)
    {
        setProperty("chosen", chosen);
        m_fill = m_status;
        // The fill is the status colour made translucent, half on a dark theme and a tenth on a
        // light one. `m_status` itself stays opaque, so repeated calls do not fade it further.
        m_fill.setAlphaF(ColorHelper::theme().dark ? 0.5 : 0.1);
        m_frame = chosen ? ColorHelper::color(ColorHelper::BASECLR) : m_status;
        m_frameWidth = chosen ? 3 : 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is drawn centred on its path, so the path moves in by half the pen width. The 3
        // wide frame of a chosen card needs 1.5 on each side, or its outer half would be clipped.
        const qreal half = m_frameWidth / 2.0;
        p.setPen(QPen(m_frame, m_frameWidth));
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 8, 8);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the card and released outside opens nothing. A click on a
        // button is taken by the button and does not arrive here.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    std::unique_ptr<DeliveryOrderHelper> m_helper;
    QColor m_status;
    // These colours are invalid until setChosen() has run, so card() calls it right after making
    // the card.
    QColor m_fill;
    QColor m_frame;
    int m_frameWidth = 1;
};

// Used both when the stepper is built and when its minutes change, so the two texts agree: "20"
// gives "20 Mins".
QString onlineListMinutesText(const QString &minutes)
{
    return minutes + QStringLiteral(" Mins");
}

QString onlineListTextOf(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

OnlineOrderListScreen::OnlineOrderListScreen(AppScope &scope, WaiterService *server, QWidget *parent)
    : ServerOrderListPage(scope, OnlineOrderListScreenState::Kind::Online, server, QStringLiteral("onlineList"), parent)
{
    setObjectName(QStringLiteral("onlineOrderList"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // Comes before the bar, which takes `m_filterButton` as one of its actions.
    makeFilterButton(QStringLiteral("QToolButton{color:white;border:none;}"));
    auto *refresh = barButton(QStringLiteral("onlineListRefresh"), tr_("txt_refresh"));
    refresh->setStyleSheet(QStringLiteral("QToolButton{color:white;border:none;padding:0 8px;}"));
    connect(refresh, &QToolButton::clicked, m_state, &OnlineOrderListScreenState::onRefresh);
    l->addWidget(velkoAppBar::routeBackBar(tr_("online_order"), this, m_scope,
        {m_filterButton, refresh}));

    m_listPage = new QWidget;
    auto *page = new QHBoxLayout(m_listPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_model = new OnlineOrderListModel(*m_state, this);
    ModelMasonryView::Delegate delegate;
    delegate.create = [this](const QModelIndex &index) { return card(index); };
    // The answer tells whether the card was changed in place; false asks for a new one from
    // `create`.
    delegate.update
        = [this](QWidget *c, const QModelIndex &index, const QList<int> &roles) { return updateCard(c, index, roles); };
    m_cards = new ModelMasonryView(m_model, std::move(delegate));
    m_cards->setObjectName(QStringLiteral("onlineListCardView"));
    m_cards->layout()->setContentsMargins(0, 0, 0, 8);
    page->addWidget(makeListColumn(QStringLiteral("onlineListCards"), m_cards), 7);
    // Hidden, the pane takes no room and the list has the full width. Once shown, the two share it
    // about 7 to 3, as far as their minimum sizes allow.
    makePaneHolder()->hide();
    m_holderFollowsPane = true;
    page->addWidget(m_paneHolder, 3);
    l->addWidget(makeBody(m_listPage), 1);
    // Opened last, when the model, the cards and the body are there to receive what the state
    // reports.
    m_state->open();
}

OnlineOrderListScreen::~OnlineOrderListScreen() = default;

void OnlineOrderListScreen::fillList()
{
    // The cards come and go through the model, so a refill has just the columns to set.
    layOutCards();
}

void OnlineOrderListScreen::turned()
{
    layOutCards();
}

void OnlineOrderListScreen::layOutCards()
{
    m_wasLandscape = landscape();
    const int perRow = m_state->cardsPerRow();
    // A positive setting holds both ways up: 2 gives two columns in portrait and landscape. Zero
    // or less falls back to three in landscape and one in portrait.
    m_cards->setColumns(perRow > 0 ? perRow : (landscape() ? 3 : 1));
}

// Works out the texts without making a widget. Missing fields count as empty, and an empty `otp`,
// `channel` or `more` tells card() to leave that label out.
OnlineOrderListScreen::CardTexts OnlineOrderListScreen::cardTexts(const Order_DetailPojo &o, const QString &currency)
{
    CardTexts t;
    const QString type = onlineListTextOf(o.order_type);
    const bool platform = type == DeliveryOrderHelper::URBAN_PIPER || type == DeliveryOrderHelper::WERAFOOD;
    t.orderNo = onlineListTextOf(o.order_no);
    // Platform orders get a second line with the channel's own number, so order 41 known there as
    // 9087 shows both. Other types show just the outlet's number.
    if (platform && !onlineListTextOf(o.channel_order_id).isEmpty())
        t.orderNo += u'\n' + tr_("channel_order_no") + QStringLiteral(": ") + onlineListTextOf(o.channel_order_id);
    t.amount = currency + PrintFormat::setFormat(onlineListTextOf(o.grand_total));
    // The first match wins, so the order of the tests matters: an advance order from the customer
    // app is marked as customer app, and an advance order from a platform shows the advance tag
    // rather than its payment mode.
    if (type == DeliveryOrderHelper::CUSTOMER_APP)
        t.channel = tr_("customer_app");
    else if (onlineListTextOf(o.is_advance_order) == u"yes")
        t.channel = tr_("advance_order");
    else if (platform && !onlineListTextOf(o.payment_mode).isEmpty())
        t.channel = onlineListTextOf(o.payment_mode);
    else
        t.channel = type;
    t.status = OutletHelper::getOrderStatusTxt(onlineListTextOf(o.status));
    const QString extra = onlineListTextOf(o.extra_json);
    if (!extra.isEmpty()) {
        // Parsed with exceptions off: malformed text gives a discarded value, which is no object,
        // so the card simply has no OTP line.
        const Json j = Json::parse(extra.toStdString(), nullptr, false);
        if (j.is_object() && j.contains("otp") && !j["otp"].is_null()) {
            const QString otp = JsonText::text(j["otp"]);
            if (!otp.isEmpty())
                t.otp = tr_("txt_otp") + u':' + otp;
        }
    }
    const QList<OrderDetailPojo> lines = o.order_details.value_or(QList<OrderDetailPojo>());
    for (int i = 0; i < lines.size() && i < kOnlineListShownLines; ++i)
        t.lines << onlineListTextOf(lines[i].quantity) + QStringLiteral(" x ") + onlineListTextOf(lines[i].dishname);
    // Counts order lines, not quantities: five lines show three and then "+2 " with the word for
    // items.
    if (lines.size() > kOnlineListShownLines)
        t.more = QStringLiteral("+%1 ").arg(lines.size() - kOnlineListShownLines) + tr_("txt_items");
    return t;
}

QWidget *OnlineOrderListScreen::card(const QModelIndex &index)
{
    // A copy, because the tap handler below keeps the order after this call, while a sync may move
    // or overwrite the model's row.
    const Order_DetailPojo order = m_model->order(index.row());
    const QString orderId = onlineListTextOf(order.order_id);
    DeliveryOrderHelper::Host host;
    host.context = this;
    host.provider = &m_scope.placeOrderProvider();
    host.server = m_state->server();
    // The helper's work can outlast the screen, so its refresh holds a guarded pointer and does
    // nothing once the state is gone.
    QPointer<OnlineOrderListScreenState> state(m_state);
    host.refresh = [state] {
        if (state)
            state->reloadInPlace();
    };
    host.rtl = m_scope.mirethAppModel().isRtl();
    auto helper = std::make_unique<DeliveryOrderHelper>(DeliveryOrderHelper::LIST, order, std::move(host));
    const CardTexts t = cardTexts(order, m_scope.placeOrderProvider().currency());
    // The outlet's own logo, as the detail shows it, when the channel has no picture.
    const QString picture = helper->imgTxt().isEmpty() ? QStringLiteral(":/assets/images/ui/logo_horizontal.png")
                                                       : DeliveryOrderHelper::PICTURE_FOLDER + helper->imgTxt();

    const QColor status = ColorHelper::statusColor(onlineListTextOf(order.status));
    const QList<OrderStatusButton> buttons = helper->statusBtn();
    // Taken before the helper is moved into the card, which leaves `helper` empty. The object
    // itself does not move, so the pointer is good for as long as the card lives, and the buttons
    // that use it are the card's children.
    DeliveryOrderHelper *raw = helper.get();
    auto *c = new OnlineListCard([this, order] { openDetail(order); }, std::move(helper), status);
    c->setObjectName(QStringLiteral("onlineListCard"));
    c->setProperty("orderId", orderId);
    c->setChosen(index.data(OnlineOrderListModel::SelectedRole).toBool());
    auto *v = new QVBoxLayout(c);
    // The inset of 3 matches the widest frame, so the coloured head does not cover the frame of a
    // chosen card.
    v->setContentsMargins(3, 3, 3, 8);
    v->setSpacing(6);

    auto *head = new QWidget;
    head->setObjectName(QStringLiteral("onlineListHead"));
    // Lets a plain widget paint the background its style sheet gives; the 8px corners follow those
    // of the card.
    head->setAttribute(Qt::WA_StyledBackground);
    head->setStyleSheet(QStringLiteral("#onlineListHead{background:%1;border-top-left-radius:8px;"
                                       "border-top-right-radius:8px;} QLabel{color:white;}")
                            .arg(status.name()));
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(8, 8, 8, 8);
    auto *pic = new QVBoxLayout;
    auto *img = new QLabel;
    img->setObjectName(QStringLiteral("onlineListPicture"));
    img->setProperty("picture", picture);
    img->setFixedSize(50, 50);
    const QPixmap pixmap(picture);
    // A picture that cannot be loaded leaves the label blank, and its fixed size keeps the head's
    // layout the same. Scaling keeps the proportions: 200 by 100 becomes 50 by 25.
    if (!pixmap.isNull())
        img->setPixmap(pixmap.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pic->addWidget(img);
    if (!t.otp.isEmpty())
        pic->addWidget(PlainLabel::make(QStringLiteral("onlineListOtp"), t.otp, 14));
    h->addLayout(pic);
    auto *right = new QVBoxLayout;
    right->addWidget(PlainLabel::make(QStringLiteral("onlineListNo"), t.orderNo, 18, true));
    right->addWidget(PlainLabel::make(QStringLiteral("onlineListAmount"), t.amount, 18, true));
    auto *tags = new QHBoxLayout;
    if (!t.channel.isEmpty())
        tags->addWidget(PlainLabel::make(QStringLiteral("onlineListChannel"), t.channel, 16));
    tags->addStretch(1);
    tags->addWidget(PlainLabel::make(QStringLiteral("onlineListStatus"), t.status, 16, true));
    right->addLayout(tags);
    h->addLayout(right, 1);
    v->addWidget(head);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    // The test for a non-empty text also proves that the optional holds a value, which the
    // dereference below relies on.
    if (onlineListTextOf(order.is_advance_order) == u"yes" && !onlineListTextOf(order.delivery_pickup_datetime).isEmpty())
        body->addWidget(PlainLabel::make(QStringLiteral("onlineListDelivery"),
            tr_("delivery_time") + QStringLiteral(": ") + *order.delivery_pickup_datetime, 16));
    body->addWidget(PlainLabel::make(QStringLiteral("onlineListTime"),
        tr_("order_time") + QStringLiteral(": ") + onlineListTextOf(order.order_time), 16));
    for (const QString &line : t.lines)
        body->addWidget(PlainLabel::make(QStringLiteral("onlineListLine"), line, 16));
    if (!t.more.isEmpty()) {
        QLabel *more = PlainLabel::make(QStringLiteral("onlineListMore"), t.more, 16, true);
        more->setAlignment(Qt::AlignTrailing);
        body->addWidget(more);
    }
    // The order's comment stands in only when the note is missing or empty; the two are not shown
    // together.
    const QString note = onlineListTextOf(order.note).isEmpty() ? onlineListTextOf(order.order_comment)
                                                               : onlineListTextOf(order.note);
    if (!note.isEmpty()) {
        QLabel *n = PlainLabel::make(QStringLiteral("onlineListNote"), note, 16);
        n->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
        body->addWidget(n);
    }
    // The stepper is limited to this order type in status 6. A change of status changes the order,
    // so the card is built again and gains or loses the stepper then.
    if (onlineListTextOf(order.order_type) == DeliveryOrderHelper::URBAN_PIPER && onlineListTextOf(order.status) == u"6")
        body->addWidget(stepper(orderId));
    if (!buttons.isEmpty()) {
        body->addWidget(new OrderStatusButtons(buttons, raw->isRtl(), [raw](const QString &key) {
            // The card holds the helper; the helper's work outlives both.
            raw->btnClick(key);
        }));
    }
    v->addLayout(body);
    return c;
}

bool OnlineOrderListScreen::updateCard(QWidget *c, const QModelIndex &index, const QList<int> &roles)
{
    // A changed order is drawn again; the minutes and the selection change in place.
    if (roles.isEmpty() || roles.contains(OnlineOrderListModel::OrderRole))
        return false;
    if (roles.contains(OnlineOrderListModel::PrepTimeRole))
        if (auto *minutes = c->findChild<QPushButton *>(QStringLiteral("onlineListMinutes")))
            minutes->setText(onlineListMinutesText(index.data(OnlineOrderListModel::PrepTimeRole).toString()));
    if (roles.contains(OnlineOrderListModel::SelectedRole))
        static_cast<OnlineListCard *>(c)->setChosen(index.data(OnlineOrderListModel::SelectedRole).toBool());
    return true;
}

QWidget *OnlineOrderListScreen::stepper(const QString &orderId)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("onlineListStepper"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(PlainLabel::make(QStringLiteral("onlineListStepperTitle"), tr_("set_preparation_time"), 16), 1);
    QToolButton *minus = barButton(QStringLiteral("onlineListMinus"), QStringLiteral("\u2212"));
    // The handlers keep the order's id, not its row, since rows move on a reload. They leave the
    // button's text alone: updateCard() writes it when the model reports new minutes.
    connect(minus, &QToolButton::clicked, m_state, [this, orderId] { m_state->minus(orderId); });
    auto *minutes = new QPushButton(onlineListMinutesText(m_state->prepTime(orderId)));
    minutes->setObjectName(QStringLiteral("onlineListMinutes"));
    minutes->setMinimumHeight(kOnlineListTouch);
    minutes->setFont(ColorHelper::font(18, true));
    connect(minutes, &QPushButton::clicked, this, [this, orderId] { typeMinutes(orderId); });
    QToolButton *plus = barButton(QStringLiteral("onlineListPlus"), QStringLiteral("+"));
    connect(plus, &QToolButton::clicked, m_state, [this, orderId] { m_state->plus(orderId); });
    h->addWidget(minus);
    h->addWidget(minutes);
    h->addWidget(plus);
    return w;
}

// The id is taken by value so that it lives in the coroutine: the card whose button started this
// may be replaced while the dialog is open.
QCoro::Task<void> OnlineOrderListScreen::typeMinutes(QString orderId)
{
    QPointer<OnlineOrderListScreen> self(this);
    const QString initial = m_state->prepTime(orderId);
    const QString title = tr_("set_preparation_time") + QStringLiteral(" (In Mins)");
    const bool decimal = false;
    const bool digitsOnly = true;
    const std::optional<QString> typed = co_await CustomTextDialog::open(this, initial, title, decimal, digitsOnly);
    // The screen may be gone when the dialog closes, so `self` is tested before the state is
    // reached through it. Without a typed value the minutes stay as they were.
    if (self && typed)
        self->m_state->setPrepTime(orderId, *typed);
}
