/*
 * Two screens of the same build: each holds its state by value, has EntryScreenFrame make the page
 * for it and then starts the first load.
 */
#include "inventory/ConsumptionScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryScreenFrame.h"

ConsumptionScreen::ConsumptionScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("consumptionStock"));
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("Item_Stock_Consumption")}, this);
    // Loading comes last, when the frame already listens to the state's signals.
    m_state.load();
}

// The page goes before the state its rows and list point into.
ConsumptionScreen::~ConsumptionScreen()
{
    delete m_frame;
}

RecipeConsumptionScreen::RecipeConsumptionScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recipeConsumptionStock"));
    m_frame = EntryScreenFrame::make(scope, m_state, {.title = tr_("Recipe_Stock_Consumption")}, this);
    m_state.load();
}

// Left to QWidget, the frame would outlive `m_state`, since members are destroyed before the base
// class deletes its children.
RecipeConsumptionScreen::~RecipeConsumptionScreen()
{
    delete m_frame;
}
