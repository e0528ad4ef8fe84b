/*
 * Puts up the two reconcile screens, each a thin widget that owns its state and builds its page
 * over it. The page is made before load() is called.
 */
#include "inventory/ReconcileScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryScreenFrame.h"

ReconcileStockScreen::ReconcileStockScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reconcileStock"));
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("activity_title_reconcile_stock")}, this);
    m_state.load();
}

// The page goes before the state its rows and list point into.
ReconcileStockScreen::~ReconcileStockScreen()
{
    delete m_frame;
}

ReconcileRecipeScreen::ReconcileRecipeScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reconcileRecipe"));
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("reconcile_recipe_stock")}, this);
    m_state.load();
}

// Members are destroyed before QWidget deletes its children, so a page left to the parent would
// outlive m_state.
ReconcileRecipeScreen::~ReconcileRecipeScreen()
{
    delete m_frame;
}
