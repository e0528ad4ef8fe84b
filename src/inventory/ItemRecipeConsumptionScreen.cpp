/*
 * Builds a searchable dish list and ties it to the state object it owns. Typed text goes to the
 * state's search; the state answers with one signal that selects the visible page and another that
 * rolls the list to the top, while the rows reach the view through the state's model. A tap starts
 * a coroutine that keeps a single dialog open at a time.
 */
#include "inventory/ItemRecipeConsumptionScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/IRConsumptionDialog.h"
#include "inventory/InventoryRowDelegate.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"

#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

ItemRecipeConsumptionScreen::ItemRecipeConsumptionScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("itemRecipeConsumption"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("item_wise_recipe_consumption"), this, m_scope));

    m_body = new ReplyPages([this] { m_state.load(); });
    auto *pane = new QWidget;
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(12, 12, 12, 0);
    v->setSpacing(8);
    m_searchText = new VelkoTextController({}, this);
    m_search = new VelkoSearch(m_searchText);
    m_search->setObjectName(QStringLiteral("dishSearch"));
    v->addWidget(m_search);
    m_list = InventoryRowDelegate::makeList(&m_state.rows());
    m_list->setObjectName(QStringLiteral("consumptionDishes"));
    v->addWidget(m_list, 1);
    m_body->addWidget(pane);
    l->addWidget(m_body, 1);

    m_toTop = new QPropertyAnimation(m_list->verticalScrollBar(), "value", this);
    m_toTop->setDuration(1000);
    m_toTop->setEasingCurve(QEasingCurve::OutCubic);

    connect(m_searchText, &VelkoTextController::textChanged, this, [this](const QString &text) { m_state.search(text); });
    connect(&m_state, &ItemRecipeConsumptionState::changed, this, &ItemRecipeConsumptionScreen::rebuild);
    connect(&m_state, &ItemRecipeConsumptionState::searched, this, &ItemRecipeConsumptionScreen::scrollToTop);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openDish(index.row()); });
    rebuild();
    // Comes after the connections because load emits changed before it waits for the reply.
    m_state.load();
}

int ItemRecipeConsumptionScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void ItemRecipeConsumptionScreen::rebuild()
{
    // The cast relies on Body following the order of the pages: the search pane is added last and
    // is shown for Body::List, which is 3.
    m_body->setCurrentIndex(int(m_state.body()));
}

void ItemRecipeConsumptionScreen::scrollToTop()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // A search typed while the list is still rolling restarts the movement from where the bar
    // stands now.
    m_toTop->stop();
    if (bar->value() == bar->minimum())
        return;
    m_toTop->setStartValue(bar->value());
    m_toTop->setEndValue(bar->minimum());
    m_toTop->start();
}

QCoro::Task<void> ItemRecipeConsumptionScreen::openDish(int row)
{
    if (m_dialogOpen || row < 0 || row >= m_state.shown().size())
        co_return;
    m_dialogOpen = true;
    // The screen can be destroyed while the dialog is awaited, so the flag is touched afterwards
    // only if the screen still exists.
    QPointer<ItemRecipeConsumptionScreen> self(this);
    // This copy of the shared pointer keeps the dish alive if a reload or a search replaces the
    // list meanwhile.
    const ItemRecipeConsumptionState::Dish dish = m_state.shown().at(row);
    co_await IRConsumptionDialog::open(this, dish);
    if (self)
        m_dialogOpen = false;
}

void ItemRecipeConsumptionScreen::keyPressEvent(QKeyEvent *event)
{
    if (!velkoAppBar::popOnBackKey(event, m_scope))
        QWidget::keyPressEvent(event);
}
