/*
 * Decides the inventory menu's entries from the outlet's settings and carries out a tap on one.
 * setMenu() reads the settings, keeps three of them for later taps, fills both lists and signals
 * the change. tap() turns an entry into a route and a way to it: a message that ends the tap, a
 * choice of recipient, a PIN, or straight on. Whatever passes ends in open(), which leaves the
 * navigation to a hook, as the chooser and the PIN pad are. The hooks must be set before taps,
 * since a missing one makes its step end silently.
 */
#include "inventory/InvMgmState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"

#include <QPointer>

namespace {

// A status switch turns its entry off only when it is exactly "disable".
bool invEnabled(QLatin1StringView statusKey)
{
    // Any other value, "Disable" with a capital included, leaves the entry on.
    return KeyConst::retriveString(statusKey) != u"disable";
}

void invSnack(const char *key)
{
    ApiResponse::showMsg(tr_(key));
}

} // namespace

InvMgmState::InvMgmState(QObject *parent)
    : QObject(parent)
{ }

// The key serves both as the source of the translated title and as the row's object name, so a
// changed spelling affects both.
QString InvMgmState::titleKey(Entry entry)
{
    switch (entry) {
    case Entry::AddStock:
        return QStringLiteral("item_manage_stock");
    case Entry::Consumption:
        return QStringLiteral("Item_Stock_Consumption");
    case Entry::Request:
        return QStringLiteral("item_stock_request");
    case Entry::AddRecipe:
        return QStringLiteral("item_recipe_stock");
    case Entry::ItemWiseRecipe:
        return QStringLiteral("item_wise_recipe_consumption");
    case Entry::RecipeConsumption:
        return QStringLiteral("Recipe_Stock_Consumption");
    case Entry::RawMaterialRequest:
        return QStringLiteral("recipe_stock_request");
    case Entry::StockAccept:
        return QStringLiteral("stock_accept");
    case Entry::ReconcileItem:
        return QStringLiteral("reconcile_item_stock");
    case Entry::ReconcileRecipe:
        return QStringLiteral("reconcile_recipe_stock");
    case Entry::TransferItem:
        return QStringLiteral("transfer_item_stock");
    case Entry::TransferRecipe:
        return QStringLiteral("transfer_recipe_stock");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // of a missing entry.
    return QString();
}

void InvMgmState::setMenu()
{
    m_items.clear();
    m_recipes.clear();
    const QString stockExpiry = KeyConst::retriveString(SettingKey::StockExpiry);
    const QString brandStockExpiry = KeyConst::retriveString(SettingKey::BrandStockExpiry);
    const QString type = KeyConst::retriveString(SettingKey::BusinessType);
    m_recipeInventory = KeyConst::retriveString(SettingKey::RecipeInventory);
    m_deduct = KeyConst::retriveString(SettingKey::StartStockDeduct);
    m_requestTo = KeyConst::retriveString(SettingKey::PoRequestTo);
    const bool stockApproval = KeyConst::retriveString(SettingKey::PoStockApproval) == u"on";

    // Other business types get at most the first three item entries; the recipe panel stays empty.
    const bool business = type == BusinessType::SelfOrderDining || type == BusinessType::TableService;
    // One customer firm keeps reconciling away from outlets that track expiry dates.
    OutletHelper outlet;
    outlet.loadIds();
    // Where checklunde() holds, both settings must be exactly "off": "off" with "on" hides the two
    // reconcile entries, and so does an empty value.
    const bool firm = !outlet.checklunde() || (stockExpiry == u"off" && brandStockExpiry == u"off");

    // Appends in call order, so the order of the calls below is the order within each panel; the
    // title is translated here and keeps its language until the next setMenu().
    auto add = [](QList<Model> &panel, Entry entry, bool shown) {
        if (shown)
            panel.append({AppLocalizations::of().translate(titleKey(entry)), QStringLiteral("ui/cart.png"), entry});
    };
    add(m_items, Entry::AddStock, invEnabled(SettingKey::AddItemStockStatus));
    add(m_items, Entry::Consumption, invEnabled(SettingKey::ItemStockConsumptionStatus));
    add(m_items, Entry::Request, invEnabled(SettingKey::ItemStockRequestStatus));
    add(m_recipes, Entry::AddRecipe, business && invEnabled(SettingKey::AddRecipeStockStatus));
    add(m_recipes, Entry::ItemWiseRecipe, business && invEnabled(SettingKey::ItemWiseRecipeConsumptionStatus));
    add(m_recipes, Entry::RecipeConsumption, business && invEnabled(SettingKey::RecipeStockConsumptionStatus));
    add(m_recipes, Entry::RawMaterialRequest, business && invEnabled(SettingKey::RawMaterialStockRequestStatus));
    add(m_recipes, Entry::StockAccept, business && stockApproval);
    add(m_items, Entry::ReconcileItem, business && firm && invEnabled(SettingKey::ReconcileItemStockStatus));
    add(m_recipes, Entry::ReconcileRecipe, business && firm && invEnabled(SettingKey::ReconcileRecipeStockStatus));
    add(m_items, Entry::TransferItem, business && invEnabled(SettingKey::TransferItemStockStatus));
    add(m_recipes, Entry::TransferRecipe, business && invEnabled(SettingKey::TransferRecipeStockStatus));
    m_built = true;
    emit changed();
}

void InvMgmState::open(const QString &route, const QVariant &argument)
{
    if (m_hooks.open)
        m_hooks.open(route, argument);
}

// Nothing here touches the object after a co_await, so the tap needs no guard of its own;
// request() and behindPin() guard theirs.
QCoro::Task<void> InvMgmState::tap(Entry entry)
{
    // What the tap leads to is settled first; the one wait comes after (GCC 12 miscompiles
    // co_await spread over the branches of one statement).
    enum class Then { Open, Request, Pin };
    Then then = Then::Open;
    QString route;
    const char *snack = nullptr;
    const bool recipeOn = m_recipeInventory == u"true";
    switch (entry) {
    case Entry::AddStock:
        route = QStringLiteral("AddItemStock");
        break;
    case Entry::Consumption:
        route = QStringLiteral("ConsumptionStock");
        break;
    case Entry::Request:
        route = QStringLiteral("RequestStock");
        then = Then::Request;
        break;
    case Entry::AddRecipe:
        route = QStringLiteral("AddRecipeStock");
        snack = recipeOn ? nullptr : "txt_disable_receipe_stock_add";
        break;
    case Entry::ItemWiseRecipe:
        route = QStringLiteral("ItemRecipeConsumptionStock");
        snack = recipeOn ? nullptr : "txt_disable_item_wise_receipe_consumtion";
        break;
    case Entry::RecipeConsumption:
        route = QStringLiteral("RecipeConsumptionStock");
        // Case is ignored here, so "True" passes, whereas the recipe switch must be exactly
        // "true".
        snack = m_deduct.toLower() == u"true" ? nullptr : "txt_disable_item_wise_receipe_consumtion";
        break;
    case Entry::RawMaterialRequest:
        route = QStringLiteral("RequestRawMaterial");
        then = Then::Request;
        snack = recipeOn ? nullptr : "txt_disable_raw_material_req";
        break;
    case Entry::StockAccept:
        route = QStringLiteral("POList");
        break;
    case Entry::ReconcileItem:
        route = QStringLiteral("ReconcileStock");
        then = Then::Pin;
        break;
    case Entry::ReconcileRecipe:
        route = QStringLiteral("ReconcileRecipe");
        then = Then::Pin;
        break;
    case Entry::TransferItem:
        route = QStringLiteral("TransferStock");
        then = Then::Pin;
        break;
    case Entry::TransferRecipe:
        // The one switch read again at the tap.
        route = QStringLiteral("TransferRecipe");
        then = Then::Pin;
        if (KeyConst::retriveString(SettingKey::RecipeInventory) != u"true")
            snack = "txt_disable_recipe_transfer";
        break;
    }
    // Comes before any wait, so a switched-off feature shows its message without asking for a
    // recipient or a PIN first.
    if (snack) {
        invSnack(snack);
        co_return;
    }
    if (then == Then::Request)
        co_await request(route);
    else if (then == Then::Pin)
        co_await behindPin(route);
    else
        open(route);
}

// The route is taken by value, as the coroutine needs it after the chooser closes, when a caller's
// string could be gone.
QCoro::Task<void> InvMgmState::request(QString route)
{
    if (m_requestTo != u"both") {
        // A fixed recipient needs no chooser: "outlet" is passed on as it is, and an empty setting
        // becomes "supplier".
        open(route, m_requestTo.isEmpty() ? QStringLiteral("supplier") : m_requestTo);
        co_return;
    }
    if (!m_hooks.chooseSendTo)
        co_return;
    // The screen owns this object and can close while the chooser is open, so `self` is tested
    // before any member is used again.
    QPointer<InvMgmState> self(this);
    const std::optional<QString> sendTo = co_await m_hooks.chooseSendTo();
    if (self && sendTo)
        open(route, *sendTo);
}

QCoro::Task<void> InvMgmState::behindPin(QString route)
{
    if (!m_hooks.outletPin)
        co_return;
    QPointer<InvMgmState> self(this);
    const bool passed = co_await m_hooks.outletPin();
    // A closed pad or a vanished object both end here with no route opened.
    if (self && passed)
        open(route);
}
