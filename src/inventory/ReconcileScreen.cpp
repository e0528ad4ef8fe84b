#include "inventory/ReconcileScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryScreenFrame.h"

#include <QVBoxLayout>

namespace {

template <typename State> EntryScreenFrame *reconcileFrame(QWidget *screen, AppScope &scope, State &state, const char *title)
{
    auto *l = new QVBoxLayout(screen);
    l->setContentsMargins(0, 0, 0, 0);
    EntryScreenFrame *frame = EntryScreenFrame::make(scope, state, {.title = tr_(title)});
    l->addWidget(frame);
    return frame;
}

} // namespace

ReconcileStockScreen::ReconcileStockScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reconcileStock"));
    m_frame = reconcileFrame(this, scope, m_state, "activity_title_reconcile_stock");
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
    m_frame = reconcileFrame(this, scope, m_state, "reconcile_recipe_stock");
    m_state.load();
}

ReconcileRecipeScreen::~ReconcileRecipeScreen()
{
    delete m_frame;
}
