/*
 * Supplies the setups that turn the general entry states into consumption forms, one for items and
 * one for recipe materials. Each constructor hands its finished setup to the base class and adds
 * nothing of its own.
 */
#include "inventory/ConsumptionState.h"

#include "itemmaster/cuisineDishAPI.h"

namespace {

using DoneWhen = StockWriteOutcome::DoneWhen;

StockEntryState::FormSetup consumptionSetup()
{
    StockEntryState::FormSetup s;
    s.setup.mode = QStringLiteral("minus");
    s.setup.totalRow = false;
    s.setup.listKey = "damage_minus_stock";
    s.setup.restUniqueId = true;
    s.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::damage_item(std::move(body), ctx); },
        DoneWhen::Success1, QString(), true};
    // The line writer and the list key belong together: item lines go under damage_minus_stock
    // here, material lines under damage_minus_recipe_stock below.
    s.lineJson = &StockItemPojo::minusStockJson;
    return s;
}

RecipeEntryState::FormSetup recipeConsumptionSetup()
{
    RecipeEntryState::FormSetup s;
    s.setup.mode = QStringLiteral("minus");
    // Without a total row EntryScreenFrame makes no total label.
    s.setup.totalRow = false;
    s.setup.listKey = "damage_minus_recipe_stock";
    s.setup.restUniqueId = true;
    s.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::damage_recipe(std::move(body), ctx); },
        DoneWhen::Success1, QString(), true};
    s.lineJson = &ReceipeStockPojo::minusRecipeJson;
    return s;
}

} // namespace

ConsumptionState::ConsumptionState(QObject *parent)
    : StockEntryState(consumptionSetup(), parent)
{ }

RecipeConsumptionState::RecipeConsumptionState(QObject *parent)
    : RecipeEntryState(recipeConsumptionSetup(), parent)
{ }
