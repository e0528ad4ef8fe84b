/*
 * Configures the shared entry states for counted stock and adds no behaviour of its own. Each
 * setup pairs a service call with the method that writes one line for it, so the two must be
 * changed together.
 */
#include "inventory/ReconcileState.h"

#include "itemmaster/cuisineDishAPI.h"

namespace {

using DoneWhen = StockWriteOutcome::DoneWhen;

StockEntryState::FormSetup reconcileStockSetup()
{
    StockEntryState::FormSetup s;
    s.setup.mode = QStringLiteral("reconcile");
    s.setup.totalRow = true;
    s.setup.listKey = "reconcile_stock";
    s.setup.restUniqueId = true;
    s.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::reconcile_item(std::move(body), ctx); },
        DoneWhen::Status200, QStringLiteral("reconcile_success"), true};
    s.lineJson = &StockItemPojo::reconcileStockJson;
    return s;
}

// Shares the list key and success message with the item setup, but has no total row.
// reconcileRecipeJson writes the material's id under stock_item_id.
RecipeEntryState::FormSetup reconcileRecipeSetup()
{
    RecipeEntryState::FormSetup s;
    s.setup.mode = QStringLiteral("reconcile");
    s.setup.totalRow = false;
    s.setup.listKey = "reconcile_stock";
    s.setup.restUniqueId = true;
    s.setup.post = {[](Json body, QObject *ctx) { return cuisineDishAPI::reconcile_recipe(std::move(body), ctx); },
        DoneWhen::Status200, QStringLiteral("reconcile_success"), true};
    s.lineJson = &ReceipeStockPojo::reconcileRecipeJson;
    return s;
}

} // namespace

ReconcileStockState::ReconcileStockState(QObject *parent)
    : StockEntryState(reconcileStockSetup(), parent)
{ }

ReconcileRecipeState::ReconcileRecipeState(QObject *parent)
    : RecipeEntryState(reconcileRecipeSetup(), parent)
{ }
