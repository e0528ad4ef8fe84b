#include "inventory/ConsumptionScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/EntryScreenFrame.h"

#include <QVBoxLayout>

namespace {

template <typename State> EntryScreenFrame *consumptionFrame(QWidget *screen, AppScope &scope, State &state, const char *title)
{
    auto *l = new QVBoxLayout(screen);
    l->setContentsMargins(0, 0, 0, 0);
    EntryScreenFrame *frame = EntryScreenFrame::make(scope, state, {.title = tr_(title)});
    l->addWidget(frame);
    return frame;
}

} // namespace

ConsumptionScreen::ConsumptionScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("consumptionStock"));
    m_frame = consumptionFrame(this, scope, m_state, "Item_Stock_Consumption");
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
    m_frame = consumptionFrame(this, scope, m_state, "Recipe_Stock_Consumption");
    m_state.load();
}

RecipeConsumptionScreen::~RecipeConsumptionScreen()
{
    delete m_frame;
}
