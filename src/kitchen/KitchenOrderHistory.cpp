#include "kitchen/KitchenOrderHistory.h"

#include "core/AppLocalizations.h"
#include "kitchen/KDSOrder.h"
#include "kitchen/KitchenScreenState.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QKeyEvent>
#include <QVBoxLayout>

KitchenOrderHistory::KitchenOrderHistory(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new KitchenOrderHistoryState(this))
{
    setObjectName(QStringLiteral("KitchenHistory"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
    l->addWidget(velkoAppBar::backBar(tr_("activity_title_kitchen_order"), this, [this] { back(); }));
    m_body = new ReplyPages([this] { m_state->tryAgain(); });
    m_grid = new KDSOrder;
    m_body->addWidget(m_grid);
    l->addWidget(m_body, 1);
    m_watch = new ScreenWatch(this, [this](QSize screen) { m_grid->setPortrait(ScreenWatch::isPortrait(screen)); });
    m_grid->setPortrait(ScreenWatch::isPortrait(m_watch->screen()));
    connect(m_state, &KitchenOrderHistoryState::changed, this, &KitchenOrderHistory::rebuild);
    rebuild();
    m_state->getData();
}

KitchenOrderHistory::~KitchenOrderHistory()
{
    m_state->close();
}

void KitchenOrderHistory::back()
{
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void KitchenOrderHistory::keyPressEvent(QKeyEvent *e)
{
    // The back key does what the back arrow does.
    if (velkoAppBar::isBackKey(e)) {
        back();
        return;
    }
    QWidget::keyPressEvent(e);
}

void KitchenOrderHistory::rebuild()
{
    m_body->setCurrentIndex(int(m_state->body()));
    if (m_state->body() == KitchenOrdersState::Body::Orders)
        m_grid->setOrders(m_state->orders);
}
