#pragma once

#include "inventory/EntryState.h"

// Stock used up or damaged, booked line by line (route "ConsumptionStock"): the entry pattern in
// its plainest form. Done posts at once to damage_minus_stock; success (`success` 1) clears the
// lines without a message and reads the list again.
class ConsumptionState : public StockEntryState
{
public:
    explicit ConsumptionState(QObject *parent = nullptr);
};

// The same for recipe raw materials (route "RecipeConsumptionStock"), to damage_minus_recipe_stock.
class RecipeConsumptionState : public RecipeEntryState
{
public:
    explicit RecipeConsumptionState(QObject *parent = nullptr);
};
