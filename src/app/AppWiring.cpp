#include "app/AppWiring.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBUnit.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "orderentry/DBQueue.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBTable.h"
#include "orders/DBWaiter.h"
#include "orders/orderAPI.h"

void AppWiring::install()
{
    KeyConst::SignOutHooks hooks;
    hooks.outletTables = [] {
        // Every table is emptied even when one fails, as the reset goes on with its other writes.
        bool ok = DBQueue::deleteAll();
        ok = DBUnit::deleteAll() && ok;
        ok = DBWaiter::deleteAll() && ok;
        return DBWaiter::deleteSalesman() && ok;
    };
    hooks.staffTables = [] { return DBQueue::deleteAll(); };
    hooks.emptyCart = [] { PlaceOrderState::newCartLists(); };
    KeyConst::setSignOutHooks(std::move(hooks));
    OutletHelper::setLogoFooterRequest([] { return orderAPI::get_rest_logo_footer(); });
    DBCuisine::setTableCount([] { return DBTable::getDataCounts(); });
    PlaceOrderState::followProvider();
}
