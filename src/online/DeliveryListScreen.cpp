#include "online/DeliveryListScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryListRow.h"
#include "online/ListPager.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kDeliveryListPage = ReplyPages::FirstOwn;
constexpr int kDeliveryListTouch = 48;

// A row that a tap anywhere opens.
class DeliveryListRowFrame : public QFrame
{
public:
    explicit DeliveryListRowFrame(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(kDeliveryListTouch);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            && m_onTap) {
            m_onTap();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

QLabel *deliveryListText(const QString &name, const QString &text, int size, Qt::Alignment align, bool bold = false)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QToolButton *deliveryListBarButton(const QString &name, const QString &text)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumSize(kDeliveryListTouch, kDeliveryListTouch);
    b->setFont(ColorHelper::font(18, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton{color:white;border:none;padding:0 8px;}"));
    return b;
}

void clearDeliveryListLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A tap on it may be what rebuilt the list.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace

DeliveryListScreen::DeliveryListScreen(AppScope &scope, WaiterService *server, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new OnlineOrderListScreenState(OnlineOrderListScreenState::Kind::Delivery, server, this))
{
    setObjectName(QStringLiteral("DeliveryList"));
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    m_filterButton = deliveryListBarButton(QStringLiteral("deliveryListFilter"), QStringLiteral("\u2630"));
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
    // The desktop has no pull-down: the button and F5 reload page 1.
    QToolButton *refresh = deliveryListBarButton(QStringLiteral("deliveryListRefresh"), tr_("txt_refresh"));
    connect(refresh, &QToolButton::clicked, m_state, &OnlineOrderListScreenState::onRefresh);
    QList<QWidget *> actions {m_filterButton, refresh};
    // The outlet type is read before the bar is built, so the button is there or not from the start.
    m_state->open();
    if (m_state->newOrderShown()) {
        m_newOrder = deliveryListBarButton(QStringLiteral("deliveryListNewOrder"), tr_("new_order").toUpper());
        connect(m_newOrder, &QToolButton::clicked, this, [this] { close(QStringLiteral("new_order")); });
        actions << m_newOrder;
    }
    auto *end = new QWidget;
    end->setFixedWidth(10);
    actions << end;
    l->addWidget(velkoAppBar::backBar(
        tr_("title_activity_delivery_orders"), this, [this] { close({}); }, actions));

    m_body = new ReplyPages([this] { m_state->retry(); });
    auto *listPage = new QWidget;
    auto *page = new QHBoxLayout(listPage);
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
    m_dateField = new QPushButton;
    m_dateField->setObjectName(QStringLiteral("deliveryListDate"));
    m_dateField->setMinimumHeight(kDeliveryListTouch);
    m_dateField->setFont(ColorHelper::font(18));
    m_dateField->setToolTip(tr_("start_datetime"));
    connect(m_dateField, &QPushButton::clicked, this, [this] { pickDate(); });
    lv->addWidget(m_dateField);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("deliveryListRows"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 8);
    m_rows->setSpacing(0);
    m_scroll->setWidget(rows);
    m_pager = new ListPager(m_scroll, [this] {
        if (m_state->body() == OnlineOrderListScreenState::Body::List)
            m_state->loadMore();
    });
    lv->addWidget(m_scroll, 1);
    page->addWidget(left, 3);
    m_divider = new QFrame;
    m_divider->setObjectName(QStringLiteral("deliveryListDivider"));
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    page->addWidget(m_divider);
    // An empty area until an order is tapped.
    m_paneHolder = new QWidget;
    m_paneHolder->setObjectName(QStringLiteral("deliveryListPane"));
    new QVBoxLayout(m_paneHolder);
    m_paneHolder->layout()->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_paneHolder, 7);
    m_body->addWidget(listPage);
    l->addWidget(m_body, 1);

    connect(m_state, &OnlineOrderListScreenState::changed, this, &DeliveryListScreen::rebuild);
    connect(m_state, &OnlineOrderListScreenState::selectionChanged, this, &DeliveryListScreen::showPane);
    rebuild();
    placeParts();
}

DeliveryListScreen::~DeliveryListScreen() = default;

int DeliveryListScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

bool DeliveryListScreen::landscape() const
{
    const QWidget *w = window();
    return w->width() > w->height();
}

void DeliveryListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (landscape() != m_wasLandscape) {
        placeParts();
        showPane();
    }
}

void DeliveryListScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        m_state->onRefresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DeliveryListScreen::placeParts()
{
    m_wasLandscape = landscape();
    m_divider->setVisible(m_wasLandscape);
    m_paneHolder->setVisible(m_wasLandscape);
}

void DeliveryListScreen::rebuild()
{
    using Filter = OnlineOrderListScreenState::Filter;
    m_filterButton->setVisible(m_state->filter() == Filter::Advance);
    QLayout *row = m_chips->layout();
    clearDeliveryListLayout(row);
    QList<std::pair<Filter, QString>> chips {
        {Filter::Current, tr_("txt_current")}, {Filter::History, tr_("txt_history")}};
    if (m_state->advanceShown())
        chips.append({Filter::Advance, tr_("advance_order")});
    for (const auto &[filter, label] : chips) {
        const Filter f = filter;
        QWidget *chip = velkoCustom::velkoChip1(
            this, m_state->filter() == f, label.toUpper(), [this, f] { m_state->chipClick(f); }, true);
        chip->setObjectName(QStringLiteral("deliveryListChip%1").arg(int(f)));
        chip->setMinimumHeight(kDeliveryListTouch);
        row->addWidget(chip);
    }
    m_dateField->setVisible(m_state->filter() == Filter::Advance && m_state->dateWise());
    m_dateField->setText(m_state->dateText());
    rebuildRows();
    using Body = OnlineOrderListScreenState::Body;
    static_assert(int(Body::Failed) == ReplyPages::Failed && int(Body::List) == kDeliveryListPage);
    m_body->setCurrentIndex(int(m_state->body()));
    m_pager->rowsChanged();
}

void DeliveryListScreen::rebuildRows()
{
    // A row being tapped survives a reply that changed no order (an empty next page).
    if (m_state->ordersVersion() == m_rowsVersion)
        return;
    m_rowsVersion = m_state->ordersVersion();
    clearDeliveryListLayout(m_rows);
    for (const Order_DetailPojo &order : m_state->orders())
        m_rows->addWidget(orderRow(order));
    m_rows->addStretch(1);
}

QWidget *DeliveryListScreen::orderRow(const Order_DetailPojo &order)
{
    const DeliveryListRow t = DeliveryListRow::of(order, m_scope.placeOrderProvider().currency());
    auto *holder = new QWidget;
    auto *hv = new QVBoxLayout(holder);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(0);
    auto *row = new DeliveryListRowFrame([this, order] { openDetail(order); });
    row->setObjectName(QStringLiteral("deliveryListRow"));
    row->setProperty("orderId", order.order_id.value_or(QString()));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#deliveryListRow{background:%1;} QLabel{color:white;}")
                           .arg(ColorHelper::statusColor(order.status.value_or(QString())).name()));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 10, 8);
    h->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->addWidget(deliveryListText(QStringLiteral("deliveryListNo"), t.orderNo, 18, Qt::AlignLeading, true));
    left->addWidget(deliveryListText(QStringLiteral("deliveryListAmount"), t.amount, 18, Qt::AlignLeading, true));
    if (!t.channel.isEmpty())
        left->addWidget(deliveryListText(QStringLiteral("deliveryListChannel"), t.channel, 16, Qt::AlignHCenter));
    if (!t.delivery.isEmpty())
        left->addWidget(deliveryListText(QStringLiteral("deliveryListDelivery"), t.delivery, 16, Qt::AlignLeading));
    auto *right = new QVBoxLayout;
    right->addWidget(deliveryListText(QStringLiteral("deliveryListTime"), t.time, 16, Qt::AlignHCenter));
    right->addWidget(deliveryListText(QStringLiteral("deliveryListStatus"), t.status, 16, Qt::AlignHCenter, true));
    if (!t.customer.isEmpty())
        right->addWidget(deliveryListText(QStringLiteral("deliveryListCustomer"), t.customer, 16, Qt::AlignHCenter));
    h->addLayout(left, 1);
    h->addLayout(right, 1);
    hv->addWidget(row);
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    hv->addWidget(line);
    return holder;
}

QCoro::Task<void> DeliveryListScreen::pickDate()
{
    QPointer<DeliveryListScreen> self(this);
    const std::optional<QDate> initial = m_state->date();
    const QDate last = OnlineOrderListScreenState::lastSelectableMoment().date();
    const std::optional<QDate> chosen = co_await velkoCustom::chooseDate(this, initial, last);
    if (self && chosen)
        self->m_state->setDate(*chosen);
}

QCoro::Task<void> DeliveryListScreen::openDetail(Order_DetailPojo order)
{
    if (landscape()) {
        m_state->tapOrder(order.order_id.value_or(QString()));
        co_return;
    }
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    QPointer<DeliveryListScreen> self(this);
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
        // Order entry changes it: the list closes with the same result.
        self->close(answer);
        co_return;
    }
    if (!answer.isValid() || answer.isNull())
        self->m_state->detailClosed();
}

void DeliveryListScreen::showPane()
{
    if (m_pane) {
        m_pane->hide();
        m_pane->deleteLater();
        m_pane = nullptr;
    }
    const std::optional<Order_DetailPojo> order = landscape() ? m_state->selectedOrder() : std::nullopt;
    if (!order)
        return;
    DeliveryDetailArgs args {.order = *order, .server = m_state->server()};
    QPointer<OnlineOrderListScreenState> state(m_state);
    args.refresh = [state] {
        if (state)
            state->onRefresh();
    };
    m_pane = new DeliveryDetailScreen(m_scope, std::move(args), true);
    m_paneHolder->layout()->addWidget(m_pane);
}

void DeliveryListScreen::close(const QVariant &result)
{
    if (m_closed)
        return;
    Navigator *nav = m_scope.navigator();
    if (!nav || nav->currentPage() != this)
        return;
    m_closed = true;
    nav->pop(result);
}
