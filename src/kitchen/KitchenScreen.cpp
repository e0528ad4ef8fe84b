#include "kitchen/KitchenScreen.h"

#include "core/AppLocalizations.h"
#include "kitchen/BoardScreenParts.h"
#include "kitchen/KDSOrder.h"
#include "kitchen/KitchenParts.h"
#include "kitchen/KitchenScreenState.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *kitchenBarIcon(const char *name, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(48, 48);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setStyleSheet(QStringLiteral("QToolButton{color:white;background:transparent;border:none;}"));
    return b;
}

} // namespace

KitchenScreen::KitchenScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new KitchenScreenState(this))
    , m_searchText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("Kitchen"));
    setFocusPolicy(Qt::StrongFocus);
    m_history = kitchenBarIcon("kitchenHistory", tr_("activity_title_kitchen_order"));
    m_history->setIcon(VelkoIcons::icon(VelkoIcons::Clock, Qt::white, 24));
    m_sync = kitchenBarIcon("kitchenSync", tr_("refresh_orders"));
    m_sync->setText(QStringLiteral("\u21BB"));
    m_sync->setFont(ColorHelper::font(22, true));
    m_logout = kitchenBarIcon("kitchenLogout", tr_("logout"));
    m_logout->setIcon(QIcon(QStringLiteral(":/assets/images/ui/logout.png")));
    connect(m_history, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(QStringLiteral("KitchenHistory"));
    });
    connect(m_sync, &QToolButton::clicked, this, [this] { m_state->sync(); });
    connect(m_logout, &QToolButton::clicked, this, [this] { logoutClick(); });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_("kds"), this, [this] { logoutClick(); }, {m_history, m_sync, m_logout}));
    m_body = new ReplyPages([this] { m_state->tryAgain(); });
    auto *orders = new QWidget;
    auto *col = new QVBoxLayout(orders);
    col->setContentsMargins(12, 8, 12, 8);
    col->setSpacing(8);
    VelkoSearch::Options search;
    search.fillClr = true;
    m_search = new VelkoSearch(m_searchText, search);
    m_search->setObjectName(QStringLiteral("kitchenSearch"));
    col->addWidget(m_search);
    m_grid = new KDSOrder;
    col->addWidget(m_grid, 1);
    m_body->addWidget(orders);
    l->addWidget(m_body, 1);
    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state->setSearch(text); });

    m_watch = new ScreenWatch(this, [this](QSize screen) {
        m_grid->setPortrait(ScreenWatch::isPortrait(screen));
    });
    m_grid->setPortrait(ScreenWatch::isPortrait(m_watch->screen()));
    connect(m_state, &KitchenScreenState::changed, this, &KitchenScreen::rebuild);
    QPointer<KitchenScreen> self(this);
    m_state->checkUser = [self] {
        if (self)
            KitchenParts::current().checkUser(self->m_scope, {});
    };
    rebuild();
    m_state->open();
}

KitchenScreen::~KitchenScreen()
{
    m_state->close();
}

void KitchenScreen::rebuild()
{
    m_body->setCurrentIndex(int(m_state->body()));
    if (m_state->body() != KitchenOrdersState::Body::Orders)
        return;
    KitchenScreenState *state = m_state;
    m_grid->setOrders(
        m_state->orders, m_state->searchTxt, [state](const KitchenOrderPojo &order) { state->allServClick(order); },
        [state](const OrderDetailPojo &line, const KitchenOrderPojo &order) { state->servClick(line, order); });
}

QCoro::Task<void> KitchenScreen::logoutClick()
{
    const bool yes = co_await BoardScreenParts::askLogout(this, &m_asking);
    if (yes)
        co_await KitchenParts::current().signOut(m_scope);
}

void KitchenScreen::keyPressEvent(QKeyEvent *e)
{
    // Back asks about signing out; it does not leave the kitchen.
    if (velkoAppBar::isBackKey(e)) {
        logoutClick();
        return;
    }
    QWidget::keyPressEvent(e);
}
