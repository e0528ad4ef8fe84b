/*
 * Shows the progress of the stock load and its result as pages of one stack. The constructor
 * connects changed to rebuild before it calls load, so the first signal is not missed. From then
 * on rebuild picks the page from the state's body(), and the list view reads the model inside
 * m_state directly.
 */
#include "inventory/ItemStockScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/InventoryRowDelegate.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

ItemStockScreen::ItemStockScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("itemStock"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("item_stock"), this, m_scope));
    m_body = new ReplyPages([this] { m_state.load(); });
    m_list = InventoryRowDelegate::makeList(&m_state.rows());
    m_list->setObjectName(QStringLiteral("itemStockRows"));
    m_list->setCursor(Qt::ArrowCursor);
    // The pages added here follow the Body enum: the list must come before the empty label, since
    // List is 3 and Empty is 4.
    m_body->addWidget(m_list);
    auto *empty = new QLabel(tr_("txt_no_data"));
    empty->setObjectName(QStringLiteral("itemStockEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(ColorHelper::font(18));
    m_body->addWidget(empty);
    l->addWidget(m_body, 1);
    connect(&m_state, &ItemStockState::changed, this, &ItemStockScreen::rebuild);
    rebuild();
    m_state.load();
}

int ItemStockScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void ItemStockScreen::rebuild()
{
    m_body->setCurrentIndex(int(m_state.body()));
}

void ItemStockScreen::keyPressEvent(QKeyEvent *event)
{
    if (!velkoAppBar::popOnBackKey(event, m_scope))
        QWidget::keyPressEvent(event);
}
