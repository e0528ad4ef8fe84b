/*
 * Posts the catalog, settings, offer and stock-list requests and returns the replies as JSON.
 * Requests take one of two routes: straight through apiPostHeaderService, or through
 * ApiResponse::post, which can add the spinner and message texts. The code holds no state of its
 * own: stored settings are read anew for each request, and no reply is cached.
 */
#include "itemmaster/cuisineDishAPI.h"

#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {
// Shared by the requests that need nothing beyond the outlet form. The endpoints passed in are
// string literals, so the bare pointer stays valid for as long as the task runs.
QCoro::Task<Json> postOutlet(const char *endpoint)
{
    api_service::Form form = api_service::outletForm();
    co_return co_await api_service::apiPostHeaderService(QString::fromLatin1(endpoint), std::move(form));
}

// Under the spinner with its texts; the reply map, or an empty map for any other reply.
QCoro::Task<Json> cuisinePostForMap(QString endpoint, api_service::Form form)
{
    // Called without a Show argument, so the default spinner and messages of ApiResponse::post
    // apply.
    const Json reply = co_await ApiResponse::post(std::move(endpoint), std::move(form));
    co_return reply.is_object() ? reply : Json::object();
}
} // namespace

QCoro::Task<Json> cuisineDishAPI::getRoundingInfo()
{
    api_service::Form form = api_service::outletForm();
    // The value sent as cashier_id comes from the WaiterId setting.
    form.append({QStringLiteral("cashier_id"), KeyConst::retriveString(SettingKey::WaiterId)});
    // The stored time is only read here. Moving it forward after a successful sync is left to the
    // caller; until that happens, the next call sends the same time again.
    form.append({QStringLiteral("last_updated"), KeyConst::retriveString(SettingKey::UpdateTime)});
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("sync_data"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::getCuisines()
{
    // Not a coroutine itself: it passes on the task of postOutlet(), as the other one-line
    // requests here do.
    return postOutlet("get_cuisine_by_restaurant");
}

QCoro::Task<Json> cuisineDishAPI::getDishes()
{
    return postOutlet("get_all_dish_modifier_new");
}

QCoro::Task<Json> cuisineDishAPI::getDishes(api_service::ListElements dishes)
{
    api_service::Form form = api_service::outletForm();
    // Same endpoint and form as the overload without arguments; the extra argument is what makes
    // the list arrive dish by dish.
    co_return co_await api_service::apiPostHeaderService(
        QStringLiteral("get_all_dish_modifier_new"), std::move(form), std::move(dishes));
}

QCoro::Task<Json> cuisineDishAPI::getPaymentMode()
{
    return postOutlet("payment_mode");
}

QCoro::Task<Json> cuisineDishAPI::getUnitList()
{
    return postOutlet("get_unit_list");
}

QCoro::Task<Json> cuisineDishAPI::getItemComment()
{
    // The form is empty, so unlike its neighbours this request names no outlet in its body.
    return api_service::apiPostHeaderService(QStringLiteral("get_item_comments"), {});
}

QCoro::Task<Json> cuisineDishAPI::billOffer()
{
    return postOutlet("get_bill_amt_offer_data");
}

QCoro::Task<Json> cuisineDishAPI::getLoyaltyOffers()
{
    return postOutlet("get_loyalty_offer_data");
}

QCoro::Task<Json> cuisineDishAPI::getCuisineGroup()
{
    return postOutlet("get_category_groups");
}

QCoro::Task<Json> cuisineDishAPI::getAllTables()
{
    return postOutlet("get_alltables");
}

QCoro::Task<Json> cuisineDishAPI::getLowStock()
{
    return postOutlet("low_stock_item_list");
}

QCoro::Task<Json> cuisineDishAPI::getExpiryStock()
{
    return postOutlet("expiry_date_wise_item_stock_list");
}

QCoro::Task<Json> cuisineDishAPI::getCFCategory()
{
    // Messages without a spinner: the request doesn't block the screen, yet a failure is still
    // told.
    const ApiResponse::Show show {.spinner = false, .messages = true};
    co_return co_await ApiResponse::post(QStringLiteral("get_cash_flow_category"), api_service::Form {}, show);
}

QCoro::Task<Json> cuisineDishAPI::updateDecimalVal(QString decimalValue, QString checkPinAdmin, QString checkPinCashier)
{
    api_service::Form form = api_service::outletForm();
    // The three values go out as the texts given; nothing here checks their range or spelling.
    form.append({QStringLiteral("decimal_value"), decimalValue});
    form.append({QStringLiteral("check_pin_admin"), checkPinAdmin});
    form.append({QStringLiteral("check_pin_cashier"), checkPinCashier});
    co_return co_await cuisinePostForMap(QStringLiteral("update_setting"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::addDemoData()
{
    co_return co_await cuisinePostForMap(QStringLiteral("test_add_demo_data"), api_service::outletForm());
}

QCoro::Task<Json> cuisineDishAPI::checkCoupon(QString couponCode)
{
    // The outlet's id travels as outlet_id here, while getAllVariations() sends the same RestId
    // setting as restaurant_id. The field names belong to the endpoints and can't be swapped.
    api_service::Form form {{QStringLiteral("outlet_id"), KeyConst::retriveString(SettingKey::RestId)},
        {QStringLiteral("coupon_code"), couponCode}};
    co_return co_await ApiResponse::post(QStringLiteral("gravik_check_coupon_code"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::getAllVariations()
{
    api_service::Form form {{QStringLiteral("restaurant_id"), KeyConst::retriveString(SettingKey::RestId)}};
    const ApiResponse::Show show {.spinner = false, .messages = true};
    co_return co_await ApiResponse::post(QStringLiteral("get_all_variations"), std::move(form), show);
}

QCoro::Task<Json> cuisineDishAPI::getDishCuisine(QString cuisineId)
{
    api_service::Form form = api_service::outletForm();
    // An empty id is posted like any other, so a caller that wants no request must check first.
    form.append({QStringLiteral("cuisine_id"), cuisineId});
    co_return co_await api_service::apiPostHeaderService(
        QStringLiteral("get_dish_by_cuisine_restaurant_modifier_new"), std::move(form));
}

QCoro::Task<Json> cuisineDishAPI::searchItem(QString searchStr)
{
    api_service::Form form = api_service::outletForm();
    // Each call is a request of its own and nothing here delays or cancels an earlier one. A
    // caller that searches while the user types has to cope with replies that arrive out of order.
    form.append({QStringLiteral("search_str"), searchStr});
    co_return co_await api_service::apiPostHeaderService(QStringLiteral("search_item_data"), std::move(form));
}
