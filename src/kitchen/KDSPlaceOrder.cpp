#include "kitchen/KDSPlaceOrder.h"

#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "kitchen/BoardScreenParts.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "kitchen/KitchenBoardPage.h"
#include "lan/WaiterService.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *kdsBarButton(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setFlat(true);
    b->setMinimumHeight(48);
    b->setMinimumWidth(48);
    b->setFont(ColorHelper::font(16, true));
    b->setStyleSheet(QStringLiteral("QPushButton{color:white;background:transparent;border:none;padding:0 12px;}"));
    return b;
}

} // namespace

KDSPlaceOrder::KDSPlaceOrder(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new KDSPlaceOrderState(&scope.waiterService(), this))
    , m_clearAll(kdsBarButton(tr_("txt_clear_all")))
    , m_menuButton(kdsBarButton(QStringLiteral("⋮")))
{
    setObjectName(QStringLiteral("MultiKDS"));
    kdsGlobalKey = m_state;
    m_clearAll->setObjectName(QStringLiteral("kdsClearAll"));
    m_menuButton->setObjectName(QStringLiteral("kdsMenuButton"));
    m_menuButton->setStyleSheet(m_menuButton->styleSheet() + QStringLiteral("QPushButton{font-size:22px;}"));
    connect(m_clearAll, &QPushButton::clicked, this, [this] { m_state->serverAll(); });
    connect(m_menuButton, &QPushButton::clicked, this, [this] {
        QMenu *menu = morePopMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_("kds"), this, [this] { back(); }, {m_clearAll, m_menuButton}));

    m_page = new KitchenBoardPage(*m_state);
    l->addWidget(m_page, 1);

    m_watch = BoardScreenParts::followTurns(this, m_page, &m_portrait, [this] { rebuild(); });
    connect(m_state, &KDSPlaceOrderState::changed, this, &KDSPlaceOrder::rebuild);
    m_state->open();
}

KDSPlaceOrder::~KDSPlaceOrder()
{
    m_state->close();
}

void KDSPlaceOrder::back()
{
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void KDSPlaceOrder::rebuild()
{
    m_state->watchServer();
    m_clearAll->setVisible(!m_portrait);
    m_page->rebuild(m_portrait);
}

KDSLocalOrder *KDSPlaceOrder::board() const
{
    return m_page->board();
}

QList<QWidget *> KDSPlaceOrder::tabChips() const
{
    return m_page->tabChips();
}

velkoDropDown *KDSPlaceOrder::categoryField() const
{
    return m_page->categoryField();
}

VelkoSearch *KDSPlaceOrder::searchField() const
{
    return m_page->searchField();
}

QLabel *KDSPlaceOrder::categoryNames() const
{
    return m_page->categoryNames();
}

QMenu *KDSPlaceOrder::morePopMenu()
{
    QMenu *menu = BoardScreenParts::moreMenu(this);
    for (const KDSPlaceOrderState::MenuItem &item : m_state->menu(m_portrait)) {
        QAction *a = menu->addAction(item.label);
        a->setData(item.value);
        const QString value = item.value;
        connect(a, &QAction::triggered, this, [this, value] { m_state->menuChosen(value); });
    }
    return menu;
}
