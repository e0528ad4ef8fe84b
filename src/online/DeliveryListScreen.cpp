/*
 * Builds the delivery list page on top of the shared list page and fills its rows from the orders
 * held in the inherited state. The constructor opens the state, lays out bar, list column, divider
 * and detail pane, and only then fills and places them. Each row is made from the texts of
 * DeliveryListRow and keeps its own copy of the order, which a tap or key press hands to
 * openDetail. The ways out of the page here all run through close, which lets one result through.
 */
#include "online/DeliveryListScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "online/DeliveryListRow.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The least height of a row, so that one with little text can still be hit with a finger.
constexpr int kDeliveryListTouch = 48;

// A row that a tap anywhere opens.
class DeliveryListRowFrame : public QFrame
{
public:
    // Strong focus lets the Tab key and a click give the row focus; without focus no key press
    // would reach keyPressEvent.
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
        // The tap counts on release and only while the pointer is still inside the row, so
        // pressing and then sliding off cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            && m_onTap) {
            // Returning here keeps the key from going on to the parent. Other keys go to QFrame,
            // which ignores them so that Qt offers them to the widgets around the row.
            m_onTap();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

DeliveryListScreen::DeliveryListScreen(AppScope &scope, WaiterService *server, QWidget *parent)
    : ServerOrderListPage(
        scope, OnlineOrderListScreenState::Kind::Delivery, server, QStringLiteral("deliveryList"), parent)
{
    setObjectName(QStringLiteral("DeliveryList"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    const QString barStyle = QStringLiteral("QToolButton{color:white;border:none;padding:0 8px;}");
    makeFilterButton(barStyle);
    // The desktop has no pull-down: the button and F5 reload page 1.
    QToolButton *refresh = barButton(QStringLiteral("deliveryListRefresh"), tr_("txt_refresh"));
    refresh->setStyleSheet(barStyle);
    connect(refresh, &QToolButton::clicked, m_state, &OnlineOrderListScreenState::onRefresh);
    QList<QWidget *> actions {m_filterButton, refresh};
    // The outlet type is read before the bar is built, so the button is there or not from the start.
    m_state->open();
    if (m_state->newOrderShown()) {
        m_newOrder = barButton(QStringLiteral("deliveryListNewOrder"), tr_("new_order").toUpper());
        m_newOrder->setStyleSheet(barStyle);
        connect(m_newOrder, &QToolButton::clicked, this, [this] { close(QStringLiteral("new_order")); });
        actions << m_newOrder;
    }
    // A blank strip after the last action keeps that button off the edge of the bar.
    auto *end = new QWidget;
    end->setFixedWidth(10);
    actions << end;
    l->addWidget(velkoAppBar::backBar(
        tr_("title_activity_delivery_orders"), this, [this] { close({}); }, actions));

    auto *listPage = new QWidget;
    auto *page = new QHBoxLayout(listPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 8);
    m_rows->setSpacing(0);
    // Stretch 3 here against 7 for the pane gives the split of three tenths to seven. In portrait
    // the divider and the pane are hidden, and hidden widgets take no room in the layout, so the
    // list gets the full width.
    page->addWidget(makeListColumn(QStringLiteral("deliveryListRows"), rows), 3);
    m_divider = new QFrame;
    m_divider->setObjectName(QStringLiteral("deliveryListDivider"));
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    page->addWidget(m_divider);
    // An empty area until an order is tapped.
    page->addWidget(makePaneHolder(), 7);
    l->addWidget(makeBody(listPage), 1);
    // These two calls come last because fillList adds to m_rows, and placeParts uses m_divider and
    // the pane holder without testing them for null.
    rebuild();
    placeParts();
}

DeliveryListScreen::~DeliveryListScreen() = default;

void DeliveryListScreen::turned()
{
    placeParts();
}

// Notes the orientation it laid the page out for, then shows or hides the two landscape parts
// together. The widgets are kept, so turning the screen loses neither the rows nor what the pane
// holds.
void DeliveryListScreen::placeParts()
{
    m_wasLandscape = landscape();
    m_divider->setVisible(m_wasLandscape);
    m_paneHolder->setVisible(m_wasLandscape);
}

void DeliveryListScreen::fillList()
{
    // A row being tapped survives a reply that changed no order (an empty next page).
    if (m_state->ordersVersion() == m_rowsVersion)
        return;
    // The field starts at -1, so a first fill with a version of 0 or more builds the rows.
    m_rowsVersion = m_state->ordersVersion();
    clearLayout(m_rows);
    for (const Order_DetailPojo &order : m_state->orders())
        m_rows->addWidget(orderRow(order));
    // Takes up the height left over, so a short list stays at the top instead of spreading its
    // rows apart.
    m_rows->addStretch(1);
}

QWidget *DeliveryListScreen::orderRow(const Order_DetailPojo &order)
{
    const DeliveryListRow t = DeliveryListRow::of(order, m_scope.placeOrderProvider().currency());
    auto *holder = new QWidget;
    auto *hv = new QVBoxLayout(holder);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(0);
    // The lambda holds a copy of the order, so a tap still has a valid one after the state has
    // replaced its list.
    auto *row = new DeliveryListRowFrame([this, order] { openDetail(order); });
    row->setObjectName(QStringLiteral("deliveryListRow"));
    row->setProperty("orderId", order.order_id.value_or(QString()));
    row->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the status colour on the row itself; a bare background rule would also
    // reach the labels inside it.
    row->setStyleSheet(QStringLiteral("#deliveryListRow{background:%1;} QLabel{color:white;}")
                           .arg(ColorHelper::statusColor(order.status.value_or(QString())).name()));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 10, 8);
    h->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->addWidget(PlainLabel::make(QStringLiteral("deliveryListNo"), t.orderNo, 18, true, Qt::AlignLeading));
    left->addWidget(PlainLabel::make(QStringLiteral("deliveryListAmount"), t.amount, 18, true, Qt::AlignLeading));
    if (!t.channel.isEmpty())
        left->addWidget(
            PlainLabel::make(QStringLiteral("deliveryListChannel"), t.channel, 16, false, Qt::AlignHCenter));
    if (!t.delivery.isEmpty())
        left->addWidget(
            PlainLabel::make(QStringLiteral("deliveryListDelivery"), t.delivery, 16, false, Qt::AlignLeading));
    auto *right = new QVBoxLayout;
    right->addWidget(PlainLabel::make(QStringLiteral("deliveryListTime"), t.time, 16, false, Qt::AlignHCenter));
    right->addWidget(PlainLabel::make(QStringLiteral("deliveryListStatus"), t.status, 16, true, Qt::AlignHCenter));
    if (!t.customer.isEmpty())
        right->addWidget(
            PlainLabel::make(QStringLiteral("deliveryListCustomer"), t.customer, 16, false, Qt::AlignHCenter));
    h->addLayout(left, 1);
    h->addLayout(right, 1);
    hv->addWidget(row);
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    hv->addWidget(line);
    return holder;
}

// Goes through close, so an answer from the detail follows the same once-only rule as the bar's
// buttons.
void DeliveryListScreen::closeWith(const QVariant &answer)
{
    close(answer);
}

void DeliveryListScreen::close(const QVariant &result)
{
    // A second call is dropped, as is a call while another page lies on top, since pop would then
    // take away that other page. The flag is set only after both tests, so a call refused because
    // the page was covered does not block a later one, and before the pop, so a call made during
    // it does nothing.
    if (m_closed)
        return;
    Navigator *nav = m_scope.navigator();
    if (!nav || nav->currentPage() != this)
        return;
    m_closed = true;
    nav->pop(result);
}
