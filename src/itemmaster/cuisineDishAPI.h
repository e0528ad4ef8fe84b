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
};
