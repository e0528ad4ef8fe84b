#include "online/OnlineOrderListScreen.h"

#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/MirethAppModel.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryOrderHelper.h"
#include "online/ListPager.h"
#include "online/OnlineOrderListModel.h"
#include "online/OrderStatusButtons.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ModelMasonryView.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kOnlineListPage = ReplyPages::FirstOwn;
constexpr int kOnlineListTouch = 48;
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
        const qreal half = m_frameWidth / 2.0;
        p.setPen(QPen(m_frame, m_frameWidth));
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 8, 8);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    std::unique_ptr<DeliveryOrderHelper> m_helper;
    QColor m_status;
    QColor m_fill;
    QColor m_frame;
    int m_frameWidth = 1;
};

QString onlineListMinutesText(const QString &minutes)
{
    return minutes + QStringLiteral(" Mins");
}

QLabel *onlineListText(const QString &name, const QString &text, int size, bool bold = false)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString onlineListTextOf(const OptText &t)
{
    return t.value_or(QString());
}

QToolButton *onlineListButton(const QString &name, const QString &text)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumSize(kOnlineListTouch, kOnlineListTouch);
    b->setFont(ColorHelper::font(18, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

OnlineOrderListScreen::OnlineOrderListScreen(AppScope &scope, WaiterService *server, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new OnlineOrderListScreenState(server, this))
{
    setObjectName(QStringLiteral("onlineOrderList"));
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    m_filterButton = onlineListButton(QStringLiteral("onlineListFilter"), QStringLiteral("\u2630"));
    m_filterButton->setStyleSheet(QStringLiteral("QToolButton{color:white;border:none;}"));
    connect(m_filterButton, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        QAction *on = menu.addAction(tr_("date_wise_filter"));
        QAction *off = menu.addAction(tr_("default_text"));
        QAction *chosen = menu.exec(m_filterButton->mapToGlobal(QPoint(0, m_filterButton->height())));
        if (chosen == on)
            m_state->setDateWise(true);
        else if (chosen == off)
            m_state->setDateWise(false);
    });
    auto *refresh = onlineListButton(QStringLiteral("onlineListRefresh"), tr_("txt_refresh"));
    refresh->setStyleSheet(QStringLiteral("QToolButton{color:white;border:none;padding:0 8px;}"));
    connect(refresh, &QToolButton::clicked, m_state, &OnlineOrderListScreenState::onRefresh);
    l->addWidget(velkoAppBar::backBar(
        tr_("online_order"), this,
        [this] {
            if (Navigator *nav = m_scope.navigator())
                nav->pop();
        },
        {m_filterButton, refresh}));

    m_body = new ReplyPages([this] { m_state->retry(); });
    m_listPage = new QWidget;
    auto *page = new QHBoxLayout(m_listPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *left = new QWidget;
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(8, 8, 8, 0);
    lv->setSpacing(8);
    m_chips = new QWidget;
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(m_chips);
    auto *date = new QPushButton;
    date->setObjectName(QStringLiteral("onlineListDate"));
    date->setMinimumHeight(kOnlineListTouch);
    date->setFont(ColorHelper::font(18));
    date->setToolTip(tr_("start_datetime"));
    connect(date, &QPushButton::clicked, this, [this] { pickDate(); });
    m_dateField = date;
    lv->addWidget(m_dateField);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("onlineListCards"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_model = new OnlineOrderListModel(*m_state, this);
    ModelMasonryView::Delegate delegate;
    delegate.create = [this](const QModelIndex &index) { return card(index); };
    delegate.update
        = [this](QWidget *c, const QModelIndex &index, const QList<int> &roles) { return updateCard(c, index, roles); };
    m_cards = new ModelMasonryView(m_model, std::move(delegate));
    m_cards->setObjectName(QStringLiteral("onlineListCardView"));
    m_cards->layout()->setContentsMargins(0, 0, 0, 8);
    m_scroll->setWidget(m_cards);
    m_pager = new ListPager(m_scroll, [this] { endReached(); });
    lv->addWidget(m_scroll, 1);
    page->addWidget(left, 7);
    m_paneHolder = new QWidget;
    m_paneHolder->setObjectName(QStringLiteral("onlineListPane"));
    new QVBoxLayout(m_paneHolder);
    m_paneHolder->layout()->setContentsMargins(0, 0, 0, 0);
    m_paneHolder->hide();
    page->addWidget(m_paneHolder, 3);
    m_body->addWidget(m_listPage);
    l->addWidget(m_body, 1);

    connect(m_state, &OnlineOrderListScreenState::changed, this, &OnlineOrderListScreen::rebuild);
    connect(m_state, &OnlineOrderListScreenState::selectionChanged, this, &OnlineOrderListScreen::showPane);
    m_state->open();
}

OnlineOrderListScreen::~OnlineOrderListScreen() = default;

int OnlineOrderListScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

bool OnlineOrderListScreen::landscape() const
{
    const QWidget *w = window();
    return w->width() > w->height();
}

void OnlineOrderListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (landscape() != m_wasLandscape) {
        m_wasLandscape = landscape();
        layOutCards();
        showPane();
    }
}

void OnlineOrderListScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        m_state->onRefresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnlineOrderListScreen::endReached()
{
    if (m_state->body() == OnlineOrderListScreenState::Body::List)
        m_state->loadMore();
}

void OnlineOrderListScreen::rebuild()
{
    using Filter = OnlineOrderListScreenState::Filter;
    m_filterButton->setVisible(m_state->filter() == Filter::Advance);
    // The chips.
    QLayout *row = m_chips->layout();
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A tap on it may be what rebuilt the list.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QList<std::pair<Filter, QString>> chips {{Filter::Current, tr_("txt_current")}, {Filter::History, tr_("txt_history")}};
    if (m_state->advanceShown())
        chips.append({Filter::Advance, tr_("advance_order")});
    for (const auto &[filter, label] : chips) {
        const Filter f = filter;
        QWidget *chip = velkoCustom::velkoChip1(
            this, m_state->filter() == f, label.toUpper(), [this, f] { m_state->chipClick(f); }, true);
        chip->setObjectName(QStringLiteral("onlineListChip%1").arg(int(f)));
        chip->setMinimumHeight(kOnlineListTouch);
        row->addWidget(chip);
    }
    m_dateField->setVisible(m_state->filter() == Filter::Advance && m_state->dateWise());
    static_cast<QPushButton *>(m_dateField)->setText(m_state->dateText());
    layOutCards();
    using Body = OnlineOrderListScreenState::Body;
    static_assert(int(Body::Failed) == ReplyPages::Failed && int(Body::List) == kOnlineListPage);
    m_body->setCurrentIndex(int(m_state->body()));
    m_pager->rowsChanged();
}

void OnlineOrderListScreen::layOutCards()
{
    m_wasLandscape = landscape();
    const int perRow = m_state->cardsPerRow();
    m_cards->setColumns(perRow > 0 ? perRow : (landscape() ? 3 : 1));
}

OnlineOrderListScreen::CardTexts OnlineOrderListScreen::cardTexts(const Order_DetailPojo &o, const QString &currency)
{
    CardTexts t;
    const QString type = onlineListTextOf(o.order_type);
    const bool platform = type == DeliveryOrderHelper::URBAN_PIPER || type == DeliveryOrderHelper::WERAFOOD;
    t.orderNo = onlineListTextOf(o.order_no);
    if (platform && !onlineListTextOf(o.channel_order_id).isEmpty())
        t.orderNo += u'\n' + tr_("channel_order_no") + onlineListTextOf(o.channel_order_id);
    t.amount = currency + PrintFormat::setFormat(onlineListTextOf(o.grand_total));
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
    if (lines.size() > kOnlineListShownLines)
        t.more = QStringLiteral("+%1 ").arg(lines.size() - kOnlineListShownLines) + tr_("txt_items");
    return t;
}

QWidget *OnlineOrderListScreen::card(const QModelIndex &index)
{
    const Order_DetailPojo order = m_model->order(index.row());
    const QString orderId = onlineListTextOf(order.order_id);
    DeliveryOrderHelper::Host host;
    host.context = this;
    host.provider = &m_scope.placeOrderProvider();
    host.server = m_state->server();
    QPointer<OnlineOrderListScreenState> state(m_state);
    host.refresh = [state] {
        if (state)
            state->onRefresh();
    };
    host.rtl = m_scope.mirethAppModel().isRtl();
    auto helper = std::make_unique<DeliveryOrderHelper>(DeliveryOrderHelper::LIST, order, std::move(host));
    const CardTexts t = cardTexts(order, m_scope.placeOrderProvider().currency());
    // The outlet's own logo, as the detail shows it, when the channel has no picture.
    const QString picture = helper->imgTxt().isEmpty() ? QStringLiteral(":/assets/images/ui/logo_horizontal.png")
                                                       : DeliveryOrderHelper::PICTURE_FOLDER + helper->imgTxt();

    const QColor status = ColorHelper::statusColor(onlineListTextOf(order.status));
    const QList<OrderStatusButton> buttons = helper->statusBtn();
    DeliveryOrderHelper *raw = helper.get();
    auto *c = new OnlineListCard([this, order] { openDetail(order); }, std::move(helper), status);
    c->setObjectName(QStringLiteral("onlineListCard"));
    c->setProperty("orderId", orderId);
    c->setChosen(index.data(OnlineOrderListModel::SelectedRole).toBool());
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(3, 3, 3, 8);
    v->setSpacing(6);

    auto *head = new QWidget;
    head->setObjectName(QStringLiteral("onlineListHead"));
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
    if (!pixmap.isNull())
        img->setPixmap(pixmap.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pic->addWidget(img);
    if (!t.otp.isEmpty())
        pic->addWidget(onlineListText(QStringLiteral("onlineListOtp"), t.otp, 14));
    h->addLayout(pic);
    auto *right = new QVBoxLayout;
    right->addWidget(onlineListText(QStringLiteral("onlineListNo"), t.orderNo, 18, true));
    right->addWidget(onlineListText(QStringLiteral("onlineListAmount"), t.amount, 18, true));
    auto *tags = new QHBoxLayout;
    if (!t.channel.isEmpty())
        tags->addWidget(onlineListText(QStringLiteral("onlineListChannel"), t.channel, 16));
    tags->addStretch(1);
    tags->addWidget(onlineListText(QStringLiteral("onlineListStatus"), t.status, 16, true));
    right->addLayout(tags);
    h->addLayout(right, 1);
    v->addWidget(head);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    if (onlineListTextOf(order.is_advance_order) == u"yes" && !onlineListTextOf(order.delivery_pickup_datetime).isEmpty())
        body->addWidget(onlineListText(QStringLiteral("onlineListDelivery"),
            tr_("delivery_time") + QStringLiteral(": ") + *order.delivery_pickup_datetime, 16));
    body->addWidget(onlineListText(
        QStringLiteral("onlineListTime"), tr_("order_time") + QStringLiteral(": ") + onlineListTextOf(order.order_time), 16));
    for (const QString &line : t.lines)
        body->addWidget(onlineListText(QStringLiteral("onlineListLine"), line, 16));
    if (!t.more.isEmpty()) {
        QLabel *more = onlineListText(QStringLiteral("onlineListMore"), t.more, 16, true);
        more->setAlignment(Qt::AlignTrailing);
        body->addWidget(more);
    }
    const QString note = onlineListTextOf(order.note).isEmpty() ? onlineListTextOf(order.order_comment)
                                                               : onlineListTextOf(order.note);
    if (!note.isEmpty()) {
        QLabel *n = onlineListText(QStringLiteral("onlineListNote"), note, 16);
        n->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
        body->addWidget(n);
    }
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
    h->addWidget(onlineListText(QStringLiteral("onlineListStepperTitle"), tr_("set_preparation_time"), 16), 1);
    QToolButton *minus = onlineListButton(QStringLiteral("onlineListMinus"), QStringLiteral("\u2212"));
    connect(minus, &QToolButton::clicked, m_state, [this, orderId] { m_state->minus(orderId); });
    auto *minutes = new QPushButton(onlineListMinutesText(m_state->prepTime(orderId)));
    minutes->setObjectName(QStringLiteral("onlineListMinutes"));
    minutes->setMinimumHeight(kOnlineListTouch);
    minutes->setFont(ColorHelper::font(18, true));
    connect(minutes, &QPushButton::clicked, this, [this, orderId] { typeMinutes(orderId); });
    QToolButton *plus = onlineListButton(QStringLiteral("onlineListPlus"), QStringLiteral("+"));
    connect(plus, &QToolButton::clicked, m_state, [this, orderId] { m_state->plus(orderId); });
    h->addWidget(minus);
    h->addWidget(minutes);
    h->addWidget(plus);
    return w;
}

QCoro::Task<void> OnlineOrderListScreen::typeMinutes(QString orderId)
{
    QPointer<OnlineOrderListScreen> self(this);
    const QString initial = m_state->prepTime(orderId);
    const QString title = tr_("set_preparation_time") + QStringLiteral(" (In Mins)");
    const bool decimal = false;
    const bool digitsOnly = true;
    const std::optional<QString> typed = co_await CustomTextDialog::open(this, initial, title, decimal, digitsOnly);
    if (self && typed)
        self->m_state->setPrepTime(orderId, *typed);
}

QCoro::Task<void> OnlineOrderListScreen::pickDate()
{
    QPointer<OnlineOrderListScreen> self(this);
    const std::optional<QDate> initial = m_state->date();
    const QDate last = OnlineOrderListScreenState::lastSelectableMoment().date();
    const std::optional<QDate> chosen = co_await velkoCustom::chooseDate(this, initial, last);
    if (self && chosen)
        self->m_state->setDate(*chosen);
}

QCoro::Task<void> OnlineOrderListScreen::openDetail(Order_DetailPojo order)
{
    const QString orderId = onlineListTextOf(order.order_id);
    if (landscape()) {
        m_state->tapOrder(orderId);
        co_return;
    }
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    QPointer<OnlineOrderListScreen> self(this);
    QPointer<OnlineOrderListScreenState> state(m_state);
    DeliveryDetailRefresh refresh {[state] {
        if (state)
            state->onRefresh();
    }};
    const QVariantMap args {{QStringLiteral("order"), QVariant::fromValue(order)},
        {QStringLiteral("p"), QVariant::fromValue(static_cast<QObject *>(m_state->server()))},
        {QStringLiteral("refresh"), QVariant::fromValue(refresh)}};
    const QVariant answer = co_await nav->pushNamed(QStringLiteral("DeliveryDetail"), args);
    if (!self)
        co_return;
    if (answer.typeId() == QMetaType::QString && answer.toString() == u"updateDeliveryOrder") {
        // The order screen changes it: the list closes with the same result.
        if (Navigator *n = self->m_scope.navigator(); n && n->currentPage() == self)
            n->pop(answer);
        co_return;
    }
    if (!answer.isValid() || answer.isNull())
        self->m_state->detailClosed();
}

void OnlineOrderListScreen::showPane()
{
    if (m_pane) {
        m_pane->hide();
        m_pane->deleteLater();
        m_pane = nullptr;
    }
    const std::optional<Order_DetailPojo> order = landscape() ? m_state->selectedOrder() : std::nullopt;
    if (!order) {
        m_paneHolder->hide();
    } else {
        DeliveryDetailArgs args {.order = *order, .server = m_state->server()};
        QPointer<OnlineOrderListScreenState> state(m_state);
        args.refresh = [state] {
            if (state)
                state->onRefresh();
        };
        m_pane = new DeliveryDetailScreen(m_scope, std::move(args), true);
        m_paneHolder->layout()->addWidget(m_pane);
        m_paneHolder->show();
    }
}
