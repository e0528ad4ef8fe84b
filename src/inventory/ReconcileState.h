#pragma once

#include "inventory/EntryState.h"

// Counted stock set as the service's figure (route "ReconcileStock"): each line sends the count,
// not a change. Done posts at once to reconcile_item_stock; success (`status` 200) says
// "reconcile_success", clears the lines and the total, and reads the list again.
class ReconcileStockState : public StockEntryState
{
public:
    explicit ReconcileStockState(QObject *parent = nullptr);
};

// The same for recipe raw materials (route "ReconcileRecipe"), to reconcile_recipe_stock; no total.
class ReconcileRecipeState : public RecipeEntryState
{
public:
    explicit ReconcileRecipeState(QObject *parent = nullptr);
};
