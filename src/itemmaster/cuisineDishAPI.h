#pragma once

#include "core/api_service.h"

#include <QString>

class QObject;

// The catalog downloads of the back-office service. Each returns the decoded reply unchanged:
// normally a list (the settings object for getRoundingInfo), or the request layer's failure map.
class cuisineDishAPI
{
public:
    // sync_data: the outlet settings, changed since `updatetime` (sent as last_updated).
    static QCoro::Task<Json> getRoundingInfo();
    static QCoro::Task<Json> getCuisines();
    static QCoro::Task<Json> getDishes();
    // The same list taken dish by dish as it arrives (the sync's): each goes to `dishes` and the
    // reply is then an empty list; any other reply (a map, the failure map) comes back as it is.
    static QCoro::Task<Json> getDishes(api_service::ListElements dishes);
    static QCoro::Task<Json> getPaymentMode();
    static QCoro::Task<Json> getUnitList();
    static QCoro::Task<Json> getItemComment();
    static QCoro::Task<Json> billOffer();
    static QCoro::Task<Json> getLoyaltyOffers();
    static QCoro::Task<Json> getCuisineGroup();
    static QCoro::Task<Json> getAllTables();
    static QCoro::Task<Json> getLowStock();
    static QCoro::Task<Json> getExpiryStock();
    // get_cash_flow_category with no fields (the brand-id header names the account), no spinner;
    // shows the 101 and 102 texts. The categories' list, or the failure map.
    static QCoro::Task<Json> getCFCategory();

    // test_add_demo_data under the busy spinner: success 1 made a demo catalog, 0 the outlet has
    // data already; an empty map when the reply is not one.
    static QCoro::Task<Json> addDemoData();

    // update_setting under the busy spinner with the decimal places and the two sign-in PIN
    // switches ("true"/"false"); the reply map, or an empty map when the reply is not one.
    static QCoro::Task<Json> updateDecimalVal(QString decimalValue, QString checkPinAdmin, QString checkPinCashier);

    // gravik_check_coupon_code under the busy spinner with outlet_id and the code as typed; the
    // no-network and failure replies are told here. The reply whatever it is.
    static QCoro::Task<Json> checkCoupon(QString couponCode);

    // get_all_variations with the outlet's restaurant_id only, no spinner; the 101 and 102 texts
    // are shown here. The list of variation groups, or the failure map.
    static QCoro::Task<Json> getAllVariations();
    // get_dish_by_cuisine_restaurant_modifier_new: one category's items; no spinner, no message.
    static QCoro::Task<Json> getDishCuisine(QString cuisineId);
    // search_item_data with the text whole as search_str; no spinner, no message.
    static QCoro::Task<Json> searchItem(QString searchStr);
    // The stock requests of the inventory screens (cuisineDishAPIInventory.cpp). Plain ones post
    // and return the reply as it came, showing nothing. Guarded ones take the screen that asks and
    // post through ApiResponse::post: the busy spinner until the reply, then the no-network or
    // failure text for the layer's two maps; the reply comes back as it came (a list stays a list).
    // Bodies of the writes are built by the caller; the outlet pair is read at each call.
    static QCoro::Task<Json> getCatInventoryItem();
    static QCoro::Task<Json> getInventoryItem();
    static QCoro::Task<Json> get_recipe_item();
    static QCoro::Task<Json> getSuppliers(QObject *ctx);
    static QCoro::Task<Json> getLocations();
    static QCoro::Task<Json> add_stock(Json body, QObject *ctx);
    static QCoro::Task<Json> add_stock_supplier(Json body, QObject *ctx);
    static QCoro::Task<Json> purchase_recipe(Json body, QObject *ctx);
    static QCoro::Task<Json> purchase_recipe_supplier(Json body, QObject *ctx);
    static QCoro::Task<Json> damage_item(Json body, QObject *ctx);
    static QCoro::Task<Json> damage_recipe(Json body, QObject *ctx);
    static QCoro::Task<Json> reconcile_item(Json body, QObject *ctx);
    static QCoro::Task<Json> reconcile_recipe(Json body, QObject *ctx);
    static QCoro::Task<Json> getItems();
    static QCoro::Task<Json> damage_item_receipe(QString consumption_date, QString item_id, QString qty,
        QString unit_id, QString stock_comment, QString modifier_id, QObject *ctx);
    static QCoro::Task<Json> poList(QString startdate, QString enddate, QString status);
    static QCoro::Task<Json> poDetail(QString purchase_order_id);
    static QCoro::Task<Json> poDispatch(QString purchase_order_id);
    // Plain: the purchase-order screen shows its own spinner and messages.
    static QCoro::Task<Json> sendAcceptPO(Json body);
    static QCoro::Task<Json> getOutletsItem();
    static QCoro::Task<Json> getOutletsRecipe();
    // The items this outlet (transfer_from_outlet) can send to `transfer_to_outlet`.
    static QCoro::Task<Json> getStockItem(QString transfer_to_outlet);
    static QCoro::Task<Json> getStockRecipe(QString transfer_to_outlet);
    static QCoro::Task<Json> getBatches(QString item_id, QObject *ctx);
    static QCoro::Task<Json> transfer_item(Json body, QObject *ctx);
    static QCoro::Task<Json> transfer_recipe(Json body, QObject *ctx);
};
