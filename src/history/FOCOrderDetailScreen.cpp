/*
 * Shows a single order as a scrolling page, items first and totals below, beside the busy,
 * no-network and failure pages. The constructor starts the load; each changed signal reaches
 * rebuild, which makes a new order page when the state has an order and then selects the page to
 * show.
 */
#include "history/FOCOrderDetailScreen.h"

#include "core/AppLocalizations.h"
#include "online/OrderItemsUI.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

FOCOrderDetailScreen::FOCOrderDetailScreen(AppScope &scope, const QString &orderId, bool embedded, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(orderId)
{
    setObjectName(QStringLiteral("focOrderDetail"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (!embedded) {
        m_titleBar = velkoAppBar::routeBackBar(tr_("title_customerorder_detail"), this, m_scope);
        l->addWidget(m_titleBar);
    }
    m_body = new ReplyPages([this] { m_state.reload(); });
    // A blank page that holds the order's place until the first reply, so rebuild has something to
    // replace.
    m_orderPage = new QWidget;
    m_body->addWidget(m_orderPage);
    l->addWidget(m_body, 1);
    connect(&m_state, &FOCOrderDetailState::changed, this, &FOCOrderDetailScreen::rebuild);
    // Must come after the connect and the pages, because the first changed is emitted during this
    // call.
    m_state.reload();
}

int FOCOrderDetailScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void FOCOrderDetailScreen::rebuild()
{
    using Body = FOCOrderDetailState::Body;
    static_assert(int(Body::Order) == ReplyPages::FirstOwn);
    const Body body = m_state.body();
    if (body == Body::Order) {
        // The returned page is kept, since the next load has to replace that one and no longer the
        // blank page.
        m_orderPage = m_body->replaceFirstOwn(m_orderPage, orderUI());
    }
    m_body->setCurrentIndex(int(body));
}

QWidget *FOCOrderDetailScreen::orderUI()
{
    // Call only while body() is Order; that answer guarantees that the optional holds an order.
    const Order_DetailPojo &o = *m_state.order();
    auto *content = new QWidget;
    auto *c = new QVBoxLayout(content);
    c->setContentsMargins(16, 12, 16, 12);
    c->setSpacing(4);
    c->addWidget(new OrderItemsUI(o.order_details.value_or(QList<OrderDetailPojo>()), o.status.value_or(QString()),
        &m_scope.placeOrderProvider()));
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    c->addWidget(rule);
    for (const OrderDetailRows::Row &row : m_state.totals()) {
        QWidget *w = velkoOrder::calRow(row.label, row.value);
        w->setObjectName(QStringLiteral("totalRow"));
        c->addWidget(w);
    }
    c->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("focDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of content, so deleting the page frees its rows too.
    scroll->setWidget(content);
    return scroll;
}
