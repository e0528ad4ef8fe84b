#pragma once

#include "core/api_service.h"

#include <QString>

// The catalog downloads of the back-office service. Each returns the decoded reply unchanged:
// normally a list (the settings object for getRoundingInfo), or the request layer's failure map.
class cuisineDishAPI
{
public:
    // sync_data: the outlet settings, changed since `updatetime` (sent as last_updated).
    static QCoro::Task<Json> getRoundingInfo();
    static QCoro::Task<Json> getCuisines();
    static QCoro::Task<Json> getDishes();
    static QCoro::Task<Json> getPaymentMode();
    static QCoro::Task<Json> getUnitList();
    static QCoro::Task<Json> getItemComment();
    static QCoro::Task<Json> billOffer();
    static QCoro::Task<Json> getLoyaltyOffers();
    static QCoro::Task<Json> getCuisineGroup();
    static QCoro::Task<Json> getAllTables();
    static QCoro::Task<Json> getLowStock();
    static QCoro::Task<Json> getExpiryStock();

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
};
